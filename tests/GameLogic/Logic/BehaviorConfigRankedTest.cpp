// The ranked-play tables of the configuration unit: the common competitive settings and the
// newbie gift bag from their INI tables, and the tiers, tier rewards, display texts and
// strategies from their binary record tables, each read at program start and after its
// download, each keeping the data store's content when its table is missing or refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RetentionData.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ProgramDir.h"
#include "support/KelpTableWriter.h"
#include "support/LogCapture.h"
#include "support/TableKit.h"
#include "support/TempDir.h"

namespace {

using lmtest::KelpTableWriter;
using lmtest::RecordBytes;
using NLogic::CBehaviorConfigFile;

// The store belongs to the data manager singleton, so a test that writes through this pointer
// changes the same object the unit under test fills.
LMCompetitiveData* Ranked() { return LMDataManager::GetInstancePtr()->getCompetitiveData(); }

// The ranked data and the gift bag are singletons that outlive a test, so every field the tests
// below touch is put back by hand. A field that a parser starts to fill needs a line here too, or
// its value leaks into the next test.
void ResetRankedStore() {
  LMCompetitiveData* ranked = Ranked();
  ranked->m_nMaxPower = ranked->m_nSecondPerPower = ranked->m_nTicketPower = 0;
  ranked->m_vecReliveDiamond.clear();
  ranked->m_nGameingScore = 0;
  ranked->m_nPower = ranked->m_nPowerTimer = 0;
  ranked->m_mapGameingCardPoint.clear();
  ranked->m_stFightInfor = FightInfo_Competitive();
  ranked->m_mapWinningScore.clear();
  // The two trusteeship times start at non-zero values, which lets a test tell a time that was
  // never read (1000) from one read as a missing key (0).
  ranked->m_nHandClickTrustGiveTime = 1000;
  ranked->m_nTimeoutTrustGiveTime = 10000;
  ranked->m_vecFightDuan.clear();
  ranked->m_mapFightDuanReward.clear();
  ranked->m_mapFightDisplay.clear();
  ranked->m_vecFightStrategy.clear();
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  gift->clear();
  gift->nActiveTime = gift->nAwardTime = 0;
}

// A tier row: gate, id, name, star, total stars, five pairs, three values.
RecordBytes TierRow(int id, int name, int star, int total, const std::vector<std::pair<int, int>>& pairs, int v1 = 0,
                    int v2 = 0, int v3 = 0) {
  // The row must come to 72 bytes, the record size given to the tier tables: five leading numbers
  // (20), five pairs (40) and three values (12). The first number, the gate, is written as 0.
  RecordBytes row;
  row.i32(0).i32(id).i32(name).i32(star).i32(total);
  // Five pairs are written whatever the caller passes, so the three values after them keep their
  // offsets. Missing pairs become 0,0, and a sixth pair would be ignored.
  for (size_t i = 0; i < 5; ++i) {
    const auto pair = i < pairs.size() ? pairs[i] : std::make_pair(0, 0);
    row.i32(pair.first).i32(pair.second);
  }
  return row.i32(v1).i32(v2).i32(v3);
}

// A record is built from integers, so a float column is written through its bit pattern. The bytes
// are copied with memcpy because a cast would convert the value: 0.5f would become 0 instead of
// 0x3F000000.
int32_t FloatBits(float value) {
  int32_t bits = 0;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

// Each test gets an empty program folder, reset stores and a unit that has been entered. Tests put
// files into the folder and then make the unit read them through a download notice, the program
// start or a direct parser call.
class RankedConfigTest : public ::testing::Test {
protected:
  // The members are built before this body runs, so the record tables' manager already exists when
  // the program folder is set. The folder and the clean stores come before onEnter, so the unit
  // never starts on the data of an earlier test.
  RankedConfigTest() {
    lm::SetProgramDir(dir.path());
    ResetRankedStore();
    component.add(CBehaviorConfigFile::kUnitName, &unit);
    unit.onEnter();
  }
  // The unit leaves first, while the folder and the component still exist, because members are
  // destroyed after this body. Message handlers, stores and the program folder are global, so they
  // are cleared here for the next test.
  ~RankedConfigTest() override {
    unit.onExit();
    NovaMsgManager::GetInstance()->clearHandlers();
    ResetRankedStore();
    lm::SetProgramDir("");
  }

  // The table id is used as an index into the list of tables, and the file name comes from that
  // entry. The test therefore writes to the name the list gives and not to one spelled out here.
  void writeTable(int tableId, const KelpTableWriter& table) {
    dir.write(std::string("bincfg/") + s_AllResTable[tableId].fileName, table.build());
  }
  // The result of the removal is ignored, so removing a table that was not written does no harm.
  void removeTable(int tableId) {
    std::remove(dir.file(std::string("bincfg/") + s_AllResTable[tableId].fileName).c_str());
  }

  // Members are destroyed in reverse order, so the folder, declared first, outlasts everything
  // that may still read from it.
  lmtest::TempDir dir;
  tablekit::TableKit kit;
  // The record tables of this test's folder, for a client of version 100.
  std::unique_ptr<LMConfigMgr> records = std::make_unique<LMConfigMgr>(100);
  // Declared before the component that holds a pointer to it, and so destroyed after it.
  CBehaviorConfigFile unit;
  novatest::ScopedUnitComponent component;  // last: released before the units go
};

// ---- the common settings ----

TEST_F(RankedConfigTest, CommonSettingsFillPowerRelivesTrusteeshipAndWinningScores) {
  LMCompetitiveData* ranked = Ranked();
  ranked->m_nGameingScore = 77;
  dir.write("Config/FightCommonConfig.ini",
            "[PowerBase]\npower_timer_max=5\n[PowerRecover]\nreover_time=1800\n[Base]\nReqPowerPerFight=1\n"
            "[Relive]\ncount=3\nDiamond0=10\nDiamond1=20\n"
            "[GiveCardTime]\nHAND_CLICK_TRUST=3000\nTIMEOUT_TRUST=15000\n"
            "[WinningScore]\nwinScoreCnt=3\nwinning_score1=500\nwinning_score2=1000\nwinning_score3=1500\n"
            "winning_score4=9\n");
  // The first argument selects the table: 632 is the common settings, 636 the gift bag, 727 the
  // tiers, 728 the rewards, 730 the display texts and 743 the strategies.
  unit.onTransformCfgDownloaded(632, true, "");
  EXPECT_EQ(ranked->m_nMaxPower, 5);
  EXPECT_EQ(ranked->m_nSecondPerPower, 1800);
  EXPECT_EQ(ranked->m_nTicketPower, 1);
  // The count decides the length, not the keys that are present: count=3 reads Diamond0 to
  // Diamond2, and Diamond2 is not in the text. These names count from 0, the winning scores from
  // 1.
  EXPECT_EQ(ranked->m_vecReliveDiamond, (std::vector<int32_t>{10, 20, 0})) << "a missing price is 0";
  EXPECT_EQ(ranked->m_stFightInfor.iMaxRescueCount, 3);
  EXPECT_EQ(ranked->m_nHandClickTrustGiveTime, 3000);
  EXPECT_EQ(ranked->m_nTimeoutTrustGiveTime, 15000);
  // winning_score4 is in the text but lies past winScoreCnt=3, so it must not appear.
  EXPECT_EQ(ranked->m_mapWinningScore, (std::map<int32_t, int32_t>{{1, 500}, {2, 1000}, {3, 1500}}));

  // A new copy without relives or winning scores empties both; defaults are 0.
  dir.write("Config/FightCommonConfig_OL.ini", "[WinningScore]\nwinScoreCnt=0\nwinning_score1=5\n");
  // Both files now exist and the _OL copy wins as a whole. Keys it lacks are not filled in from
  // the first file: the power limit falls from 5 to 0 and the click time from 3000 to 0, not back
  // to the 1000 set by the reset.
  unit.onTransformCfgDownloaded(632, true, "");
  EXPECT_TRUE(ranked->m_vecReliveDiamond.empty());
  EXPECT_TRUE(ranked->m_mapWinningScore.empty());
  EXPECT_EQ(ranked->m_stFightInfor.iMaxRescueCount, 0);
  EXPECT_EQ(ranked->m_nMaxPower, 0);
  EXPECT_EQ(ranked->m_nHandClickTrustGiveTime, 0);
}

// Settings and server state share one store, even one structure: in m_stFightInfor the rescue
// limit comes from the table, while hearts and score come from the server. A parser that reset the
// whole structure or store before filling it would wipe a running game.
TEST_F(RankedConfigTest, ACopyDownloadedAfterLoginKeepsWhatTheServerSaid) {
  LMCompetitiveData* ranked = Ranked();
  dir.write("Config/FightCommonConfig.ini", "[PowerBase]\npower_timer_max=5\n[Relive]\ncount=1\nDiamond0=10\n");
  // The first read happens before the server state is set below, the same order as a start
  // followed by a login.
  unit.onProgramInit(0, nullptr);
  // The server's answers after login: the power, the fight information, a game under way.
  ranked->m_nPower = 4;
  ranked->m_nPowerTimer = 300;
  ranked->m_stFightInfor.iCurHeart = 2;
  ranked->m_stFightInfor.iCurScore = 1450;
  ranked->m_nGameingScore = 77;
  ranked->m_mapGameingCardPoint[3] = 6;
  dir.write("Config/FightCommonConfig_OL.ini", "[PowerBase]\npower_timer_max=8\n[Relive]\ncount=2\nDiamond0=20\n");
  unit.onTransformCfgDownloaded(632, true, "");
  EXPECT_EQ(ranked->m_nMaxPower, 8);
  // count=2 with Diamond0 alone gives 20 and then 0. The old price of 10 is replaced, not kept in
  // front.
  EXPECT_EQ(ranked->m_vecReliveDiamond, (std::vector<int32_t>{20, 0}));
  EXPECT_EQ(ranked->m_stFightInfor.iMaxRescueCount, 2);
  EXPECT_EQ(ranked->m_nPower, 4);
  EXPECT_EQ(ranked->m_nPowerTimer, 300);
  EXPECT_EQ(ranked->m_stFightInfor.iCurHeart, 2);
  EXPECT_EQ(ranked->m_stFightInfor.iCurScore, 1450);
  EXPECT_EQ(ranked->m_nGameingScore, 77);
  EXPECT_EQ(ranked->m_mapGameingCardPoint, (std::map<int32_t, int32_t>{{3, 6}}));
}

// No settings file is written here, so the folder has neither the first file nor an _OL copy.
TEST_F(RankedConfigTest, MissingCommonSettingsKeepPowerPricesAndTheRunningGame) {
  LMCompetitiveData* ranked = Ranked();
  ranked->m_nMaxPower = 6;
  ranked->m_vecReliveDiamond = {30};
  ranked->m_nGameingScore = 120;
  ranked->m_stFightInfor.iCurScore = 4;
  ranked->m_mapWinningScore = {{1, 200}};
  // The notice reports success, yet there is no file to read. The parser must find that out before
  // it empties the price list or the winning scores.
  unit.onTransformCfgDownloaded(632, true, "");
  EXPECT_EQ(ranked->m_nMaxPower, 6);
  EXPECT_EQ(ranked->m_vecReliveDiamond, std::vector<int32_t>{30});
  EXPECT_EQ(ranked->m_nGameingScore, 120);
  EXPECT_EQ(ranked->m_stFightInfor.iCurScore, 4);
  EXPECT_EQ(ranked->m_mapWinningScore.size(), 1u);
}

// Counts come from a text file and drive loops, so they need limits at both ends. A count of -4
// acts as 0, also in the stored rescue limit, and a count of two billion must not create two
// billion entries.
TEST_F(RankedConfigTest, HugeCountsAreBoundedAndNegativeCountsReadNothing) {
  dir.write("Config/FightCommonConfig.ini", "[Relive]\ncount=-4\n[WinningScore]\nwinScoreCnt=2000000000\n");
  unit.parseFightCommonConfig(0);
  LMCompetitiveData* ranked = Ranked();
  EXPECT_TRUE(ranked->m_vecReliveDiamond.empty());
  EXPECT_EQ(ranked->m_stFightInfor.iMaxRescueCount, 0);
  // The limit follows from the length of the text, so editing the INI text above can change the
  // expected number.
  EXPECT_EQ(ranked->m_mapWinningScore.size(), 3u) << "46 bytes of text hold three names \"winning_score<n>\"";
}

// ---- the newbie gift bag ----

TEST_F(RankedConfigTest, ANewGiftBagCopyKeepsTheDaysTheServerMarkedAsGot) {
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  // The extra text is appended after the three day sections. Passing a second [Item1] section
  // therefore adds a key to day 2 without repeating the rest.
  const auto days = [](const std::string& texts) {
    return "[LoginTime]\nawardcount=3\n[Item0]\nDay=1\n[Item1]\nDay=2\n[Item2]\nDay=3\n" + texts;
  };
  dir.write("Config/NewbieGiftBagClient.ini", days(""));
  unit.onProgramInit(0, nullptr);
  // The gift unit's reply: two days rewarded.
  gift->vecDayItem[0]->bGot = gift->vecDayItem[1]->bGot = 1;
  // With days 1 and 2 marked as got, the first day still open is the third entry. This checks the
  // starting state before the reload, so a later failure points at the reload.
  ASSERT_EQ(gift->getFirstUngotDay(), gift->vecDayItem[2].get());

  dir.write("Config/NewbieGiftBagClient_OL.ini", days("[Item1]\nViewDesc=New text\n"));
  // The table holds no got marks, so the reload has to carry them over from the days already in
  // the store. Otherwise days 1 and 2 would look open again and getFirstUngotDay would return the
  // first day.
  unit.onTransformCfgDownloaded(636, true, "");
  ASSERT_EQ(gift->vecDayItem.size(), 3u);
  EXPECT_EQ(gift->vecDayItem[1]->strViewDesc, "New text");
  std::vector<int32_t> got;
  for (const auto& day : gift->vecDayItem) got.push_back(day->bGot);
  EXPECT_EQ(got, (std::vector<int32_t>{1, 1, 0}));
  // The expected pointer is taken from the list again after the reload, because the day objects
  // may have been replaced.
  EXPECT_EQ(gift->getFirstUngotDay(), gift->vecDayItem[2].get());
}

TEST_F(RankedConfigTest, NewbieGiftBagReadsDaysPoolsAndStakes) {
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  // A leftover day from before the read: if the parser appended, the list would hold three days
  // instead of the two that awardcount asks for.
  gift->vecDayItem.push_back(std::make_unique<NewbieGiftDayItem>());
  dir.write("Config/NewbieGiftBagClient.ini",
            "[LoginTime]\nawardTime=7\nawardcount=2\nactiveTime=10\n"
            "[LuckyStakesTotal]\ncount=3\n[LuckyPool]\ncount=2\n"
            "[Item0]\nDay=1\nViewDesc=Day one\nIconURL=http://a/1.png\nRewardDesc=Beans\nLuckyType=2\nLuckyId=5\n"
            "Count=100\nItemId=40000001\n"
            "[Item1]\nDay=2\n"
            "[Pool0]\nViewDesc=Pool A\nIconURL=a.png\nRewardDesc=Big\nPrizeType=3\n"
            "[Pool1]\nPrizeType=4\n"
            "[LuckyStakes0]\nLuckID=5\nPoolIndex=0,2\n"
            "[LuckyStakes1]\nLuckID=6\nPoolIndex=\n"
            "[LuckyStakes2]\nLuckID=7\nPoolIndex=1,,3\n");
  unit.onTransformCfgDownloaded(636, true, "");
  EXPECT_EQ(gift->nAwardTime, 7);
  EXPECT_EQ(gift->nActiveTime, 10);
  ASSERT_EQ(gift->vecDayItem.size(), 2u) << "the earlier day is replaced";
  const NewbieGiftDayItem& first = *gift->vecDayItem[0];
  EXPECT_EQ(first.nDay, 1);
  EXPECT_EQ(first.strViewDesc, "Day one");
  // The slashes inside the value must not be taken for the start of a comment; the text is stored
  // whole.
  EXPECT_EQ(first.strIconURL, "http://a/1.png");
  EXPECT_EQ(first.strRewardDesc, "Beans");
  EXPECT_EQ(first.nLuckyType, 2);
  EXPECT_EQ(first.nLuckyId, 5);
  EXPECT_EQ(first.nCount, 100);
  EXPECT_EQ(first.nItemId, 40000001);
  EXPECT_EQ(gift->vecDayItem[1]->nDay, 2);
  EXPECT_EQ(gift->vecDayItem[1]->strViewDesc, "");
  EXPECT_EQ(gift->vecDayItem[1]->nItemId, 0);

  ASSERT_EQ(gift->vecPool.size(), 2u);
  // The pool's index is the number in its section name, as the text has no key for it.
  EXPECT_EQ(gift->vecPool[0]->nIndex, 0);
  EXPECT_EQ(gift->vecPool[0]->strText1, "Pool A");
  EXPECT_EQ(gift->vecPool[0]->strText2, "a.png");
  EXPECT_EQ(gift->vecPool[0]->strText3, "Big");
  EXPECT_EQ(gift->vecPool[0]->nPrizeType, 3);
  EXPECT_EQ(gift->vecPool[1]->nIndex, 1);
  EXPECT_EQ(gift->vecPool[1]->nPrizeType, 4);

  ASSERT_EQ(gift->vecLuckyStakes.size(), 3u);
  EXPECT_EQ(gift->vecLuckyStakes[0]->nLuckyId, 5);
  // Pool numbers are stored as written and are not checked against the pools: here index 2 is kept
  // although the table defines pools 0 and 1. Code that uses them as positions in vecPool has to
  // check the range itself.
  EXPECT_EQ(gift->vecLuckyStakes[0]->vecPoolIndex, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(gift->vecLuckyStakes[1]->nLuckyId, 6);
  EXPECT_TRUE(gift->vecLuckyStakes[1]->vecPoolIndex.empty());
  EXPECT_EQ(gift->vecLuckyStakes[2]->vecPoolIndex, (std::vector<int32_t>{1, 3})) << "empty pieces are dropped";

  // The table gone: what was read stays.
  std::remove(dir.file("Config/NewbieGiftBagClient.ini").c_str());
  // Called directly, without a download notice. A missing file must leave the lists as they are,
  // so clearing may start only once the text has been found.
  unit.parseNewbieGiftBag(0);
  EXPECT_EQ(gift->vecDayItem.size(), 2u);
  EXPECT_EQ(gift->vecLuckyStakes.size(), 3u);
}

// ---- the tiers ----

TEST_F(RankedConfigTest, TierRowsFillEntriesWithPairsAndLookUpsFindThem) {
  KelpTableWriter tiers(72, 3);
  const int bronze = tiers.addString("Bronze");
  const int silver = tiers.addString("Silver");
  // The third pair has key 0 and is skipped, but reading goes on: the pairs for 300 and 400 behind
  // it must still arrive. Four of the five pairs remain.
  tiers.addRecord(TierRow(11, bronze, 1, 3, {{100, 5}, {200, 10}, {0, 99}, {300, 20}, {400, 30}}, 1200, 7, 1));
  // Key 3 appears twice, with 40 and then 70. The map keeps 40, which is what an insert does and
  // an assignment would not.
  tiers.addRecord(TierRow(11, bronze, 2, 3, {{3, 40}, {0, 0}, {0, 0}, {3, 70}}, 1500, 8, 2));
  tiers.addRecord(TierRow(21, silver, 1, 4, {}, 2000, 9, 3));
  writeTable(RES_TABLE_FIGHTER_DUAN, tiers);
  unit.onTransformCfgDownloaded(727, true, "");

  LMCompetitiveData* ranked = Ranked();
  ASSERT_EQ(ranked->m_vecFightDuan.size(), 3u);
  // A tier has one row per star, so the look-up needs both numbers: (11, 1) and (11, 2) are
  // different entries with the same name.
  const FightDuanEntry& first = ranked->findFightDuanEntry(11, 1);
  EXPECT_EQ(first.strName, "Bronze");
  EXPECT_EQ(first.iExtra1, 3) << "stars of the tier";
  EXPECT_EQ(first.iExtra2, 1200);
  EXPECT_EQ(first.iExtra3, 7);
  EXPECT_EQ(first.iOrder, 1);
  EXPECT_EQ(first.mapPairs, (std::map<int32_t, int32_t>{{100, 5}, {200, 10}, {300, 20}, {400, 30}}))
      << "a key of 0 is no pair";
  EXPECT_EQ(ranked->findFightDuanEntry(11, 2).mapPairs, (std::map<int32_t, int32_t>{{3, 40}}))
      << "a repeated key keeps the first value";
  EXPECT_TRUE(ranked->findFightDuanEntry(21, 1).mapPairs.empty());
  EXPECT_EQ(ranked->getFightDuanName(21, 1), "Silver");

  // Tier 21 exists, but with star 1 only. A failed look-up returns a reference to an entry whose
  // numbers are -1 and whose text and pairs are empty, so a caller can tell a miss by the id
  // without a null check.
  const FightDuanEntry& none = ranked->findFightDuanEntry(21, 2);
  EXPECT_EQ(none.iFightDuanID, -1);
  EXPECT_EQ(none.iFightStar, -1);
  EXPECT_EQ(none.iExtra1, -1);
  EXPECT_EQ(none.iExtra2, -1);
  EXPECT_EQ(none.iOrder, -1);
  EXPECT_EQ(none.strName, "");
  EXPECT_TRUE(none.mapPairs.empty());

  // A new copy replaces the tiers whole.
  KelpTableWriter again(72, 1);
  again.addRecord(TierRow(31, -1, 1, 5, {}));
  writeTable(RES_TABLE_FIGHTER_DUAN, again);
  // The reload rebuilds the list, so the references taken from the look-ups above are not read
  // after this point.
  unit.onTransformCfgDownloaded(727, true, "");
  ASSERT_EQ(ranked->m_vecFightDuan.size(), 1u);
  EXPECT_EQ(ranked->m_vecFightDuan[0].iFightDuanID, 31);
  EXPECT_EQ(ranked->m_vecFightDuan[0].strName, "") << "text index -1";
}

TEST_F(RankedConfigTest, MissingAndShortTablesLogAndKeepTheData) {
  LMCompetitiveData* ranked = Ranked();
  // Each store gets recognisable content first: two tiers, one reward, one display entry and one
  // strategy. Without it, a parser that cleared its data on failure would go unnoticed.
  ranked->m_vecFightDuan.resize(2);
  ranked->setFightDuanReward(1, 1, "kept", {});
  ranked->setFightDisplay(1, FightDisplayEntry());
  ranked->m_vecFightStrategy.resize(1);

  // The four parsers share one signature, so a member pointer lets a single loop run them all. The
  // row sizes are one byte below the full records of 72, 20, 48 and 29 bytes, the closest size
  // that must be refused.
  struct Case {
    int tableId;
    int rowBytes;  // one short of what the parser reads
    void (CBehaviorConfigFile::*parser)(int32_t);
    const char* missing;
  };
  const Case kCases[] = {
      {RES_TABLE_FIGHTER_DUAN, 71, &CBehaviorConfigFile::parseFightDuan,
       "NLogic::CBehaviorConfigFile::parseFightDuan pRTableFightDuan missing!"},
      {RES_TABLE_FIGHTER_DUAN_REWARD, 19, &CBehaviorConfigFile::parseFightDuanReward,
       "NLogic::CBehaviorConfigFile::parseFightDuanReward pRTableFightDuanReward missing!"},
      {RES_TABLE_FIGHTER_DISPLAY, 47, &CBehaviorConfigFile::parseFightDisplay,
       "NLogic::CBehaviorConfigFile::parseFightDisplay pRTableFightDisplay missing!"},
      {RES_TABLE_FIGHTER_STRATEGY, 28, &CBehaviorConfigFile::parseFightStrategy,
       "NLogic::CBehaviorConfigFile::parseFightStrategy pRTableFightStrategy missing!"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.missing);
    {
      // This capture ends with its block, so the check for the refusal below looks at a fresh log
      // and not at the message about the missing file.
      lmtest::LogCapture log;
      (unit.*c.parser)(0);
      EXPECT_TRUE(log.contains(c.missing));
    }
    KelpTableWriter shortRows(c.rowBytes, 1);
    // The row carries id 9, so a parser that accepted the short table would change the data
    // checked at the end.
    shortRows.addRecord(RecordBytes().i32(0).i32(9));
    writeTable(c.tableId, shortRows);
    lmtest::LogCapture log;
    (unit.*c.parser)(0);
    EXPECT_TRUE(log.contains("table refused"));
    removeTable(c.tableId);
  }
  // By now each parser has failed twice, once without a file and once with short rows, and the
  // content set at the start must still be there.
  EXPECT_EQ(ranked->m_vecFightDuan.size(), 2u);
  EXPECT_EQ(ranked->m_mapFightDuanReward.at(1).strText, "kept");
  EXPECT_EQ(ranked->m_mapFightDisplay.size(), 1u);
  EXPECT_EQ(ranked->m_vecFightStrategy.size(), 1u);
}

TEST_F(RankedConfigTest, RewardRowsKeepFourNumberPiecesAndTheLastRowOfAKey) {
  KelpTableWriter rewards(20, 3);
  const int first = rewards.addString("First");
  const int list = rewards.addString("1,2,3,4;5,6,7");
  const int later = rewards.addString("Later");
  // Four pieces of this text are separated by semicolons or empty: "9,8,7,6" is kept, the empty
  // one is dropped, "1,2,3,4,5" is dropped for having five numbers, and "10,20,30,40" is kept. A
  // bad piece does not end the reading.
  const int two = rewards.addString("9,8,7,6;;1,2,3,4,5;10,20,30,40");
  rewards.addRecord(RecordBytes().i32(0).i32(5).i32(501).i32(first).i32(list));
  // Negative text indices, -1 as well as -7, read as empty text, so key 6 exists but has no
  // rewards.
  rewards.addRecord(RecordBytes().i32(0).i32(6).i32(601).i32(-1).i32(-7));
  rewards.addRecord(RecordBytes().i32(0).i32(5).i32(502).i32(later).i32(two));
  writeTable(RES_TABLE_FIGHTER_DUAN_REWARD, rewards);
  LMCompetitiveData* ranked = Ranked();
  // Key 99 is not in the table, so its absence afterwards shows that the reward map is replaced as
  // a whole. The display map further down behaves differently and accumulates.
  ranked->setFightDuanReward(99, 1, "old", {});
  unit.onTransformCfgDownloaded(728, true, "");

  ASSERT_EQ(ranked->m_mapFightDuanReward.size(), 2u) << "the old key is gone";
  const FightDuanRewardEntry& five = ranked->m_mapFightDuanReward.at(5);
  // Key 5 occurs in the first and third rows. The last row replaces the entry completely, value,
  // text and rewards, so nothing of 501 or "1,2,3,4" is left.
  EXPECT_EQ(five.iValue, 502);
  EXPECT_EQ(five.strText, "Later");
  ASSERT_EQ(five.vecRewards.size(), 2u);
  EXPECT_EQ(five.vecRewards[0].iKind, 9);
  EXPECT_EQ(five.vecRewards[0].iItemID, 8);
  EXPECT_EQ(five.vecRewards[0].iValue, 7);
  EXPECT_EQ(five.vecRewards[0].iItemNum, 6);
  EXPECT_EQ(five.vecRewards[1].iItemID, 20);
  EXPECT_TRUE(ranked->getFightDuanRewards(6).empty());
  EXPECT_EQ(ranked->m_mapFightDuanReward.at(6).strText, "");
  EXPECT_TRUE(ranked->getFightDuanRewards(7).empty()) << "an absent key gives the empty default";

  // The first row alone: "1,2,3,4;5,6,7" gives one item.
  KelpTableWriter single(20, 1);
  const int name = single.addString("One");
  const int text = single.addString("1,2,3,4;5,6,7");
  single.addRecord(RecordBytes().i32(0).i32(5).i32(501).i32(name).i32(text));
  writeTable(RES_TABLE_FIGHTER_DUAN_REWARD, single);
  unit.parseFightDuanReward(0);
  const std::vector<FightRewardItem>& items = ranked->getFightDuanRewards(5);
  // "5,6,7" has three numbers and is dropped rather than filled up with a 0.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].iKind, 1);
  EXPECT_EQ(items[0].iItemID, 2);
  EXPECT_EQ(items[0].iValue, 3);
  EXPECT_EQ(items[0].iItemNum, 4);
}

// The getters take a tier id and divide it by ten to get the key, so 120, 125 and 129 all read row
// 12. The variant ending in ByKey takes the key itself.
TEST_F(RankedConfigTest, DisplayRowsAccumulateAcrossCopiesAndAnswerByTierGroup) {
  KelpTableWriter display(48, 2);
  std::vector<int> texts;
  // The list holds the string indices in the order the getters number them, 0 to 5. The record
  // stores them in another order, which is why the row below picks them as 0, 3, 4, 1, 2, 5.
  for (const char* t : {"name", "icon", "base", "anim", "fourth", "sixth"}) texts.push_back(display.addString(t));
  // Text 1 at 8, value at 12, text 4 at 24, factor at 28, texts 5, 2, 3, 6 at 32, 36, 40, 44.
  display.addRecord(RecordBytes()
                        .i32(0)
                        .i32(12)
                        .i32(texts[0])
                        .i32(77)
                        .i32(0)
                        .i32(0)
                        .i32(texts[3])
                        .i32(FloatBits(0.5f))
                        .i32(texts[4])
                        .i32(texts[1])
                        .i32(texts[2])
                        .i32(texts[5]));
  display.addRecord(RecordBytes().i32(0).i32(13).i32(texts[0]).i32(1));
  writeTable(RES_TABLE_FIGHTER_DISPLAY, display);
  unit.onTransformCfgDownloaded(730, true, "");

  LMCompetitiveData* ranked = Ranked();
  ASSERT_EQ(ranked->m_mapFightDisplay.size(), 2u);
  const FightDisplayEntry& twelve = ranked->m_mapFightDisplay.at(12);
  EXPECT_EQ(twelve.iValue, 77);
  EXPECT_FLOAT_EQ(twelve.fFactor, 0.5f);
  EXPECT_EQ(ranked->getFightDisplayString0(125), "name") << "tier 125 reads group 12";
  EXPECT_EQ(ranked->getFightDisplayString1(129), "icon");
  EXPECT_EQ(ranked->getFightDisplayString2(120), "base");
  EXPECT_EQ(ranked->getFightDisplayString3(121), "anim");
  EXPECT_EQ(ranked->getFightDisplayString4(121), "fourth");
  EXPECT_EQ(ranked->getFightDisplayString5(121), "sixth");
  EXPECT_EQ(ranked->getFightDisplayString4ByKey(12), "fourth");
  // Tier 140 leads to key 14, which no row has, and the answer is an empty string.
  EXPECT_EQ(ranked->getFightDisplayString0(140), "");

  // A later copy with key 13 twice and without 12: 12 stays, 13 takes the later row.
  KelpTableWriter later(48, 2);
  const int a = later.addString("first 13");
  const int b = later.addString("second 13");
  later.addRecord(RecordBytes().i32(0).i32(13).i32(a));
  later.addRecord(RecordBytes().i32(0).i32(13).i32(b).i32(3));
  writeTable(RES_TABLE_FIGHTER_DISPLAY, later);
  unit.onTransformCfgDownloaded(730, true, "");
  // Key 12 is missing from the later copy, so this text can only come from the first one. Clearing
  // the map before the read would break it.
  EXPECT_EQ(ranked->getFightDisplayString0(125), "name");
  EXPECT_EQ(ranked->getFightDisplayString0(130), "second 13");
  EXPECT_EQ(ranked->m_mapFightDisplay.at(13).iValue, 3);
}

// A record is 29 bytes: two numbers and three texts take 20, the flag takes one, and the last two
// texts start at offsets 21 and 25. A four-byte alignment or a padded structure would read them
// wrongly.
TEST_F(RankedConfigTest, StrategyRowsReadTheirUnalignedTexts) {
  KelpTableWriter strategy(29, 2);
  std::vector<int> texts;
  for (const char* t : {"one", "two", "three", "four", "five"}) texts.push_back(strategy.addString(t));
  strategy.addRecord(
      RecordBytes().i32(0).i32(4).i32(texts[0]).i32(texts[1]).i32(texts[2]).i8(1).i32(texts[3]).i32(texts[4]));
  // The last text has a valid index behind the bad ones, so the check on "one" shows that a bad
  // index empties its own field and does not stop the row.
  strategy.addRecord(RecordBytes().i32(0).i32(5).i32(-1).i32(-1).i32(999999).i8(0).i32(-1).i32(texts[0]));
  writeTable(RES_TABLE_FIGHTER_STRATEGY, strategy);
  LMCompetitiveData* ranked = Ranked();
  // Four entries are in place beforehand, and two afterwards show that the list is replaced and
  // not extended.
  ranked->m_vecFightStrategy.resize(4);
  unit.onTransformCfgDownloaded(743, true, "");

  ASSERT_EQ(ranked->m_vecFightStrategy.size(), 2u);
  const FightStrategyEntry& first = ranked->m_vecFightStrategy[0];
  EXPECT_EQ(first.iStrategyID, 4);
  EXPECT_TRUE(first.bFlag);
  const std::string expected[5] = {"one", "two", "three", "four", "five"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(first.strText[i], expected[i]) << i;
  const FightStrategyEntry& second = ranked->m_vecFightStrategy[1];
  EXPECT_EQ(second.iStrategyID, 5);
  EXPECT_FALSE(second.bFlag);
  EXPECT_EQ(second.strText[2], "") << "an index outside the table reads as empty";
  EXPECT_EQ(second.strText[4], "one");
}

// The reward and display tables are not written, so the start also has to get past missing tables
// and still load the ones that are present.
TEST_F(RankedConfigTest, ProgramStartReadsEveryRankedTable) {
  dir.write("Config/FightCommonConfig.ini", "[PowerBase]\npower_timer_max=9\n");
  dir.write("Config/NewbieGiftBagClient.ini", "[LoginTime]\nawardTime=3\n");
  KelpTableWriter tiers(72, 1);
  tiers.addRecord(TierRow(11, -1, 1, 3, {}));
  writeTable(RES_TABLE_FIGHTER_DUAN, tiers);
  KelpTableWriter strategy(29, 1);
  strategy.addRecord(RecordBytes().i32(0).i32(8));
  writeTable(RES_TABLE_FIGHTER_STRATEGY, strategy);
  // The event goes through the event manager instead of a direct call to onProgramInit, so this
  // also depends on the unit having subscribed by the time the fixture has entered it.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PROGRAM_INIT, nullptr);
  EXPECT_EQ(Ranked()->m_nMaxPower, 9);
  EXPECT_EQ(NewbieGiftBagData::getInstance()->nAwardTime, 3);
  EXPECT_EQ(Ranked()->m_vecFightDuan.size(), 1u);
  ASSERT_EQ(Ranked()->m_vecFightStrategy.size(), 1u);
  EXPECT_EQ(Ranked()->m_vecFightStrategy[0].iStrategyID, 8);
}

}  // namespace
