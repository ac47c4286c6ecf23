// The game peer's side of a table game, shared by the tests that play one over the wire (with
// or without the table UI on top): the local player's seat, the requests a script step waits
// for, the room login's and the sit-down's answers (the messages themselves are made and read
// by peers::tablemsg), and the script of a seeded game's start — the sit-down answer with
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
#include "peers/PackedPara.h"
#include "peers/PeerServer.h"
#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "support/SeededGame.h"

namespace gamescript {

// The local player at the table: the SDK's uin, the player id, the table and the scene.
constexpr uint32_t kOwnUin = 10001;
constexpr int32_t kOwnId = 101;
constexpr int16_t kTable = 7;
constexpr uint32_t kScene = 9;

inline std::function<bool(const peers::PeerPacket&)> PlayOf(int32_t type) {
  return [type](const peers::PeerPacket& request) {
    const auto cmd = peers::tablemsg::CommandOf(request);
    return cmd && cmd->iMsgType == type;
  };
}
inline std::function<bool(const peers::PeerPacket&)> RequestOf(uint16_t msgId) {
  return [msgId](const peers::PeerPacket& request) { return request.msgId == msgId; };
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
  peers::tablemsg::PlayerInfo(reply->astTLV[0], {kOwnId, kOwnUin, classichand::kOwnChair, "", 0}, kTable);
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
  return peers::PackedPara(*reply);
}

// The sit-down answer: seated at the table and chair, the two others listed.
inline std::string SitDownReply() {
  std::vector<peers::tablemsg::SeatRecord> others(2);
  others[0].playerId = kOwnId + 1;
  others[0].uin = kOwnUin + 1;
  others[0].chair = classichand::kRightChair;
  others[0].nick = "柳青";
  others[1].playerId = kOwnId + 2;
  others[1].uin = kOwnUin + 2;
  others[1].chair = classichand::kLeftChair;
  others[1].nick = "林木";
  return peers::tablemsg::SitDownReply(kTable, classichand::kOwnChair, others);
}

// The sit-down of the player the table waits for: the answer seats them beside the two others,
// the room's base information follows and, the table now full, the game starts at once with the
// given messages (the game start and the deal) as one wrapper. A player who sits down is never
// asked to ready as well; the ready request is the start of a next round by a player still
// seated after a result.
inline peers::CGamePeer::ScriptStep SitDownAndStart(const GameSvr::TableMsg& base,
                                                    const std::vector<GameSvr::TableMsg>& start) {
  using P = peers::CGamePeer;
  return {"sit-down",
          RequestOf(15803),
          {P::ReplyOut(SitDownReply()), P::PushOut(P::kGameDataId, peers::tablemsg::GameData(base)),
           P::WrapperOut(peers::tablemsg::CarriedAll(start))}};
}

// The ready request of a player still seated after a result, answered; the next game's messages
// follow when given.
inline peers::CGamePeer::ScriptStep ReadyAndStart(const std::vector<GameSvr::TableMsg>& start = {}) {
  using P = peers::CGamePeer;
  peers::CGamePeer::ScriptStep step{"ready", RequestOf(15810), {P::ReplyOut(peers::tablemsg::ReadyReply())}};
  if (!start.empty()) step.outs.push_back(P::WrapperOut(peers::tablemsg::CarriedAll(start)));
  return step;
}

// The start of a seeded game: the sit-down (answered with the base information of the mode's
// room, the referee's game start and deal) and the deal's end (the landlord, the bottom cards
// and the first turn; the own seat in trusteeship when asked).
inline std::vector<peers::CGamePeer::ScriptStep> SeededStart(const seededgame::Referee& referee, int32_t roomType,
                                                             bool trusted) {
  using P = peers::CGamePeer;
  GameSvr::TableMsg base = peers::tablemsg::BaseInfo();
  base.stBody.stBaseInfo.iSvrRoomType = roomType;
  return {
      SitDownAndStart(base, referee.dealing()),
      {"dealt", PlayOf(1002), {P::WrapperOut(peers::tablemsg::CarriedAll(referee.opening(trusted)))}},
  };
}

// The start of a seeded game with the bidding the referee was given (Referee::setBidding): the
// sit-down as above, then the bidding to the local seat's turn once the deal is over, the rest of
// the bidding, the landlord and the doubling's offer after its bid, and the first play after its
// doubling.
inline std::vector<peers::CGamePeer::ScriptStep> BiddingStart(const seededgame::Referee& referee, int32_t roomType) {
  using P = peers::CGamePeer;
  GameSvr::TableMsg base = peers::tablemsg::BaseInfo();
  base.stBody.stBaseInfo.iSvrRoomType = roomType;
  return {
      SitDownAndStart(base, referee.dealing()),
      {"dealt", PlayOf(1002), {P::WrapperOut(peers::tablemsg::CarriedAll(referee.biddingToOwnTurn()))}},
      {"bid", PlayOf(6), {P::WrapperOut(peers::tablemsg::CarriedAll(referee.biddingAfterOwnBid()))}},
      {"doubling", PlayOf(11), {P::WrapperOut(peers::tablemsg::CarriedAll(referee.afterDoubling(false)))}},
  };
}

// The server's side of a seeded game once it runs: what it pushed and what the client sent.
class SeededPlay {
public:
  explicit SeededPlay(peers::CGamePeer& peer) : m_peer(peer) {}

  // The table messages as one wrapper, in order; the play notices among them are counted.
  void Push(const std::vector<GameSvr::TableMsg>& msgs) {
    for (const GameSvr::TableMsg& msg : msgs) m_notices += msg.iMsgType == 4 || msg.iMsgType == 42 ? 1 : 0;
    if (!msgs.empty()) m_peer.PushWrapper(peers::tablemsg::CarriedAll(msgs));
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
      if (requests[m_seenRequests].msgId != peers::CGamePeer::kPlayId) continue;
      auto cmd = peers::tablemsg::CommandOf(requests[m_seenRequests]);
      if (cmd && cmd->iMsgType == type) out.push_back(std::move(cmd));
    }
    return out;
  }

private:
  peers::CGamePeer& m_peer;
  size_t m_notices = 0;
  size_t m_seenRequests = 0;
};

}  // namespace gamescript
