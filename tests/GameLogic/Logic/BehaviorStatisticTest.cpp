// The statistics reports through the real SDK to the loopback directory peer, decoded there:
// identity fields, the TLV block's bytes, the values by type, the texts (at most ten, each at
// most 64 bytes), the open id's cut, no report without an open id, the first game's frame rate
// reported once; and the system-version names.
#include "GameLogic/Logic/BehaviorStatistic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorSysInfoCheck.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "gen/sdk/AppStatus/AppStatusMsgPara.h"
#include "sdk/Transaction/DirectoryLinkFixture.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Transaction/OtherTransaction/TransparentMsgTransaction.h"
#include "support/LogCapture.h"

namespace {

using NLogic::CBehaviorStatistic;

constexpr char kStatisticSessionKey[] = "statsession00001";

// The recording transactions, but the real transparent-message one.
class StatisticTransactions : public sdktest::FakeTransactions {
public:
  using FakeTransactions::FakeTransactions;
  NOVA::ITransparentMsgTransaction* TransparentMsg() override {
    return NOVA::CTransparentMsgTransaction::GetInstance();
  }
};

std::string IntEntry(uint16_t tag, uint32_t v) {
  return gamebytes::Be16(tag) + gamebytes::Be16(4) + gamebytes::Be32(v);
}

class StatisticTest : public dirtest::DirectoryLinkFixture {
protected:
  StatisticTest() : DirectoryLinkFixture(kStatisticSessionKey) {
    NOVA::SetTransactionProvider(&real);
    NovaMsgManager::GetInstance()->clearHandlers();
    Data()->m_loginResult.dwUin = 10001;
    // The fixture's account type 4 chooses the server list's directory entry.
    Data()->m_userInfo.dwClientType = 2;
    facade.setOpenId("OPEN-STAT");
    LMDataManager* store = LMDataManager::GetInstancePtr();
    savedGameId = store->getOuterGameData()->m_nGameID;
    store->getOuterGameData()->m_nGameID = 2000;
    savedRound = {store->getRoundData()->m_bFirstGame, store->getRoundData()->getIsPlaying()};
    units.add(CBehaviorStatistic::kUnitName, &statistic);
    CBehaviorStatistic::resetFrameRateState();
  }
  ~StatisticTest() override {
    NovaMsgManager::GetInstance()->clearHandlers();
    LMDataManager* store = LMDataManager::GetInstancePtr();
    store->getOuterGameData()->m_nGameID = savedGameId;
    store->getRoundData()->m_bFirstGame = savedRound.first;
    store->getRoundData()->setIsPlaying(savedRound.second);
    CBehaviorStatistic::resetFrameRateState();
    NOVA::SetTransactionProvider(&transactions);  // the base stops the context with its own
  }

  void Connect() {
    ConnectDirectory();
    statistic.onEnter();
  }
  // The reports the peer has decoded so far, after waiting for `count` of them.
  std::vector<std::unique_ptr<AppStatus::CReportClientInfo>> Reports(size_t count) {
    EXPECT_TRUE(PumpUntil([&] { return DirectoryCount(CBehaviorStatistic::kMsgId) >= count; }));
    std::vector<std::unique_ptr<AppStatus::CReportClientInfo>> out;
    for (const auto& p : directory.Requests()) {
      if (p.msgId != CBehaviorStatistic::kMsgId) continue;
      EXPECT_EQ(p.flag2, CBehaviorStatistic::kServiceFlag);
      EXPECT_EQ(p.msgType, CBehaviorStatistic::kHeadWord);
      auto report = std::make_unique<AppStatus::CReportClientInfo>();
      EXPECT_EQ(report->Unpack(p.para.data(), static_cast<int16_t>(p.para.size())), 0);
      out.push_back(std::move(report));
    }
    EXPECT_EQ(out.size(), count);
    return out;
  }
  static std::string Tlv(const AppStatus::CReportClientInfo& r) {
    return std::string(r.szTlvBuff, static_cast<size_t>(r.iTlvBuffLen));
  }
  static std::vector<std::string> Texts(const AppStatus::CReportClientInfo& r) {
    std::vector<std::string> texts;
    for (int i = 0; i < r.nSNSFLowReportStrNum; ++i) {
      texts.emplace_back(r.astSNSFLowReportStr[i].szReportStr, r.astSNSFLowReportStr[i].nReportStrLen);
    }
    return texts;
  }
  static void Round(bool firstGame, bool playing) {
    LMDataManager::GetInstancePtr()->getRoundData()->m_bFirstGame = firstGame;
    LMDataManager::GetInstancePtr()->getRoundData()->setIsPlaying(playing);
  }

