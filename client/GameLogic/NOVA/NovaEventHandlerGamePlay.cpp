// The SDK event handler's table traffic: seat results, table game data, the room-event
// notification with its per-event operations, the table replay after a reconnect, and chat.
#include <algorithm>
#include <cstring>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/NOVA/GameMsgTranlateUitl.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/NovaEventHandler.h"
#include "GameLogic/NOVA/NovaEventHandlerDecode.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"

namespace T = GameMsgTranlateUitl;
using NovaEventDecode::Decode;

namespace {

// Translates the SDK's table replies and notices into messages for the game table and keeps the
// player's own record, m_pMyself, in step with them. Replies to the player's own requests are
// decoded and handled one by one, whereas a room notice is split into events that
// dispatchRoomEvent routes by id, with a table for ids that have no handler of their own. After a
// reconnect, OnMainsvrInfo sends the player list before it replays the stored messages, in a set
// order. Messages leave through the translation helpers or go straight to the message channel.
constexpr const char* kNovaEventHandlerGamePlayTag = "GAME";
// The string table's text of a request that timed out, which a player who pressed start is
// told when the game server did not answer the sit-down.
constexpr uint32_t kRequestTimedOutString = 55;
// Serves as both the array's size and the range check in OnMainsvrNotifyEvent, so the highest
// usable id is 23. Raising it without adding entries leaves the new slots 0, which means no
// message; slots 16, 20 and 23 are the ones filled.
constexpr int kEventTableSize = 24;

// Room events of the server's notices that reach OnMainsvrNotifyEvent, by event id.
constexpr int32_t kMainsvrEventTable[kEventTableSize] = {
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    T::SC_NO_PRESENT_BEAN,
    0,
    0,
    0,
    T::SC_MAINSVR_EVENT20,
    0,
    0,
    T::SC_AVATAR_CHANGE,
};

// Stored messages enter through the same channel call as live ones in OnGameSoMsg, with
// kInjectedSeat in place of a real seat. Without a channel the message is dropped.
void DeliverStored(const T::StoredMsg& msg) {
  if (LMNOVAFacade::LMNOVAMsgChannel* channel = T::MsgChannel())
    channel->OnGameMsg(msg.nLength, msg.szData, T::kInjectedSeat);
}

// Gives -1 when the service or the account is missing; callers put the value into the event as it
// is.
int32_t OwnDialogId() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  NOVA::LoginResult* account = facade ? facade->GetAccountInfo() : nullptr;
  return account ? account->nDialogId : -1;
}

// An event record that is zero but for the given player id and seat.
GameSvr::RoomEvent BareEvent(int32_t playerId, int16_t seatId) {
  // Zeroing the whole record also sets nOtherInfoNum to 0, so the event carries no attached
  // values. This works only while RoomEvent holds nothing but plain data.
  GameSvr::RoomEvent event;
  std::memset(static_cast<void*>(&event), 0, sizeof event);
  event.iPlayerID = playerId;
  event.nSeatID = seatId;
  return event;
}

// The replay's stored messages, zeroed at each use.
T::StoredMsg g_storedMsgs[T::kMaxPlayers];

}  // namespace

