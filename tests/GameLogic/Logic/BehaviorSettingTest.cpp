// The card-sort setting over the real local records in a temporary program folder, and the
// feedback submission over a recording SDK on a settable clock: the SDK report at once, the
// log upload asked, the signed JSON 600 ms later on the run loop (one for two quick
// submissions), its members in order, the signature, a punished player's prefix, and a log
// that names no personal value.
#include "GameLogic/Logic/BehaviorSetting.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/Config/LMIniConfigData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorRefreshToken.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "support/LogCapture.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"

namespace {

using NLogic::CBehaviorSetting;
using Calls = std::vector<std::string>;

constexpr int kSettingStamp = 1767600000;
constexpr char kUploadUrl[] = "https://upload.invalid/feedback";

// Keeps what the SDK is handed: the feedback reports whole, and each CGI request's data.
class FeedbackSdk : public novatest::RecordingService {
public:
  void SendFeedBack(const std::string& content, const std::string& id, const std::string& ip, const std::string& info,
                    int value) override {
    reports.push_back(content + "|" + id + "|" + ip + "|" + info + "|" + std::to_string(value));
  }
  void SendCgiRequest(int id, const std::string& url, const std::string& data, int type, int timeout, bool https,
                      uint32_t) override {
    cgi.push_back(std::to_string(id) + " " + url + " " + std::to_string(type) + " " + std::to_string(timeout) + " " +
                  std::to_string(https));
    bodies.push_back(data);
  }
  Calls reports;
  Calls cgi;
  Calls bodies;
};

class SettingTest : public ::testing::Test {
protected:
  SettingTest() {
    facade.init();
    sdk.loginResult.nAccountType = 1;
    sdk.userInfo.strPingoFeedbackUrl = kUploadUrl;
    sdk.userInfo.strNtFeedbackUrl = kUploadUrl;
    facade.setOpenId("OPEN-ID-77");
    LMDataManager* store = LMDataManager::GetInstancePtr();
    saved = *store->GetSelfPlayer();
    savedGameId = store->getOuterGameData()->m_nGameID;
    savedLoginType = store->getLoginInfoData()->getLoginType();
    store->GetSelfPlayer()->m_uUin = 10001;
    store->GetSelfPlayer()->m_szNickname = "Nick Private";
    store->GetSelfPlayer()->m_shPunishType = 0;
    store->getOuterGameData()->m_nGameID = 2000;
    store->getLoginInfoData()->setLoginType(3);
    LMServersTime::getInstance()->setServersTime(kSettingStamp);
    savedSigning = NLogic::GetFeedbackSigning();
    NLogic::GetFeedbackSigning() = {"12345", "7654321"};
    component.add(NLogic::CBehaviorLocalRecord::kUnitName, &records);
    component.add(CBehaviorSetting::kUnitName, setting.get());
    component.add(NLogic::CBehaviorRefreshToken::kUnitName, &refresh);
    setting->onEnter();
  }
  ~SettingTest() override {
    setting->onExit();
    NovaMsgManager::GetInstance()->clearHandlers();
    NLogic::GetFeedbackSigning() = savedSigning;
    LMDataManager* store = LMDataManager::GetInstancePtr();
    *store->GetSelfPlayer() = saved;
    store->getOuterGameData()->m_nGameID = savedGameId;
    store->getLoginInfoData()->setLoginType(savedLoginType);
  }

  std::string sharedSort() {
    LMIniConfigData fresh(records.getSharedRecordPath());
    return fresh.getString("CardSetting", "IsSortByLevel", false);
  }
  void step(uint64_t ms) {
    clock.advance(ms);
    NOVA::LMRunLoop::GetInstance()->RunTimers();
  }

