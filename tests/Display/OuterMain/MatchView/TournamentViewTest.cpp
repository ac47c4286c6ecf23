// The tournament view and its rows as the player opens them from the tournament session: the
// series and notice requests, the rows of the reply, paging three rows at a time, the retry
// after a failed or empty reply, the notice line, the close button, and each row's state,
// fee, time and buttons.
#include <gtest/gtest.h>

#include "Data/Sub/ItemInfoManager.h"
#include "Display/OuterMain/MatchView/MatchScreen.h"
#include "Display/OuterMain/MatchView/RVQMatchViewItem.h"
#include "Display/OuterMain/MatchView/RVQOuterMatchView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/ui/ListView.h"
#include "support/ScopedTimeZone.h"

namespace matchscreen {
namespace {

using cocos2d::ui::Widget;

// Opens the tournament view by clicks and checks its rows, paging, notices and buttons against
// scripted replies and a settable clock. openTournament() walks through the lobby to the view,
// answerSeries() or notices() plays the server, and the requests log shows what the client asked
// in return. Rows are read through the visibility of their state and time panels, which states()
// and times() turn into index lists. Item counts, notices and series sit in shared managers, so
// set-up and tear-down bring these to known values.
constexpr int kTournament = 1;
constexpr uint32_t kTicketItem = 900;

// Lists two matches, of which kTournament is the tournament and kMatch another kind, so replies
// for the wrong match can be played too.
class TournamentViewTest : public MatchScreenFixture {
protected:
  void SetUp() override {
    MatchScreenFixture::SetUp();
    // Ten in the morning leaves room on both sides: half an hour ahead and two hours back are
    // still today, and 23 hours ahead is tomorrow.
    clock.setWallMs(lmtest::SettableClock::kDefaultWallMs + 10 * 3600 * 1000LL);  // 2026-01-01 10:00 UTC
    // The tournament session first in the match mode; its guide was seen.
    outer()->m_SessionCfg.vecModeBtnCfg[2].vecSessionBtnCfgIndex = {4, 0};
    relink();
    setFlag(1, 10011, true);
    listMatches({{kTournament, E_MT_RVQ, 0}, {kMatch, 1, 0}});
    auto ticket = std::make_unique<ItemInfo>();
    ticket->m_nID = kTicketItem;
    ticket->m_sName = "ticket";
    // The item table takes ownership, and ticket is empty afterwards. The name set above turns up
    // in the confirmation "Use 1 ticket for series?".
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(ticket));
  }
  void TearDown() override {
    // The counts, the item table and the notices belong to singletons that outlast the fixture and
    // would leak into the next test.
    ItemInfoManager::getInstance()->setItemCount(kTicketItem, 0);
    LMItemInfoConfig::getInstance()->clear();
    LMMatchDataManager::getInstance()->setMarqueeData({});
    MatchScreenFixture::TearDown();
    outer()->setMatchViewState(0);
  }
  // The tournament view opened by clicks: the match mode, then the tournament session.
  CRVQOuterMatchView* openTournament() {
    // May be called again within a test: if the lobby still shows the sessions of a mode, it goes
    // back to the modes first, since the mode button is clicked from there.
    openLobby();
    if (!control("Panel_SelectArea_New", "Panel_SelectPlay")->isVisible()) backToModes();
    clickOn(modeButton(3));
    settle();
    auto* sessions = panel<NDisplay::LMSelectPlaySession>();
    // The first entry is the tournament because SetUp put its session in front in the match mode.
    Widget* entry = sessions ? sessions->getSessionList()->getItem(0) : nullptr;
    // Drops the requests made on the way, so what the log holds afterwards comes from opening the
    // session.
    requests->take();
    clickOn(entry);
    settle(12);
    return view();
  }
  // Null as long as the recipient holds no tournament view. The views share a base class, so the
  // cast picks the right one.
  CRVQOuterMatchView* view() {
    for (COuterMatchViewBase* each : recipient()->getViews())
      if (auto* found = dynamic_cast<CRVQOuterMatchView*>(each)) return found;
    return nullptr;
  }
  Widget* root() { return recipient()->getTournamentPanel(); }
  // Gives rows with the ids 901, 902 and so on, all of the tournament and in one status; tests
  // then adjust single fields before answering.
  std::vector<SeriesSpec> seriesOf(int n, int status = E_GST_INGAME) {
    std::vector<SeriesSpec> specs(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      specs[static_cast<size_t>(i)].id = 901 + i;
      specs[static_cast<size_t>(i)].matchId = kTournament;
      specs[static_cast<size_t>(i)].status = status;
    }
    return specs;
  }
  CRVQMatchViewItem* tournamentRow(unsigned n) {
    return dynamic_cast<CRVQMatchViewItem*>(view()->getListView()->getItem(n));
  }
  // First the arrow up, then the arrow down, so {false, true} is the first of several pages.
  std::pair<bool, bool> arrows() { return {shown(root(), "CBtn_PageUp"), shown(root(), "CBtn_PageDown")}; }
  // Collects every visible state instead of stopping at the first, so two button groups shown
  // together make a comparison fail. An empty list is a valid result for a row without buttons.
  static std::vector<int> states(CRVQMatchViewItem* row) {
    std::vector<int> out;
    for (int i = 0; i < 6; ++i)
      if (shown(row->getItemWidget(), CRVQMatchViewItem::kButtonStates[i])) out.push_back(i);
    return out;
  }
  // Works like states() for the three time panels: 0 is the countdown, 1 the day with its time, 2
  // the date.
  static std::vector<int> times(CRVQMatchViewItem* row) {
    std::vector<int> out;
    for (int i = 0; i < 3; ++i)
      if (shown(row->getItemWidget(), CRVQMatchViewItem::kTimePanels[i])) out.push_back(i);
    return out;
  }
  // Seconds of the test's clock and not of the machine, so start times built from it keep their
  // distance to what the rows see.
  static int now() { return static_cast<int>(lm::WallMs() / 1000); }
  void notices(const std::vector<std::string>& texts) {
    auto answer = std::make_unique<MarloOlympicSvr::CRspMarquee>();
    answer->nMarqueeListLen = static_cast<int16_t>(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      // The copy below brings no terminating zero, so the length sent here is what tells where a
      // text ends.
      answer->astMarqueeList[i].nTextLen = static_cast<int16_t>(texts[i].size());
      std::memcpy(answer->astMarqueeList[i].szText, texts[i].data(), texts[i].size());
    }
    series->OnRspMarquee(0, answer.get());
    step();
  }
  static cocos2d::ui::LMDialogBase* dialogShown() {
    // Looks without creating the manager; null covers both a missing manager and one that shows no
    // dialog.
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    return dialogs ? dialogs->getCurrentDialog() : nullptr;
  }

