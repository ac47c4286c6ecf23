// The ranked result board drawn in a real window on the tests' own X server: the won board at
// its end (score, bonuses, rewards, next-round buttons) and the lost board after the last heart
// with its relive offer, and the blurred table behind the board. LM_WINDOW_SHOTS=<folder> keeps
// the frames as table_ranked_win.png, table_ranked_win_bonuses.png, table_ranked_lose.png and
// table_ranked_backdrop.png.
#include <gtest/gtest.h>

#include "RankedBoardFixture.h"
#include "support/ScreenGeometry.h"
#include "support/WindowFrame.h"

namespace {

class RecipientResultCompetitiveWindowTest : public rankedboard::RankedBoardFixture {
protected:
  RecipientResultCompetitiveWindowTest() { m_bWindowed = true; }
  // At the ranked table with the three seats named.
  void atNamedTable() {
    runEmptyScene();
    atRankedTable();
    seat(0)->SetNickname("赵六");
    seat(1)->SetNickname("钱七");
    seat(2)->SetNickname("孙八");
  }
  // The won board shown, its sequences skipped to their end by a click (each frame is drawn:
  // the window is slow).
  void toWonBoard() {
    rankedResult(true, 240, {700, 700});
    toShownBoard();
    clickOn(onBoard("Pnl_Layout"));
    steps(0.3f);
    ASSERT_TRUE(shownOnBoard("Pnl_Buttons"));
  }
};

TEST_F(RecipientResultCompetitiveWindowTest, TheTableBehindTheBoardShowsBlurred) {
  atNamedTable();
  steps(0.1f);
  const windowtest::Frame sharp(m_window.get());
  toWonBoard();
  if (HasFatalFailure()) return;
  const windowtest::Frame blurred(m_window.get(), "table_ranked_backdrop.png");
  cocos2d::ui::Widget* panel = onBoard("Pnl_Layout");
  const double before = sharp.roughness(panel), behind = blurred.roughness(panel);
  EXPECT_GT(before, 0.01) << "the table has edges to blur";
  EXPECT_LT(behind, before / 3) << "sharp table " << before << ", behind the board " << behind;
}

TEST_F(RecipientResultCompetitiveWindowTest, WonAndLostBoardsAreDrawn) {
  atNamedTable();
  streak = 3;
  bonuses[0] = 1500;
  bonuses[1] = 1250;
  toWonBoard();
  if (HasFatalFailure()) return;
  const windowtest::Frame won(m_window.get(), "table_ranked_win.png");
  ASSERT_EQ(won.width(), static_cast<int>(kWidth));
  cocos2d::ui::Widget* panel = onBoard("Pnl_Layout");
  // The board's own colour (60, 30, 90) near its bottom-left corner; the start button drawn over it.
  const int bare = won.colourAt(panel, 0.01f, 0.01f);
  EXPECT_GT(bare & 0xff, (bare >> 16) & 0xff) << std::hex << bare;
  EXPECT_NE(won.colourAt(onBoard("Btn_Start"), 0.5f, 0.5f), bare);
  EXPECT_NE(won.colourAt(onBoard("Img_Charactor"), 0.5f, 0.5f), bare) << "the figure";
  // The score the board was fed is seen beside "积分", and the rewards under it: inside their
  // widgets and the window, under no other text, control or picture. The down button opens the
  // bonuses in the rewards' place, seen with "本局得分".
  EXPECT_EQ(screengeometry::WhyNotSeen(director()->getRunningScene(), {"240", "积分"}),
            (std::vector<std::string>{"", ""}));
  clickOn(onBoard("CBtn_Down"));
  steps(0.3f);
  // Bonuses of 1500 and 1250 per ten thousand read as percentages.
  EXPECT_EQ(screengeometry::WhyNotSeen(director()->getRunningScene(), {"240", "积分", "本局得分", "15%", "12.5%"}),
            (std::vector<std::string>{"", "", "", "", ""}));
  const windowtest::Frame bonuses(m_window.get(), "table_ranked_win_bonuses.png");
  clickOn(onBoard("CBtn_Up"));
  steps(0.3f);

  clickOn(onBoard("Btn_Close"));
  fight().iCurHeart = 1;
  rankedResult(false, 0);
  toShownBoard();
  clickOn(onBoard("Pnl_Layout"));
  steps(0.3f);
  ASSERT_TRUE(shownOnBoard("Btn_Relive"));
  const windowtest::Frame lost(m_window.get(), "table_ranked_lose.png");
  panel = onBoard("Pnl_Layout");
  const int loseBare = lost.colourAt(panel, 0.01f, 0.01f);
  EXPECT_NE(lost.colourAt(onBoard("Btn_Relive"), 0.5f, 0.5f), loseBare) << "the relive offer";
}

}  // namespace
