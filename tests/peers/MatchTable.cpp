/*
 * Runs a match on top of a table that plays single hands. Heard takes the client's requests: a
 * room login picks up a waiting match and resets the state, match requests are answered here, and
 * what is left goes to the wrapped table. Due is the clock's side: it deals a game once m_nextDeal
 * has come. The wrapped table calls back with each result, which adds to m_totals, and Heard then
 * turns the totals into standings and sets the next deal. The static functions only pack the
 * answers from a match and a status.
 */
#include "peers/MatchTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "framework/StringUtil.h"
#include "gen/GameLogic/GameSvrMatchPara/GameSvrMatchPara.h"
#include "peers/PackedPara.h"
#include "peers/TableMessages.h"

namespace peers {

namespace {

// A text of the match (the server's texts are GBK) into a counted field, cut to the field.
template <class Length, size_t N>
void PutGbk(Length& length, char (&field)[N], const std::string& utf8) {
  // The length counts GBK bytes, not characters, and no terminator is written, so a reader must go
  // by the length.
  const std::string gbk = StringUtil::utf8ToGbk(utf8);
  const size_t n = std::min(gbk.size(), N);
  std::memcpy(field, gbk.data(), n);
  length = static_cast<Length>(n);
}

// The round's part of a status notification or a session answer.
void FillRound(GameSvr::RoundInfo& round, const MatchEntry& match, const CMatchTable::Status& status) {
  round.nRoundPhase = 0;
  round.nRoundIdx = 1;
  round.nRoundType = 0;
  round.nGameIdx = status.game;
  round.iPointRadix = 10;
  round.iCurrencyRadix = 100;
  round.iDieOutPoint = 0;
  round.iServerTime = static_cast<int32_t>(match.startTime);
  round.nPlayerRoundStatus = status.round;
  round.wRank = status.rank;
  PutGbk(round.nDescLen, round.szDesc, status.rewards);
  // The game's number goes out here and as nGameIdx: game 2 of 3 gives nGameIdx 2, nFixRoundIdx 2
  // and nFixRoundNum 3.
  round.nFixRoundNum = status.games;
  round.nFixRoundIdx = status.game;
  round.nTableInPlayNum = 3;
  round.nPlayerRankInTable = static_cast<int16_t>(status.rank);
}

}  // namespace

// A rank other than 1 or 2 gets the third place's beans. Rank 2 gives "2,40000001,2000,豆子".
std::string CMatchTable::RewardOf(int rank) {
  const int beans = rank == 1 ? 5000 : rank == 2 ? 2000 : 1000;
  return std::to_string(rank) + "," + std::to_string(kRewardItem) + "," + std::to_string(beans) + ",豆子";
}

// The filler set on the rooms' table captures this object, so it must not move while that table
// lives. takeEntry may be empty, but clock must be callable. A round has at least one game: 0 or a
// negative count becomes 1.
CMatchTable::CMatchTable(std::unique_ptr<CLoopbackTable> rooms, std::function<bool(MatchEntry*)> takeEntry,
                         std::function<time_t()> clock, int games)
    : m_rooms(std::move(rooms)),
      m_takeEntry(std::move(takeEntry)),
      m_clock(std::move(clock)),
      m_roundGames(std::max(games, 1)) {
  // A match's game counts into the match totals, which its result carries. A global match plays
  // for points alone: its games move no beans (a normal match's stake both).
  m_rooms->setResultFiller([this](GameSvr::TableMsgResult& result) {
    // Hands outside a match leave their result and the totals untouched. Inside one, a seat
    // scoring 4 and then -2 is sent totals of 4 and 2.
    if (!m_inMatch) return;
    const bool forBeans = EnrolsAtTable(m_match.playMode);
    for (int c = 0; c < 3; ++c) {
      if (!forBeans) result.allOffsetBean[c] = 0;
      m_totals[c] += static_cast<int32_t>(result.allOffsetScore[c]);
      result.aiTotalScore[c] = m_totals[c];
    }
  });
}

// A play mode not listed here counts as enrolled from the login on and moves no beans.
bool CMatchTable::EnrolsAtTable(int playMode) {
  return playMode == 2 || playMode == 3 || playMode == 22 || playMode == 29;
}

std::string CMatchTable::IntroductionPara(const MatchEntry& match, int16_t status) {
  auto rsp = std::make_unique<GameSvr::CResponseSynMatchPlayerInfoRZPara>();
  rsp->nResultID = 0;
  rsp->iPlayerStatus = status;
  rsp->iMatchSessionID = match.game;
  PutGbk(rsp->stMatchInfo.nMatchNameStrLen, rsp->stMatchInfo.szMatchNameStr, match.title);
  // The beans in this text and in the one below repeat those of RewardOf, so the three change
  // together.
  PutGbk(rsp->stMatchInfo.nRewardStrLen, rsp->stMatchInfo.szRewardStr,
         "第1名：5000豆子;第2名：2000豆子;第3名：1000豆子");
  rsp->stMatchInfo.iValue7 = 3;  // players a table
  PutGbk(rsp->nText1Len, rsp->szText1, match.title + ";第1名：5000豆子;第2名：2000豆子;第3名：1000豆子");
  rsp->iQueryMatchSessionInterval = 0;
  rsp->iClientRefreshInterval = 0;
  return PackedPara(*rsp);
}

std::string CMatchTable::PlayerStatusPara(const MatchEntry& match, const Status& status) {
  auto n = std::make_unique<GameSvr::CNotifyMatchPlayerStatusRZPara>();
  n->iMatchSessionID = match.game;
  n->nSessionStatus = status.session;
  n->nPlayerStatus = status.player;
  FillRound(n->stRoundInfo, match, status);
  n->nLockyDogNum = kPlayers;
  // At most 32 standings are written. A result brings three and a deal's status none, so the
  // counts are 3 or 0.
  const int16_t ranked = static_cast<int16_t>(std::min<size_t>(status.standings.size(), 32));
  n->nPlayerNum = n->nPlayerRankNum = n->nRankNum = ranked;
  for (int16_t i = 0; i < ranked; ++i) {
    const Standing& standing = status.standings[static_cast<size_t>(i)];
    GameSvr::PlayerRankInfo& info = n->astPlayerMatchRankInfo[i];
    info.dwUin = standing.matchId;
    info.nRank = standing.rank;
    info.nPlayerStatus = status.player;
    info.iMatchScore = standing.total;
    n->playerMatchRank[i] = standing.rank;
  }
  n->dwUin = 0;
  n->iEnterMatchPlayerNum = kPlayers;
  return PackedPara(*n);
}

std::string CMatchTable::SessionPara(const MatchEntry& match, const Status& status, time_t now) {
  auto rsp = std::make_unique<GameSvr::CResponseMatchSessionRZPara>();
  rsp->nResultID = 0;
  rsp->iMatchSessionID = match.game;
  rsp->nPlayerStatus = status.player;
  rsp->nSessionStatus = status.session;
  rsp->iPlayerNum = kPlayers;
  rsp->iLuckyDogNum = kPlayers;
  rsp->iRoomPlayerNum = kPlayers;
  // Never negative: with a start at 1000 this is 10 at 990, and 0 from 1000 on.
  rsp->iTimeLeft = static_cast<int32_t>(std::max<time_t>(match.startTime - now, 0));
  rsp->iPlayerLeft = 0;
  rsp->nRoundInfoNum = 1;
  FillRound(rsp->stRoundInfo[0], match, status);
  rsp->iServerTime = static_cast<int32_t>(now);
  rsp->iMatchBeginTime = static_cast<int32_t>(match.startTime);
  rsp->iCurRoundBeginTime = static_cast<int32_t>(match.startTime);
  rsp->nMatchGameResultNum = 0;
  rsp->nTMatchStatusTLVNum = 0;
  return PackedPara(*rsp);
}

CMatchTable::Status CMatchTable::resultStatus() const {
  Status status;
  status.game = static_cast<int16_t>(m_games);
  status.games = static_cast<int16_t>(m_roundGames);
  // m_games was raised at the deal, so it is the number of the game just ended. In a round of
  // three, games 1 and 2 keep the default player status and game 3 ends the match.
  const bool last = m_games >= m_roundGames;
  status.session = last ? kSessionOver : kSessionRanked;
  if (last) {
    status.player = kMatchOver;
    status.round = kRoundEnded;
  }
  const int player = m_rooms->playerChair();
  for (int c = 0; c < 3; ++c) {
    Standing standing;
    standing.matchId = static_cast<uint32_t>(m_rooms->seatId(c)) + kMatchIdBase;
    standing.total = m_totals[c];
    standing.rank = 1;
    // Equal totals share a rank: totals 4, -2, -2 give ranks 1, 2, 2.
    for (int other = 0; other < 3; ++other) standing.rank += m_totals[other] > m_totals[c] ? 1 : 0;
    if (c == player) status.rank = static_cast<uint16_t>(standing.rank);
    status.standings.push_back(standing);
  }
  // With one place given, rank 2 is out, and the rewards text stays empty.
  if (last && status.rank > m_places) {
    status.player = status.session = kEliminated;
    status.round = kRoundOut;
  } else if (last) {
    status.rewards = RewardOf(status.rank);
  }
  return status;
}

std::vector<CGamePeer::Out> CMatchTable::Heard(const PeerPacket& request) {
  if (request.msgId == CGamePeer::kLoginId) {
    // m_match is meaningful only while m_inMatch is true. The login itself still goes on to the
    // rooms' table below.
    m_inMatch = m_takeEntry && m_takeEntry(&m_match);
    m_games = 0;
    std::fill(std::begin(m_totals), std::end(m_totals), 0);
    m_lastStatus = Status();
    m_awaitsGameEnd = false;
    m_assignDue = m_assigning = false;
    m_enrolled = m_inMatch && (m_match.held || !EnrolsAtTable(m_match.playMode));
    // 0 means that no deal waits, so an enrolled match needs a start time other than 0.
    m_nextDeal = m_enrolled ? m_match.startTime : 0;
    m_hellosToDeal = (m_inMatch ? m_match.held : m_rooms->playsItself()) ? kSelfDealHellos : 0;
  }
  constexpr uint16_t kHelloId = 15812;
  if (!m_inMatch) {
    std::vector<CGamePeer::Out> outs = m_rooms->Heard(request);
    // The test for above 0 comes first so that one login deals one hand: the first hello leaves 1,
    // the second deals, and later ones do nothing.
    if (request.msgId == kHelloId && m_hellosToDeal > 0 && --m_hellosToDeal == 0)
      for (CGamePeer::Out& out : m_rooms->StartHand()) outs.push_back(std::move(out));
    return outs;
  }
  constexpr uint16_t kSitDownId = 15803;
  constexpr uint16_t kReadyId = 15810;
  if (request.msgId == kSynPlayerInfoId) {
    const int16_t status = m_games > 0 ? kPlaying : m_enrolled ? kEnrolled : kCanEnrol;
    return {CGamePeer::ReplyOut(IntroductionPara(m_match, status))};
  }
  if (request.msgId == kMatchSessionId) {
    // After a game, its status (the next table's assignment once told); before the first, the
    // player's enrolment.
    Status now = m_lastStatus;
    // The game number stays 0 until the first result, so during game 1 this answers playing, game
    // 1 of the round.
    if (now.game == 0) {
      now.player = m_games > 0 ? kPlaying : m_enrolled ? kEnrolled : kCanEnrol;
      now.game = static_cast<int16_t>(m_games);
      now.games = static_cast<int16_t>(m_roundGames);
    }
    if (m_assigning) now.session = kSessionWaitAssign;
    return {CGamePeer::ReplyOut(SessionPara(m_match, now, m_clock()))};
  }
  // Enrolment changes only before the first deal. Taking it back clears m_nextDeal, which stops
  // Due, and enrolling again restores the start time; if that has passed, the next call of Due
  // deals.
  if ((request.msgId == kEnrollId || request.msgId == kCancelEnrollId) && m_games == 0) {
    m_enrolled = request.msgId == kEnrollId;
    m_nextDeal = m_enrolled ? m_match.startTime : 0;
    if (!m_enrolled) {
      auto rsp = std::make_unique<GameSvr::CResponseCancelEnrollMatchRZPara>();
      rsp->shResultID = 0;
      return {CGamePeer::ReplyOut(PackedPara(*rsp))};
    }
    auto rsp = std::make_unique<GameSvr::CResponseEnrollMatchRZPara>();
    rsp->shResult = 0;
    rsp->nCurPlayerNum = 3;
    rsp->nLeftPlayerNum = 0;
    return {CGamePeer::ReplyOut(PackedPara(*rsp))};
  }
  // Passed on, these would make the rooms' table deal a hand that m_games does not count.
  if (request.msgId == kSitDownId || request.msgId == kReadyId) return {};
  if (request.msgId == kHelloId && m_hellosToDeal > 0) --m_hellosToDeal;
  // Read before the request is handled, so that only the request that ends the hand reports a
  // result. The phase alone would repeat the standings for every later request until the next
  // deal.
  const bool ran = m_rooms->handRuns();
  std::vector<CGamePeer::Out> outs = m_rooms->Heard(request);
  if (ran && m_rooms->phase() == CLoopbackTable::Phase::kResult) {
    // A game of the match is over: the standings, then the next game, or the match's end after
    // the round's last.
    m_lastStatus = resultStatus();
    outs.push_back(CGamePeer::PushOut(kPlayerStatusId, PlayerStatusPara(m_match, m_lastStatus)));
    // A table that plays by itself sends a whole hand at once, which the client shows play by
    // play: the next game waits for the client at the game's end.
    if (m_games < m_roundGames && !m_rooms->playsItself()) m_nextDeal = m_clock() + kNextGameSeconds;
    // Here m_nextDeal stays 0 until the client's game end sets it. After the round's last game
    // nothing is set, and Due stays silent until another login.
    m_awaitsGameEnd = m_games < m_roundGames && m_rooms->playsItself();
    m_assignDue = m_games < m_roundGames;
  } else if (m_awaitsGameEnd && request.msgId == CGamePeer::kPlayId) {
    // The client at the game's end takes the player's seat out of trusteeship.
    constexpr int32_t kTrustCmd = 8;
    const auto cmd = tablemsg::CommandOf(request);
    if (cmd != nullptr && cmd->iMsgType == kTrustCmd && cmd->stBody.stTrust.bTrust == 0) {
      // Cleared so that a second such command cannot push the deal further back.
      m_awaitsGameEnd = false;
      m_nextDeal = m_clock() + kNextWatchedGameSeconds;
    }
  }
  return outs;
}

std::vector<CGamePeer::Out> CMatchTable::Due() {
  // While hellos are still awaited the start time may pass; the deal then comes with the first
  // call after the last of them.
  if (!m_inMatch || m_nextDeal == 0 || m_hellosToDeal > 0 || m_rooms->handRuns()) return {};
  const time_t now = m_clock();
  std::vector<CGamePeer::Out> outs;
  // A result at 100 sets the deal for 103: the assignment is told at 102 and the game dealt at
  // 103. When the first call comes only at 105, both go out together, the assignment first. The
  // first game has no assignment.
  if (m_assignDue && now >= m_nextDeal - kAssignLeadSeconds) {
    // The game just played stays the player's while the next table is assigned.
    m_assignDue = false;
    m_assigning = true;
    Status assigning;
    assigning.session = kSessionWaitAssign;
    assigning.game = static_cast<int16_t>(m_games);
    assigning.games = static_cast<int16_t>(m_roundGames);
    assigning.rank = m_lastStatus.rank;
    outs.push_back(CGamePeer::PushOut(kPlayerStatusId, PlayerStatusPara(m_match, assigning)));
  }
  if (now < m_nextDeal) return outs;
  m_nextDeal = 0;
  m_assigning = false;
  // Raised before the status is built and the hand starts, since both the status and the later
  // result go by this number.
  ++m_games;
  Status dealt;
  dealt.game = static_cast<int16_t>(m_games);
  dealt.games = static_cast<int16_t>(m_roundGames);
  dealt.rank = m_lastStatus.rank;
  outs.push_back(CGamePeer::PushOut(kPlayerStatusId, PlayerStatusPara(m_match, dealt)));
  for (CGamePeer::Out& out : m_rooms->StartHand()) outs.push_back(std::move(out));
  return outs;
}

}  // namespace peers
