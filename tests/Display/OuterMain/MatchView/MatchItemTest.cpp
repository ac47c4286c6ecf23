// The rows of the match list as the player sees them: the button and detail panel of each state
// of the series' current game, the count-down of the last hour, today, tomorrow and later dates,
// the one-second clock and its refresh requests, the challenge rows with their rewards, and the
// row's buttons (free play, sign-up with the bean check, enter, detail).
#include <gtest/gtest.h>

#include "Display/OuterMain/MatchView/MatchScreen.h"
#include "Display/OuterMain/RecipientOuterWaitingDownload.h"
#include "Source/GUI/UIUtils.h"
#include "support/ScopedTimeZone.h"

namespace matchscreen {
namespace {

using cocos2d::ui::Widget;

// 2026-01-01 10:00:00 UTC.
constexpr int64_t kMatchItemNowMs = lmtest::SettableClock::kDefaultWallMs + 10 * 3600 * 1000LL;

// Shows one series at a time in the match list and reads back its row: which button, which detail
// panel and which texts. spec() gives a series with common values, a test changes the fields it is
// about, and showOne() answers the panel with it and returns the row. The wall clock is fixed and
// advance() drives the row's one-second timer, so the count-downs can be checked to the second.
// Status, join flag, first ticket and time type decide what is drawn, and the time left decides
// when the row asks the server for fresh series.
class MatchItemTest : public MatchScreenFixture {
protected:
  void SetUp() override {
    MatchScreenFixture::SetUp();
    // Set before the list arrives, so that the server time the rows count from follows from the
    // fixed clock.
    clock.setWallMs(kMatchItemNowMs);
    listMatches({{kMatch, 1, 0}});
  }
  // The panel opened and answered with the one series; its row.
  LMMatchItem* showOne(const SeriesSpec& spec) {
    if (!recipient() || !recipient()->getSelectRoomPanel()->isVisible()) openMatchPanel();
    answerSeries({spec});
    return row(0);
  }
  // Taken from the constant and not from the clock, so it stays at the start of the test while
  // time advances.
  static int now() { return static_cast<int>(kMatchItemNowMs / 1000); }
  // By default the start is two days off, outside any count-down, and the entry costs five
  // diamonds, which gives the paid sign-up button.
  static SeriesSpec spec(int status, int timeType = 0) {
    SeriesSpec s;
    s.id = 601;
    s.status = status;
    s.timeType = timeType;
    s.startTime = now() + 2 * 86400;
    s.scene = 1002;
    s.players = 12;
    s.tickets = {{E_TT_DIAMOND, 40000010, 5}};
    return s;
  }
  static std::string upper(LMMatchItem* item) { return text(item->getRow(), "Label_item_date2_up_SelectRoom02"); }
  static std::string lower(LMMatchItem* item) { return text(item->getRow(), "Label_item_date2_down_SelectRoom02"); }

