/*
 * Turns the server's tagged values (TLVs) and room events into fixed byte records and hands them
 * to the game through the message channel. The Collect and Find functions pick entries out of a
 * TLV array by type, the Convert functions lay one entry out at the record's offsets, and the Send
 * functions pass the result to SendOtherMsg, which wraps it with the event id and result.
 * FeedPendingMsgs goes around that wrapper and gives raw table messages straight to the channel.
 * SendPlayerDataToGame ties the player steps together and keeps its collected pointers in arrays
 * shared by all its calls. Without a service or channel, sending does nothing.
 */
#include "GameLogic/NOVA/GameMsgTranlateUitl.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/PlayerRecordLayout.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/CSWriteStream.h"

namespace GameMsgTranlateUitl {

// SendEventWithResult reads kEventRecordSize bytes straight from the struct, so another size would
// cut the event short or read past its end.
static_assert(sizeof(GameSvr::RoomEvent) == kEventRecordSize, "an event record is copied whole");
static_assert(std::is_trivially_copyable<GameSvr::RoomEvent>::value, "an event record is copied whole");
static_assert(sizeof(PlayerArrayRecord) == kPlayerArraySize, "the player array's size is fixed");

namespace {

constexpr const char* kGameMsgTranlateUitlTag = "GAME";

// The width written is that of T, so the type named at each call is part of the record's layout:
// Put<int16_t> fills two bytes, Put<int64_t> eight. Copying the bytes lets a field sit at an
// offset that is not aligned for its type.
template <class T>
void Put(unsigned char* base, int offset, T value) {
  std::memcpy(base + offset, &value, sizeof value);
}

// A length from the server, cut to the record's field and to the source's own room.
int Bounded(int length, int fieldRoom, int sourceRoom) {
  // Too long a text is cut, not refused: length 300 with a field of 64 and a source of 128 gives
  // 64. Zero and negative lengths give 0, which keeps the later casts to size_t from turning into
  // huge sizes.
  if (length <= 0) return 0;
  return std::min(length, std::min(fieldRoom, sourceRoom));
}

// The stored length is the cut one, so it agrees with the bytes copied. No terminator is added,
// and a text that fills its field has none, so a reader has to go by the length.
void PutText(unsigned char* base, int lenOffset, int textOffset, int length, int room, const char* text,
             int sourceRoom) {
  const int n = Bounded(length, room, sourceRoom);
  Put<int16_t>(base, lenOffset, static_cast<int16_t>(n));
  if (n > 0) std::memcpy(base + textOffset, text, static_cast<size_t>(n));
}

// The collection arrays of one call: values in extras order.
const GameSvr::GameSvrTlvPlayerInfo* g_playerInfos[kMaxPlayers];
// Both arrays hold pointers into the caller's TLV array, not copies. They mean something only
// during the call that filled them and only up to its count; older pointers stay behind them.
// Calls must not overlap.
const GameSvr::GameSvrTlvViewSeatInfo* g_viewSeatInfos[kMaxPlayers];

// Slots below first are already filled by the caller and are counted in the total. When the array
// is full the remaining values are dropped, so a player placed in slot 0 can push out the last one
// of a full list.
void FillPlayers(PlayerArrayRecord& array, int first, int n, const GameSvr::GameSvrTlvPlayerInfo* const* values) {
  int count = first;
  for (int i = 0; i < n && count < kMaxPlayers; ++i, ++count) {
    PlayerRecord record;
    ConvertPlayerInfo(record, *values[i]);
    std::memcpy(array.player(count), record.bytes, sizeof record.bytes);
  }
  array.setCount(count);
}

}  // namespace

LMNOVAFacade::LMNOVAMsgChannel* MsgChannel() {
  NovaGameService* service = NovaGameService::GetInstancePtr();
  return service ? service->getMsgChannel() : nullptr;
}

// The count lives in the first four bytes of the array itself, so it travels with the record when
// the bytes are sent.
int32_t PlayerArrayRecord::count() const {
  int32_t n = 0;
  std::memcpy(&n, bytes, sizeof n);
  return n;
}

void PlayerArrayRecord::setCount(int32_t count) { std::memcpy(bytes, &count, sizeof count); }

bool IsPrivateRoom() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store && store->getDateInfoData() && store->getDateInfoData()->m_bIsPrivateRoom;
}