// Once a reply has decoded, its dwResultID alone decides what happens; the result argument matters
// only when there is no reply.
void NovaEventHandler::OnSitDownResult(int result, NOVA::CMsgPara* para, uint32_t sequence) {
  (void)sequence;
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnSitDownResult");
  const auto reply = Decode<GameSvr::CResponseSitDownRZPara>(para);
  T::ResultTrace("NovaEventHandler::OnSitDownResult", result);
  if (!reply) {
    // No answer within the sit-down's time-out: the common error tip tells the player, who would
    // otherwise wait at a table that never deals. An answer that does not decode changes nothing.
    if (result != 0) {
      LMFramework::LMEventParamBase tip;
      if (LMDataManager* store = LMDataManager::GetInstancePtr())
        tip.strParam1 = store->getOuterGameData()->getStringByID(kRequestTimedOutString);
      tip.nParam2 = result;
      CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LGE_SHOW_ERROR, &tip);
    }
    return;
  }
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  const int tlvCount = std::min<int>(reply->nTLVNum, 32);
  switch (reply->dwResultID) {
    case 11007:
      // Seated elsewhere already: the server information replays that table.
      if (facade) facade->RequestGameSvrInfo(kSitDownInfoTimeoutMs, nullptr);
      break;
    case 12805:
      // The status is changed before the view is requested; table and seat keep their earlier
      // values.
      m_pMyself->nPlayerStatus = 6;
      if (facade) facade->RequestViewSeat(-1);
      break;
    case 0: {
      // Status, table and seat are settled first because the user list below is sent together with
      // m_pMyself.
      m_pMyself->nPlayerStatus = 4;
      if (NOVA::UserInfo* user = facade ? facade->GetUserInfo() : nullptr) {
        // Table and seat are taken from the service's user info rather than from the reply.
        // Without user info the old values stay, and the table id is narrowed to 16 bits.
        m_pMyself->nTableID = static_cast<int16_t>(user->nTableId);
        m_pMyself->nSeatID = user->nSeatId;
      }
      // The same TLVs are sent twice under different ids: first as the user list together with the
      // own record, then as view seats without it. The list goes first, ahead of the stored
      // message that belongs to the table.
      T::SendPlayerDataToGame(0, T::SC_USER_LIST, tlvCount, reply->astTLV, true, m_pMyself.get());
      T::SendPlayerDataToGame(0, T::SC_VIEW_SEAT, tlvCount, reply->astTLV, false, nullptr);
      T::StoredMsg stored[T::kMaxPlayers];
      // Only the first stored message is delivered here, unlike the replay in OnMainsvrInfo, which
      // goes through all that were collected. The array is read only when at least one was found.
      if (T::CollectStoredMsgs(tlvCount, reply->astTLV, stored) > 0) DeliverStored(stored[0]);
      T::FeedPendingMsgs(tlvCount, reply->astTLV);
      if (T::IsPrivateRoom()) T::SendPrivateTableInfo(tlvCount, reply->astTLV, 0);
      break;
    }
    // Other result ids leave the own record untouched and send nothing to the table.
    default: break;
  }
}

// The reply's own result id decides between confirmation and refusal; the result argument is only
// traced and logged.
void NovaEventHandler::OnReadyResult(int result, NOVA::CMsgPara* para, uint32_t sequence) {
  (void)sequence;
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnReadyResult");
  const auto reply = Decode<GameSvr::CResponseReadyRZPara>(para);
  T::ResultTrace("NovaEventHandler::OnReadyResult", result);
  if (!reply) {
    LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "nResult=%d,CResponseReadyRZPara is NULL", result);
    return;
  }
  if (reply->dwResultID == 0) {
    GameSvr::RoomEvent event;
    // The player's own readiness goes out under the same SC_USER_READY as that of others in
    // OnOtherReadyResult, with the id taken from the account because the reply is not asked for
    // it.
    event.iPlayerID = OwnDialogId();
    LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "OnStartGameResult:dwResultID:%d SC_USER_READY",
           reply->dwResultID);
    T::SendEventWithResult(T::SC_USER_READY, 0, event);
    return;
  }
  // A refusal with a text shows the tips notice of kind 6.
  if (reply->nMsgLen > 0) {
    // The refusal's text is not passed on; the message carries nothing but this four-byte number.
    const int32_t kind = 6;
    T::SendOtherMsg(T::SC_TIPS, 0, &kind, static_cast<int32_t>(sizeof kind));
  }
}

void NovaEventHandler::OnViewSeatResult(int result, NOVA::CMsgPara* para, uint32_t sequence) {
  (void)sequence;
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnViewSeatResult");
  const auto reply = Decode<GameSvr::CResponseViewSeatRZPara>(para);
  T::ResultTrace("NovaEventHandler::OnViewSeatResult", result);
  // A failed request leaves the table id as it was. On success the id comes from the service's
  // user info, and seat and status are not touched.
  if (result != 0) return;
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (NOVA::UserInfo* user = facade ? facade->GetUserInfo() : nullptr) {
    m_pMyself->nTableID = static_cast<int16_t>(user->nTableId);
  }
}

// Hands the table data on without opening it. The seat is narrowed to a signed byte, so values
// above 127 do not survive: 255 would arrive as -1.
void NovaEventHandler::OnGameSoMsg(int length, const char* data, int seat) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnGameSoMsg");
  if (LMNOVAFacade::LMNOVAMsgChannel* channel = T::MsgChannel())
    channel->OnGameMsg(length, data, static_cast<int8_t>(seat));
}

