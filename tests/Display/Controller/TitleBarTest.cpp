// The title bar as a player uses it: clicks, double clicks and drags on a scene's title strip
// (a fixture layout read by the real reader) through the GL view, with the window model's state,
// the statistics and the operations overlay's notices observed; the full-screen decision at the
// login scene; and the pointer's pictures.
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "Data/DataContext.h"
#include "Data/Sub/DataManager.h"
#include "Display/Controller/CursorController.h"
#include "Display/Controller/TitleBarController.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/DisplayStandIns.h"
#include "support/LogCapture.h"

namespace controllertest {
namespace {

using cocos2d::CCEGLView;
using cocos2d::CCSize;
using cocos2d::ui::Widget;

// The size in it is the normal window's 800 x 600, so the very same command is expected after
// maximising, restoring and minimising; the maximised 1600 x 900 does not appear in it.
const std::string kNotice = "llcustom@send_cmd2cassia~1,1,800,600 1";

// Tests start the lobby, enter a scene and click; what came of it is then read from three
// recorders: units for the lobby's calls, m_commands for the overlay's commands and m_dialogs for
// the dialogs asked for.
class TitleBarTest : public ControllerFixture {
protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    ASSERT_TRUE(m_data.Start());
    // Exact fit scales the two axes independently, so a maximised window stretches the strip
    // unevenly. Clicks still land because the fixture works out a widget's window pixels anew for
    // each click.
    view()->setDesignResolutionSize(kWidth, kHeight, cocos2d::kResolutionExactFit);
    // Larger than the normal window on purpose: a maximised window can then be told by its width
    // of 1600, and the low-resolution cases below have to set a smaller desktop themselves.
    view()->setDesktopClientSize(CCSize(1600, 900));
  }
  void TearDown() override {
    m_data.Stop();
    ControllerFixture::TearDown();
  }
  // A scene root with the title strip; `skip` leaves one control out.
  Widget* loadStrip(const std::string& skip = "") {
    // The skipped control is left out while the layout is built, not removed later, so the
    // controller meets a strip that never had it. Skipping a panel also drops everything nested in
    // it.
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "Panel_root").size(800, 600).anchor(0, 0);
    if (skip != "Panel_title") {
      // Positions count from the lower left corner, so 560 + 40 = 600 puts the strip at the top
      // edge. The click area takes x 0 to 500 and the buttons 500 to 800, so a click on one never
      // lands on the other.
      auto& title = root.child("Layout", "Panel_title").size(800, 40).pos(0, 560).anchor(0, 0);
      if (skip != "Panel_Click") title.child("Layout", "Panel_Click").size(500, 40).pos(0, 0).anchor(0, 0);
      if (skip != "Panel_setting") {
        // Nested one level deeper, as the scenes' strips have it.
        auto& holder = title.child("Layout", "Panel_right").size(300, 40).pos(500, 0).anchor(0, 0);
        auto& setting = holder.child("Layout", "Panel_setting").size(300, 40).pos(0, 0).anchor(0, 0);
        float x = 10;
        for (const char* name : {"Btn_setting", "Btn_min", "Btn_max", "Btn_normal", "Btn_close"}) {
          if (skip != name) setting.child("Button", name).size(40, 30).pos(x, 5).anchor(0, 0).touch();
          // Advances for a skipped button too, so the others keep their places: 10, 60, 110, 160
          // and 210, each 40 wide with a gap of 10. The maximise and restore buttons therefore do
          // not cover each other.
          x += 50;
        }
      }
    }
    m_dir.write("ui/scene.json", layout.json());
    Widget* widget = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile("ui/scene.json");
    // A layout that cannot be read comes back as null and is not added; callers assert on the
    // result before they bind the title bar to it.
    if (widget) m_group->addWidget(widget);
    step();
    return widget;
  }
  // Gives null without a root or when the button itself is missing, which clickOn() turns into a
  // test failure. The title and the holder inside it must be there, so use it only on strips
  // loaded with both.
  Widget* control(const char* name) {
    Widget* setting =
        m_root ? m_root->getChildByName("Panel_title")->getChildByName("Panel_right")->getChildByName("Panel_setting")
               : nullptr;
    return setting ? setting->getChildByName(name) : nullptr;
  }
  Widget* strip() { return m_root->getChildByName("Panel_title")->getChildByName("Panel_Click"); }
  LMTitleBarController* bar() { return LMTitleBarController::getInstance(); }
  void enterScene(const char* sceneName = "LMOuterMainScene") {
    // Set before any click, since the close button acts by scene: it asks for confirmation on
    // LMLoginSceneEx and hands over to the retention unit on LMOuterMainScene.
    LMDataManager::GetInstancePtr()->m_strCurrentSceneName = sceneName;
    // Nothing here takes an earlier strip away; m_root moves on to the new one, and control() and
    // strip() look only there.
    m_root = loadStrip();
    ASSERT_NE(m_root, nullptr);
    bar()->initTitleBar(m_root);
  }
  bool shown(const char* name) { return control(name)->isVisible(); }