// The common exit for everything sent as a record. A payload above kMaxDataLen is cut and a
// negative length counts as 0; nDataLen carries the length after that cut.
void SendOtherMsg(int32_t eventId, int32_t result, const void* data, int32_t length) {
  LMNOVAFacade::LMNOVAMsgChannel* channel = MsgChannel();
  if (channel == nullptr) return;
  LMNOVAOtherMsgRecord record;
  const int32_t n = std::max(0, std::min(length, LMNOVAOtherMsgRecord::kMaxDataLen));
  record.nCmd = eventId;
  record.nReserved = 0;
  record.nDataLen = n;
  record.nResult = result;
  if (n > 0 && data != nullptr) std::memcpy(record.szData, data, static_cast<size_t>(n));
  // The size passed is that of the whole wrapper, however short the payload; nDataLen tells how
  // much of szData counts. The record is a local, so its pointer is good only until OnOtherMsg
  // returns.
  channel->OnOtherMsg(eventId, static_cast<int32_t>(sizeof record), reinterpret_cast<const char*>(&record));
}

void SendPlayerInfoToGame(int32_t result, int32_t eventId, const PlayerRecord& record) {
  LM_LOG(NOVA::LOG_DEBUG, kGameMsgTranlateUitlTag, "SendPlayerInfoToGame:iResultID:%d iEvenID:%d", result, eventId);
  SendOtherMsg(eventId, result, record.bytes, kPlayerRecordSize);
}

void SendPlayerArrayInfoToGame(int32_t result, int32_t eventId, const PlayerArrayRecord& record) {
  LM_LOG(NOVA::LOG_DEBUG, kGameMsgTranlateUitlTag, "SendPlayerArrayInfoToGame:iResultID:%d iEvenID:%d", result,
         eventId);
  SendOtherMsg(eventId, result, record.bytes, kPlayerArraySize);
}

void SendEventInfoToGame(int32_t eventId, const GameSvr::RoomEvent& event) { SendEventWithResult(eventId, 0, event); }

void SendEventWithResult(int32_t eventId, int32_t result, const GameSvr::RoomEvent& event) {
  SendOtherMsg(eventId, result, &event, kEventRecordSize);
}

void SendReConnectValueToGame(const int32_t* value) {
  if (value == nullptr) return;
  SendOtherMsg(SC_RECONNECT_INFO, 0, value, static_cast<int32_t>(sizeof *value));
}

void SendReConnectInfoToGame() {
  const int32_t value = 4;
  LM_LOG(NOVA::LOG_DEBUG, kGameMsgTranlateUitlTag, "SendReConnectInfoToGame:%d", value);
  SendReConnectValueToGame(&value);
}

void ConvertPlayerInfo(PlayerRecord& out, const GameSvr::GameSvrTlvPlayerInfo& in) {
  unsigned char* r = out.bytes;
  // Callers pass records that are not initialised. Clearing first gives zeros in the gaps between
  // fields, in the unused ends of texts and in the fields that are not written below.
  std::memset(r, 0, sizeof out.bytes);
  Put<int32_t>(r, kRecPlayerId, in.iPlayerID);
  Put<uint32_t>(r, kRecUin, in.dwUin);
  Put<int16_t>(r, kRecTableId, in.nTableID);
  Put<int16_t>(r, kRecStatus, in.nPlayerStatus);
  Put<int16_t>(r, kRecSeatId, in.nSeatID);
  PutText(r, kRecNickLen, kRecNick, in.nNickLen, kNickRoom, in.szNick, sizeof in.szNick);
  r[kRecFlag84] = in.chValue;
  r[kRecSex] = in.chSex;
  Put<int32_t>(r, kRecLevel, in.nLevel);
  Put<uint32_t>(r, kRecExperience, in.dwExperience);
  Put<int64_t>(r, kRecBean, in.llBean);
  Put<int16_t>(r, kRecHeart, in.nHeartValue);
  PutText(r, kRecTextLen, kRecText, in.nTextLen, kTextRoom, in.szText, sizeof in.szText);
  Put<int32_t>(r, kRecAvatarId, in.iAvatarID);
  Put<int32_t>(r, kRecAvatarLevel, in.iAvatarLevel);
  // The number of skills is bounded before it is stored, so the reader never sees a count above
  // the kSkillRoom ids that fit; 3 skills copy 12 bytes.
  const int skills = Bounded(in.iAvatarSkillNum, kSkillRoom, kSkillRoom);
  Put<int32_t>(r, kRecSkillNum, skills);
  if (skills > 0) std::memcpy(r + kRecSkills, in.aiAvatarSkillID, sizeof(int32_t) * static_cast<size_t>(skills));
  Put<int32_t>(r, kRecClientType, in.iClientType);
  Put<int32_t>(r, kRecAccountType, in.iAccountType);
  PutText(r, kRecHeadUrlLen, kRecHeadUrl, in.nHeadUrlLen, kHeadUrlRoom, in.szHeadUrl, sizeof in.szHeadUrl);
  Put<int64_t>(r, kRecScore, in.llScore);
  PutText(r, kRecVipLen, kRecVip, in.nVipInfoLen, kVipRoom, in.szVipInfo, sizeof in.szVipInfo);
  Put<int32_t>(r, kRecValue724, in.iValue);
  static_assert(std::is_trivially_copyable<GameSvr::PlayerExtTlv>::value, "the extension block is copied whole");
  // Copies the smaller of the two sizes, so an extension block that outgrows its room is cut, and
  // a shorter one leaves zeros behind it.
  std::memcpy(r + kRecExtBlock, &in.stExtTlv, std::min<size_t>(sizeof in.stExtTlv, kExtBlockRoom));
}