  lmtest::ScopedTimeZone zone{"UTC0"};
  lmtest::ScopedClock clock;
};

// Each case is status, joined, first ticket's number and the buttons expected. For a joinable game
// all three matter: a cost of 5 gives button 2, a cost of 0 gives button 1, and once joined it is
// button 5. A ready game gives button 4 to those who joined and still the sign-up to the others.
TEST_F(MatchItemTest, EachGameStateShowsItsButton) {
  struct Case {
    int status;
    int joined;
    int firstTicket;
    std::vector<int> buttons;
  };
  const Case cases[] = {
      {E_GST_INIT, 0, 5, {3}},     {E_GST_CREATED, 0, 5, {3}}, {E_GST_CAN_JOIN, 0, 5, {2}}, {E_GST_CAN_JOIN, 0, 0, {1}},
      {E_GST_CAN_JOIN, 1, 5, {5}}, {E_GST_READY, 1, 5, {4}},   {E_GST_READY, 0, 5, {2}},    {E_GST_INGAME, 0, 5, {6}},
      {E_GST_END, 0, 5, {7}},      {E_GST_JOIN_END, 0, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.joined) + "/" + std::to_string(c.firstTicket));
    SeriesSpec s = spec(c.status);
    s.joined = c.joined;
    s.tickets[0].nNum = c.firstTicket;
    LMMatchItem* item = showOne(s);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(rowButtons(item), c.buttons);
    EXPECT_EQ(text(item->getRow(), "Label_item_title_SelectRoom02"), "series");
    EXPECT_EQ(text(item->getRow(), "Label_item_num_SelectRoom02"), "12");
    const bool over = c.status == E_GST_END;
    // An ended game shows its "over" label in the place of the player number's image, so exactly
    // one of the two is visible.
    EXPECT_EQ(shown(item->getRow(), "Label_item_matchOver_SelectRoom02"), over);
    EXPECT_EQ(shown(item->getRow(), "Img_item_num_SelectRoom02"), !over);
    // Button 2 holds a panel for a paid and one for a free entry. It is used here for a cost, so
    // the fee panel must show with the number behind an "x".
    if (c.buttons == std::vector<int>{2}) {
      Widget* signUp = in(item->getRow(), LMMatchItem::kButtons[2]);
      EXPECT_TRUE(shown(signUp, "Panel_Fee_SelectRoom02"));
      EXPECT_FALSE(shown(signUp, "Panel_NoFee_SelectRoom02"));
      EXPECT_EQ(text(signUp, "Label_Fee_SelectRoom02"), "x5");
    }
  }
}

// The count-down shows when the time left is within the series' own count-down window; otherwise
// the row names the day. 3545 seconds are 59 minutes and 5 seconds. 3600 is still inside a window
// of 3600 and reads 60:00. The same 3545 with a window of 600 reads as today, 10:59.
TEST_F(MatchItemTest, TheStartReadsAsCountDownTodayTomorrowOrDate) {
  struct Case {
    int status;
    int startFromNow;  // seconds after the row's server time
    int countdown;     // nStartCountdownTime
    std::vector<int> details;
    std::string upper;
    std::string lower;
  };
  // The row's clock is the server's plus one second (as the match data keeps it).
  const Case cases[] = {
      {E_GST_CAN_JOIN, 3545, 3600, {2}, "59", "05"},
      {E_GST_CAN_JOIN, 3600, 3600, {2}, "60", "00"},
      {E_GST_CAN_JOIN, 3545, 600, {1}, "今天", "10:59"},
      {E_GST_CREATED, 23 * 3600 + 5 * 60 - 1, 3600, {1}, "明天", "09:05"},
      {E_GST_CREATED, 61 * 86400 - 10 * 3600 - 1, 3600, {1}, "3月3日", "00:00"},
      {E_GST_INIT, 61 * 86400 - 10 * 3600 - 1, 3600, {1}, "3月3日", "00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startFromNow);
    SeriesSpec s = spec(c.status);
    // The added second matches the row's clock, so startFromNow is exactly the time left as the
    // row sees it. For the date cases it is taken off again: 23 h 5 min after 10:00 is 09:05
    // tomorrow, and 61 days after midnight of 1 January is 3 March.
    s.startTime = now() + 1 + c.startFromNow;
    s.startCountdown = c.countdown;
    LMMatchItem* item = showOne(s);
    ASSERT_NE(item, nullptr);
    // The numbers of all cases rest on this one second. If it changes, the test stops here and not
    // at a text that is hard to explain.
    ASSERT_EQ(item->getCurrentServersTime(), now() + 1);
    EXPECT_EQ(rowDetails(item), c.details);
    if (c.details == std::vector<int>{2}) {
      EXPECT_EQ(text(item->getRow(), "Label_item_time2_left_SelectRoom02"), c.upper);
      EXPECT_EQ(text(item->getRow(), "Label_item_time2_right_SelectRoom02"), c.lower);
      // The minutes and the seconds are read apart: a shown ":" stands in the gap between them.
      cocos2d::ui::Widget* minutes = item->getRow()->getOffspringByName("Label_item_time2_left_SelectRoom02");
      cocos2d::ui::Widget* colon = item->getRow()->getOffspringByName("Label_item_time2_colon_SelectRoom02");
      cocos2d::ui::Widget* seconds = item->getRow()->getOffspringByName("Label_item_time2_right_SelectRoom02");
      ASSERT_NE(colon, nullptr);
      EXPECT_EQ(text(item->getRow(), "Label_item_time2_colon_SelectRoom02"), ":");
      EXPECT_TRUE(colon->isVisible() && colon->getParent() == minutes->getParent());
      // The colon has to stand right of the minutes' right edge and left of the seconds' left
      // edge, each edge being the label's position plus or minus half its width.
      const float at = colon->getPosition().x;
      EXPECT_GT(at, minutes->getPosition().x + minutes->getSize().width / 2);
      EXPECT_LT(at, seconds->getPosition().x - seconds->getSize().width / 2);
    } else {
      EXPECT_EQ(upper(item), c.upper);
      EXPECT_EQ(lower(item), c.lower);
    }
  }
}

// The row has 61 seconds to go when it is drawn, with a join window of 60. After one tick 60 are
// left and the seconds read 00, after two 59 are left, and after three, with 58 left, the row asks
// for the series and stops its clock.
TEST_F(MatchItemTest, TheClockCountsDownAndAsksForFreshSeriesBeforeTheJoinCloses) {
  SeriesSpec s = spec(E_GST_CREATED);
  s.startTime = now() + 1 + 61;
  // 61 seconds are well inside this window of 600, which is why the created game turns joinable on
  // the first tick.
  s.startCountdown = 600;
  s.joinCountdown = 60;
  LMMatchItem* item = showOne(s);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isTicking());
  requests->take();
  advance(1.0f);
  // Inside the count-down window the created game can be joined: the row and the data say so.
  EXPECT_EQ(item->getLastStatus(), E_GST_CAN_JOIN);
  // The new status is written back to the match data, so a row drawn again from it does not fall
  // back to the created state.
  EXPECT_EQ(LMMatchDataManager::getInstance()->getSeriesInfoById(601, 0).tCurGame.nStatus, E_GST_CAN_JOIN);
  EXPECT_EQ(rowButtons(item), (std::vector<int>{2}));
  EXPECT_EQ(text(item->getRow(), "Label_item_time2_right_SelectRoom02"), "00");
  EXPECT_EQ(requests->take(), Log{});
  advance(1.0f);
  EXPECT_EQ(text(item->getRow(), "Label_item_time2_right_SelectRoom02"), "59");
  EXPECT_EQ(requests->take(), Log{});
  advance(1.0f);
  EXPECT_EQ(requests->take(), Log{"100304 77 0"}) << "58 seconds left";
  EXPECT_FALSE(item->isTicking());
  // Three more seconds bring no request: with the clock stopped, the row waits for the answer and
  // does not ask again.
  advance(3.0f);
  EXPECT_EQ(requests->take(), Log{});
}

// A joined, ready game has two seconds left. The first tick brings them to one and asks nothing;
// the second reaches the start, asks for the series and stops the clock.
TEST_F(MatchItemTest, TheStartItselfStopsTheClockAndAsksOnce) {
  SeriesSpec s = spec(E_GST_READY);
  s.startTime = now() + 1 + 2;
  s.joined = 1;
  LMMatchItem* item = showOne(s);
  requests->take();
  advance(1.0f);
  EXPECT_EQ(requests->take(), Log{});
  advance(1.0f);
  EXPECT_EQ(requests->take(), Log{"100304 77 0"});
  EXPECT_FALSE(item->isTicking());
  // A running or ended game has no clock at all.
  EXPECT_FALSE(showOne(spec(E_GST_INGAME))->isTicking());
  EXPECT_FALSE(showOne(spec(E_GST_INIT))->isTicking());
}

// Covers a server that is late: the refreshed series still has the same start time, now in the
// past, and a game that is still ready.
TEST_F(MatchItemTest, AGameTheServerHasNotStartedByItsStartIsAskedForOnce) {
  SeriesSpec s = spec(E_GST_READY);
  s.startTime = now() + 1 + 2;
  s.joined = 1;
  showOne(s);
  requests->take();
  // Runs the clock to the start and takes the one request that belongs to it, so that any found
  // later would be a repeat.
  advance(2.0f);
  ASSERT_EQ(requests->take(), Log{"100304 77 0"});
  // The fresh series come a few seconds after the start with the game still ready to enter.
  clock.setWallMs(kMatchItemNowMs + 4000);
  LMMatchItem* item = showOne(s);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(rowButtons(item), (std::vector<int>{4}));
  // The start has passed, so the time left would be negative. The row holds it at 00:00.
  EXPECT_EQ(text(item->getRow(), "Label_item_time2_left_SelectRoom02"), "00");
  EXPECT_EQ(text(item->getRow(), "Label_item_time2_right_SelectRoom02"), "00");
  // Five seconds would be room for five requests if the new row ticked on a start already past.
  advance(5.0f);
  EXPECT_EQ(requests->take(), Log{}) << "no request a second while the server keeps the game waiting";
  EXPECT_FALSE(item->isTicking());
}

TEST_F(MatchItemTest, AChallengeRowOffersFreePlayWithItsRewardsAndTheRoomsCount) {
  // The table learns the names of the bean and the diamond items but not of item 123, the third
  // reward below.
  auto bean = std::make_unique<ItemInfo>();
  bean->m_nID = 40000001;
  bean->m_sName = "bean";
  auto diamond = std::make_unique<ItemInfo>();
  diamond->m_nID = 40000010;
  diamond->m_sName = "diamond";
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(bean));
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(diamond));
  SeriesSpec s = spec(E_GST_CAN_JOIN, E_SERIES_TIMETYPE_CHALLENGE);
  s.desc = "daily";
  s.bonuses = {{E_BT_LARKBEAN, 40000001, 10000}, {E_BT_DIAMOND, 40000010, 5}, {E_BT_TICKET, 123, 1}};
  LMMatchItem* item = showOne(s);
  // Emptied as soon as the row has built its texts and before the first ASSERT, since a failed
  // ASSERT would leave the test with the entries still in the singleton.
  LMItemInfoConfig::getInstance()->clear();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(rowButtons(item), (std::vector<int>{0}));
  EXPECT_EQ(rowDetails(item), (std::vector<int>{0}));
  EXPECT_FALSE(item->isTicking());
  std::string shortForm;
  // The short form of 10000 comes from the same helper the game has for it, so the check does not
  // depend on how the helper writes it.
  LMUIUtils::formatNumberWithUnits(shortForm, 10000, true);
  EXPECT_EQ(text(item->getRow(), "Label_item_detail2_Bonus_SelectRoom02"), shortForm + "豆\n5钻")
      << "an item the table does not know is left out";
  EXPECT_EQ(text(item->getRow(), "Label_item_num_SelectRoom02"), "101 （daily）") << "scene 1002's count";
  // Changing the count is not enough by itself; the row reads it again when the online-number
  // event comes. The series' description stays behind the number.
  outer()->getSceneDataBySceneID(1002)->unOnlineNumber = 250;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_ONLINE_NUMBER_RSP, nullptr);
  EXPECT_EQ(text(item->getRow(), "Label_item_num_SelectRoom02"), "250 （daily）");

  // Free play enters the series' scene through the room unit.
  log.clear();
  // Button 0 sends no join. It selects the series' scene and has the room unit check it.
  clickOn(in(item->getRow(), LMMatchItem::kButtons[0]));
  EXPECT_EQ(outer()->m_nCurSelectSceneID, 1002);
  EXPECT_EQ(only({"check"}), Log{"check 1002"});
}