  CDataContext m_data;
  // A test sets open to pretend that a dialog is up. In the other direction, calls lists the
  // dialogs asked for and confirm keeps the callback of the confirm button, so the test can answer
  // in the player's place.
  lmtest::RecordingDialogManager m_dialogs;
  lmtest::RecordingFakeUrlHandler m_commands;
  Widget* m_root = nullptr;
};

TEST_F(TitleBarTest, ButtonsFollowTheWindowAndReportEachClick) {
  startLobby();
  enterScene();
  EXPECT_TRUE(shown("Btn_max"));
  EXPECT_FALSE(shown("Btn_normal"));

  clickOn(control("Btn_max"));
  EXPECT_TRUE(view()->isWndMax());
  EXPECT_EQ(view()->getFrameSize().width, 1600);
  EXPECT_TRUE(shown("Btn_normal"));
  EXPECT_FALSE(shown("Btn_max"));

  // The window is now 1600 wide, so this click goes to other pixels than it would have before
  // maximising.
  clickOn(control("Btn_normal"));
  EXPECT_FALSE(view()->isWndMax());
  EXPECT_TRUE(shown("Btn_max"));
  EXPECT_FALSE(shown("Btn_normal"));

  clickOn(control("Btn_min"));
  EXPECT_EQ(view()->getWindowState(), CCEGLView::kWindowMinimized);

  // The last number names the button: 10001 maximise, 10002 restore, 10003 minimise. Comparing the
  // whole list also proves that no click was reported twice.
  EXPECT_EQ(units.calls,
            (std::vector<std::string>{"statistic 10000 10001", "statistic 10000 10002", "statistic 10000 10003"}));
  EXPECT_EQ(m_commands.gone, (std::vector<std::string>{kNotice, kNotice, kNotice}))
      << "the normal window's size after each change";
}

TEST_F(TitleBarTest, DoubleClickOnTheStripTogglesAndDragMovesTheWindow) {
  startLobby();
  enterScene();
  doubleClickOn(strip());
  EXPECT_TRUE(view()->isWndMax());
  EXPECT_TRUE(shown("Btn_normal"));
  EXPECT_FALSE(shown("Btn_max"));
  // One report for the pair, under its own action 10006. Single clicks that counted as well would
  // add entries here, and a second toggle would have brought the window back to normal.
  EXPECT_EQ(units.calls, (std::vector<std::string>{"statistic 10000 10006"}));
  EXPECT_EQ(m_commands.gone, (std::vector<std::string>{kNotice}));

  // Back to normal, then dragged by 30 x 20 pixels.
  clickOn(control("Btn_normal"));
  // The click on restore has just been reported; without clearing, the check for an empty list
  // after the drag would fail.
  units.calls.clear();
  // Taken after the restore, because the strip's centre in window pixels depends on the window's
  // size.
  const cocos2d::CCPoint from = centreOf(strip());
  const cocos2d::CCPoint before = view()->getWindowPosition();
  // Press, move and release are sent one by one since a drag has to end somewhere other than where
  // it began, which the click helpers cannot do.
  view()->handleMouseDown(cocos2d::kCCMouseButtonLeft, from.x, from.y);
  view()->handleMouseMove(from.x + 30, from.y + 20);
  view()->handleMouseUp(cocos2d::kCCMouseButtonLeft, from.x + 30, from.y + 20);
  step();
  EXPECT_NE(view()->getWindowPosition().x, before.x);
  EXPECT_FALSE(view()->isWndMax()) << "a drag is not a click";
  EXPECT_TRUE(units.calls.empty());
}

