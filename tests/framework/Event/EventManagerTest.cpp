// The local event bus: registration, delivery order, deferred changes, queued posts, nested
// deliveries and who owns the parameters.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gen/framework/Event/LMEventId.h"
#include "framework/Event/Delegate.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LocalEventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"

namespace {

using LMFramework::LMEventParam;
using LMFramework::LMEventParamBase;

// Ids of this test only, so a leftover subscription of another test cannot answer.
constexpr int kEv1 = 910001;
constexpr int kEv2 = 910002;
constexpr int kEv3 = 910003;
constexpr int kEv4 = 910004;
constexpr int kEvOther = 910005;

// A delegate that counts its calls and its destructions.
struct Counts {
  int calls = 0;
  int destroyed = 0;
};
class CountingDelegate : public IDelegate {
public:
  explicit CountingDelegate(Counts* pCounts) : m_pCounts(pCounts) {}
  ~CountingDelegate() override { ++m_pCounts->destroyed; }
  int call(int, LMEventParam*) override {
    ++m_pCounts->calls;
    return 0;
  }

private:
  Counts* m_pCounts;
};

// A parameter that counts how many of its kind are alive and can be told apart.
class CountedParam : public LMEventParam {
public:
  static int s_nLive;
  explicit CountedParam(int nTag) : m_nTag(nTag) { ++s_nLive; }
  CountedParam(const CountedParam& other) : LMEventParam(other), m_nTag(other.m_nTag) { ++s_nLive; }
  ~CountedParam() override { --s_nLive; }
  LMEventParam* Clone() const override { return new CountedParam(*this); }
  int m_nTag;
};
int CountedParam::s_nLive = 0;

// A parameter class without a copy.
class NoCopyParam : public LMEventParam {
public:
  LMEventParam* Clone() const override { return nullptr; }
};

// A subscriber that logs "name:id" and then runs its action for that id.
class Subscriber : public LMFramework::CLocalEventHandler {
public:
  Subscriber(std::string name, std::vector<std::string>* pLog) : m_name(std::move(name)), m_pLog(pLog) {}

  int subscribe(int nEventID) { return subscribeEvent(nEventID, this, &Subscriber::handle); }
  int subscribeOther(int nEventID) { return subscribeEvent(nEventID, this, &Subscriber::handleOther); }
  // A null action removes the one set for the id.
  void on(int nEventID, std::function<void(LMEventParam*)> action) {
    if (action) {
      m_actions[nEventID] = std::move(action);
    } else {
      m_actions.erase(nEventID);
    }
  }

  void handle(int nEventID, LMEventParam* pParam) {
    m_pLog->push_back(m_name + ":" + std::to_string(nEventID % 10));
    m_params.push_back(pParam);
    auto it = m_actions.find(nEventID);
    if (it != m_actions.end()) it->second(pParam);
  }
  int handleOther(int nEventID, LMEventParam*) {
    m_pLog->push_back(m_name + "/other:" + std::to_string(nEventID % 10));
    return 1;
  }

  std::vector<LMEventParam*> m_params;

private:
  std::string m_name;
  std::vector<std::string>* m_pLog;
  std::map<int, std::function<void(LMEventParam*)>> m_actions;
};

using Log = std::vector<std::string>;

class EventBus : public ::testing::Test {
protected:
  void TearDown() override {
    // Every test leaves the process-wide bus as it found it.
    EXPECT_FALSE(bus()->IsDelivering());
    EXPECT_EQ(bus()->GetPendingCount(), 0u);
    for (int id : {kEv1, kEv2, kEv3, kEv4, kEvOther}) EXPECT_FALSE(bus()->HasEvent(id)) << id;
    EXPECT_EQ(CountedParam::s_nLive, 0);
  }
  static CEventManager* bus() { return CEventManager::GetInstancePtr(); }
  Log log;
};

TEST(EventBusRegistration, RefusalsStoreNothing) {
  Counts counts;
  CEventManager bus;
  auto* pDelegate = new CountingDelegate(&counts);
  EXPECT_EQ(bus.RegisterEvent(0, 3, pDelegate), -1);
  EXPECT_FALSE(bus.HasEvent(0));
  EXPECT_EQ(counts.destroyed, 0);  // refused, so still the caller's
  delete pDelegate;
  EXPECT_EQ(bus.RegisterEvent(kEv1, 3, nullptr), -1);
  EXPECT_FALSE(bus.HasEvent(kEv1));
}

TEST(EventBusRegistration, ReturnsTheKeyAndReplacesUnderTheSameKey) {
  Counts first, second;  // outlive the bus, whose end destroys the delegate it still holds
  CEventManager bus;
  EXPECT_EQ(bus.RegisterEvent(kEv1, 7, new CountingDelegate(&first)), 7);
  EXPECT_EQ(bus.RegisterEvent(kEv1, 7, new CountingDelegate(&second)), 7);
  EXPECT_EQ(first.destroyed, 1);
  EXPECT_EQ(bus.GetSubscriberCount(kEv1), 1u);
  bus.SendEvent(kEv1, nullptr);
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 1);
}