// The button follows the game's state as for an ordinary series, so a running game still gives
// button 6. What differs is the detail panel, which names the number of players needed and not a
// time.
TEST_F(MatchItemTest, AnOlympicChallengeRowShowsThePlayersNeeded) {
  SeriesSpec s = spec(E_GST_INGAME, E_SERIES_TIMETYPE_OLYMPIC_CHALLENGE);
  s.challengePlayers = 30;
  LMMatchItem* item = showOne(s);
  EXPECT_EQ(rowDetails(item), (std::vector<int>{3}));
  EXPECT_EQ(rowButtons(item), (std::vector<int>{6}));
  EXPECT_EQ(text(item->getRow(), "Label_item_detail2_Fix_SelectRoom02"), "满30人开赛");
}

TEST_F(MatchItemTest, SignUpChecksTheBeansAndOtherwiseOpensTheBeanShop) {
  struct Case {
    int64_t beans;
    bool joins;
  };
  // Entry: 300 beans over scene 1002's start (set to 200): 500 needed.
  outer()->getSceneDataBySceneID(1002)->n64BeanStartLow = 200;
  // The two cases lie on either side of the limit: 499 beans are one too few, and 500, exactly 200
  // plus 300, are enough.
  for (const Case& c : {Case{499, false}, Case{500, true}}) {
    SCOPED_TRACE(c.beans);
    selfPlayer()->m_n64Bean = c.beans;
    SeriesSpec s = spec(E_GST_CAN_JOIN);
    s.tickets = {{E_TT_LARKBEAN, 40000001, 300}};
    LMMatchItem* item = showOne(s);
    requests->take();
    locals.take();
    // Reset in each round, so that the scene found afterwards was set by this click. It names the
    // scene the beans are bought for and must stay 0 when the join goes through.
    outer()->m_uBuyBeanSceneId = 0;
    clickOn(in(item->getRow(), LMMatchItem::kButtons[2]));
    if (c.joins) {
      EXPECT_EQ(requests->take(), Log{"100307 join 601,5,1"});
      EXPECT_EQ(outer()->m_uBuyBeanSceneId, 0u);
    } else {
      EXPECT_EQ(requests->take(), Log{});
      EXPECT_EQ(outer()->m_uBuyBeanSceneId, 1002u);
      const Log heard = locals.take();
      EXPECT_NE(std::find(heard.begin(), heard.end(), "100197 n3,0,0 u0 b0"), heard.end());
    }
    // Each round ends by running an empty scene for a step, so the next one does not begin on top
    // of what the click opened.
    runEmptyScene();
    step();
  }
}

