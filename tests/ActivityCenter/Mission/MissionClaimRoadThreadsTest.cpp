// A mission reward claim over the real road: the mission item's claim leaves through the request
// manager and the host's web request (the activity-centre behaviour, the game service, the SDK's
// web transaction and HTTP client) to the loopback HTTPS peer; the peer's answer comes back as
// the local event the activity-centre panel hands on, reaches the item that asked, which marks
// the mission taken and hands the won items on. The account's open key and pay token never reach
// the log (the world checks its log at the end).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/ActivityRoadWorld.h"
#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "ActivityCenter/Mission/LMMissionActivityLogic.h"
#include "ActivityCenter/Mission/LMMissionItemUIBase.h"
#include "GameLogic/Logic/BehaviorActivityCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyWorld.h"

namespace missionroadtest {

// A mission item without a layout: the base's claim and answer handling as both items have it.
class ClaimItem : public LMMissionItemUIBase {
public:
  void show(int32_t nActivityID, ActivityMissionItem* pMission) {
    m_nActivityID = nActivityID;
    m_pMission = pMission;
    takeMissions();
  }
  void refresh(bool, bool) override {}
  float getItemHeight() override { return 0.f; }
  ActivityMissionItem* getMissionData() override { return liveMission(m_pMission); }
  ActivityMissionItem* m_pMission = nullptr;
};

class MissionRoadTest : public actest::ActivityRoadWorld {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartCentre());
    host->account.openid = lobbytest::kOpenId;
    host->account.openkey = lobbytest::kOpenKey;
    host->account.paytoken = lobbytest::kPayToken;
    host->account.pf = "desktop";
    manager = ActivityCenterManager::getInstance();
    manager->refresh(false, false);
    for (int id : {AC_EV_SHOW_REWARD, AC_EV_MISSION_REWARD_TAKEN, AC_EV_NOTIFICATION_OUT})
      ActivityCenterEventManager::getInstance()->registerEvent(id, &ear, [this, id](void* p) {
        std::string line = std::to_string(id);
        if (id == AC_EV_SHOW_REWARD) {
          const auto* list = reinterpret_cast<const ActivityRewardList*>(static_cast<ActivityEventPara*>(p)->m_pData);
          for (int i = 0; i < list->nCount; ++i)
            line +=
                ":" + std::to_string(list->arrRewards[i].nItemID) + "x" + std::to_string(list->arrRewards[i].nCount);
        }
        heard.push_back(line);
        return true;
      });
  }
  void TearDown() override {
    if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(&ear);
    delete manager;
    delete LMActivityCGIRequestMgr::GetInstancePtr();
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityRoadWorld::TearDown();
  }

  ActivityCenterManager* manager = nullptr;
  cocos2d::CCObject ear;
  std::vector<std::string> heard;
  const std::string missionPath = std::string(lobbytest::kCgiFolder) + "/cgi-bin/CommonMobileCGI/Common_Mission";
};

TEST_F(MissionRoadTest, TheClaimReachesThePeerAndItsAnswerHandsOutTheItems) {
  LMMissionActivityLogic* logic = LMMissionActivityLogic::getInstance();
  ASSERT_NE(logic, nullptr);
  logic->parseJsonAddToMissionData(R"([{"missionID":31,"missiontype":1,"count":1}])", 5);
  logic->findMission(31)->nStatus = 3;
  web.SetAnswer(missionPath, 200,
                R"({"result":0,"resultstr":"ok","CgiRet":0,"RPCRet":0,"ServiceRet":0,"RewardNum":1,)"
                R"("MissionID":31,"RewardInfo":[{"ItemID":7001,"ItemCount":3}]})");
  auto* item = new ClaimItem();
  item->init();
  item->show(5, logic->findMission(31));
  item->GetMissionGiftCgiRequest(31);
  ASSERT_TRUE(AnswerArrives());
  ASSERT_FALSE(web.Requests().empty());
  const std::string line = web.Requests().back().line;
  EXPECT_NE(line.find("/cgi-bin/CommonMobileCGI/Common_Mission?accounttype=4&cmd=submit&uin=" +
                      std::to_string(lobbytest::kUin) + "&gameid=0&clienttype=0&openid=" + lobbytest::kOpenId +
                      "&openkey=" + lobbytest::kOpenKey + "&pfkey=pfKey&pf=desktop&paytoken=" + lobbytest::kPayToken +
                      "&missionid=31"),
            std::string::npos)
      << line;
  EXPECT_EQ(heard, (std::vector<std::string>{"6:7001x3", "2"}));
  item->release();
}

TEST_F(MissionRoadTest, AFailedTransferTellsThePlayerAndLetsTheClaimGoAgain) {
  LMMissionActivityLogic* logic = LMMissionActivityLogic::getInstance();
  ASSERT_NE(logic, nullptr);
  logic->parseJsonAddToMissionData(R"([{"missionID":31,"missiontype":1,"count":1}])", 5);
  logic->findMission(31)->nStatus = 3;
  web.SetAnswer(missionPath, 500, "busy");
  auto* item = new ClaimItem();
  item->init();
  item->show(5, logic->findMission(31));
  item->GetMissionGiftCgiRequest(31);
  ASSERT_TRUE(AnswerArrives());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].rfind("11", 0), 0u) << "a tips text";
  EXPECT_EQ(logic->findMission(31)->nStatus, 3);
  const size_t sent = host->cgiRequests.size();
  item->GetMissionGiftCgiRequest(31);
  EXPECT_EQ(host->cgiRequests.size(), sent + 1) << "the failed claim waits no longer";
  ASSERT_TRUE(AnswerArrives());
  item->release();
}

}  // namespace missionroadtest
