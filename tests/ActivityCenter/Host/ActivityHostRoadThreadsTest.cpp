// The activity centre's host and entry panel on the road to the servers: the logged-in client,
// the panel entered in the lobby as after the login, the game's own host answering the activity
// centre's questions from the SDK's records and the data store; the configuration exchange goes
// to the loopback directory peer through the configuration-file behaviour and its answer reaches
// the activity-centre manager, whose red-dot query leaves through the host and the activity-centre
// behaviour to the loopback web peer; the exchange requests reach the peer and their answers come
// back on the activity-centre bus; two web requests of one kind whose answers the peer sends back
// the other way round each reach their own asker. No session key or token reaches the log in
// clear.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ActivityCenter/ActivityTestHost.h"
#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Host/RecipientActivityCenter.h"
#include "ActivityCenter/Host/SingActivityCenter.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyWorld.h"

namespace {

using actest::Blob;
using actest::Record;

// A web answer the peer holds back until the test lets it go.
class HeldAnswer {
public:
  void wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cv.wait(lock, [this] { return m_released; });
  }
  void release() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_released = true;
    }
    m_cv.notify_all();
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_released = false;
};

// An object that asks the request manager and hears its answers on AC_EV_CGI_RESPONSE.
class Asker : public cocos2d::CCObject {
public:
  Asker() {
    ActivityCenterEventManager::getInstance()->registerEvent(AC_EV_CGI_RESPONSE, this, [this](void* p) {
      const auto* answer = static_cast<const ActivityCgiResponse*>(p);
      heard.emplace_back(answer->data, static_cast<size_t>(answer->length));
      return true;
    });
  }
  ~Asker() override {
    if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(this);
  }
  std::vector<std::string> heard;
};

std::string PlainReply(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
         body;
}

class ActivityHostRoadTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityCenterConfigStore::getInstance()->clear();
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_bIsFristEnterOuterMain = true;
    // The messenger login's web session key as the data store keeps it.
    LMDataManager::GetInstancePtr()->getLoginInfoData()->setPingoWebSkey(roadtest::kWebKey);
    ActivityCenterEventManager::getInstance()->registerEvent(AC_EV_EXCHANGE_RESULT, &ear, [this](void* p) {
      heard.push_back("24 " +
                      std::to_string(static_cast<ItemExchangeMsgPara::CActivityItemExchangeRsp*>(p)->nResultID));
      return true;
    });
    ActivityCenterEventManager::getInstance()->registerEvent(AC_EV_NOTIFICATION_OUT, &ear, [this](void* p) {
      heard.push_back("11 " + static_cast<ActivityEventPara*>(p)->m_strValue);
      return true;
    });
  }
  void TearDown() override {
    // Before the peer stops: it joins the threads that hold the answers.
    held.release();
    heldNew.release();
    if (panel) {
      panel->onExit();
      panel->release();
    }
    delete ActivityCenterManager::GetInstancePtr();
    delete ActivityCenterInterface::GetInstancePtr();
    delete LMActivityCGIRequestMgr::GetInstancePtr();
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityCenterConfigStore::getInstance()->clear();
    LobbyWorld::TearDown();
  }
  // The lobby's entry panel entered (it makes the game's host).
  void EnterPanel() {
    panel = new CRecipientActivityCenter();
    panel->init(nullptr);
    panel->onEnter();
  }
  // The directory's answer to the configuration exchange of group 1: configuration 9.
  void AnswerConfigs(const std::vector<ActivityCenterConfig>& records) {
    const std::string blob = Blob(records);
    auto rsp = std::make_unique<CustomizeConfigMsgPara::CRspGroupCustomizedConfig>();
    rsp->iRet = 0;
    rsp->iRspGroupID = 1;
    rsp->nRspGroupConfigNum = 1;
    rsp->astRspGroupConfigInfo[0].iRet = 0;
    rsp->astRspGroupConfigInfo[0].iID = 9;
    rsp->astRspGroupConfigInfo[0].set_szCfg(blob.data(), blob.size());
    Answer(NLogic::CBehaviorConfigFile::kGroupConfigMsgId, *rsp);
  }

  CRecipientActivityCenter* panel = nullptr;
  HeldAnswer held, heldNew;
  cocos2d::CCObject ear;
  std::vector<std::string> heard;
  const std::string redDotPath = std::string(lobbytest::kCgiFolder) + "/cgi-bin/CommonMobileCGI/Common_CustomizeRedDot";
  const std::string lotteryPath =
      std::string(lobbytest::kCgiFolder) + "/cgi-bin/CommonMobileCGI/Common_Activity_Lottery";
};