  StatisticTransactions real{&log};
  novatest::ScopedUnitComponent units;
  NovaGameService facade;  // over the SDK's own service
  CBehaviorStatistic statistic;
  int savedGameId = 0;
  std::pair<bool, bool> savedRound;
};

TEST_F(StatisticTest, ReportsCarryTheIdentityAndTheTlvBlockAndTheValueByType) {
  Connect();
  struct Case {
    int type;
    int value;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {2, 1000}, {3, 0}, {9000, 0}};
  for (const Case& c : cases) statistic.oWrenClientStatistic(c.type, 40 + c.type);
  const auto reports = Reports(std::size(cases));
  for (size_t i = 0; i < reports.size(); ++i) {
    SCOPED_TRACE(cases[i].type);
    const AppStatus::CReportClientInfo& r = *reports[i];
    EXPECT_EQ(r.dwUin, 10001u);
    EXPECT_EQ(r.iAccountType, 4);
    EXPECT_EQ(r.nClientType, 2);
    EXPECT_EQ(r.nGameID, 2000);
    EXPECT_EQ(std::string(r.szOpenID, r.nOpenIDLen), "OPEN-STAT");
    EXPECT_EQ(r.dwTlvType, 1u);
    EXPECT_EQ(r.iTlvNum, 6);
    EXPECT_EQ(r.nSNSFLowReportStrNum, 0);
    const std::string expected = gamebytes::Be16(2) + gamebytes::Be16(9) + "OPEN-STAT" + IntEntry(1, 1) +
                                 IntEntry(21, cases[i].type) + IntEntry(22, 40 + cases[i].type) + IntEntry(23, 1) +
                                 IntEntry(24, cases[i].value);
    EXPECT_EQ(Tlv(r), expected);
  }
  // The replies' id is bound and subscribed.
  EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(CBehaviorStatistic::kMsgId), &statistic);
}

TEST_F(StatisticTest, TextsAreAtMostTenOfAtMostSixtyFourBytes) {
  Connect();
  Data()->m_userInfo.dwClientType = 13;
  std::vector<uint32_t> twelve;
  for (uint32_t v = 1; v <= 12; ++v) twelve.push_back(v * 4000000000u / 12);
  EXPECT_TRUE(statistic.oWrenClientStatistic_VecVal(7, 8, twelve));
  EXPECT_TRUE(statistic.oWrenClientStatistic_VecStr(7, 9, {std::string(100, 'x'), "", "short"}));
  statistic.oWrenClientStatistic_int_int(7, 10, -5, 2147483647);
  const auto reports = Reports(3);
  std::vector<std::string> tenValues;
  for (size_t i = 0; i < 10; ++i) tenValues.push_back(std::to_string(twelve[i]));
  EXPECT_EQ(Texts(*reports[0]), tenValues);
  EXPECT_EQ(Texts(*reports[1]), (std::vector<std::string>{std::string(64, 'x'), "", "short"}));
  EXPECT_EQ(Texts(*reports[2]), (std::vector<std::string>{"-5", "2147483647"}));
  // Client type 13 writes 0 in entry 1; the text forms report value 1.
  const int subTypes[] = {8, 9, 10};
  for (size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(Tlv(*reports[i]).substr(2 + 2 + 9),
              IntEntry(1, 0) + IntEntry(21, 7) + IntEntry(22, subTypes[i]) + IntEntry(23, 1) + IntEntry(24, 1));
  }
}

TEST_F(StatisticTest, OpenIdIsCutAndWithoutOneNothingIsSent) {
  Connect();
  facade.setOpenId(std::string(200, 'o'));
  statistic.oWrenClientStatistic(1, 2);
  const auto reports = Reports(1);
  EXPECT_EQ(reports[0]->nOpenIDLen, 128);
  EXPECT_EQ(Tlv(*reports[0]).substr(0, 4 + 128), gamebytes::Be16(2) + gamebytes::Be16(128) + std::string(128, 'o'));

  facade.setOpenId("");
  lmtest::LogCapture capture;
  EXPECT_FALSE(statistic.oWrenClientStatistic_VecStr(3, 4, {"a"}));
  EXPECT_FALSE(statistic.oWrenClientStatistic_VecVal(3, 5, {1}));
  statistic.oWrenClientStatistic_int_int(3, 6, 1, 2);
  statistic.oWrenClientStatistic(3, 7);
  EXPECT_TRUE(capture.contains("LMSceneBase::oWrenClientStatistic_VecStr report failed! nSNSType:3 nSNSSubType:4"));
  EXPECT_TRUE(capture.contains("LMSceneBase::oWrenClientStatistic_VecVal report failed! nSNSType:3 nSNSSubType:5"));
  EXPECT_TRUE(capture.contains(
      "LMSceneBase::oWrenClientStatistic_int_int report failed! nSNSType:3 nSNSSubType:6 customVal1:1 customVal2:2"));
  facade.setOpenId("OPEN-STAT");
  statistic.oWrenClientStatistic(3, 8);
  const auto after = Reports(2);
  EXPECT_EQ(after[1]->iTlvBuffLen, 4 + 9 + 5 * 8);
}