// Fills fewer fields than ConvertPlayerInfo; sex, experience, heart value, skills and the
// extension block, among others, stay 0. The uin of the watched player is not set here:
// SendPlayerDataToGame adds it afterwards.
void ConvertViewSeatInfo(PlayerRecord& out, const GameSvr::GameSvrTlvViewSeatInfo& in) {
  unsigned char* r = out.bytes;
  std::memset(r, 0, sizeof out.bytes);
  Put<int32_t>(r, kRecPlayerId, in.iPlayerID);
  Put<uint32_t>(r, kRecUin, in.dwUin);
  Put<int16_t>(r, kRecTableId, in.nTableID);
  Put<int16_t>(r, kRecStatus, in.nPlayerStatus);
  Put<int16_t>(r, kRecSeatId, in.nSeatID);
  PutText(r, kRecNickLen, kRecNick, in.nNickLen, kNickRoom, in.szNick, sizeof in.szNick);
  Put<int32_t>(r, kRecLevel, in.nLevel);
  Put<int64_t>(r, kRecBean, in.llBean);
  Put<int32_t>(r, kRecClientType, in.iClientType);
  PutText(r, kRecHeadUrlLen, kRecHeadUrl, in.nHeadUrlLen, kHeadUrlRoom, in.szHeadUrl, sizeof in.szHeadUrl);
  Put<int64_t>(r, kRecScore, in.llScore);
}

// Stores pointers into tlvs, so that array must outlive their use. Entries of other types are
// passed over, those beyond kMaxPlayers are ignored, and a null array gives 0. The out array needs
// room for kMaxPlayers pointers.
int CollectPlayerInfos(int tlvCount, const GameSvr::GameSvrTLV* tlvs, const GameSvr::GameSvrTlvPlayerInfo** out) {
  int n = 0;
  for (int i = 0; tlvs && i < tlvCount && n < kMaxPlayers; ++i) {
    if (tlvs[i].nType == TLV_PLAYER_INFO) out[n++] = &tlvs[i].stValue.stPlayerInfo;
  }
  return n;
}

int CollectViewSeatInfos(int tlvCount, const GameSvr::GameSvrTLV* tlvs, const GameSvr::GameSvrTlvViewSeatInfo** out) {
  int n = 0;
  for (int i = 0; tlvs && i < tlvCount && n < kMaxPlayers; ++i) {
    if (tlvs[i].nType == TLV_VIEW_SEAT) out[n++] = &tlvs[i].stValue.stViewSeatInfo;
  }
  return n;
}

