// The ranked result board drawn in a real window on the tests' own X server: the won board at
// its end (score, bonuses, rewards, next-round buttons) and the lost board after the last heart
// with its relive offer. LM_WINDOW_SHOTS=<folder> keeps the frames as table_ranked_win.png and
// table_ranked_lose.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RankedBoardFixture.h"
#include "engine/core/window/SdlWindow.h"

namespace {

class RecipientResultCompetitiveWindowTest : public rankedboard::RankedBoardFixture {
protected:
  RecipientResultCompetitiveWindowTest() { m_bWindowed = true; }

  // The frame's colour at a point of the widget (0 to 1 of its size).
  int colourAt(const std::vector<unsigned char>& frame, int width, int height, cocos2d::ui::Widget* widget, float fx,
               float fy) {
    const cocos2d::CCSize size = widget->getSize();
    const cocos2d::CCPoint at = widget->convertToWorldSpace(cocos2d::CCPoint(size.width * fx, size.height * fy));
    const int px = static_cast<int>(at.x), py = height - 1 - static_cast<int>(at.y);
    const unsigned char* p = &frame[(static_cast<size_t>(py) * width + px) * 4];
    return p[0] * 65536 + p[1] * 256 + p[2];
  }
  void keep(const char* name) {
    const char* dir = std::getenv("LM_WINDOW_SHOTS");
    if (dir && *dir) {
      EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/" + name));
    }
  }
};

TEST_F(RecipientResultCompetitiveWindowTest, WonAndLostBoardsAreDrawn) {
  runEmptyScene();
  atRankedTable();
  seat(0)->SetNickname("Player");
  seat(1)->SetNickname("Landlord");
  seat(2)->SetNickname("Partner");
  streak = 3;
  bonuses[0] = 1500;
  bonuses[1] = 1250;
  rankedResult(true, 240, {700, 700});
  toShownBoard();
  // A click skips the sequences to their end (each frame is drawn: the window is slow).
  clickOn(onBoard("Pnl_Layout"));
  steps(0.3f);
  ASSERT_TRUE(shownOnBoard("Pnl_Buttons"));
  int width = 0, height = 0;
  std::vector<unsigned char> frame = m_window->readFrame(&width, &height);
  ASSERT_EQ(width, static_cast<int>(kWidth));
  keep("table_ranked_win.png");
  cocos2d::ui::Widget* panel = onBoard("Pnl_Layout");
  // The board's own colour (60, 30, 90) near its bottom-left corner; the start button drawn over it.
  const int bare = colourAt(frame, width, height, panel, 0.01f, 0.01f);
  EXPECT_GT(bare & 0xff, (bare >> 16) & 0xff) << std::hex << bare;
  EXPECT_NE(colourAt(frame, width, height, onBoard("Btn_Start"), 0.5f, 0.5f), bare);
  EXPECT_NE(colourAt(frame, width, height, onBoard("Img_Charactor"), 0.5f, 0.5f), bare) << "the figure";

  clickOn(onBoard("Btn_Close"));
  fight().iCurHeart = 1;
  rankedResult(false, 0);
  toShownBoard();
  clickOn(onBoard("Pnl_Layout"));
  steps(0.3f);
  ASSERT_TRUE(shownOnBoard("Btn_Relive"));
  frame = m_window->readFrame(&width, &height);
  keep("table_ranked_lose.png");
  panel = onBoard("Pnl_Layout");
  const int loseBare = colourAt(frame, width, height, panel, 0.01f, 0.01f);
  EXPECT_NE(colourAt(frame, width, height, onBoard("Btn_Relive"), 0.5f, 0.5f), loseBare) << "the relive offer";
}

}  // namespace
