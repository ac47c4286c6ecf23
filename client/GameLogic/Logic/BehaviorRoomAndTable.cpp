// Room events, the table's base settings and its timers.
#include "GameLogic/Logic/BehaviorRoomAndTable.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Data/Source/CardManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/TableMsgRead.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "framework/Event/Param/LMEventParamUIOtherMsgParamRsp.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "platform/ComponentManager.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

// Turns room and table messages into changes of the shared data store and then into events for the
// rest of the client. Messages arrive by two routes: handlers subscribed in registerEvents, and
// onEvent, which picks out three message types by type and id. Base info and game start both set
// the total timer, the later message overwriting the earlier. Leaving ends either in the switch to
// the lobby with the user data reset, or in a tips dialog when the server moved the player out.
// The class keeps its state in the store, so handlers check that the store exists before using it.
constexpr int32_t kReconnectLost = 3;

void TableDispatch(int eventId, LMFramework::LMEventParam* param) {
  CEventManager::GetInstancePtr()->DispatchEvent(eventId, param);
}

// Back to the lobby's unit manager; skipped when the component is not there.
void SwitchToLobby() {
  lm_common::IComponent* found = lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_GAME_LOGIC);
  if (auto* logic = dynamic_cast<CGameLogicComponent*>(found)) logic->createOuterUnitManager();
}

// The tips dialog's parameter; 3 and 30 select its look.
LMFramework::LMEventParamBase TipsParam() {
  LMFramework::LMEventParamBase tips;
  tips.nParam1 = 3;
  tips.nParam2 = 30;
  return tips;
}

// A seat of somebody no longer at the table.
void ClearSeat(LMPlayerData& seat) {
  // Chair and id fields become -1, not 0, because 0 is itself a valid view chair. Fields not named
  // here keep their old values.
  seat.m_cViewChair = -1;  // 255 as a chair byte
  seat.m_uUin = 0;
  seat.m_n64Bean = 0;
  seat.m_szNickname.clear();
  seat.m_nPlayerState = 0;
  seat.m_iAvatarID = 0;
  seat.m_iAvatarLevel = 0;
  seat.m_iAvatarSkillNum = 0;
  std::fill(std::begin(seat.m_aiSkillID), std::end(seat.m_aiSkillID), 0);
  seat.m_cChair = -1;
  seat.m_iPlayerID = -1;
  seat.m_shTableID = -1;
}

}  // namespace

void CBehaviorRoomAndTable::registerEvents() {
  // This is the table's own start message, which carries the timer values. The SDK's start
  // message, kSdkGameStart, is a different one and reaches onGameStartMsg through onEvent.
  subscribeEvent(kMsgGameStart, this, &CBehaviorRoomAndTable::onNotifyGameStart);
  subscribeEvent(kSdkGameEnd, this, &CBehaviorRoomAndTable::onGameEnd);
  subscribeEvent(kEvLeaveRoomReq, this, &CBehaviorRoomAndTable::onLeaveRoomReq);
  subscribeEvent(kEvReconnectOk, this, &CBehaviorRoomAndTable::onReconnectOk);
  subscribeEvent(kEvHallNotifyLeaveRoom, this, &CBehaviorRoomAndTable::onSDKGLeaveRoomResponse);
  subscribeEvent(kSdkLogout, this, &CBehaviorRoomAndTable::onLogoutRsp);
  subscribeEvent(kEvHallNotifyEnterRoom, this, &CBehaviorRoomAndTable::onHallNotifyEnterRoom);
  subscribeEvent(kMsgSectionStart, this, &CBehaviorRoomAndTable::onSectionStart);
}

bool CBehaviorRoomAndTable::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  // The handler's number becomes the return value: game start and reconnect info return 0 and so
  // give false, while base info gives true, as does any event not matched here.
  if (nType == kTypeOtherMsg && nEventID == kSdkGameStart) return onGameStartMsg(pParam) != 0;
  if (nType == kTypeOtherMsg && nEventID == kSdkReconnectInfo) return onReconnectInfo(pParam) != 0;
  if (nType == kTypeGameMsg && nEventID == kMsgBaseInfo) return onBaseInfo(pParam) != 0;
  return true;
}

int CBehaviorRoomAndTable::onGameStartMsg(LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "CBehaviorRoomAndTable::onGameStartMsg SC_GAME_START");
  if (LMDataManager* store = LMDataManager::GetInstancePtr()) store->getRoundData()->setIsPlaying(true);
  TableDispatch(kEvOtherMsgGameStart, nullptr);
  return 0;
}

