// Deferred drawing (an addition of this engine build): nodes hand their drawing to the
// manager during the walk, and the flush at the end of the frame runs it in order of
// global z-order (ties in the order handed in). Work handed in during a flush runs at once.
// Work handed in under a clipping node runs when the clipping node's children are done, inside
// its clipping, in the same order among itself.
#pragma once

#include <functional>
#include <vector>

namespace cocos2d {

class CCNode;

class CCBatchNodeMgr {
public:
  static CCBatchNodeMgr* GetInstance();
  // Runs what is queued, then deletes the manager (shut-down and tests).
  static void PurgeInstance();

  // The closure must keep alive what it draws.
  void CacheLambda(float globalZOrder, std::function<void()> draw);
  // Draws the node at the flush, at its global z-order; the node is held until then.
  void CacheNode(CCNode* node);
  // Runs everything queued, once, and empties the queue.
  void FlushDraw();
  // The queue's length now, and running (in order of global z-order) only what was queued
  // since: what a clipping node's children queue is drawn inside its clipping.
  size_t mark() const { return m_items.size(); }
  void FlushFrom(size_t mark);
  size_t pendingCount() const { return m_items.size(); }

private:
  struct Item {
    float globalZOrder;
    std::function<void()> draw;
  };

  std::vector<Item> m_items;
  bool m_bFlushing = false;
};

}  // namespace cocos2d
