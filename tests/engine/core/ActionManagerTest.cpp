// The action manager: ordering against the scheduler, tags and counts, pause with exit and
// enter, clean-up, and removal of actions or targets from inside a step or from inside an
// action's destructor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/actions/CCActionManager.h"
#include "engine/core/tree/CCNodeRGBA.h"
#include "engine/core/tree/CCScene.h"

using namespace cocos2d;

namespace {

// A node that tells when it dies and what ran on it.
class Probe : public CCNodeRGBA {
public:
  static Probe* make(bool* destroyed = nullptr) {
    Probe* p = new Probe();
    p->m_destroyed = destroyed;
    p->autorelease();
    return p;
  }
  ~Probe() override {
    if (m_destroyed) *m_destroyed = true;
  }
  void onExit() override {
    ++exits;
    CCNodeRGBA::onExit();
  }
  void tick(float) { log.push_back("tick"); }
  void update(float) override { log.push_back("update x=" + std::to_string(static_cast<int>(getPositionX()))); }
  void mark() { log.push_back("mark"); }
  void stopAll() {
    log.push_back("stop");
    stopAllActions();
  }
  void removeOther() {
    log.push_back("remove other");
    if (other) other->removeFromParent();
  }
  std::vector<std::string> log;
  int exits = 0;
  CCNode* other = nullptr;

private:
  bool* m_destroyed = nullptr;
};

// An object that only an action keeps alive and that does something when it dies, as a panel
// controller held by a call does when its destructor stops the animations it started.
class Keeper : public CCObject {
public:
  explicit Keeper(std::function<void()> onDestroy) : m_onDestroy(std::move(onDestroy)) {}
  ~Keeper() override { m_onDestroy(); }
  void call() {}
  // A call long after now: the action is dropped unfinished, and the keeper with it.
  static CCAction* heldByALaterCall(std::function<void()> onDestroy, bool* destroyed) {
    Keeper* keeper = new Keeper([onDestroy, destroyed] {
      *destroyed = true;
      onDestroy();
    });
    CCAction* action = CCSequence::create(CCDelayTime::create(10.f),
                                          CCCallFunc::create(keeper, callfunc_selector(Keeper::call)), nullptr);
    keeper->release();
    return action;
  }

private:
  std::function<void()> m_onDestroy;
};

class ActionManagerTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    m_scene = runEmptyScene();
  }
  Probe* running(bool* destroyed = nullptr) {
    Probe* p = Probe::make(destroyed);
    m_scene->addChild(p);
    return p;
  }
  CCScene* m_scene = nullptr;
};

TEST_F(ActionManagerTest, ActionsStepBeforeUpdateSlotsOfTheSameFrame) {
  Probe* p = running();
  p->scheduleUpdateWithPriority(-100);
  p->runAction(CCMoveTo::create(0.f, ccp(7, 0)));
  step();
  // The move finished before the node's own update of that frame saw the position.
  EXPECT_EQ(p->log, (std::vector<std::string>{"update x=7"}));
}

TEST_F(ActionManagerTest, TagsCountsAndStopping) {
  Probe* p = running();
  CCAction* a = CCMoveBy::create(1.f, ccp(10, 0));
  a->setTag(5);
  CCAction* b = CCFadeOut::create(1.f);
  b->setTag(6);
  p->runAction(a);
  p->runAction(b);
  p->runAction(CCDelayTime::create(1.f));
  EXPECT_EQ(p->numberOfRunningActions(), 3u);
  EXPECT_EQ(p->getActionByTag(5), a);
  EXPECT_EQ(p->getActionByTag(7), nullptr);
  p->stopActionByTag(5);
  EXPECT_EQ(p->getActionByTag(5), nullptr);
  p->stopAction(b);
  EXPECT_EQ(p->numberOfRunningActions(), 1u);
  p->stopAllActions();
  EXPECT_EQ(p->numberOfRunningActions(), 0u);
  step(3);
  EXPECT_EQ(p->getPositionX(), 0.f);
  EXPECT_EQ(p->getOpacity(), 255);
}

TEST_F(ActionManagerTest, ExitPausesAndEnterResumesActionsAndSchedules) {
  Probe* p = running();
  p->runAction(CCMoveBy::create(1.f, ccp(60, 0)));
  p->schedule(schedule_selector(Probe::tick));
  step(31);  // the first step is at 0: half a second has passed
  const float half = p->getPositionX();
  EXPECT_NEAR(half, 30, 0.01);
  const size_t ticks = p->log.size();
  p->retain();
  m_scene->removeChild(p, false);  // onExit, no clean-up
  EXPECT_FALSE(p->isRunning());
  step(10);
  EXPECT_EQ(p->getPositionX(), half);
  EXPECT_EQ(p->log.size(), ticks);
  EXPECT_EQ(p->numberOfRunningActions(), 1u);
  m_scene->addChild(p);  // onEnter
  p->release();
  step(35);
  EXPECT_EQ(p->getPositionX(), 60.f);
  EXPECT_EQ(p->log.size(), ticks + 35);
}