TEST(EventBusRegistration, LastUnsubscriptionRemovesTheId) {
  Counts a, b;
  CEventManager bus;
  bus.RegisterEvent(kEv1, 1, new CountingDelegate(&a));
  bus.RegisterEvent(kEv1, 2, new CountingDelegate(&b));
  bus.UnRegisterEvent(9, kEv1);      // key not stored
  bus.UnRegisterEvent(1, kEvOther);  // id not stored
  bus.UnRegisterEvent(1, 0);         // no event
  EXPECT_EQ(bus.GetSubscriberCount(kEv1), 2u);
  bus.UnRegisterEvent(1, kEv1);
  EXPECT_EQ(a.destroyed, 1);
  EXPECT_TRUE(bus.HasEvent(kEv1));
  bus.UnRegisterEvent(2, kEv1);
  EXPECT_EQ(b.destroyed, 1);
  EXPECT_FALSE(bus.HasEvent(kEv1));
  bus.SendEvent(kEv1, nullptr);
  EXPECT_EQ(a.calls + b.calls, 0);
}

// A delegate that runs a function.
class FunctionDelegate : public IDelegate {
public:
  explicit FunctionDelegate(std::function<void(int)> run) : m_run(std::move(run)) {}
  int call(int nEventID, LMEventParam*) override {
    m_run(nEventID);
    return 0;
  }

private:
  std::function<void(int)> m_run;
};

// An id's lone subscriber is delivered from the bus's index: every change of the id's
// subscriptions (a second one, an unsubscription back to one, a replacement under the same key)
// must reach it, or a send calls a delegate that is gone.
TEST(EventBusRegistration, LoneSubscriberFollowsEveryChange) {
  Counts a, b, c, d;
  CEventManager bus;
  bus.RegisterEvent(kEv1, 1, new CountingDelegate(&a));
  bus.SendEvent(kEv1, nullptr);
  bus.RegisterEvent(kEv1, 2, new CountingDelegate(&b));
  bus.SendEvent(kEv1, nullptr);
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(b.calls, 1);
  bus.UnRegisterEvent(1, kEv1);
  bus.SendEvent(kEv1, nullptr);
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(b.calls, 2);
  bus.RegisterEvent(kEv1, 2, new CountingDelegate(&c));
  EXPECT_EQ(b.destroyed, 1);
  bus.SendEvent(kEv1, nullptr);
  bus.PostEvent(kEv1, nullptr);
  EXPECT_EQ(b.calls, 2);
  EXPECT_EQ(c.calls, 2);
  // A member-function delegate in its place is called through its own invoker, and the
  // virtual one again after it.
  std::vector<std::string> log;
  Subscriber member("member", &log);
  bus.RegisterEvent(kEv1, 2, new CDelegate<Subscriber>(&member, &Subscriber::handle));
  bus.SendEvent(kEv1, nullptr);
  EXPECT_EQ(c.calls, 2);
  EXPECT_EQ(log.size(), 1u);
  bus.RegisterEvent(kEv1, 2, new CountingDelegate(&d));
  bus.SendEvent(kEv1, nullptr);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(d.calls, 1);
}

