// The feedback popup in the lobby as a player uses it: opened by the common button press
// "Feedback" sent to the lobby, any other press consumed without opening it, the remark typed
// into the real text field, an empty remark refused with its tips dialog, a remark handed to the
// real setting unit once with the thanks dialog, and leaving the lobby clearing the remark.
#include <gtest/gtest.h>

#include <string>

#include "Display/CommonRecipient/RecipientOuterFeedBack.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorSetting.h"
#include "Source/GUI/PopupPanelManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "framework/Event/LMEventManager.h"
#include "Display/OuterMain/FormScreen.h"
#include "support/LogCapture.h"

namespace lobbyscreen {
namespace {

using NDisplay::CRecipientOuterFeedBack;

// A panel after every other one in the lobby's list: notes the common presses that reach it.
class PressProbe : public NDisplay::CRecipient {
public:
  const char* getName() const override { return "class PressProbe"; }
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam*) override {
    if (nType == LM_EV_TP_UI_EVENT && nEventID == LM_EV_UIE_BTN_PRESS_COMMON) ++presses;
    return true;
  }
  int presses = 0;
};

class FeedbackPopupTest : public FormScreenFixture {
protected:
  void SetUp() override {
    FormScreenFixture::SetUp();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    units->addUnit(new NLogic::CBehaviorSetting(), NLogic::CBehaviorSetting::kUnitName);
    outer()->m_mapStringInfo[CRecipientOuterFeedBack::kStrThanks] = "thank you";
    outer()->m_mapStringInfo[CRecipientOuterFeedBack::kStrEmpty] = "write something first";
    openLobby();
    probe = new PressProbe();  // the lobby's list owns it
    lobby()->addRecipient(probe);
  }

  CRecipientOuterFeedBack* popup() { return panel<CRecipientOuterFeedBack>(); }
  NLogic::CBehaviorSetting* setting() {
    NLogic::CBehaviorSetting* unit = nullptr;
    return getBehavior(&unit) ? unit : nullptr;
  }
  // The common button press with the text, sent to the lobby as the settings panel sends it.
  void press(const char* what) {
    LMFramework::LMEventParamBase param;
    param.strParam1 = what;
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    events->SendEventToHandler(LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_COMMON, &param,
                               events->GetHandlerByName(LMOuterMainScene::kSceneName),
                               LMFramework::LMEventHandle::None());
    step();
  }
  bool isOpen() {
    LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
    if (!popups) return false;
    int count = 0;
    for (LMPopupPanelNormal* open : popups->getOpenNormalPanels())
      if (open == popup()) ++count;
    return count == 1;
  }
  cocos2d::ui::TextField* input() { return dynamic_cast<cocos2d::ui::TextField*>(control("TextField_input")); }
  std::string dialogText() {
    cocos2d::ui::Widget* root = dialogRoot();
    auto* label = dynamic_cast<cocos2d::ui::Label*>(root ? root->getOffspringByName("Label_neir_tips") : nullptr);
    return label ? label->getStringValue() : "<no dialog>";
  }
  void closeDialog() {
    ASSERT_NE(dialogRoot(), nullptr);
    dismissDialog();
    step(2);
  }

  PressProbe* probe = nullptr;
};

TEST_F(FeedbackPopupTest, OnlyTheFeedbackPressOpensItAndEveryPressStopsAtIt) {
  ASSERT_NE(popup(), nullptr);
  press("Setting");
  EXPECT_FALSE(isOpen());
  EXPECT_TRUE(popup()->getPanel() == nullptr || !popup()->getPanel()->isVisible());
  EXPECT_EQ(probe->presses, 0) << "consumed by the popup";
  press("Feedback");
  ASSERT_TRUE(isOpen());
  ASSERT_NE(popup()->getPanel(), nullptr);
  EXPECT_TRUE(popup()->getPanel()->isVisible());
  EXPECT_EQ(probe->presses, 0);
  step(30);  // the appear timeline ends
  cocos2d::ui::Widget* box = control("Pnl_fankui_Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getOpacity(), 255);
  // A second press while open shows nothing again: the timeline does not start over.
  press("Feedback");
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(box->getOpacity(), 255);
  tap(control("Btn_guanbi_fankui"));
  EXPECT_FALSE(isOpen());
  EXPECT_FALSE(popup()->getPanel()->isVisible());
}

TEST_F(FeedbackPopupTest, AnEmptyRemarkIsRefusedAndATypedOneIsSentOnceWithThanks) {
  press("Feedback");
  cocos2d::ui::TextField* field = input();
  ASSERT_NE(field, nullptr);
  const std::string placeHolder = popup()->getInputPlaceHolder();
  ASSERT_FALSE(placeHolder.empty());
  EXPECT_TRUE(field->getPlaceHolderColor() == cocos2d::ccc3(102, 130, 195));
  clickOn(field);
  EXPECT_EQ(field->getPlaceHolder(), "") << "focused, the place holder goes";
  tap(control("Btn_queding_fankui"));
  step();
  EXPECT_EQ(dialogText(), "write something first");
  EXPECT_EQ(field->getPlaceHolder(), placeHolder);
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(setting()->getFeedbackTimerId(), 0u) << "nothing sent";
  closeDialog();

  clickOn(field);
  cocos2d::CCEGLView::sharedOpenGLView()->handleCharInput("  the cards are too small ");
  step();
  tap(control("Btn_queding_fankui"));
  step();
  EXPECT_FALSE(isOpen());
  EXPECT_FALSE(popup()->getPanel()->isVisible());
  EXPECT_EQ(dialogText(), "thank you");
  EXPECT_EQ(setting()->getFeedbackContent(), "  the cards are too small ") << "sent as typed";
  const uint32_t timer = setting()->getFeedbackTimerId();
  EXPECT_NE(timer, 0u);
  EXPECT_EQ(field->getPlaceHolder(), placeHolder);
  EXPECT_EQ(field->getStringValue(), "  the cards are too small ") << "kept while only hidden";
  // The hidden panel takes no second click.
  closeDialog();
  tap(control("Btn_queding_fankui"));
  EXPECT_EQ(setting()->getFeedbackTimerId(), timer);
}

TEST_F(FeedbackPopupTest, LeavingTheLobbyWhileOpenClearsTheRemarkAndDropsTheLayout) {
  press("Feedback");
  clickOn(input());
  cocos2d::CCEGLView::sharedOpenGLView()->handleCharInput("half a remark");
  step();
  CRecipientOuterFeedBack* feedback = popup();
  runEmptyScene();
  step();
  EXPECT_EQ(feedback->getPanel(), nullptr);
  LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
  for (LMPopupPanelNormal* open : popups->getOpenNormalPanels()) EXPECT_NE(open, feedback);
  openLobby();
  press("Feedback");
  ASSERT_NE(input(), nullptr);
  EXPECT_EQ(input()->getStringValue(), "");
  EXPECT_EQ(input()->getPlaceHolder(), popup()->getInputPlaceHolder());
}

}  // namespace
}  // namespace lobbyscreen
