// The count-down manager's table and its per-frame tick.
#include "GameLogic/Logic/CountDownMgr.h"

#include <vector>

#include "Data/Sub/ServersTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamCountDown.h"
#include "framework/Event/Param/LMEventParamCountDownTimeUp.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace LMService {

namespace {

constexpr const char* kCountDownTag = "GAME";

// Tokens of the whole run.
int32_t g_nLastToken = 0;

int32_t CountDownNow() { return LMServersTime::getInstance()->getCurServersTime(); }

void PostCountDown(int id, LMFramework::LMEventParam* param) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->PostEvent(id, param);
}

void PostTick(int id, int32_t remaining, int32_t token) {
  LMFramework::LMEventParamCountDown param;
  param.m_nRemainSeconds = remaining;
  param.m_nCountDownID = token;
  PostCountDown(id, &param);
}

}  // namespace

// Created on the first call and never deleted, so the pointer stays valid until the process ends.
LMCountDownMgr* LMCountDownMgr::getInstance() {
  static LMCountDownMgr* s_manager = new LMCountDownMgr();
  return s_manager;
}

// Tokens are counted up before use, so the first one is 1. An end time already past is accepted
// and reported as up by a later update.
int32_t LMCountDownMgr::regCountDownByEndTime(int32_t endTime, bool sendTick, int32_t period) {
  auto entry = std::make_shared<TCountDownInfo>();
  entry->nTokenID = ++g_nLastToken;
  entry->nEndTime = endTime;
  entry->bSendTick = sendTick;
  entry->nPeriod = period;
  m_table[entry->nTokenID] = entry;
  LM_LOG(NOVA::LOG_DEBUG, kCountDownTag, "Reg one countdown, endtime:%d, tokenid:%d", endTime, entry->nTokenID);
  return entry->nTokenID;
}

// Turned into an end time on the server clock: at 1000, a duration of 30 ends at 1030. A later
// change of that clock therefore shifts the remaining time.
int32_t LMCountDownMgr::regCountDownByDuration(int32_t seconds, bool sendTick, int32_t period) {
  LM_LOG(NOVA::LOG_DEBUG, kCountDownTag, "Reg one countdown, CD:%d", seconds);
  return regCountDownByEndTime(CountDownNow() + seconds, sendTick, period);
}

// False also for a count-down that has already run out, since update removes those itself.
bool LMCountDownMgr::unregCountDown(int32_t token) {
  LM_LOG(NOVA::LOG_DEBUG, kCountDownTag, "unreg CountDown, nToken:%d", token);
  auto it = m_table.find(token);
  if (it == m_table.end()) return false;
  LM_LOG(NOVA::LOG_DEBUG, kCountDownTag, "%s", "unreg success");
  m_table.erase(it);
  return true;
}

void LMCountDownMgr::update(float dt) {
  (void)dt;
  if (m_table.empty()) return;
  const int32_t now = CountDownNow();
  // Called each frame but works once per clock second. A jump from 100 to 103 gives one round, not
  // three.
  if (now == m_nLastTickSecond) return;
  m_nLastTickSecond = now;
  // The loop walks a copy, so erasing from m_table below cannot invalidate its iterator, and the
  // shared pointers keep each entry alive.
  const std::vector<std::pair<const int32_t, std::shared_ptr<TCountDownInfo>>> snapshot(m_table.begin(), m_table.end());
  LMFramework::LMEventParamCountDownTimeUp timeUp;
  for (const auto& [token, entry] : snapshot) {
    // Widened to 64 bits so that a far negative end time cannot overflow the subtraction.
    const int64_t remaining = int64_t{entry->nEndTime} - now;
    if (remaining <= 0) {
      // Zero counts as expired, so no tick with 0 seconds left is posted.
      timeUp.m_vecCountDownIDs.push_back(token);
      m_table.erase(token);
      continue;
    }
    if (entry->bSendTick) PostTick(LM_EV_COUNT_DOWN, static_cast<int32_t>(remaining), token);
    if (entry->nPeriod != -1) {
      ++entry->unTickCount;
      // Testing for above 0 first avoids a modulo by zero. A period of 5 posts on rounds 5, 10 and
      // so on, counted in rounds rather than seconds.
      if (entry->nPeriod > 0 && entry->unTickCount % static_cast<uint32_t>(entry->nPeriod) == 0) {
        PostTick(LM_EV_COUNT_DOWN_NEW, static_cast<int32_t>(remaining), token);
      }
    }
  }
  // All count-downs that ended in this round share one event.
  if (!timeUp.m_vecCountDownIDs.empty()) PostCountDown(LM_EV_COUNT_DOWN_TIMEUP, &timeUp);
}

}  // namespace LMService
