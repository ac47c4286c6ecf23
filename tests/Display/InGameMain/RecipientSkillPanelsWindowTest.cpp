// The ranked skills' panels drawn in a real window on the tests' own X server, a window smaller
// than the layouts' design size: the clue dog's panel with its clues open and the lamp's count,
// and the golden touch's bonus panels on the right-hand player's and the own seat once their
// pops have ended, all inside the window. LM_WINDOW_SHOTS=<folder> keeps the frames as
// table_ranked_dog.png and table_ranked_golden_touch.png.
#include <gtest/gtest.h>

#include <vector>

#include "RankedSkillsFixture.h"
#include "support/WindowFrame.h"

namespace {

using NDisplay::CRecipientSkillPigAlchemy;
using rankedskills::Clue;

class RecipientSkillPanelsWindowTest : public rankedskills::RankedSkillsFixture {
protected:
  RecipientSkillPanelsWindowTest() { m_bWindowed = true; }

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
  inject(dogUse(0, 0, {{"hat", true}, {"pipe", false}, {"coat", true}}, 0, 8800));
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