int CBehaviorRoomAndTable::onReconnectInfo(LMFramework::LMEventParam* pParam) {
  const auto* info = dynamic_cast<LMNOVAOtherMsgParam*>(pParam);
  LMEventParamUIOtherMsgParamRsp rsp;
  // A parameter of another type is reported as -1, so the reconnect tip event still goes out, as a
  // failure without data.
  rsp.nResult = info != nullptr ? info->m_nResult : -1;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (info != nullptr && info->m_nResult == 0) {
    int32_t state = 0;
    // Copied out bytewise because the text buffer need not be aligned for an int32_t.
    std::memcpy(&state, info->m_szData, sizeof state);
    rsp.setData(&state, static_cast<int32_t>(sizeof state));
    // State 3 sets the player in view chair 0 to state 5 and empties chairs 1 and 2 before the tip
    // event goes out. Other states are only passed on in the event.
    if (state == kReconnectLost && store != nullptr) {
      store->GetPlayerDataByViewChair(0)->m_nPlayerState = 5;
      ClearSeat(*store->GetPlayerDataByViewChair(1));
      ClearSeat(*store->GetPlayerDataByViewChair(2));
    }
  }
  TableDispatch(kEvShowReconnectTip, &rsp);
  return 0;
}

int CBehaviorRoomAndTable::onBaseInfo(LMFramework::LMEventParam* pParam) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (store == nullptr) return 1;
  LMInGameUserData* user = store->getInGameUserData();
  GameSvr::TableMsgBaseInfo info;
  // An unreadable body leaves the settings alone, yet the card pool is still set up from the room
  // type already stored and the event is still sent.
  if (ReadMsgBody(pParam, &info)) {
    user->m_ucSvrRoomType = static_cast<uint8_t>(info.iSvrRoomType);
    // A limit of 0 or less does not count as a setting; the former limit stays.
    if (info.iGiveCardLimit > 0) user->m_nGiveCardLimit = info.iGiveCardLimit;
    user->m_iOrderTimeout = info.iOrderTimeout;
    user->m_iMultipleTimeout = info.iMultipleTimeout;
    user->m_iScoreBeanScale = info.iScoreBeanScale;
    user->m_bNeedCalcTotalTimer = info.iTotalTimeOut > 0;
    // A timeout of 20 is stored as 20000. Zero or a negative value switches the total timer off
    // and stores 0, so the flag and the value agree.
    user->m_iTotalTimeOut = user->m_bNeedCalcTotalTimer ? info.iTotalTimeOut * 1000 : 0;
    LM_LOG(NOVA::LOG_EVENT, kGame, "%s, m_bNeedCalcTotalTimer:%d, m_iTotalTimeOut:%d, m_iTotalTimeOutLeft:%d",
           "NLogic::CBehaviorRoomAndTable::onBaseInfo", user->m_bNeedCalcTotalTimer ? 1 : 0, user->m_iTotalTimeOut,
           user->m_iTotalTimeOutLeft);
  }
  // Must follow the block above, since the pool is built for the room type that was just stored.
  store->getCardManager()->pool().init(user->m_ucSvrRoomType);
  TableDispatch(kEvTotalTimerBaseInfo, nullptr);
  return 1;
}

void CBehaviorRoomAndTable::onNotifyGameStart(int, LMFramework::LMEventParam* pParam) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  GameSvr::TableMsgGameStart start;
  if (store == nullptr || !ReadMsgBody(pParam, &start)) return;
  LMInGameUserData* user = store->getInGameUserData();
  // Uses the same rule as onBaseInfo, so a game start can switch the total timer on or off again.
  // The time left is copied as sent, and the event follows once all three fields are set.
  user->m_bNeedCalcTotalTimer = start.iTotalTimeOut > 0;
  user->m_iTotalTimeOut = user->m_bNeedCalcTotalTimer ? start.iTotalTimeOut * 1000 : 0;
  user->m_iTotalTimeOutLeft = start.iTotalTimeOutLeft;
  LM_LOG(NOVA::LOG_EVENT, kGame, "%s, [timer] m_iTotalTimeOutLeft: %d",
         "NLogic::CBehaviorRoomAndTable::onNotifyGameStart", user->m_iTotalTimeOutLeft);
  TableDispatch(kEvTotalTimerGameStart, nullptr);
}

