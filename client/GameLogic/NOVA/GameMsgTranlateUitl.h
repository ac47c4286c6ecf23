// Translation of what the game server says about a table's players (player information and
// seat views carried as records of its replies and events) into the fixed records the table
// logic reads, handed to the message channel as room events; and the small helpers of the
// SDK event handler's table traffic. Every record here is in host byte order.
#pragma once

#include <cstdint>

namespace GameSvr {
struct GameSvrTLV;
struct GameSvrTlvPlayerInfo;
struct GameSvrTlvViewSeatInfo;
struct RoomEvent;
}  // namespace GameSvr
namespace LMNOVAFacade {
class LMNOVAMsgChannel;
}
namespace NOVA {
class CSWriteStream;
}

namespace GameMsgTranlateUitl {

// Room-event ids.
enum : int32_t {
  SC_USER_ENTER = 40001,
  SC_USER_LIST = 40002,
  SC_USER_EXIT = 40003,
  SC_USER_READY = 40004,
  SC_USER_MONEY_CHANGE = 40005,
  SC_VIEW_SEAT = 40006,
  SC_CANCEL_VIEW_SEAT = 40010,
  SC_USER_ENTER_PRIVATE = 40011,
  SC_USER_EXIT_PRIVATE = 40012,
  SC_USER_LIST_PRIVATE = 40013,
  SC_GAME_START = 40014,
  SC_GAME_END = 40015,
  SC_USER_KICK = 40016,
  SC_RECONNECT_INFO = 40018,
  SC_ITEM_COUNT_CHANGE = 40019,
  SC_NO_PRESENT_BEAN = 40020,
  SC_USER_LOGOUT = 40021,
  SC_HEART_COUNT = 40022,
  SC_USER_LOGIN = 40169,
  SC_TIPS = 40171,
  SC_PRIVATE_TABLE_INFO = 40173,
  SC_MAINSVR_EVENT20 = 40174,
  SC_AVATAR_CHANGE = 40175,
};

// Tags of the game server's records read here.
enum : int16_t {
  TLV_PLAYER_INFO = 10001,
  TLV_VIEW_SEAT = 10003,
  TLV_MONEY_CHANGE = 10006,
  TLV_ITEM_COUNT = 10007,
  TLV_STORED_TABLE_MSG = 10008,
  TLV_ROOM_INFO = 10010,
  TLV_USER_VALUE = 10013,
  TLV_PENDING_TABLE_MSG = 10014,
  TLV_SCORE_CHANGE = 10015,
  TLV_BACKGROUND_SCENE = 10021,
  TLV_ANONYMOUS_MATCH = 10022,
  TLV_PRIVATE_TABLE = 10023,
  TLV_TAODOU = 10024,
};

constexpr int kMaxPlayers = 9;
constexpr int kPlayerRecordSize = 1760;
constexpr int kPlayerArraySize = 15848;
constexpr int kEventRecordSize = 7056;
constexpr int kMoneyRecordSize = 40;
constexpr int kItemRecordSize = 32;
constexpr int kHeartRecordSize = 12;
constexpr int kPrivateTableSize = 196;
constexpr int kStoredMsgSize = 1026;
constexpr int8_t kInjectedSeat = 127;

// One player as the table logic reads it (offsets in PlayerRecordLayout.h).
struct PlayerRecord {
  unsigned char bytes[kPlayerRecordSize];
};
// Count (signed 32 bits), 4 zero bytes, then 9 player records.
struct PlayerArrayRecord {
  unsigned char bytes[kPlayerArraySize];
  int32_t count() const;
  void setCount(int32_t count);
  unsigned char* player(int index) { return bytes + 8 + index * kPlayerRecordSize; }
  const unsigned char* player(int index) const { return bytes + 8 + index * kPlayerRecordSize; }
};
// A stored table message: 16-bit length, then up to 1024 bytes.
struct StoredMsg {
  int16_t nLength;
  char szData[1024];
};

// The game service's message channel; null without a game service.
LMNOVAFacade::LMNOVAMsgChannel* MsgChannel();
// Room events through the facade's message channel (nothing when there is none).
void SendOtherMsg(int32_t eventId, int32_t result, const void* data, int32_t length);
void SendPlayerDataToGame(int32_t result, int32_t eventId, int tlvCount, const GameSvr::GameSvrTLV* tlvs,
                          bool addMyself, const GameSvr::GameSvrTlvPlayerInfo* myself);
void SendPlayerInfoToGame(int32_t result, int32_t eventId, const PlayerRecord& record);
void SendPlayerArrayInfoToGame(int32_t result, int32_t eventId, const PlayerArrayRecord& record);
void SendEventInfoToGame(int32_t eventId, const GameSvr::RoomEvent& event);
// The event sender with a result.
void SendEventWithResult(int32_t eventId, int32_t result, const GameSvr::RoomEvent& event);
void SendReConnectInfoToGame();
void SendReConnectValueToGame(const int32_t* value);

void ConvertPlayerInfo(PlayerRecord& out, const GameSvr::GameSvrTlvPlayerInfo& in);
void ConvertViewSeatInfo(PlayerRecord& out, const GameSvr::GameSvrTlvViewSeatInfo& in);
// Copies the values of the first records of that kind (at most 9) into out; their number.
int CollectPlayerInfos(int tlvCount, const GameSvr::GameSvrTLV* tlvs, const GameSvr::GameSvrTlvPlayerInfo** out);
int CollectViewSeatInfos(int tlvCount, const GameSvr::GameSvrTLV* tlvs, const GameSvr::GameSvrTlvViewSeatInfo** out);

// Writes one client-information item of type 2 (the open id); false without stream or text.
bool writeOpenIdItem(NOVA::CSWriteStream* stream, const char* text, int16_t length);

// Table-traffic helpers of the SDK event handler.
void ResultTrace(const char* name, int result);
// The first record with that tag among count, or null.
const GameSvr::GameSvrTLV* FindTlv(int tlvCount, const GameSvr::GameSvrTLV* tlvs, int16_t tag);
int CollectStoredMsgs(int tlvCount, const GameSvr::GameSvrTLV* tlvs, StoredMsg* out);
void FeedPendingMsgs(int tlvCount, const GameSvr::GameSvrTLV* tlvs);
void SendPrivateTableInfo(int tlvCount, const GameSvr::GameSvrTLV* tlvs, int32_t result);
int CountUserValues(const GameSvr::RoomEvent& event);
// The money record (40 bytes) of an event and its new money; false when it has no money record.
bool MoneyRecordOf(const GameSvr::RoomEvent& event, unsigned char* record, int64_t* newMoney);
// Room event 40019 from the event's item record; false when it has none.
bool SendItemCountChange(const GameSvr::RoomEvent& event);
// The money record of the own player at room entry: only ids and the money.
void SendMoneyRecord(int32_t playerId, int16_t tableId, int16_t seatId, int64_t money);
bool IsPrivateRoom();

}  // namespace GameMsgTranlateUitl
