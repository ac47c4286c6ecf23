// The result board drawn in a real window on the tests' own X server: a won round with a
// limited line and its tip, the opponents' cards laid open behind the blurred table, the chat
// area of the bottom bar under the board. LM_WINDOW_SHOTS=<folder> keeps the frame as
// table_result.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Display/InGameMain/RecipientChat.h"
#include "Display/InGameMain/TableChatFixture.h"
#include "ResultBoardFixture.h"
#include "engine/core/window/SdlWindow.h"
#include "support/WindowFrame.h"

namespace {

class RecipientResultWindowTest : public resultboard::ResultBoardFixture {
protected:
  RecipientResultWindowTest() { m_bWindowed = true; }
  void SetUp() override {
    ResultBoardFixture::SetUp();
    // The bottom bar with its chat area, as every table has them, below the board's body.
    const PanelMaker board = panels;
    panels = [board](NDisplay::CProvider* provider, GameSceneMode mode) {
      tablechat::placeBottomBar(provider, mode);
      auto* chat = new NDisplay::CRecipientChat();
      chat->init(provider);
      provider->addRecipient(chat);
      board(provider, mode);
    };
  }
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
  // Where the board reaches over the chat's history, the board is what shows.
  cocos2d::ui::Widget* history = control("Panel_body_1")->getOffspringByName("Panel_liaotianneirong_playing");
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(history->isVisible() && history->getParent()->isVisible()) << "the chat area shows";
  auto shown = [](cocos2d::ui::Widget* widget) {
    return cocos2d::CCRectApplyAffineTransform(cocos2d::CCRect(0, 0, widget->getSize().width, widget->getSize().height),
                                               widget->nodeToWorldTransform());
  };
  const cocos2d::CCRect boardBox = shown(panel), historyBox = shown(history);
  const float left = std::max(boardBox.getMinX(), historyBox.getMinX());
  const float right = std::min(boardBox.getMaxX(), historyBox.getMaxX());
  const float bottom = std::max(boardBox.getMinY(), historyBox.getMinY());
  const float top = std::min(boardBox.getMaxY(), historyBox.getMaxY());
  ASSERT_TRUE(left + 4 < right && bottom + 4 < top) << "the board reaches over the history";
  // The board is nearly opaque: over the chat's dark area it keeps its own colour within a few
  // steps a channel, where the dark area drawn over it would make it much darker.
  const int over = frame.colourAt(cocos2d::CCPoint((left + right) / 2, (bottom + top) / 2));
  for (int shift : {16, 8, 0})
    EXPECT_NEAR((over >> shift) & 0xff, (bare >> shift) & 0xff, 6)
        << "the board is drawn over the chat area, " << std::hex << over << " " << bare;
}

}  // namespace