  lmtest::ScopedTimeZone zone{"UTC0"};
  lmtest::ScopedClock clock;
};

TEST_F(TournamentViewTest, TheSessionOpensTheViewWhichAsksForSeriesAndNotices) {
  CRVQOuterMatchView* tournament = openTournament();
  ASSERT_NE(tournament, nullptr);
  EXPECT_EQ(recipient()->getCurrentView(), tournament);
  EXPECT_TRUE(root()->isVisible());
  // 100304 asks for the series and 100310 for the notices, both for match 1.
  EXPECT_EQ(requests->take(), (Log{"100304 1 0", "100310 1 0"}));
  EXPECT_TRUE(shown(root(), "CBtn_MatchTopic")) << "no topic configuration: shown";
  EXPECT_FALSE(shown(root(), "CBtn_Retry"));
  answerSeries(seriesOf(5));
  ASSERT_EQ(tournament->getListView()->getItems()->count(), 5u);
  // Rows keep the order of the reply, and each carries its own index as user data.
  for (unsigned i = 0; i < 5; ++i) {
    EXPECT_EQ(tournamentRow(i)->getSeries().nSeriesId, 901 + static_cast<int>(i));
    EXPECT_EQ(tournamentRow(i)->getUserDataInt(), i);
  }
  // Another match's reply is not the view's.
  answerSeries({SeriesSpec{}});
  EXPECT_EQ(tournament->getListView()->getItems()->count(), 5u);
}

TEST_F(TournamentViewTest, TheArrowsPageThreeRowsAtATime) {
  struct Case {
    int rows;
    float step;
    std::vector<std::pair<bool, bool>> arrowsPerPage;  // after opening, then after each page down
  };
  // The step fits 3 / (rows - 3), three rows as a share of those that do not fit. Nine rows give 3
  // / 6 = 0.5 and so the positions 0, 0.5 and 1, three pages. Five rows give 1.5, which is more
  // than the whole way, so the first click already ends at 1.
  const Case cases[] = {
      {3, 0.f, {{false, false}}},
      {4, 3.f, {{false, true}, {true, false}}},
      {5, 1.5f, {{false, true}, {true, false}}},
      {9, 0.5f, {{false, true}, {true, true}, {true, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    CRVQOuterMatchView* tournament = openTournament();
    answerSeries(seriesOf(c.rows));
    // Up to three rows fit at once and there is nothing to scroll, so the step has no meaning to
    // check.
    if (c.rows > 3) {
      EXPECT_FLOAT_EQ(tournament->getPageStep(), c.step);
    }
    for (size_t page = 0; page < c.arrowsPerPage.size(); ++page) {
      EXPECT_EQ(arrows(), c.arrowsPerPage[page]) << page;
      // No click after the last page, where the arrow down is hidden.
      if (page + 1 < c.arrowsPerPage.size()) {
        clickOn(in(root(), "CBtn_PageDown"));
        advance(0.4f);  // a second click this soon would be a double click
      }
    }
    if (c.rows > 3) {
      EXPECT_FLOAT_EQ(tournament->getScrollPercent(), 1.f);
      clickOn(in(root(), "CBtn_PageUp"));
      advance(0.4f);
      EXPECT_TRUE(shown(root(), "CBtn_PageDown"));
      // The limit of ten ends the loop even if the arrow up stayed visible, and the position check
      // below then fails instead of the test hanging.
      for (int i = 0; i < 10 && shown(root(), "CBtn_PageUp"); ++i) {
        clickOn(in(root(), "CBtn_PageUp"));
        advance(0.4f);
      }
      EXPECT_FLOAT_EQ(tournament->getScrollPercent(), 0.f);
    }
    // Closed so that the next case starts again from the lobby with a freshly opened view.
    clickOn(in(root(), "CBtn_Close"));
  }
}

TEST_F(TournamentViewTest, AFailedOrEmptyReplyOffersTheRetry) {
  CRVQOuterMatchView* tournament = openTournament();
  requests->take();
  LMFramework::LMEventParamBase refused;
  refused.m_nResultID = 4;
  // The refusal built above carries a result and no series, so the current match is set here to
  // connect it with the open tournament.
  LMMatchDataManager::getInstance()->setCurMatchId(kTournament);
  forwarder->EventProc(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_MATCH_SERIES, &refused, LMFramework::LMEventHandle::None());
  step();
  EXPECT_TRUE(shown(root(), "CBtn_Retry"));
  EXPECT_EQ(tournament->getListView()->getItems()->count(), 0u);
  clickOn(in(root(), "CBtn_Retry"));
  // Checked without a step in between: the button must vanish with the click, or an impatient
  // player could send the requests twice.
  EXPECT_FALSE(shown(root(), "CBtn_Retry"));
  EXPECT_EQ(requests->take(), (Log{"100304 1 0", "100310 1 0"}));
  // The loading sign has to lie inside the view's own container, where the rows will appear.
  ASSERT_NE(tournament->getLoadingSprite(), nullptr);
  ASSERT_NE(tournament->getLoadingSprite()->getPanel(), nullptr);
  EXPECT_EQ(tournament->getLoadingSprite()->getPanel()->getParent(), in(root(), "Pnl_Container"));
}

TEST_F(TournamentViewTest, TheNoticeLineCyclesThroughTheNotices) {
  CRVQOuterMatchView* tournament = openTournament();
  notices({"first", "second", "third"});
  ASSERT_NE(tournament->getRichMarquee(), nullptr);
  EXPECT_EQ(tournament->getMarqueeIndex(), 1) << "the second text first";
  EXPECT_EQ(tournament->getRichMarquee()->getParent(), in(root(), "Pnl_Marquee_rvq"));
  cocos2d::CCNode* first = tournament->getRichMarquee();
  const float width = static_cast<cocos2d::ui::Widget*>(first)->getContentSize().width;
  // The text travels 600 plus its own width at 50 a second, and 4.5 seconds are added. A text 100
  // wide would take 700 / 50 + 4.5 = 18.5 seconds.
  const float duration = (600.f + width) / 50.f + 4.5f;
  // Looks 0.3 seconds before the end, when the same text must still be there; the next advance
  // goes 0.2 seconds past it.
  advance(duration - 0.3f);
  EXPECT_EQ(tournament->getRichMarquee(), first);
  advance(0.5f);
  EXPECT_EQ(tournament->getMarqueeIndex(), 2);
  // Each notice gets a new widget, so a different address shows the change. The old one is
  // compared and not used.
  EXPECT_NE(tournament->getRichMarquee(), first);
  // A new reply replaces the text at once.
  notices({"only"});
  EXPECT_EQ(tournament->getMarqueeIndex(), 0);
  // An empty one leaves the line as it is.
  cocos2d::CCNode* shownText = tournament->getRichMarquee();
  // The stored notices are emptied first and the event sent by hand, so the view finds nothing to
  // show while the old text is still running.
  LMMatchDataManager::getInstance()->setMarqueeData({});
  LMFramework::LMEventParamBase empty;
  forwarder->EventProc(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_MATCH_GAME_NOTICE, &empty, LMFramework::LMEventHandle::None());
  step();
  EXPECT_EQ(tournament->getRichMarquee(), shownText);
}

TEST_F(TournamentViewTest, CloseGoesBackToTheMatchList) {
  openTournament();
  answerSeries(seriesOf(2));
  // State 6 makes the lobby reopen the tournament, so closing by hand has to set it back to 0 or
  // the view would return uninvited.
  outer()->setMatchViewState(6);
  clickOn(in(root(), "CBtn_Close"));
  EXPECT_FALSE(root()->isVisible());
  EXPECT_EQ(outer()->m_nMatchViewState, 0);
  EXPECT_EQ(recipient()->getCurrentView(), dialog());
  EXPECT_EQ(view()->getListView()->getItems()->count(), 0u) << "hidden: rows dropped";
}

TEST_F(TournamentViewTest, ARowsFeeDecidesHowItJoins) {
  struct Case {
    std::vector<TTicketInfo> fees;
    int owned;
    bool feeShown;
    std::string feeText;
    std::string confirmation;  // "" when the request goes at once
    std::string request;
  };
  // With two tickets owned, the ticket is offered for use. With none owned, the second fee, ten
  // diamonds, takes over. When the ticket is the sole fee and none is owned, no question is asked
  // and the request goes out at once. A fee of 0 is hidden and needs no consent either.
  const Case cases[] = {
      {{{E_TT_TICKET, 900, 1}}, 2, true, "x1,有2张", "Use 1 ticket for series?", "100307 join 901,5,1"},
      {{{E_TT_TICKET, 900, 1}, {E_TT_DIAMOND, 40000010, 10}},
       0,
       true,
       "x10",
       "Pay 10 diamonds for series?",
       "100307 join 901,5,1"},
      {{{E_TT_TICKET, 900, 1}}, 0, true, "x1,有0张", "", "100307 join 901,5,1"},
      {{{E_TT_DIAMOND, 40000010, 0}}, 0, false, "", "", "100307 join 901,5,1"},
  };
  openTournament();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feeText);
    ItemInfoManager::getInstance()->addItemCount(kTicketItem, 0);
    ItemInfoManager::getInstance()->setItemCount(kTicketItem, c.owned);
    // Reset for each case, since the click below must set it to 6 by itself.
    outer()->setMatchViewState(0);
    std::vector<SeriesSpec> specs = seriesOf(1, E_GST_CAN_JOIN);
    specs[0].tickets = c.fees;
    // Three days ahead keeps the start far off, so no countdown changes the row during the case.
    specs[0].startTime = now() + 3 * 86400;
    answerSeries(specs);
    CRVQMatchViewItem* row = tournamentRow(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(states(row), std::vector<int>{0});
    Widget* signUp = in(row->getItemWidget(), "CBtn_SignUp");
    EXPECT_EQ(shown(signUp, "Pnl_menpiao"), c.feeShown);
    if (c.feeShown) {
      EXPECT_EQ(text(signUp, "CLab_Fee"), c.feeText);
    }
    requests->take();
    clickOn(signUp);
    EXPECT_EQ(outer()->m_nMatchViewState, 6) << "back in the lobby the view reopens";
    if (!c.confirmation.empty()) {
      ASSERT_NE(dialogShown(), nullptr);
      EXPECT_EQ(text(dialogShown()->getRootWidget(), "Lab_Txt"), c.confirmation);
      // Nothing may be sent while the question is open; the request follows the click in the
      // dialog.
      EXPECT_EQ(requests->take(), Log{});
      clickOn(in(dialogShown()->getRootWidget(), "Btn_SignUp"));
      step(2);
    }
    EXPECT_EQ(requests->take(), Log{c.request});
    // The join's reply would take the lobby's loading cover away.
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING, nullptr);
    step();
  }
}

TEST_F(TournamentViewTest, ARowsTimeAndStateFollowItsGame) {
  struct Case {
    int status;
    int timeType;
    int startFromNow;
    std::vector<int> states;
    std::vector<int> times;
    const char* first;  // the first label of the time shown
  };
  // Seen from 10:00 on January 1, 1800 seconds ahead is today, 23 hours is 09:00 tomorrow, and
  // three days is January 4. 300 seconds is inside the countdown of 600, so the first label shows
  // "05" minutes. A running game stands at "00". The last two time types show neither buttons nor
  // time.
  const Case cases[] = {
      {E_GST_CREATED, 0, 1800, {1}, {1}, "今天"},
      {E_GST_CREATED, 1, 23 * 3600, {1}, {1}, "明天"},
      {E_GST_INIT, 0, 3 * 86400, {1}, {2}, "开始：1月4日"},
      {E_GST_READY, 0, 300, {0}, {0}, "05"},
      {E_GST_INGAME, 0, -60, {4}, {0}, "00"},
      {E_GST_END, 0, -7200, {5}, {1}, "今天"},
      {E_GST_CAN_JOIN, 2, 300, {}, {}, nullptr},
      {E_GST_CAN_JOIN, 3, 300, {}, {}, nullptr},
  };
  openTournament();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.timeType) + "/" + std::to_string(c.startFromNow));
    std::vector<SeriesSpec> specs = seriesOf(1, c.status);
    specs[0].timeType = c.timeType;
    specs[0].startTime = now() + 1 + c.startFromNow;
    specs[0].startCountdown = 600;
    answerSeries(specs);
    CRVQMatchViewItem* row = tournamentRow(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(states(row), c.states);
    EXPECT_EQ(times(row), c.times);
    if (c.first) {
      // The label depends on which panel is expected. Reading times[0] is fine here because the
      // cases with an empty list have a null label and do not get this far.
      const char* label = c.times[0] == 0 ? "CLab_Hour" : c.times[0] == 1 ? "CLab_Day" : "CLab_StartTime";
      EXPECT_EQ(text(row->getItemWidget(), label), c.first);
    }
    // A row needs its timer while the start lies ahead and can still change it: created and ready
    // games tick, while unopened, running and finished ones and the time types 2 and 3 do not.
    EXPECT_EQ(row->isTicking(), c.timeType < 2 && c.status != E_GST_INIT && c.status < E_GST_INGAME);
  }
}

