// The scene-entry check and the room change from inside a room.
#include "GameLogic/Logic/BehaviorEnterRoom.h"

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/EconomicSys/WealthCheckManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr const char* kEnterRoomTag = "GAME";

LMDataManager* EnterRoomStore() { return LMDataManager::GetInstancePtr(); }

// Reports how a room change ended. Stage 0 is the leaving step, reported only when it fails; stage
// 1 is the entry, with its success or failure.
void SendRoomChangeEnd(int stage, bool success) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = stage;
  param.bParam1 = success;
  if (CEventManager* events = CEventManager::GetInstancePtr())
    events->DispatchEvent(LM_EV_UI_ENTERROOM_FROM_INGAME_RSP, &param);
}

}  // namespace

void CBehaviorEnterRoom::registerEvents() {
  subscribeEvent(LM_EV_NTE_HALL_NOTIFY_LEAVE_ROOM, this, &CBehaviorEnterRoom::onLeaveRoomResponse);
  // Both entry events share one handler; the first to arrive clears the room-change flag, so the
  // second is ignored.
  subscribeEvent(LM_EV_UI_PINGO_ENTER_GAME_RSP, this, &CBehaviorEnterRoom::onEnterRoomResult);
  subscribeEvent(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM, this, &CBehaviorEnterRoom::onEnterRoomResult);
}

// Returns 0 when the scene may be entered, otherwise the code of the first check that fails: known
// scene, then ranked power, then wealth. Scene 0 counts as unknown without a lookup.
int CBehaviorEnterRoom::checkCanEnterScene(uint32_t unSceneId, std::string* text) {
  std::string message;
  LMDataManager* store = EnterRoomStore();
  const LMOneSceneData* scene =
      unSceneId != 0 ? store->getOuterGameData()->getSceneDataBySceneID(static_cast<int32_t>(unSceneId)) : nullptr;
  int result = 0;
  if (scene == nullptr) {
    message = store->getOuterGameData()->getStringByID(NLogic::CBehaviorOuterRoom::kTextUnknownScene);
    result = NLogic::CBehaviorOuterRoom::kUnknownScene;
  } else if (LMDataManager::isCompetitiveMode(scene->nPlayMode) &&
             store->getCompetitiveData()->m_nPower < kMinRankedPower) {
    result = NLogic::CBehaviorOuterRoom::kTooLittlePower;
  } else {
    result = LMWealthCheckManager::getInstance()->checkCanEnterScene(unSceneId, message);
  }
  // The caller's text is overwritten whatever the result, so an older message never survives the
  // call.
  if (text != nullptr) *text = message;
  return result;
}

void CBehaviorEnterRoom::enterRoomFromInRoom(uint32_t unSceneId) {
  LMOuterGameData* outer = EnterRoomStore()->getOuterGameData();
  // The flag and the target must be set before LeaveRoom, because onLeaveRoomResponse ignores a
  // reply without the flag and reads the target from here.
  outer->m_bIsEnterRoomFromInRoom = true;
  outer->m_nWantToEnterSceneID = static_cast<int32_t>(unSceneId);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr())
    facade->LeaveRoom(NLogic::CBehaviorOuterRoom::kLeaveRoomArg);
}

int CBehaviorEnterRoom::onLeaveRoomResponse(int, LMFramework::LMEventParam* pParam) {
  LMOuterGameData* outer = EnterRoomStore()->getOuterGameData();
  // An ordinary leave, not part of a room change, ends here.
  if (!outer->m_bIsEnterRoomFromInRoom) return 0;
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  // Either error field fails the leave: m_nResultID 0 with nParam1 7 is still a failure. A
  // parameter of another type is judged by m_nResultID alone.
  if (pParam == nullptr || pParam->m_nResultID != 0 || (param != nullptr && param->nParam1 != 0)) {
    // The leave failed: the room change stays under way (leaving) and the UI hears of it.
    SendRoomChangeEnd(0, false);
    return 0;
  }
  const int32_t wanted = outer->m_nWantToEnterSceneID;
  LM_LOG(NOVA::LOG_EVENT, kEnterRoomTag, "%s, nWantToEnterSceneID = %d", "CBehaviorEnterRoom::onLeaveRoomResponse",
         wanted);
  // The new scene becomes current before the entry request goes out. The flag stays set, since
  // onEnterRoomResult needs it to recognise the reply.
  EnterRoomStore()->getInGameUserData()->setSceneID(wanted);
  if (LMMatchDataManager* match = LMMatchDataManager::getInstance()) match->setIsCanShowMatchRemind(false);
  EnterRoomStore()->getInGameUserData()->m_iScoreBeanScale = 0;
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) {
    facade->EnterRoomByQuick(static_cast<uint32_t>(wanted), NLogic::CBehaviorOuterRoom::kQuickEntryMode, 0, nullptr,
                             nullptr, 0, NLogic::CBehaviorOuterRoom::kQuickEntryIntervalMs);
  }
  return 0;
}

int CBehaviorEnterRoom::onEnterRoomResult(int, LMFramework::LMEventParam* pParam) {
  LMOuterGameData* outer = EnterRoomStore()->getOuterGameData();
  if (!outer->m_bIsEnterRoomFromInRoom) return 0;
  // Cleared before the end is announced, so a listener that starts another room change from that
  // event doesn't have its new flag wiped.
  outer->m_bIsEnterRoomFromInRoom = false;
  // A failed entry carries its error in the first general number (-1 after the error shown).
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  SendRoomChangeEnd(1, pParam != nullptr && pParam->m_nResultID == 0 && (param == nullptr || param->nParam1 == 0));
  return 0;
}
