// The window/server event manager: slots and names, synchronous sends, broadcasts, the queue
// of the next frame, stale handles and who owns the queued copies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "gen/framework/Event/LMEventType.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"

namespace {

using LMFramework::LMEventHandle;
using LMFramework::LMEventHandler;
using LMFramework::LMEventManager;
using LMFramework::LMEventParam;
using LMFramework::LMEventParamBase;
using Log = std::vector<std::string>;

// Drives a real LMEventManager through small handlers that write what reaches them into a shared
// log, so delivery, order and silence can be compared as lists of strings. The fixture builds one
// manager before each test and destroys it afterwards; handlers find it without being given it, so
// a Recorder that registers at once must be built while a manager exists. Sent events run inside
// the call, posted ones wait for DispatchQueuedEvents. Locals of a test die before teardown, which
// can therefore demand that no counted parameter is left.
constexpr int kEv = 100491;

// A parameter that counts how many of its kind are alive.
class LMCountedParam : public LMEventParam {
public:
  static int s_nLive;
  LMCountedParam() { ++s_nLive; }
  // Must be written out: the implicit copy constructor would not count, yet the copy's destructor
  // would still take one off.
  LMCountedParam(const LMCountedParam& other) : LMEventParam(other) { ++s_nLive; }
  ~LMCountedParam() override { --s_nLive; }
  // The caller receives a bare pointer and has to delete it; s_nLive shows whether the manager
  // does so for its queued copies.
  LMEventParam* Clone() const override { return new LMCountedParam(*this); }
};
int LMCountedParam::s_nLive = 0;

// Logs "tag:id" for every event it gets, then runs its action; answers m_bHandles.
class Recorder : public LMEventHandler {
public:
  // The log is borrowed and must outlive the recorder. With bRegisterNow false the handle stays
  // none until someone registers the handler.
  Recorder(std::string tag, Log* pLog, bool bRegisterNow = true)
      : LMEventHandler(bRegisterNow), m_tag(std::move(tag)), m_pLog(pLog) {}
  bool EventProc(int nType, int nEventID, LMEventParam* pParam, LMEventHandle sender) override {
    m_pLog->push_back(m_tag + ":" + std::to_string(nEventID));
    m_lastType = nType;
    // Only compare this pointer after a posted event: it then points at the queue's copy, which is
    // deleted once the dispatch is over.
    m_lastParam = pParam;
    m_lastSender = sender;
    // Runs after the entry is logged, so nested sends appear in call order. An empty std::function
    // would throw if called.
    if (m_action) m_action(pParam);
    return m_bHandles;
  }
  std::function<void(LMEventParam*)> m_action;
  bool m_bHandles = true;
  int m_lastType = -1;
  LMEventParam* m_lastParam = nullptr;
  LMEventHandle m_lastSender;

private:
  std::string m_tag;
  Log* m_pLog;
};

class EventManagerFixture : public ::testing::Test {
protected:
  void SetUp() override { m_pManager = std::make_unique<LMEventManager>(); }
  void TearDown() override {
    // Has to come before both checks, since the manager's destructor clears the singleton pointer
    // and deletes what is still queued. If the test has already reset it, this does nothing.
    m_pManager.reset();
    EXPECT_EQ(LMEventManager::GetInstancePtr(), nullptr);
    EXPECT_EQ(LMCountedParam::s_nLive, 0);
  }
  LMEventManager& manager() { return *m_pManager; }
  std::unique_ptr<LMEventManager> m_pManager;
  Log log;
};

TEST_F(EventManagerFixture, IsTheSingletonWhileItLives) {
  EXPECT_EQ(LMEventManager::GetInstancePtr(), m_pManager.get());
  // A new manager has no handlers but already this many slots: the count is the size of the table,
  // not the number of handlers.
  EXPECT_EQ(manager().GetSlotCount(), LMEventManager::kReservedSlots);
}

TEST_F(EventManagerFixture, SlotsFillFromTheLowestAndGrowPastTheReserve) {
  std::vector<std::unique_ptr<Recorder>> handlers;
  // Held by pointer, so the handlers keep their addresses when the vector grows. They take the
  // indices 0 to 129, and 129 is the last slot of a table of 130.
  for (int i = 0; i < 130; ++i) handlers.push_back(std::make_unique<Recorder>("h", &log));
  EXPECT_EQ(handlers[0]->getHandle().nIndex, 0);
  EXPECT_EQ(handlers[128]->getHandle().nIndex, 128);
  EXPECT_EQ(handlers[129]->getHandle().nIndex, 129);
  EXPECT_EQ(manager().GetSlotCount(), 130u);
  // Handlers beyond the reserve are reached like the others.
  EXPECT_TRUE(handlers[129]->sendEvent(LM_EV_TP_UI_EVENT, kEv, nullptr, handlers[129]->getHandle()));
  EXPECT_EQ(log, (Log{"h:100491"}));
}

TEST_F(EventManagerFixture, FreedSlotIsReusedAndTheOldHandleReachesNobody) {
  std::vector<std::unique_ptr<Recorder>> handlers;
  for (int i = 0; i < 6; ++i) handlers.push_back(std::make_unique<Recorder>("h" + std::to_string(i), &log));
  const LMEventHandle old = handlers[3]->getHandle();
  ASSERT_EQ(old.nIndex, 3);
  handlers[3]->unRegister();
  EXPECT_TRUE(handlers[3]->getHandle().isNone());
  Recorder next("next", &log);
  // Slots 0 to 5 were taken and 3 was freed, so the new handler gets 3 and not 6.
  EXPECT_EQ(next.getHandle().nIndex, 3);
  EXPECT_FALSE(manager().SendEventToHandler(LM_EV_TP_DEFAULT, kEv, nullptr, old, LMEventHandle::None()));
  // A post to a stale handle is still accepted; the miss shows only at dispatch, which answers
  // true because it had an event to take, even though nobody received it.
  EXPECT_TRUE(manager().PostEventToHandler(LM_EV_TP_DEFAULT, kEv, nullptr, old, LMEventHandle::None()));
  EXPECT_TRUE(manager().DispatchQueuedEvents());
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(manager().UnRegisterHandler(old, ""));  // stale: frees nothing
  EXPECT_TRUE(next.sendEvent(LM_EV_TP_DEFAULT, kEv, nullptr, next.getHandle()));
  EXPECT_EQ(log, (Log{"next:100491"}));
}

TEST_F(EventManagerFixture, OldHandleMissesANewHandlerAtTheSameAddress) {
  // Placement new in one buffer forces both handlers onto the same address, which the heap would
  // not guarantee. Slot and address then match, so the handle must hold something more to tell the
  // two registrations apart.
  alignas(Recorder) unsigned char storage[sizeof(Recorder)];
  auto* pFirst = new (storage) Recorder("first", &log);
  const LMEventHandle old = pFirst->getHandle();
  pFirst->~Recorder();
  auto* pSecond = new (storage) Recorder("second", &log);
  ASSERT_EQ(static_cast<void*>(pSecond), static_cast<void*>(pFirst));
  ASSERT_EQ(pSecond->getHandle().nIndex, old.nIndex);  // same slot, same address
  EXPECT_FALSE(manager().SendEventToHandler(LM_EV_TP_DEFAULT, kEv, nullptr, old, LMEventHandle::None()));
  LMCountedParam param;
  manager().PostEventToHandler(LM_EV_TP_DEFAULT, kEv, &param, old, LMEventHandle::None());
  manager().DispatchQueuedEvents();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(LMCountedParam::s_nLive, 1);  // the undelivered copy is gone too
  // Nothing else would run this destructor, and without it the manager would keep a handler whose
  // memory is gone.
  pSecond->~Recorder();
}

TEST_F(EventManagerFixture, NamesFindHandlers) {
  EXPECT_TRUE(manager().GetHandlerByName("lm_mainUI").isNone());
  EXPECT_FALSE(manager().SendEventToHandler(LM_EV_TP_LOGIC_EVENT, kEv, nullptr, manager().GetHandlerByName("lm_mainUI"),
                                            LMEventHandle::None()));
  // Unlike a stale handle, a none target is refused at once and nothing is queued.
  EXPECT_FALSE(
      manager().PostEventToHandler(LM_EV_TP_LOGIC_EVENT, kEv, nullptr, LMEventHandle::None(), LMEventHandle::None()));
  EXPECT_EQ(manager().GetQueuedCount(), 0u);

  auto pFirst = std::make_unique<Recorder>("first", &log);
  pFirst->setName("lm_mainUI");
  // The constructor registered the handler before it had a name, so it registers again to make the
  // name known.
  pFirst->reRegister();
  EXPECT_EQ(manager().GetHandlerByName("lm_mainUI"), pFirst->getHandle());
  Recorder second("second", &log);
  second.setName("lm_mainUI");
  second.reRegister();
  EXPECT_EQ(manager().GetHandlerByName("lm_mainUI"), second.getHandle());
  // The first going away leaves the name with the second.
  pFirst.reset();
  // Erasing the entry by name alone when the first handler goes would lose the second's
  // registration.
  EXPECT_EQ(manager().GetHandlerByName("lm_mainUI"), second.getHandle());
  EXPECT_TRUE(second.sendEvent(LM_EV_TP_LOGIC_EVENT, kEv, nullptr, manager().GetHandlerByName("lm_mainUI")));
  EXPECT_EQ(log, (Log{"second:100491"}));
}

TEST_F(EventManagerFixture, NoNameOutlivesItsHandler) {
  {
    Recorder renamed("r", &log);
    renamed.setName("lm_TitleBarController");
    renamed.reRegister();
    renamed.setName("lm_DialogManager");
    renamed.reRegister();
    EXPECT_EQ(manager().GetHandlerByName("lm_DialogManager"), renamed.getHandle());
    // The earlier name still leads somewhere while the handler lives, so its end has to remove
    // both names and not just the latest.
    EXPECT_FALSE(manager().GetHandlerByName("lm_TitleBarController").isNone());
  }
  EXPECT_TRUE(manager().GetHandlerByName("lm_DialogManager").isNone());
  EXPECT_TRUE(manager().GetHandlerByName("lm_TitleBarController").isNone());
}

TEST_F(EventManagerFixture, BroadcastReachesEveryHandlerInSlotOrder) {
  // With nobody registered a broadcast still answers true, unlike a send to one missing handler.
  EXPECT_TRUE(
      manager().SendEventToHandler(LM_EV_TP_CLIENT_INNER, kEv, nullptr, LMEventHandle::All(), LMEventHandle::None()));
  Recorder a("a", &log), b("b", &log), c("c", &log);
  b.unRegister();
  Recorder d("d", &log);  // takes b's free slot
  b.setName("lm_ResizableManger");
  b.reRegister();  // appended after c
  // A false answer neither ends the broadcast nor changes its result.
  a.m_bHandles = b.m_bHandles = c.m_bHandles = d.m_bHandles = false;
  EXPECT_TRUE(a.sendEvent(LM_EV_TP_CLIENT_INNER, kEv, nullptr, LMEventHandle::All()));
  // a, b and c took slots 0, 1 and 2; d then took 1 and b came back in 3, so slot order gives a,
  // d, c, b.
  EXPECT_EQ(log, (Log{"a:100491", "d:100491", "c:100491", "b:100491"}));
  EXPECT_EQ(c.m_lastSender, a.getHandle());
  EXPECT_EQ(c.m_lastType, LM_EV_TP_CLIENT_INNER);
}

TEST_F(EventManagerFixture, BroadcastSeesHandlersComingAndGoing) {
  Recorder a("a", &log);
  auto pB = std::make_unique<Recorder>("b", &log);
  std::unique_ptr<Recorder> pLate;
  // Runs while the broadcast is at slot 0. b must go before late is built, or slot 1 would not be
  // free for it.
  a.m_action = [&](LMEventParam*) {
    pB.reset();  // leaves before its turn
    pLate = std::make_unique<Recorder>("late", &log);
  };
  manager().SendEventToHandler(LM_EV_TP_DEFAULT, kEv, nullptr, LMEventHandle::All(), LMEventHandle::None());
  // late took b's slot, after a's, and the loop read the slot afresh.
  EXPECT_EQ(log, (Log{"a:100491", "late:100491"}));
}

TEST_F(EventManagerFixture, SendAnswersWhatTheHandlerAnswers) {
  Recorder target("t", &log);
  Recorder sender("s", &log);
  LMEventParamBase param;
  param.strParam1 = "http://pictures/";
  target.m_bHandles = false;
  EXPECT_FALSE(sender.sendEvent(LM_EV_TP_LOGIC_EVENT, kEv, &param, target.getHandle()));
  target.m_bHandles = true;
  EXPECT_TRUE(sender.sendEvent(LM_EV_TP_LOGIC_EVENT, kEv, &param, target.getHandle()));
  EXPECT_EQ(target.m_lastParam, &param);  // the caller's own, not a copy
  EXPECT_EQ(target.m_lastSender, sender.getHandle());
  EXPECT_FALSE(sender.sendEvent(LM_EV_TP_LOGIC_EVENT, kEv, &param, LMEventHandle::None()));
}

// The handlers call back into the manager from inside a delivery on the same thread; a plain mutex
// held across EventProc would hang here.
TEST_F(EventManagerFixture, HandlerThatSendsAgainDoesNotBlock) {
  Recorder a("a", &log), b("b", &log);
  int nDepth = 0;
  a.m_action = [&](LMEventParam*) {
    // The old value is compared: a sends on its first three calls, with 0, 1 and 2, and stops on
    // the fourth, with 3.
    if (nDepth++ < 3) a.sendEvent(LM_EV_TP_UI_EVENT, kEv, nullptr, b.getHandle());
  };
  b.m_action = [&](LMEventParam*) { b.sendEvent(LM_EV_TP_UI_EVENT, kEv, nullptr, a.getHandle()); };
  EXPECT_TRUE(b.sendEvent(LM_EV_TP_UI_EVENT, kEv, nullptr, a.getHandle()));
  // b, then a and b in turn until a stops after its fourth call.
  EXPECT_EQ(log, (Log{"a:100491", "b:100491", "a:100491", "b:100491", "a:100491", "b:100491", "a:100491"}));
}

TEST_F(EventManagerFixture, QueuedEventsWaitForTheNextFrame) {
  Recorder target("t", &log);
  EXPECT_FALSE(manager().DispatchQueuedEvents());
  int nFrame = 0;
  target.m_action = [&](LMEventParam*) {
    // Limits the extra post to the first frame; otherwise each delivery would queue another and
    // the last dispatch could not find the queue empty.
    if (nFrame == 1)
      manager().PostEventToHandler(LM_EV_TP_DEFAULT, kEv + 1, nullptr, target.getHandle(), LMEventHandle::None());
  };
  manager().PostEventToHandler(LM_EV_TP_DEFAULT, kEv, nullptr, target.getHandle(), LMEventHandle::None());
  EXPECT_TRUE(log.empty());
  nFrame = 1;
  EXPECT_TRUE(manager().DispatchQueuedEvents());
  EXPECT_EQ(log, (Log{"t:100491"}));  // the post made inside waits
  nFrame = 2;
  EXPECT_TRUE(manager().DispatchQueuedEvents());
  EXPECT_EQ(log, (Log{"t:100491", "t:100492"}));
  EXPECT_FALSE(manager().DispatchQueuedEvents());
}

TEST_F(EventManagerFixture, QueuedCopiesAreDeletedDeliveredOrNot) {
  auto pTarget = std::make_unique<Recorder>("t", &log);
  Recorder other("o", &log);
  int nLiveInside = -1;
  pTarget->m_action = [&](LMEventParam* p) {
    // The second event has no parameter and must not overwrite the count taken during the first.
    if (p) nLiveInside = LMCountedParam::s_nLive;
  };
  {
    LMCountedParam mine;
    manager().PostEventToHandler(LM_EV_TP_DEFAULT, kEv, &mine, pTarget->getHandle(), other.getHandle());
    manager().PostEventToHandler(LM_EV_TP_DEFAULT, kEv, nullptr, pTarget->getHandle(), other.getHandle());
    EXPECT_EQ(LMCountedParam::s_nLive, 2);  // the caller's and the queued copy
    manager().DispatchQueuedEvents();
    EXPECT_EQ(nLiveInside, 2);
    EXPECT_EQ(pTarget->m_lastParam, nullptr);  // the second event had none
    EXPECT_EQ(pTarget->m_lastSender, other.getHandle());
    EXPECT_EQ(LMCountedParam::s_nLive, 1);  // the copy is gone, the caller's stays

    manager().PostEventToHandler(LM_EV_TP_DEFAULT, kEv, &mine, pTarget->getHandle(), other.getHandle());
    pTarget.reset();  // the target goes before the frame
    EXPECT_TRUE(manager().DispatchQueuedEvents());
    EXPECT_EQ(LMCountedParam::s_nLive, 1);
  }
  // Two entries for three posts: the last one lost its target before the dispatch.
  EXPECT_EQ(log, (Log{"t:100491", "t:100491"}));
}

TEST_F(EventManagerFixture, DestructionDiscardsTheQueueAndLeavesHandlersSafe) {
  Recorder target("t", &log);
  LMCountedParam param;
  manager().PostEventToHandler(LM_EV_TP_DEFAULT, kEv, &param, target.getHandle(), LMEventHandle::None());
  manager().PostEventToHandler(LM_EV_TP_DEFAULT, kEv, &param, LMEventHandle::All(), LMEventHandle::None());
  // Both events are still queued here. Afterwards only param itself may be alive, and the empty
  // log shows that the events were dropped, not delivered.
  m_pManager.reset();
  EXPECT_EQ(LMCountedParam::s_nLive, 1);
  EXPECT_TRUE(log.empty());
  // Without a manager a handler sends nothing and its destructor touches nothing.
  EXPECT_FALSE(target.sendEvent(LM_EV_TP_DEFAULT, kEv, nullptr, target.getHandle()));
  // No check follows: getting through this call and target's destructor without a manager is the
  // test.
  target.reRegister();
}

TEST_F(EventManagerFixture, HandlerRegisteredLaterOrByItsOwner) {
  Recorder quiet("q", &log, false);
  EXPECT_TRUE(quiet.getHandle().isNone());
  // This handler did not register itself, so its owner stores the returned handle in it.
  quiet.setHandle(manager().RegisterHandler(&quiet, "lm_GameLogic"));
  EXPECT_EQ(manager().GetHandlerByName("lm_GameLogic"), quiet.getHandle());
  // A null handler is refused and its name is not entered either.
  EXPECT_TRUE(manager().RegisterHandler(nullptr, "x").isNone());
  EXPECT_TRUE(manager().GetHandlerByName("x").isNone());
}

TEST_F(EventManagerFixture, HandlerThatOutlivesItsManagerRegistersWithTheNextOnce) {
  Recorder lasting("l", &log, false);
  lasting.setName("lm_Lasting");
  lasting.reRegister();
  const LMEventHandle first = lasting.getHandle();
  lasting.ensureRegistered();
  EXPECT_EQ(lasting.getHandle(), first) << "already known: nothing changes";
  // Without this reset, the assignment below would build the second manager while the first still
  // lived, although handlers find theirs through one shared pointer.
  m_pManager.reset();
  m_pManager = std::make_unique<LMEventManager>();
  EXPECT_TRUE(manager().GetHandlerByName("lm_Lasting").isNone());
  // The new manager knows no names; the handler brings the one it was given before.
  lasting.ensureRegistered();
  EXPECT_EQ(manager().GetHandlerByName("lm_Lasting"), lasting.getHandle());
  manager().SendEventToHandler(1, 7, nullptr, manager().GetHandlerByName("lm_Lasting"), LMEventHandle());
  EXPECT_EQ(log, (Log{"l:7"}));
}

}  // namespace