TEST_F(TournamentViewTest, AnOpeningGameCountsDownAndAsksOnceAtTheStart) {
  openTournament();
  std::vector<SeriesSpec> specs = seriesOf(1, E_GST_CREATED);
  // Just beyond the 600 seconds of the countdown, so the row begins with the day panel and crosses
  // into the countdown while the test watches.
  specs[0].startTime = now() + 1 + 601;
  specs[0].startCountdown = 600;
  specs[0].joinCountdown = 0;
  answerSeries(specs);
  CRVQMatchViewItem* row = tournamentRow(0);
  EXPECT_EQ(times(row), std::vector<int>{1});
  requests->take();
  advance(1.0f);
  // Ten minutes before the start the game can be joined, in the row and in the data.
  EXPECT_EQ(row->getStatus(), E_GST_CAN_JOIN);
  // The change is made in the stored series as well; a row built again from that data would
  // otherwise fall back to the created state.
  EXPECT_EQ(LMMatchDataManager::getInstance()->getSeriesInfoById(901, 0).tCurGame.nStatus, E_GST_CAN_JOIN);
  EXPECT_EQ(states(row), std::vector<int>{0});
  EXPECT_EQ(times(row), std::vector<int>{0});
  // In the countdown CLab_Hour holds the minutes and CLab_Minute the seconds, so 600 seconds read
  // 10 and 00.
  EXPECT_EQ(text(row->getItemWidget(), "CLab_Hour"), "10");
  EXPECT_EQ(text(row->getItemWidget(), "CLab_Minute"), "00");
  advance(599.0f, 1.0f);
  advance(1.0f);
  // The row was updated many times on the way to the start, yet exactly one request for fresh
  // series may go out.
  EXPECT_EQ(requests->take(), Log{"100304 1 0"});
  EXPECT_FALSE(row->isTicking());
}

