// The lobby's gift units: the four requests, the guards, the newbie gift state after each
// answer, the download reward shown and remembered, and answers that are no JSON object.
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/Logic/BehaviorOuterNewbieGiftBag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/ServersTime.h"
#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/BehaviorGiftBagReplies.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "NewbieGiftDays.h"
#include "framework/DateTime.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LocalEventSender.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ComponentManager.h"
#include "platform/ProgramDir.h"
#include "sdk/DirUtil.h"
#include "support/TableKit.h"
#include "support/TempDir.h"

namespace {

using NLogic::CBehaviorOuterDownloadGift;
using NLogic::CBehaviorOuterNewbieGiftBag;
using Calls = std::vector<std::string>;

class GiftBagNeighbours : public LMFramework::CLogicUnit,
                          public NLogic::ILocalDayRecord,
                          public NLogic::IPlayerInfoEvents {
public:
  bool isRecordedToday(const std::string& key) override {
    return std::find(today.begin(), today.end(), key) != today.end();
  }
  void recordToday(const std::string& key) override {
    calls.push_back("record " + key);
    today.push_back(key);
  }
  bool needReqFuliWeeklyReport() override { return false; }
  void setRecordValue(const std::string& section, const std::string& key, int value) override {
    calls.push_back("value " + section + "/" + key + " " + std::to_string(value));
  }
  void QueryInfoBitFlag(int64_t flag) override { calls.push_back("query " + std::to_string(flag)); }
  void OnFetchSelfInfo(int, const std::string&, int, const std::string&) override {}
  Calls calls;
  std::vector<std::string> today;
};

// The manager's side of the units' global events.
class Sender : public LMFramework::ILocalEventSender {
public:
  void sendLocalEvent(int, LMFramework::LMEventParam*) override {}
  void sendGlobalEvent(int type, int id, LMFramework::LMEventParam* param, const std::string& target) override {
    std::string line = std::to_string(type) + "/" + std::to_string(id) + " " + target;
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param))
      line += " " + std::to_string(base->m_nResultID);
    if (auto* reward = dynamic_cast<LMFramework::LMEventParamGetReward*>(param)) {
      line += " kind " + std::to_string(reward->nShowType) + " source " + (reward->nSourceID ? "set" : "null");
      for (int i = 0; i < reward->nItemCount; ++i) {
        line += " " + std::to_string(reward->nItemID[i]) + "x" + std::to_string(reward->nItemNum[i]) + ":" +
                reward->strItemName[i];
      }
    }
    events.push_back(line);
  }
  Calls events;
};

class GiftTest : public ::testing::Test {
protected:
  GiftTest() {
    kit.sdk().loginResult.nAccountType = 1;
    kit.sdk().userInfo.dwClientType = 2;
    kit.sdk().userInfo.strPingoServiceUrl = "https://pingo.cgi.test";
    kit.sdk().userInfo.strNtServiceUrl = "https://nt.cgi.test";
    kit.facade().setOpenId("O&1");
    kit.facade().setOpenKey("K");
    kit.facade().setPayToken("P");
    kit.facade().setPf("pf");
    LMDataManager* store = LMDataManager::GetInstancePtr();
    savedGameId = store->getOuterGameData()->m_nGameID;
    store->getOuterGameData()->m_nGameID = 2000;
    store->GetSelfPlayer()->m_shPunishType = 0;
    component.add(NLogic::ILocalDayRecord::kUnitName, &neighbours);
    component.add(NLogic::IPlayerInfoEvents::kUnitName, &neighbours);
    lobbytest::ThreeNewbieGiftDays();
    newbieUnit.reset(NLogic::MakeLogicUnit(CBehaviorOuterNewbieGiftBag::kUnitName));
    downloadUnit.reset(NLogic::MakeLogicUnit(CBehaviorOuterDownloadGift::kUnitName));
    newbie = dynamic_cast<CBehaviorOuterNewbieGiftBag*>(newbieUnit.get());
    download = dynamic_cast<CBehaviorOuterDownloadGift*>(downloadUnit.get());
    for (auto* unit : {newbieUnit.get(), downloadUnit.get()}) {
      unit->setLocalEventSender(&sender);
      unit->init();
      unit->onEnter();
    }
    // Saturday 2026-01-03 10:00 by the server.
    LMServersTime::getInstance()->setServersTime(
        static_cast<int>(DateTime(2026, 1, 3, 10, 0, 0, 0).toMilliseconds() / 1000));
  }
  ~GiftTest() override {
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID = savedGameId;
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_shPunishType = 0;
    LMDataManager::GetInstancePtr()->getLoginInfoData()->resetLoginInfo();
    NewbieGiftBagData::getInstance()->clear();
  }
  Calls cgiCalls() { return kit.sdk().log.StartingWith("SendCgiRequest"); }

  tablekit::ThreeSeats seats;
  tablekit::TableKit kit;
  GiftBagNeighbours neighbours;
  Sender sender;
  std::unique_ptr<LMFramework::CLogicUnit> newbieUnit;
  std::unique_ptr<LMFramework::CLogicUnit> downloadUnit;
  CBehaviorOuterNewbieGiftBag* newbie = nullptr;
  CBehaviorOuterDownloadGift* download = nullptr;
  int savedGameId = 0;
  novatest::ScopedUnitComponent component;  // last: released before the units go
};

