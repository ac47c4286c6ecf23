// Child recipients and modal dialogs: senders, life-cycle logs, clean-up and dialog reports.
#include <gtest/gtest.h>

#include "Display/Logic/ModalDialog.h"
#include "Display/Logic/RecipientChild.h"
#include "DisplayFixture.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/DisplayStandIns.h"
#include "support/LogCapture.h"

namespace displaytest {
namespace {

// Drives a recipient's children through adding, entering, loading, exiting and destruction, and
// checks which reports a modal dialog sends to its tracker. The child doubles write to one log
// owned by the fixture, so the order of its entries proves the order of calls. That log must
// outlive the children, because their destructors write to it too. Children are made with new and
// handed to a parent, which a provider on the test's stack owns in turn, so leaving the provider's
// scope tears down the whole chain.
class TestChild : public NDisplay::CRecipientChild {
public:
  TestChild(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  ~TestChild() override { m_log->push_back(m_name + " destroyed"); }
  const char* getName() const override { return m_name.c_str(); }
  void onEnter() override {
    CRecipientChild::onEnter();
    m_log->push_back(m_name + " enter");
  }
  void onExit() override {
    m_log->push_back(m_name + " exit");
    CRecipientChild::onExit();
  }
  void LoadWidget() override { m_log->push_back(m_name + " load"); }
  void UnloadWidget() override { m_log->push_back(m_name + " unload"); }
  // The handler logs a "local" entry, so a missing entry after an exit shows that the subscription
  // is gone.
  void registerEvents() override { subscribeEvent(LM_EV_LOCAL_UI_RESIZE_FINISH, this, &TestChild::onLocal); }
  int onLocal(int, LMFramework::LMEventParam*) {
    m_log->push_back(m_name + " local");
    return 0;
  }

private:
  Log* m_log;
  std::string m_name;
};

// CCObject makes this child reference counted, so the parent's clean-up releases it where it would
// delete a plain TestChild.
class TestObjectChild : public cocos2d::CCObject, public TestChild {
public:
  using TestChild::TestChild;
};

using ChildRecipientTest = DisplayFixture;

TEST_F(ChildRecipientTest, AChildTakesTheProvidersSenderOnlyOnceTheParentHasOne) {
  TestProvider provider;
  auto* parent = new TestRecipient(&log, "class NDisplay::CWelfare");
  provider.addRecipient(parent);
  // A null child is ignored: the count below is 2, for early and late only.
  parent->addRecipientChild(nullptr);
  auto* early = new TestChild(&log, "early");
  // Added while the parent has no provider yet and without a parent being set; the later init does
  // not reach back to give this child a sender.
  parent->addRecipientChild(early);
  parent->init(&provider);
  auto* late = new TestChild(&log, "late");
  // The parent is set before the child is added and already holds the provider, so late gets its
  // sender and provider from it.
  late->setParentRecipient(parent);
  parent->addRecipientChild(late);
  EXPECT_EQ(parent->getChildren().size(), 2u);
  EXPECT_EQ(early->getLocalEventSender(), nullptr);
  EXPECT_EQ(late->getLocalEventSender(), &provider);
  EXPECT_EQ(late->getProvider(), &provider);
  EXPECT_EQ(late->getParentRecipient(), parent);
}

TEST_F(ChildRecipientTest, ChildOperationsLogAndCountAndUnloadingLogsAsExit) {
  lmtest::LogCapture capture;
  TestProvider provider;
  auto* parent = new TestRecipient(&log, "class NDisplay::CWelfare");
  parent->init(&provider);
  provider.addRecipient(parent);
  struct Op {
    int (NDisplay::CRecipient::*run)();
    const char* text;
  };
  const Op kOps[] = {
      {&NDisplay::CRecipient::onRecipientInit, "[onRecipientInit]: [[UICtrl]] class NDisplay::CWelfare"},
      {&NDisplay::CRecipient::onRecipientEnter, "[onRecipientEnter]: [[UICtrl]] class NDisplay::CWelfare"},
      {&NDisplay::CRecipient::LoadWidget, "[LoadWidget]: [[UICtrl]] class NDisplay::CWelfare"},
      {&NDisplay::CRecipient::onRecipientExit, "[onRecipientExit]: [[UICtrl]] class NDisplay::CWelfare"},
  };
  // With no children yet, each operation returns 0 but still writes its log line.
  for (const Op& op : kOps) {
    EXPECT_EQ((parent->*op.run)(), 0) << op.text;
    EXPECT_TRUE(capture.contains(op.text)) << op.text;
  }
  for (const char* name : {"tabA", "tabB"}) {
    auto* child = new TestChild(&log, name);
    child->setParentRecipient(parent);
    parent->addRecipientChild(child);
  }
  log.clear();
  EXPECT_EQ(parent->onRecipientEnter(), 2);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_RESIZE_FINISH, nullptr);
  EXPECT_EQ(parent->LoadWidget(), 2);
  EXPECT_TRUE(capture.contains("[onEnter]: [[UICtrl]] tabA"));
  // The loop above already logged the exit text once, so the capture is emptied to count only what
  // UnloadWidget writes.
  capture.clear();
  EXPECT_EQ(parent->UnloadWidget(), 2);
  // Checked before onRecipientExit runs, because that call logs the same text and would raise the
  // count.
  EXPECT_EQ(capture.count("[onRecipientExit]: [[UICtrl]] class NDisplay::CWelfare"), 1u);
  EXPECT_EQ(parent->onRecipientExit(), 2);
  // Sent after the exit, this event must add nothing: the log holds one "local" entry per child,
  // both from the first send.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_RESIZE_FINISH, nullptr);
  EXPECT_EQ(log, (Log{"tabA enter", "tabB enter", "tabA local", "tabB local", "tabA load", "tabB load", "tabA unload",
                      "tabB unload", "tabA exit", "tabB exit"}));
  EXPECT_TRUE(capture.contains("[onExit]: [[UICtrl]] tabB"));
}

TEST_F(ChildRecipientTest, DestroyingTheParentReleasesOrDeletesEveryChildFirst) {
  lmtest::LogCapture capture;
  TestObjectChild* kept = nullptr;
  {
    TestProvider provider;
    auto* parent = new TestRecipient(&log, "class NDisplay::CLevelUp");
    parent->init(&provider);
    provider.addRecipient(parent);
    auto* plain = new TestChild(&log, "plain");
    kept = new TestObjectChild(&log, "object");
    // Raises the count from 1 to 2, so the parent's release leaves 1 and the object can be
    // examined after the block.
    kept->retain();
    // The casts give the braced list a single element type; TestChild* and TestObjectChild* would
    // not deduce to one.
    for (NDisplay::IRecipientChild* child :
         {static_cast<NDisplay::IRecipientChild*>(plain), static_cast<NDisplay::IRecipientChild*>(kept)}) {
      child->setParentRecipient(parent);
      parent->addRecipientChild(child);
    }
    parent->onRecipientEnter();
  }
  EXPECT_TRUE(capture.contains("[clearRecipientChild]: remove recipients cout:2"));
  EXPECT_TRUE(capture.contains("[clearRecipientChild]: del obj_1:plain"));
  // The logged ref:2 is the count before the release.
  EXPECT_TRUE(capture.contains("[clearRecipientChild]: release obj_2:object ref:2"));
  // The panel's own destructor body runs first; the children go before the base parts.
  EXPECT_EQ(log, (Log{"plain enter", "object enter", "CLevelUp destroyed", "plain destroyed"}));
  // No exit entry was logged, so the clean-up unsubscribed the child without its onExit override
  // running.
  EXPECT_FALSE(kept->isRegisteredEvent(LM_EV_LOCAL_UI_RESIZE_FINISH));
  kept->release();
}

class TestDialog : public CModalDialog {
public:
  const char* getDialogName() const override { return "class NDisplay::CTipsPanel"; }
};

TEST_F(ChildRecipientTest, DialogsReportToTheTrackerUnderTheirNameOrTheGivenOne) {
  TestDialog dialog;
  dialog.notifyShow(1, nullptr);  // no tracker yet: nothing happens
  lmtest::RecordingModalDialogListener listener;
  // A null name falls back to getDialogName, while a given name replaces it, as "tips" does for
  // the hide.
  dialog.notifyShow(3, nullptr);
  dialog.notifyHide(3, "tips");
  // A level change adds no call to the listener, which ends up with just the show and the hide.
  dialog.onLevelChanged(0, 1);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"show 3 class NDisplay::CTipsPanel", "hide 3 tips"}));
  EXPECT_EQ(listener.dialogs, (std::vector<IModalDialog*>{&dialog, &dialog}));
}

}  // namespace
}  // namespace displaytest
