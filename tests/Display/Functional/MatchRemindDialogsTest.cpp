// The match reminders as a player meets them in the running client: the real controller shows
// its dialogs through the dialog manager on the shipped reminder layouts, the player clicks their
// buttons through the window, and the settable clock runs the count-downs, the five-second entry
// and the starts. Checked: what shows, what is sent to the game logic, what the reminders keep.
#include <gtest/gtest.h>

#include <memory>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Functional/MatchRemindToolkitDialogs.h"
#include "MatchRemindFixture.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/UILayerBase.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/Label.h"
#include "support/ResizeNotice.h"

namespace {

using Log = std::vector<std::string>;
using cocos2d::ui::LMDialogBase;
using cocos2d::ui::Widget;
using matchremindtest::kGame;
using matchremindtest::kSeries;
using matchremindtest::RecordsUnit;

class MatchRemindDialogsTest : public matchremindtest::MatchRemindFixture {
protected:
  void SetUp() override {
    MatchRemindFixture::SetUp();
    m_toolkit = std::make_unique<CToolkitContext>();
    ASSERT_TRUE(m_toolkit->Start());
    CMatchRemindToolkitDialogs::install();
    // The scene's UI root, whose dialogs attach to its "Panel_body_5", on the program's layer.
    LMUILayerBase* layer = LMUILayerBase::create();
    m_scene->addChild(layer);
    m_root = loadScreen(5);
    ASSERT_NE(m_root, nullptr);
    // The reminder layouts as the program ships them.
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    m_body = m_root->getChildByName("Panel_body_5");
    for (Widget* panel : {m_root, m_body}) {
      panel->setAnchorPoint(cocos2d::CCPointZero);
      panel->setPosition(cocos2d::CCPointZero);
    }
    layer->addRootWidget(m_root);
    // Fitted to the window as the program fits a scene's root: the dialogs take the client's
    // size under it.
    NDisplay::CResizeManager::getInstance()->setRootWidget(m_root);
    ASSERT_TRUE(lmtest::SendResizeNotice());
    step();
    controller()->setParent(m_root, 30);
  }
  void TearDown() override {
    if (NDisplay::CResizeManager* resize = NDisplay::CResizeManager::peekInstance()) resize->setRootWidget(nullptr);
    controller()->reset();
    IMatchRemindDialogs::instance = nullptr;
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    m_toolkit.reset();
    MatchRemindFixture::TearDown();
  }
  static LMDialogManager* manager() { return LMDialogManager::getInstance(); }
  // The reminder dialog on screen: the newest dialog shown beside the queue.
  LMDialogBase* shown() {
    const std::vector<LMDialogBase*>& dialogs = manager()->getAtOnceList();
    return dialogs.empty() ? nullptr : dialogs.back();
  }
  static Widget* widget(LMDialogBase* dialog, const char* name) {
    return dialog && dialog->getRootWidget() ? dialog->getRootWidget()->getOffspringByName(name) : nullptr;
  }
  static std::string text(LMDialogBase* dialog, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(widget(dialog, name));
    return label ? label->getStringValue() : "<none>";
  }
  // A click on the middle of the widget, through the window.
  void clickOn(Widget* target) {
    ASSERT_NE(target, nullptr);
    const cocos2d::CCPoint at =
        target->convertToWorldSpace(cocos2d::CCPoint(target->getSize().width / 2, target->getSize().height / 2));
    ASSERT_TRUE(at.x > 0 && at.x < kWidth && at.y > 0 && at.y < kHeight) << at.x << "," << at.y;
    click(at.x, at.y);
    step(30);
  }
  // The dialog is in the scene's tree and shows.
  bool onScreen(LMDialogBase* dialog) {
    for (cocos2d::CCNode* node = dialog; node; node = node->getParent()) {
      if (!node->isVisible()) return false;
      if (node == m_scene) return !dialog->isHidden();
    }
    return false;
  }

