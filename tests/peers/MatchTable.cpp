#include "peers/MatchTable.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "framework/StringUtil.h"
#include "gen/GameLogic/GameSvrMatchPara/GameSvrMatchPara.h"
#include "peers/PackedPara.h"

namespace peers {

namespace {

// A text of the match (the server's texts are GBK) into a counted field, cut to the field.
template <class Length, size_t N>
void PutGbk(Length& length, char (&field)[N], const std::string& utf8) {
  const std::string gbk = StringUtil::utf8ToGbk(utf8);
  const size_t n = std::min(gbk.size(), N);
  std::memcpy(field, gbk.data(), n);
  length = static_cast<Length>(n);
}

}  // namespace

CMatchTable::CMatchTable(std::unique_ptr<CLoopbackTable> rooms, std::function<bool(MatchEntry*)> takeEntry,
                         std::function<time_t()> clock)
    : m_rooms(std::move(rooms)), m_takeEntry(std::move(takeEntry)), m_clock(std::move(clock)) {}

bool CMatchTable::EnrolsAtTable(int playMode) {
  return playMode == 2 || playMode == 3 || playMode == 22 || playMode == 29;
}

std::string CMatchTable::IntroductionPara(const MatchEntry& match, int16_t status) {
  auto rsp = std::make_unique<GameSvr::CResponseSynMatchPlayerInfoRZPara>();
  rsp->nResultID = 0;
  rsp->iPlayerStatus = status;
  rsp->iMatchSessionID = match.game;
  PutGbk(rsp->stMatchInfo.nMatchNameStrLen, rsp->stMatchInfo.szMatchNameStr, match.title);
  PutGbk(rsp->stMatchInfo.nRewardStrLen, rsp->stMatchInfo.szRewardStr,
         "第1名：5000豆子;第2名：2000豆子;第3名：1000豆子");
  rsp->stMatchInfo.iValue7 = 3;  // players a table
  PutGbk(rsp->nText1Len, rsp->szText1, match.title + ";第1名：5000豆子;第2名：2000豆子;第3名：1000豆子");
  rsp->iQueryMatchSessionInterval = 0;
  rsp->iClientRefreshInterval = 0;
  return PackedPara(*rsp);
}

std::string CMatchTable::PlayerStatusPara(const MatchEntry& match, int16_t status, int16_t game, int16_t roundStatus) {
  auto n = std::make_unique<GameSvr::CNotifyMatchPlayerStatusRZPara>();
  n->iMatchSessionID = match.game;
  n->nSessionStatus = 1;
  n->nPlayerStatus = status;
  GameSvr::RoundInfo& round = n->stRoundInfo;
  round.nRoundPhase = 0;
  round.nRoundIdx = 1;
  round.nRoundType = 0;
  round.nGameIdx = game;
  round.iPointRadix = 10;
  round.iCurrencyRadix = 100;
  round.iDieOutPoint = 0;
  round.iServerTime = static_cast<int32_t>(match.startTime);
  round.nPlayerRoundStatus = roundStatus;
  round.wRank = 1;
  round.nFixRoundNum = kGames;
  round.nFixRoundIdx = game;
  round.nTableInPlayNum = 3;
  round.nPlayerRankInTable = 1;
  n->dwUin = 0;
  n->iEnterMatchPlayerNum = 3;
  return PackedPara(*n);
}

std::vector<CGamePeer::Out> CMatchTable::Heard(const PeerPacket& request) {
  if (request.msgId == CGamePeer::kLoginId) {
    m_inMatch = m_takeEntry && m_takeEntry(&m_match);
    m_games = 0;
    m_enrolled = m_inMatch && !EnrolsAtTable(m_match.playMode);
    m_nextDeal = m_enrolled ? m_match.startTime : 0;
    m_hellosToDeal = !m_inMatch && m_rooms->playsItself() ? kSelfDealHellos : 0;
  }
  if (!m_inMatch) {
    std::vector<CGamePeer::Out> outs = m_rooms->Heard(request);
    constexpr uint16_t kHelloId = 15812;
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
  if (request.msgId == kSitDownId || request.msgId == kReadyId) return {};
  const bool ran = m_rooms->handRuns();
  std::vector<CGamePeer::Out> outs = m_rooms->Heard(request);
  if (ran && m_rooms->phase() == CLoopbackTable::Phase::kResult) {
    // A game of the match is over: the next one, or the round's end after the last.
    if (m_games < kGames) {
      m_nextDeal = m_clock() + kNextGameSeconds;
    } else {
      outs.push_back(CGamePeer::PushOut(
          kPlayerStatusId, PlayerStatusPara(m_match, kPlaying, static_cast<int16_t>(m_games), kRoundEnded)));
    }
  }
  return outs;
}

std::vector<CGamePeer::Out> CMatchTable::Due() {
  if (!m_inMatch || m_nextDeal == 0 || m_clock() < m_nextDeal || m_rooms->handRuns()) return {};
  m_nextDeal = 0;
  ++m_games;
  std::vector<CGamePeer::Out> outs = {
      CGamePeer::PushOut(kPlayerStatusId, PlayerStatusPara(m_match, kPlaying, static_cast<int16_t>(m_games), 0))};
  for (CGamePeer::Out& out : m_rooms->StartHand()) outs.push_back(std::move(out));
  return outs;
}

}  // namespace peers
