// The red-dot status query over the real road: the manager's request leaves through the request
// manager, the host's web request (the activity-centre behaviour, the game service, the SDK's
// web transaction and HTTP client) to the loopback HTTPS peer; the peer's answer comes back as
// the local event the activity-centre panel hands on, and reaches the manager, which sets the
// claim states and counts the red dots. The session key never reaches the log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "ActivityRoadWorld.h"
#include "GameLogic/Logic/BehaviorActivityCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyWorld.h"

namespace {

using actest::Blob;
using actest::Record;

class ActivityRoadTest : public actest::ActivityRoadWorld {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartCentre());
    host->account.webskey = roadtest::kWebKey;
    manager = ActivityCenterManager::getInstance();
    ActivityCenterEventManager::getInstance()->registerEvent(AC_EV_RED_DOT_COUNT, &ear, [this](void* p) {
      const auto* para = static_cast<const ActivityEventPara*>(p);
      counts.push_back(std::to_string(para->m_nIntValue) + "," + std::to_string(para->m_nIntValue2));
      return true;
    });
    manager->refresh(false, false);
  }
  void TearDown() override {
    delete manager;
    delete LMActivityCGIRequestMgr::GetInstancePtr();
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityRoadWorld::TearDown();
  }
  void Configure(const std::vector<ActivityCenterConfig>& records) {
    const std::string blob = Blob(records);
    ActivityConfigAnswer answer;
    answer.entries.push_back({9, true, static_cast<int32_t>(blob.size()), blob.data()});
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CONFIG_LIST_IN, &answer);
  }

  ActivityCenterManager* manager = nullptr;
  cocos2d::CCObject ear;
  std::vector<std::string> counts;
  const std::string redDotPath = std::string(lobbytest::kCgiFolder) + "/cgi-bin/CommonMobileCGI/Common_CustomizeRedDot";
};

TEST_F(ActivityRoadTest, TheRedDotAnswerFromThePeerSetsTheClaimStates) {
  web.SetAnswer(redDotPath, 200,
                R"({"result":0,"resultstr":"ok","uin":5150,"info":[{"id":31,"status":1},{"id":32,"status":0}]})");
  Configure({Record(31, 1, 1), Record(32, 2, 2)});
  ASSERT_EQ(host->cgiRequests.size(), 1u);
  ASSERT_TRUE(AnswerArrives());
  ActivityCenterConfigStore* store = ActivityCenterConfigStore::getInstance();
  EXPECT_EQ(store->findConfig(31)->redflag(), 2);
  EXPECT_EQ(store->findConfig(32)->redflag(), 1);
  EXPECT_EQ(counts, (std::vector<std::string>{"1,0", "2,1"}));
  ASSERT_FALSE(web.Requests().empty());
  const std::string line = web.Requests().back().line;
  EXPECT_NE(line.find("Common_CustomizeRedDot?accounttype=4&gameid=0&clienttype=0&uin=5150&index=0&cmd=get_status"),
            std::string::npos)
      << line;
  // The next query may go now that the answer came.
  manager->refresh(false, false);
  EXPECT_EQ(host->cgiRequests.size(), 2u);
}

TEST_F(ActivityRoadTest, AFailedOrCutAnswerLeavesTheClaimStates) {
  web.SetAnswer(redDotPath, 500, "busy");
  Configure({Record(31, 1, 1)});
  ASSERT_TRUE(AnswerArrives());
  EXPECT_EQ(ActivityCenterConfigStore::getInstance()->findConfig(31)->redflag(), 0);
  // An answer longer than 1024 bytes arrives cut and is no JSON any more.
  web.SetAnswer(
      redDotPath, 200,
      R"({"result":0,"resultstr":")" + std::string(1100, 'x') + R"(","uin":5150,"info":[{"id":31,"status":1}]})");
  manager->refresh(false, false);
  ASSERT_TRUE(AnswerArrives());
  EXPECT_EQ(ActivityCenterConfigStore::getInstance()->findConfig(31)->redflag(), 0);
  EXPECT_EQ(counts, (std::vector<std::string>{"1,0"})) << "failures count no red dots";
}

}  // namespace
