// The activity centre's web-request road: equal requests wait for each other, every request
// reaches the host with the response index of its type and an id of its own, and each answer
// goes to the object that made the request of its id, to no one else.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityTestHost.h"
#include "support/LogCapture.h"
#include "support/SettableClock.h"

namespace {

// An object that asks and hears its answers on AC_EV_CGI_RESPONSE.
class CgiAsker : public cocos2d::CCObject {
public:
  explicit CgiAsker(std::string name) : m_name(std::move(name)) {
    ActivityCenterEventManager::getInstance()->registerEvent(AC_EV_CGI_RESPONSE, this, &CgiAsker::onAnswer);
  }
  ~CgiAsker() override { ActivityCenterEventManager::getInstance()->unregisterEvent(this); }
  bool onAnswer(void* pParam) {
    const auto* answer = static_cast<const ActivityCgiResponse*>(pParam);
    heard.push_back(std::string(answer->data, static_cast<size_t>(answer->length)) + "/e" +
                    std::to_string(answer->nErrorCode) + "/" + std::to_string(answer->nResponseIndex));
    return true;
  }
  std::string m_name;
  std::vector<std::string> heard;
};

class ActivityCgiRequestTest : public ::testing::Test {
protected:
  void SetUp() override {
    delete ActivityCenterEventManager::GetInstancePtr();
    host = std::make_unique<actest::TestHost>();
    mgr = LMActivityCGIRequestMgr::getInstance();
    ASSERT_NE(mgr, nullptr);
  }
  void TearDown() override {
    delete LMActivityCGIRequestMgr::GetInstancePtr();
    host.reset();
    delete ActivityCenterEventManager::GetInstancePtr();
  }
  // The panel's copy of a web-service answer to the request of that id.
  bool Answer(const std::string& body, int index, uint32_t id, int error = 0) {
    ActivityCgiResponse response;
    response.data = body.data();
    response.length = static_cast<int32_t>(body.size());
    response.nErrorCode = error;
    response.nResponseIndex = index;
    response.uRequestId = id;
    return ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CGI_RESPONSE_IN, &response);
  }

  std::unique_ptr<actest::TestHost> host;
  LMActivityCGIRequestMgr* mgr = nullptr;
};

TEST_F(ActivityCgiRequestTest, TheManagerExistsOnlyWithAHost) {
  EXPECT_EQ(LMActivityCGIRequestMgr::getInstance(), mgr) << "one object";
  delete mgr;
  mgr = nullptr;
  host.reset();
  EXPECT_EQ(LMActivityCGIRequestMgr::getInstance(), nullptr);
}

TEST_F(ActivityCgiRequestTest, EqualRequestsWaitForTheAnswerOfTheFirst) {
  CgiAsker a("a"), b("b");
  struct Step {
    int type, activity, mission;
    CgiAsker* asker;
    bool accepted;
  };
  const Step steps[] = {
      {0, 0, 0, &a, true},  {0, 5, 5, &b, false},                         // any second red-dot request waits
      {1, 10, 0, &a, true}, {1, 11, 0, &b, true}, {1, 10, 3, &b, false},  // prize: same activity waits
      {2, 0, 70, &a, true}, {2, 9, 71, &b, true}, {2, 1, 70, &b, false},  // mission: same mission waits
      {7, 0, 0, &a, true},  {7, 0, 0, &b, true},                          // other types never wait
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.type) + "/" + std::to_string(s.activity) + "/" + std::to_string(s.mission));
    EXPECT_EQ(mgr->request(s.type, s.activity, s.mission, "/path?t=" + std::to_string(s.type), s.asker), s.accepted);
  }
  std::vector<int> indices;
  for (const auto& [url, index] : host->cgiRequests) indices.push_back(index);
  EXPECT_EQ(indices, (std::vector<int>{32786, 32787, 32787, 32788, 32788, 32793, 32793}));
  EXPECT_EQ(host->cgiRequests.front().first, "/path?t=0") << "the URL goes to the host as it is";
  EXPECT_EQ(host->cgiRequestIds, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7})) << "an id of its own each";
  // After its answer the red-dot request may go again.
  EXPECT_TRUE(Answer("{}", 32786, host->cgiRequestIds[0]));
  EXPECT_TRUE(mgr->request(0, 0, 0, "/again", &b));
}

TEST_F(ActivityCgiRequestTest, EachAnswerGoesToItsOwnRequestInWhateverOrderTheyCome) {
  CgiAsker a("a"), b("b"), bystander("c");
  ASSERT_TRUE(mgr->request(1, 10, 0, "/p1", &a));
  ASSERT_TRUE(mgr->request(1, 11, 0, "/p2", &b));
  ASSERT_EQ(host->cgiRequestIds.size(), 2u);
  // The later request's answer comes first.
  EXPECT_TRUE(Answer("for b", 32787, host->cgiRequestIds[1]));
  EXPECT_TRUE(a.heard.empty()) << "not the older request's answer";
  EXPECT_TRUE(Answer("for a", 32787, host->cgiRequestIds[0], 28));  // a transport error is still delivered
  EXPECT_EQ(a.heard, (std::vector<std::string>{"for a/e28/32787"}));
  EXPECT_EQ(b.heard, (std::vector<std::string>{"for b/e0/32787"}));
  EXPECT_TRUE(bystander.heard.empty()) << "only the asker hears its answer";
  EXPECT_TRUE(mgr->waiting().empty());
  // Both activities may ask again now.
  EXPECT_TRUE(mgr->request(1, 10, 0, "/p1", &a));
}

