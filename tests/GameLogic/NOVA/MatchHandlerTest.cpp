// The match handler: lobby answers to the match-series behaviour, match-room answers to room
// events in their order with their records, the session it keeps, and answers whose counts
// and lengths overrun their records.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "GameLogic/NOVA/MatchFixture.h"
#include "GameLogic/NOVA/NovaMatchHandler.h"
#include "GameLogic/NOVA/NovaMatchRecords.h"
#include "gen/GameLogic/GameSvrMatchPara/GameSvrMatchPara.h"
#include "gen/GameLogic/LogicServiceCommonRegister/MRCommonRegisterMsgPara.h"
#include "gen/GameLogic/LogicSvc_ChallengeHistoryInfo/ChallengeHistoryInfoMsgPara.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"

namespace {

using namespace NovaMatch;

// Plays hand-built answers into a match handler and checks what leaves it: room events for
// match-room answers, behaviour calls for lobby answers, and the session id it keeps. The channel
// recorder copies each event's bytes as it is delivered, and As() copies them back into a record
// type, so an answer may be gone by the time its event is read. Events and calls pile up within a
// test, which is why the lists are cleared between steps. This constant serves as the non-zero
// result code of a failed request.
constexpr int kTimeout = 123060011;

class MatchHandlerTest : public ::testing::Test {
protected:
  // This player id is what the cancellation event must carry as its data.
  void SetUp() override { f.sdk.loginResult.dwUin = 987654; }
  std::vector<int32_t> Cmds() const { return f.channel.Cmds(); }
  const matchtest::RoomEvent& Event(int32_t cmd) const {
    for (const auto& event : f.channel.events) {
      if (event.cmd == cmd) return event;
    }
    static const matchtest::RoomEvent kNone;
    return kNone;
  }

