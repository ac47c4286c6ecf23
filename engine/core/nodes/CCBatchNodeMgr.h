// Deferred drawing (an addition of this engine build): nodes hand their drawing to the
// manager during the walk, and the flush at the end of the frame runs it in order of
// global z-order (ties in the order handed in). Work handed in during a flush runs at once.
// Work handed in under a clipping node runs when the clipping node's children are done, inside
// its clipping, in the same order among itself: each clipping opens a phase of its own.
// A node that covers the scene (a pop-up's backdrop, CCNode::setCoversScene) draws over what
// the walk queued before it: that work runs, in order of global z-order, before the node is
// drawn (FlushCovered). The global z-orders order the deferred work among itself (a list's rows
// number theirs); none of them lifts work queued below a pop-up over it.
// A node that reads the frame back in the middle of the walk flushes first (FlushDraw). With
// clippings open, each piece of work is still drawn under the clipping it was handed in under:
// the innermost phase's work inside all of them, then, level by level outwards, the flush steps
// out of a clipping and draws the work queued outside it, as the phases' ends and the frame's
// end would; then the clippings are set up again for the rest of the walk.
#pragma once

#include <functional>
#include <vector>

namespace cocos2d {

class CCNode;

class CCBatchNodeMgr {
public:
  static CCBatchNodeMgr* GetInstance();
  // Runs what is queued (phases still open are dropped), then deletes the manager (shut-down
  // and tests).
  static void PurgeInstance();

  // The closure must keep alive what it draws.
  void CacheLambda(float globalZOrder, std::function<void()> draw);
  // Draws the node at the flush, at its global z-order; the node is held until then.
  void CacheNode(CCNode* node);
  // Runs everything queued, once, and empties the queue; with phases open, level by level as
  // the header says. A phase that cannot be left (see BeginPhase) stops the flush: the work queued
  // outside it stays queued for its own phase's end (the frame's end outside any phase).
  void FlushDraw();
  // A clipping's phase: what is handed in from BeginPhase to the matching EndPhase runs at
  // EndPhase (in order of global z-order), inside the clipping. Phases nest. `leave` ends the
  // clipping and `reenter` sets it up again (marked and in use), for a flush mid-phase; a phase
  // without them (a stencil being marked) cannot be left.
  void BeginPhase(std::function<void()> leave = nullptr, std::function<void()> reenter = nullptr);
  void EndPhase();
  // Runs what the innermost open phase queued (everything, outside any phase), in order of
  // global z-order, inside the phase's clipping.
  void FlushCovered();
  size_t pendingCount() const { return m_items.size(); }
  size_t openPhases() const { return m_phases.size(); }

private:
  struct Item {
    float globalZOrder;
    std::function<void()> draw;
  };

  // Runs the items in order of global z-order (stable).
  void run(std::vector<Item> items);
  // Takes what was queued from `start` on out of the queue.
  std::vector<Item> takeFrom(size_t start);
  // Runs what was queued from `start` on and drops it from the queue.
  void flushFrom(size_t start);

  struct Phase {
    size_t start;  // where the phase's work starts in the queue
    std::function<void()> leave;
    std::function<void()> reenter;
  };

  std::vector<Item> m_items;
  // The open phases, outermost first.
  std::vector<Phase> m_phases;
  bool m_bFlushing = false;
};

}  // namespace cocos2d