  std::unique_ptr<CToolkitContext> m_toolkit;
  Widget* m_root = nullptr;
  Widget* m_body = nullptr;
};

TEST_F(MatchRemindDialogsTest, TheLobbyDialogShowsTheMatchAndCountsDownAndItsButtonsAnswer) {
  struct Case {
    const char* button;
    Log requests;
    Log loading;
  };
  const Case kCases[] = {
      {"Btn_EnterGame", {"9,100309 7/5"}, {"show 30"}},
      {"Btn_Known", {}, {}},
      {"Btn_guanbi_tips", {}, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.button);
    controller()->reset();
    controller()->setParent(m_root, 30);
    m_requests.clear();
    m_loading.calls.clear();
    add(now() + 90, 90);
    LMDialogBase* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    dialog->retain();
    EXPECT_EQ(dialog->getDialogId(), CMatchRemindController::kLobbyDialogType);
    EXPECT_EQ(dialog->getParent(), m_body);
    EXPECT_EQ(dialog->getBackGroundColorOpacity(), 153) << "dims the lobby";
    EXPECT_TRUE(entry(90)->bShowing);
    step(30);  // the appear animation
    EXPECT_TRUE(onScreen(dialog));
    EXPECT_EQ(text(dialog, "Lab_Txt_matchname"), "您报名的【Cup】");
    EXPECT_EQ(text(dialog, "Lab_Txt_CountDown"), "01:30");
    pass(2);
    EXPECT_EQ(text(dialog, "Lab_Txt_CountDown"), "01:28");
    EXPECT_TRUE(m_requests.empty());

    clickOn(widget(dialog, c.button));
    EXPECT_EQ(m_requests, c.requests);
    EXPECT_EQ(m_loading.calls, c.loading);
    ASSERT_NE(entry(90), nullptr) << "kept until its start";
    EXPECT_FALSE(entry(90)->bShowing);
    EXPECT_TRUE(entry(90)->bDismissed);
    step(30);
    EXPECT_FALSE(onScreen(dialog));
    EXPECT_EQ(dialog->getParent(), nullptr) << "gone from the tree";
    EXPECT_EQ(shown(), nullptr);
    dialog->release();
    // Answered: never shown again, not even by the five-second entry.
    pass(90);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(m_requests, c.requests);
    EXPECT_EQ(entry(90), nullptr) << "its start came";
    EXPECT_FALSE(controller()->isChecking());
  }
}

TEST_F(MatchRemindDialogsTest, InATableTheBannerShowsWithoutDimmingAndItsCloseAnswers) {
  m_currentScene.gameScene = true;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMOneSceneData scene;
  scene.unSceneID = 4100;
  scene.nPlayMode = 0;
  store->getOuterGameData()->m_vecSceneData = {scene};
  store->getInGameUserData()->setSceneID(4100);
  add(now() + 65, 65);
  LMDialogBase* dialog = shown();
  ASSERT_NE(dialog, nullptr);
  dialog->retain();
  EXPECT_EQ(dialog->getDialogId(), CMatchRemindController::kBannerDialogType);
  EXPECT_EQ(dialog->getBackGroundColorType(), cocos2d::ui::LAYOUT_COLOR_NONE);
  EXPECT_FALSE(dialog->isAnimated());
  EXPECT_TRUE(onScreen(dialog)) << "at once, without an appear animation";
  EXPECT_EQ(text(dialog, "Lab_Txt_Fix01"), "您报名的【Cup】将在");
  EXPECT_EQ(text(dialog, "Lab_Txt_Tips_CountDown"), "01:05");
  EXPECT_EQ(m_commands.gone, Log{"llcustom@notify_icon 1"});
  clickOn(widget(dialog, "Btn_Close"));
  EXPECT_FALSE(onScreen(dialog));
  EXPECT_TRUE(entry(65)->bDismissed);
  EXPECT_FALSE(entry(65)->bShowing);
  EXPECT_TRUE(m_requests.empty());
  dialog->release();
}

TEST_F(MatchRemindDialogsTest, ADialogWhoseCountDownRanOutLetsItsReminderGoAtTheStart) {
  struct Case {
    const char* what;
    bool gameScene;
    int32_t countdown;
  };
  // In the lobby an alert time under five seconds comes after the five-second entry looked.
  const Case kCases[] = {{"banner", true, 20}, {"lobby", false, 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    controller()->reset();
    controller()->setParent(m_root, 30);
    m_currentScene.gameScene = c.gameScene;
    RecordsUnit::pairs = {{RecordsUnit::key(kSeries, kGame, c.countdown), std::to_string(now() + 30) + "|Cup"}};
    controller()->initReminds();
    pass(30 - c.countdown);
    LMDialogBase* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    dialog->retain();
    ASSERT_TRUE(entry(c.countdown)->bShowing);
    pass(c.countdown - 1);
    EXPECT_EQ(text(dialog, "Lab_Txt_CountDown") + text(dialog, "Lab_Txt_Tips_CountDown"),
              c.gameScene ? "<none>00:01" : "00:01<none>");
    pass(1);
    EXPECT_FALSE(onScreen(dialog)) << "closed itself at its end";
    pass(1);
    EXPECT_EQ(entry(c.countdown), nullptr) << "not stuck showing";
    EXPECT_TRUE(RecordsUnit::pairs.empty()) << "left the record too";
    EXPECT_FALSE(controller()->isChecking());
    EXPECT_TRUE(m_requests.empty());
    dialog->release();
  }
}

TEST_F(MatchRemindDialogsTest, FiveSecondsBeforeTheStartTheOpenLobbyDialogEntersTheMatchByItself) {
  add(now() + 60, 60);
  LMDialogBase* dialog = shown();
  ASSERT_NE(dialog, nullptr);
  dialog->retain();
  pass(54);
  EXPECT_TRUE(onScreen(dialog));
  EXPECT_TRUE(m_requests.empty());
  pass(1);
  EXPECT_EQ(m_requests, Log{"9,100309 7/5"});
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->m_eLifeStyle, 3);
  EXPECT_EQ(m_loading.calls, Log{"show 30"});
  step();
  EXPECT_FALSE(onScreen(dialog)) << "closed without a click";
  EXPECT_EQ(shown(), nullptr);
  EXPECT_EQ(entry(60), nullptr);
  EXPECT_FALSE(controller()->isChecking());
  dialog->release();
}

TEST_F(MatchRemindDialogsTest, ADialogGoneWithItsSceneOrNeverShownLeavesNoReminderStuck) {
  add(now() + 60, 60);
  ASSERT_NE(shown(), nullptr);
  director()->replaceScene(cocos2d::CCScene::create());
  step(2);
  EXPECT_FALSE(entry(60)->bShowing);
  EXPECT_FALSE(entry(60)->bDismissed);

  // An owner that is no widget: no dialog, the reminder stays pending.
  cocos2d::CCNode* plain = cocos2d::CCNode::create();
  director()->getRunningScene()->addChild(plain);
  controller()->reset();
  controller()->setParent(plain, 30);
  const size_t before = manager()->getAtOnceList().size();
  add(now() + 60, 60);
  EXPECT_EQ(manager()->getAtOnceList().size(), before);
  EXPECT_FALSE(entry(60)->bShowing);
}

}  // namespace