TEST_F(MatchItemTest, WithoutTheTablePackageTheButtonsOpenTheDownloadWait) {
  SeriesSpec s = spec(E_GST_CAN_JOIN);
  // The cost is set to 0 so that the row offers button 1, which needs no confirmation. Nothing but
  // the package can then hold the join back.
  s.tickets = {{E_TT_DIAMOND, 40000010, 0}};
  LMMatchItem* item = showOne(s);
  // Marks the package as still being fetched, after the row is drawn. The section and the key are
  // built from the game's own version text and package name, so the entry is found even when these
  // change.
  m_program.write("Download/IncreDown.ini", std::string("[Ver_") + NLogic::CGameLogicComponent::kVersionText + "]\n" +
                                                NLogic::CGameLogicComponent::PackageName(2) + "=doing\n");
  auto* wait = panel<NDisplay::CRecipientOuterWaitingDownload>();
  ASSERT_NE(wait, nullptr);
  requests->take();
  clickOn(in(item->getRow(), LMMatchItem::kButtons[1]));
  // The click must not send a join as well as open the wait.
  EXPECT_EQ(requests->take(), Log{});
  ASSERT_NE(wait->getPanel(), nullptr);
  EXPECT_TRUE(wait->getPanel()->isVisible());
}

// A joined, ready game has two ways on from its row. The icon asks for the detail, and button 4
// sends the start request directly, with no join before it.
TEST_F(MatchItemTest, TheIconOpensTheDetailAndEnterStartsTheJoinedGame) {
  SeriesSpec s = spec(E_GST_READY);
  s.joined = 1;
  LMMatchItem* item = showOne(s);
  requests->take();
  locals.take();
  clickOn(in(item->getRow(), "Img_item_icon_SelectRoom02"));
  EXPECT_TRUE(detail()->getRoot()->isVisible());
  EXPECT_EQ(detail()->getSeriesId(), 601);
  EXPECT_EQ(requests->take(), Log{"100305 601 0"}) << "the detail is not held yet";
  clickOn(in(detail()->getRoot(), "Btn_guanbi_MD"));
  EXPECT_FALSE(detail()->getRoot()->isVisible());

  clickOn(in(item->getRow(), LMMatchItem::kButtons[4]));
  // The log was emptied by the take after the icon, so this one entry also shows that closing the
  // detail sent nothing.
  EXPECT_EQ(requests->take(), Log{"100309 601 5"});
  const Log heard = locals.take();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "100337"), heard.end()) << "the lobby's loading, not the tip";
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->m_eLifeStyle, 3);
}

}  // namespace
}  // namespace matchscreen
