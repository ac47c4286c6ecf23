// Last week's rank results: the request at the pop-up check once a day, the replies kept in
// the data store per rank kind, and the day keys, item query and event that follow.
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LastWeekRankData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/PlayerRankInfo.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/BehaviorTreasurePackage.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/PackedPara.h"
#include "platform/ComponentManager.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "support/PackedBody.h"

namespace {

using NLogic::CBehaviorOuterAll;
using Calls = std::vector<std::string>;

// Packs every message at the moment it is sent, as the SDK does.
class PackingService : public novatest::RecordingService {
public:
  int SendTransparentMsg(NOVA::CMsg* msg, int timeout, uint32_t* seq) override {
    if (msg && msg->GetPara()) {
      sent.push_back(peers::PackedPara(*msg->GetPara(), {false}));
      services.push_back(msg->m_stHead.chFlag2);
    }
    return RecordingService::SendTransparentMsg(msg, timeout, seq);
  }
  std::vector<std::string> sent;
  std::vector<int> services;
};

// The local records, the weekly report, the statistics and the item unit, noting calls.
class Neighbours : public LMFramework::CLogicUnit,
                   public NLogic::ILocalDayRecord,
                   public NLogic::IWelfareWeeklyReport,
                   public NLogic::IClientStatistic,
                   public NLogic::IItemQuery {
public:
  bool isRecordedToday(const std::string& key) override {
    for (const auto& k : recorded) {
      if (k == key) return true;
    }
    return false;
  }
  void recordToday(const std::string& key) override {
    calls.push_back("record " + key);
    recorded.push_back(key);
  }
  bool needReqFuliWeeklyReport() override { return weeklyDue; }
  void setRecordValue(const std::string& section, const std::string& key, int value) override {
    calls.push_back("value " + section + "/" + key + " " + std::to_string(value));
  }
  void CheckAndShowWeeklyReport() override { calls.push_back("weekly report"); }
  void oWrenClientStatistic(int module, int action) override {
    calls.push_back("statistic " + std::to_string(module) + "/" + std::to_string(action));
  }
  void reqQueryItems() override { calls.push_back("query items"); }
  Calls calls;
  std::vector<std::string> recorded;
  bool weeklyDue = false;
};

class RankRewardTap : public IEventHandler {
public:
  RankRewardTap() { subscribeEvent(LM_EV_UI_LAST_WEEK_RANK_REWARD_RSP, this, &RankRewardTap::on); }
  Calls seen;

private:
  void on(int, LMFramework::LMEventParam* param) {
    auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    ASSERT_NE(p, nullptr);
    seen.push_back(std::to_string(p->m_nResultID) + "/" + std::to_string(p->nParam1));
  }
};

std::string Reply(int result, int rankId, uint8_t flag, std::vector<std::pair<uint32_t, int>> rows,
                  std::vector<std::pair<int, int>> rewards) {
  auto rsp = std::make_unique<MRNewKRLRank::CResponseRewardRankInfo>();
  rsp->nM_shResultID = static_cast<int16_t>(result);
  rsp->dwM_uiUin = 10001;
  rsp->iM_iRankID = rankId;
  rsp->iM_iMyRank = 2;
  rsp->iM_iAllFriendsCount = 40;
  rsp->bM_iRewardFlag = flag;
  rsp->iM_iNodeNum = static_cast<int32_t>(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    auto& row = rsp->astM_astRankInfo[i];
    std::memset(static_cast<void*>(&row), 0, sizeof row);
    row.stM_stRankDetail.iM_iRankIndex = static_cast<int32_t>(i + 1);
    row.stM_stRankDetail.dwM_uiUin = rows[i].first;
    row.stM_stRankDetail.iM_iValue = 900 - static_cast<int>(i);
    const std::string nick = "nick" + std::to_string(rows[i].first);
    row.stM_stRankDetail.stM_stExData.nM_shNickLen = static_cast<int16_t>(nick.size());
    std::memcpy(row.stM_stRankDetail.stM_stExData.szM_abNick, nick.data(), nick.size());
    const std::string url = "http://a/" + std::to_string(rows[i].first);
    row.stM_stRankDetail.stM_stExData.nM_shAlbumURLLen = static_cast<int16_t>(url.size());
    std::memcpy(row.stM_stRankDetail.stM_stExData.szM_abAlbumURL, url.data(), url.size());
    row.stM_stPlugDetail.nM_shDetailNum = 3;
    row.stM_stPlugDetail.m_aiDetail[0] = 12;
    row.stM_stPlugDetail.m_aiDetail[1] = rows[i].second;
    row.stM_stPlugDetail.m_aiDetail[2] = 3;
  }
  rsp->iM_iRewardNum = static_cast<int32_t>(rewards.size());
  for (size_t i = 0; i < rewards.size(); ++i) {
    rsp->astM_astReward[i].iM_iID = rewards[i].first;
    rsp->astM_astReward[i].iM_iCount = rewards[i].second;
  }
  rsp->nM_shReservedLen = 0;
  return lmtest::PackedChecked(*rsp, true);
}

class OuterAllTest : public ::testing::Test {
protected:
  OuterAllTest() {
    facade.init();
    sdk.loginResult.dwUin = 10001;
    sdk.loginResult.nAccountType = 1;
    sdk.userInfo.dwClientType = 2;
    facade.setOpenId("OPEN1");
    facade.setOpenKey("TOKEN");
    facade.setPf("pf-1");
    facade.setPayToken("PAY");
    LMDataManager* store = LMDataManager::GetInstancePtr();
    savedGameId = store->getOuterGameData()->m_nGameID;
    store->getOuterGameData()->m_nGameID = 2000;
    store->getLastWeekRankData()->reset();
    stAvatarConfigItem avatar;
    avatar.nAvatarID = 500;
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[500] = avatar;
    for (const char* name : {NLogic::ILocalDayRecord::kUnitName, NLogic::IWelfareWeeklyReport::kUnitName,
                             NLogic::IClientStatistic::kUnitName, NLogic::IItemQuery::kUnitName}) {
      component.add(name, &neighbours);
    }
    unit.reset(NLogic::MakeLogicUnit(CBehaviorOuterAll::kUnitName));
    outer = dynamic_cast<CBehaviorOuterAll*>(unit.get());
    if (outer) outer->onEnter();
  }
  ~OuterAllTest() override {
    NovaMsgManager::GetInstance()->clearHandlers();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.erase(500);
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID = savedGameId;
    LMDataManager::GetInstancePtr()->getLastWeekRankData()->reset();
  }

