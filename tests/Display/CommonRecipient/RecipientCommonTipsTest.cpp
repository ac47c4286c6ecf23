// The common tips as a person meets them: behaviours raise error and notice events on the local
// bus, a tips dialog of the event's kind appears over the scene (one at a time), and its buttons,
// clicked through the window, do what belongs to the kind: quit, return to an unfinished game or
// give it up, enter the recommended session, switch the play mode. The complex message and the
// explanation panels are made once in the scene's body and reused; timer tips close themselves.
#include "Display/CommonRecipient/RecipientCommonTips.h"

#include <gtest/gtest.h>

#include "Data/Sub/CommonTipsConfig.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "PopupWorld.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/Label.h"
#include "framework/DateTime.h"
#include "support/LogCapture.h"

namespace popuptest {
namespace {

using NDisplay::CRecipientCommonTips;

class CommonTipsTest : public PopupFixture {
protected:
  void SetUp() override {
    PopupFixture::SetUp();
    m_bus.listen({LM_EV_UIE_SWITCH_TO_MODE, LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING, LM_EV_UTE_REQ_FETCH_FIGHT_DETAIL});
  }
  void TearDown() override {
    LMCommonTipsConfig::getInstance().clear();
    PopupFixture::TearDown();
  }
  // Raises the event on the local bus as the behaviours do, then lets the dialog come in.
  void raise(int nEventID, int nKind, int nValue, const std::string& text, const std::string& second = "") {
    LMFramework::LMEventParamBase param;
    param.nParam1 = nKind;
    param.nParam2 = nValue;
    param.strParam1 = text;
    param.strParam2 = second;
    CEventManager::GetInstancePtr()->SendEvent(nEventID, &param);
    frames(40);
  }
  static LMDialogManager* dialogs() { return LMDialogManager::getInstance(); }
  static cocos2d::ui::LMTipsDialog* current() {
    return dynamic_cast<cocos2d::ui::LMTipsDialog*>(dialogs()->getCurrentDialog());
  }
  static cocos2d::ui::Widget* control(const char* name) {
    cocos2d::ui::LMTipsDialog* dialog = current();
    return dialog ? FindIn(dialog->getRootWidget(), name) : nullptr;
  }
  // Clicks the current dialog's button and lets the dialog leave.
  void press(const char* name) {
    clickOn(control(name));
    frames(40);
  }
  cocos2d::ui::Widget* bodyPanel(const char* name) { return FindIn(scene()->getBody(2), name); }

  BusListener m_bus;
};

// Each event gives the dialog its kind (with the event's default), its value and texts.
TEST_F(CommonTipsTest, EveryErrorEventShowsADialogOfItsKindOverTheScene) {
  struct Case {
    int event;
    int kind;
    int value;
    int shownKind;
    int shownValue;
  };
  const Case cases[] = {
      {LM_EV_LGE_SHOW_ERROR, 0, 10512, 36, 10512},      {LM_EV_LGE_SHOW_ERROR, 1, 0, 1, 0},
      {LM_EV_LOCAL_UI_SHOW_DIALOG, 0, 7, 35, 0},        {LM_EV_LOCAL_UI_SHOW_DIALOG, 33, 7, 33, 0},
      {LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG, 0, 9, 0, 9}, {LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG, 12, 0, 12, 0},
  };
  enter();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.event) + " kind " + std::to_string(c.kind));
    raise(c.event, c.kind, c.value, "first line", "second line");
    cocos2d::ui::LMTipsDialog* dialog = current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDialogId(), c.shownKind);
    EXPECT_EQ(dialog->getUserValue(), c.shownValue);
    EXPECT_EQ(dialog->getLayoutFile(), CRecipientCommonTips::kTipsLayout);
    EXPECT_EQ(LabelText(control("Label_neir_tips")), "first line");
    EXPECT_EQ(LabelText(control("Label_neir02_tips_Copy0")), "second line");
    EXPECT_TRUE(Shown(control("Btn_queding_tips")));
    EXPECT_EQ(dialog->getOwner(), scene()->getWidget()) << "on the scene's root";
    // Closing with the close control leaves no dialog behind.
    press("Btn_guanbi_tips");
    EXPECT_EQ(dialogs()->getCurrentDialog(), nullptr);
  }
  // A null parameter shows nothing.
  for (int event : {LM_EV_LGE_SHOW_ERROR, LM_EV_LOCAL_UI_SHOW_DIALOG, LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG,
                    LM_EV_NTE_QUREY_ERROR_INFO, LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION, LM_EV_LGE_COMMON_TIMER_TIPS})
    CEventManager::GetInstancePtr()->SendEvent(event, nullptr);
  frames(5);
  EXPECT_EQ(dialogs()->getCurrentDialog(), nullptr);
  EXPECT_TRUE(dialogs()->getWaitingQueue().empty());
}

