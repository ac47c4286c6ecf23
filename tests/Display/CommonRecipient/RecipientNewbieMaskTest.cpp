// The newbie guides' spotlight as a player meets it: a guide asks for the mask over a control;
// the window darkens except that rectangle, a frame 45 larger rings it, the tips panel with its
// arrow stands beside it; a click on the dark area or the frame (through the window) closes a
// skippable step and tells the guide, a forced step stays; a window resize closes the mask and
// asks the guide for a new one. At the table the mask shows at once, in the lobby through the
// popup queue.
#include "Display/CommonRecipient/RecipientNewbieMask.h"

#include <gtest/gtest.h>

#include "CarePanelsWorld.h"
#include "engine/core/nodes/CCClippingNode.h"
#include "engine/core/nodes/CCDrawNode.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "support/LogCapture.h"
#include "support/ViewInput.h"

namespace carepanels {
namespace {

using Mask = NDisplay::CRecipientNewbieMask;

class NewbieMaskTest : public CareFixture {
protected:
  void enterMask(const char* sceneName = LMSceneManager::kGameScene) {
    enterPanels(
        [this] {
          m_mask = new Mask();
          return std::vector<NDisplay::CRecipient*>{m_mask};
        },
        sceneName);
  }
  void ask(int x, int y, unsigned w, unsigned h, int arrow, bool force, int64_t step, const std::string& text = "tip") {
    LMFramework::LMEventParamBase param;
    param.nParam1 = x;
    param.nParam2 = y;
    param.unParam1 = w;
    param.unParam2 = h;
    param.nParam3 = arrow;
    param.strParam1 = text;
    param.bParam1 = force;
    param.n64Param1 = step;
    raise(LM_EV_UI_SHOW_MASK_RECIPIENT, &param);
    frames(2);
  }
  cocos2d::ui::Widget* part(const char* name) { return FindIn(m_mask->getMaskWidget(), name); }
  bool maskShown() { return m_mask->getMaskWidget() && Shown(m_mask->getMaskWidget()); }
  // A click through the window at a design point.
  void clickAt(float x, float y) {
    const cocos2d::CCPoint at = toWindow(cocos2d::CCPoint(x, y));
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(at));
    frames(30);
  }
  Mask* m_mask = nullptr;
};

// What the guide hears, as "id step".
class StepEars : public IEventHandler {
public:
  StepEars() {
    subscribeEvent(LM_EV_UI_MASK_RECIPIENT_HIDE, this, &StepEars::on);
    subscribeEvent(LM_EV_UI_MASK_RECIPIENT_RESIZE, this, &StepEars::on);
  }
  int on(int nEventID, LMFramework::LMEventParam* pParam) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    heard.push_back(std::to_string(nEventID) + " " + (base ? std::to_string(base->nParam1) : "none"));
    return 0;
  }
  Lines heard;
};

// The guide asks with the target's corner as the window shows it and the target's size in the
// root's units (the mask and the target share the fitted root).
TEST_F(NewbieMaskTest, TheRectangleStaysBrightInsideAFrameAndTheTipsStandBesideIt) {
  enterMask();
  ASSERT_FLOAT_EQ(NDisplay::CResizeManager::getInstance()->getScale(), 1 / kFit) << "the scene is fitted";
  ask(400, 200, 80, 40, Mask::kArrowRight, false, 7, "Press here to start");
  ASSERT_TRUE(maskShown());
  EXPECT_EQ(m_mask->getMaskWidget()->getParent(), scene()->getBody(3));
  EXPECT_EQ(m_mask->getStepId(), 7);
  cocos2d::ui::Widget* frame = part("Panel_Frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_FLOAT_EQ(frame->getPositionX(), 400 * kFit);
  EXPECT_FLOAT_EQ(frame->getPositionY(), 200 * kFit);
  const cocos2d::CCPoint corner = frame->convertToWorldSpace(cocos2d::CCPointZero);
  EXPECT_NEAR(corner.x, 400, 0.01f) << "where the window shows the target";
  EXPECT_NEAR(corner.y, 200, 0.01f);
  EXPECT_FLOAT_EQ(frame->getSize().width, 80);
  EXPECT_FLOAT_EQ(frame->getSize().height, 40);
  EXPECT_FLOAT_EQ(part("Img_Frame")->getSize().width, 125);
  EXPECT_FLOAT_EQ(part("Img_Frame")->getSize().height, 85);
  // The dim layer covers the client area except the stencil's rectangle.
  cocos2d::CCClippingNode* clip = m_mask->getClippingNode();
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->isInverted());
  EXPECT_EQ(clip->getStencil(), m_mask->getStencil());
  EXPECT_FLOAT_EQ(m_mask->getStencil()->getPositionX(), 400 * kFit);
  EXPECT_FLOAT_EQ(m_mask->getStencil()->getPositionY(), 200 * kFit);
  auto* dim = dynamic_cast<cocos2d::CCLayerColor*>(clip->getChildren()->objectAtIndex(0));
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->getOpacity(), 130);
  EXPECT_FLOAT_EQ(dim->getContentSize().width, NDisplay::CResizeManager::getInstance()->getClientSize().width);
  EXPECT_EQ(popuptest::LabelText(part("Label_txt")), "Press here to start");
  EXPECT_TRUE(Shown(part("Panel_Next")));
  // Arrow right: the tips stand left of the frame, centred on it.
  cocos2d::ui::Widget* tips = part("Panel_Tips");
  EXPECT_FLOAT_EQ(tips->getRightInParent(), frame->getLeftInParent());
  EXPECT_FLOAT_EQ((tips->getBottomInParent() + tips->getTopInParent()) / 2, 200 * kFit + 20);
}

