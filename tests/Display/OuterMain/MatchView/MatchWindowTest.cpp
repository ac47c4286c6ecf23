// The match panel and the tournament view drawn in a real window on the tests' own X server:
// the rows of the match list over the lobby, the tournament's rows over its panel, and the
// offline offer's QR code beside the ticket's details.
// LM_WINDOW_SHOTS=<folder> keeps the frames as match_list.png, match_tournament.png and
// match_offer.png.
#include <gtest/gtest.h>

#include "Display/OuterMain/MatchView/MatchScreen.h"
#include "Display/OuterMain/MatchView/RVQMatchViewItem.h"
#include "Display/OuterMain/MatchView/RVQOuterMatchView.h"
#include "engine/ui/ListView.h"
#include "support/WindowFrame.h"

namespace matchscreen {
namespace {

// Draws the match panel, the tournament view and the offline offer in a window and checks sampled
// pixels of captured frames instead of the widgets' state alone. Each test feeds its data first,
// through listMatches, answerSeries or a ticket held by the data manager, then opens the screen
// and takes a Frame once the widgets are known to exist. Colours are compared with a background
// pixel or counted, so no stored reference picture is needed.
class MatchWindowTest : public MatchScreenFixture {
protected:
  // Set in the constructor because gtest runs it before SetUp, so the flag already stands when the
  // base fixture sets up.
  MatchWindowTest() { m_bWindowed = true; }
};

TEST_F(MatchWindowTest, TheMatchRowsAndTheTournamentRowsAreDrawn) {
  listMatches({{1, E_MT_RVQ, 0}, {kMatch, 1, 0}});
  openMatchPanel();
  std::vector<SeriesSpec> specs(3);
  for (int i = 0; i < 3; ++i) {
    specs[static_cast<size_t>(i)].id = 501 + i;
    specs[static_cast<size_t>(i)].title = "周末杯";
    specs[static_cast<size_t>(i)].status = E_GST_INGAME;
    specs[static_cast<size_t>(i)].players = 40 + i;
  }
  answerSeries(specs);
  {
    windowtest::Frame frame(m_window.get(), "match_list.png");
    // The pixel at (4, 4) stands for the bare background; a row that drew nothing would show the
    // same colour at its middle.
    const int ground = frame.colourAt(cocos2d::CCPoint(4, 4));
    for (size_t i = 0; i < 3; ++i) {
      ASSERT_NE(row(i), nullptr);
      EXPECT_NE(frame.colourAt(row(i)->getRow(), 0.5f, 0.5f), ground) << "row " << i;
      EXPECT_GE(frame.colourAt(row(i)->getRow(), 0.5f, 0.5f), 0) << "inside the window";
    }
  }
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_SHOW_RVQ_MATCH_VIEW, nullptr);
  step();
  // The first answer kept the default match of SeriesSpec; the tournament takes series of match 1,
  // the one listed as E_MT_RVQ above.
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

TEST_F(MatchWindowTest, TheOfflineOffersQRCodeIsDrawnInBlackAndWhite) {
  outer()->m_mapStringInfo[284] = "%s %s %s %s";
  TOfflineTicketInfo ticket;
  ticket.iTicketNum = 1;
  ticket.iTicketIndex = 3021;
  ticket.strName = "李雷";
  ticket.strIDCard = "110101199001011234";
  ticket.strPhone = "13800000000";
  LMMatchDataManager::getInstance()->setOfflineTicketInfo(ticket);
  openLobby();
  settle();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_SHOW_RVQ_OFFER, nullptr);
  step(2);
  ASSERT_NE(recipient()->getInvitation(), nullptr);
  clickOn(in(recipient()->getInvitation(), "Btn_CheckInvitation"));
  step(2);
  cocos2d::ui::Widget* frameWidget = in(recipient()->getInvitation(), "Img_QRCode");
  ASSERT_NE(frameWidget, nullptr);
  ASSERT_FALSE(frameWidget->getNodes().empty());
  cocos2d::CCNode* code = frameWidget->getNodes().back();
  windowtest::Frame frame(m_window.get(), "match_offer.png");
  // Near black and near white are counted instead of exact values, and both are demanded, so a
  // blank or one-coloured square fails one of the two.
  const int black = frame.countNear(code, 0x000000, 40);
  const int white = frame.countNear(code, 0xffffff, 40);
  EXPECT_GT(black, 100) << "dark modules";
  EXPECT_GT(white, 100) << "light modules and the margin";
  // The data manager is a singleton, so the ticket would otherwise still be held in the next test.
  LMMatchDataManager::getInstance()->setOfflineTicketInfo(TOfflineTicketInfo());
}

}  // namespace
}  // namespace matchscreen
