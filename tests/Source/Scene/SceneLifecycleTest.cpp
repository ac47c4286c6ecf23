// A scene's life as the director and the event managers drive it: the first-enter hook, the
// scene-shown event and the local announcement, what leaving closes, server messages in a tips
// dialog, UI-action callbacks and the blurred snapshot.
#include <gtest/gtest.h>

#include "Display/Logic/WidgetCache.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/platform/CCFileUtils.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/PopupPanel.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/core/base/CCArray.h"
#include "engine/extension/filters/CCFilter.h"
#include "engine/extension/filters/CCFilteredSpriteWithMulti.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamUIOtherMsgParamRsp.h"
#include "gen/framework/Event/LMEventId.h"
#include "SceneFixture.h"
#include "support/LayoutBuilder.h"
#include "support/LogCapture.h"
#include "support/ViewInput.h"

namespace scenetest {
namespace {

// Hears the local announcement of a shown scene.
class Announcements : public IEventHandler {
public:
  // The log is borrowed and written to whenever an announcement arrives, so it must outlive this
  // handler; the tests declare it first, which makes it the last to be destroyed.
  explicit Announcements(Log* log) : m_log(log) {
    subscribeEvent(LM_EV_UI_INNER_REPLACE_SCENE_DONE, this, &Announcements::onDone);
  }
  int onDone(int, LMFramework::LMEventParam* pParam) {
    // A null parameter or one of another type gives a null base, which is logged as "done ?"
    // instead of being dereferenced. With a scene's name in strParam1 the entry reads "done
    // LMGameScene".
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    m_log->push_back("done " + (base ? base->strParam1 : std::string("?")));
    return 0;
  }

private:
  Log* m_log;
};

// A popup panel that records only its showing. It can write to the same log as Announcements, so
// that one comparison checks both the events and their order.
class Panel : public LMPopupPanelBase {
public:
  Panel(Log* log) : LMPopupPanelBase(1), m_log(log) {}
  void onInit() override {}
  void onShow() override { m_log->push_back("popup show"); }
  void onHide() override {}
  const char* getDialogName() const override { return "class TestPanel"; }

private:
  Log* m_log;
};

// Registers three scene names for every test, so a test can switch scenes by name. The helpers
// offer two routes for a server message: sendToCentre() goes through the event manager, while a
// direct EventProc() call reaches the scene alone.
class SceneLifecycleTest : public SceneFixture {
protected:
  void SetUp() override {
    // The base set-up comes first because it creates the manager that registerTestScene()
    // registers with.
    SceneFixture::SetUp();
    registerTestScene("LMOuterMainScene");
    registerTestScene("LMGameScene");
    registerTestScene("LMLoginSceneEx");
  }
  // Asks for the scene and steps one frame. The director changes its running scene only with the
  // frame, so running() gives the new scene after show() but not right after replaceScene().
  void show(const std::string& name) {
    manager()->replaceScene(name);
    step();
  }
  // The server-message tips layout with only the controls the dialog looks up.
  void writeTipsLayout() {
    // The file goes into the test's own directory under the path the scene uses for its message
    // layout, so it has to be written before the first message asks for a dialog.
    lmtest::LayoutBuilder layout(kWidth, kHeight);
    auto& root = layout.root("Layout", "Panel_tips").size(kWidth, kHeight);
    root.child("Button", "Btn_queding_tips").size(100, 50).pos(100, 100).anchor(0, 0).touch();
    root.child("Button", "Btn_quxiao_tips").size(100, 50).pos(300, 100).anchor(0, 0).touch();
    root.child("Button", "Btn_guanbi_tips").size(100, 50).pos(500, 100).anchor(0, 0).touch();
    // The label's own text differs from every message sent, so a dialog that failed to replace it
    // would be noticed.
    root.child("Label", "Label_neir_tips").pos(400, 400).option("text", "layout text");
    m_dir.write(LMSceneBase::kMessageTipsLayout, layout.json());
  }
  // Takes the handler registered as "lm_mainUI" and has the event manager deliver to it. The
  // result tells whether the event was handled, which the tests compare with the scene's own
  // answer.
  bool sendToCentre(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    return events->SendEventToHandler(nType, nEventID, pParam, events->GetHandlerByName("lm_mainUI"),
                                      LMFramework::LMEventHandle());
  }
  static std::string labelText(cocos2d::ui::LMDialogBase* dialog) {
    auto* label =
        dialog && dialog->getRootWidget()
            ? dynamic_cast<cocos2d::ui::Label*>(dialog->getRootWidget()->getOffspringByName("Label_neir_tips"))
            : nullptr;
    return label ? label->getStringValue() : "<none>";
  }
};

TEST_F(SceneLifecycleTest, ACachedSceneEnteredThreeTimesRunsItsFirstEnterOnce) {
  show("LMOuterMainScene");
  TestScene* lobby = running();
  // Two rounds trips to the table bring the lobby in three times altogether: once before the loop
  // and once at the end of each round.
  for (int i = 0; i < 2; ++i) {
    show("LMGameScene");
    show("LMOuterMainScene");
  }
  EXPECT_EQ(running(), lobby);
  EXPECT_EQ(lobby->firstEnters, 1);
  // The entries for tables may point to scenes already destroyed, so the vector is only counted
  // here and its elements are not dereferenced.
  EXPECT_EQ(m_scenes.size(), 3u);  // the lobby and two tables
}

TEST_F(SceneLifecycleTest, TheFrameUpdatesTheCurrentScene) {
  show("LMOuterMainScene");
  LMFramework::IFrameNeighbours& frame = m_neighbours;
  // Called directly, with no frame stepped in between. The exact count of 2 also shows that the
  // frame inside show() added no update of its own.
  frame.updateCurrentScene(1.f / 60);
  frame.updateCurrentScene(1.f / 60);
  EXPECT_EQ(running()->updates, 2);
}

TEST_F(SceneLifecycleTest, AShownSceneLetsThePopupManagerShowThenAnnouncesItsName) {
  Log log;
  Announcements announcements(&log);
  Panel panel(&log);
  show("LMGameScene");
  panel.requestShow();  // held back at the table
  // The announcement of the table may or may not be in the log at this point; what must not be
  // there is "popup show".
  EXPECT_TRUE(log.empty() || log == Log{"done LMGameScene"});
  log.clear();
  manager()->replaceScene("LMOuterMainScene");
  // Replacing alone reports nothing. Both entries come with the next frame, when the lobby is
  // really shown.
  EXPECT_TRUE(log.empty());
  step();
  EXPECT_EQ(log, (Log{"popup show", "done LMOuterMainScene"}));
  // The panel is a local object, so it is hidden before it goes out of scope.
  panel.hidePanel();
}

TEST_F(SceneLifecycleTest, LeavingASceneClosesItsDialogsStopsItsTimersAndTellsThePopupManager) {
  writeTipsLayout();
  Log log;
  Panel panel(&log);
  show("LMOuterMainScene");
  TestScene* lobby = running();
  panel.requestShow();
  ASSERT_EQ(LMPopupPanelManager::getInstance()->getShowingPanel(), &panel);
  // An interval of 0 makes the engine call the timer on every frame.
  lobby->schedule(schedule_selector(TestScene::tick), 0.f);
  step(2);
  EXPECT_GT(lobby->ticks, 0);
  NLogic::LMEventParamUIOtherMsgParamRsp message;
  message.setData("hello", 5);
  ASSERT_TRUE(lobby->EventProc(2, LM_EV_UI_OTHERMSG_SHOWMSG, &message, LMFramework::LMEventHandle()));
  step();
  ASSERT_NE(LMDialogManager::getInstance()->getCurrentDialog(), nullptr);

  // The capture starts just before the scene is left, so the line found below comes from the
  // leaving and not from earlier steps.
  lmtest::LogCapture logs;
  show("LMGameScene");
  // Read after the frame in which the lobby left, so a last tick during that frame would not
  // disturb the comparison at the end.
  const int ticks = lobby->ticks;
  EXPECT_TRUE(logs.contains("stopAllLoopAnimation"));
  EXPECT_EQ(LMDialogManager::getInstance()->getCurrentDialog(), nullptr);
  EXPECT_EQ(LMPopupPanelManager::getInstance()->getShowingPanel(), nullptr);
  show("LMOuterMainScene");  // the lobby comes back from the cache
  step(3);
  // The engine pauses a node's timers on exit and resumes them on enter. A timer that was merely
  // paused would tick again during these frames, so an unchanged count proves it was removed.
  EXPECT_EQ(lobby->ticks, ticks);
}

TEST_F(SceneLifecycleTest, AServerMessageShowsOneTipsDialogWithItsText) {
  writeTipsLayout();
  show("LMOuterMainScene");
  NLogic::LMEventParamUIOtherMsgParamRsp message;
  const char text[] = "Server going down";
  // The size is 18: 17 characters and the terminating zero. The expected label text is the 17
  // characters alone.
  message.setData(text, sizeof text);  // the trailing zero ends the text
  LMFramework::LMEventParamBase other;
  struct Case {
    const char* name;
    int type;
    int id;
    LMFramework::LMEventParam* param;
    bool handled;
  };
  // The first three rows each spoil one thing, the parameter or the type, and must be refused.
  // Only the last row is a complete message.
  const Case cases[] = {
      {"no parameter", 2, LM_EV_UI_OTHERMSG_SHOWMSG, nullptr, false},
      {"another parameter", 2, LM_EV_UI_OTHERMSG_SHOWMSG, &other, false},
      {"another type", 7, LM_EV_UI_OTHERMSG_SHOWMSG, &message, false},
      {"the message", 2, LM_EV_UI_OTHERMSG_SHOWMSG, &message, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sendToCentre(c.type, c.id, c.param), c.handled) << c.name;
    // Each row is also given straight to the scene, and both routes must agree. The result is
    // reduced to 1 or 0 so that it can be compared with the expected flag.
    EXPECT_EQ(running()->EventProc(c.type, c.id, c.param, LMFramework::LMEventHandle()) ? 1 : 0, c.handled ? 1 : 0)
        << c.name;
    step();
  }
  // One sent through the centre, one asked directly: the first shows, the second waits its turn.
  cocos2d::ui::LMDialogBase* shown = LMDialogManager::getInstance()->getCurrentDialog();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(labelText(shown), "Server going down");
  // Eight deliveries were made, two for each row, but only the last row's two were accepted: one
  // dialog is showing and one is waiting. The refused ones left nothing in the queue.
  ASSERT_EQ(LMDialogManager::getInstance()->getWaitingQueue().size(), 1u);
  EXPECT_NE(LMDialogManager::getInstance()->getWaitingQueue()[0], shown);
}

TEST_F(SceneLifecycleTest, AServerMessageOnTheShippedTipsLayoutUsesItsStandardControls) {
  // The program's own Tips_2 holds the table panels' controls beside the scenes' own: a server
  // message takes the table panels' set, shown, and the other set stays hidden.
  cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
  // No layout is written by this test; the resource root set above has to be in place before the
  // message loads the tips layout.
  show("LMOuterMainScene");
  NLogic::LMEventParamUIOtherMsgParamRsp message;
  // The length 19 covers the characters without a terminating zero, so the text has to end by its
  // length, unlike in the test before.
  message.setData("Maintenance at noon", 19);
  ASSERT_TRUE(sendToCentre(2, LM_EV_UI_OTHERMSG_SHOWMSG, &message));
  cocos2d::ui::LMDialogBase* shown = LMDialogManager::getInstance()->getCurrentDialog();
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->getRootWidget(), nullptr);
  auto* text = dynamic_cast<cocos2d::ui::Label*>(shown->getRootWidget()->getOffspringByName("Label_neir_tips"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getStringValue(), "Maintenance at noon");
  EXPECT_TRUE(shown->getRootWidget()->getChildByName("Pnl_ControlSet_Table")->isVisible());
  EXPECT_FALSE(shown->getRootWidget()->getChildByName("Pnl_ControlSet_Message")->isVisible());
  // The dialog takes the client's size, not the layout's 960 x 640, and its box stands in the
  // middle of it.
  const cocos2d::CCRect whole = viewinput::WorldBox(shown->getRootWidget());
  const cocos2d::CCRect box = viewinput::WorldBox(
      shown->getRootWidget()->getChildByName("Pnl_ControlSet_Table")->getChildByName("Img_tips_bg"));
  EXPECT_GT(whole.size.width, 960.f);
  EXPECT_NEAR(box.getMidX(), whole.getMidX(), 0.5f);
  EXPECT_NEAR(box.getMidY(), whole.getMidY(), 0.5f);
  // Its OK button closes it, clicked through the window.
  cocos2d::ui::Widget* ok = shown->getRootWidget()->getOffspringByName("Btn_queding_tips");
  ASSERT_NE(ok, nullptr);
  const cocos2d::CCPoint at =
      ok->convertToWorldSpace(cocos2d::CCPoint(ok->getSize().width / 2, ok->getSize().height / 2));
  // World coordinates grow upwards and the window's grow downwards, so y is flipped: a button
  // centre at y 200 is clicked at 600 - 200 = 400.
  ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(cocos2d::CCPoint(at.x, kHeight - at.y), viewinput::NameOf(ok)));
  step(30);
  EXPECT_EQ(LMDialogManager::getInstance()->getCurrentDialog(), nullptr);
}

TEST_F(SceneLifecycleTest, UIActionsReportEachDrivenWidgetAndTheirEnd) {
  lmtest::LayoutBuilder layout(kWidth, kHeight);
  auto& root = layout.root("Layout", "Panel_anim").size(kWidth, kHeight).actionTag(1);
  root.child("ImageView", "Img_star").size(10, 10).pos(10, 10).actionTag(2);
  // The action drives only the node with action tag 2, the image, so exactly one widget reports
  // its end.
  layout.action("Anim_in", 0.1).node(2).fade(0, 0).fade(2, 255);
  m_dir.write("ui/anim.json", layout.json());
  show("LMOuterMainScene");
  cocos2d::ui::Widget* widget = CWidgetCache::getInstance()->createWidgetFromJsonFile("ui/anim.json");
  ASSERT_NE(widget, nullptr);
  // The widget joins the running scene's tree before anything is played, so the action's target is
  // on stage.
  running()->getRootWidget()->addChild(widget);
  lmtest::LogCapture logs;
  // With either the action or the file left empty nothing starts, and so no start hook is called.
  running()->playUIAction("ui/anim.json", "");
  running()->playUIAction("", "Anim_in");
  EXPECT_TRUE(running()->log.empty());
  running()->playUIAction("ui/anim.json", "Anim_in");
  step(30);
  // The start is reported once, then the end of each driven widget, then the end of the whole
  // action, which carries the action's name in both places.
  EXPECT_EQ(running()->log, (Log{"start Anim_in", "finish Img_star|Anim_in", "finish Anim_in|Anim_in"}));
  EXPECT_TRUE(logs.contains("anim callback Anim_in -- Img_star"));
  EXPECT_TRUE(logs.contains("anim callback Anim_in -- Anim_in"));

  // A stop by the action's name alone finds its layout.
  running()->log.clear();
  running()->playUIAction("ui/anim.json", "Anim_in");
  // Stopped before a frame passes. Thirty more frames bring no finish entry, so a stopped action
  // does not report an end.
  running()->stopUIAction("", "Anim_in");
  step(30);
  EXPECT_EQ(running()->log, (Log{"start Anim_in"}));
}

TEST_F(SceneLifecycleTest, TheBlurredSnapshotIsAnEighthScaledUpBlurredTwiceReplacedAndRemoved) {
  show("LMOuterMainScene");
  TestScene* scene = running();
  EXPECT_FALSE(scene->isBlurBackgroundShown());
  scene->hideBlurBackground();  // nothing shown: nothing happens
  scene->showBlurBackground();
  auto* blur = dynamic_cast<cocos2d::extension::CCFilteredSpriteWithMulti*>(scene->getBlurBackground());
  ASSERT_NE(blur, nullptr);
  EXPECT_EQ(blur->getParent(), scene);
  // The snapshot is an eighth of the screen, so a scale of 8 brings its 100 units of width back to
  // the full 800.
  EXPECT_FLOAT_EQ(blur->getScaleX(), 8.f);
  EXPECT_FLOAT_EQ(blur->getScaleY(), 8.f);
  EXPECT_EQ(blur->getAnchorPoint().x, 0.f);
  EXPECT_EQ(blur->getPosition().y, 0.f);
  EXPECT_FLOAT_EQ(blur->getContentSize().width, 100.f);  // 800 x 0.125
  ASSERT_NE(blur->getFilters(), nullptr);
  // The blur is split into a horizontal pass and a vertical one, in this order, with the same
  // parameter for both.
  ASSERT_EQ(blur->getFilters()->count(), 2u);
  auto* h = dynamic_cast<cocos2d::extension::CCGaussianHBlurFilter*>(blur->getFilter(0));
  auto* v = dynamic_cast<cocos2d::extension::CCGaussianVBlurFilter*>(blur->getFilter(1));
  ASSERT_TRUE(h && v);
  EXPECT_FLOAT_EQ(h->getParameter(), 3.f);
  EXPECT_FLOAT_EQ(v->getParameter(), 3.f);

  // The extra reference keeps the old sprite alive after the scene drops it. Its parent can then
  // still be read, and the new sprite cannot be given the same address.
  blur->retain();
  scene->showBlurBackground();
  EXPECT_NE(scene->getBlurBackground(), blur);
  EXPECT_EQ(blur->getParent(), nullptr);
  blur->release();
  scene->hideBlurBackground();
  EXPECT_FALSE(scene->isBlurBackgroundShown());
  EXPECT_EQ(scene->getChildrenCount(), 1u);  // the UI layer only
}

}  // namespace
}  // namespace scenetest
