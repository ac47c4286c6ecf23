// The welfare centre's stores and the bankrupt-care notice.
#include "Data/Sub/WelfareDuobaoData.h"

#include <gtest/gtest.h>

#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/WelfareRecommendData.h"
#include "Data/Sub/WelfareWeeklyReportData.h"
#include "support/LogCapture.h"
#include "support/SettableClock.h"

namespace welfare_data_test {

// Builds a draw from the fields that the lookups and the sorting use. In the tests below state 3
// is an open period and state 2 a drawn one.
WelfareDuobaoInfo Draw(int32_t id, int32_t period, int16_t state, int32_t showIndex = -1) {
  WelfareDuobaoInfo info;
  info.iDuobaoID = id;
  info.dwCurPeriod = period;
  info.nDuoBaoState = state;
  info.nShowIndex = showIndex;
  return info;
}

TEST(CWelfareDuobaoData, DrawKeys) {
  // The key is the draw id times 1000000 plus the period: 12 * 1000000 + 345. Keys sort by draw
  // and then by period, as long as the period stays below 1000000.
  EXPECT_EQ(welfareDrawKey(12, 345), 12000345);
  EXPECT_LT(welfareDrawKey(12, 1), welfareDrawKey(12, 345));
  // The highest period still sorts before the next draw: 12999999 against 13000000.
  EXPECT_LT(welfareDrawKey(12, 999999), welfareDrawKey(13, 0));
  // Draw ids above 2147 neither overflow nor meet another draw.
  EXPECT_EQ(welfareDrawKey(3000, 7), 3000000007LL);
  EXPECT_NE(welfareDrawKey(3000, 7), welfareDrawKey(-1294, 7));
  // Even the largest 32-bit id with the highest period fits a 64-bit key.
  EXPECT_EQ(welfareDrawKey(2147483647, 999999), 2147483647LL * 1000000 + 999999);
}

TEST(CWelfareDuobaoData, UpdatesOfPresentAndAbsentDraws) {
  CWelfareDuobaoData draws;
  lmtest::LogCapture log;
  // The overloads that carry only some fields change a draw that is already stored. For an absent
  // one they add no entry, as a half-filled draw would otherwise appear in the list.
  draws.updateWelfareDuobaoList(12, 345, 1, 2, 3, 4);
  EXPECT_TRUE(log.contains("CWelfareDuobaoData::updateWelfareDuobaoList, iDuobaoID = 12, CurPeriod = 345"));
  draws.updateWelfareDuobaoList(12, 345, std::string("desc"));
  draws.updateWelfareDuobaoList(12, 345, 5, 6);
  EXPECT_TRUE(draws.getList().empty());

  log.clear();
  // The overload with a whole record does insert, under the key made from id and period.
  draws.updateWelfareDuobaoList(12, 345, Draw(12, 345, 3));
  EXPECT_TRUE(log.contains("iDuobaoID = 12, CurPeriod = 345"));
  ASSERT_EQ(draws.getList().size(), 1u);
  EXPECT_EQ(draws.getList().begin()->first, welfareDrawKey(12, 345));

  draws.updateWelfareDuobaoList(12, 345, 10, 2, 1, 1);
  draws.updateWelfareDuobaoList(12, 345, std::string("rules"));
  WelfareDuobaoInfo stored = draws.getWelfareDuobaoInfo(12, 345);
  EXPECT_EQ(stored.dwBoughtNum, 10);
  EXPECT_EQ(stored.dwAwardStatus, 1);
  EXPECT_EQ(stored.strDesc, "rules");
  // The form with two numbers sets the player's own counts. The record is fetched again afterwards
  // because "stored" is a copy and does not follow the list.
  draws.updateWelfareDuobaoList(12, 345, 7, 3);
  stored = draws.getWelfareDuobaoInfo(12, 345);
  EXPECT_EQ(stored.dwMyBoughtTimes, 7);
  EXPECT_EQ(stored.dwMyTodayBuyNum, 3);
  // Draw 12 exists, but not with period 346. An id of -1 marks the record as not found.
  EXPECT_EQ(draws.getWelfareDuobaoInfo(12, 346).iDuobaoID, -1);
}

TEST(CWelfareDuobaoData, DrawByIdPrefersTheOpenPeriod) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int16_t>> periods;  // period, state
    bool found;
    int32_t period;
  };
  // An open period wins even over later ones: 4 is chosen although 6 has been drawn. Without an
  // open period the highest drawn one is taken, and periods in other states are never returned.
  const Case kCases[] = {
      {"open wins", {{5, 2}, {4, 3}, {6, 2}}, true, 4},
      {"latest drawn", {{5, 2}, {6, 2}}, true, 6},
      {"other states", {{5, 1}, {6, 0}}, false, 0},
  };
  for (const auto& c : kCases) {
    CWelfareDuobaoData draws;
    WelfareDuobaoMap list;
    for (const auto& [period, state] : c.periods) list[welfareDrawKey(12, period)] = Draw(12, period, state);
    // Another draw's open period must not be picked when draw 12 is asked for.
    list[welfareDrawKey(13, 1)] = Draw(13, 1, 3);
    draws.setWelfareDuobaoList(list);
    // Starts out as a foreign draw to show that a failed search also overwrites it, leaving id -1
    // and period 0.
    WelfareDuobaoInfo out = Draw(99, 99, 3);
    EXPECT_EQ(draws.getWelfareDuobaoInfoById(12, out), c.found) << c.what;
    EXPECT_EQ(out.dwCurPeriod, c.period) << c.what;
    if (!c.found) {
      EXPECT_EQ(out.iDuobaoID, -1) << c.what;
    }
  }
}

