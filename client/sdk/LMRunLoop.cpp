// Run loop of millisecond timers on the monotonic clock (a wall-clock jump neither fires nor
// stalls a timer).
#include "sdk/LMRunLoop.h"

#include "platform/Clock.h"

namespace NOVA {
namespace {
// One id counter for the process: a run loop made after another keeps counting.
uint32_t gTimerIdCounter = 0;
}  // namespace

uint32_t LMRunLoop::AddTimer(uint32_t intervalMs, bool repeat, IRunLoopObserver* observer) {
  if (!observer) return 0;
  // After the counter wraps an id may still be in use; handing that id out would let the
  // caller remove somebody else's timer, so the next free id is taken instead.
  uint32_t id = gTimerIdCounter + 1;
  for (size_t tries = 0; (id == 0 || m_timers.count(id) != 0) && tries <= m_timers.size(); ++tries)
    id = (id == 0xFFFFFFFFu) ? 1 : id + 1;
  RunLoopTimer timer;
  timer.uId = id;
  timer.llLastFire = static_cast<int64_t>(lm::MonotonicMs());
  timer.llInterval = intervalMs;
  timer.pObserver = observer;
  timer.bRepeat = repeat;
  timer.bActive = true;
  m_timers.emplace(id, timer);
  gTimerIdCounter = (id == 0xFFFFFFFFu) ? 0 : id;
  return id;
}

void LMRunLoop::SetLastTimerIdForTest(uint32_t lastId) { gTimerIdCounter = lastId; }

bool LMRunLoop::RemoveTimer(uint32_t timerId) {
  auto it = m_timers.find(timerId);
  if (it == m_timers.end()) return false;
  it->second.bActive = false;
  return true;
}

void LMRunLoop::DropTimer(uint32_t& timerId) {
  if (timerId == 0) return;
  if (LMRunLoop* loop = PeekInstance()) loop->RemoveTimer(timerId);
  timerId = 0;
}

bool LMRunLoop::RestartTimer(uint32_t timerId) {
  auto it = m_timers.find(timerId);
  if (it == m_timers.end() || !it->second.bActive) return false;
  it->second.llLastFire = static_cast<int64_t>(lm::MonotonicMs());
  return true;
}

void LMRunLoop::RunTimers() {
  const int64_t now = static_cast<int64_t>(lm::MonotonicMs());
  // Callbacks may add or remove timers: the walk looks the next record up from the current
  // id after each callback, and nothing is erased until the walk is over.
  for (auto it = m_timers.begin(); it != m_timers.end();) {
    const uint32_t id = it->first;
    RunLoopTimer& timer = it->second;
    if (timer.bActive) {
      const int64_t elapsed = now - timer.llLastFire;
      if (elapsed >= timer.llInterval) {
        timer.llLastFire = now;
        if (!timer.bRepeat) timer.bActive = false;
        IRunLoopObserver* observer = timer.pObserver;
        observer->OnTimer(id, elapsed);
      }
    }
    it = m_timers.upper_bound(id);
  }
  for (auto it = m_timers.begin(); it != m_timers.end();) {
    if (!it->second.bActive)
      it = m_timers.erase(it);
    else
      ++it;
  }
}

LMRunLoop* GetRunLoop() { return LMRunLoop::GetInstance(); }

}  // namespace NOVA
