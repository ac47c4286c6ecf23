// Punishment notices: the game server's notice, the directory's events and refused room entries.
#include "GameLogic/Logic/BehaviorPunish.h"

#include <algorithm>
#include <cstring>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/FetchPunishInfoMsgPara/FetchPunishInfoMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

// Three inputs end in the same error dialog: the server message in OnRecvMsg, the two directory
// events in onEvent and the direct call to onEnterRoomFail. Each picks a text, either the notice's
// own or one that buildPunishText puts together from the string table, and hands it to
// showPunishError. Only a punished notice, by message or by event, goes on to raisePunished; a
// refused room entry stops at the dialog. The class holds no state of its own and writes just the
// self player's punish type.
std::string PunishString(uint32_t id) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // A missing store or table gives an empty string, so the dialog is still raised, only without
  // text.
  LMOuterGameData* outer = store != nullptr ? store->getOuterGameData() : nullptr;
  return outer != nullptr ? outer->getStringByID(id) : std::string();
}

// The notice's own text: its counted bytes, never beyond the field, up to a zero byte.
std::string PunishNoticeText(const FetchPunishInfoMsgPara::CNotifyPunishInfoMsgPara& notice) {
  const size_t room = std::min(sizeof notice.szShowMsg, static_cast<size_t>(CBehaviorPunish::kMaxShowMsgLen));
  // The sign is tested before the cast, because a negative length would become a huge size_t. A
  // claimed length of 300 is cut to 256 at most; a zero byte at offset 20 then shortens the text
  // to 20 bytes.
  const size_t count = notice.iShowMsgLen <= 0 ? 0 : std::min(static_cast<size_t>(notice.iShowMsgLen), room);
  const auto* bytes = reinterpret_cast<const char*>(notice.szShowMsg);
  const void* zero = std::memchr(bytes, 0, count);
  return std::string(bytes, zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : count);
}

}  // namespace

void CBehaviorPunish::registerEvents() {
  NovaMsgManager::GetInstance()->registerMsgHandler(kPunishInfoMsgId, this);
  // The handler is registered even when no game service exists yet, but the id is then not
  // announced to one, and nothing here repeats that step.
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kPunishInfoMsgId);
}

std::string CBehaviorPunish::buildPunishText(int64_t endTime) {
  // Zero and negative both mean that no end is known, which is why the room-entry paths pass -1.
  if (endTime <= 0) return PunishString(kTextPunished);
  const DateTime end = DateTime::fromSeconds(endTime);
  return PunishString(kTextPunishedUntil) + end.formatDate(0) + " " + end.formatTime(2);
}

bool CBehaviorPunish::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType != LM_EV_TP_NET_EVENT) return true;
  if (nEventID == LM_EV_NTE_HALL_NOTIFY_PUNISHED) {
    onPunished(pParam);
    return false;
  }
  if (nEventID == LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM_FAIL) {
    onEnterRoomFailEvent(pParam);
    return false;
  }
  return true;
}

void CBehaviorPunish::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "%s nResult = %d", "NLogic::CBehaviorPunish::OnRecvMsg", nResult);
  if (pMsgHead == nullptr || pMsgHead->shMsgID != kPunishInfoMsgId || nResult != 0) return;
  if (pMsg == nullptr || pMsg->GetData() == nullptr || pMsg->GetLength() <= 0) return;
  LM_LOG(NOVA::LOG_EVENT, kGame, "ID_S2C_NOTIFY_PUNISH_INFO");
  FetchPunishInfoMsgPara::CNotifyPunishInfoMsgPara notice;
  if (notice.Unpack(pMsg->GetData(), pMsg->GetLength()) != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s: the punishment notice does not decode", "NLogic::CBehaviorPunish::OnRecvMsg");
    return;
  }
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMPlayerData* self = store != nullptr ? store->GetSelfPlayer() : nullptr;
  // Stored for each notice that decodes, before iIsPunish is looked at, so a notice that punishes
  // nobody still updates the type. Only the low 16 bits are kept: 0x10002 is stored as 2.
  if (self != nullptr) self->m_shPunishType = static_cast<int16_t>(notice.iPunishFlag & 0xFFFF);
  if (notice.iIsPunish == 1) {
    std::string text = PunishNoticeText(notice);
    // Without a text of its own the notice falls back to iReserver as the end time in seconds: 0
    // gives the endless wording, a positive value the dated one.
    if (text.empty()) text = buildPunishText(notice.iReserver);
    showPunishError(text);
    raisePunished();
  }
  LM_LOG(NOVA::LOG_DEBUG, kGame,
         "ID_S2C_NOTIFY_PUNISH_INFO msgParam.iIsPunish == %d, PunishType == %d, PlayerUin == %u", notice.iIsPunish,
         notice.iPunishFlag, notice.dwUin);
}

void CBehaviorPunish::onEnterRoomFail(int nError, const std::string& text) {
  LM_LOG(NOVA::LOG_INFO, kGame, "%s:%d:%s", "NLogic::CBehaviorPunish::onEnterRoomFail", nError, text.c_str());
  // No error code is tested here, unlike in onEnterRoomFailEvent: the caller has already decided
  // that the refusal was a punishment.
  showPunishError(buildPunishText(-1));
}

void CBehaviorPunish::onPunished(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The cast yields null for a null parameter as well as for one of another type, so both end here
  // without a dialog.
  if (param == nullptr) return;
  showPunishError(buildPunishText(param->nParam1));
  raisePunished();
}

void CBehaviorPunish::onEnterRoomFailEvent(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Other failure codes show nothing here, yet onEvent has already settled that the event counts
  // as consumed.
  if (param == nullptr || param->nParam1 != kPunishedEntryError) return;
  showPunishError(buildPunishText(-1));
}

void CBehaviorPunish::showPunishError(const std::string& text) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = 1;
  param.strParam1 = text;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_SHOW_ERROR, &param);
}

void CBehaviorPunish::raisePunished() {
  // Without a local sender the main UI is not told; the dialog does not depend on this, as callers
  // raise it first.
  if (getLocalEventSender() != nullptr)
    sendGlobalEvent(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_PUNISHED, nullptr, LM_ID_MAIN_UI);
}

}  // namespace NLogic