TEST_F(GiftTest, FourRequestsAndTheirGuards) {
  ASSERT_NE(newbie, nullptr);
  ASSERT_NE(download, nullptr);
  const std::string common = "openid=O%261&openkey=K&paytoken=P&pf=pf&pfkey=pfkey";
  const std::string tail = "&gameid=2000&clienttype=2&accounttype=1";
  const std::string newbieUrl = "https://pingo.cgi.test/cgi-bin/CommonMobileCGI/new_pc_krl_newbie_gift";
  const std::string downloadUrl = "https://pingo.cgi.test/cgi-bin/CommonMobileCGI/Common_DownloadGift";
  EXPECT_FALSE(newbie->onEvent(9, LM_EV_UIE_NEWBIE_GIFT_INFO, nullptr));
  EXPECT_FALSE(newbie->onEvent(9, LM_EV_UIE_NEWBIE_GIFT_GET, nullptr));
  EXPECT_FALSE(download->onEvent(9, LM_EV_UIE_REQUEST_DOWNLOAD_GIFT, nullptr));
  kit.injectCgiReply(32780, 1, 0, R"({"result":0,"reward_num":1,"newbie":1})");
  EXPECT_TRUE(newbie->onEvent(9, 100285, nullptr));
  EXPECT_EQ(cgiCalls(),
            (Calls{
                "SendCgiRequest(32778," + newbieUrl + "," + common + "&seq=0" + tail + "&op=0,2,120,0)",
                "SendCgiRequest(32779," + newbieUrl + "," + common + "&seq=0" + tail + "&op=1,2,120,0)",
                "SendCgiRequest(32780," + downloadUrl + "," + common + tail + "&downloadver=217020015&op=0,2,120,0)",
                "SendCgiRequest(32781," + downloadUrl + "," + common + tail + "&downloadver=217020015&op=1,2,120,0)",
            }));

  // Punished: nothing; account type 3: no newbie info; a guest: no download info.
  kit.sdk().log.calls.clear();
  LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_shPunishType = 7;
  newbie->onRequestGiftInfo();
  newbie->onRequestGetPrize();
  download->onRequestGiftInfo();
  LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_shPunishType = 0;
  kit.sdk().loginResult.nAccountType = 3;
  newbie->onRequestGiftInfo();
  kit.sdk().loginResult.nAccountType = 1;
  LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(E_LOGIN_TYPE_GUEST);
  download->onRequestGiftInfo();
  EXPECT_TRUE(cgiCalls().empty());
}

TEST_F(GiftTest, NewbieInfoAnswers) {
  NewbieGiftState& state = NewbieGiftBagData::getInstance()->tGiftState;
  kit.injectCgiReply(32778, 1, 0, R"({"result":205})");
  EXPECT_EQ(neighbours.calls, (Calls{"value NewbieGiftBag/value 1"}));
  EXPECT_FALSE(state.bActive);
  kit.injectCgiReply(32778, 1, 0, R"({"result":0,"valid":1,"reward_day":2,"login_day":3,"last_rewardtime":1000})");
  EXPECT_TRUE(state.bActive);
  EXPECT_TRUE(state.bCanGet);
  EXPECT_TRUE(state.bCanGetIcon);
  EXPECT_EQ(state.nLoginDay, 3);
  const auto& days = NewbieGiftBagData::getInstance()->vecDayItem;
  EXPECT_EQ(days[0]->bGot + days[1]->bGot * 10 + days[2]->bGot * 100, 11);
  // A claim earlier today by the server's clock: no reminder.
  const uint32_t earlierToday = static_cast<uint32_t>(DateTime(2026, 1, 3, 8, 0, 0, 0).toMilliseconds() / 1000);
  kit.injectCgiReply(
      32778, 1, 0,
      R"({"result":0,"valid":1,"reward_day":2,"login_day":3,"last_rewardtime":)" + std::to_string(earlierToday) + "}");
  EXPECT_FALSE(state.bCanGet);
  EXPECT_EQ(neighbours.today, (std::vector<std::string>{"gotNewbieGiftBag"}));
  // Login day beyond the active time: closed.
  kit.injectCgiReply(32778, 1, 0, R"({"result":0,"valid":1,"reward_day":2,"login_day":9})");
  EXPECT_FALSE(state.bActive);
  // An HTML page with a transport result of 0 is a failure, not an empty success.
  neighbours.calls.clear();
  kit.injectCgiReply(32778, 1, 0, "<html>busy</html>");
  EXPECT_TRUE(neighbours.calls.empty());
  EXPECT_EQ(sender.events, (Calls{"10/100353 lm_mainUI 205", "10/100353 lm_mainUI 0", "10/100353 lm_mainUI 0",
                                  "10/100353 lm_mainUI 0", "10/100353 lm_mainUI -1"}));
}