// A frame at the window's left edge with the tips asked left of it, or at its right edge with
// them asked right of it: the tips go to the other side, inside the window, the arrow turned.
TEST_F(NewbieMaskTest, TipsWithoutRoomOnTheirSideStandOnTheFramesOtherSide) {
  enterMask();
  const float client = NDisplay::CResizeManager::getInstance()->getClientSize().width;
  struct Case {
    int x, arrow;
    const char* shownArrow;
  };
  const int right = static_cast<int>(client / kFit) - 90;
  for (const Case& c :
       {Case{20, Mask::kArrowRight, "Img_arrow_left"}, Case{right, Mask::kArrowLeft, "Img_arrow_right"}}) {
    SCOPED_TRACE(c.x);
    ask(c.x, 200, 80, 40, c.arrow, false, 5);
    ASSERT_TRUE(maskShown());
    for (const char* arrow : {"Img_arrow_right", "Img_arrow_left", "Img_arrow_down", "Img_arrow_up"})
      EXPECT_EQ(part(arrow)->isVisible(), std::string(arrow) == c.shownArrow) << arrow;
    cocos2d::ui::Widget* frame = part("Panel_Frame");
    cocos2d::ui::Widget* tips = part("Panel_Tips");
    if (c.arrow == Mask::kArrowRight)
      EXPECT_FLOAT_EQ(tips->getLeftInParent(), frame->getRightInParent());
    else
      EXPECT_FLOAT_EQ(tips->getRightInParent(), frame->getLeftInParent());
    EXPECT_GE(tips->getLeftInParent(), 0.f);
    EXPECT_LE(tips->getRightInParent(), client);
  }
}

struct ArrowCase {
  int arrow;
  const char* shownArrow;  // "" for none
  bool tipsShown;
};