// What the OK button does for the kinds that do not quit.
TEST_F(CommonTipsTest, OkDoesWhatBelongsToTheKind) {
  struct Case {
    int kind;
    int value;
    bool switchesMode;
  };
  const Case cases[] = {{0, 0, false},     {17, 0, false},     {35, 10613, false},
                        {36, 10613, true}, {36, 10612, false}, {99, 10613, false}};
  enter();
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " value " + std::to_string(c.value));
    raise(LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG, c.kind, c.value, "text");
    ASSERT_NE(current(), nullptr);
    press("Btn_queding_tips");
    EXPECT_EQ(m_bus.heard, c.switchesMode ? Lines{std::to_string(LM_EV_UIE_SWITCH_TO_MODE)} : Lines{});
    EXPECT_EQ(dialogs()->getCurrentDialog(), nullptr);
    m_bus.heard.clear();
  }
  EXPECT_FALSE(cocos2d::CCEGLView::sharedOpenGLView()->isEndRequested());
}

// The kinds that end the program do so on OK only.
class CommonTipsQuit : public CommonTipsTest, public ::testing::WithParamInterface<int> {};

TEST_P(CommonTipsQuit, OkEndsTheProgramAndCancelDoesNot) {
  enter();
  raise(LM_EV_LGE_SHOW_ERROR, GetParam(), 0, "punished");
  press("Btn_quxiao_tips");
  EXPECT_FALSE(cocos2d::CCEGLView::sharedOpenGLView()->isEndRequested());
  raise(LM_EV_LGE_SHOW_ERROR, GetParam(), 0, "punished");
  press("Btn_queding_tips");
  EXPECT_TRUE(cocos2d::CCEGLView::sharedOpenGLView()->isEndRequested());
}

INSTANTIATE_TEST_SUITE_P(QuittingKinds, CommonTipsQuit, ::testing::Values(1, 11, 12, 14));

