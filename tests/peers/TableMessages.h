// The game server's table messages and answers as the loopback game peer sends them: a table
// message record made and packed as the server packs it, alone or as game data (15815) carried
// in a wrapper, the room's rules in the room login's answer, the room's answers to a sit-down
// and a ready, a room event, and the table command a play request (15813) carries. Shared by the
// peer's own table and the tests that script the server side of a game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "peers/PackedPara.h"
#include "peers/PeerServer.h"

namespace peers::tablemsg {

// A table message of that type and event number with an empty body.
GameSvr::TableMsg MsgOf(int32_t type, int32_t eno = 0);
// The base information of a room: its room type (1 classic, 2 one wild, 3 two wild cards), 20
// seconds a play (or those seconds).
GameSvr::TableMsg BaseInfo(int32_t roomType = 1, int32_t playSeconds = 20);
GameSvr::TableMsg GameStart();
// The multiple of every seat.
GameSvr::TableMsg MultiSync(int64_t multiple);
// A play notice: the seat that played, the seat on turn next, the cards, their type and key
// card; eno not 0 says the play was refused. Pass: a notice without cards.
GameSvr::TableMsg Notice(int giveChair, int nextChair, const std::vector<uint8_t>& codes, int32_t type, int8_t max,
                         int32_t eno = 0);
GameSvr::TableMsg Pass(int giveChair, int nextChair);
// The wild tables' messages: a wild-number announcement (type 0 one wild; 1 and 2 the two
// numbers of two-wild play) and the play notice with the codes the cards stand for (each card
// itself when they are not given for every card).
GameSvr::TableMsg WildCard(uint8_t number, uint8_t type);
GameSvr::TableMsg WildNotice(int giveChair, int nextChair, const std::vector<uint8_t>& codes, int32_t type, int8_t max,
                             std::vector<uint8_t> playsAs = {}, int32_t eno = 0);
// A seat's open hand: the chair that shows its cards, how it shows them (1 during the play, 4 at
// the deal) and the cards it holds.
GameSvr::TableMsg Share(int chair, int8_t shareType, const std::vector<uint8_t>& codes);

// The fields the plain and the wild play notices share.
template <class Give>
void FillPlayHead(Give& give, int giveChair, int nextChair, size_t count, int32_t type, int8_t max) {
  give.bGiveChair = static_cast<uint8_t>(giveChair);
  give.bNextChair = static_cast<uint8_t>(nextChair);
  give.nCardNum = static_cast<int16_t>(count);
  give.iCardType = type;
  give.bMaxCard = static_cast<uint8_t>(max);
}

// A ranked game's points as its result settles them (17): won or lost, the hearts the player
// held before the game (a lost game takes one, which the client counts off itself), the game's
// points and the round-win score among them, the win streak.
GameSvr::TableMsg ChallengePoint(bool won, int32_t heartsBefore, int32_t points, int32_t roundWin, int32_t streak);

// The message's bytes as the server sends them; empty when it does not pack.
std::string Packed(const GameSvr::TableMsg& msg);

// A table message as game data (15815), alone or as a wrapper carries it.
inline std::string GameData(const GameSvr::TableMsg& msg) { return CGamePeer::GameDataPara(Packed(msg)); }
inline std::string Carried(const GameSvr::TableMsg& msg) {
  return CGamePeer::Carried(CGamePeer::kGameDataId, GameData(msg));
}
inline std::vector<std::string> CarriedAll(const std::vector<GameSvr::TableMsg>& msgs) {
  std::vector<std::string> carried;
  for (const GameSvr::TableMsg& msg : msgs) carried.push_back(Carried(msg));
  return carried;
}

// The table command a play request carries, or none.
inline std::unique_ptr<GameSvr::TableCmd> CommandOf(const PeerPacket& request) {
  const std::string data = CGamePeer::PlayData(request);
  auto cmd = std::make_unique<GameSvr::TableCmd>();
  uint32_t used = 0;
  if (data.empty() || cmd->unpack(data.data(), static_cast<uint32_t>(data.size()), &used, 0) != 0) return nullptr;
  return cmd;
}

// A seat at the table as the room lists it: a seated player (state 2), with a nickname and
// beans when given.
struct SeatRecord {
  int32_t playerId = 0;
  uint32_t uin = 0;
  int16_t chair = 0;
  std::string nick;
  int64_t beans = 0;
  // The player's level and experience, as the directory's player information gives them.
  int16_t level = 0;
  uint32_t experience = 0;
  // The hearts left in the player's ranked run, as the fight service holds them (0: no run).
  int16_t hearts = 0;
};
void PlayerInfo(GameSvr::GameSvrTLV& tlv, const SeatRecord& seat, int16_t table);
// A room's limits as the game server names them: the service fee of a game and the fewest beans
// a player may stay with.
struct RoomRules {
  uint32_t ticket = 0;
  uint32_t moneyLimit = 0;
};
// The loopback world's classic room (peers/LobbyTables.h).
RoomRules ClassicRoom();
// The room's rules as the room login's answer carries them (extra 10010): the room's limits at a
// classic table as the peer's own table plays it (call and rob, doubling and an open hand
// offered, no empty bomb), with nothing to tell about the room's bean gift.
void RoomInfo(GameSvr::GameSvrTLV& tlv, const RoomRules& room);
// A bean pool the player holds: its score so far, the score it asks for, when it ends (server
// seconds) and its rewards (item, count).
struct BeanPool {
  int32_t score = 0;
  int32_t target = 0;
  int32_t endTime = 0;
  std::vector<std::pair<int32_t, int32_t>> rewards;
};
// The loopback world's player's pool: running since now, 300 to score, half an hour to play,
// 5000 beans.
BeanPool WorldBeanPool(int32_t now);
// The pool as the room login's answer carries it (extra 10024), running: not finished.
void TaoDouInfo(GameSvr::GameSvrTLV& tlv, const BeanPool& pool);

// The sit-down answer: seated at the table and chair, the others at the table listed.
std::string SitDownReply(int16_t table, int16_t chair, const std::vector<SeatRecord>& others);
// A seat's beans changed by a game, as the room's money-change event (11) tells the table:
// the change and the beans now.
struct MoneyChange {
  int32_t playerId = 0;
  int16_t chair = 0;
  int64_t change = 0;
  int64_t beans = 0;
};
// The room-event notice (15809) of those money changes at the table, one event each.
std::string MoneyChangeEvents(int16_t table, const std::vector<MoneyChange>& changes);
// The room logout's answer (15802): result 0, no text.
std::string LogoutReply();
std::string ReadyReply();
// A room-event notification (15809) of one event of the table about one player.
std::string RoomEvent(int32_t eventId, int32_t playerId, int16_t table, int16_t seat);

// A table chat: its type (3 a phrase, 7 an emoji) and the phrase's or emoji's id.
struct Talk {
  int16_t type = 0;
  int16_t id = 0;
};
constexpr uint16_t kTalkId = 15821;
constexpr uint16_t kChatNoticeId = 15822;
// The chat a player's table-chat request (15821) carries; false for another request or one cut
// short.
bool TalkOf(const PeerPacket& request, Talk& talk);
// The game server's answer to a table-chat request: accepted.
std::string TalkReply();
// The table's chat notice (15822) of a player's chat, as everyone at the table hears it.
std::string ChatNotice(int32_t speakerId, const Talk& talk);

}  // namespace peers::tablemsg
