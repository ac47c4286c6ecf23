// Children order, look-ups, transforms, enter/exit and removal during the walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/tree/CCLayer.h"
#include "engine/core/tree/CCNode.h"
#include "engine/core/tree/CCScene.h"

using namespace cocos2d;

namespace {

// Exercises the node tree through a node that writes its name into a log when it is drawn and a
// suffixed entry when it enters or exits, so that a whole walk can be compared with one list of
// names. Hooks run from draw() change the tree in the middle of a walk. Some tests call visit() on
// a tree outside any scene; those about scheduling, actions and entering run a scene and step
// frames. The log isn't owned by the nodes and has to outlive them.
class TestNode : public CCNode {
public:
  // The node is autoreleased, so a parent or a retain() has to hold it before frames are stepped.
  // Without a log the node records nothing.
  static TestNode* make(const std::string& name, std::vector<std::string>* log = nullptr) {
    TestNode* node = new TestNode();
    node->setName(name);
    node->m_log = log;
    node->autorelease();
    return node;
  }
  void draw() override {
    // The name is logged before the hook runs, since the hook may remove this very node. The
    // walk's own reference must then keep the node, and the function being executed, alive until
    // draw() returns.
    if (m_log) m_log->push_back(getName());
    if (onDraw) onDraw();
  }
  void onEnter() override {
    // The base call enters the children first, so a child's ".enter" comes before its parent's.
    // onExit() logs before its base call, which gives the reverse: the parent's ".exit" comes
    // first.
    CCNode::onEnter();
    if (m_log) m_log->push_back(getName() + ".enter");
  }
  void onExit() override {
    if (m_log) m_log->push_back(getName() + ".exit");
    CCNode::onExit();
  }
  // Counts the scheduler's calls; the elapsed time doesn't matter to these tests.
  void tick(float) { ++ticks; }
  std::function<void()> onDraw;
  int ticks = 0;

private:
  std::vector<std::string>* m_log = nullptr;
};

class NodeTest : public enginetest::EngineFixture {};

// Reads the children in the order the array holds at that moment, so callers sort before they
// compare.
std::vector<std::string> childNames(CCNode* parent) {
  std::vector<std::string> names;
  CCObject* object = nullptr;
  CCARRAY_FOREACH(parent->getChildren(), object) { names.push_back(static_cast<CCNode*>(object)->getName()); }
  return names;
}

TEST_F(NodeTest, ChildrenSortByZOrderThenArrival) {
  CCNode* parent = CCNode::create();
  struct Case {
    const char* name;
    int z;
  };
  // Each z-order occurs twice and the z-orders are mixed, so a sort that loses the order of
  // arrival among equals would show.
  const Case kCases[] = {{"a", 1}, {"b", -1}, {"c", 0}, {"d", 0}, {"e", -1}, {"f", 1}};
  for (const auto& c : kCases) parent->addChild(TestNode::make(c.name), c.z);
  parent->sortAllChildren();
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "e", "c", "d", "a", "f"}));
  // A reordered child becomes the newest arrival of its z-order.
  parent->reorderChild(parent->getChildByName("c"), 0);
  parent->sortAllChildren();
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "e", "d", "c", "a", "f"}));
}