TEST_F(TitleBarTest, WithADialogOpenOnlyMinimiseActsWhileSettingsAndCloseOnlyReport) {
  startLobby();
  enterScene();
  // Set only after the scene is entered, so the controller has to ask at the time of the click and
  // not when it is bound.
  m_dialogs.open = true;
  clickOn(control("Btn_max"));
  doubleClickOn(strip());
  EXPECT_FALSE(view()->isWndMax());
  clickOn(control("Btn_setting"));
  clickOn(control("Btn_close"));
  EXPECT_FALSE(bar()->isSettingsShown());
  EXPECT_TRUE(m_neighbours.offered.empty()) << "no settings request";
  EXPECT_TRUE(m_commands.gone.empty());
  clickOn(control("Btn_min"));
  EXPECT_EQ(view()->getWindowState(), CCEGLView::kWindowMinimized);
  // Neither 10001 nor 10006 is in the list: the blocked maximise and double click are not even
  // reported. Settings (10005) and close (10004) are reported although they do nothing more.
  EXPECT_EQ(units.calls,
            (std::vector<std::string>{"statistic 10000 10005", "statistic 10000 10004", "statistic 10000 10003"}));
  EXPECT_EQ(m_commands.gone, (std::vector<std::string>{kNotice}));
}

TEST_F(TitleBarTest, MaximiseWhenAlreadyMaximisedOnlyReportsAndLogs) {
  startLobby();
  enterScene();
  // Called on the view directly, so no title bar click is involved; the buttons are then set by
  // hand to the state that no longer fits the window.
  view()->wndMax();
  // The strip still shows the maximise button, as if the window changed behind its back.
  control("Btn_max")->setVisible(true);
  control("Btn_normal")->setVisible(false);
  lmtest::LogCapture logs;
  clickOn(control("Btn_max"));
  // The two buttons are swapped only along with a real change of the window. Nothing changed here,
  // so the wrong pair stays and no command goes out.
  EXPECT_TRUE(shown("Btn_max"));
  EXPECT_FALSE(shown("Btn_normal"));
  EXPECT_TRUE(m_commands.gone.empty());
  EXPECT_EQ(units.calls, (std::vector<std::string>{"statistic 10000 10001"}));
  EXPECT_EQ(logs.count("[userClicked]LMTitleBarController::onTouchWndMax"), 1u);
}

TEST_F(TitleBarTest, SettingsOpenOnceUntilTheirCloseEvent) {
  startLobby();
  enterScene();
  const std::string request = std::to_string(LM_EV_TP_UI_EVENT) + "," + std::to_string(LM_EV_UIE_SHOW_SETTING);
  clickOn(control("Btn_setting"));
  clickOn(control("Btn_setting"));
  // Two clicks, one request: while the settings count as shown, a further click is reported to the
  // statistics but asks for nothing.
  EXPECT_EQ(m_neighbours.offered, (std::vector<std::string>{request}));
  EXPECT_EQ(units.calls, (std::vector<std::string>{"statistic 10000 10005", "statistic 10000 10005"}));

  sendToMainUI(LM_EV_TP_UI_EVENT, LM_EV_UIE_SETTING_CLOSE);
  EXPECT_FALSE(bar()->isSettingsShown());
  m_neighbours.offered.clear();
  clickOn(control("Btn_setting"));
  EXPECT_EQ(m_neighbours.offered, (std::vector<std::string>{request}));
  EXPECT_TRUE(bar()->isSettingsShown());
  // The next scene's strip starts over.
  enterScene();
  // The settings were still open from the click before, with no close event sent, so it is
  // entering the scene that cleared the state.
  EXPECT_FALSE(bar()->isSettingsShown());
}