TEST_F(ActivityHostRoadTest, TheHostAnswersFromTheAccountOfTheLogin) {
  EnterPanel();
  auto* host = dynamic_cast<CSingActivityCenter*>(ActivityCenterInterface::GetInstancePtr());
  ASSERT_NE(host, nullptr) << "the panel made the game's host";
  ActivityAccountInfo account;
  account.reserved = "caller's";
  host->getAccountInfo(account);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  EXPECT_EQ(account.uin, lobbytest::kUin);
  EXPECT_EQ(account.openid, lobbytest::kOpenId);
  EXPECT_EQ(account.openkey, lobbytest::kOpenKey);
  EXPECT_EQ(account.paytoken, lobbytest::kPayToken);
  EXPECT_EQ(account.pf, lobbytest::kPf);
  EXPECT_EQ(account.webskey, roadtest::kWebKey);
  EXPECT_EQ(account.accounttype, facade->getAccountType());
  EXPECT_EQ(account.clienttype, facade->getClientType());
  EXPECT_EQ(account.gameid, LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID);
  EXPECT_EQ(account.reserved, "caller's") << "not the host's field";
}

TEST_F(ActivityHostRoadTest, TheConfigurationAndTheRedDotsTravelThroughTheHostAndThePanel) {
  AnswerConfigs({Record(31, 1, 1), Record(32, 2, 2)});
  web.SetAnswer(redDotPath, 200,
                R"({"result":0,"resultstr":"ok","uin":5150,"info":[{"id":31,"status":1},{"id":32,"status":0}]})");
  EnterPanel();  // the first lobby after the login: the configuration exchange
  ActivityCenterConfigStore* store = ActivityCenterConfigStore::getInstance();
  ASSERT_TRUE(RunUntil([&] {
    const ActivityCenterConfig* record = store->findConfig(31);
    return record != nullptr && record->redflag() == 2;
  }));
  EXPECT_EQ(store->findConfig(32)->redflag(), 1);
  const std::vector<lobbytest::SentRequest> sent = Sent(NLogic::CBehaviorConfigFile::kGroupConfigMsgId);
  ASSERT_EQ(sent.size(), 1u);
  auto req = Decode<CustomizeConfigMsgPara::CReqGroupCustomizedConfig>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->iReqGroupID, 1);
  EXPECT_EQ(req->nReqGroupConfigNum, 0) << "nothing cached yet";
  ASSERT_FALSE(web.Requests().empty());
  const std::string line = web.Requests().back().line;
  EXPECT_NE(line.find("Common_CustomizeRedDot?accounttype="), std::string::npos) << line;
  EXPECT_NE(line.find("&uin=5150&index=0&cmd=get_status"), std::string::npos) << line;
  EXPECT_NE(line.find(std::string("&webskey=") + roadtest::kWebKey), std::string::npos) << "the key goes to the peer";
  EXPECT_NE(CRecipientActivityCenter::isRecordedWithin(CRecipientActivityCenter::kRecordRsp, 60), false)
      << "the answer time is noted";
}

TEST_F(ActivityHostRoadTest, AnExchangeGoesToTheServerAndItsAnswerReachesTheCentre) {
  EnterPanel();
  auto answer = std::make_unique<ItemExchangeMsgPara::CActivityItemExchangeRsp>();
  answer->nResultID = 0;
  Answer(NLogic::CBehaviorExchange::kActivityExchangeMsgId, *answer);
  ActivityCenterInterface::GetInstancePtr()->ReqActItemExchange(77);
  ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard, (std::vector<std::string>{"24 0"}));
  const std::vector<lobbytest::SentRequest> sent = Sent(NLogic::CBehaviorExchange::kActivityExchangeMsgId);
  ASSERT_EQ(sent.size(), 1u);
  auto req = Decode<ItemExchangeMsgPara::CActivityItemExchangeReq>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->iExchangeID, 77);

  // A refused exchange with the server's words becomes a tip of the centre.
  heard.clear();
  const std::string words = "sold out";
  answer->nResultID = 3;
  answer->set_szDesc(words.data(), words.size());
  Answer(NLogic::CBehaviorExchange::kActivityExchangeMsgId, *answer);
  ActivityCenterInterface::GetInstancePtr()->ReqActItemExchange(78);
  ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard, (std::vector<std::string>{"11 sold out"}));
}

