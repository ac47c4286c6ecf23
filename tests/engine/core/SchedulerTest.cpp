// Update slots by priority, timed selectors, pausing and unscheduling during a step, also
// from the destructor of a target that dies in a callback.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/director/CCScheduler.h"

using namespace cocos2d;

namespace {

class SchedulerTest : public enginetest::EngineFixture {
protected:
  CCScheduler* scheduler() { return director()->getScheduler(); }
};

// An update writes the name to the log, while a tick only fills the fields, so a test can tell the
// two kinds of call apart.
class Recorder : public CCObject {
public:
  Recorder(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void update(float) override { m_log->push_back(m_name); }
  void tick(float dt) {
    ++ticks;
    times.push_back(cocos2d::CCDirector::sharedDirector()->getEngineTime());
    frames.push_back(cocos2d::CCDirector::sharedDirector()->getTotalFrames());
    lastDt = dt;
    // Takes the selector out while the scheduler is in the middle of calling it.
    if (stopSelf)
      cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(Recorder::tick),
                                                                                this);
    if (victim) cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(victim);
  }
  int ticks = 0;
  float lastDt = 0;
  bool stopSelf = false;
  // Not owned. Each tick unschedules it, and repeating that has to do no harm.
  CCObject* victim = nullptr;
  std::vector<double> times;
  std::vector<unsigned int> frames;

private:
  // Several recorders share one log, which is how the order between targets becomes visible. It
  // has to outlive them.
  std::vector<std::string>* m_log;
  std::string m_name;
};

// Unschedules itself (and a victim) when it dies, as a node does.
class Owner : public Recorder {
public:
  using Recorder::Recorder;
  // Being scheduled does not keep a target alive, so a dying one must take itself out or the
  // scheduler would call a dead object.
  ~Owner() override {
    CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
    scheduler->unscheduleAllForTarget(this);
    if (victim) scheduler->unscheduleAllForTarget(victim);
  }
  // A callback that drops the last hold on its own target.
  void tickAndLetGo(float dt) {
    // The tick has to come first: release() may destroy this object, and no member may be touched
    // afterwards.
    tick(dt);
    release();
  }
};

// Runs `fn` from a timed selector.
class Hook : public CCObject {
public:
  explicit Hook(std::function<void()> fn) : m_fn(std::move(fn)) {}
  void tick(float) { m_fn(); }

private:
  std::function<void()> m_fn;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder) {
  std::vector<std::string> log;
  Recorder pos(&log, "+1"), neg(&log, "-1"), zeroA(&log, "0a"), zeroB(&log, "0b");
  scheduler()->scheduleUpdateForTarget(&pos, 1, false);
  scheduler()->scheduleUpdateForTarget(&zeroA, 0, false);
  scheduler()->scheduleUpdateForTarget(&neg, -1, false);
  scheduler()->scheduleUpdateForTarget(&zeroB, 0, false);
  step(2);
  // Lower priorities run first, and equal ones in the order they were scheduled. "+1" was
  // scheduled first and still runs last, in both frames.
  const std::vector<std::string> expected = {"-1", "0a", "0b", "+1", "-1", "0a", "0b", "+1"};
  EXPECT_EQ(log, expected);
  // The recorders are locals, so nothing may stay scheduled when the test returns.
  scheduler()->unscheduleAll();
}

TEST_F(SchedulerTest, DelayedRepeatingSelectorFiresAtExpectedEngineTimes) {
  std::vector<std::string> log;
  Recorder target(&log, "t");
  // 0.5 s interval, repeat 2 (three calls in all), first after 1 s.
  scheduler()->scheduleSelector(schedule_selector(Recorder::tick), &target, 0.5f, 2, 1.0f, false);
  // 300 frames of 1/60 s make 5 s, well past the last call at 2 s, so a fourth call would be seen.
  step(300);
  ASSERT_EQ(target.ticks, 3);
  // The delay of 1 s ends at frame 60, and each further 0.5 s takes 30 frames.
  const unsigned int expectedFrames[] = {60, 90, 120};
  const double expectedTimes[] = {1.0, 1.5, 2.0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(target.frames[i], expectedFrames[i]);
    EXPECT_NEAR(target.times[i], expectedTimes[i], 1e-4);
  }
  // The argument is the time since the previous call, not the length of a frame.
  EXPECT_NEAR(target.lastDt, 0.5, 1e-4);
  // Once its repeats are used up, the selector leaves the scheduler by itself.
  EXPECT_FALSE(scheduler()->isScheduled(schedule_selector(Recorder::tick), &target));
}

TEST_F(SchedulerTest, TimingCases) {
  struct Case {
    float interval;
    unsigned int repeat;
    float delay;
    int steps;
    int expectedTicks;
  };
  // 60 steps make one second. The repeat count is the number of calls after the first, so 0 means
  // one call.
  const Case kCases[] = {
      {0.f, kCCRepeatForever, 0.f, 10, 10},   // every frame
      {0.1f, 0, 0.f, 60, 1},                  // one-shot after 0.1 s
      {0.25f, kCCRepeatForever, 0.f, 60, 4},  // 1 s of 0.25 s ticks
      {0.2f, 1, 0.f, 60, 2},                  // repeat 1: two calls
      {1.f, kCCRepeatForever, 0.5f, 89, 1},   // delay 0.5 s, next at 1.5 s (frame 90)
  };
  for (const auto& c : kCases) {
    std::vector<std::string> log;
    Recorder target(&log, "t");
    scheduler()->scheduleSelector(schedule_selector(Recorder::tick), &target, c.interval, c.repeat, c.delay, false);
    step(c.steps);
    EXPECT_EQ(target.ticks, c.expectedTicks) << c.interval << " " << c.repeat << " " << c.delay;
    // Cases that repeat forever are still running here, and their target ends with this pass of
    // the loop.
    scheduler()->unscheduleAllForTarget(&target);
  }
}

TEST_F(SchedulerTest, SelectorUnscheduledInItsOwnCallbackNeverFiresAgain) {
  std::vector<std::string> log;
  Recorder target(&log, "t");
  target.stopSelf = true;
  // Interval 0 with no repeat count means one call in each frame without end, so a single tick can
  // only come from the callback stopping itself.
  scheduler()->scheduleSelector(schedule_selector(Recorder::tick), &target, 0.f, false);
  step(10);
  EXPECT_EQ(target.ticks, 1);
}

TEST_F(SchedulerTest, TargetUnscheduledByAnEarlierCallbackOfTheSameStepDoesNotRun) {
  std::vector<std::string> log;
  Recorder killer(&log, "k"), victim(&log, "v");
  killer.victim = &victim;
  // The killer is scheduled first and so runs first, which gives it the chance to remove the
  // victim before the victim's call in the first step.
  scheduler()->scheduleSelector(schedule_selector(Recorder::tick), &killer, 0.f, false);
  scheduler()->scheduleSelector(schedule_selector(Recorder::tick), &victim, 0.f, false);
  step(3);
  EXPECT_EQ(victim.ticks, 0);
  EXPECT_EQ(killer.ticks, 3);
  scheduler()->unscheduleAll();
}

TEST_F(SchedulerTest, PausedTargetWaitsUntilResumed) {
  std::vector<std::string> log;
  Recorder target(&log, "u");
  scheduler()->scheduleUpdateForTarget(&target, 0, false);
  scheduler()->scheduleSelector(schedule_selector(Recorder::tick), &target, 0.f, false);
  // Holds back both the update slot and the timed selector, since the pause applies to the target
  // as a whole.
  scheduler()->pauseTarget(&target);
  step(5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(target.ticks, 0);
  scheduler()->resumeTarget(&target);
  step(2);
  // Two steps give two calls: the five paused frames are not made up for.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(target.ticks, 2);
  scheduler()->unscheduleAllForTarget(&target);
}

TEST_F(SchedulerTest, SchedulingAgainReplacesAndUpdateSlotIsSingle) {
  std::vector<std::string> log;
  Recorder target(&log, "u");
  scheduler()->scheduleSelector(schedule_selector(Recorder::tick), &target, 0.f, false);
  // Replaces the first entry for this selector, so one step gives one tick and not two.
  scheduler()->scheduleSelector(schedule_selector(Recorder::tick), &target, 0.f, false);
  scheduler()->scheduleUpdateForTarget(&target, 0, false);
  // A target has a single update slot. The second call changes its priority from 0 to 5 instead of
  // adding another.
  scheduler()->scheduleUpdateForTarget(&target, 5, false);
  step();
  EXPECT_EQ(target.ticks, 1);
  EXPECT_EQ(log.size(), 1u);
  // Only the update slot goes; the timed selector carries on, and its count reaches 2 in the next
  // step.
  scheduler()->unscheduleUpdateForTarget(&target);
  step();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(target.ticks, 2);
  scheduler()->unscheduleAll();
  step();
  EXPECT_EQ(target.ticks, 2);
}

TEST_F(SchedulerTest, ATargetFreedByItsOwnCallbackUnschedulesItselfAndOthersInTheStep) {
  std::vector<std::string> log;
  Recorder victim(&log, "v");
  // On the heap with a single reference, which the owner's own callback gives back. The test must
  // not use the pointer after the steps.
  Owner* owner = new Owner(&log, "o");
  owner->victim = &victim;
  scheduler()->scheduleUpdateForTarget(owner, 0, false);
  scheduler()->scheduleSelector(schedule_selector(Owner::tickAndLetGo), owner, 0.f, false);
  scheduler()->scheduleUpdateForTarget(&victim, 1, false);
  scheduler()->scheduleSelector(schedule_selector(Recorder::tick), &victim, 0.f, false);
  step(3);  // the owner's update ran, then its call freed it; nothing reaches it again
  // In the first step both update slots run before the timed selectors, which gives "o" and "v".
  // The owner's callback then destroys it, and its destructor removes the victim ahead of the
  // victim's tick.
  EXPECT_EQ(log, (std::vector<std::string>{"o", "v"}));
  EXPECT_EQ(victim.ticks, 0);
  EXPECT_FALSE(scheduler()->isUpdateScheduled(&victim));
}

TEST_F(SchedulerTest, AnObjectMadeWhereAnUnscheduledOneDiedInTheStepStartsAfresh) {
  // The allocator hands freed memory to the next object of that size: a target made in place
  // of one unscheduled by its destructor in the same step must not inherit what it left.
  std::vector<std::string> log;
  // Building both objects in this storage makes the shared address certain, where the heap would
  // leave it to chance.
  alignas(Owner) unsigned char storage[sizeof(Owner)];
  Owner* old = new (storage) Owner(&log, "old");
  scheduler()->scheduleUpdateForTarget(old, 0, false);
  scheduler()->scheduleSelector(schedule_selector(Recorder::tick), old, 0.f, false);
  Owner* fresh = nullptr;
  Hook hook([&] {
    // Called by hand because the storage is not from the heap. The destructor unschedules the old
    // object, and only then is the new one built in its place.
    old->~Owner();
    fresh = new (storage) Owner(&log, "fresh");
    // Made paused, as a node not yet in a running scene is.
    scheduler()->scheduleUpdateForTarget(fresh, 0, true);
    scheduler()->scheduleSelector(schedule_selector(Recorder::tick), fresh, 0.f, true);
  });
  // Repeat 0 runs the hook once. A second run would destroy the old object again.
  scheduler()->scheduleSelector(schedule_selector(Hook::tick), &hook, 0.f, 0, 0.f, false);
  step(3);
  ASSERT_NE(fresh, nullptr);
  // The old object was running at this address, so a paused answer shows that its state was not
  // carried over.
  EXPECT_TRUE(scheduler()->isTargetPaused(fresh));
  EXPECT_EQ(log, (std::vector<std::string>{"old"}));
  EXPECT_EQ(fresh->ticks, 0);
  scheduler()->resumeTarget(fresh);
  step(2);
  // Both kinds of call start with the resume: two steps add two log entries and two ticks.
  EXPECT_EQ(log, (std::vector<std::string>{"old", "fresh", "fresh"}));
  EXPECT_EQ(fresh->ticks, 2);
  // Also takes the object out of the scheduler, before the storage goes out of scope.
  fresh->~Owner();
}

}  // namespace