// The server's result id travels with the message even when it is not zero, so a refused stand-up
// reaches the table too and has to be told apart there.
void NovaEventHandler::OnStandUpResult(int result, NOVA::CMsgPara* para, uint32_t sequence) {
  (void)sequence;
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnStandUpResult");
  const auto reply = Decode<GameSvr::CResponseStandUpRZPara>(para);
  T::ResultTrace("NovaEventHandler::OnStandUpResult", result);
  if (!reply) {
    // Without the server's answer there is no result to report.
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnStandUpResult nResult=%d without a reply", result);
    return;
  }
  // The player is identified by id alone; the seat is a fixed 0 and not the seat that was left.
  GameSvr::RoomEvent event = BareEvent(OwnDialogId(), 0);
  const int32_t id = T::IsPrivateRoom() ? T::SC_USER_EXIT_PRIVATE : T::SC_USER_EXIT;
  T::SendEventWithResult(id, static_cast<int32_t>(reply->dwResultID), event);
}

// The call's result must be zero here, but the server's own result id need not be. It is passed on
// in nParam1, so listeners to the leave event have to check it.
void NovaEventHandler::OnLeaveRoomEnd(int result, NOVA::CMsgPara* para) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnLeaveRoomEnd");
  const auto reply = Decode<GameSvr::CResponseLogoutRZPara>(para);
  T::ResultTrace("NovaEventHandler::OnLeaveRoomEnd", result);
  if (result != 0) return;
  if (!reply) {
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnLeaveRoomEnd without a reply");
    return;
  }
  LMFramework::LMEventParamBase param;
  param.nParam1 = static_cast<int32_t>(reply->dwResultID);
  param.nParam2 = reply->nValue1;
  // The claimed length is first held to the buffer, then strnlen stops at an earlier zero byte, so
  // neither a wrong length nor a missing terminator reads past the end.
  const int textLength = std::max(0, std::min<int>(reply->nMsgLen, sizeof reply->szMsg));
  param.strParam1.assign(reply->szMsg, strnlen(reply->szMsg, static_cast<size_t>(textLength)));
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (store && store->getDateInfoData()) {
    // The stored room text is wiped before the event is posted, so listeners no longer find the
    // old room's text. This happens whatever result id the server gave.
    std::memset(store->getDateInfoData()->m_szRoomText, 0, sizeof store->getDateInfoData()->m_szRoomText);
  }
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "[OnLeaveRoom]: [[MainProc]] leave room!");
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_NTE_HALL_NOTIFY_LEAVE_ROOM, &param);
}

// Unpacks by hand instead of using Decode, because Decode throws the whole object away when
// unpacking fails.
void NovaEventHandler::OnNotifyRoomEvent(int result, NOVA::CMsgPara* para) {
  const auto* raw = dynamic_cast<const NOVA::CUnknowMsgPara*>(para);
  if (raw == nullptr || raw->GetLength() <= 0 || raw->GetData() == nullptr) return;
  auto notice = std::make_unique<GameSvr::CNotifyGameEvent2ClientRZPara>();
  // Events decoded before a failure are still dispatched.
  (void)notice->Unpack(raw->GetData(), raw->GetLength());
  // The count comes from the server and is held to 0 through 32; a claim of 40 handles the first
  // 32 events.
  const int count = std::max(0, std::min<int>(notice->nEventNum, 32));
  // Events are handled in the order they have in the notice, and each gets the same result value.
  for (int i = 0; i < count; ++i) {
    LM_LOG(NOVA::LOG_EVENT, kNovaEventHandlerGamePlayTag, "OnNotifyRoomEvent %d", notice->astEvent[i].iEventID);
    dispatchRoomEvent(result, notice->astEvent[i]);
  }
}

// An id without a case goes on to the table lookup: 16 leaves there as SC_NO_PRESENT_BEAN, while
// 14 meets an empty slot and is only logged. An id given a case here no longer reaches its table
// entry.
void NovaEventHandler::dispatchRoomEvent(int result, const GameSvr::RoomEvent& event) {
  switch (event.iEventID) {
    case 2: OnOtherLeaveRoom(result, event); break;
    case 3: OnOtherSitdown(result, event); break;
    case 4: OnOtherStandUp(result, event); break;
    case 5: OnGameStart(result, event); break;
    case 6: OnGameEnd(result, event); break;
    case 7: OnOtherReadyResult(result, event); break;
    case 8: OnViewSeat(result, event); break;
    case 9: OnRelogin(result, event); break;
    case 10: OnOffLine(result, event); break;
    case 11: OnMoneyChange(result, event); break;
    case 12: OnKicked(result, event); break;
    case 13: OnScoreChange(result, event); break;
    case 15: OnCountItemChange(result, event); break;
    case 17: OnCancelViewSeat(result, event); break;
    default: OnMainsvrNotifyEvent(result, event); break;
  }
}