TEST_F(GiftTest, NewbieClaimAnswers) {
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  gift->tGiftState.nPrize1 = 4;
  gift->tGiftState.nPrize2 = 5;
  kit.injectCgiReply(32779, 1, 0, R"({"result":206})");
  EXPECT_EQ(gift->tGiftState.nPrize1, -1);
  EXPECT_EQ(gift->tGiftState.nPrize2, -1);
  EXPECT_EQ(neighbours.calls, (Calls{"record gotNewbieGiftBag"}));
  EXPECT_NE(newbie->getLastRewardTime(), 0u);

  neighbours.calls.clear();
  kit.injectCgiReply(32779, 1, 0, R"({"result":0,"item_id_0":501,"item_count_0":3,"reward_day":3})");
  EXPECT_EQ(gift->vecValue, (std::vector<int32_t>{501, 0, 0, 3}));
  EXPECT_EQ(neighbours.calls, (Calls{"record gotNewbieGiftBag", "value NewbieGiftBag/value 1", "query 283"}));
  EXPECT_EQ(sender.events, (Calls{"10/100354 lm_mainUI 206", "10/100354 lm_mainUI 0"}));
}

TEST_F(GiftTest, DownloadRewardIsShownAndRemembered) {
  lmtest::TempDir dir;
  lm::SetProgramDir(dir.path());
  const std::string writable = DirUtil::getWritableDir();
  ASSERT_EQ(writable.rfind(dir.path(), 0), 0u) << writable;
  const std::string path = writable + "GameAppInfo.ini";
  auto gotGift = [&] {
    LMConfigDataBase* info = ConfigManager::GetInstance()->GetConfigData(path, CONFIG_FILE_INI, true);
    return info ? info->getString("GameAppInfo", "GotDownloadGift", false) : std::string();
  };
  std::remove(path.c_str());
  ConfigManager::GetInstance()->GetConfigData(path, CONFIG_FILE_INI, true);
  kit.injectCgiReply(32780, 1, 0, R"({"result":0,"reward_num":0})");
  EXPECT_TRUE(cgiCalls().empty());
  EXPECT_EQ(gotGift(), "1");

  std::remove(path.c_str());
  ConfigManager::GetInstance()->GetConfigData(path, CONFIG_FILE_INI, true);
  auto item = std::make_unique<ItemInfo>();
  item->m_nID = 501;
  item->m_sName = "Bean bag";
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  kit.injectCgiReply(32781, 1, 0,
                     R"({"result":0,"reward_num":6,"newbie":true,"reward_detail":[{"item_id":501,"item_count":2},)"
                     R"({"item_id":999,"item_count":1}]})");
  kit.injectCgiReply(32781, 1, 0,
                     R"({"result":0,"reward_num":1,"newbie":1,"reward_detail":[{"item_id":501,"item_count":1}]})");
  kit.injectCgiReply(32781, 1, 0, R"({"result":4})");
  kit.injectCgiReply(32781, 1, 0, "<html></html>");
  EXPECT_EQ(sender.events, (Calls{"8/100539 lm_mainUI kind 2 source set 501x2:Bean bag 999x1:",
                                  "8/100539 lm_mainUI kind 1 source set 501x1:Bean bag"}));
  EXPECT_EQ(gotGift(), "1");
  LMItemInfoConfig::getInstance()->clear();
  lm::SetProgramDir(std::string());
}

TEST_F(GiftTest, RewardEffectFinishOfThisUnitOnly) {
  struct Tap : IEventHandler {
    Tap() { subscribeEvent(LM_EV_LGE_DOWNLOAD_FINISH_REWARD, this, &Tap::on); }
    void on(int, LMFramework::LMEventParam*) { ++count; }
    int count = 0;
  } tap;
  LMFramework::LMEventParamBase finish;
  finish.pParam = &finish;
  EXPECT_FALSE(download->onEvent(8, LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH, &finish));
  EXPECT_EQ(tap.count, 0);
  finish.pParam = download;
  EXPECT_FALSE(download->onEvent(8, LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH, &finish));
  EXPECT_EQ(tap.count, 1);
}

TEST(GiftReplyTest, MembersOfAnotherTypeKeepTheirDefaults) {
  const auto info = NLogic::ReadNewbieGiftInfo(9, R"({"valid":"1","reward_day":2.5,"login_day":4})");
  EXPECT_EQ(info.result, 9);
  EXPECT_EQ(info.valid, 0);
  EXPECT_EQ(info.rewardDay, 0);
  EXPECT_EQ(info.loginDay, 4);
  EXPECT_EQ(NLogic::ReadNewbieGiftClaim(0, R"({"result":0.5})").result, 1);
  EXPECT_EQ(NLogic::ReadNewbieGiftClaim(0, "[]").result, -1);
  EXPECT_FALSE(NLogic::ReadDownloadGiftInfo(0, R"({"newbie":true})").newbie);
  EXPECT_TRUE(NLogic::ReadDownloadGiftClaim(0, R"({"newbie":true})").newbie);
  EXPECT_EQ(NLogic::ReadDownloadGiftClaim(0, R"({"reward_detail":[1,{"item_id":3}]})").rewards,
            (std::vector<std::pair<int, int>>{{0, 0}, {3, 0}}));
}

}  // namespace
