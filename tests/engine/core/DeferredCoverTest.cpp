// Deferred drawing under nodes that cover the scene: what the walk queued before a covering
// node, at its global z-order or below and under the same clipping, is drawn before it; the
// rest keeps its place at the frame's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/nodes/CCBatchNodeMgr.h"
#include "engine/core/nodes/CCClippingNode.h"
#include "engine/core/tree/CCScene.h"
#include "support/EngineFixture.h"

using namespace cocos2d;

namespace {

using Log = std::vector<std::string>;

// Logs its name when drawn: at once, or through the deferred queue at its global z-order (as
// the heads' masked pictures do).
class Drawn : public CCNode {
public:
  static Drawn* create(Log* log, const std::string& name, bool deferred, float globalZ = 0.f) {
    Drawn* node = new Drawn(log, deferred);
    node->init();
    node->setName(name);
    node->setGlobalZOrder(globalZ);
    node->autorelease();
    return node;
  }
  void draw() override {
    if (!m_bDeferred) {
      m_log->push_back(getName());
      return;
    }
    Log* log = m_log;
    const std::string name = getName();
    CCBatchNodeMgr::GetInstance()->CacheLambda(getGlobalZOrder(), [log, name] { log->push_back(name); });
  }

private:
  Drawn(Log* log, bool deferred) : m_log(log), m_bDeferred(deferred) {}
  Log* m_log;
  bool m_bDeferred;
};

class DeferredCoverTest : public enginetest::EngineFixture {
protected:
  void TearDown() override {
    CCBatchNodeMgr::PurgeInstance();
    EngineFixture::TearDown();
  }
  Log log;
};

TEST_F(DeferredCoverTest, ACoveringNodeIsDrawnOverWhatWasQueuedBeforeItAtItsGlobalZOrderOrBelow) {
  struct Case {
    const char* what;
    bool covers;
    bool visible;
    float globalZ;
    Log want;
  };
  const Case cases[] = {
      {"a plain node: every deferred drawing at the frame's end",
       false,
       true,
       0.f,
       {"backdrop", "head", "after", "badge", "topmost"}},
      {"covering at 0: the head under it", true, true, 0.f, {"head", "backdrop", "after", "badge", "topmost"}},
      {"covering at 2: the head and the badge under it",
       true,
       true,
       2.f,
       {"head", "badge", "backdrop", "after", "topmost"}},
      {"covering but hidden: nothing drawn early", true, false, 2.f, {"head", "after", "badge", "topmost"}},
  };
  for (const Case& c : cases) {
    log.clear();
    CCScene* scene = runEmptyScene();
    scene->addChild(Drawn::create(&log, "head", true, 0.f));
    scene->addChild(Drawn::create(&log, "topmost", true, 9.f));
    scene->addChild(Drawn::create(&log, "badge", true, 2.f));
    Drawn* backdrop = Drawn::create(&log, "backdrop", false, c.globalZ);
    backdrop->setCoversScene(c.covers);
    backdrop->setVisible(c.visible);
    scene->addChild(backdrop);
    scene->addChild(Drawn::create(&log, "after", true, 0.f));
    log.clear();
    step();
    EXPECT_EQ(log, c.want) << c.what;
    EXPECT_EQ(CCBatchNodeMgr::GetInstance()->pendingCount(), 0u) << c.what;
  }
}

// A covering node under a clipping covers only what was queued under that clipping: what lies
// outside stays queued (drawing it now would clip it). A clipping node that covers the scene
// has what was queued before it drawn before its clipping begins.
TEST_F(DeferredCoverTest, ACoveringNodeUnderAClippingCoversOnlyWhatWasQueuedUnderIt) {
  struct Case {
    const char* what;
    bool clipCovers;
    Log want;
  };
  const Case cases[] = {
      {"the veil covers the clipped head only", false, {"inside", "veil", "clipped late", "last", "outside"}},
      {"the clipping itself covers the scene", true, {"outside", "inside", "veil", "clipped late", "last"}},
  };
  for (const Case& c : cases) {
    log.clear();
    CCScene* scene = runEmptyScene();
    scene->addChild(Drawn::create(&log, "outside", true));
    CCClippingNode* clip = CCClippingNode::create(CCNode::create());
    clip->setCoversScene(c.clipCovers);
    clip->addChild(Drawn::create(&log, "inside", true));
    Drawn* veil = Drawn::create(&log, "veil", false);
    veil->setCoversScene(true);
    clip->addChild(veil);
    clip->addChild(Drawn::create(&log, "clipped late", true));
    scene->addChild(clip);
    scene->addChild(Drawn::create(&log, "last", false));
    log.clear();
    step();
    EXPECT_EQ(log, c.want) << c.what;
  }
}

TEST_F(DeferredCoverTest, PhasesKeepTheirWorkAcrossEarlyFlushesAndLeaveTheRestInOrder) {
  CCBatchNodeMgr* mgr = CCBatchNodeMgr::GetInstance();
  auto queue = [&](float z, const char* name) { mgr->CacheLambda(z, [this, name] { log.push_back(name); }); };
  queue(5, "outer z5");
  queue(1, "outer z1");
  mgr->BeginPhase();
  EXPECT_EQ(mgr->openPhases(), 1u);
  queue(5, "x z5");
  queue(1, "y z1");
  queue(5, "z z5");
  queue(0, "w z0");
  // Below 1 in the phase: w and y, in global z-order; the phase's z5 work and the outer work wait.
  mgr->FlushBelow(1);
  EXPECT_EQ(log, (Log{"w z0", "y z1"}));
  EXPECT_EQ(mgr->pendingCount(), 4u);
  mgr->FlushBelow(-1);  // nothing that low
  EXPECT_EQ(mgr->pendingCount(), 4u);
  // A full flush in the middle of the phase (a read-back of the frame) runs everything; work
  // handed in afterwards is still the phase's own and runs when the phase ends.
  mgr->FlushDraw();
  EXPECT_EQ(log, (Log{"w z0", "y z1", "outer z1", "outer z5", "x z5", "z z5"}));
  queue(3, "late in the phase");
  mgr->EndPhase();
  EXPECT_EQ(log.back(), "late in the phase");
  EXPECT_EQ(mgr->pendingCount(), 0u);
  EXPECT_EQ(mgr->openPhases(), 0u);
  // Outside any phase the whole queue is below a covering node's reach.
  queue(2, "a");
  queue(7, "b");
  mgr->FlushBelow(2);
  EXPECT_EQ(log.back(), "a");
  EXPECT_EQ(mgr->pendingCount(), 1u);
  mgr->EndPhase();  // no phase open: nothing happens
  EXPECT_EQ(mgr->pendingCount(), 1u);
}

}  // namespace