TEST_F(TournamentViewTest, AGameTheServerHasNotStartedByItsStartIsAskedForOnce) {
  openTournament();
  std::vector<SeriesSpec> specs = seriesOf(1, E_GST_READY);
  specs[0].startTime = now() + 1 + 2;
  specs[0].joined = 1;
  answerSeries(specs);
  requests->take();
  advance(3.0f);
  ASSERT_EQ(requests->take(), Log{"100304 1 0"});
  // The fresh series come a few seconds after the start with the game still waiting.
  clock.setWallMs(lm::WallMs() + 4000);
  // The same specs again, so the start time now lies in the past while the status is still ready.
  // A row that asked whenever its start had passed would ask again at each tick.
  answerSeries(specs);
  // Looked up anew because the reply may have replaced the row.
  CRVQMatchViewItem* row = tournamentRow(0);
  ASSERT_NE(row, nullptr);
  advance(5.0f);
  EXPECT_EQ(requests->take(), Log{}) << "no request a second while the server keeps the game waiting";
  EXPECT_FALSE(row->isTicking());
}

TEST_F(TournamentViewTest, NewYearsEveShowsTheNextDayAsADateRange) {
  clock.setWallMs(lmtest::SettableClock::kDefaultWallMs - 14 * 3600 * 1000LL);  // 2025-12-31 10:00 UTC
  openTournament();
  std::vector<SeriesSpec> specs = seriesOf(1, E_GST_CREATED);
  // The same 23 hours that read as tomorrow in January lead into another year here, and the row
  // falls back to the date panel.
  specs[0].startTime = now() + 23 * 3600;
  answerSeries(specs);
  EXPECT_EQ(times(tournamentRow(0)), std::vector<int>{2});
  EXPECT_EQ(text(tournamentRow(0)->getItemWidget(), "CLab_StartTime"), "开始：1月1日");
}