TEST_F(StatisticTest, FirstGamesFrameRateIsReportedOnce) {
  Connect();
  struct Sample {
    bool firstGame;
    bool playing;
    float fps;
  };
  struct Case {
    const char* what;
    std::vector<Sample> samples;
    int reported;  // sub-type, 0 for none
  };
  const Case cases[] = {
      {"30 on average", {{true, true, 29.5f}, {true, true, 30.5f}, {true, true, 30.9f}, {false, false, 0}}, 9030},
      {"80 on average", {{true, true, 80}, {false, true, 0}}, 2147483647},
      {"reset while not playing",
       {{true, true, 80}, {true, false, 0}, {true, true, 12}, {true, true, 14}, {false, false, 0}},
       9015},
      {"no sample", {{true, false, 60}, {false, false, 60}}, 0},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CBehaviorStatistic::resetFrameRateState();
    for (const Sample& s : c.samples) {
      Round(s.firstGame, s.playing);
      statistic.reportFrameRate(s.fps);
    }
    // At most one report: later samples of later games send nothing.
    statistic.reportFrameRate(60);
    Round(true, true);
    statistic.reportFrameRate(60);
    if (c.reported != 0) ++sent;
    const auto reports = Reports(sent);
    if (c.reported != 0) {
      EXPECT_EQ(Tlv(*reports.back()).substr(4 + 9),
                IntEntry(1, 1) + IntEntry(21, 9000) + IntEntry(22, c.reported) + IntEntry(23, 1) + IntEntry(24, 0));
    }
  }
  EXPECT_EQ(CBehaviorStatistic::frameRateBucket(9000), 9010);
  EXPECT_EQ(CBehaviorStatistic::frameRateBucket(9065), 9065);
  EXPECT_EQ(CBehaviorStatistic::frameRateBucket(8999), 0);
}

TEST_F(StatisticTest, OtherUnitsFormsReachThePeer) {
  Connect();
  NLogic::IClientStatistic* plain = nullptr;
  NLogic::IClientStatisticValues* values = nullptr;
  NLogic::IClientStatisticInts* ints = nullptr;
  ASSERT_TRUE(getBehavior(&plain));
  ASSERT_TRUE(getBehavior(&values));
  ASSERT_TRUE(getBehavior(&ints));
  plain->oWrenClientStatistic(2, 1);
  values->oWrenClientStatistic_VecVal(2, 2, {5});
  ints->oWrenClientStatistic_int_int(2, 3, 6, 7);
  const auto reports = Reports(3);
  EXPECT_EQ(Texts(*reports[1]), std::vector<std::string>{"5"});
  EXPECT_EQ(Texts(*reports[2]), (std::vector<std::string>{"6", "7"}));
}

TEST(SysInfoCheckTest, VersionNamesByNumbersAndProductType) {
  struct Case {
    int major;
    int minor;
    bool workstation;
    bool available;
    const char* name;
  };
  const Case cases[] = {
      {5, 1, true, true, "WinXP"},      {6, 0, true, true, "WinVista"}, {6, 1, true, true, "Win7"},
      {6, 2, false, true, "Win8"},      {6, 3, true, true, "Win8.1"},   {10, 0, true, true, "Win10"},
      {5, 0, false, true, "WinServer"}, {5, 0, true, true, ""},         {6, 2, true, false, ""},
  };
  NLogic::CBehaviorSysInfoCheck check;
  EXPECT_EQ(check.GetOSVersion(), "");  // this platform's provider cannot tell
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    NLogic::CBehaviorSysInfoCheck::setVersionSource([c](NLogic::OsVersionInfo* info) {
      info->nMajor = c.major;
      info->nMinor = c.minor;
      info->bWorkstation = c.workstation;
      return c.available;
    });
    lmtest::LogCapture capture;
    EXPECT_EQ(check.GetOSVersion(), c.name);
    EXPECT_TRUE(capture.contains(std::string("CBehaviorSysInfoCheck::GetOSVersion strOS=") + c.name));
  }
  NLogic::CBehaviorSysInfoCheck::setVersionSource(nullptr);
  EXPECT_EQ(check.GetOSVersion(), "");
}

}  // namespace
