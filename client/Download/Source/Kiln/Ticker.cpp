// The ticker: pending additions and removals applied at the next tick, then every active
// object ticked with the time since the previous tick.
#include "Download/Source/Kiln/Ticker.h"

#include <algorithm>
#include <chrono>

namespace Kiln {
namespace {

double TickerNowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void EraseAll(std::vector<ITick*>& list, ITick* tick) {
  list.erase(std::remove(list.begin(), list.end(), tick), list.end());
}

}  // namespace

CTicker::CTicker() : m_lastTime(TickerNowSeconds()) {}

bool CTicker::AddTick(ITick* tick) {
  if (!tick) return false;
  EraseAll(m_pendingRemovals, tick);
  EraseAll(m_pendingAdditions, tick);
  m_pendingAdditions.push_back(tick);
  return true;
}

void CTicker::RemoveTick(ITick* tick) {
  if (!tick) return;
  EraseAll(m_pendingRemovals, tick);
  m_pendingRemovals.push_back(tick);
}

void CTicker::Tick(double) {
  // An object added again while active stays once: ticking it twice would count the frame twice.
  for (ITick* tick : m_pendingAdditions) {
    if (std::find(m_active.begin(), m_active.end(), tick) == m_active.end()) m_active.push_back(tick);
  }
  m_pendingAdditions.clear();
  for (ITick* tick : m_pendingRemovals) EraseAll(m_active, tick);
  m_pendingRemovals.clear();
  const double now = TickerNowSeconds();
  const double elapsed = now - m_lastTime;
  m_lastTime = now;
  // By index: a ticked object may add or remove ticks, which only touches the pending lists.
  for (size_t i = 0; i < m_active.size(); ++i) m_active[i]->Tick(elapsed);
}

}  // namespace Kiln