TEST_F(TournamentViewTest, TheRowsButtonsOpenTheDetailAndEnterTheGame) {
  openTournament();
  std::vector<SeriesSpec> specs = seriesOf(1, E_GST_READY);
  // Having joined a ready game turns the sign-up state into state 2, the one with the enter
  // button.
  specs[0].joined = 1;
  specs[0].startTime = now() + 3 * 86400;
  answerSeries(specs);
  CRVQMatchViewItem* row = tournamentRow(0);
  EXPECT_EQ(states(row), std::vector<int>{2});
  requests->take();
  // Left on another tab on purpose, so the check for tab 0 shows that opening the detail resets
  // it.
  detail()->setCurTab(2);
  clickOn(in(row->getItemWidget(), "CBtn_MatchDetail"));
  EXPECT_TRUE(detail()->getRoot()->isVisible());
  EXPECT_EQ(detail()->getCurTab(), 0);
  EXPECT_EQ(requests->take(), Log{"100305 901 0"});
  clickOn(in(detail()->getRoot(), "Btn_guanbi_MD"));
  clickOn(in(row->getItemWidget(), "CBtn_Enter"));
  // The request names series 901 and 5, the same value that stands behind the series id in the
  // join requests.
  EXPECT_EQ(requests->take(), Log{"100309 901 5"});
  EXPECT_EQ(outer()->m_nMatchViewState, 6);
}

}  // namespace
}  // namespace matchscreen
