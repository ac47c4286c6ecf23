// The ranked side widget drawn in a real window on the tests' own X server: the run's labels and
// the tier's bar risen with this game's score at the top right beside the bottom cards, and the
// hearts of the next fight with the up-a-star notice. LM_WINDOW_SHOTS=<folder> keeps the frames
// as table_ranked_widget.png and table_ranked_widget_hearts.png.
#include <gtest/gtest.h>

#include "RankedWidgetFixture.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace {

class RecipientWidgetCompetitiveWindowTest : public rankedwidget::RankedWidgetFixture {
protected:
  RecipientWidgetCompetitiveWindowTest() { m_bWindowed = true; }
};

TEST_F(RecipientWidgetCompetitiveWindowTest, TheWidgetIsDrawnBesideTheTable) {
  runEmptyScene();
  atRankedTable();
  pointUp(60);
  untilBarRests();
  ASSERT_EQ(text("CLab_GameComScore"), "+60");
  const windowtest::Frame bar(m_window.get(), "table_ranked_widget.png");
  ASSERT_EQ(bar.width(), static_cast<int>(kWidth));
  cocos2d::ui::Widget* total = part("Img_TotalBg");
  const int panel = bar.colourAt(total, 0.98f, 0.5f);
  EXPECT_NE(panel, bar.cloth()) << "the widget's own background";
  // The current point's star and the risen bar draw over the panel.
  auto* current = dynamic_cast<cocos2d::ui::Widget*>(part("Pnl_Progress")->getChildByTag(1));
  ASSERT_NE(current, nullptr);
  EXPECT_NE(bar.colourAt(current, 0.5f, 0.5f), panel) << "the current point";
  EXPECT_NE(bar.colourAt(part("Ldb_Progress_going"), 0.5f, 0.5f), panel) << "the bar";
  // Clear of the bottom cards' bar at the top centre and inside the window.
  const cocos2d::CCRect box = viewinput::WorldBox(total);
  cocos2d::ui::Widget* bottomCards = control("Panel_dipai_playing");
  ASSERT_NE(bottomCards, nullptr);
  EXPECT_GE(box.getMinX(), viewinput::WorldBox(bottomCards).getMaxX());
  EXPECT_LE(box.getMaxX(), kWidth);
  EXPECT_LE(box.getMaxY(), kHeight);

  // The star's score reached and the next fight entered: the notice and the hearts on their way.
  pointUp(120);
  untilBarRests();
  ASSERT_TRUE(shown("Pnl_UpStarTips"));
  send(100642);
  LMFramework::LMEventParamBase answer;
  answer.nParam1 = 1;
  answer.nParam2 = 1;
  answer.nParam3 = sceneId();
  answer.n64Param1 = 3;
  send(100409, &answer);
  steps(0.5f);
  ASSERT_TRUE(shown("Pnl_HeardDrop"));
  const windowtest::Frame hearts(m_window.get(), "table_ranked_widget_hearts.png");
  EXPECT_NE(hearts.colourAt(part("Img_heart01"), 0.5f, 0.5f), hearts.colourAt(part("Pnl_HeardDrop"), 0.02f, 0.5f))
      << "the heart on its panel";
}

}  // namespace
