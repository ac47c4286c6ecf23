// The result board drawn in a real window on the tests' own X server: a won round with a
// limited line and its tip, the opponents' cards laid open behind the blurred table.
// LM_WINDOW_SHOTS=<folder> keeps the frame as table_result.png.
#include <gtest/gtest.h>

#include <cstring>

#include "ResultBoardFixture.h"
#include "engine/core/window/SdlWindow.h"
#include "support/WindowFrame.h"

namespace {

class RecipientResultWindowTest : public resultboard::ResultBoardFixture {
protected:
  RecipientResultWindowTest() { m_bWindowed = true; }
};

TEST_F(RecipientResultWindowTest, AWonBoardIsDrawnOverTheBlurredTable) {
  runEmptyScene();
  atTable();
  seat(0)->SetNickname("Player");
  seat(1)->SetNickname("Landlord");
  seat(2)->SetNickname("Partner");
  seat(1)->m_bLord = true;
  GameSvr::TableMsg msg = result({360, -720, 360});
  msg.stBody.stResult.aiOldExperience[0] = 40;
  msg.stBody.stResult.aiExperience[0] = 75;
  msg.stBody.stResult.aiContinueWinCount[0] = 3;
  auto& tip = msg.stBody.stResult.astWinLimitTips[2];
  const char kTip[] = "Win capped by the table";
  tip.nWinLimitTipsLen = sizeof kTip - 1;
  std::memcpy(tip.szWinLimitTips, kTip, sizeof kTip - 1);
  msg.stBody.stResult.aiValue2[2] = 1;
  inject(msg);
  toShownBoard();
  steps(0.7f);  // the board's coming-in animation has run
  const windowtest::Frame frame(m_window.get(), "table_result.png");
  ASSERT_EQ(frame.width(), static_cast<int>(kWidth));
  cocos2d::ui::Widget* panel = onBoard("Pnl_Layout");
  ASSERT_NE(panel, nullptr);
  // The board's own colour (90, 40, 20) at a bare spot of its panel, near the bottom left.
  const int bare = frame.colourAt(panel, 0.02f, 0.02f);
  EXPECT_GT(bare >> 16, (bare >> 8) & 0xff) << std::hex << bare;
  EXPECT_NE(frame.colourAt(onBoard("Btn_Start"), 0.5f, 0.5f), bare) << "the start button is drawn";
  EXPECT_TRUE(onLine(1, "Img_Limited")->isVisible());
  EXPECT_NE(frame.colourAt(onLine(1, "Img_Limited"), 0.5f, 0.5f), bare) << "the limit tip is drawn";
  EXPECT_EQ(cardPanel("Panel_rightGive_card")->getCardChildrenCount(), 2);
}

}  // namespace
