// Deferred drawing under nodes that cover the scene: what the walk queued before a covering
// node under the same clipping, whatever its global z-order, is drawn before it (in global
// z-order); what follows it keeps its place at the frame's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/nodes/CCBatchNodeMgr.h"
#include "engine/core/nodes/CCClippingNode.h"
#include "engine/core/render/CCRenderer.h"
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

// Reads the frame back when walked, as the blurred backdrops and list borders do: it flushes
// the deferred drawing first.
class Reader : public CCNode {
public:
  static Reader* create(Log* log) {
    Reader* node = new Reader(log);
    node->init();
    node->autorelease();
    return node;
  }
  void visit() override {
    m_log->push_back("read back");
    FlushDraw();
  }

private:
  explicit Reader(Log* log) : m_log(log) {}
  Log* m_log;
};

// Logs the clipping calls in the same log.
class ClipLog : public CCRenderer {
public:
  explicit ClipLog(Log* log) : m_log(log) {}
  void drawTriangles(CCTexture2D*, const ccBlendFunc&, const ccVertex*, size_t) override {}
  void beginStencil(float, bool) override { m_log->push_back("begin"); }
  void useStencil() override { m_log->push_back("use"); }
  void endStencil() override { m_log->push_back("end"); }
  void beginTarget(int, int, const std::vector<unsigned char>&) override {}
  void clearTarget(const ccColor4F&) override {}
  void endTarget(std::vector<unsigned char>*) override {}

private:
  Log* m_log;
};

class DeferredCoverTest : public enginetest::EngineFixture {
protected:
  void TearDown() override {
    ccSetCurrentRenderer(nullptr);
    CCBatchNodeMgr::PurgeInstance();
    EngineFixture::TearDown();
  }
  Log log;
};