TEST_F(TitleBarTest, CloseAsksOnTheLoginSceneAndHandsOverElsewhere) {
  startLobby();
  enterScene("LMLoginSceneEx");
  clickOn(control("Btn_close"));
  EXPECT_EQ(m_commands.gone, (std::vector<std::string>{"llcustom@send_cmd2cassia~0,0 1"}));
  ASSERT_EQ(m_dialogs.calls.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this compares the
  // beginning of the record; whatever follows the empty brackets is left open.
  EXPECT_EQ(m_dialogs.calls[0].rfind("confirm 1 image/UI/Tips_1/Tips_1.json [Btn_queding_tips] [Btn_quxiao_tips] "
                                     "[Label_neir_tips] [Btn_guanbi_tips] [Label_neir02_tips_Copy0] []",
                                     0),
            0u)
      << m_dialogs.calls[0];
  EXPECT_FALSE(view()->isEndRequested()) << "only confirming ends the program";
  ASSERT_TRUE(m_dialogs.confirm);
  m_dialogs.confirm();
  EXPECT_TRUE(view()->isEndRequested());
  EXPECT_EQ(units.calls, (std::vector<std::string>{"statistic 10000 10004"}));

  units.calls.clear();
  m_dialogs.calls.clear();
  enterScene("LMOuterMainScene");
  clickOn(control("Btn_close"));
  // The order counts: the click is reported first, then the retention unit is told.
  EXPECT_EQ(units.calls, (std::vector<std::string>{"statistic 10000 10004", "retention close"}));
  EXPECT_TRUE(m_dialogs.calls.empty());
}

TEST_F(TitleBarTest, WithoutLobbyUnitsClicksStillWorkUnreported) {
  startLobby({false, false, false});
  enterScene();
  clickOn(control("Btn_max"));
  EXPECT_TRUE(view()->isWndMax());
  clickOn(control("Btn_close"));
  EXPECT_TRUE(units.calls.empty());
  EXPECT_FALSE(view()->isEndRequested());
}

TEST_F(TitleBarTest, MissingControlsAreLoggedAndTheOthersStillBound) {
  struct Case {
    const char* skip;
    const char* logged;
    // Without Panel_setting its five buttons each fail to find their base, hence 5. Without
    // Panel_title the click area fails in the same way, hence 6. A single missing control under a
    // base that exists logs another line, once.
    size_t times;
  };
  const Case kCases[] = {
      {"Btn_setting", "[SET_COMMON_TOUCHEVENT]: wgt NULL", 1},
      {"Panel_Click", "[SET_COMMON_TOUCHEVENT]: wgt NULL", 1},
      {"Panel_setting", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!", 5},
      {"Panel_title", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!", 6},
      {"Btn_normal", "[SHOW_CTRL]: node not valid! --> Btn_normal", 1},
  };
  startLobby();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.skip);
    lmtest::LogCapture logs;
    Widget* root = loadStrip(c.skip);
    ASSERT_NE(root, nullptr);
    bar()->initTitleBar(root);
    EXPECT_EQ(logs.count(c.logged), c.times);
    // Removed before the next case so that strips do not pile up; m_root is not used in this loop,
    // so control() would not find these.
    root->removeFromParent();
  }
  // Without the settings button the window buttons still work.
  m_root = loadStrip("Btn_setting");
  bar()->initTitleBar(m_root);
  clickOn(control("Btn_max"));
  EXPECT_TRUE(view()->isWndMax());
}

TEST_F(TitleBarTest, FullScreenSettingDecidesTheFirstWindow) {
  struct Case {
    const char* what;
    // Expected results: 2 maximises on any screen and 1 never does. Nothing stored and 0 both
    // leave it to the screen: 700 x 500 cannot hold the 800 x 600 window, so it is maximised and 2
    // is written back.
    int stored;  // -1: none stored
    CCSize desktop;
    bool maximised;
    int storedAfter;
  };
  const Case kCases[] = {
      {"nothing stored, screen holds the window", -1, CCSize(1600, 900), false, -1},
      {"nothing stored, low-resolution screen", -1, CCSize(700, 500), true, 2},
      {"0 on a low-resolution screen", 0, CCSize(700, 500), true, 2},
      {"2 maximises at once", 2, CCSize(1600, 900), true, 2},
      {"1 keeps the normal window", 1, CCSize(700, 500), false, 1},
      {"any other value changes nothing", 5, CCSize(700, 500), false, 5},
  };
  startLobby();
  enterScene("LMLoginSceneEx");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The case before may have left the window maximised, which would make this one pass or fail
    // for the wrong reason.
    view()->wndNormal();
    view()->setDesktopClientSize(c.desktop);
    units.records.clear();
    // The machine-wide key, "machine|FullScreen|value"; a setting read or written per user would
    // go by another key and be missed.
    const std::string key = LocalRecordUnit::keyOf("FullScreen", "value", true);
    if (c.stored >= 0) units.records[key] = c.stored;
    lmtest::LogCapture logs;
    bar()->checkAutoFullScreen();
    EXPECT_EQ(view()->isWndMax(), c.maximised);
    // Counted before it is read, because indexing the map would itself create the entry.
    EXPECT_EQ(units.records.count(key) ? units.records[key] : -1, c.storedAfter);
    EXPECT_EQ(logs.count("checkAutoFullScreen() nValue = "), 1u);
    // Expected only where 2 was already stored. The low-resolution cases end maximised with 2
    // stored as well, but get there without this line.
    EXPECT_EQ(logs.count("AutoFullScreen nValue  = 2"), c.stored == 2 ? 1u : 0u);
  }
  // The setting written on the low-resolution screen maximises the next start at once.
  view()->wndNormal();
  // On this large desktop an empty store would keep the normal window, so only the stored 2 can be
  // what maximises it.
  units.records[LocalRecordUnit::keyOf("FullScreen", "value", true)] = 2;
  view()->setDesktopClientSize(CCSize(1600, 900));
  bar()->checkAutoFullScreen();
  EXPECT_TRUE(view()->isWndMax());
}

