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

void CCBatchNodeMgr::FlushDraw() { flushFrom(0); }

void CCBatchNodeMgr::BeginPhase() { m_phaseStarts.push_back(m_items.size()); }

void CCBatchNodeMgr::EndPhase() {
  if (m_phaseStarts.empty()) return;
  const size_t start = m_phaseStarts.back();
  m_phaseStarts.pop_back();
  flushFrom(start);
}

void CCBatchNodeMgr::FlushBelow(float globalZOrder) {
  const size_t start = m_phaseStarts.empty() ? 0 : m_phaseStarts.back();
  if (m_bFlushing || start >= m_items.size()) return;
  const auto isBelow = [globalZOrder](const Item& item) { return item.globalZOrder <= globalZOrder; };
  const auto first = m_items.begin() + static_cast<std::ptrdiff_t>(start);
  if (std::none_of(first, m_items.end(), isBelow)) return;
  // The phase's work above the node keeps its place and order in the queue.
  const auto kept = std::stable_partition(first, m_items.end(), [&](const Item& item) { return !isBelow(item); });
  std::vector<Item> below(std::make_move_iterator(kept), std::make_move_iterator(m_items.end()));
  m_items.erase(kept, m_items.end());
  run(std::move(below));
}

void CCBatchNodeMgr::flushFrom(size_t start) {
  if (m_bFlushing || start >= m_items.size()) return;
  std::vector<Item> items(std::make_move_iterator(m_items.begin() + static_cast<std::ptrdiff_t>(start)),
                          std::make_move_iterator(m_items.end()));
  m_items.resize(start);
  // A phase that opened past what is left starts where the queue now ends: what it is handed
  // from here on is still its own.
  for (size_t& phaseStart : m_phaseStarts) phaseStart = std::min(phaseStart, start);
  run(std::move(items));
}

void CCBatchNodeMgr::run(std::vector<Item> items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.globalZOrder < b.globalZOrder; });
  m_bFlushing = true;
  for (Item& item : items) item.draw();
  m_bFlushing = false;
}

}  // namespace cocos2d