TEST_F(DeferredCoverTest, ACoveringNodeIsDrawnOverEverythingQueuedBeforeIt) {
  struct Case {
    const char* what;
    bool covers;
    bool visible;
    float globalZ;
    Log want;
  };
  // A list numbers its rows' global z-orders from 1 up: a row's head must not stay over a
  // pop-up drawn after the list.
  const Case cases[] = {
      {"a plain node: every deferred drawing at the frame's end",
       false,
       true,
       0.f,
       {"backdrop", "head", "after", "badge", "topmost"}},
      {"covering: all queued before it under it, in global z-order",
       true,
       true,
       0.f,
       {"head", "badge", "topmost", "backdrop", "after"}},
      {"its own global z-order changes nothing", true, true, 2.f, {"head", "badge", "topmost", "backdrop", "after"}},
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
  // Stepping out and back in hands work in: it runs at once.
  mgr->BeginPhase([&] { log.push_back("leave"); },
                  [&] {
                    log.push_back("reenter");
                    queue(9, "mark again");
                  });
  EXPECT_EQ(mgr->openPhases(), 1u);
  queue(5, "x z5");
  queue(1, "y z1");
  queue(5, "z z5");
  queue(0, "w z0");
  // A cover in the phase: the phase's work, in global z-order; the outer work waits.
  mgr->FlushCovered();
  EXPECT_EQ(log, (Log{"w z0", "y z1", "x z5", "z z5"}));
  EXPECT_EQ(mgr->pendingCount(), 2u);
  mgr->FlushCovered();  // nothing left in the phase
  EXPECT_EQ(mgr->pendingCount(), 2u);
  // A full flush in the middle of the phase (a read-back of the frame) runs everything, the
  // outer work outside the phase's clipping; work handed in afterwards is still the phase's own
  // and runs when the phase ends.
  queue(4, "v z4");
  mgr->FlushDraw();
  EXPECT_EQ(log,
            (Log{"w z0", "y z1", "x z5", "z z5", "v z4", "leave", "outer z1", "outer z5", "reenter", "mark again"}));
  EXPECT_EQ(mgr->pendingCount(), 0u);
  queue(3, "late in the phase");
  log.clear();
  mgr->FlushDraw();  // nothing outside: the clipping stays as it is
  EXPECT_EQ(log, (Log{"late in the phase"}));
  queue(3, "later in the phase");
  mgr->EndPhase();
  EXPECT_EQ(log.back(), "later in the phase");
  EXPECT_EQ(mgr->pendingCount(), 0u);
  EXPECT_EQ(mgr->openPhases(), 0u);
  // Outside any phase the whole queue is under a covering node.
  queue(7, "b");
  queue(2, "a");
  mgr->EndPhase();  // no phase open: nothing happens
  EXPECT_EQ(mgr->pendingCount(), 2u);
  mgr->FlushCovered();
  EXPECT_EQ(log.back(), "b");
  EXPECT_EQ(mgr->pendingCount(), 0u);
}

// A phase that cannot be left (a stencil being marked) keeps a flush inside it: the work queued
// outside waits for its own phase's end; phases that can be left are stepped out of up to it.
TEST_F(DeferredCoverTest, AFlushStopsAtAPhaseThatCannotBeLeft) {
  CCBatchNodeMgr* mgr = CCBatchNodeMgr::GetInstance();
  auto queue = [&](float z, const char* name) { mgr->CacheLambda(z, [this, name] { log.push_back(name); }); };
  queue(0, "outside");
  mgr->BeginPhase();
  queue(0, "sealed");
  mgr->BeginPhase([&] { log.push_back("leave"); }, [&] { log.push_back("reenter"); });
  queue(0, "inner");
  mgr->FlushDraw();
  EXPECT_EQ(log, (Log{"inner", "leave", "sealed", "reenter"}));
  EXPECT_EQ(mgr->pendingCount(), 1u);
  mgr->EndPhase();
  mgr->FlushDraw();
  EXPECT_EQ(log.size(), 4u) << "the outside work waits for the sealed phase's end";
  mgr->EndPhase();
  EXPECT_EQ(log.size(), 4u) << "and then for the frame's end";
  mgr->FlushDraw();
  EXPECT_EQ(log.back(), "outside");
  EXPECT_EQ(mgr->pendingCount(), 0u);
}

// A node that reads the frame back under a clipping: the work queued under that clipping is
// drawn inside it, and what was queued outside is drawn after stepping out of the clipping, as
// the frame's end would; the clipping is then marked again for the rest of its children.
TEST_F(DeferredCoverTest, AReadBackUnderAClippingDrawsTheOutsideWorkOutsideIt) {
  enum Where { kClippingNode, kNestedClippingNodes, kInTheStencil, kNothingOutside };
  struct Case {
    const char* what;
    Where where;
    bool window;
    Log want;
  };
  const Case cases[] = {
      {"a clipping node",
       kClippingNode,
       true,
       {"begin", "mark", "use", "read back", "inside", "end", "outside", "begin", "mark", "use", "inside late", "end",
        "last"}},
      {"headless: the same order, nothing to clip",
       kClippingNode,
       false,
       {"mark", "read back", "inside", "outside", "inside late", "last"}},
      {"nested clipping nodes: out of both, level by level",
       kNestedClippingNodes,
       true,
       {"begin",   "mark",  "use",  "begin", "mark",  "use",  "read back", "inside",      "end", "between", "end",
        "outside", "begin", "mark", "use",   "begin", "mark", "use",       "inside late", "end", "end",     "last"}},
      {"a read-back in the stencil: the outside work keeps its place at the frame's end",
       kInTheStencil,
       true,
       {"begin", "read back", "use", "inside", "inside late", "end", "last", "outside"}},
      {"nothing queued outside: the clipping is not left",
       kNothingOutside,
       true,
       {"begin", "mark", "use", "read back", "inside", "inside late", "end", "last"}},
  };
  for (const Case& c : cases) {
    CCScene* scene = runEmptyScene();
    if (c.where != kNothingOutside) scene->addChild(Drawn::create(&log, "outside", true));
    CCNode* parent = scene;
    if (c.where == kNestedClippingNodes) {
      CCClippingNode* outer = CCClippingNode::create(Drawn::create(&log, "mark", false));
      outer->addChild(Drawn::create(&log, "between", true));
      scene->addChild(outer);
      parent = outer;
    }
    CCNode* stencil =
        c.where == kInTheStencil ? static_cast<CCNode*>(Reader::create(&log)) : Drawn::create(&log, "mark", false);
    CCClippingNode* clip = CCClippingNode::create(stencil);
    clip->addChild(Drawn::create(&log, "inside", true));
    if (c.where != kInTheStencil) clip->addChild(Reader::create(&log));
    clip->addChild(Drawn::create(&log, "inside late", true));
    parent->addChild(clip);
    scene->addChild(Drawn::create(&log, "last", false));
    ClipLog renderer(&log);
    if (c.window) ccSetCurrentRenderer(&renderer);
    log.clear();
    step();
    ccSetCurrentRenderer(nullptr);
    EXPECT_EQ(log, c.want) << c.what;
    EXPECT_EQ(CCBatchNodeMgr::GetInstance()->pendingCount(), 0u) << c.what;
    EXPECT_EQ(CCBatchNodeMgr::GetInstance()->openPhases(), 0u) << c.what;
    log.clear();
  }
}

}  // namespace
