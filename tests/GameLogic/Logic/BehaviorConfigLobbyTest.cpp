// The lobby's configuration tables as the configuration unit reads them at program start and
// after a download: values chosen by client version, the mode, session and room buttons, the
// common-information switches (with the picture address handed to the UI event centre) and the
// mission library, tabs and display orders.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorSysInfoCheck.h"
#include "GameLogic/Logic/VersionKeyedValue.h"
#include "GameLogic/NOVA/HttpToCsProtocol.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaEventHandler.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ProgramDir.h"
#include "support/DeviceVersion.h"
#include "support/LogCapture.h"
#include "support/TableKit.h"
#include "support/TempDir.h"

namespace {

using NLogic::CBehaviorConfigFile;
using Texts = std::vector<std::string>;

// ---- the version-keyed choice ----

TEST(VersionKeyedValue, TheLargestVersionNotAboveTheClientsWins) {
  // Each row gives the keyed text, the client's version and the value that must be chosen. An
  // empty expected text stands for "no entry applies", which is also what an absent key yields.
  struct Case {
    const char* text;
    const char* client;
    const char* expected;
  };
  // The text is a list of version:value entries parted by semicolons. With "1:4;3:6" and client 2,
  // entry 3 is above the client and drops out, so entry 1 gives "4"; client 0 is below both and
  // gets nothing. Versions on both sides count by their leading number, so "3.1.0:x" applies to
  // client 3. When one version occurs twice, the earlier entry in the text wins, so sorting must
  // not reorder equal versions.
  const Case kCases[] = {
      {"1:4;3:6", "0", ""},
      {"1:4;3:6", "2", "4"},
      {"1:4;3:6", "3", "6"},
      {"1:4;3:6", "9", "6"},
      {"1:4;3:6", "2.17.2", "4"},  // the caller's text counts by its leading number
      {"5:a;1:b;3:c", "4", "c"},   // sorted first
      {"3.1.0:x", "3", "x"},
      {"3.1.0:x", "2", ""},
      {";;", "5", ""},
      {"2", "5", ""},   // no colon: no entry
      {"2:", "5", ""},  // no value
      {":x", "5", ""},  // no version
      {"", "5", ""},    // absent key
      {"2:first;2:second", "2", "first"},
      {"1:old;2:first;2:second;3:future", "2", "first"},
      {" ;1:a;;2:b;", "7", "b"},
      {"1:101,102;x:zero", "0", "zero"},  // a version without digits is 0
      {"99999999999999999999999:huge;1:one", "5", "one"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " for " + c.client);
    EXPECT_EQ(NLogic::ChooseVersionKeyed(c.text, c.client), c.expected);
  }
}

// The separators argument is a set of characters, not one string: ";:" cuts "a;b:c" into three
// pieces. Empty pieces vanish, but spaces are kept, so " 2 " comes out with both blanks and a
// caller that wants a number has to cope with them.
TEST(VersionKeyedValue, SplittingKeepsEveryNonEmptyTokenAndAppends) {
  struct Case {
    const char* text;
    const char* separators;
    Texts expected;
  };
  const Case kCases[] = {
      {"101,102", ",", {"101", "102"}}, {",,a,,b,", ",", {"a", "b"}}, {",,,", ",", {}}, {"", ",", {}},
      {"a;b:c", ";:", {"a", "b", "c"}}, {" 2 ,3", ",", {" 2 ", "3"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    // The output starts with one element, so that clearing the vector, rather than appending to
    // it, would show as a difference.
    Texts out{"kept"};
    NLogic::splitToVector(c.text, c.separators, out);
    Texts expected{"kept"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(out, expected);
  }
}

// This number is what the keyed tables are compared with. An empty program version becomes "0",
// which lies below entries that start at version 1, so such keys then read as absent.
TEST(VersionKeyedValue, TheClientVersionIsTheMajorNumberOfTheProgramsVersion) {
  lmtest::ScopedDeviceVersion device("2.17.2");
  EXPECT_EQ(NLogic::ConfigClientVersionText(), "2");
  device.set("10.0.1");
  EXPECT_EQ(NLogic::ConfigClientVersionText(), "10");
  device.set("");
  EXPECT_EQ(NLogic::ConfigClientVersionText(), "0");
}

// The numeric read is the text read followed by a conversion, so three failures end in the same 0:
// text that is no number, a missing key and a missing section. A caller can't tell them from a
// written 0.
TEST(VersionKeyedValue, TableReadsGiveTextsAndNumbers) {
  lmtest::TempDir dir;
  lm::SetProgramDir(dir.path());
  dir.write("Config/Keyed.ini", "[all]\nCount=1:4;3:6\nWord=1:abc\n");
  LMConfigDataBase* table = ConfigManager::GetInstance()->GetConfigDataEx("Keyed", CONFIG_FILE_INI, true);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(NLogic::getVersionKeyedString(*table, "all", "Count", "3"), "6");
  EXPECT_EQ(NLogic::getVersionKeyedInt(*table, "all", "Count", "2"), 4u);
  EXPECT_EQ(NLogic::getVersionKeyedInt(*table, "all", "Word", "2"), 0u) << "not a number";
  EXPECT_EQ(NLogic::getVersionKeyedString(*table, "all", "Missing", "2"), "");
  EXPECT_EQ(NLogic::getVersionKeyedInt(*table, "none", "Count", "2"), 0u);
  // The program directory is set for the whole process, so it goes back to empty before the next
  // test.
  lm::SetProgramDir("");
}

// ---- the unit over a table folder ----

void ResetLobbyStores() {
  // These stores are singletons that outlive each test. The fixture resets them before and after
  // its run, so no test starts from values that another one read.
  LMDataManager::GetInstancePtr()->getOuterGameData()->m_SessionCfg = SESSION_CFG();
  *LMCommonInfoManager::getInstance() = LMCommonInfoManager();
  DataMission* missions = DataMission::GetInstancePtr();
  missions->m_stMissionSysInfo = MissionSystemInfo();
  missions->vecDailyLoopMissionSort.clear();
  missions->vecWeeklyMissionSort.clear();
  // These fields have defaults other than zero, so they are restored one by one. A table that
  // leaves their keys out is then checked against a known start.
  missions->nNewBieValidDays = DataMission::kDefaultNewBieValidDays;
  missions->bFuliMissionPCShow = true;
  missions->pcGoToWelfare.clear();
}

// Each test gets its own table folder and a unit that has already been entered. The tests write
// files into the folder, start a read with downloaded() or programStart(), then look at the
// singleton stores.
class LobbyTablesTest : public ::testing::Test {
protected:
  // The folder and the empty stores are in place before the unit is entered, so nothing from an
  // earlier program directory can get into them.
  LobbyTablesTest() {
    lm::SetProgramDir(dir.path());
    ResetLobbyStores();
    component.add(CBehaviorConfigFile::kUnitName, &unit);
    unit.onEnter();
  }
  // The body runs while all members still exist, so the unit can leave while it is still
  // registered. After that everything process-wide that a test may have changed is put back:
  // message handlers, version source, picture address, stores and program directory.
  ~LobbyTablesTest() override {
    unit.onExit();
    NovaMsgManager::GetInstance()->clearHandlers();
    NLogic::CBehaviorSysInfoCheck::setVersionSource(nullptr);
    LMFramework::LMUIEventCenter::SetPictureDownloadAddress("");
    ResetLobbyStores();
    lm::SetProgramDir("");
  }

  // The SDK reports a finished download of the stuff id, as the facade's receiver hears it.
  void downloaded(int stuffId) { sdkEvents.OnResponseDownloadCfgEnd(0, static_cast<uint16_t>(stuffId), "any", true); }
  // Program start makes the unit read its tables without any stuff id. The tests use it for the
  // session, common and mission tab tables; for the tabs it is the only trigger used here.
  void programStart() { CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PROGRAM_INIT, nullptr); }

  // The accessors hand out the live stores, not copies. A reference taken from them shows whatever
  // the latest read left, and elements of the lists inside are replaced by each read.
  SESSION_CFG& sessions() { return LMDataManager::GetInstancePtr()->getOuterGameData()->m_SessionCfg; }
  LMCommonInfoManager& common() { return *LMCommonInfoManager::getInstance(); }
  DataMission& missions() { return *DataMission::GetInstancePtr(); }

  lmtest::TempDir dir;
  // Unless a test sets another version, tables are read for client version 2, the major number of
  // this text.
  lmtest::ScopedDeviceVersion device{"2.17.2"};
  tablekit::TableKit kit;
  NovaEventHandler sdkEvents;
  CBehaviorConfigFile unit;
  novatest::ScopedUnitComponent component;  // last: released before the units go
};

// ---- sessions and rooms ----

constexpr const char* kSessionTable = R"([all]
ModeCountByVer=1:1;3:2
SessionCountByVer=1:3;9:1
DefaultQuickStart=3
DefaultGameType=4
[Btn_Session01]
SessionDisplay=1
RoomPanelIndex=2
SelectEffect=5
MatchId=77
BackColor=#ff8800
Resource=btn_classic
GameType=6
RoomByVer=2:101,102;1:9
[Btn_Session02]
SessionDisplay=0
RoomByVer=1:x,,5
[Btn_Session03]
Resource=btn_third
[Btn_Mode01]
ChooseSession=1
ShowQuickStart=0
Resource=mode_one
CCBName=ModeOne.ccbi
SessionIDByVer=1:1,3,0,x,9,-2
[Btn_Mode02]
ShowQuickStart=1
SessionIDByVer=3:2
)";

// For client 2 the table gives one mode (1:1, since 3:2 is too new) and three sessions (1:3, since
// 9:1 is too new). The button sections are numbered from 01, while the stored lists count from 0.
TEST_F(LobbyTablesTest, SessionsModesAndRoomsAreReadForThisClientVersion) {
  dir.write("Config/SessionRoomCfgNew.ini", kSessionTable);
  // The capture has to exist before the read, because the skipped session numbers are reported
  // while the modes are being built.
  lmtest::LogCapture log;
  downloaded(643);
  const SESSION_CFG& cfg = sessions();
  // The table counts buttons from 1 and the store from 0, so a written 3 becomes 2. The game type
  // beside it is taken as written.
  EXPECT_EQ(cfg.nDefaultQuickStart, 2);
  EXPECT_EQ(cfg.nDefaultGameType, 4);

  ASSERT_EQ(cfg.vecSessionBtnCfg.size(), 3u);
  const SESSION_BTN_CFG& first = cfg.vecSessionBtnCfg[0];
  EXPECT_TRUE(first.bVisible);
  EXPECT_EQ(first.nRoomPanelIndex, 2);
  // The table holds 5 here; a number other than 1 still switches the effect on.
  EXPECT_TRUE(first.bSelectEffect);
  EXPECT_EQ(first.nMatchId, 77);
  EXPECT_EQ(first.strBackColor, "#ff8800");
  EXPECT_EQ(first.strResource, "btn_classic");
  EXPECT_EQ(first.nGameType, 6);
  // RoomByVer is "2:101,102;1:9". Version 2 is chosen although it stands first in the text, and
  // its value is then cut at the commas into two rooms.
  ASSERT_EQ(first.vecRoomCfg.size(), 2u);
  EXPECT_EQ(first.vecRoomCfg[0].nSceneID, 101);
  EXPECT_EQ(first.vecRoomCfg[1].nSceneID, 102);
  EXPECT_TRUE(first.vecRoomCfg[0].bVisible && first.vecRoomCfg[1].bVisible);
  const SESSION_BTN_CFG& second = cfg.vecSessionBtnCfg[1];
  EXPECT_FALSE(second.bVisible);
  ASSERT_EQ(second.vecRoomCfg.size(), 2u) << "the empty piece is dropped";
  // A scene id that is no number stays in the list as 0, unlike an empty piece, so "x,,5" gives
  // two rooms with the ids 0 and 5.
  EXPECT_EQ(second.vecRoomCfg[0].nSceneID, 0) << "a non-numeric scene id";
  EXPECT_EQ(second.vecRoomCfg[1].nSceneID, 5);
  const SESSION_BTN_CFG& third = cfg.vecSessionBtnCfg[2];
  EXPECT_EQ(third.strResource, "btn_third");
  // This section has only a Resource key. It still counts as a session, and its other fields take
  // defaults.
  EXPECT_TRUE(third.vecRoomCfg.empty());
  EXPECT_EQ(third.nGameType, 0);

  ASSERT_EQ(cfg.vecModeBtnCfg.size(), 1u) << "client 2 takes the count of version 1";
  const MODE_BTN_CFG& mode = cfg.vecModeBtnCfg[0];
  EXPECT_TRUE(mode.bChooseSession);
  EXPECT_FALSE(mode.bShowQuickStart);
  EXPECT_EQ(mode.strResource, "mode_one");
  EXPECT_EQ(mode.strCCBName, "ModeOne.ccbi");
  // SessionIDByVer chooses "1,3,0,x,9,-2" for this client. Numbers 1 and 3 become the indexes 0
  // and 2; the other four name no session and are left out, so the index list holds valid
  // positions only.
  EXPECT_EQ(mode.vecSessionBtnCfgIndex, (std::vector<int32_t>{0, 2}));
  // The pointers lead into the stored session vector itself. They are good only while that vector
  // is neither rebuilt nor grown, so all sessions must be in place before a mode takes their
  // addresses.
  EXPECT_EQ(mode.vecSessionBtnCfgPtr,
            (std::vector<SESSION_BTN_CFG*>{&sessions().vecSessionBtnCfg[0], &sessions().vecSessionBtnCfg[2]}));
  // Each of the four unusable numbers is logged: 0 is below the first session, x is no number, 9
  // is beyond the third session and -2 is negative.
  for (const char* skipped : {"session 0 of", "session x of", "session 9 of", "session -2 of"}) {
    EXPECT_TRUE(log.contains(skipped)) << skipped;
  }
}

TEST_F(LobbyTablesTest, ASecondReadRebuildsBothListsAndANewVersionChoosesOtherCounts) {
  dir.write("Config/SessionRoomCfgNew.ini", kSessionTable);
  downloaded(643);
  // The online numbers are marked with 99, a value the table can't supply. If a second read reused
  // old elements instead of building new ones, the marks would survive.
  for (SESSION_BTN_CFG& session : sessions().vecSessionBtnCfg) session.onlineNumber = 99;
  sessions().vecModeBtnCfg[0].onlineNumber = 99;

  // Client 3 now reaches the entry 3:2 and gets two modes. The session count stays 3, because its
  // next entry starts at version 9.
  device.set("3.0.0");
  programStart();
  const SESSION_CFG& cfg = sessions();
  ASSERT_EQ(cfg.vecSessionBtnCfg.size(), 3u);
  ASSERT_EQ(cfg.vecModeBtnCfg.size(), 2u);
  for (const SESSION_BTN_CFG& session : cfg.vecSessionBtnCfg) EXPECT_EQ(session.onlineNumber, 0u);
  for (const MODE_BTN_CFG& mode : cfg.vecModeBtnCfg) EXPECT_EQ(mode.onlineNumber, 0u);
  EXPECT_EQ(cfg.vecModeBtnCfg[0].vecSessionBtnCfgIndex.size(), 2u) << "not appended to the old list";
  EXPECT_TRUE(cfg.vecModeBtnCfg[1].bShowQuickStart);
  // Mode 2 has the entry "3:2" only, so session number 2, index 1, appears for client 3 and would
  // be absent for client 2.
  EXPECT_EQ(cfg.vecModeBtnCfg[1].vecSessionBtnCfgIndex, (std::vector<int32_t>{1}));
  ASSERT_EQ(cfg.vecModeBtnCfg[1].vecSessionBtnCfgPtr.size(), 1u);
  // The address must belong to the vector of this read. A pointer left from the previous read
  // would lead to an element that has been destroyed.
  EXPECT_EQ(cfg.vecModeBtnCfg[1].vecSessionBtnCfgPtr[0], &cfg.vecSessionBtnCfg[1]);

  // Client 9 has one session, so the modes' numbers 2 and 3 name none any more.
  device.set("9");
  downloaded(643);
  ASSERT_EQ(sessions().vecSessionBtnCfg.size(), 1u);
  // Mode 1 still lists 1,3,0,x,9,-2, but with a single session only number 1 resolves. Shrinking
  // the session count therefore shortens the modes' lists too, and no pointer beyond the end
  // remains.
  EXPECT_EQ(sessions().vecModeBtnCfg[0].vecSessionBtnCfgIndex, (std::vector<int32_t>{0}));
  EXPECT_TRUE(sessions().vecModeBtnCfg[1].vecSessionBtnCfgPtr.empty());

  // Client 0 is below every entry: no sessions, no modes; the defaults are still read.
  device.set("0.9");
  downloaded(643);
  EXPECT_TRUE(sessions().vecSessionBtnCfg.empty());
  EXPECT_TRUE(sessions().vecModeBtnCfg.empty());
  // DefaultQuickStart is a plain key without versions, so the written 3 still gives 2 when no
  // session exists at all.
  EXPECT_EQ(sessions().nDefaultQuickStart, 2);
}

TEST_F(LobbyTablesTest, TheDefaultsOfQuickStartAndGameType) {
  struct Case {
    const char* lines;
    int32_t quickStart;
    int32_t gameType;
  };
  // Quick start is the written number less one, never below 0: 3 gives 2, while 1, 0 and an absent
  // key all give 0. The smallest 32-bit number must also end at 0, though taking one from it would
  // overflow. The game type falls back to 1 when its key is absent or empty, but a written 0 stays
  // 0.
  const Case kCases[] = {
      {"", 0, 1},
      {"DefaultQuickStart=0\n", 0, 1},
      {"DefaultQuickStart=1\nDefaultGameType=0\n", 0, 0},
      {"DefaultQuickStart=3\nDefaultGameType=\n", 2, 1},
      {"DefaultQuickStart=-2147483648\n", 0, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lines);
    // No case expects 55, so a field the read failed to write would show up at once.
    sessions().nDefaultQuickStart = 55;
    sessions().nDefaultGameType = 55;
    dir.write("Config/SessionRoomCfgNew.ini", std::string("[all]\n") + c.lines);
    downloaded(643);
    EXPECT_EQ(sessions().nDefaultQuickStart, c.quickStart);
    EXPECT_EQ(sessions().nDefaultGameType, c.gameType);
  }
}

TEST_F(LobbyTablesTest, WithoutTheSessionTableTheConfigurationStays) {
  dir.write("Config/SessionRoomCfgNew.ini", kSessionTable);
  downloaded(643);
  // With the file gone the second read finds no table at all. That differs from a table with
  // missing keys: here nothing is cleared or set to defaults, and the buttons of the first read
  // remain.
  std::remove(dir.file("Config/SessionRoomCfgNew.ini").c_str());
  downloaded(643);
  EXPECT_EQ(sessions().vecSessionBtnCfg.size(), 3u);
  EXPECT_EQ(sessions().vecModeBtnCfg.size(), 1u);
  EXPECT_EQ(sessions().nDefaultGameType, 4);
}

TEST_F(LobbyTablesTest, AHugeVersionKeyedCountIsBounded) {
  dir.write("Config/SessionRoomCfgNew.ini", "[all]\nSessionCountByVer=1:99999999999\nModeCountByVer=1:-1\n");
  lmtest::LogCapture log;
  downloaded(643);
  // The bound comes from the size of the table, so that a count can't ask for more sections than
  // the text could name. The 51 equals the lengths of "all" (3), the two keys (17 and 14) and
  // their values (13 and 4), without brackets, equals signs or line ends. A name "Btn_Session<n>"
  // takes at least 12 bytes, and 51 / 12 is 4.
  EXPECT_EQ(sessions().vecSessionBtnCfg.size(), 4u) << "51 bytes of text hold four names \"Btn_Session<n>\"";
  EXPECT_TRUE(sessions().vecModeBtnCfg.empty()) << "a negative count has no digits";
  EXPECT_TRUE(log.contains("SessionCountByVer=99999999999 but the table's 51 bytes hold at most 4 entries"));
}

// ---- common information ----

constexpr const char* kCommonTable = R"([AvatarAttribute]
BombScore_Max=11
FinishScore_Max=12
LianduiScore_Max=13
PlaneScore_Max=14
SanDaiScore_Max=15
ShunZiScore_Max=16
SuppressScore_Max=17
[UpgradeAvatarPrice]
UpgradeAvatarPriceDiffer=18
[EconomyMoneyMarket]
DailyRollingSubTitles=daily rolling
SpecialRollingSubTitles=special rolling
SpecRollingSubTitlesShowTimeBegin=1700000000
SpecRollingSubTitlesShowTimeEnd=1800000000
[LastWeekRankReward]
DailyRewardTips=daily reward
SpecialRewardTips=special reward
SpecRewardTipsShowTimeBegin=21
SpecRewardTipsShowTimeEnd=22
[ContinueLoginGift]
DailyGiftTips=daily gift
SpecialGiftTips=special gift
SpecGiftTipsShowTimeBegin=23
SpecGiftTipsShowTimeEnd=24
[GiveCardLessTime]
LessNormal=8
LessObvious=9
LessJoker=4
[ReportShowIcon]
GeRenXinXi=1,3
JieSuanMianBan=7
[ChatMsgSendInterval]
ChatMsgSendInterval=6
[ReportReason]
num=3
str1=cheating
str2=
str3=abuse
[Unlock]
UnlockMatchLevel=0
UnlockCompetitiveLevel=-5
[TreasureHunt]
BtnNum=2
[TreasureHuntBtn0]
BtnTips=hunt now
BtnTipsShowTimeBegin=31
BtnTipsShowTimeEnd=32
[TreasureHuntBtn1]
BtnTips=hunt later
[RoleShop]
RoleNum=3
[Role0]
RoleID=5
HuntBtnTips=first hunt
HuntBtnTipsShowTimeBegin=41
HuntBtnTipsShowTimeEnd=42
BuyBtnTips=first buy
BuyBtnTipsShowTimeBegin=43
BuyBtnTipsShowTimeEnd=44
UpgradeBtnTips=first upgrade
UpgradeBtnTipsShowTimeBegin=45
UpgradeBtnTipsShowTimeEnd=46
[Role1]
RoleID=6
HuntBtnTips=other hunt
[Role2]
RoleID=5
HuntBtnTips=second hunt
[MoreGamesVisibleOption]
IOSVisible=2
[MoreGamesItemNumber]
ItemNumber=1
[MoreGamesItem0]
ItemTag=3
ItemAppName=Puzzle
ItemAppDesc=A puzzle
ItemAndroidAppID=app.puzzle
ItemAndroidIconUrl=https://games.example/icon.png
ItemAndroidDownUrl=https://games.example/puzzle
ItemAndroidAppSize=12 MB
[HaoYou]
HaoYouTongWan=2
[Avatar]
XunBaoImg=xunbao.png
[SysInfo]
SysCheck=1
[TreasureHuntPresent0]
ImgUrl=present0.png
[TreasureHuntPresent2]
ImgUrl=present2.png
[Retention]
MinStartGameBean=2500
MissionAlmostDonePercent=0.75
NextDayGiftMissionTimes=9
[DynamicDownload]
UseDownloadRes=1
[NetworkTexture]
Address=https://pics.example/pcpic/icons/pcpic/
[RVQGuideTips]
Times=3
[WelfareSystem]
WelfareSystemSwitch=1:0;2:1;5:0
ShowInGameMissionBubbleTips=1
[BankruptDiamondCheck]
DiamondNum=4294967297
[HTTP_TO_CS_CONFIG]
IsOpenCsProtocol=1
IsCompress=0
ProtocolType=1:2;;3:4;5;6:7:8
[RecommandDiamond]
Enable=0
LeastPrice=12.5
[WelfareWeeklyReport]
AutoOpen=1
ClickBigName=2
[cassia]
Open=1
[fuka]
ExpiredTips=86400
[BuyLimit]
URL=https://shop.example/limit
[Setting]
PrivacyURL=https://example.com/privacy
UserAgreeURL=https://example.com/agree
)";

// Most numbers and texts in the table differ from one another, so a value stored in the wrong
// field shows as a mismatch.
TEST_F(LobbyTablesTest, TheCommonInformationTableFillsEveryField) {
  // The event centre has to exist for the last checks of this test, where it takes the queued
  // picture address.
  LMFramework::LMUIEventCenter uiCentre(nullptr);
  dir.write("Config/CommonInfo.ini", kCommonTable);
  lmtest::LogCapture log;
  downloaded(633);
  const LMCommonInfoManager& c = common();
  EXPECT_EQ((std::vector<int32_t>{c.m_nBombScore_Max, c.m_nFinishScore_Max, c.m_nLianduiScore_Max, c.m_nPlaneScore_Max,
                                  c.m_nSanDaiScore_Max, c.m_nShunZiScore_Max, c.m_nSuppressScore_Max,
                                  c.m_nUpgradeAvatarPriceDiffer}),
            (std::vector<int32_t>{11, 12, 13, 14, 15, 16, 17, 18}));
  EXPECT_EQ(
      (Texts{c.m_strDailyRollingSubTitles, c.m_strSpecialRollingSubTitles, c.m_strDailyRewardTips,
             c.m_strSpecialRewardTips, c.m_strDailyGiftTips, c.m_strSpecialGiftTips}),
      (Texts{"daily rolling", "special rolling", "daily reward", "special reward", "daily gift", "special gift"}));
  EXPECT_EQ((std::vector<int64_t>{c.m_n64SpecRollingSubTitlesShowTimeBegin, c.m_n64SpecRollingSubTitlesShowTimeEnd,
                                  c.m_n64SpecRewardTipsShowTimeBegin, c.m_n64SpecRewardTipsShowTimeEnd,
                                  c.m_n64SpecGiftTipsShowTimeBegin, c.m_n64SpecGiftTipsShowTimeEnd}),
            (std::vector<int64_t>{1700000000, 1800000000, 21, 22, 23, 24}));
  EXPECT_EQ(c.m_nLessNormalTime, 8);
  EXPECT_EQ(c.m_nLessObviousTime, 9);
  EXPECT_EQ(c.m_nLessJokerTime, 4);
  EXPECT_EQ(c.m_strPersonalInfoComplain, "1,3");
  EXPECT_EQ(c.m_strResultComplain, "7");
  EXPECT_EQ(c.m_nChatMsgSendInterval, 6);
  EXPECT_EQ(c.m_vecReportReason, (Texts{"cheating", "abuse"})) << "the empty second text is skipped";
  // The table holds 0 and -5 here. Unlock levels below 1 are replaced by 2 and 3, the same values
  // that absent keys give.
  EXPECT_EQ(c.m_nUnlockMatchLevel, 2);
  EXPECT_EQ(c.m_nUnlockCompetitiveLevel, 3);

  ASSERT_EQ(c.m_vecTreasureHuntBtnTips.size(), 2u);
  EXPECT_EQ(c.m_vecTreasureHuntBtnTips[0].strBtnTips, "hunt now");
  EXPECT_EQ(c.m_vecTreasureHuntBtnTips[0].un64BeginShowBtnTipsTime, 31u);
  EXPECT_EQ(c.m_vecTreasureHuntBtnTips[0].un64EndShowBtnTipsTime, 32u);
  EXPECT_EQ(c.m_vecTreasureHuntBtnTips[1].strBtnTips, "hunt later");
  EXPECT_EQ(c.m_vecTreasureHuntBtnTips[1].un64EndShowBtnTipsTime, 0u);

  // RoleNum decides the length, so both entries of role 5 are kept in the list. Only the lookup by
  // role id settles which one answers.
  ASSERT_EQ(c.m_vecRoleTipsInfo.size(), 3u);
  RoleTipsInfo role;
  ASSERT_TRUE(c.getOneRoleTipsInfoByRoleID(5, role));
  EXPECT_EQ((Texts{role.strHuntBtnTips, role.strBuyBtnTips, role.strUpgradeBtnTips}),
            (Texts{"first hunt", "first buy", "first upgrade"}))
      << "of two entries of one role the first answers";
  EXPECT_EQ((std::vector<uint64_t>{role.un64BeginShowHuntBtnTipsTime, role.un64EndShowHuntBtnTipsTime,
                                   role.un64BeginShowBuyBtnTipsTime, role.un64EndShowBuyBtnTipsTime,
                                   role.un64BeginShowUpgradeBtnTipsTime, role.un64EndShowUpgradeBtnTipsTime}),
            (std::vector<uint64_t>{41, 42, 43, 44, 45, 46}));
  ASSERT_TRUE(c.getOneRoleTipsInfoByRoleID(6, role));
  EXPECT_EQ(role.strHuntBtnTips, "other hunt");

  EXPECT_TRUE(c.m_bMoreGamesVisible) << "any non-zero value shows the list";
  ASSERT_EQ(c.m_vecMoreGamesItem.size(), 1u);
  const MoreGamesItem& game = c.m_vecMoreGamesItem[0];
  EXPECT_EQ(game.unItemTag, 3u);
  EXPECT_EQ((Texts{game.strItemAppName, game.strItemAppDesc, game.strItemAppID, game.strItemAppIconUrl,
                   game.strItemAppDownloadUrl, game.strItemAppSize}),
            (Texts{"Puzzle", "A puzzle", "app.puzzle", "https://games.example/icon.png", "https://games.example/puzzle",
                   "12 MB"}));

  // SysCheck=1 in the table sets m_bIsSysCheck below and leaves this flag alone.
  EXPECT_FALSE(c.m_bIosCheck);
  EXPECT_FALSE(c.m_bHaoYouTongWan) << "only 1 opens the friend mode";
  EXPECT_EQ(c.m_strXunBaoImg, "xunbao.png");
  EXPECT_TRUE(c.m_bIsSysCheck);
  // There are three picture places, numbered 0 to 2. The table has no section 1, and its place
  // stays as an empty text so that the third picture keeps its index.
  EXPECT_EQ(c.m_vecTreasureHuntPresentImg, (Texts{"present0.png", "", "present2.png"}));
  EXPECT_EQ(c.m_nMinStartGameBean, 2500);
  EXPECT_FLOAT_EQ(c.m_fMissionAlmostDonePercent, 0.75f);
  EXPECT_EQ(c.m_nNextDayGiftMissionTimes, 9);
  EXPECT_TRUE(c.m_bUseDownloadRes);
  // Both occurrences of "pcpic/" are cut out of the stored address. The text passed on to the UI
  // keeps them, as the end of this test shows.
  EXPECT_EQ(c.m_strNetworkTextureAddress, "https://pics.example/icons/");
  EXPECT_EQ(c.m_nRVQGuideTipsTimes, 3);
  EXPECT_TRUE(c.m_bEnableWelfareSystem) << "client 2 takes the switch of version 2";
  EXPECT_TRUE(c.m_bShowInGameMissionBubbleTips);
  // 4294967297 is 2 to the power of 32 plus 1, so dropping the upper half leaves 1.
  EXPECT_EQ(c.m_nBankruptDiamondNum, 1) << "the low 32 bits";
  // The table key says "open" and the field says "close", so the value is turned round: a written
  // 1 gives false.
  EXPECT_FALSE(c.m_bCloseCsProtocol) << "an open protocol value clears the route switch";
  EXPECT_FALSE(c.m_bHttpToCsCompress);
  // The text is "1:2;;3:4;5;6:7:8". Only pieces with exactly two parts are stored; the empty
  // piece, the lone 5 and the three-part 6:7:8 are dropped.
  EXPECT_EQ(c.m_mapProtocolType, (std::map<int, int>{{1, 2}, {3, 4}}));
  EXPECT_FALSE(c.m_bRecommandDiamond);
  EXPECT_FLOAT_EQ(c.m_fRecommandDiamondLeastPrice, 12.5f);
  EXPECT_TRUE(c.m_bWeeklyReportAutoOpen);
  EXPECT_FALSE(c.m_bWeeklyReportClickBigName) << "only 1 sets it";
  EXPECT_TRUE(c.m_bCassiaOpen);
  EXPECT_EQ(c.m_nFukaExpiredTips, 86400);
  EXPECT_EQ(c.m_strBuyLimitUrl, "https://shop.example/limit");
  EXPECT_EQ(c.m_strPrivacyURL, "https://example.com/privacy");
  EXPECT_EQ(c.m_strUserAgreeURL, "https://example.com/agree");

  EXPECT_TRUE(log.contains("parseCommonInfo"));
  EXPECT_TRUE(log.contains("LM_COMMON_INFO_MGR SysInfo SysCheck =1"));
  EXPECT_TRUE(log.contains("LM_COMMON_INFO_MGR SysInfo m_bIsSysCheck =1"));
  EXPECT_TRUE(log.contains("m_bEnableWelfareSystem:1"));

  // The UI event centre takes the address as the table wrote it at the next frame.
  EXPECT_EQ(LMFramework::LMUIEventCenter::GetPictureDownloadAddress(), "");
  // The read only queues the address, which is why the centre still had an empty one just before.
  // Dispatching the queue here plays the part of the next frame.
  EXPECT_TRUE(LMFramework::LMEventManager::GetInstancePtr()->DispatchQueuedEvents());
  EXPECT_EQ(LMFramework::LMUIEventCenter::GetPictureDownloadAddress(), "https://pics.example/pcpic/icons/pcpic/");
}

TEST_F(LobbyTablesTest, MissingCommonKeysTakeTheTablesDefaultsNotTheConstructors) {
  // The file must load, or the read would leave all fields alone. A section that has nothing to do
  // with the unit makes a valid table in which the keys checked below are missing.
  dir.write("Config/CommonInfo.ini", "[Other]\nKey=1\n");
  downloaded(633);
  const LMCommonInfoManager& c = common();
  EXPECT_EQ(c.m_nChatMsgSendInterval, 0) << "1 after construction";
  EXPECT_EQ(c.m_nBankruptDiamondNum, 0);
  EXPECT_EQ(c.m_nLessObviousTime, 0);
  // This default differs from zero, like the percent, the gift times, the expiry value and the
  // unlock levels below. A change to one of them alters what a client gets from a table without
  // the key.
  EXPECT_EQ(c.m_nMinStartGameBean, 1000);
  EXPECT_FLOAT_EQ(c.m_fMissionAlmostDonePercent, 0.6f);
  EXPECT_EQ(c.m_nNextDayGiftMissionTimes, 5);
  EXPECT_FALSE(c.m_bUseDownloadRes);
  // Absence counts like a written 0 for this key, so a table without the section sends requests
  // over the CS road.
  EXPECT_TRUE(c.m_bCloseCsProtocol) << "an absent protocol value sets the route switch";
  EXPECT_FALSE(c.m_bHttpToCsCompress);
  EXPECT_FALSE(c.m_bRecommandDiamond);
  EXPECT_FLOAT_EQ(c.m_fRecommandDiamondLeastPrice, 0.0f);
  EXPECT_TRUE(c.m_bCassiaOpen);
  EXPECT_EQ(c.m_nFukaExpiredTips, 7776000);
  EXPECT_EQ(c.m_nUnlockMatchLevel, 2);
  EXPECT_EQ(c.m_nUnlockCompetitiveLevel, 3);
  EXPECT_FALSE(c.m_bEnableWelfareSystem);
  EXPECT_TRUE(c.m_vecReportReason.empty());
  EXPECT_TRUE(c.m_vecMoreGamesItem.empty());
  // Even with no picture section the list has its three places, so code that indexes 0 to 2 finds
  // an empty text in each.
  EXPECT_EQ(c.m_vecTreasureHuntPresentImg, (Texts{"", "", ""}));
  EXPECT_TRUE(c.m_strNetworkTextureAddress.empty());
}

TEST_F(LobbyTablesTest, SingleCommonKeysFollowTheirRules) {
  struct Case {
    const char* what;
    const char* table;
    std::function<void(const LMCommonInfoManager&)> check;
  };
  // A row names the rule, gives a small table and checks the fields it concerns. A default stands
  // in for an absent key, not for an unreadable one: "x" as the percent gives 0, whereas a table
  // without the key gives 0.6.
  const Case kCases[] = {
      {"unlock 1 stays", "[Unlock]\nUnlockMatchLevel=1\nUnlockCompetitiveLevel=1\n",
       [](const LMCommonInfoManager& c) {
         EXPECT_EQ(c.m_nUnlockMatchLevel, 1);
         EXPECT_EQ(c.m_nUnlockCompetitiveLevel, 1);
       }},
      {"percent not a number", "[Retention]\nMissionAlmostDonePercent=x\n",
       [](const LMCommonInfoManager& c) { EXPECT_FLOAT_EQ(c.m_fMissionAlmostDonePercent, 0.0f); }},
      {"protocol value 0", "[HTTP_TO_CS_CONFIG]\nIsOpenCsProtocol=0\nIsCompress=3\n",
       [](const LMCommonInfoManager& c) {
         EXPECT_TRUE(c.m_bCloseCsProtocol);
         // IsCompress is 3 in this row; this switch is set by a non-zero value, unlike the friend
         // mode, which needs exactly 1.
         EXPECT_TRUE(c.m_bHttpToCsCompress);
       }},
      {"friend mode 1, list hidden", "[HaoYou]\nHaoYouTongWan=1\n[MoreGamesVisibleOption]\nIOSVisible=0\n",
       [](const LMCommonInfoManager& c) {
         EXPECT_TRUE(c.m_bHaoYouTongWan);
         EXPECT_FALSE(c.m_bMoreGamesVisible);
       }},
      {"operations switch shut", "[cassia]\nOpen=0\n",
       [](const LMCommonInfoManager& c) { EXPECT_FALSE(c.m_bCassiaOpen); }},
      {"one-byte address", "[NetworkTexture]\nAddress=x\n",
       [](const LMCommonInfoManager& c) { EXPECT_EQ(c.m_strNetworkTextureAddress, "https://old.example/"); }},
      {"welfare of a later version only", "[WelfareSystem]\nWelfareSystemSwitch=1:0;3:1\n",
       [](const LMCommonInfoManager& c) { EXPECT_FALSE(c.m_bEnableWelfareSystem); }},
      {"welfare text other than 1", "[WelfareSystem]\nWelfareSystemSwitch=2:yes\n",
       [](const LMCommonInfoManager& c) { EXPECT_FALSE(c.m_bEnableWelfareSystem); }},
      {"negative counts", "[ReportReason]\nnum=-4\nstr1=a\n[TreasureHunt]\nBtnNum=-1\n[RoleShop]\nRoleNum=-1\n",
       [](const LMCommonInfoManager& c) {
         // The table does hold a str1, but a count of -4 reads none of the numbered keys. The same
         // goes for the hunt buttons and the roles.
         EXPECT_TRUE(c.m_vecReportReason.empty());
         EXPECT_TRUE(c.m_vecTreasureHuntBtnTips.empty());
         EXPECT_TRUE(c.m_vecRoleTipsInfo.empty());
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    *LMCommonInfoManager::getInstance() = LMCommonInfoManager();
    // Two fields start with values other than their defaults. The address shows that a one-byte
    // text leaves the old one in place, and the welfare switch shows that a read actively turns it
    // off.
    common().m_strNetworkTextureAddress = "https://old.example/";
    common().m_bEnableWelfareSystem = true;
    dir.write("Config/CommonInfo.ini", c.table);
    downloaded(633);
    c.check(common());
  }
  // Neither the one-byte address nor the others queued anything for the UI.
  EXPECT_EQ(LMFramework::LMEventManager::GetInstancePtr()->GetQueuedCount(), 0u);
}

TEST_F(LobbyTablesTest, WelfareAndProtocolTypesAcrossRunsAndVersions) {
  dir.write("Config/CommonInfo.ini",
            "[WelfareSystem]\nWelfareSystemSwitch=1:0;3:1\n"
            "[HTTP_TO_CS_CONFIG]\nProtocolType=1:2;;3:4;5\n");
  downloaded(633);
  // Client 2 gets the entry 1:0, since 3:1 is too new. The same table text turns the switch on
  // further down, where only the client's version has changed.
  EXPECT_FALSE(common().m_bEnableWelfareSystem);
  EXPECT_EQ(common().m_mapProtocolType, (std::map<int, int>{{1, 2}, {3, 4}})) << "a piece without a type is skipped";

  device.set("3.2.1");
  dir.write("Config/CommonInfo.ini",
            "[WelfareSystem]\nWelfareSystemSwitch=1:0;3:1\n"
            "[HTTP_TO_CS_CONFIG]\nProtocolType=3:7\n");
  downloaded(633);
  EXPECT_TRUE(common().m_bEnableWelfareSystem);
  // A read adds to this map without clearing it: 3:7 replaces the type of key 3, while 1:2 from
  // the first table remains though the second no longer lists it. Dropping a key from a table
  // therefore doesn't remove it from a running client.
  EXPECT_EQ(common().m_mapProtocolType, (std::map<int, int>{{1, 2}, {3, 7}})) << "earlier keys stay";
}

// Each case reads a table, sends one request through the facade and looks in the SDK's call log to
// see which road it took.
TEST_F(LobbyTablesTest, TheFacadeChoosesTheRoadOfACgiByTheTable) {
  HttpToCsProtocol bridge;
  component.add(HttpToCsProtocol::kUnitName, &bridge);
  struct Case {
    const char* table;
    bool overCs;
  };
  // Without an entry for the request's number the general switch decides: absent or 0 means CS, 1
  // means HTTP. The last two tables leave the switch at its CS setting, and the entry for number 5
  // decides: type 1 goes over HTTP and type 0 over CS.
  const Case kCases[] = {
      {"[Other]\nKey=1\n", true},
      {"[HTTP_TO_CS_CONFIG]\nIsOpenCsProtocol=0\n", true},
      {"[HTTP_TO_CS_CONFIG]\nIsOpenCsProtocol=1\n", false},
      {"[HTTP_TO_CS_CONFIG]\nProtocolType=5:1\n", false},
      {"[HTTP_TO_CS_CONFIG]\nProtocolType=5:0\n", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.table);
    // Reads merge into this map, so an entry for number 5 would otherwise carry over from one case
    // to the next.
    common().m_mapProtocolType.clear();
    dir.write("Config/CommonInfo.ini", c.table);
    downloaded(633);
    // The log is emptied after the read, so only calls caused by the request below are looked at.
    kit.sdk().log.calls.clear();
    // The first argument, 5, is the number that the ProtocolType entries of the table are matched
    // with.
    kit.facade().SendCgiRequest(5, "http://h/cgi", "q=1", 2, 120, 0);
    bool sentOverCs = false, sentOverHttp = false;
    for (const std::string& call : kit.sdk().log.calls) {
      // rfind with position 0 can match only at the start of the text, so this is a prefix test.
      sentOverCs = sentOverCs || call.rfind("SendTransparentMsg(15502,", 0) == 0;
      sentOverHttp = sentOverHttp || call.rfind("SendCgiRequest(", 0) == 0;
    }
    EXPECT_EQ(sentOverCs, c.overCs);
    EXPECT_EQ(sentOverHttp, !c.overCs);
  }
  // The bridge is a local of this test and is destroyed before the fixture's component. It has to
  // be taken out first, or the component would keep a pointer to a dead object.
  component.remove(HttpToCsProtocol::kUnitName);
}

TEST_F(LobbyTablesTest, OnTheOldSystemTheOperationsBridgeStaysShut) {
  NLogic::CBehaviorSysInfoCheck check;
  // The version check is registered beside the configuration unit, so that the read can take the
  // system version into account.
  component.add(NLogic::CBehaviorSysInfoCheck::kUnitName, &check);
  dir.write("Config/CommonInfo.ini", "[cassia]\nOpen=1\n");
  struct Case {
    int major, minor;
    bool open;
  };
  // The table always says Open=1, so a shut bridge can come only from the system version: 5.1
  // shuts it, while 6.1 and 10.0 leave the table's word standing.
  const Case kCases[] = {{5, 1, false}, {6, 1, true}, {10, 0, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    // The case is captured by copy, because the function is stored and called later, during the
    // read. Returning true tells the caller that the version numbers are filled in.
    NLogic::CBehaviorSysInfoCheck::setVersionSource([c](NLogic::OsVersionInfo* info) {
      info->nMajor = c.major;
      info->nMinor = c.minor;
      return true;
    });
    downloaded(633);
    EXPECT_EQ(common().m_bCassiaOpen, c.open);
  }
  // This platform's own provider cannot tell: the table decides.
  NLogic::CBehaviorSysInfoCheck::setVersionSource(nullptr);
  downloaded(633);
  EXPECT_TRUE(common().m_bCassiaOpen);
  // The checker is a local too and must leave the component before this function ends.
  component.remove(NLogic::CBehaviorSysInfoCheck::kUnitName);
}

TEST_F(LobbyTablesTest, ComplaintScenesAreParsedAgainAfterANewTable) {
  dir.write("Config/CommonInfo.ini", "[ReportShowIcon]\nGeRenXinXi=1,3\nJieSuanMianBan=4\n");
  downloaded(633);
  // These questions come before the second table on purpose: a list worked out from the first text
  // must not answer for the next one.
  EXPECT_TRUE(common().isPersonalInfoComplainVisible(3));
  EXPECT_TRUE(common().isResultComplainVisible(4));
  EXPECT_FALSE(common().isResultComplainVisible(3));

  dir.write("Config/CommonInfo.ini", "[ReportShowIcon]\nGeRenXinXi=5\n");
  downloaded(633);
  EXPECT_FALSE(common().isPersonalInfoComplainVisible(3)) << "the old list is not kept";
  EXPECT_TRUE(common().isPersonalInfoComplainVisible(5));
  // The second table has no key for the result panel, so its text becomes empty and scene 4 is no
  // longer shown.
  EXPECT_FALSE(common().isResultComplainVisible(4));
}

TEST_F(LobbyTablesTest, WithoutTheCommonTableEveryValueStays) {
  dir.write("Config/CommonInfo.ini", kCommonTable);
  programStart();
  ASSERT_EQ(common().m_nMinStartGameBean, 2500);
  std::remove(dir.file("Config/CommonInfo.ini").c_str());
  // The missing file must not be treated as a table without keys, which would turn 2500 into 1000
  // and the send interval 6 into 0.
  downloaded(633);
  EXPECT_EQ(common().m_nMinStartGameBean, 2500);
  EXPECT_EQ(common().m_nChatMsgSendInterval, 6);
  EXPECT_EQ(common().m_vecReportReason.size(), 2u);
  EXPECT_EQ(common().m_mapProtocolType.size(), 2u);
  EXPECT_EQ(common().m_strNetworkTextureAddress, "https://pics.example/icons/");
}

// This static read needs no event and doesn't touch the common store. A missing file, section or
// key gives an empty text. Because the file is opened anew for each call, a rewritten online copy
// counts at once.
TEST_F(LobbyTablesTest, SingleCommonValuesAreReadFromDiskEachTime) {
  EXPECT_EQ(CBehaviorConfigFile::getCommonInfoValue("Cobalt", "URL"), "") << "no table";
  dir.write("Config/CommonInfo.ini", "[Cobalt]\nURL=https://a.example/\n");
  EXPECT_EQ(CBehaviorConfigFile::getCommonInfoValue("Cobalt", "URL"), "https://a.example/");
  EXPECT_EQ(CBehaviorConfigFile::getCommonInfoValue("Saffron", "URL"), "");
  EXPECT_EQ(CBehaviorConfigFile::getCommonInfoValue("Cobalt", "Other"), "");
  dir.write("Config/CommonInfo_OL.ini", "[Cobalt]\nURL=https://b.example/\n");
  EXPECT_EQ(CBehaviorConfigFile::getCommonInfoValue("Cobalt", "URL"), "https://b.example/") << "the online copy first";
  dir.write("Config/CommonInfo_OL.ini", "[Cobalt]\nURL=https://c.example/\n");
  EXPECT_EQ(CBehaviorConfigFile::getCommonInfoValue("Cobalt", "URL"), "https://c.example/");
}

// ---- missions ----

TEST_F(LobbyTablesTest, TheMissionLibraryAndItsSingleValues) {
  // LibCount=4 asks for sections MissonLib0 to MissonLib3, in just this spelling. Four sections
  // give three entries, because the second repeats id 501 and is ignored, and the last isn't found
  // and reads as a mission with id 0.
  dir.write("Config/MissionSysConfig.ini", R"([all]
LibCount=4
[NewBieMission]
validDays=14
[FuliMission]
pcShow=2
pcGoToWelfare=welfare://open
[MissonLib0]
idtype=3
id=501
desc=Win three games
title=Winner
count=3
rewarddesc=100 beans
value=100
unit=beans
itemID=7
time=daily
specialID=2
goto=lobby://play
gotoFuli=lobby://welfare
pcGoto=pc://play
pcShow=1
[MissonLib1]
id=501
title=Shadowed
[MissonLib2]
id=502
[MissionLib3]
id=503
)");
  lmtest::LogCapture log;
  downloaded(136);
  const DataMission& m = missions();
  EXPECT_EQ(m.nNewBieValidDays, 14);
  EXPECT_FALSE(m.bFuliMissionPCShow) << "only 1 shows it";
  EXPECT_EQ(m.pcGoToWelfare, "welfare://open");
  // This getter returns the welfare address from the table, not the pcGoto of a single mission.
  EXPECT_EQ(m.getPCGoto(), "welfare://open");
  std::vector<int32_t> ids;
  for (const auto& entry : m.m_stMissionSysInfo.mapMissionSysInfo) ids.push_back(entry.first);
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 501, 502})) << "section 3 is spelt otherwise and reads as defaults";
  const MissionSysItem& item = m.m_stMissionSysInfo.mapMissionSysInfo.at(501);
  EXPECT_EQ(item.strTitle, "Winner") << "the first section of an id stays";
  EXPECT_EQ(item.nMissionEnumType, 3);
  EXPECT_EQ(item.nMissionID, 501);
  EXPECT_EQ((std::vector<int32_t>{item.nCount, item.nRewardValue, item.nItemID, item.nSpecialID}),
            (std::vector<int32_t>{3, 100, 7, 2}));
  EXPECT_EQ((Texts{item.strDesc, item.strRewardDesc, item.strRewardUnit, item.strTime, item.strGoto, item.strGotoFuli,
                   item.strPCGoto}),
            (Texts{"Win three games", "100 beans", "beans", "daily", "lobby://play", "lobby://welfare", "pc://play"}));
  EXPECT_TRUE(item.bPCShow);
  // The fields no table sets are those of a fresh item.
  const MissionSysItem& plain = m.m_stMissionSysInfo.mapMissionSysInfo.at(502);
  // The section for 502 has nothing but an id, so pcShow is absent and the mission isn't shown on
  // the PC. The general switch bFuliMissionPCShow behaves the other way and is true when its key
  // is missing.
  EXPECT_FALSE(plain.bPCShow);
  EXPECT_EQ((std::vector<int32_t>{plain.nMissionType, plain.nMissionSysState, plain.nMissionState}),
            (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ((std::vector<int32_t>{plain.nLeftTime, plain.nChainScheduleIndex, plain.nMissionCurrProgress,
                                  plain.nUpdateTime, plain.chReWardType}),
            (std::vector<int32_t>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(plain.bCanDoToday);
  EXPECT_TRUE(log.contains("parseMissionSysCfgInfo"));
  EXPECT_TRUE(log.contains("nCountLib:4, nNewBieValidDays:14"));
  EXPECT_TRUE(log.contains("bFuliMissionPCShow:0, pcGoToWelfare:welfare://open"));
}

TEST_F(LobbyTablesTest, MissionLibraryCountsAndDefaults) {
  struct Case {
    const char* what;
    const char* table;
    size_t entries;
    int32_t validDays;
    bool pcShow;
  };
  // The third row counts three sections but has one. The two missing ones both read as id 0 and
  // share one map entry, so ids 0 and 9 make 2. A written validDays=0 is kept as 0; the 30 applies
  // only when the key is absent.
  const Case kCases[] = {
      {"count 0 with section 0", "[all]\nLibCount=0\n[MissonLib0]\nid=9\n", 0, 30, true},
      {"no count", "[MissonLib0]\nid=9\n[FuliMission]\npcShow=1\n", 0, 30, true},
      {"more sections counted than written", "[all]\nLibCount=3\n[MissonLib0]\nid=9\n", 2, 30, true},
      {"negative count", "[all]\nLibCount=-3\n[NewBieMission]\nvalidDays=0\n", 0, 0, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The planted entry 77 has to be gone after each read, which shows that the library is emptied
    // even when the count is 0 or negative.
    missions().m_stMissionSysInfo.mapMissionSysInfo[77] = MissionSysItem();
    dir.write("Config/MissionSysConfig.ini", c.table);
    downloaded(136);
    EXPECT_EQ(missions().m_stMissionSysInfo.mapMissionSysInfo.size(), c.entries);
    EXPECT_EQ(missions().nNewBieValidDays, c.validDays);
    EXPECT_EQ(missions().bFuliMissionPCShow, c.pcShow);
  }
  // Without the table the library stays.
  std::remove(dir.file("Config/MissionSysConfig.ini").c_str());
  // Planted again, the entry must now survive, because a read without a file stops before it
  // empties the library.
  missions().m_stMissionSysInfo.mapMissionSysInfo[77] = MissionSysItem();
  downloaded(136);
  EXPECT_EQ(missions().m_stMissionSysInfo.mapMissionSysInfo.count(77), 1u);
}

TEST_F(LobbyTablesTest, TheMissionTabsAndDisplayOrders) {
  // Only the online copy is written, so the unit must find the table without a base file beside
  // it.
  dir.write("Config/MissionSystemTabConfig_OL.ini", R"([all]
TypeCount=2
[MissionType0]
name=Daily
type=11
change=1
desc=Every day
value=300
[DailyLoopMissionSort]
idSort=3,,1, 2
[WeeklyMissionSort]
idSort=9,x,8
)");
  // The planted 42 must disappear when the order is read, as new numbers replace the list and
  // aren't added to it.
  missions().vecDailyLoopMissionSort = {42};
  programStart();
  const std::vector<MissionTypeInfo>& tabs = missions().m_stMissionSysInfo.vecMissionType;
  ASSERT_EQ(tabs.size(), 2u) << "the second of defaults";
  EXPECT_EQ(tabs[0].strName, "Daily");
  EXPECT_EQ(tabs[0].nType, 11);
  EXPECT_EQ(tabs[0].nChange, 1);
  EXPECT_EQ(tabs[0].strDesc, "Every day");
  EXPECT_EQ(tabs[0].nValue, 300);
  EXPECT_EQ(tabs[1].strName, "");
  EXPECT_EQ(tabs[1].nType, 0);
  // "3,,1, 2" loses its empty piece, and the blank before the 2 doesn't hinder the conversion.
  EXPECT_EQ(missions().vecDailyLoopMissionSort, (std::vector<int32_t>{3, 1, 2}));
  // A piece that is no number is stored as 0 and keeps its place in the order, so the list may
  // hold an id that belongs to no mission.
  EXPECT_EQ(missions().vecWeeklyMissionSort, (std::vector<int32_t>{9, 0, 8}));

  // A new copy replaces the tabs and both orders; without a table nothing changes.
  dir.write("Config/MissionSystemTabConfig_OL.ini", "[all]\nTypeCount=0\n");
  programStart();
  EXPECT_TRUE(missions().m_stMissionSysInfo.vecMissionType.empty());
  // The new copy has no sort sections, and that empties the order; a missing key doesn't mean
  // "keep the old one".
  EXPECT_TRUE(missions().vecDailyLoopMissionSort.empty());
  // Filled by hand after the emptying read, so the last step can show that a missing file leaves
  // it alone.
  missions().vecWeeklyMissionSort = {5};
  std::remove(dir.file("Config/MissionSystemTabConfig_OL.ini").c_str());
  programStart();
  EXPECT_EQ(missions().vecWeeklyMissionSort, (std::vector<int32_t>{5}));
}

}  // namespace
