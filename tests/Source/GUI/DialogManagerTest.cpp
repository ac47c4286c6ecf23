// Dialogs through the dialog manager: the queue, at-once dialogs, removal, closing by scene and
// owner, and the dialogs' own touch and hover dispatch, driven by injected pointer input.
#include <gtest/gtest.h>

#include "Source/GUI/DialogManager.h"
#include "Source/GUI/ModalDialogListener.h"
#include "support/LogCapture.h"
#include "ToolkitFixture.h"

using namespace cocos2d;

namespace toolkittest {
namespace {

// Shows, hides and closes test dialogs through the one dialog manager and checks its current
// dialog, waiting queue, at-once list and removal list after each step. A queued dialog appears
// when the current one has gone, while at-once dialogs show beside it. Hiding only marks a dialog
// for removal, so tests advance a frame with step() or run() before they expect it to be detached.
// Later tests click and move the pointer over the dialogs and read the tracker that lists them by
// scene.
class DialogManagerTest : public ToolkitFixture {
protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    addProgramLayer();
  }
  LMDialogManager* manager() { return LMDialogManager::getInstance(); }
  TestDialog* dialog(const std::string& file, bool animated, CCObject* owner = nullptr) {
    TestDialog* d = TestDialog::create(owner ? owner : m_root, writeDialogLayout(file), animated);
    // The extra reference keeps a dialog alive after the manager has detached it, so tests can
    // still ask for its parent. Tests that need a dialog to be freed on removal create it directly
    // instead.
    d->retain();
    m_dialogs.push_back(d);
    return d;
  }
  void TearDown() override {
    for (TestDialog* d : m_dialogs) d->release();
    ToolkitFixture::TearDown();
  }
  // Both parts are needed: a hidden dialog stays attached until a later frame. This holds for
  // dialogs attached to m_body; those of another layer are checked by their parent.
  bool onScreen(TestDialog* d) { return d->getParent() == m_body && !d->isHidden(); }
  std::vector<TestDialog*> m_dialogs;
};

TEST_F(DialogManagerTest, AQueuedDialogAppearsWhenTheFirstHasDisappeared) {
  TestDialog* a = dialog("ui/a.json", true);
  TestDialog* b = dialog("ui/b.json", true);
  a->show();
  b->show();
  EXPECT_TRUE(onScreen(a));
  EXPECT_EQ(a->getZOrder(), 5000);
  EXPECT_EQ(b->getParent(), nullptr);
  // Nothing was showing when the first dialog asked, so it became current without entering the
  // queue.
  EXPECT_EQ(manager()->getWaitingQueue(), (std::vector<ui::LMDialogBase*>{b}));
  EXPECT_TRUE(a->isAnimating());
  a->hide(false);
  EXPECT_FALSE(a->isHidden()) << "a hide during the appear animation is ignored";
  a->show();
  EXPECT_EQ(manager()->getWaitingQueue().size(), 1u) << "so is a show";
  // Long enough for the appear animation to finish; until then hide and show have no effect.
  run(0.25f);
  EXPECT_FALSE(a->isAnimating());
  a->hide(false);
  EXPECT_TRUE(a->isHidden()) << "hidden as soon as its disappear starts";
  EXPECT_TRUE(a->isAnimating());
  run(0.1f);
  EXPECT_EQ(b->getParent(), nullptr) << "the second waits for the disappear to end";
  EXPECT_EQ(manager()->getCurrentDialog(), a);
  // Together with the 0.1 before, 0.25 has passed, which ends the disappear and lets the second
  // dialog in.
  run(0.15f);
  EXPECT_TRUE(onScreen(b));
  EXPECT_EQ(manager()->getCurrentDialog(), b);
  EXPECT_EQ(a->getParent(), nullptr) << "removed from its parent the frame after";
  // A dialog that came from the queue keeps its entry while it shows, so a queue that is not empty
  // does not mean that someone is waiting.
  EXPECT_EQ(manager()->getWaitingQueue(), (std::vector<ui::LMDialogBase*>{b})) << "current, still at the front";
}

TEST_F(DialogManagerTest, AnUnanimatedHideShowsTheNextAtOnceAndRemovesOnTheNextFrame) {
  TestDialog* a = dialog("ui/a.json", false);
  TestDialog* b = dialog("ui/b.json", false);
  a->show();
  b->show();
  b->show();  // asked twice: queued twice
  EXPECT_EQ(manager()->getWaitingQueue().size(), 2u);
  a->hide(false);
  EXPECT_TRUE(onScreen(b));
  EXPECT_EQ(a->getParent(), m_body) << "still there until the next frame";
  EXPECT_EQ(manager()->getRemovalList(), (std::vector<ui::LMDialogBase*>{a}));
  step();
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_TRUE(manager()->getRemovalList().empty());
  // Of the two entries for this dialog the hide uses up one, and the one left shows it again. The
  // second hide empties the queue and leaves no current dialog.
  b->hide(false);
  EXPECT_TRUE(onScreen(b)) << "its second request shows it again";
  b->hide(false);
  EXPECT_EQ(manager()->getCurrentDialog(), nullptr);
}

TEST_F(DialogManagerTest, AtOnceDialogsShowBesideTheQueueAndLeaveItUntouched) {
  TestDialog* a = dialog("ui/a.json", false);
  TestDialog* b = dialog("ui/b.json", false);
  TestDialog* c = dialog("ui/c.json", false);
  c->m_bAtOnce = true;
  a->show();
  b->show();
  manager()->showDialogAtOnce(c);
  // Asking twice lists an at-once dialog once, unlike the queue, which takes every request.
  manager()->showDialogAtOnce(c);
  EXPECT_TRUE(onScreen(c));
  EXPECT_EQ(manager()->getAtOnceList(), (std::vector<ui::LMDialogBase*>{c}));
  c->setDialogId(42);
  // Both dialogs share the id, so the result shows the search order: the at-once one is found
  // first, and the current one once that has been hidden.
  a->setDialogId(42);
  EXPECT_EQ(manager()->findDialogById(42), c) << "at-once dialogs first";
  c->hide(false);
  EXPECT_TRUE(manager()->getAtOnceList().empty());
  EXPECT_EQ(manager()->getCurrentDialog(), a);
  EXPECT_EQ(manager()->getWaitingQueue(), (std::vector<ui::LMDialogBase*>{b}));
  EXPECT_EQ(manager()->findDialogById(42), a);
  EXPECT_EQ(manager()->findDialogById(7), nullptr);
}

TEST_F(DialogManagerTest, LeavingASceneClosesItsDialogsAndShowsTheNextOfAnotherLayer) {
  // The fixture's plain widget layer is another scene's layer here.
  ui::Layout* other = ui::Layout::create();
  other->setName("Panel_other");
  other->setSize(CCSize(kWidth, kHeight));
  m_group->addWidget(other);
  TestDialog* a = dialog("ui/a.json", false);
  TestDialog* b = dialog("ui/b.json", false);
  TestDialog* elsewhere = dialog("ui/c.json", false, other);
  TestDialog* atOnce = dialog("ui/d.json", false, other);
  a->show();
  b->show();
  elsewhere->show();
  manager()->showDialogAtOnce(atOnce);
  // The current dialog and the first in the queue belong to this scene and are dropped, so the
  // third becomes current on its own layer. The at-once list is emptied as a whole, even though
  // its dialog belongs to the other layer.
  manager()->closeDialogsOfScene(m_scene);
  EXPECT_EQ(manager()->getCurrentDialog(), elsewhere);
  EXPECT_EQ(elsewhere->getParent(), other);
  EXPECT_TRUE(manager()->getAtOnceList().empty());
  EXPECT_EQ(manager()->getWaitingQueue(), (std::vector<ui::LMDialogBase*>{elsewhere}));
  step();
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_EQ(atOnce->getParent(), nullptr);
  EXPECT_EQ(b->getParent(), nullptr) << "never shown";
}

TEST_F(DialogManagerTest, AnOwnerThatGoesTakesItsDialogsAlong) {
  ui::Layout* owner = ui::Layout::create();
  owner->setSize(CCSize(kWidth, kHeight));
  m_body->addChild(owner);
  TestDialog* a = dialog("ui/a.json", false, owner);
  TestDialog* b = dialog("ui/b.json", false);
  TestDialog* c = dialog("ui/c.json", false, owner);
  TestDialog* d = dialog("ui/d.json", false, owner);
  a->show();
  b->show();
  c->show();
  manager()->showDialogAtOnce(d);
  // The owner has the current dialog, a queued one and an at-once one. All three go, and the
  // remaining queued dialog takes over.
  manager()->closeDialogsOfOwner(owner);
  EXPECT_EQ(manager()->getCurrentDialog(), b);
  EXPECT_EQ(manager()->getWaitingQueue(), (std::vector<ui::LMDialogBase*>{b}));
  EXPECT_TRUE(manager()->getAtOnceList().empty());
  // A null owner matches no dialog, so nothing is closed.
  manager()->closeDialogsOfOwner(nullptr);
  EXPECT_EQ(manager()->getCurrentDialog(), b);
}

TEST_F(DialogManagerTest, ADialogWithoutAttachWidgetIsDroppedAndTheQueueGoesOn) {
  lmtest::LogCapture log;
  TestDialog* a = dialog("ui/a.json", false);
  // A plain object gives the dialog no widget to attach to.
  CCObject notAWidget;
  TestDialog* lost = dialog("ui/b.json", false, &notAWidget);
  TestDialog* c = dialog("ui/c.json", false);
  // Shown directly, it is logged and dropped without becoming current, so the next show is not
  // blocked.
  lost->show();
  EXPECT_TRUE(log.contains("owner not wgt!"));
  EXPECT_EQ(manager()->getCurrentDialog(), nullptr);
  a->show();
  lost->show();
  c->show();
  // The queue reaches the dialog that cannot attach, logs it a second time, and goes straight on
  // to the one behind it.
  a->hide(false);
  EXPECT_TRUE(onScreen(c));
  EXPECT_EQ(manager()->getWaitingQueue(), (std::vector<ui::LMDialogBase*>{c}));
  EXPECT_EQ(log.count("owner not wgt!"), 2u);
}

TEST_F(DialogManagerTest, TouchesOutsideTheDialogsWidgetsPassThroughUnlessSwitchedOff) {
  ui::Widget* under = make<ui::Widget>("Under", 500, 100, 100, 100);
  m_group->addWidget(under);
  TestDialog* a = dialog("ui/a.json", false);
  a->show();
  step();
  click(150, 125);
  EXPECT_EQ(a->events, (std::vector<std::string>{"Btn_a:0", "Btn_a:2"}));
  click(550, 150);
  EXPECT_EQ(m_log->events, (std::vector<std::string>{"Under:0", "Under:2"}));
  a->setTouchPassThrough(false);
  click(550, 150);
  EXPECT_EQ(m_log->events.size(), 2u) << "the dialog swallows it";
  moveTo(550, 150);
  EXPECT_EQ(m_log->events.size(), 2u) << "no hover under a dialog that does not pass through";
  a->setTouchPassThrough(true);
  moveTo(560, 150);
  EXPECT_EQ(m_log->events.back(), "Under:6");
}

TEST_F(DialogManagerTest, HoverEntersAndLeavesAndAKeepHoverPanelStaysLitOverItsChild) {
  // Not made through the helper, so the test holds no reference of its own.
  TestDialog* a = TestDialog::create(m_root, writeDialogLayout("ui/k.json", true), false);
  a->show();
  step();
  moveTo(150, 125);
  // A move within the same button must not report a second enter.
  moveTo(160, 125);
  EXPECT_EQ(a->events, (std::vector<std::string>{"Btn_a:6"}));
  moveTo(50, 50);
  EXPECT_EQ(a->events, (std::vector<std::string>{"Btn_a:6", "Btn_a:7"}));
  a->events.clear();
  ui::Widget* panel = a->getRootWidget()->getOffspringByName("Panel_keep");
  // With this set, the panel gets no leave event when the pointer goes from it to a child inside
  // it.
  a->setKeepHover(panel, true);
  moveTo(500, 380);
  moveTo(420, 320);  // over Btn_b inside the panel
  EXPECT_EQ(a->events, (std::vector<std::string>{"Panel_keep:6", "Btn_b:6"}));
  EXPECT_TRUE(panel->isHovered());
  moveTo(50, 50);
  // On leaving both, the child is told first and the panel after it.
  EXPECT_EQ(a->events, (std::vector<std::string>{"Panel_keep:6", "Btn_b:6", "Btn_b:7", "Panel_keep:7"}));
  // A finished touch clears the hover list: the next move enters again.
  a->events.clear();
  moveTo(150, 125);
  click(150, 125);
  moveTo(151, 125);
  // The click empties the hover list without a leave event, so 6 appears twice with no 7 between.
  EXPECT_EQ(a->events, (std::vector<std::string>{"Btn_a:6", "Btn_a:0", "Btn_a:2", "Btn_a:6"}));
}

TEST_F(DialogManagerTest, DialogsReportToTheTrackerWhileOnScreen) {
  TestDialog* a = dialog("ui/a.json", false);
  TestDialog* b = dialog("ui/b.json", false);
  b->m_bAtOnce = true;
  a->show();
  manager()->showDialogAtOnce(b);
  // A reference to the live table, so the checks after the hide see the change without asking
  // again.
  const auto& scenes = ModalDialogListener::getInstance()->getScenes();
  ASSERT_EQ(scenes.at("LMOuterMainScene").size(), 2u);
  EXPECT_EQ(scenes.at("LMOuterMainScene")[0].strName, "class toolkittest::TestDialog");
  EXPECT_EQ(scenes.at("LMOuterMainScene")[0].nLevel, 5);
  // The text is the dialog's place and the number of dialogs on screen. The one shown last has
  // place 0; when the other hides, its 0/2 becomes 0/1.
  EXPECT_EQ(a->levels.back(), "1/2");
  EXPECT_EQ(b->levels.back(), "0/2");
  a->hide(false);
  EXPECT_EQ(scenes.at("LMOuterMainScene").size(), 1u);
  EXPECT_EQ(b->levels.back(), "0/1");
}

TEST_F(DialogManagerTest, ADialogDestroyedAfterItsSceneWasLeftLeavesNoEntryBehind) {
  TestDialog* a = TestDialog::create(m_root, writeDialogLayout("ui/a.json"), false);
  a->show();
  manager()->closeDialogsOfScene(m_scene);  // leaves it un-hidden, as a scene exit does
  // The scene name changes before the dialog is freed, so its entry has to be removed from the
  // list it was recorded in, not from that of the scene now running.
  m_query.running = "LMGameScene";
  step();  // removed from its parent and freed while the table runs
  m_query.running = "LMOuterMainScene";
  TestDialog* b = dialog("ui/b.json", false);
  // Showing another dialog walks that list, where an entry left behind would point to the freed
  // dialog. The count of 1 is the new dialog alone.
  b->show();  // the lobby's list is walked again
  EXPECT_EQ(ModalDialogListener::getInstance()->getScenes().at("LMOuterMainScene").size(), 1u);
}

TEST_F(DialogManagerTest, ResizeNoticesReachTheDialogsWhichKeepTheirSize) {
  TestDialog* a = dialog("ui/a.json", false);
  a->show();
  const CCSize before = a->getSize();
  // Sent to the manager the notice counts as not handled, while the dialog itself answers true for
  // 100088 and false for 100089. Its size must be the same after all three calls.
  EXPECT_FALSE(m_events->SendEventToHandler(7, 100088, nullptr, m_events->GetHandlerByName("lm_DialogManager"),
                                            LMFramework::LMEventHandle()));
  EXPECT_TRUE(a->EventProc(7, 100088, nullptr, LMFramework::LMEventHandle()));
  EXPECT_FALSE(a->EventProc(7, 100089, nullptr, LMFramework::LMEventHandle()));
  EXPECT_EQ(a->getSize(), before);
}

}  // namespace
}  // namespace toolkittest