TEST(CWelfareDuobaoData, SortedListAndServerTime) {
  CWelfareDuobaoData draws;
  draws.setWelfareDuobaoList({{welfareDrawKey(1, 1), Draw(1, 1, 3, 2)},
                              {welfareDrawKey(2, 1), Draw(2, 1, 3, 0)},
                              {welfareDrawKey(3, 1), Draw(3, 1, 3, 1)}});
  // The entry under 9 must vanish, since the call replaces the map's content. The new keys are the
  // show indexes, so draw 2 with show index 0 comes first.
  std::map<int, WelfareDuobaoInfo> sorted{{9, Draw(9, 9, 9)}};
  draws.getSortedWelfareDuobaoList(sorted);
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].iDuobaoID, 2);
  EXPECT_EQ(sorted[1].iDuobaoID, 3);
  EXPECT_EQ(sorted[2].iDuobaoID, 1);

  lmtest::ScopedClock clock;
  // The test clock counts in milliseconds and the server time in seconds.
  const uint32_t local = static_cast<uint32_t>(lmtest::SettableClock::kDefaultWallMs / 1000);
  EXPECT_EQ(draws.getCurServerTime(), local);  // no stamp: the local time
  // The stamp is carried forward by the time elapsed since it was set: 5000 plus 7000 ms gives
  // 5007.
  draws.setServerTime(5000);
  clock.advance(7000);
  EXPECT_EQ(draws.getCurServerTime(), 5007u);
}

// Copy construction and assignment differ: the constructor takes the winner only when
// nLuckyPlayerNum is not 0, while assignment takes it regardless. Swapping one for the other
// changes what is kept.
TEST(WelfareDuobaoInfo, CopyTakesTheWinnerOnlyWhenThereIsOne) {
  WelfareDuobaoInfo source = Draw(1, 1, 3);
  source.stLuckyPlayer.strName = "lucky";
  const WelfareDuobaoInfo withoutWinner(source);
  EXPECT_EQ(withoutWinner.stLuckyPlayer.strName, "");
  EXPECT_EQ(withoutWinner.iDuobaoID, 1);
  source.nLuckyPlayerNum = 1;
  const WelfareDuobaoInfo withWinner(source);
  EXPECT_EQ(withWinner.stLuckyPlayer.strName, "lucky");
  WelfareDuobaoInfo assigned;
  source.nLuckyPlayerNum = 0;
  assigned = source;
  EXPECT_EQ(assigned.stLuckyPlayer.strName, "lucky");
}