TEST_F(ActionManagerTest, ActionsRunOnANodeOutsideTheSceneWaitForItsEnter) {
  Probe* p = Probe::make();
  p->runAction(CCMoveBy::create(0.1f, ccp(10, 0)));
  step(10);
  EXPECT_EQ(p->getPositionX(), 0.f);
  m_scene->addChild(p);
  step(10);
  EXPECT_EQ(p->getPositionX(), 10.f);
}

TEST_F(ActionManagerTest, CleanupStopsActionsAndSchedulesOfTheWholeSubtree) {
  Probe* parent = running();
  Probe* child = Probe::make();
  parent->addChild(child);
  parent->runAction(CCMoveBy::create(1.f, ccp(10, 0)));
  child->runAction(CCRepeatForever::create(CCRotateBy::create(1.f, 90)));
  child->schedule(schedule_selector(Probe::tick));
  parent->retain();
  parent->removeFromParentAndCleanup(true);
  EXPECT_EQ(parent->numberOfRunningActions(), 0u);
  EXPECT_EQ(child->numberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isScheduled(schedule_selector(Probe::tick)));
  parent->release();
}

TEST_F(ActionManagerTest, StopAllActionsFromACallOfTheSameSequence) {
  Probe* p = running();
  p->runAction(CCSequence::create(
      CCMoveBy::create(0.1f, ccp(10, 0)), CCCallFunc::create(p, callfunc_selector(Probe::stopAll)),
      CCMoveBy::create(0.1f, ccp(10, 0)), CCCallFunc::create(p, callfunc_selector(Probe::mark)), nullptr));
  p->runAction(CCRotateBy::create(1.f, 90));
  step(30);
  EXPECT_EQ(p->log, (std::vector<std::string>{"stop"}));
  EXPECT_EQ(p->getPositionX(), 10.f);
  EXPECT_EQ(p->numberOfRunningActions(), 0u);
  EXPECT_LT(p->getRotation(), 90.f);
}

TEST_F(ActionManagerTest, ANodeRemovedByItsOwnSequenceGoesAtOnce) {
  struct Case {
    const char* name;
    bool byCall;  // removed by a call of its own, else by the remove-self action
  };
  for (const Case& c : {Case{"remove-self", false}, Case{"call", true}}) {
    bool destroyed = false;
    Probe* p = running(&destroyed);
    Probe* remover = running();
    remover->other = p;
    CCFiniteTimeAction* removal =
        c.byCall ? static_cast<CCFiniteTimeAction*>(CCCallFunc::create(remover, callfunc_selector(Probe::removeOther)))
                 : CCRemoveSelf::create();
    p->runAction(CCSequence::create(CCDelayTime::create(0.05f), removal, CCMoveBy::create(0.1f, ccp(10, 0)), nullptr));
    p->runAction(CCRepeatForever::create(CCRotateBy::create(0.1f, 10)));
    step(5);
    EXPECT_TRUE(destroyed) << c.name;
    remover->other = nullptr;
    step(10);  // nothing steps the freed node (ASan would tell)
  }
}

TEST_F(ActionManagerTest, RemovingAnotherTargetInsideAStepSkipsItsActions) {
  bool destroyed = false;
  Probe* remover = running();
  Probe* victim = running(&destroyed);
  remover->other = victim;
  remover->runAction(CCCallFunc::create(remover, callfunc_selector(Probe::removeOther)));
  // Later in the same step; it must not run once its node is cleaned up.
  victim->runAction(CCCallFunc::create(remover, callfunc_selector(Probe::mark)));
  step();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(remover->log, (std::vector<std::string>{"remove other"}));
}

