// The ranked skills' panels drawn in a real window on the tests' own X server, a window smaller
// than the layouts' design size: the clue dog's panel with its clues open and the lamp's count
// (clear of the ranked bottom bar's chat and of the play buttons, here and in a 1280 x 720 one),
// and the golden touch's bonus panels on the right-hand player's and the own seat once their
// pops have ended, all inside the window. LM_WINDOW_SHOTS=<folder> keeps the frames as
// table_ranked_dog.png, table_ranked_dog_wide.png and table_ranked_golden_touch.png.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "Display/InGameMain/RecipientBottomBarCompetitive.h"
#include "Display/InGameMain/RecipientGive.h"
#include "Display/Logic/ResizeManager.h"
#include "RankedSkillsFixture.h"
#include "engine/core/director/CCEGLView.h"
#include "support/DrawnBoxes.h"
#include "support/ScreenGeometry.h"
#include "support/WindowFrame.h"

namespace {

using NDisplay::CRecipientSkillPigAlchemy;
using rankedskills::Clue;

class RecipientSkillPanelsWindowTest : public rankedskills::RankedSkillsFixture {
protected:
  RecipientSkillPanelsWindowTest() { m_bWindowed = true; }
  // The skills' panels with the ranked bar (its chat) and the play panel (its buttons) beside them.
  void SetUp() override {
    RankedSkillsFixture::SetUp();
    auto skills = panels;
    panels = [skills](NDisplay::CProvider* provider, GameSceneMode mode) {
      skills(provider, mode);
      auto* bar = new NDisplay::CRecipientBottomBarCompetitive();
      bar->setProvider(provider);
      provider->addRecipient(bar);
      auto* give = new NDisplay::CRecipientGive();
      give->setProvider(provider);
      provider->addRecipient(give);
    };
  }

  // The node's box in design units lies inside the window.
  static ::testing::AssertionResult insideTheWindow(cocos2d::CCNode* node) {
    if (!node) return ::testing::AssertionFailure() << "no node";
    const cocos2d::CCSize size = node->getContentSize();
    const cocos2d::CCPoint low = node->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    const cocos2d::CCPoint high = node->convertToWorldSpace(cocos2d::CCPoint(size.width, size.height));
    if (low.x < 0 || low.y < 0 || high.x > kWidth || high.y > kHeight)
      return ::testing::AssertionFailure()
             << "(" << low.x << ", " << low.y << ") to (" << high.x << ", " << high.y << ")";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(RecipientSkillPanelsWindowTest, TheCluePanelShowsItsCluesOverTheTable) {
  runEmptyScene();
  atRankedTable();
  fitToWindow();
  inject(dogUse(0, 0, {{"帽子", true}, {"烟斗", false}, {"外套", true}}, 0, 8800));
  steps(0.4f);
  ASSERT_TRUE(dog->areCluesShown());
  const windowtest::Frame frame(m_window.get(), "table_ranked_dog.png");
  ASSERT_EQ(frame.width(), static_cast<int>(kWidth));
  cocos2d::ui::Widget* panel = dogPart("Panel_jineng");
  EXPECT_TRUE(insideTheWindow(panel));
  // The slots in use (the second to the fourth of five for three clues) and the lamp draw on the
  // table; the lit and the unlit lamps of the slots differ.
  for (const char* slot : {"Panel_renwu02", "Panel_renwu03", "Panel_renwu04"}) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(insideTheWindow(dogPart(slot)));
    EXPECT_TRUE(frame.drawnOverCloth(dogPart(slot)));
  }
  EXPECT_TRUE(frame.drawnOverCloth(dogPart("Panel_dengpao")));
  EXPECT_NE(frame.colourAt(dogPart("Panel_renwu02")->getOffspringByName("Img_deng02"), 0.5f, 0.5f),
            frame.colourAt(dogPart("Panel_renwu03")->getOffspringByName("Img_deng01"), 0.5f, 0.5f))
      << "a found clue's lamp against an open one's";
  // The panel and the lamp lie clear of the chat and of the play buttons, and the clues, the
  // title and the count are seen once the panel's entrance light is out, in this window and in
  // a wide one.
  steps(1.f);
  ASSERT_TRUE(dog->areCluesShown());
  cocos2d::ui::Widget* talk = control("Panel_talk");
  cocos2d::ui::Widget* buttons = control("Img_Button_Playing_fan");
  ASSERT_TRUE(talk && buttons);
  buttons->setVisible(true);
  for (const auto& [width, height, shot] :
       {std::make_tuple(800.f, 600.f, ""), std::make_tuple(1280.f, 720.f, "table_ranked_dog_wide.png")}) {
    SCOPED_TRACE(width);
    if (*shot) {
      cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(width, height);
      NDisplay::CResizeManager::getInstance()->EventProc(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr, {});
      steps(0.3f);
      const windowtest::Frame wide(m_window.get(), shot);
      EXPECT_TRUE(wide.drawnOverCloth(dogPart("Panel_renwu03")));
    }
    for (const char* part : {"Panel_jineng", "Panel_dengpao"}) {
      const cocos2d::CCRect box = drawnboxes::OwnBox(dogPart(part));
      for (cocos2d::ui::Widget* other : {talk, buttons})
        EXPECT_FALSE(drawnboxes::Overlap(box, drawnboxes::OwnBox(other)))
            << part << " " << drawnboxes::Describe(box) << " over '" << other->getName() << "' "
            << drawnboxes::Describe(drawnboxes::OwnBox(other));
    }
    EXPECT_EQ(screengeometry::WhyNotSeen(director()->getRunningScene(), {"帽子", "烟斗", "外套", "8800", "2/3"}),
              std::vector<std::string>(5));
  }
}

TEST_F(RecipientSkillPanelsWindowTest, TheGoldenTouchShowsItsBonusOnTheSeats) {
  runEmptyScene();
  atRankedTable();
  fitToWindow();
  inject(skillUse(1, rankedskills::kGoldenTouch, "Gold"));
  steps(2.2f);
  inject(skillUse(0, rankedskills::kGoldenTouch, "Gold"));
  steps(2.2f);
  cocos2d::ui::Widget* root = control(CRecipientSkillPigAlchemy::kBonusRoot);
  ASSERT_NE(root, nullptr);
  cocos2d::ui::Widget* right = root->getOffspringByName("Panel_RightSkill");
  ASSERT_TRUE(right && right->isVisible());
  cocos2d::ui::Widget* own = root->getOffspringByName("Panel_SelfSkill");
  ASSERT_TRUE(own && own->isVisible());
  const windowtest::Frame frame(m_window.get(), "table_ranked_golden_touch.png");
  for (cocos2d::ui::Widget* panel : {own, right}) {
    SCOPED_TRACE(panel->getName());
    EXPECT_TRUE(insideTheWindow(panel));
    EXPECT_TRUE(frame.drawnOverCloth(panel->getOffspringByName("Img_Bg_Skill")));
  }
  cocos2d::ui::Widget* title = own->getOffspringByName("Img_Title_Skill");
  EXPECT_TRUE(insideTheWindow(title));
  EXPECT_TRUE(frame.drawnOverCloth(title));
  // The own hand stays clear of the panel: the panel ends above the hand's top.
  cocos2d::ui::Widget* hand = handPanel();
  ASSERT_NE(hand, nullptr);
  const float handTop = hand->convertToWorldSpace(cocos2d::CCPoint(0, hand->getSize().height)).y;
  EXPECT_GE(own->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y, handTop - 1.f);
}

}  // namespace