TEST(CWelfareDuobaoRecordData, PagesOfFour) {
  CWelfareDuobaoRecordData records;
  std::map<int, WelfareDuobaoInfo> stored;
  // Indexes 0 to 5 hold draws 1 to 6. With four records to a page, page 1 starts at index 4 and
  // has only two.
  for (int index = 0; index < 6; ++index) stored[index] = Draw(index + 1, 1, 2);
  records.setBuyRecords(6, stored);
  std::map<int, WelfareDuobaoInfo> page;
  EXPECT_EQ(records.getBuyRecordPage(1, page), 0);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page.begin()->first, 4);
  EXPECT_EQ(page.rbegin()->first, 5);
  stored.erase(2);
  records.setBuyRecords(6, stored);
  // Index 2 is below the total of 6 but missing, so page 0 is incomplete and gives -1. Page 2
  // would start at 8, past the end, which counts as a valid empty page.
  EXPECT_EQ(records.getBuyRecordPage(0, page), -1);
  EXPECT_EQ(records.getBuyRecordPage(2, page), 0);
  EXPECT_TRUE(page.empty());
  // Four times this page number exceeds a 32-bit int, yet the page must still count as past the
  // end and not wrap round to a stored one.
  EXPECT_EQ(records.getBuyRecordPage(2147483647, page), 0);
}

TEST(CWelfareDuobaoLuckyPlayerData, PagesAndPeriods) {
  CWelfareDuobaoLuckyPlayerData players;
  std::map<int, WelfareDuobaoLuckyPlayer> stored;
  for (int index = 0; index < 3; ++index) {
    stored[index].dwCurPeriod = 10 + index;
    stored[index].strName = "p" + std::to_string(index);
  }
  // The total is 5 but only indexes 0 to 2 are stored, as when later pages have not arrived yet.
  players.setLuckyPlayers(7, 5, stored);
  std::map<int, WelfareDuobaoLuckyPlayer> page;
  // The arguments are draw, first index and count. Result -2 means the store holds another draw, 1
  // a start at or past the total, -1 a gap in the page and 0 a complete page.
  EXPECT_EQ(players.getLuckyPlayerPage(8, 0, 2, page), -2);
  EXPECT_TRUE(page.empty());
  EXPECT_EQ(players.getLuckyPlayerPage(7, 5, 2, page), 1);
  EXPECT_EQ(players.getLuckyPlayerPage(7, 2, 2, page), -1);  // index 3 is below the total but missing
  EXPECT_TRUE(page.empty());
  EXPECT_EQ(players.getLuckyPlayerPage(7, 1, 2, page), 0);
  EXPECT_EQ(page.size(), 2u);

  WelfareDuobaoLuckyPlayer out;
  EXPECT_FALSE(players.getLuckyPlayerByPeriod(8, 11, out));
  EXPECT_TRUE(players.getLuckyPlayerByPeriod(7, 11, out));
  EXPECT_EQ(out.strName, "p1");
  // True here only says that the draw matches. Period 99 has no winner, so a caller that needs one
  // must also look at the period in "out".
  EXPECT_TRUE(players.getLuckyPlayerByPeriod(7, 99, out));
  EXPECT_EQ(out.strName, "p1");  // unchanged when no winner of that period
}

TEST(CWelfareDuobaoLuckyPlayerData, PagesOfOneDrawGatherAndAnotherDrawStartsAfresh) {
  CWelfareDuobaoLuckyPlayerData players;
  std::map<int, WelfareDuobaoLuckyPlayer> first, second;
  for (int index = 0; index < 4; ++index) first[index].dwCurPeriod = 20 - index;
  second[4].dwCurPeriod = 16;
  players.setLuckyPlayers(7, 5, first);
  players.setLuckyPlayers(7, 5, second);
  std::map<int, WelfareDuobaoLuckyPlayer> page;
  EXPECT_EQ(players.getLuckyPlayerPage(7, 0, 4, page), 0) << "the first page stays";
  // Four entries are asked for from index 4, but the total of 5 cuts the page to one, so nothing
  // counts as missing.
  EXPECT_EQ(players.getLuckyPlayerPage(7, 4, 4, page), 0);
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[4].dwCurPeriod, 16);
  // Storing another draw throws away the players of draw 7. Only index 1 of draw 8 is present, so
  // a page from index 0 has a gap.
  players.setLuckyPlayers(8, 2, {{1, WelfareDuobaoLuckyPlayer()}});
  EXPECT_EQ(players.getLuckyPlayerPage(8, 0, 2, page), -1) << "draw 7's index 0 is gone";
  EXPECT_EQ(players.m_mapPlayers.size(), 1u);
}

