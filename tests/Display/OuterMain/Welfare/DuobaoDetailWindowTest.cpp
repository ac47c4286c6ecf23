// The treasure-draw detail drawn in a real window over the welfare centre: an open period with its
// description, counters, count-down and bet panel. LM_WINDOW_SHOTS=<folder> keeps the frame as
// welfare_duobao_detail.png.
#include <gtest/gtest.h>

#include "Display/OuterMain/Welfare/DuobaoDetailScreen.h"
#include "support/WindowFrame.h"

namespace welfarescreen {
namespace {

class DuobaoDetailWindowTest : public DuobaoDetailFixture {
protected:
  DuobaoDetailWindowTest() { m_bWindowed = true; }
};

TEST_F(DuobaoDetailWindowTest, TheOpenPeriodIsDrawnOverTheWelfareCentre) {
  ASSERT_TRUE(lmtest::SendResizeNotice());
  step(3);
  setFukaCount(120);
  DetailDraw d;
  d.sold = 64;
  d.mine = 4;
  d.lottery = kDetailNow + 5400;
  openDraw(d);
  replyDetail(d, 0, 0, "每次投注要十张福卡。$本期满员时抽出幸运号码。");
  tap(w("CBtn_Add"));
  step(5);
  windowtest::Frame frame(m_window.get(), "welfare_duobao_detail.png");
  ASSERT_TRUE(detail()->isShown());
  EXPECT_GE(frame.colourAt(w("Pnl_Frame"), 0.5f, 0.5f), 0) << "the popup lies in the window";
  EXPECT_NE(frame.colourAt(w("CBtn_Duobao"), 0.5f, 0.5f), frame.colourAt(w("Pnl_Frame"), 0.02f, 0.02f));
}

}  // namespace
}  // namespace welfarescreen