// The unfinished game: OK enters it again; cancel or close gives it up.
TEST_F(CommonTipsTest, TheHeldGameIsEnteredOnOkAndForgottenOnCancelOrClose) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMInGameUserData* table = store->getInGameUserData();
  enter();
  table->setSceneID(77);
  {
    lmtest::LogCapture log;
    raise(LM_EV_LOCAL_UI_SHOW_DIALOG, CRecipientCommonTips::kKindHeldGame, 0, "return?");
    press("Btn_queding_tips");
    EXPECT_TRUE(log.contains("EnterGame unSceneID:77")) << "the held game's scene is entered";
    EXPECT_TRUE(m_bus.heard.empty());
  }

  struct Case {
    const char* button;
    bool competitivePanel;
    Lines heard;
  };
  const Case cases[] = {
      {"Btn_quxiao_tips", false, {std::to_string(LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING)}},
      {"Btn_guanbi_tips",
       true,
       {std::to_string(LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING), std::to_string(LM_EV_UTE_REQ_FETCH_FIGHT_DETAIL)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    table->m_shSvrID = 3;
    table->m_shRoomID = 4;
    table->setSceneID(77);
    table->m_bIsReplay = true;
    store->getDateInfoData()->m_bIsInGameOnQuickSvr = true;
    outer()->m_bIsCompetivitePanelOnShown = c.competitivePanel;
    raise(LM_EV_LOCAL_UI_SHOW_DIALOG, CRecipientCommonTips::kKindHeldGame, 0, "return?");
    press(c.button);
    EXPECT_EQ(m_bus.heard, c.heard);
    EXPECT_EQ(table->m_shSvrID, 0);
    EXPECT_EQ(table->m_shRoomID, 0);
    EXPECT_EQ(table->getSceneID(), 0);
    EXPECT_FALSE(table->m_bIsReplay);
    EXPECT_FALSE(store->getDateInfoData()->m_bIsInGameOnQuickSvr);
    m_bus.heard.clear();
  }

  // Cancel on any other kind leaves the game alone.
  table->m_shSvrID = 3;
  table->m_bIsReplay = true;
  raise(LM_EV_LGE_SHOW_ERROR, 36, 0, "error");
  press("Btn_quxiao_tips");
  EXPECT_EQ(table->m_shSvrID, 3);
  EXPECT_TRUE(table->m_bIsReplay);
  EXPECT_TRUE(m_bus.heard.empty());
}

// The in-session prompt enters the recommended scene, except for the modes kept out of it.
TEST_F(CommonTipsTest, TheInSessionPromptEntersTheRecommendationOutsideTheKeptModes) {
  struct Case {
    int playMode;
    bool enters;
  };
  const Case cases[] = {{1, true}, {4, false}, {5, false}, {24, false}, {27, false}, {28, true}};
  enter();
  for (const Case& c : cases) {
    SCOPED_TRACE("play mode " + std::to_string(c.playMode));
    LMOneSceneData scene;
    scene.unSceneID = 501;
    scene.nPlayMode = c.playMode;
    outer()->m_vecSceneData = {scene};
    outer()->m_nCurSelectSceneID = 501;
    outer()->m_uBuyBeanSceneId = 999;
    raise(LM_EV_LOCAL_UI_SHOW_DIALOG, CRecipientCommonTips::kKindInSession, 0, "too many beans");
    press("Btn_queding_tips");
    // Entering runs the room entry with the recommendation (none is configured here: 0).
    EXPECT_EQ(outer()->m_uBuyBeanSceneId, c.enters ? 0u : 999u);
    EXPECT_EQ(outer()->m_nCurSelectSceneID, c.enters ? 0 : 501);
  }
  // A pending scene without a record is logged and nothing else happens.
  lmtest::LogCapture log;
  outer()->m_vecSceneData.clear();
  outer()->m_uBuyBeanSceneId = 999;
  raise(LM_EV_LOCAL_UI_SHOW_DIALOG, CRecipientCommonTips::kKindInSession, 0, "too many beans");
  press("Btn_queding_tips");
  EXPECT_TRUE(log.contains("NDisplay::CRecipientCommonTips::onDialogOK pData==NULL"));
  EXPECT_EQ(outer()->m_uBuyBeanSceneId, 999u);
}

// Reconnection notices: one kind-17 dialog at a time; kind 18 is never shown here; other kinds
// wait in the queue behind a kind-17 dialog.
TEST_F(CommonTipsTest, ReconnectionNoticesAreNotStackedAndOthersWaitInTurn) {
  // The kinds of every dialog on screen or waiting, the current one first.
  auto kinds = [] {
    std::vector<int> all;
    if (cocos2d::ui::LMDialogBase* shown = dialogs()->getCurrentDialog()) all.push_back(shown->getDialogId());
    for (cocos2d::ui::LMDialogBase* waiting : dialogs()->getWaitingQueue())
      if (waiting != dialogs()->getCurrentDialog()) all.push_back(waiting->getDialogId());
    return all;
  };
  enter();
  raise(LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG, 17, 0, "reconnecting");
  EXPECT_EQ(kinds(), std::vector<int>{17});
  raise(LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG, 17, 0, "reconnecting again");
  raise(LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG, 18, 0, "hidden kind");
  EXPECT_EQ(kinds(), std::vector<int>{17}) << "only the first notice";
  raise(LM_EV_LGE_SHOW_ERROR, 0, 0, "room entry failed");
  EXPECT_EQ(kinds(), (std::vector<int>{17, 36})) << "queued behind the notice";
  EXPECT_EQ(LabelText(control("Label_neir_tips")), "reconnecting");
  press("Btn_queding_tips");
  EXPECT_EQ(kinds(), std::vector<int>{36});
  EXPECT_EQ(LabelText(control("Label_neir_tips")), "room entry failed");
  // With another kind current, a reconnection notice queues as well.
  raise(LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG, 17, 0, "reconnecting");
  EXPECT_EQ(kinds(), (std::vector<int>{36, 17}));
}

// The player-information reply's query flags that have a text show it; the others nothing.
TEST_F(CommonTipsTest, QueryErrorFlagsWithATextShowIt) {
  outer()->m_mapStringInfo[114] = "text 114";
  outer()->m_mapStringInfo[116] = "text 116";
  outer()->m_mapStringInfo[166] = "text 166";
  struct Case {
    int64_t flag;
    const char* text;  // null: nothing shown
  };
  const Case cases[] = {{1, "text 114"},  {4, "text 116"},
                        {16, "text 166"}, {(int64_t{1} << 32) | 4, "text 116"},  // only the low word counts
                        {2, nullptr},     {128, nullptr},
                        {256, nullptr},   {int64_t{1} << 32, nullptr}};
  enter();
  for (const Case& c : cases) {
    SCOPED_TRACE("flag " + std::to_string(c.flag));
    LMFramework::LMEventParamBase param;
    param.n64Param1 = c.flag;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_NTE_QUREY_ERROR_INFO, &param);
    frames(40);
    if (!c.text) {
      EXPECT_EQ(dialogs()->getCurrentDialog(), nullptr);
      continue;
    }
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->getDialogId(), 36);
    EXPECT_EQ(LabelText(control("Label_neir_tips")), c.text);
    EXPECT_EQ(LabelText(control("Label_neir02_tips_Copy0")), "");
    press("Btn_queding_tips");
  }
}