TEST_F(TitleBarTest, PointerPicturesFollowTheStoredSetting) {
  struct Case {
    const char* what;
    bool records;
    int stored;  // -1: none
    CCEGLView::CursorKind arrow, hand;
  };
  const Case kCases[] = {
      {"no local records", false, -1, CCEGLView::kCursorCustArrow, CCEGLView::kCursorCustHand},
      {"nothing stored", true, -1, CCEGLView::kCursorCustArrow, CCEGLView::kCursorCustHand},
      {"stored false", true, 0, CCEGLView::kCursorSysArrow, CCEGLView::kCursorSysHand},
      {"stored true", true, 1, CCEGLView::kCursorCustArrow, CCEGLView::kCursorCustHand},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Ends the game logic of the case before, so that the next startLobby() can bring up a lobby
    // with or without the records unit.
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    startLobby({true, c.records, true});
    units.records.clear();
    if (c.stored >= 0) units.records[LocalRecordUnit::keyOf("UseSystemCursor", "enable", true)] = c.stored;
    // Hand first, then arrow: each check needs a change of picture, since the case before ended on
    // the arrow.
    LMCursorController::getInstance()->showHandCursor();
    EXPECT_EQ(view()->getCursor(), c.hand);
    LMCursorController::getInstance()->showArrowCursor();
    EXPECT_EQ(view()->getCursor(), c.arrow);
  }
}

}  // namespace
}  // namespace controllertest