void NovaEventHandler::OnOtherSitdown(int result, const GameSvr::RoomEvent& event) {
  if (result != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnOtherSitdown nResult=%d", result);
    return;
  }
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "OnOtherSitdown nReuslt=%d, nOtherInfoNum = %d", 0,
         event.nOtherInfoNum);
  // At most four attached records are read, whatever the event claims. The own record is not
  // handed over, because this adds one player and does not rebuild the list.
  T::SendPlayerDataToGame(0, T::SC_USER_ENTER, std::min<int>(event.nOtherInfoNum, 4), event.astOtherInfo, false,
                          nullptr);
}

void NovaEventHandler::OnOtherReadyResult(int result, const GameSvr::RoomEvent& event) {
  if (result != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnOtherReadyResult nResult=%d", result);
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kNovaEventHandlerGamePlayTag, "OnOtherReadyResult nResult=%d", 0);
  // The event is forwarded whole, so the table reads player and seat from it directly.
  T::SendEventInfoToGame(T::SC_USER_READY, event);
}

void NovaEventHandler::OnGameStart(int result, const GameSvr::RoomEvent& event) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnGameStart");
  if (result == 0) {
    T::SendEventInfoToGame(T::SC_GAME_START, event);
  } else {
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnGameStart nResult=%d", result);
  }
}

void NovaEventHandler::OnGameEnd(int result, const GameSvr::RoomEvent& event) {
  LM_LOG(result != 0 ? NOVA::LOG_ERROR : NOVA::LOG_INFO, kNovaEventHandlerGamePlayTag, "OnGameEnd nResult=%d", result);
  // A failed notice is logged above and not forwarded, so the table does not end its round on it.
  if (result == 0) T::SendEventInfoToGame(T::SC_GAME_END, event);
}

// The form of the message depends on whether the event carries user values: without them it is
// forwarded whole, with them it is reduced to player and seat.
void NovaEventHandler::OnOtherStandUp(int result, const GameSvr::RoomEvent& event) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnOtherStandUp");
  if (result != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnOtherStandUp nResult=%d", result);
    return;
  }
  const int userValues = T::CountUserValues(event);
  // A private room has its own exit id, chosen the same way as in OnStandUpResult; both places
  // must stay in step.
  int32_t id = T::SC_USER_EXIT;
  if (T::IsPrivateRoom()) {
    id = T::SC_USER_EXIT_PRIVATE;
    LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "EGEID_STANDUP: SC_USER_EXIT_PRIVATE");
  }
  if (userValues == 0) {
    T::SendEventInfoToGame(id, event);
  } else {
    // Builds a fresh record so that the attached values do not reach the table. Result 0 is
    // written explicitly, as a nonzero one has already returned above.
    T::SendEventWithResult(id, 0, BareEvent(event.iPlayerID, event.nSeatID));
  }
}

void NovaEventHandler::OnOtherLeaveRoom(int result, const GameSvr::RoomEvent& event) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnOtherLeaveRoom");
  if (result == 0) {
    // Leaving the room is sent as a logout, while leaving just the seat goes out as an exit in
    // OnOtherStandUp.
    T::SendEventInfoToGame(T::SC_USER_LOGOUT, event);
  } else {
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnOtherLeaveRoom nResult=%d", result);
  }
}

// The event is forwarded without comparing its player id to the own one, so the table has to work
// out who was removed.
void NovaEventHandler::OnKicked(int result, const GameSvr::RoomEvent& event) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnKicked");
  if (result == 0) {
    T::SendEventInfoToGame(T::SC_USER_KICK, event);
  } else {
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnKicked nResult=%d", result);
  }
}

// Logged only, with nothing sent and no state changed. Its case still matters: without it, the
// event would fall to the table lookup and be logged as unknown.
void NovaEventHandler::OnOffLine(int result, const GameSvr::RoomEvent& event) {
  (void)result, (void)event;
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnOffLine");
}

// Handled like the offline notice: the event is recognised and logged, and the own record stays as
// it is.
void NovaEventHandler::OnRelogin(int result, const GameSvr::RoomEvent& event) {
  (void)result, (void)event;
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnRelogin");
}

