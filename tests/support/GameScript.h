// The game peer's side of a table game, shared by the tests that play one over the wire (with
// or without the table UI on top): the server's messages as the peer sends them (a para as its
// class packs it, table messages as game data, alone or carried in a wrapper), the table
// commands the client sent, and the script of a seeded game's start — the sit-down answer with
// the base information of the mode's room, the game start and the deal, and the landlord and
// first turn once the client reports the deal's end. SeededPlay then plays
// the server's side of the rest: it pushes the referee's messages as wrappers and counts the
// play notices among them, and hands out the play commands the client sent since the last look.
// Header only: the programs that use it link the peers already.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "peers/PeerServer.h"
#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "support/SeededGame.h"

namespace gamescript {

using peers::CGamePeer;
using peers::PeerPacket;

// The local player at the table: the SDK's uin, the player id, the table and the scene.
constexpr uint32_t kOwnUin = 10001;
constexpr int32_t kOwnId = 101;
constexpr int16_t kTable = 7;
constexpr uint32_t kScene = 9;

// The server's messages and the commands received, as the loopback peer makes and reads them.
using peers::tablemsg::Carried;
using peers::tablemsg::CarriedAll;
using peers::tablemsg::CommandOf;
using peers::tablemsg::GameData;
using peers::tablemsg::ParaOf;
using peers::tablemsg::ReadyReply;

inline std::function<bool(const PeerPacket&)> PlayOf(int32_t type) {
  return [type](const PeerPacket& request) {
    const auto cmd = CommandOf(request);
    return cmd && cmd->iMsgType == type;
  };
}
inline std::function<bool(const PeerPacket&)> RequestOf(uint16_t msgId) {
  return [msgId](const PeerPacket& request) { return request.msgId == msgId; };
}

inline void PlayerInfo(GameSvr::GameSvrTLV& tlv, int32_t id, uint32_t uin, int16_t chair) {
  peers::tablemsg::SeatRecord seat;
  seat.playerId = id;
  seat.uin = uin;
  seat.chair = chair;
  peers::tablemsg::PlayerInfo(tlv, seat, kTable);
}

// The room login's answer as the server packs it: accepted, with the local player's record
// (not seated yet, 5000 beans, the hearts of a ranked run, the avatar's skills when given) and,
// when given, the room's rules and the player's bean-pool record.
inline std::string RoomLogin(const std::vector<int32_t>& skills = {},
                             const GameSvr::GameSvrTlvRoomInfo* rules = nullptr, int16_t hearts = 0,
                             const GameSvr::GameSvrTlvTaoDouInfo* pool = nullptr) {
  auto reply = std::make_unique<GameSvr::CResponseLoginRZPara>();
  reply->dwResultID = 0;
  reply->iValue6 = kOwnId;  // the dialog id
  reply->nTLVNum = 1;
  PlayerInfo(reply->astTLV[0], kOwnId, kOwnUin, classichand::kOwnChair);
  GameSvr::GameSvrTlvPlayerInfo& own = reply->astTLV[0].stValue.stPlayerInfo;
  own.nPlayerStatus = 0;
  own.llBean = 5000;
  own.nHeartValue = hearts;
  own.iAvatarSkillNum = static_cast<int32_t>(std::min<size_t>(skills.size(), 32));
  for (int32_t i = 0; i < own.iAvatarSkillNum; ++i) own.aiAvatarSkillID[i] = skills[static_cast<size_t>(i)];
  if (rules) {
    reply->astTLV[1].nType = 10010;
    reply->astTLV[1].stValue.stRoomInfo = *rules;
    reply->nTLVNum = 2;
  }
  if (pool) {
    GameSvr::GameSvrTLV& tlv = reply->astTLV[reply->nTLVNum++];
    tlv.nType = 10024;
    tlv.stValue.stTaoDouInfo = *pool;
  }
  return ParaOf(*reply);
}

// The sit-down answer: seated at the table and chair, the two others listed.
inline std::string SitDownReply() {
  std::vector<peers::tablemsg::SeatRecord> others(2);
  others[0].playerId = kOwnId + 1;
  others[0].uin = kOwnUin + 1;
  others[0].chair = classichand::kRightChair;
  others[1].playerId = kOwnId + 2;
  others[1].uin = kOwnUin + 2;
  others[1].chair = classichand::kLeftChair;
  return peers::tablemsg::SitDownReply(kTable, classichand::kOwnChair, others);
}

// A room-event notification (15809) of one event of the table, about the local player unless
// another player's id is given.
inline std::string RoomEvent(int32_t eventId, int32_t playerId = kOwnId) {
  return peers::tablemsg::RoomEvent(eventId, playerId, kTable, classichand::kOwnChair);
}

// The sit-down of the player the table waits for: the answer seats them beside the two others,
// the room's base information follows and, the table now full, the game starts at once with the
// given messages (the game start and the deal) as one wrapper. A player who sits down is never
// asked to ready as well; the ready request is the start of a next round by a player still
// seated after a result.
inline CGamePeer::ScriptStep SitDownAndStart(const GameSvr::TableMsg& base,
                                             const std::vector<GameSvr::TableMsg>& start) {
  using P = CGamePeer;
  return {"sit-down",
          RequestOf(15803),
          {P::ReplyOut(SitDownReply()), P::PushOut(P::kGameDataId, GameData(base)), P::WrapperOut(CarriedAll(start))}};
}

// The ready request of a player still seated after a result, answered; the next game's messages
// follow when given.
inline CGamePeer::ScriptStep ReadyAndStart(const std::vector<GameSvr::TableMsg>& start = {}) {
  using P = CGamePeer;
  CGamePeer::ScriptStep step{"ready", RequestOf(15810), {P::ReplyOut(ReadyReply())}};
  if (!start.empty()) step.outs.push_back(P::WrapperOut(CarriedAll(start)));
  return step;
}

// The start of a seeded game: the sit-down (answered with the base information of the mode's
// room, the referee's game start and deal) and the deal's end (the landlord, the bottom cards
// and the first turn; the own seat in trusteeship when asked).
inline std::vector<CGamePeer::ScriptStep> SeededStart(const seededgame::Referee& referee, int32_t roomType,
                                                      bool trusted) {
  using P = CGamePeer;
  GameSvr::TableMsg base = classichand::BaseInfo();
  base.stBody.stBaseInfo.iSvrRoomType = roomType;
  return {
      SitDownAndStart(base, referee.dealing()),
      {"dealt", PlayOf(1002), {P::WrapperOut(CarriedAll(referee.opening(trusted)))}},
  };
}

// The server's side of a seeded game once it runs: what it pushed and what the client sent.
class SeededPlay {
public:
  explicit SeededPlay(CGamePeer& peer) : m_peer(peer) {}