TEST_F(NodeTest, TagAndNameLookUpsSeeDirectChildrenOnly) {
  CCNode* parent = CCNode::create();
  CCNode* child = TestNode::make("child");
  CCNode* grandchild = TestNode::make("grandchild");
  parent->addChild(child, 0, 7);
  child->addChild(grandchild, 0, 8);
  EXPECT_EQ(parent->getChildByTag(7), child);
  EXPECT_EQ(parent->getChildByName("child"), child);
  EXPECT_EQ(parent->getChildByTag(8), nullptr);
  EXPECT_EQ(parent->getChildByName("grandchild"), nullptr);
  EXPECT_TRUE(parent->containsChild(child));
  EXPECT_FALSE(parent->containsChild(grandchild));
  parent->removeChildByTag(7);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  // The child can still be read after its removal because the autorelease pool holds it; no frame
  // has run since it was made.
  EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused) {
  CCNode* a = CCNode::create();
  CCNode* b = CCNode::create();
  CCNode* child = CCNode::create();
  a->addChild(child);
  // The refused call leaves both parents as they were. A child changes parents by being removed
  // first, or through the pair of reattach calls tested further down.
  b->addChild(child);
  EXPECT_EQ(child->getParent(), a);
  EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST_F(NodeTest, WorldPositionUnderScaledAndRotatedParent) {
  struct Case {
    CCPoint parentPos;
    CCPoint parentAnchor;
    CCSize parentSize;
    float scale;
    float rotation;  // degrees, clockwise
    CCPoint childPos;
    CCPoint world;
  };
  // A child's position is scaled, then rotated, then moved by the parent's position. First row:
  // (10, 0) becomes (20, 0), turns clockwise to (0, -20) and lands at (100, 30). The anchor is a
  // fraction of the content size and moves the origin: half of 100 x 100 puts it 50 lower and to
  // the left, at (150, 150). In the fourth row the child sits on the anchor itself, which scaling
  // and rotation leave in place.
  const Case kCases[] = {
      {{100, 50}, {0, 0}, {0, 0}, 2.f, 90.f, {10, 0}, {100, 30}},
      {{100, 50}, {0, 0}, {0, 0}, 1.f, 0.f, {10, 5}, {110, 55}},
      {{200, 200}, {0.5f, 0.5f}, {100, 100}, 1.f, 0.f, {0, 0}, {150, 150}},
      {{200, 200}, {0.5f, 0.5f}, {100, 100}, 2.f, 180.f, {50, 50}, {200, 200}},
      {{0, 0}, {0, 0}, {0, 0}, 0.5f, -90.f, {0, 10}, {-5, 0}},
  };
  for (const auto& c : kCases) {
    CCNode* parent = CCNode::create();
    parent->setAnchorPoint(c.parentAnchor);
    parent->setContentSize(c.parentSize);
    parent->setPosition(c.parentPos);
    parent->setScale(c.scale);
    parent->setRotation(c.rotation);
    CCNode* child = CCNode::create();
    child->setPosition(c.childPos);
    parent->addChild(child);
    CCPoint world = child->convertToWorldSpace(CCPointZero);
    EXPECT_NEAR(world.x, c.world.x, 1e-3) << c.rotation;
    EXPECT_NEAR(world.y, c.world.y, 1e-3) << c.rotation;
    // The way back through the inverse transform has to return the child's position in its parent.
    CCPoint local = parent->convertToNodeSpace(world);
    EXPECT_NEAR(local.x, c.childPos.x, 1e-3);
    EXPECT_NEAR(local.y, c.childPos.y, 1e-3);
  }
}

TEST_F(NodeTest, TransformFollowsParentChanges) {
  CCNode* parent = CCNode::create();
  CCNode* child = CCNode::create();
  child->setPosition(10, 0);
  parent->addChild(child);
  // Read once before the parent moves: a transform kept from this call would give 10 again below,
  // where 10 + 5 = 15 is due.
  EXPECT_NEAR(child->convertToWorldSpace(CCPointZero).x, 10, 1e-4);
  parent->setPosition(5, 5);
  CCPoint moved = child->convertToWorldSpace(CCPointZero);
  EXPECT_NEAR(moved.x, 15, 1e-4);
  EXPECT_NEAR(moved.y, 5, 1e-4);
  CCNode* box = CCNode::create();
  box->setContentSize(CCSize(10, 20));
  box->setAnchorPoint(CCPoint(0.5f, 0.5f));
  box->setPosition(100, 100);
  // The anchor is the centre, so the box begins half its size before (100, 100): 100 - 5 = 95 and
  // 100 - 10 = 90.
  EXPECT_TRUE(box->boundingBox().equals(CCRect(95, 90, 10, 20)));
}

// Children with a negative z-order are drawn before their parent, the others after it. "above" is
// added first, so the visit has to sort the children itself.
TEST_F(NodeTest, VisitDrawsNegativeChildrenFirstAndSkipsInvisible) {
  std::vector<std::string> log;
  TestNode* root = TestNode::make("root", &log);
  root->addChild(TestNode::make("above", &log), 1);
  root->addChild(TestNode::make("below", &log), -1);
  TestNode* hidden = TestNode::make("hidden", &log);
  hidden->setVisible(false);
  root->addChild(hidden, 0);
  root->visit();
  EXPECT_EQ(log, (std::vector<std::string>{"below", "root", "above"}));
}

TEST_F(NodeTest, RemovingNodesDuringTheParentsVisitIsSafe) {
  std::vector<std::string> log;
  TestNode* root = TestNode::make("root", &log);
  root->retain();
  TestNode* first = TestNode::make("first", &log);
  TestNode* second = TestNode::make("second", &log);
  TestNode* third = TestNode::make("third", &log);
  root->addChild(first, 1);
  root->addChild(second, 2);
  root->addChild(third, 3);
  // "first" removes itself and the next sibling while it is drawn.
  first->onDraw = [first, second]() {
    second->removeFromParent();
    first->removeFromParent();
  };
  root->visit();
  EXPECT_EQ(root->getChildrenCount(), 1u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "second"), 0);
  // A child clearing all of its parent's children during the walk.
  log.clear();
  TestNode* a = TestNode::make("a", &log);
  root->addChild(a, 4);
  // Here the hook removes the node being drawn together with "third", a sibling the walk has
  // already passed.
  a->onDraw = [root]() { root->removeAllChildren(); };
  root->visit();
  EXPECT_EQ(root->getChildrenCount(), 0u);
  root->release();
}

