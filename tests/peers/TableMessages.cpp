// The game server's table messages and room answers.
#include "peers/TableMessages.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "peers/LobbyTables.h"

namespace peers::tablemsg {

namespace {

// The room's bean gift goes to a player with fewer beans than this; -1: no word about the gift
// at the entry.
constexpr int32_t kPresentBeansBelow = 1000;
constexpr int32_t kNoPresentBeanNotice = -1;
// The bidding calls and robs. The doubling kind is 1, which the client takes when no room names
// one: the plain doubling buttons and the multiple's breakdown as a sum.
constexpr int16_t kCallAndRob = 0;
constexpr int16_t kPlainDoubling = 1;

}  // namespace

// The message makers below start here and then fill one body member, so number and member have to
// stay paired: 13 with stBaseInfo, 4 with stGive, 42 with stWildGive and so on.
GameSvr::TableMsg MsgOf(int32_t type, int32_t eno) {
  GameSvr::TableMsg msg;
  msg.iMsgType = type;
  msg.nEno = eno;
  return msg;
}

GameSvr::TableMsg BaseInfo(int32_t roomType, int32_t playSeconds) {
  GameSvr::TableMsg base = MsgOf(13);
  base.stBody.stBaseInfo.iSvrRoomType = roomType;
  // The seconds a seat has for a play travel in iGiveCardLimit.
  base.stBody.stBaseInfo.iGiveCardLimit = playSeconds;
  return base;
}

GameSvr::TableMsg GameStart() { return MsgOf(101); }

GameSvr::TableMsg MultiSync(int64_t multiple) {
  GameSvr::TableMsg msg = MsgOf(12);
  // The same value goes to all three chairs; this maker cannot give the seats different multiples.
  for (int c = 0; c < 3; ++c) msg.stBody.stMultiSync.allMulti[c] = multiple;
  msg.stBody.stMultiSync.chCommonMultiTypeNum = 0;
  return msg;
}

GameSvr::TableMsg ChallengePoint(bool won, int32_t heartsBefore, int32_t points, int32_t roundWin, int32_t streak) {
  GameSvr::TableMsg msg = MsgOf(17);
  GameSvr::TableMsgChallengePoint& settled = msg.stBody.stChallengePoint;
  settled.bWin = won ? 1 : 0;
  // The hearts go out as they were before the game, even when it was lost; taking one off here
  // would count the loss twice, since the client does so itself.
  settled.iCurHeart = heartsBefore;
  settled.iPointUpCount = 0;
  // The total goes into both iPoint and iGameingScore. The round-win score is already part of it
  // and is not added again: points 30 with roundWin 10 sends 30, 30 and 10.
  settled.iPoint = points;
  settled.iGameingScore = points;
  settled.iRoundWinScore = roundWin;
  settled.iContinueWin = streak;
  return msg;
}

GameSvr::TableMsg Notice(int giveChair, int nextChair, const std::vector<uint8_t>& codes, int32_t type, int8_t max,
                         int32_t eno) {
  GameSvr::TableMsg msg = MsgOf(4, eno);
  auto& give = msg.stBody.stGive;
  // Codes beyond the room in acCards are dropped, and the head is given the shortened count, so
  // nCardNum matches the bytes copied below.
  const size_t count = std::min(codes.size(), sizeof give.acCards);
  FillPlayHead(give, giveChair, nextChair, count, type, max);
  // An empty vector's data() may be null, which memcpy must not be given even for zero bytes; a
  // pass takes this path.
  if (count > 0) std::memcpy(give.acCards, codes.data(), count);
  return msg;
}

// With no codes the count is 0, and type and key card are 0 too; eno keeps its default 0, so the
// notice does not read as a refusal.
GameSvr::TableMsg Pass(int giveChair, int nextChair) { return Notice(giveChair, nextChair, {}, 0, 0); }

// One message announces one number, so two-wild play takes two of them, with types 1 and 2.
GameSvr::TableMsg WildCard(uint8_t number, uint8_t type) {
  GameSvr::TableMsg msg = MsgOf(29);
  msg.stBody.stWildCard.bWildNumber = number;
  msg.stBody.stWildCard.bWildType = type;
  return msg;
}

GameSvr::TableMsg WildNotice(int giveChair, int nextChair, const std::vector<uint8_t>& codes, int32_t type, int8_t max,
                             std::vector<uint8_t> playsAs, int32_t eno) {
  GameSvr::TableMsg msg = MsgOf(42, eno);
  auto& give = msg.stBody.stWildGive;
  FillPlayHead(give, giveChair, nextChair, codes.size(), type, max);
  const size_t count = std::min(codes.size(), sizeof give.acCards);
  if (playsAs.size() != codes.size()) playsAs = codes;
  if (count > 0) {
    std::memcpy(give.acCards, codes.data(), count);
    std::memcpy(give.acPlayAsCards, playsAs.data(), count);
  }
  return msg;
}

GameSvr::TableMsg Share(int chair, int8_t shareType, const std::vector<uint8_t>& codes) {
  GameSvr::TableMsg msg = MsgOf(9);
  auto& share = msg.stBody.stShare;
  // The count sent is the count copied, so a hand longer than acCards is cut and an empty one is
  // sent as 0 cards.
  const size_t count = std::min(codes.size(), sizeof share.acCards);
  share.bShareChair = static_cast<uint8_t>(chair);
  share.chShareType = shareType;
  share.nCardNum = static_cast<int16_t>(count);
  if (count > 0) std::memcpy(share.acCards, codes.data(), count);
  return msg;
}

std::string Packed(const GameSvr::TableMsg& msg) {
  // The buffer starts at the largest packed size and is cut to the bytes pack reports as used;
  // without the cut the message would trail zero bytes.
  std::string bytes(GameSvr::TableMsg::kMaxPackedSize, '\0');
  uint32_t used = 0;
  // pack is not const; the caller's record stays untouched.
  auto copy = std::make_unique<GameSvr::TableMsg>(msg);
  if (copy->pack(&bytes[0], static_cast<uint32_t>(bytes.size()), &used, 0) != 0) return std::string();
  bytes.resize(used);
  return bytes;
}

// The table is a separate argument because a SeatRecord holds only the chair.
void PlayerInfo(GameSvr::GameSvrTLV& tlv, const SeatRecord& seat, int16_t table) {
  tlv.nType = 10001;
  GameSvr::GameSvrTlvPlayerInfo& value = tlv.stValue.stPlayerInfo;
  value.iPlayerID = seat.playerId;
  value.dwUin = seat.uin;
  value.nPlayerStatus = 2;
  value.nTableID = table;
  value.nSeatID = seat.chair;
  // The name is cut to the field by bytes, and nNickLen gives the length that was copied; no
  // terminator is added here.
  const size_t nick = std::min(seat.nick.size(), sizeof value.szNick);
  value.nNickLen = static_cast<int16_t>(nick);
  if (nick > 0) std::memcpy(value.szNick, seat.nick.data(), nick);
  value.llBean = seat.beans;
  value.nLevel = seat.level;
  value.dwExperience = seat.experience;
  value.nHeartValue = seat.hearts;
}

// The values are matched by position, ticket first and then moneyLimit. Both are uint32_t, so
// swapping them, or the fields in RoomRules, would still compile.
RoomRules ClassicRoom() { return {kClassicTicket, kClassicBeanLow}; }

void RoomInfo(GameSvr::GameSvrTLV& tlv, const RoomRules& room) {
  tlv.nType = 10010;
  GameSvr::GameSvrTlvRoomInfo& value = tlv.stValue.stRoomInfo;
  // The record is reset first, so the fields not set below hold their defaults and not what the
  // caller's tlv held before.
  value = GameSvr::GameSvrTlvRoomInfo();
  value.iTriggerPresentBeans = kPresentBeansBelow;
  value.iPresentBeanState = kNoPresentBeanNotice;
  value.dwMoneyLimit = room.moneyLimit;
  value.dwTicket = room.ticket;
  value.iMatchResultType = 0;
  value.nOrderType = kCallAndRob;
  value.nCanMultiUp = 1;
  value.nMultiType = kPlainDoubling;
  value.nCanShowUpHandCard = 1;
  value.nCardRuleType = 0;
  value.nHasEmptyBomb = 0;
}

BeanPool WorldBeanPool(int32_t now) {
  constexpr int32_t kBeanItem = 40000001;
  BeanPool pool;
  pool.target = 300;
  // The end is a point in time, not a duration: a now of 1000 gives 2800. The score stays at its
  // default 0.
  pool.endTime = now + 1800;
  pool.rewards = {{kBeanItem, 5000}};
  return pool;
}

void TaoDouInfo(GameSvr::GameSvrTLV& tlv, const BeanPool& pool) {
  tlv.nType = 10024;
  GameSvr::GameSvrTlvTaoDouInfo& value = tlv.stValue.stTaoDouInfo;
  value = GameSvr::GameSvrTlvTaoDouInfo();
  value.dwIsFinished = 0;
  value.iCurScore = pool.score;
  value.iEndTimeStamp = pool.endTime;
  value.iValue4 = pool.target;
  // Rewards beyond the room in astPair are left out, and iPairNum counts only the pairs written.
  const size_t pairs = std::min(pool.rewards.size(), std::size(value.astPair));
  value.iPairNum = static_cast<int32_t>(pairs);
  for (size_t i = 0; i < pairs; ++i) {
    value.astPair[i].iValue1 = pool.rewards[i].first;
    value.astPair[i].iValue2 = pool.rewards[i].second;
  }
}

// The sitter's own place is told by nValue2 and nValue3 alone: table 5, chair 1 gives 5 and 1. The
// TLVs describe the seats in others, all with the same table number.
std::string SitDownReply(int16_t table, int16_t chair, const std::vector<SeatRecord>& others) {
  auto reply = std::make_unique<GameSvr::CResponseSitDownRZPara>();
  reply->dwResultID = 0;
  reply->nValue2 = table;
  reply->nValue3 = chair;
  reply->nTLVNum = static_cast<int16_t>(others.size());
  for (size_t i = 0; i < others.size(); ++i) PlayerInfo(reply->astTLV[i], others[i], table);
  return PackedPara(*reply);
}

std::string MoneyChangeEvents(int16_t table, const std::vector<MoneyChange>& changes) {
  constexpr int32_t kMoneyChangeEvent = 11;
  constexpr int16_t kMoneyChangeTlv = 10006;
  constexpr int16_t kGameResultReason = 1;
  auto notice = std::make_unique<GameSvr::CNotifyGameEvent2ClientRZPara>();
  // Changes beyond the room in astEvent are dropped, and nEventNum counts those that are sent.
  const size_t count = std::min(changes.size(), std::size(notice->astEvent));
  notice->nEventNum = static_cast<int16_t>(count);
  for (size_t i = 0; i < count; ++i) {
    GameSvr::RoomEvent& event = notice->astEvent[i];
    event.iEventID = kMoneyChangeEvent;
    event.iPlayerID = changes[i].playerId;
    event.nTableID = table;
    event.nSeatID = changes[i].chair;
    event.nOtherInfoNum = 1;
    event.astOtherInfo[0].nType = kMoneyChangeTlv;
    GameSvr::GameSvrTlvMoneyChange& money = event.astOtherInfo[0].stValue.stMoneyChange;
    money.nMoneyChangeReason = kGameResultReason;
    // The change is signed and the balance is the one after it; neither is worked out from the
    // other here. A player with 5000 beans who loses 200 needs change -200 and beans 4800 from the
    // caller.
    money.llValue = changes[i].change;
    money.llMoney = changes[i].beans;
    money.iValue = 0;
  }
  return PackedPara(*notice);
}

std::string LogoutReply() {
  auto reply = std::make_unique<GameSvr::CResponseLogoutRZPara>();
  reply->dwResultID = 0;
  reply->nMsgLen = 0;
  reply->nValue1 = 0;
  reply->nExtLen = 0;
  return PackedPara(*reply);
}

std::string ReadyReply() {
  auto reply = std::make_unique<GameSvr::CResponseReadyRZPara>();
  reply->dwResultID = 0;
  return PackedPara(*reply);
}

// The event carries no extra record, unlike a money change, which needs one for its amounts.
std::string RoomEvent(int32_t eventId, int32_t playerId, int16_t table, int16_t seat) {
  auto notice = std::make_unique<GameSvr::CNotifyGameEvent2ClientRZPara>();
  notice->nEventNum = 1;
  notice->astEvent[0].iEventID = eventId;
  notice->astEvent[0].iPlayerID = playerId;
  notice->astEvent[0].nTableID = table;
  notice->astEvent[0].nSeatID = seat;
  notice->astEvent[0].nOtherInfoNum = 0;
  return PackedPara(*notice);
}

bool TalkOf(const PeerPacket& request, Talk& talk) {
  // The request's para: its length, the talk value (4 bytes), the table (2), then the type and
  // the id (2 each, big-endian).
  constexpr size_t kTypeAt = 8;
  // Type and id end at byte 12, so a shorter para is refused before anything is read, and talk is
  // left untouched.
  if (request.msgId != kTalkId || request.para.size() < kTypeAt + 4) return false;
  // The bytes are made unsigned before they are joined, because a signed char of 0x80 or more
  // would spread its sign over the high byte. So 00 C8 reads as 200 and 01 2C as 300.
  const auto word = [&](size_t at) {
    return static_cast<int16_t>((static_cast<uint8_t>(request.para[at]) << 8) |
                                static_cast<uint8_t>(request.para[at + 1]));
  };
  talk.type = word(kTypeAt);
  talk.id = word(kTypeAt + 2);
  return true;
}

// The explicit size is needed because the bytes begin with a zero: built from the bare literal,
// the string would be empty. The length counts its own two bytes and the four of the result.
std::string TalkReply() {
  // Its length (6) and the result 0.
  return std::string("\x00\x06\x00\x00\x00\x00", 6);
}

std::string ChatNotice(int32_t speakerId, const Talk& talk) {
  auto notice = std::make_unique<GameSvr::CNotifyTableMsgsParaRZ>();
  notice->nValue1 = 0;
  notice->nValue2 = 0;
  // The table names the speaker by the player id.
  notice->dwSenderUin = static_cast<uint32_t>(speakerId);
  notice->dwTargetUin = 0;
  // Type and id pass on just as TalkOf read them, and with a text length of 0 they are all that
  // tells what was said.
  notice->nChatType = talk.type;
  notice->nChatID = talk.id;
  notice->nTextLen = 0;
  notice->nExtraLen = 0;
  return PackedPara(*notice);
}

}  // namespace peers::tablemsg