  void reply(const std::string& message, int result = 0) {
    NOVA::CMsgHead head;
    head.shMsgID = 16014;
    NOVA::CUnknowMsgPara para;
    para.Unpack(message.data(), static_cast<int16_t>(message.size()));
    NovaMsgManager::GetInstance()->OnRecvMsg(result, &head, &para);
  }
  bool popupCheck() { return unit->onEvent(4, LM_EV_UI_CHECK_POPUP, nullptr); }

  PackingService sdk;
  NovaGameService facade{&sdk};
  Neighbours neighbours;
  std::unique_ptr<LMFramework::CLogicUnit> unit;
  novatest::ScopedUnitComponent component;  // last: released before the units go
  CBehaviorOuterAll* outer = nullptr;
  RankRewardTap tap;
  int savedGameId = 0;
};

TEST_F(OuterAllTest, ThePopupCheckAsksOnceADayWithTheAccountsFields) {
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(std::count(sdk.log.calls.begin(), sdk.log.calls.end(), "RegisterTransparentNotifyMsgId(16014)"), 1);
  EXPECT_FALSE(popupCheck());
  ASSERT_EQ(sdk.sent.size(), 1u);
  EXPECT_EQ(sdk.services[0], 160);
  MRNewKRLRank::CRequestRewardRankInfo req;
  ASSERT_EQ(0, req.unpack(sdk.sent[0].data(), static_cast<uint32_t>(sdk.sent[0].size()), nullptr, 0));
  EXPECT_EQ(std::string(req.szM_abOpenID, req.nM_shOpenIDLen), "OPEN1");
  EXPECT_EQ(std::string(req.szM_abAccessToken, req.nM_shAccessLen), "TOKEN");
  EXPECT_EQ(req.dwM_uiUin, 10001u);
  EXPECT_EQ(req.nM_shSkeyLen, 0);
  EXPECT_EQ(req.iM_iAccountType, 1);
  EXPECT_EQ(req.iM_iClientType, 2);
  EXPECT_EQ(req.iM_iGameID, 2000);
  EXPECT_EQ(req.iM_iCmdID, 4);
  EXPECT_EQ(req.iM_iReserver, 0);
  EXPECT_EQ(std::string(req.szM_abPfKey, req.nM_shPfKeyLen), "pfkey");
  EXPECT_EQ(std::string(req.szM_abPf, req.nM_shPfLen), "pf-1");
  EXPECT_EQ(std::string(req.szM_abPayToken, req.nM_shPayTokenLen), "PAY");
  bool timeout8000 = false;
  for (const auto& c : sdk.log.calls) timeout8000 |= c.rfind("SendTransparentMsg(16014,8000", 0) == 0;
  EXPECT_TRUE(timeout8000);

  // The competitive reply records its key and asks again; the win-round reply records its key.
  reply(Reply(0, 26002, 0, {}, {}));
  EXPECT_EQ(sdk.sent.size(), 2u);
  reply(Reply(0, 26005, 0, {}, {}));
  EXPECT_EQ(neighbours.calls, (Calls{"record ReqLastWeekRankDataCompetitive", "record ReqLastWeekRankDataWinRound"}));
  EXPECT_EQ(tap.seen, (Calls{"0/26002", "0/26005"}));
  EXPECT_TRUE(popupCheck() == false);
  EXPECT_EQ(sdk.sent.size(), 2u) << "asked already today";

  // The weekly report when due.
  neighbours.calls.clear();
  neighbours.weeklyDue = true;
  popupCheck();
  EXPECT_EQ(neighbours.calls, (Calls{"weekly report", "statistic 28100/28101"}));
  EXPECT_TRUE(unit->onEvent(4, 100032, nullptr));
}

TEST_F(OuterAllTest, RepliesAreKeptPerRankKind) {
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  self->m_szNickname = "old";
  reply(Reply(0, 26019, 1, {{777, 500}, {10001, 42}}, {{501, 3}, {502, 1}}));
  const LMLastWeekRankData* data = LMDataManager::GetInstancePtr()->getLastWeekRankData();
  EXPECT_EQ(data->m_ucRewardFlag[1], 1);
  EXPECT_EQ(data->m_ucRewardFlag[0], 0);
  const LMLastWeekRankSelf& own = data->m_stSelf[1];
  EXPECT_EQ(own.iRankID, 26019);
  EXPECT_EQ(own.iMyRank, 2);
  EXPECT_EQ(own.iAllFriendsCount, 40);
  EXPECT_EQ(own.strMyHeadUrl, "http://a/10001");
  EXPECT_EQ(own.vecReward, (std::vector<std::pair<int32_t, int32_t>>{{501, 3}, {502, 1}}));
  const LMLastWeekRankList& list = data->m_stRankList[1];
  ASSERT_EQ(list.vecRankInfo.size(), 2u);
  EXPECT_EQ(list.vecRankInfo[0]->iAvatarID, 500);
  EXPECT_EQ(list.vecRankInfo[1]->iAvatarID, CBehaviorOuterAll::kUnknownAvatar);
  EXPECT_EQ(list.vecRankInfo[1]->strNickName, "nick10001");
  EXPECT_EQ(list.vecRankInfo[1]->nIndex, 2);
  EXPECT_EQ(list.vecRankInfo[0]->nPlayerLvl, 12);
  EXPECT_EQ(list.vecRankInfo[0]->nAvatarLvl, 3);
  EXPECT_EQ(self->m_szNickname, "nick10001");
  EXPECT_EQ(neighbours.calls, (Calls{"query items"}));
  EXPECT_EQ(tap.seen, (Calls{"0/26019"}));
}

TEST_F(OuterAllTest, FailedRepliesRaiseNothingAndRecordNothing) {
  reply(Reply(3, 26002, 1, {{10001, 500}}, {{501, 1}}));
  reply(Reply(0, 26002, 1, {}, {}), -5);
  NOVA::CMsgHead head;
  head.shMsgID = 16014;
  NovaMsgManager::GetInstance()->OnRecvMsg(0, &head, nullptr);
  EXPECT_TRUE(tap.seen.empty());
  EXPECT_TRUE(neighbours.calls.empty());
  EXPECT_TRUE(sdk.sent.empty());
  EXPECT_TRUE(LMDataManager::GetInstancePtr()->getLastWeekRankData()->m_stRankList[0].vecRankInfo.empty());
}

TEST_F(OuterAllTest, WithoutTheLocalRecordsThePopupCheckAsksNothing) {
  component.clear();
  popupCheck();
  EXPECT_TRUE(sdk.sent.empty());
}

}  // namespace