TEST_F(NodeTest, EveryChildPresentWhenTheVisitBeganAndStillAttachedIsVisited) {
  std::vector<std::string> log;
  TestNode* root = TestNode::make("root", &log);
  root->retain();
  TestNode* below = TestNode::make("below", &log);
  TestNode* first = TestNode::make("first", &log);
  root->addChild(below, -1);
  root->addChild(first, 1);
  root->addChild(TestNode::make("second", &log), 2);
  root->addChild(TestNode::make("third", &log), 3);
  // A child that removes itself, and one that adds a child: the next siblings are still
  // drawn this frame, the added child from the next one.
  below->onDraw = [below]() { below->removeFromParent(); };
  // Once "first" is gone the later children move up by one place, so a walk by index over the live
  // array would skip "second". The added node has z-order 0 and therefore comes ahead of "second"
  // and "third" in the next frame.
  first->onDraw = [first, root, &log]() {
    first->removeFromParent();
    root->addChild(TestNode::make("added", &log), 0);
  };
  root->visit();
  EXPECT_EQ(log, (std::vector<std::string>{"below", "root", "first", "second", "third"}));
  log.clear();
  root->visit();
  EXPECT_EQ(log, (std::vector<std::string>{"root", "added", "second", "third"}));
  root->release();
}