  // The table messages as one wrapper, in order; the play notices among them are counted.
  void Push(const std::vector<GameSvr::TableMsg>& msgs) {
    for (const GameSvr::TableMsg& msg : msgs) m_notices += msg.iMsgType == 4 || msg.iMsgType == 42 ? 1 : 0;
    if (!msgs.empty()) m_peer.PushWrapper(CarriedAll(msgs));
  }
  // Play notices pushed so far.
  size_t notices() const { return m_notices; }
  // The play notices the logic announced (100095), among the local events heard.
  static size_t NoticesHeard(const std::vector<std::string>& events) {
    return static_cast<size_t>(
        std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("100095 ", 0) == 0; }));
  }
  // The play commands of that type the peer received since the last look.
  std::vector<std::unique_ptr<GameSvr::TableCmd>> NewPlays(int32_t type) {
    std::vector<std::unique_ptr<GameSvr::TableCmd>> out;
    const auto& requests = m_peer.Requests();
    for (; m_seenRequests < requests.size(); ++m_seenRequests) {
      if (requests[m_seenRequests].msgId != CGamePeer::kPlayId) continue;
      auto cmd = CommandOf(requests[m_seenRequests]);
      if (cmd && cmd->iMsgType == type) out.push_back(std::move(cmd));
    }
    return out;
  }

private:
  CGamePeer& m_peer;
  size_t m_notices = 0;
  size_t m_seenRequests = 0;
};

}  // namespace gamescript
