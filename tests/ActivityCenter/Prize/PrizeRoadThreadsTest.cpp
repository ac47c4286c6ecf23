// A prize draw over the real road: the prize logic's request leaves through the request manager
// and the host's web request (the activity-centre behaviour, the game service, the SDK's web
// transaction and HTTP client) to the loopback web peer, which gets the query text with the
// account and the award list; the peer's answer comes back as the local event the activity-centre
// panel hands on and sets the draws left, the claim state and the drawn slot. No session key or
// account token reaches the log (the world's own check after every case).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "ActivityCenter/Prize/LMPrizeActivityLogic.h"
#include "ActivityCenter/ActivityRoadWorld.h"
#include "ActivityCenter/Prize/PrizeTestWorld.h"
#include "GameLogic/Logic/BehaviorActivityCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyWorld.h"

namespace {

class PrizeRoadTest : public actest::ActivityRoadWorld {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartCentre());
    host->account.openid = lobbytest::kOpenId;
    host->account.openkey = lobbytest::kOpenKey;
    host->account.paytoken = lobbytest::kPayToken;
    host->account.pf = lobbytest::kPf;
    host->account.webskey = roadtest::kWebKey;
    manager = ActivityCenterManager::getInstance();
    manager->refresh(false, false);
    ear = std::make_unique<prizetest::Ear>();
  }
  void TearDown() override {
    ear.reset();
    delete manager;
    delete LMActivityCGIRequestMgr::GetInstancePtr();
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityRoadWorld::TearDown();
  }
  LMPrizeActivityLogic* logic() const { return dynamic_cast<LMPrizeActivityLogic*>(manager->m_pPrizeLogic.get()); }

  ActivityCenterManager* manager = nullptr;
  std::unique_ptr<prizetest::Ear> ear;
  const std::string lotteryPath =
      std::string(lobbytest::kCgiFolder) + "/cgi-bin/CommonMobileCGI/Common_Activity_Lottery";
};

TEST_F(PrizeRoadTest, ADrawReachesThePeerAndItsAnswerSetsTheStatus) {
  const std::string awards = R"([{"award":7001,"number":3}])";
  const std::string blob = actest::Blob({prizetest::PrizeRecord(31, awards)});
  ActivityConfigAnswer config;
  config.entries.push_back({9, true, static_cast<int32_t>(blob.size()), blob.data()});
  web.SetAnswer(std::string(lobbytest::kCgiFolder) + "/cgi-bin/CommonMobileCGI/Common_CustomizeRedDot", 200,
                R"({"result":0,"resultstr":"ok","uin":5150,"info":[]})");
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CONFIG_LIST_IN, &config);
  ASSERT_TRUE(AnswerArrives());  // the red-dot query's
  ASSERT_NE(logic(), nullptr);
  web.SetAnswer(lotteryPath, 200, prizetest::Status(31, 0, 3, 1, ",\"reward_idx\":4"));
  ear->take();
  ASSERT_TRUE(logic()->GetPrizeCgiRequest(2, 31));
  ASSERT_TRUE(AnswerArrives());
  ASSERT_FALSE(web.Requests().empty());
  const std::string line = web.Requests().back().line;
  EXPECT_NE(line.find("Common_Activity_Lottery?accounttype=4&cmd=2&uin=5150&gameid=0&clienttype=0&openid=" +
                      std::string(lobbytest::kOpenId) + "&openkey=" + lobbytest::kOpenKey +
                      "&pfkey=pfKey&pf=" + lobbytest::kPf + "&paytoken=" + lobbytest::kPayToken +
                      "&webskey=" + roadtest::kWebKey + "&activityid=31&iteminfo="),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("&configid=9"), std::string::npos) << line;
  EXPECT_EQ(ActivityCenterConfigStore::getInstance()->findConfig(31)->leftgetcount(), 2);
  EXPECT_EQ(ActivityCenterConfigStore::getInstance()->findConfig(31)->redflag(), 2);
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"3", "17:31:4"}));
  // A failing service: the network message, the status kept.
  web.SetAnswer(lotteryPath, 500, "busy");
  ASSERT_TRUE(logic()->GetPrizeCgiRequest(1, 31));
  ASSERT_TRUE(AnswerArrives());
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"16:0:网络错误，请检查网络"}));
  EXPECT_EQ(logic()->findPrizeStatus(31)->nUsedCount, 1);
}

}  // namespace
