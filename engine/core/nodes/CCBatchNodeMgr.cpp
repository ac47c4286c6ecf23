// The deferred drawing manager.
#include "engine/core/nodes/CCBatchNodeMgr.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "engine/core/tree/CCNode.h"

namespace cocos2d {

namespace {
CCBatchNodeMgr* g_batchNodeMgr = nullptr;
}  // namespace

CCBatchNodeMgr* CCBatchNodeMgr::GetInstance() {
  if (!g_batchNodeMgr) g_batchNodeMgr = new CCBatchNodeMgr();
  return g_batchNodeMgr;
}

void CCBatchNodeMgr::PurgeInstance() {
  if (!g_batchNodeMgr) return;
  // Phases left open are dropped: their clippings are gone, and their work runs with the rest.
  g_batchNodeMgr->m_phases.clear();
  g_batchNodeMgr->FlushDraw();
  delete g_batchNodeMgr;
  g_batchNodeMgr = nullptr;
}

void CCBatchNodeMgr::CacheLambda(float globalZOrder, std::function<void()> draw) {
  if (!draw) return;
  if (m_bFlushing) {
    draw();
    return;
  }
  m_items.push_back(Item{globalZOrder, std::move(draw)});
}

void CCBatchNodeMgr::CacheNode(CCNode* node) {
  if (!node) return;
  node->retain();
  CacheLambda(node->getGlobalZOrder(), [node]() {
    node->draw();
    node->release();
  });
}

void CCBatchNodeMgr::FlushDraw() {
  if (m_bFlushing) return;
  // The levels' work, innermost first: the innermost phase's (the whole queue with no phase
  // open), then, for each phase that can be left, the work queued outside it.
  std::vector<std::vector<Item>> levels;
  std::vector<Phase> left;  // the phases stepped out of, innermost first
  size_t level = m_phases.size();
  levels.push_back(takeFrom(level ? m_phases[level - 1].start : 0));
  while (level > 0 && m_phases[level - 1].leave && m_phases[level - 1].reenter) {
    left.push_back(m_phases[level - 1]);
    --level;
    levels.push_back(takeFrom(level ? m_phases[level - 1].start : 0));
  }
  // No need to step out past the outermost level that has work.
  while (!left.empty() && levels.back().empty()) {
    levels.pop_back();
    left.pop_back();
  }
  // Work handed in from here on (a stencil marked again) runs at once.
  m_bFlushing = true;
  run(std::move(levels[0]));
  for (size_t i = 0; i < left.size(); ++i) {
    left[i].leave();
    run(std::move(levels[i + 1]));
  }
  for (size_t i = left.size(); i-- > 0;) left[i].reenter();
  m_bFlushing = false;
}

void CCBatchNodeMgr::BeginPhase(std::function<void()> leave, std::function<void()> reenter) {
  m_phases.push_back(Phase{m_items.size(), std::move(leave), std::move(reenter)});
}

void CCBatchNodeMgr::EndPhase() {
  if (m_phases.empty()) return;
  const size_t start = m_phases.back().start;
  m_phases.pop_back();
  flushFrom(start);
}

void CCBatchNodeMgr::FlushCovered() { flushFrom(m_phases.empty() ? 0 : m_phases.back().start); }

std::vector<CCBatchNodeMgr::Item> CCBatchNodeMgr::takeFrom(size_t start) {
  if (start >= m_items.size()) return {};
  std::vector<Item> items(std::make_move_iterator(m_items.begin() + static_cast<std::ptrdiff_t>(start)),
                          std::make_move_iterator(m_items.end()));
  m_items.resize(start);
  // A phase that opened past what is left starts where the queue now ends: what it is handed
  // from here on is still its own.
  for (Phase& phase : m_phases) phase.start = std::min(phase.start, start);
  return items;
}

void CCBatchNodeMgr::flushFrom(size_t start) {
  if (m_bFlushing) return;
  run(takeFrom(start));
}

void CCBatchNodeMgr::run(std::vector<Item> items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.globalZOrder < b.globalZOrder; });
  const bool flushing = m_bFlushing;
  m_bFlushing = true;
  for (Item& item : items) item.draw();
  m_bFlushing = flushing;
}

}  // namespace cocos2d
