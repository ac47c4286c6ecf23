// The SDK's millisecond timers, fired from the SDK's per-frame pump (main thread, no timer
// thread): resolution is the frame interval.
#pragma once

#include <cstdint>
#include <map>

#include "sdk/NOVASingleton.h"
#include "sdk/RunLoopObserver.h"

namespace NOVA {

struct RunLoopTimer {
  uint32_t uId = 0;
  int64_t llLastFire = 0;  // monotonic ms of adding, then of each firing
  int64_t llInterval = 0;
  IRunLoopObserver* pObserver = nullptr;  // not owned
  bool bRepeat = false;
  bool bActive = true;
};

class LMRunLoop : public NOVASingleton<LMRunLoop> {
public:
  LMRunLoop() = default;
  // Drops every timer without calling back.
  ~LMRunLoop() override = default;

  // Returns the new timer's id (1, 2, 3 ... from process start), or 0 when observer is null.
  uint32_t AddTimer(uint32_t intervalMs, bool repeat, IRunLoopObserver* observer);
  // Switches the timer off; false when no timer has that id. The record goes at the end of
  // the next RunTimers, so removal from inside a callback is safe.
  bool RemoveTimer(uint32_t timerId);
  // For an owner that keeps its timer's id: switches that timer off on the run loop when there
  // is one (a run loop gone with the SDK took its timers along, and none is made just to remove
  // one) and sets the id to 0, the owner's "no timer". Nothing happens for an id of 0.
  static void DropTimer(uint32_t& timerId);
  // Restarts an active timer's interval from now (monotonic); false when no active timer has
  // that id.
  bool RestartTimer(uint32_t timerId);
  // Fires every due timer in ascending id order, then erases the inactive ones.
  void RunTimers();

  // Sets the process-wide counter to the last id handed out, so tests reach its wrap-around.
  static void SetLastTimerIdForTest(uint32_t lastId);

  // For components that switch a timer off through the map (same effect as RemoveTimer).
  std::map<uint32_t, RunLoopTimer>& Timers() { return m_timers; }
  size_t TimerCount() const { return m_timers.size(); }

private:
  std::map<uint32_t, RunLoopTimer> m_timers;
};

// The run loop, for display code.
LMRunLoop* GetRunLoop();

}  // namespace NOVA