class NewbieMaskArrows : public NewbieMaskTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(NewbieMaskArrows, OnlyTheArrowOfTheDirectionShows) {
  const ArrowCase& c = GetParam();
  enterMask();
  ask(300, 300, 100, 50, c.arrow, false, 3);
  for (const char* arrow : {"Img_arrow_right", "Img_arrow_left", "Img_arrow_down", "Img_arrow_up"})
    EXPECT_EQ(part(arrow)->isVisible(), std::string(arrow) == c.shownArrow) << arrow;
  EXPECT_EQ(Shown(part("Panel_Tips")), c.tipsShown);
  if (!c.tipsShown) return;
  cocos2d::ui::Widget* frame = part("Panel_Frame");
  cocos2d::ui::Widget* tips = part("Panel_Tips");
  switch (c.arrow) {
    case Mask::kArrowLeft: EXPECT_FLOAT_EQ(tips->getLeftInParent(), frame->getRightInParent()); break;
    case Mask::kArrowDown: EXPECT_FLOAT_EQ(tips->getBottomInParent(), frame->getTopInParent()); break;
    case Mask::kArrowUp: EXPECT_FLOAT_EQ(tips->getTopInParent(), frame->getBottomInParent()); break;
    case Mask::kArrowSpecial:
      EXPECT_FLOAT_EQ(tips->getLeftInParent(), frame->getRightInParent() - 300);
      EXPECT_FLOAT_EQ(tips->getTopInParent(), frame->getTopInParent() - 350);
      break;
    default: break;
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, NewbieMaskArrows,
                         ::testing::Values(ArrowCase{-1, "", false}, ArrowCase{0, "Img_arrow_right", true},
                                           ArrowCase{1, "Img_arrow_left", true}, ArrowCase{2, "Img_arrow_down", true},
                                           ArrowCase{3, "Img_arrow_up", true}, ArrowCase{4, "", true}));

TEST_F(NewbieMaskTest, AForcedStepCannotBeSkippedAndASkippableOneClosesOnTheDarkOrTheFrame) {
  StepEars ears;
  enterMask();
  ask(100, 200, 80, 40, Mask::kArrowRight, true, 11);
  EXPECT_FALSE(Shown(part("Panel_Next")));
  lmtest::LogCapture capture;
  clickAt(600, 500);
  EXPECT_TRUE(maskShown());
  EXPECT_TRUE(capture.contains("force touch, can not skip"));
  EXPECT_TRUE(ears.heard.empty());

  ask(100, 200, 80, 40, Mask::kArrowRight, false, 12);
  clickAt(600, 500);
  EXPECT_FALSE(maskShown());
  EXPECT_EQ(m_mask->getMaskWidget(), nullptr) << "released";
  EXPECT_EQ(ears.heard, (Lines{"100631 12"}));
  EXPECT_EQ(m_mask->getStepId(), 0);

  ask(100, 200, 80, 40, Mask::kArrowRight, false, 13);
  clickOn(part("Img_Frame"), 0.05f, 0.05f);
  EXPECT_FALSE(maskShown());
  EXPECT_EQ(ears.heard, (Lines{"100631 12", "100631 13"}));
}

TEST_F(NewbieMaskTest, AResizeWhileAStepIsShownClosesTheMaskAndAsksForItAgain) {
  StepEars ears;
  enterMask();
  raise(LM_EV_LOCAL_UI_RESIZE_FINISH);
  EXPECT_TRUE(ears.heard.empty()) << "no step shown";
  ask(100, 200, 80, 40, Mask::kArrowDown, true, 21);
  raise(LM_EV_LOCAL_UI_RESIZE_FINISH);
  EXPECT_FALSE(maskShown());
  EXPECT_EQ(ears.heard, (Lines{"100632 21"}));
  EXPECT_EQ(m_mask->getStepId(), 21) << "kept for the new request";
  ask(150, 220, 80, 40, Mask::kArrowDown, true, 21);
  EXPECT_TRUE(maskShown());
  EXPECT_FLOAT_EQ(part("Panel_Frame")->getPositionX(), 150 * kFit);
}

// In the lobby the mask waits its turn in the popup queue; a second request while it is up
// moves it to the new rectangle.
TEST_F(NewbieMaskTest, InTheLobbyTheMaskGoesThroughThePopupQueue) {
  StepEars ears;
  enterMask(LMSceneManager::kOuterMainScene);
  ask(100, 200, 80, 40, Mask::kArrowUp, false, 31);
  ASSERT_TRUE(maskShown());
  EXPECT_EQ(LMPopupPanelManager::getInstance()->getShowingPanel(), m_mask);
  ask(300, 100, 60, 60, Mask::kArrowUp, false, 32);
  EXPECT_FLOAT_EQ(part("Panel_Frame")->getPositionX(), 300 * kFit);
  EXPECT_FLOAT_EQ(part("Img_Frame")->getSize().width, 105);
  clickAt(700, 550);
  EXPECT_FALSE(maskShown());
  EXPECT_EQ(ears.heard, (Lines{"100631 32"}));
  EXPECT_EQ(LMPopupPanelManager::getInstance()->getShowingPanel(), nullptr);
}

// Leaving the lobby takes the shown step's mask with it; back in the lobby, a resize asks the
// guide for no old step.
TEST_F(NewbieMaskTest, AStepLeftWithItsSceneIsNotAskedForAgainByALaterResize) {
  StepEars ears;
  enterMask(LMSceneManager::kOuterMainScene);
  ask(100, 200, 80, 40, Mask::kArrowUp, false, 41);
  ASSERT_TRUE(maskShown());
  leavePanels();
  m_scenes->replaceScene(LMSceneManager::kOuterMainScene);
  frames(2);
  raise(LM_EV_LOCAL_UI_RESIZE_FINISH);
  EXPECT_EQ(ears.heard, Lines{});
  EXPECT_EQ(m_mask->getStepId(), 0);
}

}  // namespace
}  // namespace carepanels