TEST_F(NodeTest, WalksNestedInAWalkDrawEveryLevelInOrderAndLetEveryChildGo) {
  // A tree of three levels; its middle child draws a second, wide tree while the first walk
  // still holds the children it has yet to visit (as a node drawing into a texture does).
  std::vector<std::string> log;
  TestNode* root = TestNode::make("root", &log);
  TestNode* other = TestNode::make("other", &log);
  std::vector<CCNode*> nodes = {root, other};
  // Collects each new node so that its reference count can be compared before and after the walks.
  auto add = [&](CCNode* parent, const std::string& name, int z) {
    TestNode* node = TestNode::make(name, &log);
    parent->addChild(node, z);
    nodes.push_back(node);
    return node;
  };
  TestNode* a = add(root, "a", 1);
  for (const char* name : {"a1", "a2"}) add(a, name, 0);
  add(a, "a0", -1);
  TestNode* b = add(root, "b", 2);
  add(root, "c", 3);
  add(root, "z", -1);
  std::vector<std::string> expected = {"z", "root", "a0", "a", "a1", "a2", "b", "other"};
  // If the two walks keep their pending children in one list, this many entries can make it grow
  // and move while the outer walk is still using it. The equal z-orders must also keep their order
  // of arrival.
  for (int i = 0; i < 256; ++i) {
    add(other, "o" + std::to_string(i), 0);
    expected.push_back("o" + std::to_string(i));
  }
  expected.push_back("c");
  // draw() logs "b" before it calls the hook, so "other" and its children come between "b" and
  // "c".
  b->onDraw = [other]() { other->visit(); };
  std::vector<unsigned int> held;
  for (CCNode* node : nodes) held.push_back(node->retainCount());
  // The second frame shows that the first left nothing behind that alters the order.
  for (int frame = 0; frame < 2; ++frame) {
    log.clear();
    root->visit();
    EXPECT_EQ(log, expected) << "frame " << frame;
  }
  // Whatever references a walk takes on the children it visits must be given back, in the nested
  // walk too.
  for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i]->retainCount(), held[i]) << nodes[i]->getName();
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningSceneAndPauseScheduling) {
  std::vector<std::string> log;
  CCScene* scene = CCScene::create();
  director()->runWithScene(scene);
  step();
  TestNode* node = TestNode::make("n", &log);
  node->retain();  // kept across frames while not in the scene
  // Scheduling a node outside the running scene is allowed: the entry exists but stays paused
  // until the node enters.
  node->schedule(schedule_selector(TestNode::tick));
  step(2);
  EXPECT_EQ(node->ticks, 0);  // not running: paused
  TestNode* child = TestNode::make("c", &log);
  node->addChild(child);
  scene->addChild(node);
  EXPECT_TRUE(node->isRunning());
  EXPECT_TRUE(child->isRunning());
  step(2);
  EXPECT_EQ(node->ticks, 2);
  // Without clean-up the exit only pauses the schedule. The count stays at 2 while the node is
  // detached and goes on to 3 after it is added again.
  node->removeFromParentAndCleanup(false);
  EXPECT_FALSE(child->isRunning());
  step(2);
  EXPECT_EQ(node->ticks, 2);
  EXPECT_TRUE(node->isScheduled(schedule_selector(TestNode::tick)));
  scene->addChild(node);
  step();
  EXPECT_EQ(node->ticks, 3);
  node->removeFromParent();  // with clean-up
  EXPECT_FALSE(node->isScheduled(schedule_selector(TestNode::tick)));
  node->release();
  std::vector<std::string> transitions;
  // Drawing logs the plain names in between; only the enter and exit entries contain a dot.
  for (const auto& entry : log)
    if (entry.find('.') != std::string::npos) transitions.push_back(entry);
  EXPECT_EQ(transitions, (std::vector<std::string>{"c.enter", "n.enter", "n.exit", "c.exit", "c.enter", "n.enter",
                                                   "n.exit", "c.exit"}));
}

TEST_F(NodeTest, DestroyedScheduledNodeLeavesTheSchedulerClean) {
  CCScene* scene = CCScene::create();
  director()->runWithScene(scene);
  step();
  TestNode* node = TestNode::make("n");
  scene->addChild(node);
  // Two kinds of scheduler entry refer to the node, the update of every frame and a timed
  // selector, and both have to go with it. The 20 steps then run the scheduler after the pool has
  // let the node go, where an entry left over would call a destroyed object.
  node->scheduleUpdate();
  node->schedule(schedule_selector(TestNode::tick), 0.1f);
  node->removeFromParentAndCleanup(false);  // no clean-up: the destructor must unschedule
  step(20);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, SceneAndLayerFillTheWindow) {
  // Set before the scene and layer are created, since they take their size from the window at
  // creation.
  CCEGLView::sharedOpenGLView()->setFrameSize(800, 600);
  CCScene* scene = CCScene::create();
  CCLayer* layer = CCLayer::create();
  EXPECT_TRUE(scene->getContentSize().equals(CCSize(800, 600)));
  EXPECT_TRUE(layer->getContentSize().equals(CCSize(800, 600)));
  scene->addChild(layer);
  // Filling the window also means starting at its corner. If a centred anchor shifted either of
  // them, the origin would come out at (-400, -300).
  CCPoint origin = layer->convertToWorldSpace(CCPointZero);
  EXPECT_NEAR(origin.x, 0, 1e-4);
  EXPECT_NEAR(origin.y, 0, 1e-4);
}

