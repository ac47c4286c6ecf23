// The match store: empty records on a miss, first-wins and replace-and-move lists, the
// selected series, the start time, the global-match clock and the resets.
#include <gtest/gtest.h>

#include "Data/Sub/MatchDataManager.h"
#include "support/SettableClock.h"

namespace {

// The title is built from the id, so a record stays recognisable after a reset has zeroed its
// numbers: Match(3, ...) still reads "match 3" once nMatchId is 0.
TMatchInfo Match(int id, int type) {
  TMatchInfo m;
  m.nMatchId = id;
  m.nMatchType = type;
  m.strTitle = "match " + std::to_string(id);
  return m;
}

// The game id goes into tCurGame, the part that the lookup by series and game compares. Giving
// entries different stamps lets a test tell which of several entries with the same series id came
// back.
TSeriesInfo Series(int id, int game, uint32_t stamp) {
  TSeriesInfo s;
  s.nSeriesId = id;
  s.tCurGame.nGameInfoId = game;
  s.nServerTimeStamp = stamp;
  return s;
}

// A miss in the record lookups yields a readable empty record, so callers compare ids instead of
// testing for null. The id that means "nothing" differs by record: 0 for a match or a series
// detail, -1 for a series or a ticket text. The alert-time lookup is the exception and returns a
// null pointer.
TEST(MatchData, MissesGiveTheEmptyRecords) {
  LMMatchDataManager store;
  TMatchInfo& noMatch = store.getMatchInfoById(5);
  EXPECT_EQ(&noMatch, &store.m_tEmptyMatchInfo);
  EXPECT_EQ(noMatch.nMatchId, 0);
  EXPECT_TRUE(noMatch.strTitle.empty());
  EXPECT_EQ(store.getMatchTypeByMatchId(5), -1);
  EXPECT_EQ(store.getSeriesInfoById(1, 0).nSeriesId, -1);
  EXPECT_EQ(store.getSeriesDetailById(1).nSeriesId, 0);
  EXPECT_EQ(&store.getSeriesDetailById(1), &store.m_tEmptySeriesDetail);
  EXPECT_EQ(&store.getPlayerRankInfoById(1, 1), &store.m_tEmptyPlayerRankInfo);
  EXPECT_EQ(store.getTicketStrInfoBySeriesId(1).nSeries_id, -1);
  EXPECT_EQ(store.getAlertTimeBySeriesId(1), nullptr);
  EXPECT_EQ(store.getRVQMatchId(), -1);
  EXPECT_TRUE(store.getIsCanShowMatchRemind());
  EXPECT_FALSE(store.getIsAnonymousMatch());
}

TEST(MatchData, FirstEntryWinsInLookups) {
  LMMatchDataManager store;
  // Id 1 is listed twice with different types. The lookup has to stop at E_MT_COMMON, so the later
  // E_MT_CHALLENGE entry cannot be reached by id.
  store.setAllMatchInfo({Match(1, E_MT_COMMON), Match(2, E_MT_RVQ), Match(1, E_MT_CHALLENGE)});
  EXPECT_EQ(store.getMatchTypeByMatchId(1), E_MT_COMMON);
  EXPECT_EQ(store.getMatchTypeByMatchId(2), E_MT_RVQ);
  // Comparing addresses shows that the lookup returns the stored element and not a copy. Writes
  // through the reference change the list, and the reference should not be kept across a later
  // setAllMatchInfo.
  EXPECT_EQ(&store.getMatchInfoById(1), &store.getAllMatchInfo()[0]);

  TAlertTimeInfo a;
  a.nSeries_id = 3;
  a.vecAlertTime = {60};
  TAlertTimeInfo b = a;
  b.vecAlertTime = {120};
  store.setAllAlertTime({a, b});
  // ASSERT ends the test on a null pointer; with EXPECT the next line would still run and
  // dereference it.
  ASSERT_NE(store.getAlertTimeBySeriesId(3), nullptr);
  EXPECT_EQ(store.getAlertTimeBySeriesId(3)->vecAlertTime, (std::vector<int32_t>{60}));

  TTicketStrInfo t;
  t.nSeries_id = 3;
  t.vecTicketStrInfo = {"one ticket"};
  store.setTicketStrInfo({t});
  EXPECT_EQ(store.getTicketStrInfoBySeriesId(3).vecTicketStrInfo.size(), 1u);
}

// Game 0 means "whichever game": the first entry with the series id wins. A non-zero game must
// match tCurGame of the same entry, otherwise the empty record comes back.
TEST(MatchData, SeriesLookupByCurrentGame) {
  LMMatchDataManager store;
  store.setAllSeriesInfo({Series(7, 100, 1), Series(7, 200, 2), Series(8, 200, 3)});
  struct Case {
    int32_t series;
    int32_t game;
    uint32_t stamp;  // 0: the empty record
  };
  // Stamps 1 to 3 name the three entries in list order. {7, 200} has to skip the first series 7
  // entry and give stamp 2. {8, 100} misses although game 100 exists, because it belongs to series
  // 7, and {8, 0} gives stamp 3.
  const Case kCases[] = {{7, 0, 1}, {7, 100, 1}, {7, 200, 2}, {7, 300, 0}, {8, 100, 0}, {8, 0, 3}, {9, 0, 0}};
  for (const auto& c : kCases) {
    TSeriesInfo& s = store.getSeriesInfoById(c.series, c.game);
    EXPECT_EQ(s.nServerTimeStamp, c.stamp) << c.series << "/" << c.game;
    EXPECT_EQ(s.nSeriesId, c.stamp == 0 ? -1 : c.series) << c.series << "/" << c.game;
  }
}

// Details are kept one per series id and the first stays. A changed detail sent for a known id is
// dropped, in contrast to the rank entries, where the newer one replaces the older.
TEST(MatchData, SecondSeriesDetailIsIgnored) {
  LMMatchDataManager store;
  TSeriesDetail first;
  first.nSeriesId = 4;
  first.strRule = "first rules";
  TSeriesDetail second = first;
  second.strRule = "second rules";
  store.setSeriesDetail(first);
  store.setSeriesDetail(second);
  ASSERT_EQ(store.m_vecSeriesDetail.size(), 1u);
  EXPECT_EQ(store.getSeriesDetailById(4).strRule, "first rules");
  // The result is held by value, so giving the copy an id must not reach the shared empty record;
  // otherwise later misses would seem to have found series 9.
  TSeriesDetail copy = store.getEmptySeriesDetail();
  EXPECT_EQ(copy.nSeriesId, 0);
  copy.nSeriesId = 9;
  EXPECT_EQ(store.m_tEmptySeriesDetail.nSeriesId, 0);
}

// The key of a rank entry is the pair of series and game. The first three entries share a series
// or a game with one another but never both, so they must stay side by side.
TEST(MatchData, RankEntryIsReplacedAndMovedToTheEnd) {
  LMMatchDataManager store;
  auto rank = [](int series, int game, int score) {
    TSeriesPlayerRankInfo r;
    r.nSeriesId = series;
    r.nGameId = game;
    TPlayerRankInfo line;
    line.nRank = 1;
    line.nScore = score;
    r.vecPlayerRankInfo.push_back(line);
    return r;
  };
  store.setPlayerRankInfo(rank(1, 1, 10));
  store.setPlayerRankInfo(rank(1, 2, 20));
  store.setPlayerRankInfo(rank(2, 1, 30));
  // Same pair as the first entry: the old one is removed and the new one appended. The order goes
  // from (1,1), (1,2), (2,1) to (1,2), (2,1), (1,1), and the score for (1,1) becomes 40.
  store.setPlayerRankInfo(rank(1, 1, 40));
  ASSERT_EQ(store.m_vecPlayerRankInfo.size(), 3u);
  EXPECT_EQ(store.m_vecPlayerRankInfo[0].nGameId, 2);
  EXPECT_EQ(store.m_vecPlayerRankInfo[1].nSeriesId, 2);
  EXPECT_EQ(store.m_vecPlayerRankInfo[2].nSeriesId, 1);
  EXPECT_EQ(store.m_vecPlayerRankInfo[2].nGameId, 1);
  EXPECT_EQ(store.getPlayerRankInfoById(1, 1).vecPlayerRankInfo[0].nScore, 40);
}

// Selecting a series also copies the stamp of its listed entry, so the series list has to be set
// before the selection. An id of 0 or below leaves the stamp as it was, while a positive id that
// is not listed overwrites it with 0.
TEST(MatchData, SelectedSeriesBringsItsServerStamp) {
  LMMatchDataManager store;
  store.setAllSeriesInfo({Series(7, 100, 1111)});
  store.setCurSeriesId(7);
  EXPECT_EQ(store.getCurSeriesId(), 7);
  EXPECT_EQ(store.getServerTimeStamp(), 1111u);
  store.setCurSeriesId(0);
  EXPECT_EQ(store.getCurSeriesId(), 0);
  EXPECT_EQ(store.getServerTimeStamp(), 1111u);
  store.setCurSeriesId(-3);
  EXPECT_EQ(store.getServerTimeStamp(), 1111u);
  store.setCurSeriesId(8);  // not listed: the empty series' stamp
  EXPECT_EQ(store.getServerTimeStamp(), 0u);
}

TEST(MatchData, InvalidStartTimesAreIgnored) {
  LMMatchDataManager store;
  store.setCurrentGameStartTime(500);
  struct Case {
    int32_t value;
    int32_t stored;
  };
  // The cases run on one store, so the stored value carries over: the three rejected values must
  // leave the initial 500 in place before 1, the smallest accepted value, replaces it.
  const Case kCases[] = {{0, 500}, {-1, 500}, {-2147483647, 500}, {1, 1}, {900, 900}};
  for (const auto& c : kCases) {
    store.setCurrentGameStartTime(c.value);
    EXPECT_EQ(store.getCurrentGameStartTime(), c.stored) << c.value;
  }
}

// Until a server stamp arrives, the local clock in whole seconds is the answer. Afterwards it is
// the stamp plus the local seconds passed since it arrived, plus 1.
TEST(MatchData, CurrentServerTimeFollowsTheLocalClock) {
  lmtest::ScopedClock clock;
  LMMatchDataManager store;
  const int64_t local = lmtest::SettableClock::kDefaultWallMs / 1000;
  EXPECT_EQ(store.getCurrentServersTime(), local);
  clock.advance(2500);
  EXPECT_EQ(store.getCurrentServersTime(), local + 2);

  const int64_t arrival = local + 2;
  store.setOlympicServersTimeStamp(4000000000u);  // beyond int32: zero-extended
  EXPECT_EQ(store.getOlympicServersTimeStamp(), 4000000000LL);
  EXPECT_EQ(store.m_llOlympicLocalTime, arrival);
  // No local time has passed since the stamp was stored, so the constant 1 shows alone: 4000000000
  // + 0 + 1.
  EXPECT_EQ(store.getCurrentServersTime(), 4000000000LL + 1);
  clock.advance(60000);
  EXPECT_EQ(store.getCurrentServersTime(), 4000000000LL + 60 + 1);
  // The elapsed time is a plain signed difference of wall-clock readings. Now stands 60 seconds
  // before the arrival time, so the result falls below the stamp: 4000000000 - 60 + 1. Nothing
  // clamps it.
  clock.jumpWall(-120000);  // the local clock goes back
  EXPECT_EQ(store.getCurrentServersTime(), 4000000000LL - 60 + 1);
}

// Puts values that differ from the reset state into the store, so a field that reset skips shows
// up. The empty records are written to directly, because they are members that reset has to handle
// as well.
void Fill(LMMatchDataManager& store) {
  store.setAllMatchInfo({Match(1, E_MT_COMMON)});
  store.m_vecNoRVQMatchInfo = {Match(1, E_MT_COMMON)};
  store.setAllSeriesInfo({Series(7, 100, 1)});
  store.m_tEmptySeriesInfo.nMatchId = 5;
  store.m_tEmptySeriesInfo.strTitle = "kept title";
  TSeriesDetail d;
  d.nSeriesId = 7;
  store.setSeriesDetail(d);
  store.m_tEmptySeriesDetail.nHasRank = 1;
  store.m_tEmptySeriesDetail.strRule = "kept rule";
  TSeriesPlayerRankInfo r;
  r.nSeriesId = 7;
  store.setPlayerRankInfo(r);
  store.m_tEmptyPlayerRankInfo.nMatchId = 3;
  store.m_tEmptyTicketStrInfo.nSeries_id = 4;
  store.m_tEmptyTicketStrInfo.vecTicketStrInfo = {"x"};
  store.setMarqueeData({"line"});
  store.setUseTicketInfo({TTicketNotice()});
  TAlertTimeInfo a;
  a.nSeries_id = 7;
  store.setAllAlertTime({a});
  TTicketStrInfo t;
  t.nSeries_id = 7;
  store.setTicketStrInfo({t});
  store.setCurMatchId(1);
  // Has to follow setAllSeriesInfo: the selection copies stamp 1 from the listed series 7, which
  // makes the later check for stamp 0 meaningful.
  store.setCurSeriesId(7);
  store.setLeftStartTime(30);
  store.setCurrentGameStartTime(1000);
  store.setStartTimeInterval(15);
  store.setRVQMatchId(9);
  store.setCurrentTabIndex(2);
  store.m_bIsAnonymousMatch = true;
  // Also records the local arrival time, so this one call fills both values that the reset must
  // bring back to 0.
  store.setOlympicServersTimeStamp(123);
  store.m_nMatchRulePanelAuto = 1;
  store.setIsCanShowMatchRemind(false);
  TOfflineTicketInfo ticket;
  ticket.iMatchID = 9;
  ticket.strName = "N";
  store.setOfflineTicketInfo(ticket);
  TStartGameInfo start;
  start.tSvrInfo.nRoomId = 6;
  start.strTicketKey = "key";
  store.setStartGameInfo(start);
  store.m_tIdentityInfo.bHasIdent = true;
}

// The flag decides about two values, the tab index and the game start time; the rest behaves the
// same in both passes. A new store per pass keeps the first reset from hiding what the second one
// leaves behind.
TEST(MatchData, ResetKeepsTabAndStartTimeOnlyWhenAsked) {
  for (bool resetAll : {false, true}) {
    SCOPED_TRACE(resetAll);
    LMMatchDataManager store;
    Fill(store);
    store.reset(resetAll);
    EXPECT_TRUE(store.m_vecNoRVQMatchInfo.empty());
    EXPECT_TRUE(store.getAllMatchInfo().empty());
    EXPECT_TRUE(store.getAllSeriesInfo().empty());
    EXPECT_EQ(store.m_tEmptySeriesInfo.nMatchId, 0);
    EXPECT_EQ(store.m_tEmptySeriesInfo.nSeriesId, -1);
    // The empty record is reset through its numbers and keeps its text, so a title written into it
    // outlives the reset.
    EXPECT_EQ(store.m_tEmptySeriesInfo.strTitle, "kept title");
    EXPECT_TRUE(store.m_vecSeriesDetail.empty());
    EXPECT_EQ(store.m_tEmptySeriesDetail.nHasRank, 0);
    EXPECT_EQ(store.m_tEmptySeriesDetail.strRule, "kept rule");
    EXPECT_TRUE(store.m_vecPlayerRankInfo.empty());
    EXPECT_EQ(store.m_tEmptyPlayerRankInfo.nMatchId, 0);
    EXPECT_EQ(store.m_tEmptyTicketStrInfo.nSeries_id, -1);
    EXPECT_TRUE(store.m_tEmptyTicketStrInfo.vecTicketStrInfo.empty());
    EXPECT_TRUE(store.getMarqueeData().empty());
    EXPECT_TRUE(store.getUseTicketInfo().empty());
    EXPECT_TRUE(store.m_vecTicketStrInfo.empty());
    EXPECT_EQ(store.getCurMatchId(), 0);
    EXPECT_EQ(store.getCurSeriesId(), 0);
    EXPECT_EQ(store.getLeftStartTime(), 0);
    EXPECT_EQ(store.getServerTimeStamp(), 0u);
    EXPECT_EQ(store.getStartTimeInterval(), 0);
    EXPECT_EQ(store.getRVQMatchId(), -1);
    EXPECT_EQ(store.getOlympicServersTimeStamp(), 0);
    EXPECT_EQ(store.m_llOlympicLocalTime, 0);
    EXPECT_EQ(store.m_nMatchRulePanelAuto, 0);
    EXPECT_TRUE(store.getIsCanShowMatchRemind());
    EXPECT_EQ(store.getCurrentTabIndex(), resetAll ? 0 : 2);
    EXPECT_EQ(store.getCurrentGameStartTime(), resetAll ? 0 : 1000);
    // Never touched by a reset.
    ASSERT_NE(store.getAlertTimeBySeriesId(7), nullptr);
    EXPECT_EQ(store.getOfflineTicketInfo().iMatchID, 9);
    EXPECT_EQ(store.getStartGameInfo().tSvrInfo.nRoomId, 6);
    EXPECT_TRUE(store.getIsAnonymousMatch());
    EXPECT_TRUE(store.m_tIdentityInfo.bHasIdent);
  }
}

// The reset methods of these records are partial: they clear numbers and certain lists but leave
// most texts alone. Code that reuses a record must overwrite those texts itself.
TEST(MatchRecords, ResetsKeepWhatTheyMust) {
  TMatchInfo m = Match(3, E_MT_CHALLENGE);
  m.nOnlineNum = 8;
  m.reset();
  EXPECT_EQ(m.nMatchId, 0);
  EXPECT_EQ(m.nMatchType, 0);
  EXPECT_EQ(m.nOnlineNum, 0);
  EXPECT_EQ(m.strTitle, "match 3");

  TSeriesDetail d;
  d.nSeriesId = 3;
  d.nInterval = 60;
  d.vecBonusGroup.resize(2);
  d.vecBonusGroupNew.resize(1);
  d.strBonusDesc = "prizes";
  d.reset();
  EXPECT_EQ(d.nSeriesId, 0);
  EXPECT_EQ(d.nInterval, 0);
  EXPECT_TRUE(d.vecBonusGroup.empty());
  // Of the two bonus lists, reset empties vecBonusGroup and leaves vecBonusGroupNew with its one
  // entry.
  EXPECT_EQ(d.vecBonusGroupNew.size(), 1u);
  EXPECT_EQ(d.strBonusDesc, "prizes");

  TOfflineTicketInfo t;
  t.iTicketNum = 2;
  t.strName = "Name";
  t.strIDCard = "id";
  t.strPhone = "phone";
  t.strEmail = "mail";
  t.strAddress = "address";
  t.bHasName = true;
  t.reset();
  EXPECT_EQ(t.iTicketNum, 0);
  // The name is the one text cleared here, together with its flag bHasName; the four other
  // personal texts stay in the record.
  EXPECT_TRUE(t.strName.empty());
  EXPECT_FALSE(t.bHasName);
  EXPECT_EQ(t.strIDCard, "id");
  EXPECT_EQ(t.strPhone, "phone");
  EXPECT_EQ(t.strEmail, "mail");
  EXPECT_EQ(t.strAddress, "address");

  TPlayerRankInfo line;
  line.nRank = 4;
  line.nScore = 9;
  line.strNick = "nick";
  line.reset();
  // A reset rank is -1 and not 0, so it differs from the score, which goes back to 0.
  EXPECT_EQ(line.nRank, -1);
  EXPECT_EQ(line.nScore, 0);
  EXPECT_EQ(line.strNick, "nick");

  TStartGameInfo s;
  s.tSvrInfo.nGameId = 5;
  s.strTicketKey = "key";
  s.reset();
  EXPECT_EQ(s.tSvrInfo.nGameId, 0);
  EXPECT_EQ(s.strTicketKey, "key");

  TSeriesInfo series = Series(4, 5, 6);
  series.strTitle = "t";
  series.vecTicketInfo.resize(1);
  series.reset();
  EXPECT_EQ(series.nSeriesId, -1);
  EXPECT_EQ(series.tCurGame.nGameInfoId, 0);
  EXPECT_EQ(series.nServerTimeStamp, 0u);
  EXPECT_TRUE(series.vecTicketInfo.empty());
  EXPECT_EQ(series.strTitle, "t");
}

// A text longer than its array is cut so that a terminating zero still fits, and the length field
// holds the cut length without that zero. 300 characters of name become 127, and 32 of phone
// become 31.
TEST(MatchRecords, TicketActivationTextsAreCutToTheirArrays) {
  TReqActiveTicket req;
  req.setName(std::string(300, 'n'));
  EXPECT_EQ(req.nNameLen, 127);
  EXPECT_EQ(std::string(req.szName), std::string(127, 'n'));
  req.setIdent("110101199001011234");
  EXPECT_EQ(req.nIdentLen, 18);
  req.setAddress(std::string(600, 'a'));
  EXPECT_EQ(req.nAddressLen, 511);
  EXPECT_EQ(req.szAddress[511], '\0');
  req.setPhone(std::string(32, '1'));
  EXPECT_EQ(req.nPhoneLen, 31);
  req.setMail("a@b");
  EXPECT_EQ(std::string(req.szMail), "a@b");
  req.setReserved(std::string(64, 'r'));
  EXPECT_EQ(req.nReservedLen, 63);
  // Writes a short text over the 127 characters from before. It must end with its own zero, or the
  // old tail would be read as part of the name.
  req.setName("short");
  EXPECT_EQ(std::string(req.szName), "short");
  EXPECT_EQ(req.nNameLen, 5);
}

}  // namespace
