// The activity centre's event bus: subscriptions reuse the inactive entries of their id, sends
// reach the active subscribers in list order (or one target only), a handler may subscribe,
// unsubscribe or send during a send, and a send answers with its last handler's result.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "engine/core/base/CCObject.h"

namespace {

// Every handler call of the case, as "<target>:<event>".
std::vector<std::string>& AcBusCalls() {
  static std::vector<std::string> calls;
  return calls;
}

class AcBusTarget : public cocos2d::CCObject {
public:
  explicit AcBusTarget(std::string name, bool bAnswer = true) : m_name(std::move(name)), m_bAnswer(bAnswer) {}

  bool onEvent(void* pParam) {
    const auto* para = static_cast<const ActivityEventPara*>(pParam);
    AcBusCalls().push_back(m_name + ":" + (para ? std::to_string(para->m_nIntValue) : std::string("-")));
    if (m_onCall) m_onCall();
    return m_bAnswer;
  }

  std::string m_name;
  bool m_bAnswer;
  std::function<void()> m_onCall;  // what the handler does on the bus while it runs
};

class ActivityCenterEventBusTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fresh bus per case: the process keeps one, its list survives otherwise.
    delete ActivityCenterEventManager::GetInstancePtr();
    bus = ActivityCenterEventManager::getInstance();
    AcBusCalls().clear();
  }
  void TearDown() override {
    delete ActivityCenterEventManager::GetInstancePtr();
    AcBusCalls().clear();
  }
  bool send(int nEventId, int nValue, cocos2d::CCObject* pOnly = nullptr) {
    ActivityEventPara para;
    para.m_nIntValue = nValue;
    return bus->sendEvent(nEventId, &para, pOnly);
  }
  // The list as "<event>/<target>/<active>" entries.
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const ActivityCenterSubscription& sub : bus->getSubscriptions()) {
      const auto* target = static_cast<const AcBusTarget*>(sub.m_pTarget);
      out.push_back(std::to_string(sub.m_nEventId) + "/" + target->m_name + "/" + (sub.m_bActive ? "on" : "off"));
    }
    return out;
  }

  ActivityCenterEventManager* bus = nullptr;
  AcBusTarget p{"P"}, q{"Q"}, r{"R"};
};

TEST_F(ActivityCenterEventBusTest, TheBusIsOneObjectUntilItIsDeleted) {
  EXPECT_EQ(ActivityCenterEventManager::getInstance(), bus);
  EXPECT_EQ(ActivityCenterEventManager::GetInstancePtr(), bus);
  delete bus;
  EXPECT_EQ(ActivityCenterEventManager::GetInstancePtr(), nullptr);
  bus = ActivityCenterEventManager::getInstance();
  EXPECT_NE(bus, nullptr);
  EXPECT_TRUE(bus->getSubscriptions().empty());
}

TEST_F(ActivityCenterEventBusTest, SubscriptionsReuseOnlyTheInactiveEntriesOfTheirOwnId) {
  // Q takes over P's entry of id 7.
  EXPECT_TRUE(bus->registerEvent(7, &p, &AcBusTarget::onEvent));
  bus->unregisterEvent(&p);
  EXPECT_EQ(entries(), (std::vector<std::string>{"7/P/off"}));
  EXPECT_TRUE(bus->registerEvent(7, &q, &AcBusTarget::onEvent));
  EXPECT_EQ(entries(), (std::vector<std::string>{"7/Q/on"}));

  // An inactive entry of another id is not taken: R is appended.
  EXPECT_TRUE(bus->registerEvent(8, &r, &AcBusTarget::onEvent));
  bus->unregisterEvent(&q);
  EXPECT_TRUE(bus->registerEvent(8, &p, &AcBusTarget::onEvent));
  EXPECT_EQ(entries(), (std::vector<std::string>{"7/Q/off", "8/R/on", "8/P/on"}));

  // The first inactive entry of the id, not a later one.
  bus->unregisterEvent(&r);
  bus->unregisterEvent(&p);
  EXPECT_TRUE(bus->registerEvent(8, &q, &AcBusTarget::onEvent));
  EXPECT_EQ(entries(), (std::vector<std::string>{"7/Q/off", "8/Q/on", "8/P/off"}));
}

TEST_F(ActivityCenterEventBusTest, UnregisterEndsEverySubscriptionOfTheTargetOnly) {
  bus->registerEvent(3, &p, &AcBusTarget::onEvent);
  bus->registerEvent(4, &p, &AcBusTarget::onEvent);
  bus->registerEvent(3, &q, &AcBusTarget::onEvent);
  bus->unregisterEvent(&p);
  EXPECT_TRUE(send(3, 1));
  EXPECT_FALSE(send(4, 2));
  EXPECT_EQ(AcBusCalls(), (std::vector<std::string>{"Q:1"}));
  EXPECT_EQ(entries(), (std::vector<std::string>{"3/P/off", "4/P/off", "3/Q/on"}));
}