  matchtest::MatchFixture f;
  // A handler of its own, apart from the one the fixture's service creates. It is declared after
  // the fixture, so the event manager and the channel exist before it and outlast it.
  NovaMatchHandler handler;
};

// A player-status notification in round state `status` with `players` players, their ranks
// in playerMatchRank.
std::unique_ptr<GameSvr::CNotifyMatchPlayerStatusRZPara> StatusNotice(int16_t status, int16_t players) {
  auto n = std::make_unique<GameSvr::CNotifyMatchPlayerStatusRZPara>();
  // Differs from the session 12 that the table test starts with, so taking over the notice's
  // session is visible.
  n->iMatchSessionID = 55;
  n->nPlayerStatus = 3;
  n->stRoundInfo.nPlayerRoundStatus = status;
  n->nPlayerNum = players;
  // The rank count stops at the 32 entries of the arrays while the player count keeps the raw
  // value: 40 players give nPlayerNum 40 and nPlayerRankNum 32.
  n->nPlayerRankNum = std::min<int16_t>(players, 32);
  n->nRankNum = n->nPlayerRankNum;
  // All 32 entries are filled whatever the count, so an empty entry behind the count in a record
  // shows that copying stopped there.
  for (int i = 0; i < 32; ++i) {
    n->astPlayerMatchRankInfo[i].dwUin = 1000 + i;
    // The two rank sources never agree: player 1 has 91 here and 2 in playerMatchRank, so the rank
    // in a record tells where it was taken from.
    n->astPlayerMatchRankInfo[i].nRank = static_cast<int16_t>(90 + i);
    n->astPlayerMatchRankInfo[i].iMatchScore = 500 - i;
    n->playerMatchRank[i] = i + 1;
    n->playerMatchSmallScore[i] = 7 * i;
  }
  return n;
}

// The session follows the answer, not just its arrival. Round state 4 keeps the notice's session
// 55, state 7 drops it to -1 without a final-begin event, and a notice with an error code changes
// nothing. A cancellation raises the quit event in both cases but clears the session only when it
// succeeded.
TEST_F(MatchHandlerTest, RoomAnswersRaiseTheirEventsAndKeepTheSession) {
  struct Case {
    const char* name;
    // Builds its answer inside the call, so the answer is destroyed as soon as the handler
    // returns.
    std::function<void(NovaMatchHandler&)> answer;
    std::vector<int32_t> events;
    int32_t sessionAfter;
  };
  const Case cases[] = {
      {"final begins with three players",
       [](NovaMatchHandler& h) { h.OnMatchNotifyPlayerStatus(0, StatusNotice(4, 3).get()); },
       {SC_MATCH_FINAL_BEGIN, SC_MATCH_RESULT_PLAYERDATA, SC_MATCH_MATCH_INFO},
       55},
      {"out of the match",
       [](NovaMatchHandler& h) { h.OnMatchNotifyPlayerStatus(0, StatusNotice(7, 3).get()); },
       {SC_MATCH_RESULT_PLAYERDATA, SC_MATCH_MATCH_INFO},
       -1},
      {"status notice with an error code",
       [](NovaMatchHandler& h) { h.OnMatchNotifyPlayerStatus(kTimeout, StatusNotice(4, 3).get()); },
       {},
       12},
      {"session gone",
       [](NovaMatchHandler& h) {
         GameSvr::CResponseMatchSessionRZPara s;
         // With this result the session ends at -1 even though the answer names session 9; the
         // match info event still goes out.
         s.nResultID = 11815;
         s.iMatchSessionID = 9;
         s.nPlayerStatus = 3;
         h.OnMatchNotifySessionInfo(0, &s);
       },
       {SC_MATCH_MATCH_INFO},
       -1},
      {"session still signing up",
       [](NovaMatchHandler& h) {
         GameSvr::CResponseMatchSessionRZPara s;
         // An answer in the sign-up state with no session leaves the stored 12 alone and raises
         // the sign-up event instead of the match info.
         s.iMatchSessionID = -1;
         s.nPlayerStatus = 1;
         s.iPlayerNum = 40;
         s.iPlayerLeft = 8;
         h.OnMatchNotifySessionInfo(0, &s);
       },
       {SC_MATCH_SIGNUP_INFO},
       12},
      {"cancelled", [](NovaMatchHandler& h) { h.OnMatchUnEnrollResult(0, nullptr); }, {SC_MATCH_QUIT}, -1},
      {"cancellation timed out",
       [](NovaMatchHandler& h) { h.OnMatchUnEnrollResult(kTimeout, nullptr); },
       {SC_MATCH_QUIT},
       12},
      {"enrolled without a text",
       [](NovaMatchHandler& h) {
         GameSvr::CResponseEnrollMatchRZPara e;
         // A non-zero result inside the answer does not hold the events back; only the outer
         // result code does, as the timed-out enrolment shows.
         e.shResult = 2;
         e.nCurPlayerNum = 5;
         e.nLeftPlayerNum = 4;
         h.OnMatchEnrollResult(0, &e);
       },
       {SC_MATCH_ENROLL, SC_MATCH_SIGNUP_INFO},
       12},
      {"enrolment timed out", [](NovaMatchHandler& h) { h.OnMatchEnrollResult(kTimeout, nullptr); }, {}, 12},
      {"player synchronised",
       [](NovaMatchHandler& h) {
         auto a = std::make_unique<GameSvr::CResponseSynMatchPlayerInfoRZPara>();
         a->iMatchSessionID = 31;
         h.OnSynchronizeMatchPlayerInfoResult(0, a.get());
       },
       {SC_MATCH_PLAYER_INFO},
       31},
      {"match points", [](NovaMatchHandler& h) { h.OnMatchAddPointRsp(0, nullptr); }, {}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.channel.events.clear();
    // Each case starts from 12, a number that no answer carries, so 12 afterwards means that the
    // session was not touched.
    handler.m_iMatchSessionID = 12;
    c.answer(handler);
    // Compares the whole list, so the order of the events counts as well as their presence.
    EXPECT_EQ(c.events, Cmds());
    EXPECT_EQ(c.sessionAfter, handler.m_iMatchSessionID);
  }
}

TEST_F(MatchHandlerTest, PlayerStatusRecords) {
  auto notice = StatusNotice(4, 3);
  notice->stRoundInfo.wRank = 7;
  notice->nLockyDogNum = 6;
  notice->dwUin = 4321;
  handler.OnMatchNotifyPlayerStatus(0, notice.get());
  ASSERT_EQ(3u, f.channel.events.size());
  for (const auto& event : f.channel.events) {
    SCOPED_TRACE(event.cmd);
    // The match info has a record type of its own and is checked below; the final-begin and
    // player-data events both carry the same player record.
    if (event.cmd == SC_MATCH_MATCH_INFO) continue;
    EXPECT_EQ(static_cast<int32_t>(sizeof(PlayerResultRecord)), event.length);
    const auto players = event.As<PlayerResultRecord>();
    EXPECT_EQ(3, players.iPlayerNum);
    // nRankNum is not below nPlayerNum: the ranks come from playerMatchRank.
    EXPECT_EQ(2, players.astEntry[1].iRank);
    // Player 1's values by the notice's formulas: score 500 - 1 = 499 and id 1000 + 1 = 1001;
    // player 2's small score is 7 * 2 = 14.
    EXPECT_EQ(499, players.astEntry[1].iMatchScore);
    EXPECT_EQ(1001u, players.astEntry[1].dwUin);
    EXPECT_EQ(14, players.astEntry[2].iSmallScore);
    EXPECT_EQ(0u, players.astEntry[3].dwUin);  // beyond the count
  }
  const matchtest::RoomEvent& info = f.channel.events[2];
  // The full size of the record in bytes, which a reader on the other side of the channel depends
  // on. A field added to the record would change it.
  EXPECT_EQ(16036, info.length);
  EXPECT_EQ(0, info.result);
  const auto record = info.As<MatchInfoRecord>();
  EXPECT_EQ(55, record.iMatchSessionID);
  EXPECT_EQ(4, record.nPlayerRoundStatus);
  EXPECT_EQ(7, record.iRank);
  EXPECT_EQ(6, record.iLuckyDogNum);
  EXPECT_EQ(1, record.iValid);
  EXPECT_EQ(0, record.cRoundEnded);
  EXPECT_EQ(4321u, record.dwUin);
  // Tells the two sources of a match info apart: 0 for a status notice, 1 for a session answer.
  EXPECT_EQ(0, record.nFromSession);

  // Fewer ranks than players: each entry's own rank.
  f.channel.events.clear();
  notice = StatusNotice(3, 3);
  // One rank for three players is too few, so playerMatchRank is passed over and player 1 shows
  // the 91 of its own entry instead of 2.
  notice->nRankNum = 1;
  // Replaces the state 3 given above. State 10 marks the round as ended in the info record and
  // raises no final-begin event.
  notice->stRoundInfo.nPlayerRoundStatus = 10;
  handler.OnMatchNotifyPlayerStatus(0, notice.get());
  ASSERT_EQ((std::vector<int32_t>{SC_MATCH_RESULT_PLAYERDATA, SC_MATCH_MATCH_INFO}), Cmds());
  EXPECT_EQ(91, f.channel.events[0].As<PlayerResultRecord>().astEntry[1].iRank);
  EXPECT_EQ(1, f.channel.events[1].As<MatchInfoRecord>().cRoundEnded);
}

TEST_F(MatchHandlerTest, RankComesFromTheRoundExtensionWhenSet) {
  // The 32-bit rank wins only when it is above zero; 0 and -1 both fall back to the round's 16-bit
  // rank. The lucky number follows the same rule with the answer's 11 as its fallback.
  struct Case {
    int32_t rank32;
    uint16_t wRank;
    int32_t lucky32;
    int32_t expectRank;
    int32_t expectLucky;
  };
  // Third row: rank32 is 0, so wRank 65535 is used and must stay positive when widened, while
  // lucky32 2 replaces 11. Fourth row: -1 and -4 are both ignored, which leaves 9 and 11.
  const Case cases[] = {{0, 7, 0, 7, 11}, {3, 7, 0, 3, 11}, {0, 65535, 2, 65535, 2}, {-1, 9, -4, 9, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank32);
    f.channel.events.clear();
    auto s = std::make_unique<GameSvr::CResponseMatchSessionRZPara>();
    s->iMatchSessionID = 8;
    s->nPlayerStatus = 3;
    s->iLuckyDogNum = 11;
    s->nRoundInfoNum = 1;
    s->stRoundInfo[0].wRank = c.wRank;
    s->stRoundInfo[0].nPlayerRoundStatus = 3;
    s->stRoundInfoExt.iRank32 = c.rank32;
    s->stRoundInfoExt.iLuckyPlayer32 = c.lucky32;
    // Not zero at the source, so the 0 expected in the record can only come from clearing it.
    s->stRoundInfoExt.nRoundCenterStringLen = 20;
    s->iServerTime = 100;
    s->iCurRoundScoreCalcMode = 2;
    handler.OnMatchNotifySessionInfo(0, s.get());
    ASSERT_EQ(1u, f.channel.events.size());
    const auto record = f.channel.events[0].As<MatchInfoRecord>();
    EXPECT_EQ(c.expectRank, record.iRank);
    EXPECT_EQ(c.expectLucky, record.iLuckyDogNum);
    EXPECT_EQ(8, record.iMatchSessionID);
    EXPECT_EQ(100, record.iServerTime);
    EXPECT_EQ(0, record.stRoundInfoExt.nRoundCenterStringLen);  // cleared in the copy
    EXPECT_EQ(1, record.nFromSession);
    EXPECT_EQ(2, record.iCurRoundScoreCalcMode);
    EXPECT_EQ(8, handler.m_iMatchSessionID);
  }
}

TEST_F(MatchHandlerTest, CancellationEnrolmentAndSignUpRecords) {
  // The failed cancellation goes first, so the two events also show that the outer code is passed
  // on as the event's result.
  handler.OnMatchUnEnrollResult(kTimeout, nullptr);
  handler.OnMatchUnEnrollResult(0, nullptr);
  ASSERT_EQ(2u, f.channel.events.size());
  EXPECT_EQ(kTimeout, f.channel.events[0].result);
  EXPECT_EQ(0, f.channel.events[1].result);
  EXPECT_EQ(4, f.channel.events[1].length);
  // The data is just the four bytes of the player id from the login; the answer is null here and
  // could not supply it.
  EXPECT_EQ(987654u, f.channel.events[1].As<uint32_t>());

  f.channel.events.clear();
  GameSvr::CResponseEnrollMatchRZPara e;
  e.shResult = -3;
  e.nCurPlayerNum = 5;
  e.nLeftPlayerNum = 4;
  e.nMsgLen = 0;
  handler.OnMatchEnrollResult(0, &e);
  ASSERT_EQ(2u, f.channel.events.size());
  // The whole record is sent even when the text is empty; its length field says how much of it
  // counts.
  EXPECT_EQ(514, f.channel.events[0].length);
  EXPECT_EQ(-3, f.channel.events[0].result);
  EXPECT_EQ(0, f.channel.events[0].As<EnrollTextRecord>().nTextLen);
  const auto signUp = f.channel.events[1].As<SignUpRecord>();
  EXPECT_EQ(8, f.channel.events[1].length);
  // Both events of one enrolment carry the answer's own result, and the negative value keeps its
  // sign.
  EXPECT_EQ(-3, f.channel.events[1].result);
  EXPECT_EQ(5, signUp.iCurPlayerNum);
  EXPECT_EQ(4, signUp.iLeftPlayerNum);

  f.channel.events.clear();
  GameSvr::CResponseMatchSessionRZPara s;
  // The event takes its result from this field, not from the 0 passed as the outer code.
  s.nResultID = 6;
  s.iMatchSessionID = -1;
  s.nPlayerStatus = 1;
  s.iPlayerNum = 40;
  s.iPlayerLeft = 8;
  handler.OnMatchNotifySessionInfo(0, &s);
  ASSERT_EQ(1u, f.channel.events.size());
  EXPECT_EQ(6, f.channel.events[0].result);
  EXPECT_EQ(40, f.channel.events[0].As<SignUpRecord>().iCurPlayerNum);
  EXPECT_EQ(8, f.channel.events[0].As<SignUpRecord>().iLeftPlayerNum);
}

TEST_F(MatchHandlerTest, RankAnswerCarriesEachPlayersNickname) {
  auto r = std::make_unique<GameSvr::CReponseGetPlayerRankInfoRZPara>();
  r->nResultID = 4;
  r->nPlayerNum = 2;
  r->nRankNum = 2;
  r->iMatchSessionID = 70;
  // Nicknames of different lengths, 3 and 11, so a length taken from the wrong entry would show.
  const char* nicks[] = {"ann", "bartholomew"};
  for (int i = 0; i < 2; ++i) {
    r->astPlayerRankInfo[i].dwUin = 10 + i;
    // The same for both players, whereas playerMatchRank below counts down 2, 1. Ranks of 2 and 1
    // in the record therefore cannot come from here.
    r->astPlayerRankInfo[i].nRank = 50;
    r->astPlayerRankInfo[i].iMatchScore = 300 + i;
    r->astPlayerExtRankInfo[i].nNickLen = static_cast<int16_t>(std::strlen(nicks[i]));
    // Copied without a terminator, which is why the check reads the nickname by its length.
    std::memcpy(r->astPlayerExtRankInfo[i].szNick, nicks[i], std::strlen(nicks[i]));
    r->playerMatchRank[i] = 2 - i;
    r->playerMatchSmallScore[i] = 9;
  }
  handler.OnMatchGetPlayerRankInfo(0, r.get());
  ASSERT_EQ((std::vector<int32_t>{SC_MATCH_RESULT_PLAYERDATA, SC_MATCH_ROOM_RANK}), Cmds());
  const auto players = f.channel.events[0].As<PlayerResultRecord>();
  EXPECT_EQ(4, f.channel.events[0].result);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(2 - i, players.astEntry[i].iRank);  // from playerMatchRank
    EXPECT_EQ(std::string(nicks[i]), std::string(players.astEntry[i].szNick, players.astEntry[i].nNickLen));
    EXPECT_EQ(300 + i, players.astEntry[i].iMatchScore);
  }
  // The rank answer's form is fixed for its reader in the table logic.
  const matchtest::RoomEvent& rank = f.channel.events[1];
  EXPECT_EQ(3160, rank.length);
  EXPECT_EQ(4, rank.result);
  const auto whole = rank.As<RoomRankRecord>();
  EXPECT_EQ(2, whole.nPlayerNum);
  EXPECT_EQ(70, whole.iMatchSessionID);
  EXPECT_EQ(11u, whole.astPlayerRankInfo[1].dwUin);
  EXPECT_EQ(11, whole.astPlayerExtRankInfo[1].nNickLen);

  // An error code or no answer raises nothing.
  f.channel.events.clear();
  // The answer itself is complete here, so it is the error code alone that keeps the events away;
  // the next call tries the reverse.
  handler.OnMatchGetPlayerRankInfo(kTimeout, r.get());
  handler.OnMatchGetPlayerRankInfo(0, nullptr);
  EXPECT_TRUE(f.channel.events.empty());
}

TEST_F(MatchHandlerTest, SynchronisationRecordCutsTheMatchName) {
  auto a = std::make_unique<GameSvr::CResponseSynMatchPlayerInfoRZPara>();
  a->nResultID = -2;
  a->iPlayerStatus = 3;
  a->iMatchSessionID = 44;
  a->iQueryMatchSessionInterval = 15;
  a->iClientRefreshInterval = 30;
  GameSvr::ChallengeMatchInfo& m = a->stMatchInfo;
  // Longer than the record's field: 63 characters remain and a terminator follows, so the name can
  // be read as a C string.
  m.nMatchNameStrLen = 100;
  std::memset(m.szMatchNameStr, 'n', 100);
  m.nRewardStrLen = 5;
  std::memcpy(m.szRewardStr, "prize", 5);
  m.iStartPoint = 1500;
  m.nListNum = 5;
  // Gives 0x0101 up to 0x0505. Checking the fifth value shows that the list is copied to its end.
  for (int i = 0; i < 5; ++i) m.anList1[i] = static_cast<int16_t>(0x0101 * (i + 1));
  // Arrives as iRewardValue. The record's iValue3 comes from the outer answer's field of that
  // name, 33, not from this one.
  m.nValue3 = 66;
  m.iValue6 = 61;
  m.iValue7 = 71;
  m.iSecondsLimitToBuyBean = 120;
  a->stMatchParams.iParam1 = 1;
  // Only the first and the last of the single parameters are set; they must land at the two ends
  // of the record's array, index 0 and 15.
  a->stMatchParams.iParam16 = 16;
  a->iValue3 = 33;
  a->nText1Len = 3;
  std::memcpy(a->szText1, "one", 3);
  a->nText2Len = 3;
  std::memcpy(a->szText2, "two", 3);
  handler.OnSynchronizeMatchPlayerInfoResult(0, a.get());
  ASSERT_EQ(1u, f.channel.events.size());
  EXPECT_EQ(1336, f.channel.events[0].length);
  EXPECT_EQ(-2, f.channel.events[0].result);
  const auto record = f.channel.events[0].As<MatchPlayerRecord>();
  EXPECT_EQ(63, record.iMatchNameLen);
  EXPECT_EQ(std::string(63, 'n'), std::string(record.szMatchName));
  EXPECT_EQ(std::string("prize"), std::string(record.szRewardStr));
  EXPECT_EQ(15, record.iQueryMatchSessionInterval);
  EXPECT_EQ(120, record.iSecondsLimitToBuyBean);
  EXPECT_EQ(3, record.iPlayerStatus);
  EXPECT_EQ(1500, record.iStartPoint);
  EXPECT_EQ(5, record.nListNum);
  EXPECT_EQ(0x0505, record.anList1[4]);  // all five values
  EXPECT_EQ(66, record.iRewardValue);
  EXPECT_EQ(61, record.iValue6);
  EXPECT_EQ(1, record.aiParams[0]);
  EXPECT_EQ(16, record.aiParams[15]);
  EXPECT_EQ(std::string("one"), std::string(record.szText1));
  EXPECT_EQ(33, record.iValue3);
  EXPECT_EQ(30, record.iClientRefreshInterval);
  EXPECT_EQ(71, record.iValue7);
  EXPECT_EQ(3, record.nText2Len);
  // Read with an explicit length, as this text has no room for a terminator when it is full.
  EXPECT_EQ(std::string("two"), std::string(record.szText2, 3));
  EXPECT_EQ(44, handler.m_iMatchSessionID);
}

// Counts and lengths that a failed unpack may leave are cut to their records (ASan watches).
TEST_F(MatchHandlerTest, OversizedCountsAndTextsAreCut) {
  // 40 players against 32 entries. The notice's own arrays hold no more either, so an uncut count
  // would read past their end as well.
  auto notice = StatusNotice(4, 40);
  notice->nRankNum = 40;
  notice->nSimplePlayerRankNum = 300;
  // A negative description length comes out as the field's limit of 127, unlike a negative round
  // name length, which comes out as 0 in the session answer below.
  notice->stRoundInfo.nDescLen = -1;
  notice->stRoundInfo.nRoundNameLen = 1000;
  handler.OnMatchNotifyPlayerStatus(0, notice.get());
  ASSERT_EQ(3u, f.channel.events.size());
  EXPECT_EQ(32, f.channel.events[0].As<PlayerResultRecord>().iPlayerNum);
  const auto info = f.channel.events[2].As<MatchInfoRecord>();
  EXPECT_EQ(127, info.iDescLen);
  EXPECT_EQ(256, info.nRoundNameLen);
  EXPECT_EQ(32, info.nSimplePlayerRankNum);

  f.channel.events.clear();
  auto s = std::make_unique<GameSvr::CResponseMatchSessionRZPara>();
  s->iMatchSessionID = 3;
  s->nMatchGameResultNum = 100;
  s->nRoundInfoNum = 1;
  s->stRoundInfo[0].nRoundNameLen = -5;
  handler.OnMatchNotifySessionInfo(0, s.get());
  ASSERT_EQ(1u, f.channel.events.size());
  EXPECT_EQ(32, f.channel.events[0].As<MatchInfoRecord>().nMatchGameResultNum);
  EXPECT_EQ(0, f.channel.events[0].As<MatchInfoRecord>().nRoundNameLen);

  f.channel.events.clear();
  GameSvr::CResponseEnrollMatchRZPara e;
  e.nMsgLen = 3000;
  handler.OnMatchEnrollResult(0, &e);
  // at() throws when no event was raised, so a missing event ends the test instead of reading
  // outside the list.
  EXPECT_EQ(512, f.channel.events.at(0).As<EnrollTextRecord>().nTextLen);

  f.channel.events.clear();
  auto a = std::make_unique<GameSvr::CResponseSynMatchPlayerInfoRZPara>();
  a->stMatchInfo.nRewardStrLen = 1000;
  // Filled to the last byte with no terminator, so the string length checked below depends on the
  // handler ending the text itself.
  std::memset(a->stMatchInfo.szRewardStr, 'r', sizeof a->stMatchInfo.szRewardStr);
  a->stMatchInfo.nMatchNameStrLen = -7;
  a->stMatchInfo.nListNum = 99;
  a->nText1Len = 2000;
  std::memset(a->szText1, 't', sizeof a->szText1);
  a->nText2Len = 2000;
  handler.OnSynchronizeMatchPlayerInfoResult(0, a.get());
  const auto player = f.channel.events.at(0).As<MatchPlayerRecord>();
  EXPECT_EQ(127u, std::strlen(player.szRewardStr));
  EXPECT_EQ(0, player.iMatchNameLen);
  EXPECT_EQ(5, player.nListNum);
  // The first text keeps one byte for its terminator and stops at 511; the second is a counted
  // text and may use all 512.
  EXPECT_EQ(511u, std::strlen(player.szText1));
  EXPECT_EQ(512, player.nText2Len);

  f.channel.events.clear();
  auto r = std::make_unique<GameSvr::CReponseGetPlayerRankInfoRZPara>();
  r->nPlayerNum = 40;
  r->nRankNum = 500;
  // A nickname is cut to 64 in both events, in the player record as well as in the copy of the
  // whole rank answer.
  r->astPlayerExtRankInfo[0].nNickLen = 500;
  handler.OnMatchGetPlayerRankInfo(0, r.get());
  ASSERT_EQ(2u, f.channel.events.size());
  const auto ranks = f.channel.events[0].As<PlayerResultRecord>();
  EXPECT_EQ(32, ranks.iPlayerNum);
  EXPECT_EQ(64, ranks.astEntry[0].nNickLen);
  const auto whole = f.channel.events[1].As<RoomRankRecord>();
  EXPECT_EQ(32, whole.nPlayerNum);
  EXPECT_EQ(32, whole.nRankNum);
  EXPECT_EQ(64, whole.astPlayerExtRankInfo[0].nNickLen);
}

TEST_F(MatchHandlerTest, LobbyAnswersGoToTheirBehaviours) {
  MarloOlympicSvr::CRspFetchMatchList a0;
  MarloOlympicSvr::CRspGameRank a3;
  LogicServiceCommonRegister::CRspRegisterTicket a7;
  LogicSvc_ChallengeHistoryInfo::CRspChallengeHistoryInfo a15;
  handler.OnRspFetchMatchList(0, &a0);
  handler.OnRspFetchSeriesList(kTimeout, nullptr);
  handler.OnRspSeriesDetail(5, nullptr);
  // This behaviour call has no result parameter, so the recorder notes a fixed -1 in its place.
  handler.OnRspGameRank(0, &a3);
  handler.OnRspJoinGame(1, nullptr);
  handler.OnRspStartGame(2, nullptr);
  handler.OnRspMarquee(3, nullptr);
  handler.OnRspRegisterTicket(0, &a7);
  a15.nResult = 3;  // the challenge behaviour hands the answer's own code to the UI
  // Goes to the real challenge behaviour, whose UI event is noted as type, id and result. The 3 in
  // that note is the answer's nResult, not the 0 passed here.
  handler.OnRspChallengeHistoryInfo(0, &a15);
  EXPECT_EQ((matchtest::Calls{"FetchMatchList(0,answer)", "FetchSeriesList(123060011,none)", "SeriesDetail(5,none)",
                              "GameRank(-1,answer)", "JoinGame(1,none)", "StartGame(2,none)", "Marquee(3,none)",
                              "ActivateTicket(0,answer)", "ui 2/100378/3"}),
            f.calls);
  // Lobby answers stay off the room channel.
  EXPECT_TRUE(f.channel.events.empty());

  // Without the behaviours nothing happens.
  f.component->clear();
  f.calls.clear();
  handler.OnRspFetchMatchList(0, &a0);
  handler.OnRspChallengeHistoryInfo(0, &a15);
  EXPECT_TRUE(f.calls.empty());
}

}  // namespace