// The event id picks one of three forms: the user list as an array, the view seats as an array,
// and any other event as a single player record. Only the user list looks at addMyself and myself.
void SendPlayerDataToGame(int32_t result, int32_t eventId, int tlvCount, const GameSvr::GameSvrTLV* tlvs,
                          bool addMyself, const GameSvr::GameSvrTlvPlayerInfo* myself) {
  LM_LOG(NOVA::LOG_DEBUG, kGameMsgTranlateUitlTag, "SendPlayerDataToGame:iResultID:%d iEvenID:%d bAddMyself:%d", result,
         eventId, addMyself ? 1 : 0);
  const int n = CollectPlayerInfos(tlvCount, tlvs, g_playerInfos);
  if (eventId == SC_USER_LIST) {
    LM_LOG(NOVA::LOG_DEBUG, kGameMsgTranlateUitlTag, "iEvenID  SC_USER_LIST:%d", n);
    PlayerArrayRecord array{};
    // A failed result still goes out, with an array whose count is 0, so the game learns of the
    // failure but gets no players.
    if (result == 0) {
      int first = 0;
      if (addMyself && myself != nullptr) {
        PlayerRecord own;
        ConvertPlayerInfo(own, *myself);
        std::memcpy(array.player(0), own.bytes, sizeof own.bytes);
        first = 1;
      }
      FillPlayers(array, first, n, g_playerInfos);
    }
    int32_t id = SC_USER_LIST;
    // The game gets its own event id for a private room; the array is the same in both cases.
    if (IsPrivateRoom()) {
      LM_LOG(NOVA::LOG_DEBUG, kGameMsgTranlateUitlTag, "iEvenID  SC_USER_LIST_PRIVATE");
      id = SC_USER_LIST_PRIVATE;
    }
    SendPlayerArrayInfoToGame(result, id, array);
    return;
  }
  if (eventId == SC_VIEW_SEAT) {
    const int m = CollectViewSeatInfos(tlvCount, tlvs, g_viewSeatInfos);
    // These two numbers are read by byte offset from the first entry's value and go into the log
    // line only; nothing that is sent depends on them.
    int16_t curPlayers = 0;
    int16_t curViewers = 0;
    if (tlvs != nullptr && tlvCount > 0) {
      const auto* value = reinterpret_cast<const unsigned char*>(&tlvs[0].stValue);
      std::memcpy(&curPlayers, value + 2, sizeof curPlayers);
      std::memcpy(&curViewers, value + 8, sizeof curViewers);
    }
    LM_LOG(NOVA::LOG_DEBUG, kGameMsgTranlateUitlTag,
           "iEvenID  SC_VIEW_SEAT: nViewSeatCount = %d, nCurPlayerNum = %d, nCurViewerNum = %d", m, curPlayers,
           curViewers);
    // This array is not sent. It serves as a look-up table from seat to uin for the viewers below.
    // Unlike the user list, this branch fills its arrays whatever the result is.
    PlayerArrayRecord players{};
    FillPlayers(players, 0, n, g_playerInfos);
    PlayerArrayRecord views{};
    views.setCount(m);
    LMDataManager* store = LMDataManager::GetInstancePtr();
    for (int j = 0; j < m; ++j) {
      PlayerRecord record;
      ConvertViewSeatInfo(record, *g_viewSeatInfos[j]);
      uint32_t lookOn = 0;
      // Finds whom the viewer watches: the seated player with the same seat number. The search
      // does not stop at a hit, so if two players carry one seat the later one counts.
      for (int k = 0; k < players.count(); ++k) {
        int16_t seat = 0;
        std::memcpy(&seat, players.player(k) + kRecSeatId, sizeof seat);
        if (seat == g_viewSeatInfos[j]->nSeatID) std::memcpy(&lookOn, players.player(k) + kRecUin, sizeof lookOn);
      }
      if (lookOn == 0 && store != nullptr) {
        // The seated player of that chair, else the store's default player.
        const LMPlayerData* seated =
            store->GetPlayerDataByChair(static_cast<int8_t>(g_viewSeatInfos[j]->nSeatID & 0xFF));
        if (seated != nullptr) lookOn = seated->m_uUin;
      }
      // Has to come after ConvertViewSeatInfo, which clears the whole record. The value stays 0
      // when neither the message nor the store knows a player for the seat.
      Put<uint32_t>(record.bytes, kRecUinLookOn, lookOn);
      LM_LOG(NOVA::LOG_DEBUG, kGameMsgTranlateUitlTag,
             "SC_VIEW_SEAT: ViewSeatInfoArray.playerInfo[%d].dwUinLookOn = %d", j, lookOn);
      std::memcpy(views.player(j), record.bytes, sizeof record.bytes);
    }
    SendPlayerArrayInfoToGame(result, SC_VIEW_SEAT, views);
    return;
  }
  LM_LOG(NOVA::LOG_DEBUG, kGameMsgTranlateUitlTag, "iEvenID  SC_USER_ENTER iCount = %d", n);
  PlayerRecord record{};
  // Only the first player of the message is used. On a failed result or without a player, the
  // zeroed record is sent all the same.
  if (result == 0 && n > 0) ConvertPlayerInfo(record, *g_playerInfos[0]);
  int32_t id = eventId;
  if (IsPrivateRoom()) {
    LM_LOG(NOVA::LOG_DEBUG, kGameMsgTranlateUitlTag, "iEvenID  SC_USER_ENTER_PRIVATE");
    // In a private room this replaces the id of any event that reaches this point, not just that
    // of a user entering.
    id = SC_USER_ENTER_PRIVATE;
  }
  SendPlayerInfoToGame(result, id, record);
}

