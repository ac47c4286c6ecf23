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

void CCBatchNodeMgr::FlushDraw() { FlushFrom(0); }

void CCBatchNodeMgr::FlushFrom(size_t mark) {
  if (m_bFlushing || mark >= m_items.size()) return;
  std::vector<Item> items(std::make_move_iterator(m_items.begin() + static_cast<std::ptrdiff_t>(mark)),
                          std::make_move_iterator(m_items.end()));
  m_items.resize(mark);
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.globalZOrder < b.globalZOrder; });
  m_bFlushing = true;
  for (Item& item : items) item.draw();
  m_bFlushing = false;
}

}  // namespace cocos2d
