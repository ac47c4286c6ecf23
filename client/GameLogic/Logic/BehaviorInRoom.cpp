// Start buttons, the present-bean check and the no-rule switch.
#include "GameLogic/Logic/BehaviorInRoom.h"

#include <cstring>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PingoShareData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/BehaviorSit.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

constexpr int kPresentBeanReportKind = 1;
constexpr uint8_t kPresentBeanFlag = 2;

// States 0 and 5 count as not seated; 5 is also what sitDownAgain writes into the other seats.
bool LocalStillSeated(const LMDataManager& store) {
  const int32_t state = store.GetPlayerDataByViewChair(0)->m_nPlayerState;
  return state != 0 && state != 5;
}

}  // namespace

// Sets the switch back to on, so a choice made with onCheckTypeShift does not outlive a new init.
void CBehaviorInRoom::init() { m_bNoRule = true; }

void CBehaviorInRoom::registerEvents() {
  subscribeEvent(kEvPressStartGame, this, &CBehaviorInRoom::onPressStartGame);
  subscribeEvent(kEvPressShareStartGame, this, &CBehaviorInRoom::onPressShareStartGame);
  subscribeEvent(kEvPressChangeTableStartGame, this, &CBehaviorInRoom::onPressChangeTableStartGame);
  subscribeEvent(kEvHallNotifyEnterRoom, this, &CBehaviorInRoom::onHallNotifyEnterRoom);
  subscribeEvent(kEvPressCheckType, this, &CBehaviorInRoom::onCheckTypeShift);
}

bool CBehaviorInRoom::needsPresentBeans() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (store == nullptr) return false;
  const int64_t beans = store->GetPlayerDataByViewChair(0)->m_n64Bean;
  // The comparison is strict and done in 64 bits: with a trigger of 1000, 999 beans ask for the
  // present and 1000 do not.
  return beans < static_cast<int64_t>(store->getInGameUserData()->m_TriggerPresentBeans);
}

void CBehaviorInRoom::reqPresentBean() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  GameSvr::CReportInfo2ServerRZPara report;
  report.nReportType = kPresentBeanReportKind;
  report.nTLVNum = 0;
  // The entry count is 0, and the array is cleared as well so that no leftover stack bytes stay in
  // the report.
  std::memset(static_cast<void*>(report.astTLV), 0, sizeof report.astTLV);
  facade->SendMsgPara(kPresentBeanMsgId, 0, 0, kPresentBeanFlag, &report, kPresentBeanTimeoutMs, nullptr);
}

void CBehaviorInRoom::resetForRestart() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (store == nullptr) return;
  CBehaviorSit::resetRound();
  store->getPingoShareData()->reset();
  // Read once before the loop, because the loop resets view chair 0 first; asking again inside it
  // would judge the other seats by a record already reset.
  const bool keepSeats = LocalStillSeated(*store);
  for (int8_t viewChair = 0; viewChair < kSeatCount; ++viewChair) {
    store->GetPlayerDataByViewChair(viewChair)->Reset(keepSeats);
  }
  if (needsPresentBeans()) reqPresentBean();
}

void CBehaviorInRoom::sitDownAgain() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (store != nullptr) {
    // Starts at 1 so that the local player's own state is left as it is.
    for (int8_t viewChair = 1; viewChair < kSeatCount; ++viewChair) {
      store->GetPlayerDataByViewChair(viewChair)->m_nPlayerState = 5;
    }
  }
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RequestSitDown();
}

// Callers run resetForRestart first, so the state tested here is the one that Reset left. Without
// a store there is no state to test and the sit-down request is tried.
void CBehaviorInRoom::readyOrSitDown() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (store != nullptr && LocalStillSeated(*store)) {
    if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RequestReady();
    return;
  }
  sitDownAgain();
}

void CBehaviorInRoom::onPressStartGame(int, LMFramework::LMEventParam*) {
  resetForRestart();
  readyOrSitDown();
}

void CBehaviorInRoom::onPressShareStartGame(int, LMFramework::LMEventParam*) {
  resetForRestart();
  // Written after the reset, which therefore cannot overwrite it, and before the request goes out.
  if (LMDataManager* store = LMDataManager::GetInstancePtr()) store->GetPlayerDataByViewChair(0)->m_cShareType = 5;
  readyOrSitDown();
}

// Asks for a seat even when the local player is still seated, where the other two start buttons
// would send ready.
void CBehaviorInRoom::onPressChangeTableStartGame(int, LMFramework::LMEventParam*) {
  resetForRestart();
  sitDownAgain();
}

void CBehaviorInRoom::onHallNotifyEnterRoom(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The tips dialog needs a failed result other than -11 and a text in the event; a result of 0 or
  // an empty text shows nothing.
  if (param != nullptr && param->nResult != 0 && param->nResult != -11 && !param->strParam1.empty()) {
    LMFramework::LMEventParamBase tips;
    tips.nParam1 = 3;
    tips.nParam2 = 30;
    CEventManager::GetInstancePtr()->DispatchEvent(kEvShowTipsDialog, &tips);
  }
  // Runs whatever the result was, also when the event carries no readable parameter. No ready or
  // sit-down request follows from here.
  resetForRestart();
}

void CBehaviorInRoom::onCheckTypeShift(int, LMFramework::LMEventParam*) {
  // Flipped before it is logged and sent, so the server gets the new value: the first press after
  // init sends 0, the next one 1.
  m_bNoRule = !m_bNoRule;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onCheckTypeShift]: chNoRule = %d", m_bNoRule ? 1 : 0);
  const char value = m_bNoRule ? 1 : 0;
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->SendGameMsg(kMsgNoRule, &value, 1);
}

}  // namespace NLogic