// Writes the number 2, the length and then the text: 5 characters take 2 + 2 + 5 = 9 bytes, an
// empty text only the first 4. False means nothing was written, and a null text is refused even
// with length 0.
bool writeOpenIdItem(NOVA::CSWriteStream* stream, const char* text, int16_t length) {
  if (stream == nullptr || text == nullptr) return false;
  stream->Write16(2);
  stream->Write16(static_cast<uint16_t>(length));
  if (length != 0) stream->WriteBytes(text, static_cast<uint16_t>(length));
  return true;
}

void ResultTrace(const char* name, int result) {
  if (result != 0)
    LM_LOG(NOVA::LOG_ERROR, kGameMsgTranlateUitlTag, "%s DEBUG_LOG_TRACE_INT=%d", name ? name : "", result);
}

// The first entry with the tag wins. The pointer leads into tlvs and is valid only as long as that
// array.
const GameSvr::GameSvrTLV* FindTlv(int tlvCount, const GameSvr::GameSvrTLV* tlvs, int16_t tag) {
  for (int i = 0; tlvs && i < tlvCount; ++i) {
    if (tlvs[i].nType == tag) return &tlvs[i];
  }
  return nullptr;
}

// Copies the texts, unlike the other two collectors, so the result may outlive the TLVs. An empty
// message still takes a slot, with nLength 0 and its szData left untouched. The out array needs
// room for kMaxPlayers messages.
int CollectStoredMsgs(int tlvCount, const GameSvr::GameSvrTLV* tlvs, StoredMsg* out) {
  int n = 0;
  for (int i = 0; tlvs && i < tlvCount && n < kMaxPlayers; ++i) {
    if (tlvs[i].nType != TLV_STORED_TABLE_MSG) continue;
    const GameSvr::GameSvrTlv10008& value = tlvs[i].stValue.stTlv10008;
    const int length = Bounded(value.nMsgLen, sizeof out[n].szData, sizeof value.szMsg);
    out[n].nLength = static_cast<int16_t>(length);
    if (length > 0) std::memcpy(out[n].szData, value.szMsg, static_cast<size_t>(length));
    ++n;
  }
  return n;
}

// Replays the messages in the order of the array and without the kMaxPlayers limit. They arrive
// through OnGameMsg with kInjectedSeat as the seat.
void FeedPendingMsgs(int tlvCount, const GameSvr::GameSvrTLV* tlvs) {
  LMNOVAFacade::LMNOVAMsgChannel* channel = MsgChannel();
  for (int i = 0; channel && tlvs && i < tlvCount; ++i) {
    if (tlvs[i].nType != TLV_PENDING_TABLE_MSG) continue;
    const GameSvr::GameSvrTlvTableMsg& value = tlvs[i].stValue.stTableMsg;
    // Nothing is copied here, so the one limit is the source's own buffer, given for both rooms.
    const int length = Bounded(value.nTableMsgLen, sizeof value.szTableMsg, sizeof value.szTableMsg);
    channel->OnGameMsg(length, value.szTableMsg, kInjectedSeat);
  }
}

void SendPrivateTableInfo(int tlvCount, const GameSvr::GameSvrTLV* tlvs, int32_t result) {
  const GameSvr::GameSvrTLV* found = FindTlv(tlvCount, tlvs, TLV_PRIVATE_TABLE);
  if (found == nullptr) return;
  unsigned char data[kPrivateTableSize] = {};
  // The smaller size is copied and the rest stays zero, so the game gets kPrivateTableSize bytes
  // whatever the size of the source struct.
  std::memcpy(data, &found->stValue.stTlv10023, std::min<size_t>(sizeof found->stValue.stTlv10023, sizeof data));
  SendOtherMsg(SC_PRIVATE_TABLE_INFO, result, data, kPrivateTableSize);
}