TEST_F(CommonTipsTest, TheComplexMessageIsMadeOnceMarkedSeenAndClosed) {
  enter();
  LMPlayerConfigManager* config = LMPlayerConfigManager::getInstance();
  config->setValue(E_PLAYER_CONFIG_NEWBIE, CRecipientCommonTips::kComplexMessageKey, false);
  EXPECT_EQ(bodyPanel(CRecipientCommonTips::kMessagePanel), nullptr) << "made on first use";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_TIPS_SHOW_COMPLEX_MESSAGE, nullptr);
  frames();
  cocos2d::ui::Widget* panel = bodyPanel(CRecipientCommonTips::kMessagePanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel));
  EXPECT_TRUE(config->getValue(E_PLAYER_CONFIG_NEWBIE, CRecipientCommonTips::kComplexMessageKey, false));

  config->setValue(E_PLAYER_CONFIG_NEWBIE, CRecipientCommonTips::kComplexMessageKey, false);
  clickOn(FindIn(panel, "Btn_Close"));
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(config->getValue(E_PLAYER_CONFIG_NEWBIE, CRecipientCommonTips::kComplexMessageKey, false))
      << "closing marks it seen again";

  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_TIPS_SHOW_COMPLEX_MESSAGE, nullptr);
  frames();
  EXPECT_EQ(bodyPanel(CRecipientCommonTips::kMessagePanel), panel) << "reused";
  EXPECT_TRUE(panel->isVisible());
}

class CommonExplanationTest : public CommonTipsTest {
protected:
  void SetUp() override {
    CommonTipsTest::SetUp();
    addBlock(5, "Rules",
             {{"Entry", "One line"},
              {"Second",
               "A text long enough to take more than one line of the "
               "list's content width in the panel's font, and then some "
               "more words so that it surely wraps twice"}});
    addBlock(CRecipientCommonTips::kNarrowBlock, "Narrow", {{"Only", "Text"}});
    addBlock(7, "Empty", {});
  }
  static void addBlock(int id, const char* title, std::vector<ExplanationParagraph> entries) {
    ExplanationBlock& block = LMCommonTipsConfig::getInstance()[id];
    block.m_nBlockID = id;
    block.m_strTitle = title;
    block.m_vecParagraph = std::move(entries);
  }
  void show(int blockID) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = blockID;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION, &param);
    frames();
  }
  cocos2d::ui::Widget* panel() { return bodyPanel(CRecipientCommonTips::kBlockPanel); }
  cocos2d::ui::CustomListView* list() {
    return dynamic_cast<cocos2d::ui::CustomListView*>(FindIn(panel(), "ListView_content"));
  }
};

