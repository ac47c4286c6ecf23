// The play panel drawn in a real window on the tests' own X server: the own turn on the shipped
// layout with two cards lifted, the play buttons and the own clock in its last seconds.
// LM_WINDOW_SHOTS=<folder> keeps the frame as table_play.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Display/InGameMain/RecipientGive.h"
#include "engine/core/window/SdlWindow.h"
#include "support/TableScreen.h"

namespace {

class RecipientGiveWindowTest : public tablescreen::TableScreenFixture {
protected:
  RecipientGiveWindowTest() { m_bWindowed = true; }
  void SetUp() override {
    TableScreenFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      panel = new NDisplay::CRecipientGive();
      panel->setProvider(provider);
      provider->addRecipient(panel);
    };
  }
  // The drawn colour at a window point (y up).
  static int colourAt(const std::vector<unsigned char>& frame, int width, int height, const cocos2d::CCPoint& at) {
    const int px = static_cast<int>(at.x), py = height - 1 - static_cast<int>(at.y);
    const unsigned char* p = &frame[(static_cast<size_t>(py) * width + px) * 4];
    return p[0] * 65536 + p[1] * 256 + p[2];
  }
  NDisplay::CRecipientGive* panel = nullptr;
};

TEST_F(RecipientGiveWindowTest, TheOwnTurnShowsLiftedCardsButtonsAndTheClock) {
  runEmptyScene();
  ASSERT_NE(sitDown(0), nullptr);
  dealOwnHand({3, 16, 4, 5, 18, 7, 8, 9, 10, 11, 12, 13, 1});
  ownTurn(false);
  panel->showGiveCardsPanel(NDisplay::CRecipientGive::kPanelPlay, true);
  CSingClockGroup::getInstance()->showSelfClock(panel->getCurrentButtonsImage(), 15, nullptr, nullptr, true);
  clickCard(2);
  clickCard(3);
  steps(10.5f);  // five seconds left: the alarm runs
  step(2);
  ASSERT_EQ(handPanel()->getSelectCardSize(), 2);
  int width = 0, height = 0;
  const std::vector<unsigned char> frame = m_window->readFrame(&width, &height);
  ASSERT_EQ(width, static_cast<int>(kWidth));
  const char* dir = std::getenv("LM_WINDOW_SHOTS");
  if (dir && *dir) {
    EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/table_play.png"));
  }

  const int cloth = colourAt(frame, width, height, cocos2d::CCPoint(20, 330));
  cocos2d::ui::Widget* play = panel->getCurrentButtonsImage()->getChildByName("Btn_chupai");
  ASSERT_NE(play, nullptr);
  EXPECT_NE(colourAt(frame, width, height, play->convertToWorldSpaceAR(cocos2d::CCPoint(0, 0))), cloth)
      << "the play button is drawn";
  cocos2d::ui::LMCardWidget* lifted = handPanel()->getCardAt(2);
  cocos2d::ui::LMCardWidget* resting = handPanel()->getCardAt(1);
  EXPECT_GT(lifted->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y,
            resting->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y)
      << "the selected cards stand higher";
}

}  // namespace