TEST_F(NodeTest, ReattachMovesARunningChildWithoutExitOrEnterAndKeepsItsActions) {
  std::vector<std::string> log;
  CCScene* scene = CCScene::create();
  director()->runWithScene(scene);
  step();
  CCNode* from = CCNode::create();
  CCNode* to = CCNode::create();
  scene->addChild(from);
  scene->addChild(to);
  TestNode* child = TestNode::make("c", &log);
  TestNode* late = TestNode::make("late");
  to->addChild(late, 5);
  from->addChild(child, 5, 9);
  child->runAction(CCMoveBy::create(0.5f, ccp(30, 0)));
  child->schedule(schedule_selector(TestNode::tick));
  step(16);
  log.clear();
  // Taking the child out of its old parent gives up that parent's reference; this one carries it
  // over to the new parent.
  child->retain();
  from->removeChildForReattach(child);
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_EQ(from->getChildrenCount(), 0u);
  to->addChildForReattach(child);
  child->release();
  EXPECT_EQ(child->getParent(), to);
  // Tag 9 was given with the first parent and isn't passed again, so the child has to carry it
  // along.
  EXPECT_EQ(child->getTag(), 9);
  EXPECT_TRUE(child->isRunning());
  // Checked before the next step, because drawing adds to the same log.
  EXPECT_TRUE(log.empty()) << "no exit or enter";
  // The newest arrival of its z-order: drawn last.
  to->sortAllChildren();
  // "late" has the same z-order of 5 and was in this parent first, so only a fresh arrival order
  // puts the child behind it.
  EXPECT_EQ(to->getChildren()->lastObject(), child);
  const int ticks = child->ticks;
  step(20);
  // The move begun under the first parent must reach its full 30, and the schedule must miss none
  // of the 20 frames.
  EXPECT_EQ(child->getPositionX(), 30.f);
  EXPECT_EQ(child->ticks, ticks + 20);
  scene->removeAllChildren();  // the log goes with this test
}

TEST_F(NodeTest, GlobalZOrderRecursivelyCoversTheSubtree) {
  CCNode* root = CCNode::create();
  CCNode* child = CCNode::create();
  CCNode* grandchild = CCNode::create();
  CCNode* other = CCNode::create();
  root->addChild(child);
  child->addChild(grandchild);
  root->addChild(other);
  EXPECT_EQ(root->getGlobalZOrder(), 0.f);
  other->setGlobalZOrder(1000000);
  // Reaches the child and everything below it, but neither the parent nor the sibling, whose
  // earlier value must stay.
  child->setGlobalZOrderRecursively(3);
  EXPECT_EQ(root->getGlobalZOrder(), 0.f);
  EXPECT_EQ(child->getGlobalZOrder(), 3.f);
  EXPECT_EQ(grandchild->getGlobalZOrder(), 3.f);
  EXPECT_EQ(other->getGlobalZOrder(), 1000000.f);
}

TEST_F(NodeTest, AnchorRelativeConversions) {
  CCNode* parent = CCNode::create();
  parent->setPosition(100, 50);
  CCNode* box = CCNode::create();
  box->setContentSize(CCSize(40, 20));
  box->setAnchorPoint(ccp(0.5f, 0.5f));
  box->setPosition(10, 10);
  parent->addChild(box);
  // The anchor (box centre) sits at parent (10, 10), world (110, 60).
  CCPoint world = box->convertToWorldSpaceAR(CCPointZero);
  EXPECT_NEAR(world.x, 110, 1e-4);
  EXPECT_NEAR(world.y, 60, 1e-4);
  // World (115, 58) is 5 to the right of the anchor and 2 below it.
  CCPoint local = box->convertToNodeSpaceAR(ccp(115, 58));
  EXPECT_NEAR(local.x, 5, 1e-4);
  EXPECT_NEAR(local.y, -2, 1e-4);
  // The bounding box is in the parent's coordinates, so the parent's (100, 50) doesn't appear: 10
  // - 20 = -10 and 10 - 10 = 0.
  EXPECT_TRUE(box->boundingBox().equals(CCRect(-10, 0, 40, 20)));
}

}  // namespace