void NovaEventHandler::OnCancelViewSeat(int result, const GameSvr::RoomEvent& event) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnCancelViewSeat");
  if (result != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnCancelViewSeat nResult=%d", result);
    return;
  }
  // The event holds the ids directly, so a one-player array is built by hand instead of being
  // converted from attached records.
  T::PlayerArrayRecord array{};
  array.setCount(1);
  unsigned char* player = array.player(0);
  // Player id, table and seat go to byte offsets 0, 12 and 16 of the player record, and the rest
  // stays zero from the braces above. A change in that record's layout has to be repeated here.
  std::memcpy(player + 0, &event.iPlayerID, sizeof event.iPlayerID);
  std::memcpy(player + 12, &event.nTableID, sizeof event.nTableID);
  std::memcpy(player + 16, &event.nSeatID, sizeof event.nSeatID);
  T::SendPlayerArrayInfoToGame(0, T::SC_CANCEL_VIEW_SEAT, array);
}

void NovaEventHandler::OnViewSeat(int result, const GameSvr::RoomEvent& event) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnViewSeat");
  if (result != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnViewSeat nResult=%d", result);
    return;
  }
  // Takes the same route as a sit-down notice, with the same limit of four records; only the
  // message id marks the player as a viewer.
  T::SendPlayerDataToGame(0, T::SC_VIEW_SEAT, std::min<int>(event.nOtherInfoNum, 4), event.astOtherInfo, false,
                          nullptr);
}

void NovaEventHandler::OnMoneyChange(int result, const GameSvr::RoomEvent& event) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnMoneyChange");
  if (result != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnMoneyChange nResult=%d", result);
    return;
  }
  // Not initialised, so it may be used only after MoneyRecordOf has returned true.
  unsigned char record[T::kMoneyRecordSize];
  int64_t money = 0;
  // An event that yields no money record changes no balance and sends nothing.
  if (!T::MoneyRecordOf(event, record, &money)) return;
  // Only the own balance is kept here. The amount is a new total that replaces the old one, unlike
  // the score, which is changed by an offset.
  if (event.iPlayerID == m_pMyself->iPlayerID) {
    m_pMyself->llBean = money;
    LM_LOG(NOVA::LOG_INFO, kNovaEventHandlerGamePlayTag, "OnMoneyChange: iPlayerID:%d llMoney:%lld ", event.iPlayerID,
           static_cast<long long>(money));
  }
  // Sent for other players as well as for the own one, after the own balance has been updated.
  T::SendOtherMsg(T::SC_USER_MONEY_CHANGE, 0, record, T::kMoneyRecordSize);
}

// Updates the own score and nothing else: no message goes to the table, and another player's
// change is ignored.
void NovaEventHandler::OnScoreChange(int result, const GameSvr::RoomEvent& event) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnScoreChange");
  if (result != 0) return;
  const GameSvr::GameSvrTLV* found =
      T::FindTlv(std::min<int>(event.nOtherInfoNum, 4), event.astOtherInfo, T::TLV_SCORE_CHANGE);
  if (found == nullptr) return;
  if (event.iPlayerID != m_pMyself->iPlayerID) return;
  // Only the first offset of the list is applied. With a score of 100 and an offset of -30, the
  // new score is 70.
  const int64_t offset = found->stValue.stScoreOffsets.allOffsetScore[0];
  // 64-bit wrap-around rather than an overflow trap on a hostile offset.
  m_pMyself->llScore = static_cast<int64_t>(static_cast<uint64_t>(m_pMyself->llScore) + static_cast<uint64_t>(offset));
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag,
         "OnScoreChange: iPlayerID:%d, iOffsetScore:%lld, totalScore:%lld", event.iPlayerID,
         static_cast<long long>(offset), static_cast<long long>(m_pMyself->llScore));
}

void NovaEventHandler::OnCountItemChange(int result, const GameSvr::RoomEvent& event) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnCountItemChange");
  if (result != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnCountItemChange nResult=%d", result);
    return;
  }
  // The event is passed on unopened; the helper picks the item counts out of it.
  T::SendItemCountChange(event);
}

void NovaEventHandler::OnMainsvrNotifyEvent(int result, const GameSvr::RoomEvent& event) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnMainsvrNotifyEvent");
  if (result != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnMainsvrNotifyEvent nResult=%d", result);
    return;
  }
  // Ids are checked against the table before they index it.
  if (event.iEventID >= 0 && event.iEventID < kEventTableSize && kMainsvrEventTable[event.iEventID] != 0) {
    // Id 23, the last slot, is sent as SC_AVATAR_CHANGE; id 24 fails the range check and id 17
    // never gets here, having its own case in dispatchRoomEvent.
    T::SendEventInfoToGame(kMainsvrEventTable[event.iEventID], event);
  } else {
    LM_LOG(NOVA::LOG_EVENT, kNovaEventHandlerGamePlayTag, "eventID=%d not in table", event.iEventID);
  }
}