// Sends nested deeper than the room the bus starts with: each level sees itself as the current
// delivery; a lone subscriber that unsubscribed itself is not called again inside the delivery
// of its id (its next send goes nowhere), its removal applied when the outermost delivery of
// the id ends; the bus is idle at the end.
TEST(EventBusRegistration, DeepNestingKeepsTheIdsBeingDelivered) {
  CEventManager bus;
  constexpr int kDepth = 40;
  int level = 0;
  std::vector<int> seen;
  bus.RegisterEvent(kEv1, 1, new FunctionDelegate([&](int id) {
                      seen.push_back(bus.GetCurrentEventID() == id ? level : -1);
                      if (level == kDepth / 2) bus.UnRegisterEvent(1, kEv1);
                      if (++level < kDepth) bus.SendEvent(level % 2 == 0 ? kEv1 : kEv2, nullptr);
                    }));
  bus.RegisterEvent(kEv2, 1, new FunctionDelegate([&](int id) {
                      seen.push_back(bus.GetCurrentEventID() == id ? level : -1);
                      if (++level < kDepth) bus.SendEvent(level % 2 == 0 ? kEv1 : kEv2, nullptr);
                    }));
  bus.SendEvent(kEv1, nullptr);
  // Level 20 unsubscribes; level 21 is of the other id; level 22's send reaches nobody.
  std::vector<int> expected(kDepth / 2 + 2);
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(bus.IsDelivering());
  EXPECT_EQ(bus.GetCurrentEventID(), 0);
  EXPECT_FALSE(bus.HasEvent(kEv1));
  EXPECT_EQ(bus.GetSubscriberCount(kEv2), 1u);
}

// Ids coming and going in numbers (the bus keeps an index of them, rebuilt as they change):
// a send reaches the subscriber of its own id only, also for ids that collide in the index,
// and an id that has gone reaches nobody.
TEST(EventBusRegistration, ManyIdsEachReachTheirOwnSubscriber) {
  constexpr int kIds = 300;
  std::vector<Counts> counts(kIds);  // outlives the bus, which deletes the delegates
  CEventManager bus;
  // Steps of 4096 make ids that share their low bits.
  const auto idOf = [](int i) { return 100000 + (i % 2 == 0 ? i : i * 4096); };
  for (int i = 0; i < kIds; ++i) bus.RegisterEvent(idOf(i), 1, new CountingDelegate(&counts[i]));
  for (int i = 0; i < kIds; i += 3) bus.UnRegisterEvent(1, idOf(i));
  for (int i = 0; i < kIds; ++i) bus.SendEvent(idOf(i), nullptr);
  bus.SendEvent(99999, nullptr);
  for (int i = 0; i < kIds; ++i) {
    EXPECT_EQ(counts[i].calls, i % 3 == 0 ? 0 : 1) << i;
    EXPECT_EQ(bus.HasEvent(idOf(i)), i % 3 != 0) << i;
  }
}

TEST(EventBusRegistration, DelegateWithoutObjectAnswersMinusOne) {
  using D = CDelegate<Subscriber>;
  D noObject(nullptr, &Subscriber::handle);
  EXPECT_EQ(noObject.call(kEv1, nullptr), -1);
  EXPECT_EQ(noObject.invoker()(&noObject, kEv1, nullptr), -1);
  IDelegate base;
  EXPECT_EQ(base.call(kEv1, nullptr), 0);
  EXPECT_EQ(base.invoker()(&base, kEv1, nullptr), 0);
  // The bus ignores what a delegate answers.
  CEventManager bus;
  bus.RegisterEvent(kEv1, 1, new D(nullptr, &Subscriber::handle));
  bus.SendEvent(kEv1, nullptr);
}

TEST_F(EventBus, HandlerKeysFollowConstructionAndWrap) {
  const int nSaved = IEventHandler::peekNextHandlerKey();
  IEventHandler::setNextHandlerKey(0);
  {
    Subscriber first("first", &log);
    EXPECT_EQ(first.getHandlerID(), 0);
    // A stored registration for key 0 answers 0, like a deferred one.
    EXPECT_EQ(bus()->RegisterEvent(kEv1, first.getHandlerID(), new CDelegate<Subscriber>(&first, &Subscriber::handle)),
              0);
    bus()->UnRegisterEvent(first.getHandlerID(), kEv1);
  }
  IEventHandler::setNextHandlerKey(INT_MAX);
  {
    Subscriber last("last", &log);
    Subscriber wrapped("wrapped", &log);
    EXPECT_EQ(last.getHandlerID(), INT_MAX);
    EXPECT_EQ(wrapped.getHandlerID(), 0);
    EXPECT_EQ(IEventHandler::peekNextHandlerKey(), 1);
  }
  IEventHandler::setNextHandlerKey(nSaved);
}

