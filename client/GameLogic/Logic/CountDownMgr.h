// LMService::LMCountDownMgr: second-granular count-downs on the server clock. A caller
// registers one by its end time or its length and keeps the token; each frame the manager
// walks its count-downs once the server second has changed, raising the tick, the periodic and
// the time-up events on the local event bus. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "framework/Event/EventHandler.h"

namespace LMService {

struct TCountDownInfo {
  int32_t nTokenID = 0;
  int32_t nEndTime = 0;
  bool bSendTick = false;
  uint32_t unTickCount = 0;
  // LM_EV_COUNT_DOWN_NEW every period-th tick; -1 never.
  int32_t nPeriod = -1;
};

class LMCountDownMgr : public IEventHandler {
public:
  // The one manager, made on first use; it lives until the process ends.
  static LMCountDownMgr* getInstance();

  // The new count-down's token (the first of a run is 1; tokens are never reused). An end
  // time that has passed ends at the next tick.
  int32_t regCountDownByEndTime(int32_t endTime, bool sendTick, int32_t period);
  int32_t regCountDownByDuration(int32_t seconds, bool sendTick, int32_t period);
  // False when the token is not (or no longer) registered.
  bool unregCountDown(int32_t token);
  // The per-frame tick; the frame time is not used.
  void update(float dt = 0.0f);

  size_t size() const { return m_table.size(); }

private:
  // Entries are shared, so one removed by a handler during a tick stays valid until the tick
  // that took the snapshot has finished.
  std::map<int32_t, std::shared_ptr<TCountDownInfo>> m_table;
  int32_t m_nLastTickSecond = 0;
};

}  // namespace LMService