// Rebuilds the table for a player who returns to it: first the players, then the stored messages,
// then the pending ones.
void NovaEventHandler::OnMainsvrInfo(int result, NOVA::CMsgPara* para, uint32_t sequence) {
  (void)sequence;
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnMainsvrInfo");
  const auto reply = Decode<GameSvr::CResponseSvrInfoRZPara>(para);
  T::ResultTrace("NovaEventHandler::OnMainsvrInfo", result);
  if (result != 0) return;
  if (!reply) {
    LM_LOG(NOVA::LOG_ERROR, kNovaEventHandlerGamePlayTag, "OnMainsvrInfo without a reply");
    return;
  }
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "OnRspSvrInfo dwResultID:%d  nInfoType:%d", reply->dwResultID,
         reply->nInfoType);
  const int tlvCount = std::min<int>(reply->nTLVNum, 32);
  // Only a successful answer of information type 2 is replayed. Other decoded answers skip to the
  // pending messages at the end.
  if (reply->dwResultID == 0 && reply->nInfoType == 2) {
    // The list goes out before the stored messages, so the table knows its players when the replay
    // refers to them.
    T::SendPlayerDataToGame(0, T::SC_USER_LIST, tlvCount, reply->astTLV, true, m_pMyself.get());
    // The buffer is shared by all calls, so it is cleared to keep an earlier, longer replay from
    // showing through. Nothing may hold on to its entries after the call.
    std::memset(g_storedMsgs, 0, sizeof g_storedMsgs);
    const int count = T::CollectStoredMsgs(tlvCount, reply->astTLV, g_storedMsgs);
    LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "OnRspSvrInfo iCount:%d,nTLVNum:%d\n", count, reply->nTLVNum);
    // The table replays the second and third stored messages before the first; slots that
    // were not collected are skipped rather than delivered empty.
    if (count >= 1) {
      // With five stored messages the order by index is 1, 2, 0, then the reconnect information,
      // then 3 and 4. With two it is 1, 0, and with one just 0.
      if (count >= 2) DeliverStored(g_storedMsgs[1]);
      if (count >= 3) DeliverStored(g_storedMsgs[2]);
      DeliverStored(g_storedMsgs[0]);
    }
    // Sent even when no message was stored, and ahead of the fourth and later ones.
    // OnEnterRoomSucc leaves it out for a returning player, so it has to come from here.
    T::SendReConnectInfoToGame();
    for (int i = 3; i < count; ++i) DeliverStored(g_storedMsgs[i]);
  }
  // Runs for any decoded answer, even one with a nonzero result id, and stays last so that pending
  // messages follow the replay.
  T::FeedPendingMsgs(tlvCount, reply->astTLV);
}

// Copies the notice into a record of the game's own type and hands that to the chat behaviour; a
// notice that does not decode is dropped silently.
void NovaEventHandler::OnChatMsg(NOVA::CMsgPara* para) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerGamePlayTag, "NovaEventHandler::OnChatMsg");
  const auto notice = Decode<GameSvr::CNotifyTableMsgsParaRZ>(para);
  if (!notice) return;
  LMTableChatRecord record;
  record.nValue1 = notice->nValue1;
  record.nValue2 = notice->nValue2;
  record.dwSenderUin = notice->dwSenderUin;
  record.dwTargetUin = notice->dwTargetUin;
  record.nChatType = notice->nChatType;
  record.nChatID = notice->nChatID;
  // The stored length is the one after cutting, so the record does not claim more text than it
  // holds. No terminator is written here, so readers must go by nTextLen.
  record.nTextLen = static_cast<int16_t>(std::max(0, std::min<int>(notice->nTextLen, sizeof record.szText)));
  std::memcpy(record.szText, notice->szText, static_cast<size_t>(record.nTextLen));
  // The extra data is limited in the same way, against its own buffer; a negative length becomes 0
  // and nothing is copied.
  record.nExtraLen = static_cast<int16_t>(std::max(0, std::min<int>(notice->nExtraLen, sizeof record.szExtra)));
  std::memcpy(record.szExtra, notice->szExtra, static_cast<size_t>(record.nExtraLen));
  NLogic::IChatEvents* chat = nullptr;
  // The record lives only for this call. Without a registered chat behaviour the message is lost
  // and not kept for later.
  if (getBehavior(&chat)) chat->OnTableChatMsg(record);
}