TEST_F(CommonExplanationTest, TheBlockIsListedEntryByEntryAndTheShowingIsRecorded) {
  enter();
  const int64_t before = DateTime::nowSeconds();
  show(5);
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(Shown(panel()));
  EXPECT_EQ(LabelText(FindIn(panel(), "Label_Title")), "Rules");
  ASSERT_NE(list(), nullptr);
  ASSERT_EQ(list()->getItems()->count(), 2u);
  auto* first = dynamic_cast<cocos2d::ui::Widget*>(list()->getItems()->objectAtIndex(0));
  auto* second = dynamic_cast<cocos2d::ui::Widget*>(list()->getItems()->objectAtIndex(1));
  EXPECT_EQ(LabelText(FindIn(first, "Lbl_Title")), "Entry");
  EXPECT_EQ(LabelText(FindIn(first, "Lbl_Content")), "One line");
  EXPECT_EQ(LabelText(FindIn(second, "Lbl_Title")), "Second");
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(FindIn(panel(), "Pnl_Item_template")->isVisible());
  // One line of 26 plus the title room; the long text takes more lines.
  EXPECT_FLOAT_EQ(first->getSize().width, 576);
  EXPECT_FLOAT_EQ(first->getSize().height, 26 + 60);
  EXPECT_GT(second->getSize().height, 2 * 26 + 60 - 1);
  EXPECT_FLOAT_EQ(FindIn(first, "Img_Bg")->getSize().width, 516);
  EXPECT_FLOAT_EQ(list()->getSize().width, 576);
  EXPECT_FLOAT_EQ(list()->getSize().height, 355);
  EXPECT_FLOAT_EQ(FindIn(panel(), "Pnl_Bg")->getSize().height, 448);
  EXPECT_NE(list()->getThumb(), nullptr) << "the scroll bar";

  NLogic::CBehaviorLocalRecord records;
  const int64_t stored = records.getLocalRecordInt64(CRecipientCommonTips::kTipsShownSection, "5", -1, false);
  EXPECT_GE(stored, before);
  EXPECT_LE(stored, DateTime::nowSeconds());

  // The narrow block reuses the panel and rebuilds the list from empty.
  cocos2d::ui::Widget* made = panel();
  show(CRecipientCommonTips::kNarrowBlock);
  EXPECT_EQ(panel(), made);
  ASSERT_EQ(list()->getItems()->count(), 1u);
  auto* narrow = dynamic_cast<cocos2d::ui::Widget*>(list()->getItems()->objectAtIndex(0));
  EXPECT_FLOAT_EQ(narrow->getSize().width, 520);
  EXPECT_FLOAT_EQ(narrow->getSize().height, 36 + 60);
  EXPECT_FLOAT_EQ(FindIn(narrow, "Img_Bg")->getSize().width, 480);
  EXPECT_FLOAT_EQ(list()->getSize().width, 520);
  EXPECT_FLOAT_EQ(FindIn(panel(), "Pnl_Bg")->getSize().height, 340);
  EXPECT_FLOAT_EQ(FindIn(panel(), "Pnl_Bg")->getPositionY(), 448 - 340);

  // A block without entries: its title and an empty list.
  show(7);
  EXPECT_EQ(LabelText(FindIn(panel(), "Label_Title")), "Empty");
  EXPECT_EQ(list()->getItems()->count(), 0u);

  clickOn(FindIn(panel(), "Btn_Close"));
  EXPECT_FALSE(panel()->isVisible());
}

TEST_F(CommonExplanationTest, AnUnknownBlockShowsNothing) {
  enter();
  lmtest::LogCapture log;
  show(404);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_TRUE(log.contains("CRecipientCommonTips::onShowCommonExplanation not found blockID = 404"));
  NLogic::CBehaviorLocalRecord records;
  EXPECT_EQ(records.getLocalRecordInt64(CRecipientCommonTips::kTipsShownSection, "404", -1, false), -1);
}

TEST_F(CommonTipsTest, TimerTipsShowTheirTextAndCloseThemselves) {
  enter();
  LMFramework::LMEventParamBase param;
  param.nParam1 = 2;
  param.strParam1 = "Saved";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_COMMON_TIMER_TIPS, &param);
  frames(10);
  auto* timer = dynamic_cast<cocos2d::ui::LMTimerTipsDialog*>(dialogs()->getCurrentDialog());
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(LabelText(FindIn(timer->getRootWidget(), "Label_wenzi_tips")), "Saved");
  EXPECT_EQ(timer->getShowSeconds(), 2);
  frames(60);
  EXPECT_EQ(dialogs()->getCurrentDialog(), timer) << "still up after one second";
  frames(90);
  EXPECT_EQ(dialogs()->getCurrentDialog(), nullptr) << "gone after two";
}

// Leaving the scene takes the subscriptions away: no dialog is made for a scene that is gone.
TEST_F(CommonTipsTest, NothingIsShownAfterTheSceneIsLeft) {
  enter();
  director()->replaceScene(cocos2d::CCScene::create());
  frames(2);
  LMFramework::LMEventParamBase param;
  param.strParam1 = "late";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_SHOW_ERROR, &param);
  frames(5);
  EXPECT_EQ(dialogs()->getCurrentDialog(), nullptr);
}

}  // namespace
}  // namespace popuptest