TEST_F(ActionManagerTest, ATargetReleasedMidRunIsHeldUntilItsActionsEnd) {
  struct Case {
    const char* name;
    bool inScene;  // in the scene and removed with clean-up, else only its creator held it
  };
  for (const Case& c : {Case{"released by its creator", false}, Case{"removed with clean-up", true}}) {
    bool destroyed = false;
    Probe* holder = Probe::make(&destroyed);
    if (c.inScene) m_scene->addChild(holder);
    holder->retain();
    holder->runAction(CCMoveBy::create(0.1f, ccp(10, 0)));
    if (!c.inScene) holder->onEnter();  // let it run outside a scene
    step(3);
    if (c.inScene) holder->removeFromParentAndCleanup(true);
    holder->release();
    if (c.inScene) {
      EXPECT_TRUE(destroyed) << c.name << ": clean-up stopped the action, nothing holds the node";
    } else {
      EXPECT_FALSE(destroyed) << c.name << ": the manager holds it";
      step(10);
      EXPECT_TRUE(destroyed) << c.name << ": freed when the move ended";
    }
    step(10);
  }
}

TEST_F(ActionManagerTest, ADestructorRemovingActionsDuringARemovalLeavesNothingRunning) {
  enum Removal { kOwnTarget, kAllTargets };
  struct Case {
    const char* name;
    Removal removal;  // the removal that drops the keeper's action
    int stopped;      // whose actions the keeper's destructor stops: 0 its own node, else another
  };
  const Case kCases[] = {
      {"own target, stops its own node", kOwnTarget, 0},
      {"own target, stops another node", kOwnTarget, 1},
      {"every target, stops a later node", kAllTargets, 2},
  };
  for (const Case& c : kCases) {
    Probe* nodes[3] = {running(), running(), running()};
    bool keeperDestroyed = false;
    CCNode* stopped = nodes[c.stopped];
    nodes[0]->runAction(Keeper::heldByALaterCall([stopped] { stopped->stopAllActions(); }, &keeperDestroyed));
    for (Probe* node : nodes) node->runAction(CCRotateBy::create(1.f, 90));
    step();
    if (c.removal == kOwnTarget)
      nodes[0]->stopAllActions();
    else
      director()->getActionManager()->removeAllActions();
    EXPECT_TRUE(keeperDestroyed) << c.name;
    const int removed = c.removal == kOwnTarget ? c.stopped : 2;  // nodes 0..removed stop
    float rotations[3];
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(nodes[i]->numberOfRunningActions(), i <= removed ? 0u : 1u) << c.name << ": node " << i;
      rotations[i] = nodes[i]->getRotation();
    }
    step(5);
    for (int i = 0; i <= removed; ++i)
      EXPECT_EQ(nodes[i]->getRotation(), rotations[i]) << c.name << ": node " << i << " still turns";
    m_scene->removeAllChildren();
  }
}

TEST_F(ActionManagerTest, CleanupOfAChildWhoseActionDestructorEmptiesTheParent) {
  bool childrenDestroyed[2] = {false, false};
  bool keeperDestroyed = false;
  Probe* parent = running();
  Probe* first = Probe::make(&childrenDestroyed[0]);
  Probe* second = Probe::make(&childrenDestroyed[1]);
  parent->addChild(first);
  parent->addChild(second);
  first->runAction(Keeper::heldByALaterCall([parent] { parent->removeAllChildren(); }, &keeperDestroyed));
  first->schedule(schedule_selector(Probe::tick));
  second->runAction(CCRotateBy::create(1.f, 90));
  step();
  parent->retain();
  parent->removeFromParentAndCleanup(true);
  EXPECT_TRUE(keeperDestroyed);
  EXPECT_TRUE(childrenDestroyed[0]);
  EXPECT_TRUE(childrenDestroyed[1]);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  parent->release();
  step(5);  // nothing steps or ticks the freed children (ASan would tell)
}

TEST_F(ActionManagerTest, ANodeRemovedAgainByAnActionDestructorDuringItsRemovalExitsOnce) {
  bool destroyed = false;
  bool keeperDestroyed = false;
  Probe* p = running(&destroyed);
  p->runAction(Keeper::heldByALaterCall([p] { p->removeFromParent(); }, &keeperDestroyed));
  step();
  p->retain();
  p->removeFromParent();  // its clean-up drops the keeper, which removes it again
  EXPECT_TRUE(keeperDestroyed);
  EXPECT_EQ(p->exits, 1);
  EXPECT_EQ(p->getParent(), nullptr);
  EXPECT_EQ(m_scene->getChildrenCount(), 0u);
  p->release();
  EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerTest, DirectorShutDownFreesNodesStillRunningActions) {
  bool destroyed = false;
  Probe* p = Probe::make(&destroyed);
  p->onEnter();
  p->runAction(CCRepeatForever::create(CCRotateBy::create(1.f, 90)));
  step(2);
  EXPECT_FALSE(destroyed);
  CCDirector::purgeSharedDirector();
  EXPECT_TRUE(destroyed);
}

}  // namespace
