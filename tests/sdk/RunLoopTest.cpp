// Run loop of timers on an injected clock.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "FreshSdk.h"
#include "sdk/LMRunLoop.h"
#include "support/SettableClock.h"

namespace {

// Drives the run loop's timers with a clock that moves only when a test moves it. A test adds
// timers with a Recorder as their observer, advances the clock and calls RunTimers, which calls
// OnTimer for the timers that are due; the recorded firings are then compared. Advancing the clock
// alone fires nothing. Ids come from a counter shared by the whole process, so tests compare
// against returned ids unless they set the counter first. The first fixture has a loop of its own,
// the second uses the SDK's shared one.
struct Fired {
  uint32_t id;
  // Milliseconds since the timer was added, restarted or last fired, not its interval: a 100 ms
  // timer served late can report 250.
  int64_t elapsed;
};

class Recorder : public NOVA::IRunLoopObserver {
public:
  void OnTimer(uint32_t id, int64_t elapsed) override {
    // Stored before onFire runs, so a callback that looks at fired.size() already finds its own
    // firing counted.
    fired.push_back({id, elapsed});
    if (onFire) onFire(id);
  }
  std::vector<Fired> fired;
  // Optional hook for acting on the loop from inside a callback; it is tested before use because
  // calling an empty std::function throws.
  std::function<void(uint32_t)> onFire;
};

class RunLoopTest : public ::testing::Test {
protected:
  // Members are built in this order and destroyed in reverse, so the clock is there before the
  // loop and outlasts it.
  lmtest::ScopedClock clock;
  NOVA::LMRunLoop loop;
  Recorder rec;
};

TEST_F(RunLoopTest, IdsCountUpAndNullObserverGivesZero) {
  EXPECT_EQ(loop.AddTimer(10, false, nullptr), 0u);
  const uint32_t a = loop.AddTimer(10, false, &rec);
  const uint32_t b = loop.AddTimer(10, false, &rec);
  const uint32_t c = loop.AddTimer(10, false, &rec);
  EXPECT_NE(a, 0u);
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(c, a + 2);
  // A new run loop keeps the process-wide counter.
  NOVA::LMRunLoop other;
  EXPECT_EQ(other.AddTimer(1, false, &rec), a + 3);
}

TEST_F(RunLoopTest, IdsAfterTheCounterWrapsSkipZeroAndIdsInUse) {
  NOVA::LMRunLoop::SetLastTimerIdForTest(0);
  ASSERT_EQ(loop.AddTimer(10, true, &rec), 1u);
  ASSERT_EQ(loop.AddTimer(10, true, &rec), 2u);
  // The next id is the largest uint32_t; the one after it wraps to 0, which is skipped, as are 1
  // and 2, still in use. That leaves 3.
  NOVA::LMRunLoop::SetLastTimerIdForTest(0xFFFFFFFEu);
  EXPECT_EQ(loop.AddTimer(10, true, &rec), 0xFFFFFFFFu);
  // 0 means "no timer", and 1 and 2 still run: removing "the new timer" must not stop them.
  const uint32_t wrapped = loop.AddTimer(10, true, &rec);
  EXPECT_EQ(wrapped, 3u);
  EXPECT_EQ(loop.TimerCount(), 4u);
  // Once 1 is gone, the counter goes on from the id it handed out last.
  loop.RemoveTimer(1);
  clock.advance(10);
  loop.RunTimers();
  NOVA::LMRunLoop::SetLastTimerIdForTest(0xFFFFFFFFu);
  EXPECT_EQ(loop.AddTimer(10, true, &rec), 1u);
  // 2 and 3 are still held by repeating timers, so the id after 1 is 4.
  EXPECT_EQ(loop.AddTimer(10, true, &rec), 4u);
}

TEST_F(RunLoopTest, OneShotFiresOnceAndSecondRemovalFails) {
  const uint32_t id = loop.AddTimer(100, false, &rec);
  clock.advance(99);
  loop.RunTimers();
  EXPECT_TRUE(rec.fired.empty());
  // A timer is due once the elapsed time reaches its interval: 99 ms is too early, 100 is enough.
  clock.advance(1);
  loop.RunTimers();
  ASSERT_EQ(rec.fired.size(), 1u);
  EXPECT_EQ(rec.fired[0].id, id);
  EXPECT_EQ(rec.fired[0].elapsed, 100);
  EXPECT_EQ(loop.TimerCount(), 0u);
  clock.advance(1000);
  loop.RunTimers();
  EXPECT_EQ(rec.fired.size(), 1u);
  EXPECT_FALSE(loop.RemoveTimer(id));
}

TEST_F(RunLoopTest, RepeatingRearmsFromFiringAndReportsLateElapsed) {
  const uint32_t id = loop.AddTimer(100, true, &rec);
  clock.advance(250);  // a late frame: one firing, no catching up
  loop.RunTimers();
  // The next firing is counted from the late one at 250, so it is due at 350, not at 200 or 300.
  // This step stops at 349.
  clock.advance(99);
  loop.RunTimers();
  clock.advance(1);
  loop.RunTimers();
  ASSERT_EQ(rec.fired.size(), 2u);
  EXPECT_EQ(rec.fired[0].elapsed, 250);
  EXPECT_EQ(rec.fired[1].elapsed, 100);
  EXPECT_TRUE(loop.RemoveTimer(id));
  clock.advance(500);
  loop.RunTimers();
  EXPECT_EQ(rec.fired.size(), 2u);
  EXPECT_EQ(loop.TimerCount(), 0u);
}

TEST_F(RunLoopTest, RemovalInsideOwnCallbackStopsRepeatingTimer) {
  const uint32_t id = loop.AddTimer(10, true, &rec);
  // The timer being served can still be found by its id during its own callback, so the removal
  // succeeds, and the walk must cope with losing it.
  rec.onFire = [&](uint32_t fired) { EXPECT_TRUE(loop.RemoveTimer(fired)); };
  clock.advance(10);
  loop.RunTimers();
  EXPECT_EQ(loop.TimerCount(), 0u);
  clock.advance(10);
  loop.RunTimers();
  ASSERT_EQ(rec.fired.size(), 1u);
  EXPECT_EQ(rec.fired[0].id, id);
}

TEST_F(RunLoopTest, IntervalZeroFiresEveryRun) {
  // With interval 0 a timer is due even though the clock does not move between the runs.
  loop.AddTimer(0, true, &rec);
  loop.AddTimer(0, false, &rec);
  loop.RunTimers();
  loop.RunTimers();
  loop.RunTimers();
  // Repeating: three times; one-shot: once.
  EXPECT_EQ(rec.fired.size(), 4u);
}

TEST_F(RunLoopTest, DueTogetherFireInIdOrder) {
  const uint32_t a = loop.AddTimer(30, false, &rec);
  const uint32_t b = loop.AddTimer(10, false, &rec);
  const uint32_t c = loop.AddTimer(20, false, &rec);
  // At 50 ms all three are due. By deadline the order would be b, c, a (10, 20, 30 ms), but the
  // walk goes by id.
  clock.advance(50);
  loop.RunTimers();
  ASSERT_EQ(rec.fired.size(), 3u);
  EXPECT_EQ(rec.fired[0].id, a);
  EXPECT_EQ(rec.fired[1].id, b);
  EXPECT_EQ(rec.fired[2].id, c);
}

TEST_F(RunLoopTest, WallClockJumpNeitherFiresNorStalls) {
  loop.AddTimer(1000, true, &rec);
  // Intervals are measured on the monotonic clock. An hour forward on the wall clock does not make
  // the 1000 ms timer due, and two hours back do not delay it.
  clock.jumpWall(3600 * 1000);
  loop.RunTimers();
  EXPECT_TRUE(rec.fired.empty());
  clock.jumpWall(-7200 * 1000);
  clock.setMonotonicMs(clock.MonotonicMs() + 1000);
  loop.RunTimers();
  EXPECT_EQ(rec.fired.size(), 1u);
}

TEST_F(RunLoopTest, TimerAddedInCallbackWithIntervalZeroFiresInSameWalk) {
  rec.onFire = [&](uint32_t) {
    // The new timer is reached in the walk that is still running, so without this condition each
    // firing would add another and RunTimers would not end.
    if (rec.fired.size() == 1) loop.AddTimer(0, false, &rec);
  };
  loop.AddTimer(0, false, &rec);
  loop.RunTimers();
  EXPECT_EQ(rec.fired.size(), 2u);
}

TEST_F(RunLoopTest, RestartPushesAnActiveTimerAWholeIntervalFromNow) {
  const uint32_t id = loop.AddTimer(100, false, &rec);
  clock.advance(90);
  // At 90 ms the deadline moves from 100 to 190, and the elapsed time reported later also starts
  // here, hence 100 and not 190.
  EXPECT_TRUE(loop.RestartTimer(id));
  clock.advance(99);  // 189 ms after adding, 99 after the restart
  loop.RunTimers();
  EXPECT_TRUE(rec.fired.empty());
  clock.advance(1);
  loop.RunTimers();
  ASSERT_EQ(rec.fired.size(), 1u);
  EXPECT_EQ(rec.fired[0].elapsed, 100);
  // Gone, removed or never there: nothing to restart.
  EXPECT_FALSE(loop.RestartTimer(id));
  const uint32_t removed = loop.AddTimer(100, true, &rec);
  loop.RemoveTimer(removed);
  EXPECT_FALSE(loop.RestartTimer(removed));
  EXPECT_FALSE(loop.RestartTimer(0));
}

// DropTimer, as the timers' owners call it: on the SDK's own run loop, which may be gone.
class RunLoopDropTimerTest : public ::testing::Test {
protected:
  lmtest::ScopedClock clock;
  Recorder rec;
  // Declared last, so the SDK starts after the clock is in place and is torn down while the clock
  // and the recorder still exist.
  sdktest::FreshSdk sdk;
};

TEST_F(RunLoopDropTimerTest, SwitchesOffOnlyThatTimerAndZeroesTheHeldId) {
  NOVA::LMRunLoop* loop = NOVA::LMRunLoop::GetInstance();
  ASSERT_NE(loop, nullptr);
  // Later counts are taken relative to this number, so the test does not depend on how many timers
  // the SDK runs itself.
  const size_t sdkTimers = loop->TimerCount();  // the SDK's own, as its context started them
  uint32_t dropped = loop->AddTimer(10, true, &rec);
  const uint32_t kept = loop->AddTimer(10, true, &rec);
  ASSERT_NE(dropped, 0u);
  // Takes the id by reference and sets it to 0, the value for no timer, so the owner keeps no
  // stale id.
  NOVA::LMRunLoop::DropTimer(dropped);
  EXPECT_EQ(dropped, 0u);
  clock.advance(10);
  loop->RunTimers();
  ASSERT_EQ(rec.fired.size(), 1u);
  EXPECT_EQ(rec.fired[0].id, kept);
  EXPECT_EQ(loop->TimerCount(), sdkTimers + 1);

  // Dropped from inside its own callback: the repeating timer fires no more.
  uint32_t held = kept;
  // held is captured by reference, so the drop inside the callback clears the variable checked
  // below.
  rec.onFire = [&](uint32_t) { NOVA::LMRunLoop::DropTimer(held); };
  clock.advance(10);
  loop->RunTimers();
  EXPECT_EQ(held, 0u);
  clock.advance(10);
  loop->RunTimers();
  EXPECT_EQ(rec.fired.size(), 2u);
  EXPECT_EQ(loop->TimerCount(), sdkTimers);
}

TEST_F(RunLoopDropTimerTest, WithoutARunLoopZeroesTheIdAndMakesNone) {
  NOVA::LMRunLoop::DestroyInstance();
  uint32_t held = 7;
  NOVA::LMRunLoop::DropTimer(held);
  EXPECT_EQ(held, 0u);
  // Checked with PeekInstance because GetInstance may create the object it is asked for and so
  // hide whether DropTimer had made one.
  EXPECT_EQ(NOVA::LMRunLoop::PeekInstance(), nullptr);
}

}  // namespace