  lmtest::ScopedClock clock;
  lmtest::TempProgramDir dir;
  FeedbackSdk sdk;
  NovaGameService facade{&sdk};
  NLogic::CBehaviorLocalRecord records;
  NLogic::CBehaviorRefreshToken refresh;
  std::unique_ptr<CBehaviorSetting> setting = std::make_unique<CBehaviorSetting>();
  novatest::ScopedUnitComponent component;  // last: released before the units go
  LMPlayerData saved;
  int savedGameId = 0;
  int savedLoginType = 0;
  NLogic::FeedbackSigning savedSigning;
};

TEST_F(SettingTest, SortByLevelUntilThePlayerChangesItAndThenFromTheSharedRecord) {
  EXPECT_TRUE(setting->IsSortByLevel());  // a new installation
  EXPECT_TRUE(NLogic::isCardSortByLevel());
  NLogic::setCardSortByLevel(false);  // the play panel's sort button
  EXPECT_EQ(sharedSort(), "0");
  EXPECT_FALSE(setting->IsSortByLevel());
  // Cached: a record changed behind the unit's back is not read again.
  records.setLocalRecordInt("CardSetting", "IsSortByLevel", true);
  EXPECT_FALSE(setting->IsSortByLevel());
  records.setLocalRecordInt("CardSetting", "IsSortByLevel", false);

  // A new unit reads the record; one written before its first read reads it again.
  CBehaviorSetting fresh;
  EXPECT_FALSE(fresh.IsSortByLevel());
  CBehaviorSetting another;
  another.setSortByLevel(true);
  EXPECT_EQ(sharedSort(), "1");
  EXPECT_TRUE(another.isSortByLevel());

  // Without the record unit only the cache changes, and a first read gives the default.
  component.remove(NLogic::CBehaviorLocalRecord::kUnitName);
  CBehaviorSetting alone;
  alone.setSortByLevel(false);
  EXPECT_EQ(sharedSort(), "1");
  EXPECT_TRUE(alone.IsSortByLevel());
}

TEST_F(SettingTest, FeedbackReportsAtOnceAndSendsTheLastTextSixHundredMillisecondsLater) {
  const std::string platform = NOVA::LMDeviceInfo::GetInstance()->GetPlatformName();
  EXPECT_TRUE(setting->submitFeedback("first text"));
  EXPECT_EQ(sdk.reports, Calls{"first text|1176||" + platform + "|120"});
  EXPECT_NE(refresh.getUploadTimerId(), 0u);  // the log upload was asked for
  step(100);
  EXPECT_TRUE(setting->submitFeedback("second text"));
  EXPECT_EQ(sdk.reports.size(), 2u);
  step(599);  // 600 ms after the first, 599 after the second
  EXPECT_TRUE(sdk.cgi.empty());
  step(1);
  ASSERT_EQ(sdk.cgi, Calls{"32789 " + std::string(kUploadUrl) + " 2 120 0"});
  rapidjson::Document doc;
  ASSERT_FALSE(doc.Parse(sdk.bodies[0].c_str()).HasParseError());
  EXPECT_STREQ(doc["content"].GetString(), "second text");
  EXPECT_EQ(setting->getFeedbackTimerId(), 0u);
  EXPECT_TRUE(setting->getFeedbackContent().empty());
  step(2000);
  EXPECT_EQ(sdk.cgi.size(), 1u);
}

TEST_F(SettingTest, FeedbackJsonHasItsMembersInOrderAndSigned) {
  NOVA::LMDeviceInfo* device = NOVA::LMDeviceInfo::GetInstance();
  const std::string platform = device->GetPlatformName();
  const std::string version = device->GetClientVersion();
  const std::string apn = NOVA::LMApnManager::GetInstance()->GetApnTypeName();
  lmtest::LogCapture capture;
  setting->submitFeedback("It \"froze\"");
  step(600);
  ASSERT_EQ(sdk.bodies.size(), 1u);
  const std::string expected =
      R"({"buid":"12345","t":"1767600000","r":"7654321","entityId":9,"commentId":"100011767600000",)"
      R"("parentCommentId":"","orderId":0,"gid":"2000","type":1001,"author":"Nick Private","createTime":1767600000,)"
      R"("title":"2000_)" +
      platform + "_" + version + R"(","content":"It \"froze\"","GameVersion":")" + version + R"(","DeviceName":")" +
      device->GetDeviceModel() + R"(","APNTypeStr":")" + apn + R"(","Platform":")" + platform +
      R"(","uin":"10001","LandType":"PINGO","DeviceID":")" + device->GetMacAddress() +
      R"(","OpenID":"OPEN-ID-77","sign":"0a77be99a6d869e0bed789024bb1d23733e58be1"})";
  EXPECT_EQ(sdk.bodies[0], expected);
  // The log line shows the request without the player's identifiers.
  ASSERT_TRUE(capture.contains("LMNOVACgiEvent::SendQuillonRequest, strUrlQuilLon=" + std::string(kUploadUrl)));
  for (const std::string& secret : {std::string("OPEN-ID-77"), std::string("Nick Private"),
                                    std::string("\"uin\":\"10001\""), std::string("100011767600000")}) {
    EXPECT_FALSE(capture.contains(secret)) << secret;
  }
  if (!device->GetMacAddress().empty()) {
    EXPECT_FALSE(capture.contains(device->GetMacAddress()));
  }

  // The answer is only logged.
  NovaMsgManager::GetInstance()->OnCgiRsp(CBehaviorSetting::kFeedbackCgiId, 0, 1, 200, R"({"ret":0})");
  EXPECT_TRUE(capture.contains(R"(LMNOVACgiEvent::OnSendQuillonbackRsp {"ret":0})"));
  EXPECT_EQ(sdk.cgi.size(), 1u);
}