TEST_F(ActivityCenterEventBusTest, SendsReachTheSubscribersOfTheirIdInListOrder) {
  struct Case {
    const char* what;
    int nEventId;
    cocos2d::CCObject* pOnly;
    std::vector<std::string> calls;
  };
  bus->registerEvent(5, &p, &AcBusTarget::onEvent);
  bus->registerEvent(6, &r, &AcBusTarget::onEvent);
  bus->registerEvent(5, &q, &AcBusTarget::onEvent);
  bus->registerEvent(5, &p, &AcBusTarget::onEvent);  // twice: called twice
  const Case kCases[] = {
      {"every subscriber of the id", 5, nullptr, {"P:5", "Q:5", "P:5"}},
      {"the only target, though P subscribed first", 5, &q, {"Q:5"}},
      {"the only target's every subscription", 5, &p, {"P:5", "P:5"}},
      {"a target without that id", 6, &q, {}},
      {"an id nobody took", 9, nullptr, {}},
  };
  for (const Case& c : kCases) {
    AcBusCalls().clear();
    send(c.nEventId, c.nEventId, c.pOnly);
    EXPECT_EQ(AcBusCalls(), c.calls) << c.what;
  }
}

TEST_F(ActivityCenterEventBusTest, ASendAnswersWithTheLastHandlersResult) {
  struct Case {
    const char* what;
    std::vector<bool> answers;
    bool result;
  };
  const Case kCases[] = {
      {"no handler", {}, false},
      {"true", {true}, true},
      {"true then false", {true, false}, false},
      {"false then true", {false, true}, true},
  };
  for (const Case& c : kCases) {
    delete ActivityCenterEventManager::GetInstancePtr();
    bus = ActivityCenterEventManager::getInstance();
    std::vector<std::unique_ptr<AcBusTarget>> targets;
    for (bool answer : c.answers) {
      targets.push_back(std::make_unique<AcBusTarget>("T", answer));
      bus->registerEvent(2, targets.back().get(), &AcBusTarget::onEvent);
    }
    EXPECT_EQ(send(2, 0), c.result) << c.what;
  }
}

TEST_F(ActivityCenterEventBusTest, TheParameterReachesTheHandlerUnchanged) {
  ActivityEventPara para;
  para.m_nIntValue = -4;
  para.m_nIntValue2 = 4000000000u;
  para.m_strValue = "rule text";
  para.m_bValue = true;
  para.m_pData = reinterpret_cast<uintptr_t>(&para);
  void* seen = nullptr;
  bus->registerEvent(11, &p, [&seen](void* pParam) {
    seen = pParam;
    return true;
  });
  EXPECT_TRUE(bus->sendEvent(AC_EV_NOTIFICATION_OUT, &para, nullptr));
  ASSERT_EQ(seen, &para);
  EXPECT_EQ(static_cast<ActivityEventPara*>(seen)->m_strValue, "rule text");
}

TEST_F(ActivityCenterEventBusTest, HandlersMayChangeTheBusWhileASendWalksIt) {
  // P subscribes R to the id being sent (the list grows under the send): R runs in the same send.
  p.m_onCall = [this] { bus->registerEvent(5, &r, &AcBusTarget::onEvent); };
  bus->registerEvent(5, &p, &AcBusTarget::onEvent);
  // Enough entries of other ids that the append moves the list.
  std::vector<std::unique_ptr<AcBusTarget>> fill;
  for (int i = 0; i < 40; ++i) {
    fill.push_back(std::make_unique<AcBusTarget>("F"));
    bus->registerEvent(100 + i, fill.back().get(), &AcBusTarget::onEvent);
  }
  EXPECT_TRUE(send(5, 1));
  EXPECT_EQ(AcBusCalls(), (std::vector<std::string>{"P:1", "R:1"}));

  // Q, first, ends R's subscription: R is not reached by this send any more.
  AcBusCalls().clear();
  p.m_onCall = nullptr;
  q.m_onCall = [this] { bus->unregisterEvent(&r); };
  delete ActivityCenterEventManager::GetInstancePtr();
  bus = ActivityCenterEventManager::getInstance();
  bus->registerEvent(5, &q, &AcBusTarget::onEvent);
  bus->registerEvent(5, &r, &AcBusTarget::onEvent);
  send(5, 2);
  EXPECT_EQ(AcBusCalls(), (std::vector<std::string>{"Q:2"}));

  // A handler sending again: the inner send is delivered within the outer one.
  AcBusCalls().clear();
  q.m_onCall = nullptr;
  r.m_onCall = [this] { send(6, 9); };
  bus->registerEvent(5, &r, &AcBusTarget::onEvent);
  bus->registerEvent(6, &p, &AcBusTarget::onEvent);
  send(5, 3);
  EXPECT_EQ(AcBusCalls(), (std::vector<std::string>{"Q:3", "R:3", "P:9"}));
}

TEST(ActivityEventParaTest, ConstructionAndResetGiveTheDefaults) {
  ActivityEventPara para;
  auto isDefault = [](const ActivityEventPara& v) {
    return v.m_nIntValue == 0 && v.m_nIntValue2 == 0 && v.m_nIntValue3 == 0 && v.m_strValue.empty() &&
           v.m_strValue2.empty() && v.m_strValue3.empty() && !v.m_bValue && v.m_pData == 0 && v.m_nIntValue4 == 0;
  };
  EXPECT_TRUE(isDefault(para));
  para.m_nIntValue = 1;
  para.m_nIntValue2 = 2;
  para.m_nIntValue3 = 3;
  para.m_strValue = "a";
  para.m_strValue2 = "b";
  para.m_strValue3 = "c";
  para.m_bValue = true;
  para.m_pData = 7;
  para.m_nIntValue4 = 4;
  para.reset();
  EXPECT_TRUE(isDefault(para));
}

}  // namespace