TEST_F(EventBus, SubscribeEventRecordsAndReplaces) {
  Subscriber s("s", &log);
  EXPECT_EQ(s.subscribeEvent(kEv1, static_cast<Subscriber*>(nullptr), &Subscriber::handle), -1);
  EXPECT_FALSE(bus()->HasEvent(kEv1));
  EXPECT_EQ(s.subscribe(kEv1), 0);
  EXPECT_EQ(s.subscribeOther(kEv1), 0);  // same id again: replaces the first
  EXPECT_TRUE(s.isRegisteredEvent(kEv1));
  EXPECT_EQ(bus()->GetSubscriberCount(kEv1), 1u);
  EXPECT_EQ(s.subscribe(0), 0);  // id 0: refused by the bus, nothing stored or leaked
  bus()->SendEvent(kEv1, nullptr);
  EXPECT_EQ(log, (Log{"s/other:1"}));
  s.onClear();
  EXPECT_FALSE(s.isRegisteredEvent(kEv1));
  EXPECT_FALSE(bus()->HasEvent(kEv1));
}

TEST_F(EventBus, DestructionUnsubscribes) {
  {
    Subscriber s("s", &log);
    s.subscribe(kEv1);
    s.subscribe(kEv2);
    EXPECT_TRUE(bus()->HasEvent(kEv2));
  }
  EXPECT_FALSE(bus()->HasEvent(kEv1));
  bus()->SendEvent(kEv2, nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventBus, IdZeroDoesNothing) {
  Subscriber s("s", &log);
  s.subscribe(kEv1);
  bus()->SendEvent(0, nullptr);
  bus()->PostEvent(0, nullptr);
  bus()->DispatchEvent(0, nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(bus()->GetPendingCount(), 0u);
}

TEST_F(EventBus, SubscribersRunInConstructionOrder) {
  Subscriber a("a", &log), b("b", &log), c("c", &log);
  c.subscribe(kEv1);
  a.subscribe(kEv1);
  b.subscribe(kEv1);
  bus()->SendEvent(kEv1, nullptr);
  bus()->DispatchEvent(kEv1, nullptr);
  EXPECT_EQ(log, (Log{"a:1", "b:1", "c:1", "a:1", "b:1", "c:1"}));
}

TEST_F(EventBus, ChangesDuringDeliveryWaitForItsEnd) {
  Subscriber a("a", &log), b("b", &log), c("c", &log);
  std::unique_ptr<Subscriber> pLate;
  a.subscribe(kEv1);
  b.subscribe(kEv1);
  c.subscribe(kEv1);
  a.on(kEv1, [&](LMEventParam*) {
    // Unsubscribing a later subscriber prevents its call now.
    c.onClear();
    // A new subscriber is not called in this delivery; its registration is deferred.
    pLate = std::make_unique<Subscriber>("late", &log);
    EXPECT_EQ(pLate->subscribe(kEv1), 0);
    // A replacement for an entry still runs the delegate it holds now.
    b.subscribeOther(kEv1);
    EXPECT_EQ(bus()->GetSubscriberCount(kEv1), 3u);
  });
  bus()->SendEvent(kEv1, nullptr);
  EXPECT_EQ(log, (Log{"a:1", "b:1"}));
  EXPECT_EQ(bus()->GetSubscriberCount(kEv1), 3u);  // a, b, late

  log.clear();
  a.on(kEv1, nullptr);
  bus()->SendEvent(kEv1, nullptr);
  EXPECT_EQ(log, (Log{"a:1", "b/other:1", "late:1"}));
}

TEST_F(EventBus, HandlerThatUnsubscribesItselfIsNotCalledAgain) {
  Subscriber a("a", &log), b("b", &log);
  a.subscribe(kEv1);
  b.subscribe(kEv1);
  a.on(kEv1, [&](LMEventParam*) {
    a.onClear();
    EXPECT_TRUE(bus()->HasEvent(kEv1));  // still stored until the delivery ends
  });
  bus()->SendEvent(kEv1, nullptr);
  bus()->SendEvent(kEv1, nullptr);
  EXPECT_EQ(log, (Log{"a:1", "b:1", "b:1"}));
}

TEST_F(EventBus, SubscriberDestroyedDuringDeliveryIsSkipped) {
  Subscriber a("a", &log);
  auto pB = std::make_unique<Subscriber>("b", &log);
  Subscriber c("c", &log);
  a.subscribe(kEv1);
  pB->subscribe(kEv1);
  c.subscribe(kEv1);
  a.on(kEv1, [&](LMEventParam*) { pB.reset(); });
  bus()->SendEvent(kEv1, nullptr);
  EXPECT_EQ(log, (Log{"a:1", "c:1"}));
  EXPECT_EQ(bus()->GetSubscriberCount(kEv1), 2u);
}

TEST_F(EventBus, PostedEventsFollowDepthFirst) {
  Subscriber s("s", &log);
  for (int id : {kEv1, kEv2, kEv3, kEv4}) s.subscribe(id);
  s.on(kEv1, [&](LMEventParam*) {
    bus()->PostEvent(kEv2, nullptr);
    bus()->PostEvent(kEv3, nullptr);
    log.push_back("end1");
  });
  s.on(kEv2, [&](LMEventParam*) { bus()->PostEvent(kEv4, nullptr); });
  bus()->PostEvent(kEv1, nullptr);
  EXPECT_EQ(log, (Log{"s:1", "end1", "s:2", "s:4", "s:3"}));
}

TEST_F(EventBus, EventsPostedDuringASendFollowIt) {
  Subscriber s("s", &log);
  s.subscribe(kEv1);
  s.subscribe(kEv2);
  s.on(kEv1, [&](LMEventParam*) { bus()->PostEvent(kEv2, nullptr); });
  bus()->SendEvent(kEv1, nullptr);
  log.push_back("returned");
  EXPECT_EQ(log, (Log{"s:1", "s:2", "returned"}));
}

TEST_F(EventBus, ParametersAndTheirCopies) {
  Subscriber s("s", &log);
  s.subscribe(kEv1);
  s.subscribe(kEv2);
  s.subscribe(kEv3);
  int nLiveDuringCopy = -1;
  s.on(kEv1, [&](LMEventParam*) {
    CountedParam local(2);  // the poster's own, on its stack
    bus()->PostEvent(kEv2, &local);
    bus()->PostEvent(kEv3, nullptr);
  });
  s.on(kEv2, [&](LMEventParam* p) {
    auto* pCopy = dynamic_cast<CountedParam*>(p);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_nTag, 2);
    nLiveDuringCopy = CountedParam::s_nLive;  // the caller's outer parameter and this copy
  });
  {
    CountedParam mine(1);
    bus()->PostEvent(kEv1, &mine);  // idle bus: delivered as is, not copied
    ASSERT_EQ(s.m_params.size(), 3u);
    EXPECT_EQ(s.m_params[0], &mine);
    EXPECT_NE(s.m_params[1], nullptr);
    EXPECT_EQ(s.m_params[2], nullptr);  // a null parameter stays null
    EXPECT_EQ(nLiveDuringCopy, 2);
    EXPECT_EQ(CountedParam::s_nLive, 1);  // the copy is gone, the caller's is not
    EXPECT_EQ(mine.m_nTag, 1);
    bus()->SendEvent(kEv1, &mine);  // a send never copies either
    EXPECT_EQ(s.m_params[3], &mine);
  }
  EXPECT_EQ(CountedParam::s_nLive, 0);
}

TEST_F(EventBus, ClassWithoutCopyArrivesNullWhenQueued) {
  Subscriber s("s", &log);
  s.subscribe(kEv1);
  s.subscribe(kEv2);
  NoCopyParam outer;
  s.on(kEv1, [&](LMEventParam*) {
    NoCopyParam inner;
    bus()->PostEvent(kEv2, &inner);
  });
  bus()->PostEvent(kEv1, &outer);
  ASSERT_EQ(s.m_params.size(), 2u);
  EXPECT_EQ(s.m_params[0], &outer);
  EXPECT_EQ(s.m_params[1], nullptr);
}

TEST_F(EventBus, QueuedRewardKeepsItsItems) {
  Subscriber s("s", &log);
  s.subscribe(kEv1);
  s.subscribe(kEv2);
  std::string seen;
  s.on(kEv1, [&](LMEventParam*) {
    LMFramework::LMEventParamGetReward reward;
    reward.nItemCount = 1;
    reward.nItemID[0] = 40000001;
    reward.strItemName[0] = "beans";
    bus()->PostEvent(kEv2, &reward);
  });
  s.on(kEv2, [&](LMEventParam* p) {
    auto* pReward = dynamic_cast<LMFramework::LMEventParamGetReward*>(p);
    ASSERT_NE(pReward, nullptr);
    seen = pReward->strItemName[0] + "/" + std::to_string(pReward->nItemID[0]);
  });
  bus()->PostEvent(kEv1, nullptr);
  EXPECT_EQ(seen, "beans/40000001");
}

TEST_F(EventBus, NestedSendThenPostDeliversEachQueuedEntryOnce) {
  Subscriber s("s", &log);
  for (int id : {kEv1, kEv2, kEv3, kEv4}) s.subscribe(id);
  // 1 posts 2 (queued). While the queue delivers 2, its subscriber sends 3 and then posts 4:
  // the send must not leave the bus idle, or the post would drain the entry being delivered.
  s.on(kEv1, [&](LMEventParam*) {
    CountedParam p(2);
    bus()->PostEvent(kEv2, &p);
  });
  s.on(kEv2, [&](LMEventParam*) {
    bus()->SendEvent(kEv3, nullptr);
    CountedParam p(4);
    bus()->PostEvent(kEv4, &p);
    log.push_back("end2");
  });
  bus()->PostEvent(kEv1, nullptr);
  EXPECT_EQ(log, (Log{"s:1", "s:2", "s:3", "end2", "s:4"}));
}

TEST_F(EventBus, NestedSendDuringDirectDeliveryKeepsPostOrder) {
  Subscriber s("s", &log);
  for (int id : {kEv1, kEv2, kEv3, kEv4}) s.subscribe(id);
  s.on(kEv1, [&](LMEventParam*) {
    bus()->PostEvent(kEv2, nullptr);
    bus()->SendEvent(kEv3, nullptr);
    bus()->PostEvent(kEv4, nullptr);
    log.push_back("end1");
  });
  s.on(kEv3, [&](LMEventParam*) { EXPECT_EQ(bus()->GetCurrentEventID(), kEv3); });
  bus()->PostEvent(kEv1, nullptr);
  // The nested send must not start the queue while 1 is still being delivered.
  EXPECT_EQ(log, (Log{"s:1", "s:3", "end1", "s:2", "s:4"}));
}

TEST_F(EventBus, DeferredChangesStayWithTheirOwnId) {
  // During 1, a unsubscribes from 1 and then sends 2. The end of 2's delivery must neither
  // apply a's removal to 2 nor delete a's delegate of 1 while 1 is still being walked.
  Subscriber a("a", &log), b("b", &log), c("c", &log);
  a.subscribe(kEv1);
  b.subscribe(kEv1);
  c.subscribe(kEv1);
  a.subscribe(kEv2);
  b.on(kEv1, [&](LMEventParam*) {
    a.unRegisterAllEvents();  // a leaves 1 (deferred) and 2 (at once: 2 is idle)
    a.subscribe(kEv2);        // and comes back to 2
    c.onClear();              // deferred for 1
    bus()->SendEvent(kEv2, nullptr);
  });
  bus()->SendEvent(kEv1, nullptr);
  EXPECT_EQ(log, (Log{"a:1", "b:1", "a:2"}));
  EXPECT_EQ(bus()->GetSubscriberCount(kEv1), 1u);  // b only
  EXPECT_EQ(bus()->GetSubscriberCount(kEv2), 1u);  // a
  log.clear();
  b.on(kEv1, nullptr);
  bus()->SendEvent(kEv2, nullptr);
  bus()->SendEvent(kEv1, nullptr);
  EXPECT_EQ(log, (Log{"a:2", "b:1"}));
}

TEST_F(EventBus, SameIdSentAgainInsideItsDelivery) {
  Subscriber a("a", &log), b("b", &log);
  a.subscribe(kEv1);
  b.subscribe(kEv1);
  int depth = 0;
  a.on(kEv1, [&](LMEventParam*) {
    if (depth++ > 0) return;
    b.onClear();  // deferred until the outer delivery of 1 ends
    bus()->SendEvent(kEv1, nullptr);
    EXPECT_TRUE(bus()->HasEvent(kEv1));
  });
  bus()->SendEvent(kEv1, nullptr);
  EXPECT_EQ(log, (Log{"a:1", "a:1"}));
  EXPECT_EQ(bus()->GetSubscriberCount(kEv1), 1u);
}

TEST_F(EventBus, ObjectInPointerFieldArrivesIntact) {
  if (sizeof(void*) < 8) GTEST_SKIP() << "the address-width case needs a 64-bit build";
  static_assert(sizeof(LMEventParamBase::pParam) == sizeof(void*), "pointer-sized");
  static_assert(sizeof(LMFramework::LMEventParamGetReward::nSourceID) == sizeof(void*), "pointer-sized");

  struct Record {
    int64_t nValue;
    std::string strName;
  };
  auto pRecord = std::make_unique<Record>(Record{INT64_C(0x1122334455667788), "asker"});
  Subscriber s("s", &log);
  s.subscribe(kEv1);
  s.subscribe(kEv2);
  std::vector<const void*> seen;
  s.on(kEv1, [&](LMEventParam* p) {
    auto* pBase = dynamic_cast<LMEventParamBase*>(p);
    ASSERT_NE(pBase, nullptr);
    auto* pGot = static_cast<Record*>(pBase->pParam);
    seen.push_back(pGot);
    EXPECT_EQ(pGot->nValue, INT64_C(0x1122334455667788));
    EXPECT_EQ(pGot->strName, "asker");
    // The record outlives the event, so it may also go through the queue.
    LMFramework::LMEventParamGetReward reward;
    reward.nSourceID = pGot;
    bus()->PostEvent(kEv2, &reward);
  });
  s.on(kEv2, [&](LMEventParam* p) {
    auto* pReward = dynamic_cast<LMFramework::LMEventParamGetReward*>(p);
    ASSERT_NE(pReward, nullptr);
    seen.push_back(pReward->nSourceID);
    EXPECT_EQ(static_cast<Record*>(pReward->nSourceID)->strName, "asker");
  });
  LMEventParamBase param;
  param.pParam = pRecord.get();
  bus()->SendEvent(kEv1, &param);
  EXPECT_EQ(seen, (std::vector<const void*>{pRecord.get(), pRecord.get()}));
}

TEST(EventIds, BlockIsContiguousFromBegin) {
  EXPECT_EQ(LM_EV_LOCAL_CALL, 0);
  EXPECT_EQ(LM_EV_BEGIN, 100000);
  EXPECT_EQ(LM_EV_UI_LOGIN_END_RSP, 100001);
  EXPECT_EQ(LM_EV_UI_OTHERMSG_CALLPLAYER, 100054);
  EXPECT_EQ(LM_EV_LOCAL_UI_RESIZE, 100088);
  EXPECT_EQ(LM_EV_LOCAL_UI_TRUST, 100098);
  EXPECT_EQ(LM_EV_CHAT_UI_SVR_NOTIFY_UI, 100146);
  EXPECT_EQ(LM_EV_UI_MUSIC_CONTROL, 100236);
  EXPECT_EQ(LM_EV_UIE_PROGRAM_INIT, 100240);
  EXPECT_EQ(LM_EV_UIE_BTN_PRESS_GIVE, 100259);
  EXPECT_EQ(LM_EV_LGE_USER_KICK, 100347);
  EXPECT_EQ(LM_EV_LOGIC_REPORT_SHARE, 100485);
  EXPECT_EQ(LM_EV_LOCAL_SHOW_COMMON_SHARE, 100490);
  EXPECT_EQ(LM_EV_UI_RESET_MINIDOWNLOAD_ADDRESS, 100491);
  EXPECT_EQ(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, 100539);
  EXPECT_EQ(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, 100545);
  EXPECT_EQ(LM_EV_UI_GET_MISSION_REWARD_SUCCESS_CGI_RSP, 100585);
  EXPECT_EQ(LM_EV_UI_APPLICATION_READY_TO_QUIT, 100603);
  EXPECT_EQ(LM_EV_COUNT_DOWN, 100658);
  EXPECT_EQ(LM_EV_COUNT_DOWN_TIMEUP, 100660);
  EXPECT_EQ(LM_EV_UI_PIG_SKILL_X_RAY, 100669);
  EXPECT_EQ(LM_EV_UI_STORAGE_TANK_ADD, 100675);
  // 676 ids without a gap after LM_EV_LOCAL_CALL.
  ASSERT_EQ(kLMEventIdCount, 677);
  for (int i = 1; i < kLMEventIdCount; ++i) {
    EXPECT_EQ(kLMEventIdEntries[i].value, 100000 + i - 1) << kLMEventIdEntries[i].name;
  }
  EXPECT_STREQ(LMEventIdToName(100236), "LM_EV_UI_MUSIC_CONTROL");
}

}  // namespace