TEST_F(SettingTest, SignatureIsTheDigestOfTheSortedTextsCutTo63Bytes) {
  struct Case {
    const char* businessId;
    const char* time;
    const char* fixedText;
    const char* sign;
  };
  const Case cases[] = {
      {"12345", "1767600000", "7654321", "0a77be99a6d869e0bed789024bb1d23733e58be1"},
      {"12345", "1767600001", "7654321", "74ab0664ebe65307fd69b72311d579a8a5d1b17c"},
      {"999999999999999999999999999999", "1767600000", "0000000", "66c9cbb7998a4b354df01bebfa0aaccf28e69d06"},
      {"20537", "1767600000", "7301946", "4ded2d1c874459810fb5b447780ca6c56cfd8420"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.businessId);
    EXPECT_EQ(CBehaviorSetting::makeSign(c.businessId, c.time, c.fixedText), c.sign);
  }
  // The defaults are five and seven digits.
  const NLogic::FeedbackSigning defaults;
  EXPECT_EQ(defaults.strBusinessId.size(), 5u);
  EXPECT_EQ(defaults.strFixedText.size(), 7u);
}

TEST_F(SettingTest, PunishedPlayersFeedbackIsMarkedAndOtherLoginsAreNatter) {
  LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_shPunishType = 7;
  LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(2);
  setting->submitFeedback("help");
  step(600);
  ASSERT_EQ(sdk.bodies.size(), 1u);
  rapidjson::Document doc;
  ASSERT_FALSE(doc.Parse(sdk.bodies[0].c_str()).HasParseError());
  EXPECT_EQ(std::string(doc["title"].GetString()).rfind("CheatLevel4_2000_", 0), 0u);
  EXPECT_STREQ(doc["content"].GetString(), "CheatLevel4_help");
  EXPECT_STREQ(doc["LandType"].GetString(), "Natter");
  // The SDK report carries the text as typed.
  EXPECT_EQ(sdk.reports[0].rfind("help|", 0), 0u);
}

TEST_F(SettingTest, ALeftSubmissionSendsNothingOnceItsUnitIsGone) {
  setting->submitFeedback("going");
  setting->onExit();
  component.remove(CBehaviorSetting::kUnitName);
  setting.reset();
  step(1000);
  EXPECT_TRUE(sdk.cgi.empty());
  setting = std::make_unique<CBehaviorSetting>();
  setting->onEnter();
}

}  // namespace