TEST(CWelfareLotteryCodeData, CodesKeepTheirStoredIndexes) {
  CWelfareLotteryCodeData codes;
  codes.setLotteryCodes(7, 3, 4, 1005, {{0, 1001}, {1, 1002}});
  // The second batch overlaps the first at index 1. The code stored first, 1002, wins over 9999,
  // and only the new indexes 2 and 3 are added.
  codes.setLotteryCodes(7, 3, 4, 1005, {{1, 9999}, {2, 1003}, {3, 1004}});
  std::map<int, int32_t> page;
  EXPECT_EQ(codes.getLotteryCodePage(7, 3, 0, 4, page), 0);
  EXPECT_EQ(page, (std::map<int, int32_t>{{0, 1001}, {1, 1002}, {2, 1003}, {3, 1004}}));
  // The codes belong to one draw and one period together, and a mismatch in either gives -2. The
  // total and the lucky code answer 0 in that case.
  EXPECT_EQ(codes.getLotteryCodePage(7, 4, 0, 4, page), -2);
  EXPECT_EQ(codes.getLotteryCodePage(8, 3, 0, 4, page), -2);
  EXPECT_EQ(codes.getLotteryCodeTotal(7, 3), 4);
  EXPECT_EQ(codes.getLotteryCodeTotal(7, 4), 0);
  EXPECT_EQ(codes.getLuckyCode(7, 3), 1005);
  EXPECT_EQ(codes.getLuckyCode(6, 3), 0);
  // An empty batch for the same draw and period raises the total to 6 and adds no codes. The page
  // from index 3 now needs 4 and 5 as well, which are missing.
  codes.setLotteryCodes(7, 3, 6, 1005, {});
  EXPECT_EQ(codes.getLotteryCodePage(7, 3, 3, 3, page), -1);
  codes.reset();
  EXPECT_EQ(codes.iDuobaoID, -1);
  EXPECT_TRUE(codes.m_mapCodes.empty());
}

TEST(CWelfareDuobaoAward, FirstAwardOfAMessageStays) {
  CWelfareDuobaoAward awards;
  LMRewardItemInfo first;
  first.iDuobao = 7;
  first.iPeriod = 3;
  first.strText1 = "first";
  LMRewardItemInfo second = first;
  second.strText1 = "second";
  lmtest::LogCapture log;
  // Awards are kept by message id, so a repeat of message 20 must not replace the award already
  // held.
  awards.updateWelfareAward(20, first);
  awards.updateWelfareAward(20, second);
  EXPECT_EQ(awards.getAward(20).strText1, "first");
  EXPECT_TRUE(log.contains("CWelfareDuobaoAward::updateWelfareAward, nMsgID = 20, iDuobao = 7, iPeriod = 3"));

  LMRewardItemInfo other;
  other.iDuobao = 8;
  // Message 10 is stored after 20 but is offered first, so the order of arrival does not matter.
  awards.updateWelfareAward(10, other);
  EXPECT_EQ(awards.getUnshownAward().iDuobao, 8);  // lowest message id first
  awards.setAwardShown(10);
  EXPECT_EQ(awards.getUnshownAward().strText1, "first");
  awards.setAwardShown(20);
  // Message 30 was never stored, and marking it brings up no award. With 10 and 20 shown, the
  // answer is the empty record with draw id -1.
  awards.setAwardShown(30);
  EXPECT_EQ(awards.getUnshownAward().iDuobao, -1);
  // Lookups by draw and period still find an award that has been shown. Marking it only takes it
  // out of the unshown search.
  EXPECT_EQ(awards.getAwardMsgId(7, 3), 20);
  EXPECT_EQ(awards.getAwardMsgId(7, 4), -1);
  EXPECT_EQ(awards.getAwardByDraw(7, 3).strText1, "first");
  EXPECT_EQ(awards.getAwardByDraw(9, 9).nMsgID, -1);
  EXPECT_EQ(awards.getAward(99).nMsgID, -1);
}

