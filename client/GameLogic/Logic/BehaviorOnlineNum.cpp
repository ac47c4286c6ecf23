// The lobby's online counts: the minute's request, the answer stored per scene and summed into
// the selection's sessions and modes.
#include "GameLogic/Logic/BehaviorOnlineNum.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMRunLoop.h"

namespace NLogic {

namespace {

// Null when the data manager or its outer game data is absent; callers check before use.
LMOuterGameData* OnlineStore() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store != nullptr ? store->getOuterGameData() : nullptr;
}

}  // namespace

// The timer holds a pointer to this object, so it must be gone before the object is, even if
// onExit never ran.
CBehaviorOnlineNum::~CBehaviorOnlineNum() { NOVA::LMRunLoop::DropTimer(m_uTimerId); }

void CBehaviorOnlineNum::onEnter() {
  LMFramework::CBehavior::onEnter();
  restartTimer();
}

void CBehaviorOnlineNum::onExit() {
  // Stopped before the base class leaves, the reverse of onEnter.
  NOVA::LMRunLoop::DropTimer(m_uTimerId);
  LMFramework::CBehavior::onExit();
}

void CBehaviorOnlineNum::restartTimer() {
  // Dropping the old timer first keeps repeated calls from leaving two running. No request is sent
  // here; the first comes with a tick.
  NOVA::LMRunLoop::DropTimer(m_uTimerId);
  m_uTimerId = NOVA::LMRunLoop::GetInstance()->AddTimer(kRefreshIntervalMs, true, this);
}

void CBehaviorOnlineNum::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  // Ignores a tick from a timer that has since been replaced, or one arriving when no timer is
  // held.
  if (timerId != m_uTimerId || m_uTimerId == 0) return;
  // A refused or unanswered request changes nothing; the next tick asks again.
  if (NovaGameService* facade = NovaGameService::GetInstancePtr())
    facade->RequestSceneOnline(kRequestTimeoutMs, nullptr);
}

void CBehaviorOnlineNum::onSceneOnlineRsp(const std::vector<std::pair<uint32_t, uint32_t>>& scenes) {
  LMOuterGameData* store = OnlineStore();
  if (store == nullptr) return;
  // The map mirrors the latest answer only: a scene missing from it loses its entry.
  store->m_mapSceneOnlineData.clear();
  for (const auto& [sceneId, online] : scenes) {
    // The lobby server counts scenes by a 16-bit id; of two ids that share it the first stays.
    LMOneSceneOnlineData entry;
    entry.unSceneID = sceneId;
    entry.unOnlineNumber = online;
    // Ids 1 and 65537 both get key 1; the entry itself keeps the full id.
    store->m_mapSceneOnlineData.emplace(static_cast<uint16_t>(sceneId), entry);
  }
  // Must precede the session sums, which read m_vecSceneData and not the map filled above.
  store->updateAllSceneOnlineNum();
  updateSessionOnlineNum();
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_UI_ONLINE_NUMBER_RSP, nullptr);
}

void CBehaviorOnlineNum::updateSessionOnlineNum() {
  LMOuterGameData* store = OnlineStore();
  if (store == nullptr) return;
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  for (SESSION_BTN_CFG& session : store->m_SessionCfg.vecSessionBtnCfg) {
    uint32_t sum = 0;
    for (const ROOM_BTN_CFG& room : session.vecRoomCfg) {
      for (const LMOneSceneData& scene : store->m_vecSceneData) {
        // Widening both sides keeps a scene id of -1 from matching 4294967295.
        if (static_cast<int64_t>(scene.unSceneID) != static_cast<int64_t>(room.nSceneID)) continue;
        sum += scene.unOnlineNumber;
        // Only the first scene with the id counts, so a duplicate is not added twice; a room
        // without a scene adds nothing.
        break;
      }
    }
    if (matches != nullptr) {
      for (const TMatchInfo& match : matches->getAllMatchInfo()) {
        if (match.nMatchId != session.nMatchId) continue;
        // The session's match players come on top of its rooms' players.
        sum += static_cast<uint32_t>(match.nOnlineNum);
        break;
      }
    }
    session.onlineNumber = sum;
  }
  // Runs after the session loop because it adds up the totals set there: sessions of 120 and 30
  // give 150. A session listed under two modes counts in both.
  for (MODE_BTN_CFG& mode : store->m_SessionCfg.vecModeBtnCfg) {
    uint32_t sum = 0;
    for (const SESSION_BTN_CFG* session : mode.vecSessionBtnCfgPtr)
      if (session != nullptr) sum += session->onlineNumber;
    mode.onlineNumber = sum;
  }
}

}  // namespace NLogic