// Looks at no more than the first four entries and stops at three hits: four matching entries give
// 3. A negative entry count gives 0.
int CountUserValues(const GameSvr::RoomEvent& event) {
  int n = 0;
  const int count = std::min<int>(event.nOtherInfoNum, 4);
  for (int i = 0; i < count && n < 3; ++i) {
    if (event.astOtherInfo[i].nType == TLV_USER_VALUE) ++n;
  }
  return n;
}

namespace {

// Applies the same limit of four entries, so a larger nOtherInfoNum from the server does not lead
// the search past them.
const GameSvr::GameSvrTLV* FindEventTlv(const GameSvr::RoomEvent& event, int16_t tag) {
  return FindTlv(std::min<int>(event.nOtherInfoNum, 4), event.astOtherInfo, tag);
}

}  // namespace

// The record must have room for kMoneyRecordSize bytes. On false neither output is touched;
// newMoney may be null when the caller does not need the amount.
bool MoneyRecordOf(const GameSvr::RoomEvent& event, unsigned char* record, int64_t* newMoney) {
  const GameSvr::GameSvrTLV* found = FindEventTlv(event, TLV_MONEY_CHANGE);
  if (found == nullptr) return false;
  const GameSvr::GameSvrTlvMoneyChange& value = found->stValue.stMoneyChange;
  // The layout has gaps, for example bytes 10 to 15 between the reason and the 8-byte value at 16;
  // clearing first makes them zero.
  std::memset(record, 0, kMoneyRecordSize);
  Put<int32_t>(record, 0, event.iPlayerID);
  Put<int16_t>(record, 4, event.nTableID);
  Put<int16_t>(record, 6, event.nSeatID);
  Put<int16_t>(record, 8, value.nMoneyChangeReason);
  Put<int64_t>(record, 16, value.llValue);
  Put<int64_t>(record, 24, value.llMoney);
  Put<int32_t>(record, 32, value.iValue);
  if (newMoney) *newMoney = value.llMoney;
  LM_LOG(NOVA::LOG_DEBUG, kGameMsgTranlateUitlTag, "iPlayerID:%d  nTableID:%d nSeatID:%d  llMoney:%lld ",
         event.iPlayerID, event.nTableID, event.nSeatID, static_cast<long long>(value.llMoney));
  return true;
}

// Shares the first three fields with the money record and then goes its own way; bytes 10 to 11
// and 24 to 27 are not written and stay 0. False means the event has no item entry and nothing was
// sent.
bool SendItemCountChange(const GameSvr::RoomEvent& event) {
  const GameSvr::GameSvrTLV* found = FindEventTlv(event, TLV_ITEM_COUNT);
  if (found == nullptr) return false;
  const GameSvr::GameSvrTlvItemCountChange& value = found->stValue.stItemCountChange;
  unsigned char record[kItemRecordSize] = {};
  Put<int32_t>(record, 0, event.iPlayerID);
  Put<int16_t>(record, 4, event.nTableID);
  Put<int16_t>(record, 6, event.nSeatID);
  Put<int16_t>(record, 8, value.nValue);
  Put<int32_t>(record, 12, value.iItemChangeValue);
  Put<int32_t>(record, 16, value.iItemCount);
  Put<uint32_t>(record, 20, value.dwItemID);
  Put<uint32_t>(record, 28, value.dwValidTime);
  SendOtherMsg(SC_ITEM_COUNT_CHANGE, 0, record, kItemRecordSize);
  return true;
}

// Builds the layout of MoneyRecordOf without an event: only the player, table, seat and the amount
// at 24 are filled. The reason at 8 and the values at 16 and 32 stay 0.
void SendMoneyRecord(int32_t playerId, int16_t tableId, int16_t seatId, int64_t money) {
  unsigned char record[kMoneyRecordSize] = {};
  Put<int32_t>(record, 0, playerId);
  Put<int16_t>(record, 4, tableId);
  Put<int16_t>(record, 6, seatId);
  Put<int64_t>(record, 24, money);
  SendOtherMsg(SC_USER_MONEY_CHANGE, 0, record, kMoneyRecordSize);
}

}  // namespace GameMsgTranlateUitl