TEST(CWelfareRecommendData, Slots) {
  CWelfareRecommendData area;
  WelfareShowItem items[CWelfareRecommendData::kMaxItems];
  // Index 7 is the last of the eight slots, so this also checks that the copy reaches the end of
  // the array.
  items[7].strTitle = "last";
  area.setRecommendInfo(8, items);
  ASSERT_NE(area.getRecommendItem(7), nullptr);
  EXPECT_EQ(area.getRecommendItem(7)->strTitle, "last");
  EXPECT_EQ(area.getRecommendItem(8), nullptr);
  EXPECT_EQ(area.getRecommendItem(-1), nullptr);
  // A count above the number of slots is cut to 8, so neither the copy nor a later lookup goes
  // past the array.
  area.setRecommendInfo(20, items);
  EXPECT_EQ(area.nCount, 8);
  EXPECT_EQ(area.getRecommendItem(8), nullptr);
  // Lookups are bounded by the current count and not by the size of the array: with a count of 2,
  // slot 2 is refused although it held an item before.
  area.setRecommendInfo(2, items);
  EXPECT_EQ(area.getRecommendItem(2), nullptr);
  // The getter returns the object itself, not a copy, so changes made through it reach the store.
  EXPECT_EQ(&area.getWefareRecommendInfo(), &area);
}

TEST(CWelfareWeeklyReportData, FamousPlayersAndReset) {
  CWelfareWeeklyReportData report;
  WelfareSpecPerson person;
  person.dwGameUin = 55;
  person.iAccountType = 2;
  person.iClientType = 3;
  report.vecSpecPerson.push_back(person);
  int32_t account = 0;
  int32_t client = 0;
  // The person is already in the list, but nBigNamesNum is 0, and that count decides whether the
  // list is searched at all.
  EXPECT_FALSE(report.findSpecPerson(55, account, client));  // the part is not present
  report.nBigNamesNum = 1;
  EXPECT_TRUE(report.findSpecPerson(55, account, client));
  EXPECT_EQ(account, 2);
  EXPECT_EQ(client, 3);
  EXPECT_FALSE(report.findSpecPerson(56, account, client));
  report.strDate = "2026-01-04";
  report.vecMyAward.resize(2);
  report.reset();
  EXPECT_EQ(report.nBigNamesNum, 0);
  EXPECT_TRUE(report.strDate.empty());
  EXPECT_TRUE(report.vecMyAward.empty());
  EXPECT_TRUE(report.vecSpecPerson.empty());
}

TEST(CBankruptCareInfoManager, NoticeAndBeanEarningState) {
  CBankruptCareInfoManager care;
  EXPECT_FALSE(care.getData().m_bHasData);
  BankruptCareInfo notice;
  notice.m_eType = 101;
  notice.m_strTitle = "broke";
  notice.m_nTaskID = 9;
  // Set against its default so that the reset below visibly turns it back to true.
  notice.m_bUTF8 = false;
  lmtest::LogCapture log;
  care.setData(notice);  // the info's own flag is false; the store has data now
  EXPECT_TRUE(care.getData().m_bHasData);
  EXPECT_EQ(care.getData().m_strTitle, "broke");
  EXPECT_TRUE(log.contains("CBankruptCareInfoManager::setData nType=101, Title=broke"));
  // These values live beside the notice, not in it, and so they follow a different reset.
  care.setTaoDouStatus(1);
  care.setEndTimeStamp(2);
  care.setSceneId(3);
  care.m_nValue1 = 4;
  care.m_vecEntries = {5};

  // Puts only the notice back to its defaults, among them task id -1 and both text flags true. The
  // status, end time and scene id must outlive it.
  care.resetCmdData();
  EXPECT_EQ(care.getData().m_eType, 0);
  EXPECT_TRUE(care.getData().m_bUTF8);
  EXPECT_TRUE(care.getData().m_bRichContent);
  EXPECT_EQ(care.getData().m_nTaskID, -1);
  EXPECT_FALSE(care.getData().m_bHasData);
  EXPECT_EQ(care.getTaoDouStatus(), 1);
  EXPECT_EQ(care.getEndTimeStamp(), 2);
  EXPECT_EQ(care.getSceneId(), 3);

  // Stores a notice again so that the full reset has both a notice and the surrounding values to
  // clear.
  care.setData(notice);
  care.resetAllData();
  EXPECT_FALSE(care.getData().m_bHasData);
  EXPECT_EQ(care.getTaoDouStatus(), 0);
  EXPECT_EQ(care.getEndTimeStamp(), 0);
  EXPECT_EQ(care.getSceneId(), 0);
  EXPECT_EQ(care.m_nValue1, 0);
  EXPECT_TRUE(care.m_vecEntries.empty());
  EXPECT_TRUE(log.contains("CBankruptCareInfoManager::resetAllData"));
}

}  // namespace welfare_data_test