TEST_F(ActivityCgiRequestTest, AnswersNobodyWaitsForAreDropped) {
  CgiAsker a("a");
  ASSERT_TRUE(mgr->request(1, 10, 0, "/p", &a));
  ASSERT_EQ(host->cgiRequestIds.size(), 1u);
  const uint32_t id = host->cgiRequestIds[0];
  EXPECT_FALSE(Answer("stray", 32788, id)) << "no mission request waits";
  EXPECT_FALSE(Answer("other", 32787, id + 1)) << "the prize request waits for an answer of its own id";
  EXPECT_FALSE(Answer("no id", 32787, 0));
  EXPECT_FALSE(ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CGI_RESPONSE_IN, nullptr));
  EXPECT_TRUE(a.heard.empty());
  EXPECT_EQ(mgr->waiting().size(), 1u) << "the prize request still waits";
  // A request made without an asker is answered to nobody.
  ASSERT_TRUE(mgr->request(2, 0, 4, "/m", nullptr));
  EXPECT_TRUE(Answer("nobody", 32788, host->cgiRequestIds.back()));
  EXPECT_TRUE(a.heard.empty());
}

// The transport may drop a request without answer (its client not running, or the reply
// handlers gone at a logout): such a request holds back its kind only for a while, and the
// requests of the other kinds stay as they are. Should its answer come after all, it reaches
// nobody: not the request that took its place.
TEST_F(ActivityCgiRequestTest, ARequestWhoseAnswerWasLostStopsHoldingBackItsKind) {
  lmtest::ScopedClock clock;
  CgiAsker a("a"), b("b");
  ASSERT_TRUE(mgr->request(0, 0, 0, "/lost", &a));
  ASSERT_TRUE(mgr->request(1, 10, 0, "/lost-prize", &a));
  const uint32_t lostDots = host->cgiRequestIds[0], lostPrize = host->cgiRequestIds[1];
  clock.advance(60000);
  ASSERT_TRUE(mgr->request(2, 0, 70, "/mission", &b));
  EXPECT_FALSE(mgr->request(0, 0, 0, "/soon", &a)) << "a minute is within an answer's time";
  clock.advance(LMActivityCGIRequestMgr::kLostAnswerMs - 60000 + 1);
  EXPECT_TRUE(mgr->request(0, 0, 0, "/later", &a));
  EXPECT_TRUE(mgr->request(1, 10, 0, "/later-prize", &b));
  EXPECT_FALSE(mgr->request(2, 5, 70, "/mission-again", &b)) << "the younger mission request still waits";
  EXPECT_EQ(mgr->waiting().size(), 3u);

  // The answers of the given-up requests come late: they reach nobody, and the requests that
  // wait now go on waiting for their own.
  lmtest::LogCapture capture;
  EXPECT_FALSE(Answer("late dots", 32786, lostDots));
  EXPECT_FALSE(Answer("late prize", 32787, lostPrize));
  EXPECT_TRUE(a.heard.empty());
  EXPECT_TRUE(b.heard.empty());
  EXPECT_EQ(mgr->waiting().size(), 3u);
  EXPECT_TRUE(capture.contains("OnCGIRespone no waiting request uRequestId:" + std::to_string(lostPrize)))
      << capture.allText();
  ASSERT_EQ(host->cgiRequestIds.size(), 5u);
  EXPECT_TRUE(Answer("dots", 32786, host->cgiRequestIds[3]));
  EXPECT_TRUE(Answer("prize", 32787, host->cgiRequestIds[4]));
  EXPECT_EQ(a.heard, (std::vector<std::string>{"dots/e0/32786"}));
  EXPECT_EQ(b.heard, (std::vector<std::string>{"prize/e0/32787"}));
}

TEST_F(ActivityCgiRequestTest, TheSessionKeyStaysOutOfTheLoggedUrl) {
  EXPECT_EQ(ActivityUrlForLog("/c?uin=1&webskey=SECRET&x=2"), "/c?uin=1&webskey=***&x=2");
  EXPECT_EQ(ActivityUrlForLog("/c?a=1&webskey=SECRET"), "/c?a=1&webskey=***");
  EXPECT_EQ(ActivityUrlForLog("/c?a=1"), "/c?a=1");
  // The prize query carries two more session keys; a key that only ends in one stays.
  EXPECT_EQ(ActivityUrlForLog("/c?openkey=K1&pfkey=pfKey&paytoken=T2&webskey=W3&xopenkey=4"),
            "/c?openkey=***&pfkey=pfKey&paytoken=***&webskey=***&xopenkey=4");
}

}  // namespace
