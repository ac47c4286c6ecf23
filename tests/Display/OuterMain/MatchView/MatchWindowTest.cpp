// The match panel and the tournament view drawn in a real window on the tests' own X server:
// the rows of the match list over the lobby, and the tournament's rows over its panel.
// LM_WINDOW_SHOTS=<folder> keeps the frames as match_list.png and match_tournament.png.
#include <gtest/gtest.h>

#include "Display/OuterMain/MatchView/MatchScreen.h"
#include "Display/OuterMain/MatchView/RVQMatchViewItem.h"
#include "Display/OuterMain/MatchView/RVQOuterMatchView.h"
#include "engine/ui/ListView.h"
#include "support/WindowFrame.h"

namespace matchscreen {
namespace {

class MatchWindowTest : public MatchScreenFixture {
protected:
  MatchWindowTest() { m_bWindowed = true; }
};

TEST_F(MatchWindowTest, TheMatchRowsAndTheTournamentRowsAreDrawn) {
  listMatches({{1, E_MT_RVQ, 0}, {kMatch, 1, 0}});
  openMatchPanel();
  std::vector<SeriesSpec> specs(3);
  for (int i = 0; i < 3; ++i) {
    specs[static_cast<size_t>(i)].id = 501 + i;
    specs[static_cast<size_t>(i)].title = "Weekly Cup";
    specs[static_cast<size_t>(i)].status = E_GST_INGAME;
    specs[static_cast<size_t>(i)].players = 40 + i;
  }
  answerSeries(specs);
  {
    windowtest::Frame frame(m_window.get(), "match_list.png");
    const int ground = frame.colourAt(cocos2d::CCPoint(4, 4));
    for (size_t i = 0; i < 3; ++i) {
      ASSERT_NE(row(i), nullptr);
      EXPECT_NE(frame.colourAt(row(i)->getRow(), 0.5f, 0.5f), ground) << "row " << i;
      EXPECT_GE(frame.colourAt(row(i)->getRow(), 0.5f, 0.5f), 0) << "inside the window";
    }
  }
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_SHOW_RVQ_MATCH_VIEW, nullptr);
  step();
  for (SeriesSpec& s : specs) s.matchId = 1;
  answerSeries(specs);
  advance(1.0f);
  CRVQOuterMatchView* tournament = nullptr;
  for (COuterMatchViewBase* each : recipient()->getViews())
    if (auto* found = dynamic_cast<CRVQOuterMatchView*>(each)) tournament = found;
  ASSERT_NE(tournament, nullptr);
  ASSERT_EQ(tournament->getListView()->getItems()->count(), 3u);
  windowtest::Frame frame(m_window.get(), "match_tournament.png");
  auto* first = dynamic_cast<CRVQMatchViewItem*>(tournament->getListView()->getItem(0));
  ASSERT_NE(first, nullptr);
  cocos2d::ui::Widget* playing = in(first->getItemWidget(), "Img_Playing");
  ASSERT_TRUE(playing && playing->isVisible());
  EXPECT_NE(frame.colourAt(playing, 0.5f, 0.5f), frame.colourAt(cocos2d::CCPoint(4, 4)));
}

}  // namespace
}  // namespace matchscreen