void CBehaviorRoomAndTable::onGameEnd(int, LMFramework::LMEventParam*) {
  if (LMDataManager* store = LMDataManager::GetInstancePtr()) {
    store->getRoundData()->setIsPlaying(false);
    store->getRoundData()->m_bFirstGame = false;
    // Trust is cleared locally and, below, also on the server by a one-byte message of value 0, so
    // that both sides agree. The message goes out even when there is no store.
    store->GetPlayerDataByViewChair(0)->m_cTrust = 0;
  }
  const char trust = 0;
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->SendGameMsg(kMsgTrust, &trust, 1);
}

void CBehaviorRoomAndTable::onLeaveRoomReq(int, LMFramework::LMEventParam*) {
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->LeaveRoom();
  SwitchToLobby();
}

void CBehaviorRoomAndTable::onReconnectOk(int, LMFramework::LMEventParam*) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  const NOVA::UserInfo* user = facade->GetUserInfo();
  if (user == nullptr) return;
  // Goes back to the same server and room that the SDK's user info names; without that info
  // nothing is requested.
  facade->EnterRoomDirect(user->nGameSvrId, user->nRoomId, 0, nullptr, kEnterRoomDirectTime);
}

void CBehaviorRoomAndTable::onSDKGLeaveRoomResponse(int, LMFramework::LMEventParam* pParam) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // When the player enters another room from inside a room, leaving the old one must not lead to
  // the lobby, so the response is ignored.
  if (store == nullptr || store->getOuterGameData()->m_bIsEnterRoomFromInRoom) return;
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // A missing parameter, a failed result or a code below 1 is treated as a plain leave. Result 0
  // with code 2 instead goes on to the dialog below, with 2 in nParam3 and the server's text.
  if (param == nullptr || param->nResult != 0 || param->nParam1 < 1) {
    LMInGameUserData* user = store->getInGameUserData();
    NovaGameService* facade = NovaGameService::GetInstancePtr();
    // A logout put off until the room was left is carried out now. The flag is cleared only once
    // Logout has been called, so without a facade it is still set at this point.
    if (user->m_bIsNeedLogout && facade != nullptr) {
      facade->Logout();
      user->m_bIsNeedLogout = false;
    }
    SwitchToLobby();
    TableDispatch(kEvPlayerLeaveRoom, nullptr);
    // The reset comes last: the logout flag has to be read before it, and the leave event is
    // dispatched first.
    user->Reset();
    return;
  }
  // Moved out of the room by the server, with its message.
  LMFramework::LMEventParamBase tips = TipsParam();
  tips.strParam1 = param->strParam1;
  tips.nParam3 = param->nParam1;
  LM_LOG(NOVA::LOG_INFO, kGame, "[onSDKGLeaveRoomResponse]: iStrlen:%d", static_cast<int>(tips.strParam1.size()));
  // The bus keeps its own copy when it is busy.
  CEventManager::GetInstancePtr()->PostEvent(kEvShowTipsDialog, &tips);
}

void CBehaviorRoomAndTable::onLogoutRsp(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onLogoutRsp]: enter!");
  LMFramework::LMEventParamBase tips = TipsParam();
  // The SDK hands over the whole room-event record: its event code leads, and what follows is
  // the player, table and seat of the event, never a text, so the tip carries no text.
  if (const auto* notice = dynamic_cast<LMNOVAOtherMsgParam*>(pParam)) {
    std::memcpy(&tips.nParam3, notice->m_szData, sizeof tips.nParam3);
  }
  TableDispatch(kEvShowTipsDialog, &tips);
}

void CBehaviorRoomAndTable::onHallNotifyEnterRoom(int, LMFramework::LMEventParam*) {}

void CBehaviorRoomAndTable::onSectionStart(int, LMFramework::LMEventParam* pParam) {
  GameSvr::TableMsgSectionStart section;
  if (!ReadMsgBody(pParam, &section)) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, SectionID = %d", "NLogic::CBehaviorRoomAndTable::onSectionStart",
         section.nSectionID);
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (store == nullptr) return;
  for (int8_t viewChair = 0; viewChair < 3; ++viewChair) {
    LMPlayerData* seat = store->GetPlayerDataByViewChair(viewChair);
    // Chair -1 looks up the empty record, so comparing pointers detects a chair that has no player
    // of its own. Writing through it would change the record shared by such lookups.
    if (seat != store->GetPlayerDataByViewChair(-1)) seat->m_nSectionValue = 0;  // never the empty record
  }
}

}  // namespace NLogic
