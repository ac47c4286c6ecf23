// The logic-unit contract and the behaviour look-up: a unit's states, its subscriptions while
// entered, the behaviour callbacks' defaults, and look-ups by unit name that find only a unit
// of the asked type in the current game-logic component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/Control/GetBehavior.h"
#include "LogicUnits.h"
#include "framework/Event/EventManager.h"
#include "framework/Logic/Behavior.h"

namespace {

constexpr int kEventId = 990001;

class CountingBehavior : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorCounting";
  void registerEvents() override {
    ++registrations;
    subscribeEvent(kEventId, this, &CountingBehavior::onCount);
  }
  void onCount(int, LMFramework::LMEventParam*) { ++received; }
  int registrations = 0;
  int received = 0;
};

// Another interface under the same unit name: the look-up must not hand out the wrong type.
class IOtherBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorCounting";
  virtual ~IOtherBehavior() = default;
  virtual int other() = 0;
};

TEST(LogicUnit, EnterSubscribesAndExitDropsEverySubscription) {
  CountingBehavior unit;
  EXPECT_EQ(unit.getEnterExitState(), LMFramework::EnterExitChecker::kCreated);
  unit.init();
  CEventManager::GetInstancePtr()->SendEvent(kEventId, nullptr);
  EXPECT_EQ(unit.received, 0);

  unit.onEnter();
  EXPECT_EQ(unit.getEnterExitState(), LMFramework::EnterExitChecker::kEntered);
  CEventManager::GetInstancePtr()->SendEvent(kEventId, nullptr);
  EXPECT_EQ(unit.received, 1);

  unit.onExit();
  EXPECT_EQ(unit.getEnterExitState(), LMFramework::EnterExitChecker::kExited);
  CEventManager::GetInstancePtr()->SendEvent(kEventId, nullptr);
  EXPECT_EQ(unit.received, 1);

  // Entering again is not refused: the unit subscribes anew.
  unit.onEnter();
  CEventManager::GetInstancePtr()->SendEvent(kEventId, nullptr);
  EXPECT_EQ(unit.registrations, 2);
  EXPECT_EQ(unit.received, 2);
}

TEST(LogicUnit, DestroyingAnEnteredUnitLeavesNoSubscription) {
  {
    CountingBehavior unit;
    unit.onEnter();
    EXPECT_TRUE(CEventManager::GetInstancePtr()->HasEvent(kEventId));
  }
  EXPECT_FALSE(CEventManager::GetInstancePtr()->HasEvent(kEventId));
}

TEST(BehaviorLookup, FindsOnlyAUnitOfTheAskedTypeUnderItsName) {
  CountingBehavior sentinel;
  CountingBehavior* found = &sentinel;
  EXPECT_FALSE(getBehavior(&found));  // no component
  EXPECT_EQ(found, nullptr);

  novatest::ScopedUnitComponent component;
  EXPECT_FALSE(getBehavior(&found));  // no such unit

  CountingBehavior unit;
  component.add("class NLogic::CBehaviorOther", &unit);
  EXPECT_FALSE(getBehavior(&found));  // registered under another name

  component.add(CountingBehavior::kUnitName, &unit);
  ASSERT_TRUE(getBehavior(&found));
  EXPECT_EQ(found, &unit);
  IOtherBehavior* other = nullptr;
  EXPECT_FALSE(getBehavior(&other));
}

}  // namespace