// Two prize requests of different activities are out at once; the peer holds the first one's
// answer until the second's has reached its asker. Each asker gets the answer of its own request,
// through the host, the activity behaviour, the game service, the SDK and back through the panel.
TEST_F(ActivityHostRoadTest, AnswersThatComeBackTheOtherWayRoundReachTheirOwnAskers) {
  EnterPanel();
  web.SetResponder([this](const peers::HttpPeerRequest& request, const std::string& path) -> std::string {
    if (path != lotteryPath) return std::string();
    if (request.line.find("activityid=41") != std::string::npos) {
      held.wait();
      return PlainReply("answer of 41");
    }
    return PlainReply("answer of 42");
  });
  LMActivityCGIRequestMgr* mgr = LMActivityCGIRequestMgr::getInstance();
  ASSERT_NE(mgr, nullptr);
  Asker first, second;
  const std::string lottery = CSingActivityCenter::kLotteryCgi;
  ASSERT_TRUE(mgr->request(ACTIVITY_CGI_PRIZE, 41, 0, lottery + "cmd=1&activityid=41", &first));
  ASSERT_TRUE(mgr->request(ACTIVITY_CGI_PRIZE, 42, 0, lottery + "cmd=1&activityid=42", &second));
  ASSERT_TRUE(RunUntil([&] { return !second.heard.empty(); }));
  EXPECT_EQ(second.heard, (std::vector<std::string>{"answer of 42"}));
  EXPECT_TRUE(first.heard.empty()) << "the later request's answer is not the earlier one's";
  held.release();
  ASSERT_TRUE(RunUntil([&] { return !first.heard.empty(); }));
  EXPECT_EQ(first.heard, (std::vector<std::string>{"answer of 41"}));
  EXPECT_EQ(second.heard.size(), 1u);
  EXPECT_TRUE(mgr->waiting().empty());
}

// A red-dot request whose answer is late: it is given up, a new one goes out, and then the old
// answer arrives. It reaches nobody; the new request keeps waiting and gets its own answer.
TEST_F(ActivityHostRoadTest, AnAnswerThatComesAfterItsRequestWasGivenUpReachesNobody) {
  EnterPanel();
  local.listen({LM_EV_ACTIVITY_CENTER_RESPONSE_CGI});
  std::mutex seenMutex;
  int seen = 0;
  web.SetResponder([&](const peers::HttpPeerRequest& request, const std::string& path) -> std::string {
    if (path != redDotPath || request.line.find("probe=") == std::string::npos) return std::string();
    {
      std::lock_guard<std::mutex> lock(seenMutex);
      ++seen;
    }
    const bool old = request.line.find("probe=old") != std::string::npos;
    (old ? held : heldNew).wait();
    return PlainReply(old ? "old answer" : "new answer");
  });
  auto peerSaw = [&](int n) {
    return RunUntil([&] {
      std::lock_guard<std::mutex> lock(seenMutex);
      return seen == n;
    });
  };
  LMActivityCGIRequestMgr* mgr = LMActivityCGIRequestMgr::getInstance();
  ASSERT_NE(mgr, nullptr);
  Asker oldAsker, newAsker;
  const std::string dots = CSingActivityCenter::kRedDotCgi;
  ASSERT_TRUE(mgr->request(ACTIVITY_CGI_RED_DOT, 0, 0, dots + "probe=old", &oldAsker));
  ASSERT_TRUE(peerSaw(1));
  EXPECT_FALSE(mgr->request(ACTIVITY_CGI_RED_DOT, 0, 0, dots + "probe=early", &newAsker)) << "still waiting";
  clock.advance(LMActivityCGIRequestMgr::kLostAnswerMs + 1);
  ASSERT_TRUE(mgr->request(ACTIVITY_CGI_RED_DOT, 0, 0, dots + "probe=new", &newAsker)) << "the old one given up";
  ASSERT_TRUE(peerSaw(2));
  held.release();
  ASSERT_TRUE(RunUntil([&] { return local.Heard(LM_EV_ACTIVITY_CENTER_RESPONSE_CGI).size() == 1; }));
  EXPECT_TRUE(oldAsker.heard.empty()) << "the given-up request's answer reaches nobody";
  EXPECT_TRUE(newAsker.heard.empty()) << "nor the request that took its place";
  ASSERT_EQ(mgr->waiting().size(), 1u);
  heldNew.release();
  ASSERT_TRUE(RunUntil([&] { return !newAsker.heard.empty(); }));
  EXPECT_EQ(newAsker.heard, (std::vector<std::string>{"new answer"}));
  EXPECT_TRUE(oldAsker.heard.empty());
  EXPECT_TRUE(mgr->waiting().empty());
}

}  // namespace
