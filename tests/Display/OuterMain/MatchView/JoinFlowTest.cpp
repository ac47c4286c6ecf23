// Joining and starting a match game from the match list: the cost confirmation, the join
// request, the server's replies (success with its dialog or the start at once, the sign-up
// prompt, the real-name requirement, the pay prompt, plain messages) and the start reply.
#include <gtest/gtest.h>

#include "Display/OuterMain/MatchView/MatchScreen.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "support/LogCapture.h"
#include "support/ScopedTimeZone.h"

namespace matchscreen {
namespace {

using cocos2d::ui::Widget;

// Drives the join and start of one match game from the row's button to the server's last reply,
// with the replies built by hand. openSeries() puts one series on the panel and empties the logs,
// signUp() presses its button, and answerJoin() or answerStart() feeds a reply into the
// match-series unit. What follows is read from three places: the requests sent, the local events
// heard and the dialog shown. Because take() empties a log, each check covers just what happened
// since the last take, so the order of the takes matters. A reply makes sense only after
// openSeries(), since the data it changes is that of series 801.
class JoinFlowTest : public MatchScreenFixture {
protected:
  void SetUp() override {
    MatchScreenFixture::SetUp();
    // The wall clock is fixed after the base set-up and before the match list arrives, so the
    // start dates worked out from it later are the same on each run.
    clock.setWallMs(lmtest::SettableClock::kDefaultWallMs + 10 * 3600 * 1000LL);  // 2026-01-01 10:00 UTC
    selfPlayer()->m_n64Diamond = 50;
    selfPlayer()->m_n64Bean = 5000;
    listMatches({{kMatch, 1, 0}});
  }
  // The item table is a singleton that outlives the test. It is emptied here so that the card one
  // test adds cannot give a name to a ticket in another.
  void TearDown() override {
    LMItemInfoConfig::getInstance()->clear();
    MatchScreenFixture::TearDown();
  }
  // The panel with series 801 (game 5) of that entry, waiting to be joined.
  LMMatchItem* openSeries(int diamonds, int status = E_GST_CAN_JOIN, int timeType = 0) {
    // Both logs are drained at the end, because opening the panel and answering the series leave
    // entries of their own that would spoil the exact comparisons in the tests. A diamonds value
    // of 0 makes the entry free, and any other value makes it paid.
    openMatchPanel();
    SeriesSpec s;
    s.id = 801;
    s.title = "Night Cup";
    s.status = status;
    s.timeType = timeType;
    s.scene = 1002;
    s.startTime = static_cast<int>(nowSeconds()) + 3 * 86400;  // 4 January, 10:00
    s.tickets = {{E_TT_DIAMOND, 40000010, diamonds}};
    answerSeries({s});
    requests->take();
    locals.take();
    return row(0);
  }
  // Picks the button the row is expected to show: index 2 for a paid entry, index 1 for a free
  // one. The choice comes from the held ticket data, so openSeries(2) leads to button 2 and
  // openSeries(0) to button 1. The row must exist, as it is used before the choice is made.
  void signUp() { clickOn(in(row(0)->getRow(), LMMatchItem::kButtons[row(0) && diamondsOf() ? 2 : 1])); }
  // Reads the first ticket without a check, so series 801 must be held with at least one ticket,
  // which openSeries() sees to.
  int diamondsOf() { return LMMatchDataManager::getInstance()->getSeriesInfoById(801, 0).vecTicketInfo[0].nNum; }
  // The join reply of the match-series unit.
  void answerJoin(int result, const char* message = "", int status = E_GST_CAN_JOIN) {
    auto answer = std::make_unique<MarloOlympicSvr::CRspJoinGame>();
    answer->nResultID = static_cast<int16_t>(result);
    answer->iSeriesId = 801;
    answer->iGameId = 5;
    answer->nResultStrLen = static_cast<int16_t>(std::strlen(message));
    std::memcpy(answer->szResultStr, message, std::strlen(message));
    answer->stCurGame.iStatus = status;
    answer->stCurGame.iId = 5;
    series->OnRspJoinGame(0, answer.get());
    step();
  }
  // The same split as in answerJoin(): transport result 0, server result inside. The scene in the
  // reply is the one the game is then entered with.
  void answerStart(int result, const char* message = "") {
    auto answer = std::make_unique<MarloOlympicSvr::CRspStartGame>();
    answer->nResultID = static_cast<int16_t>(result);
    answer->stSvrInfo.iSeriesId = 801;
    answer->stSvrInfo.iGameId = 5;
    answer->stSvrInfo.iSceneId = 1002;
    answer->nResultStrLen = static_cast<int16_t>(std::strlen(message));
    std::memcpy(answer->szResultStr, message, std::strlen(message));
    series->OnRspStartGame(0, answer.get());
    step();
  }
  // A missing manager counts as no dialog, so tests can compare with nullptr whether or not a
  // dialog was ever opened.
  static cocos2d::ui::LMDialogBase* dialogShown() {
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    return dialogs ? dialogs->getCurrentDialog() : nullptr;
  }
  // Gives nullptr when there is no dialog, no root widget or no part of that name, and leaves it
  // to the caller to tell these apart.
  static Widget* dialogPart(const char* name) {
    cocos2d::ui::LMDialogBase* dialog = dialogShown();
    return dialog && dialog->getRootWidget() ? dialog->getRootWidget()->getOffspringByName(name) : nullptr;
  }
  // The ASSERT leaves this helper alone and not the calling test, so after a missing button the
  // test runs on and its later checks may fail too. Two steps follow the click instead of the
  // usual one.
  void pressDialog(const char* name) {
    Widget* button = dialogPart(name);
    ASSERT_NE(button, nullptr) << name;
    clickOn(button);
    step(2);
  }

  // Dates are shown in local time, so the zone is pinned to UTC. Being members, zone and clock are
  // in place before SetUp() runs and are undone after TearDown().
  lmtest::ScopedTimeZone zone{"UTC0"};
  lmtest::ScopedClock clock;
};

// With a cost of 0 the click goes straight to the request, with no dialog between.
TEST_F(JoinFlowTest, AFreeEntryIsRequestedAtOnce) {
  openSeries(0);
  signUp();
  EXPECT_EQ(requests->take(), Log{"100307 join 801,5,1"});
  const Log heard = locals.take();
  // The event is counted and not just looked for, so that raising it twice would fail as well.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "100337"), 1);
  EXPECT_EQ(dialogShown(), nullptr);
}

// The click on a paid entry may send nothing by itself. The request leaves when the dialog's own
// button is pressed, and it then reads the same as for a free entry.
TEST_F(JoinFlowTest, APaidEntryIsConfirmedFirst) {
  openSeries(2);
  signUp();
  EXPECT_EQ(requests->take(), Log{});
  ASSERT_NE(dialogShown(), nullptr);
  EXPECT_EQ(dialogShown()->getDialogId(), NDisplay::CRecipientOuterMatchView::kDialogSignUp);
  EXPECT_EQ(text(dialogShown()->getRootWidget(), "Lab_Txt"), "Pay 2 diamonds for Night Cup?");
  pressDialog("Btn_SignUp");
  EXPECT_EQ(requests->take(), Log{"100307 join 801,5,1"});
}

// The reply carries a game that can be joined but is not ready, in a series of time type 0, so the
// success dialog comes up and no start request is due. It brings back no ticket entries, which is
// why the cost reads "free" and no balance event is heard.
TEST_F(JoinFlowTest, TheJoinedSeriesShowsItsDialogAndItsRow) {
  openSeries(0);
  signUp();
  answerJoin(0);
  const Log heard = locals.take();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "100338"), heard.end());
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "100505"), 0) << "nothing was paid";
  cocos2d::ui::LMDialogBase* dialog = dialogShown();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getDialogId(), NDisplay::CRecipientOuterMatchView::kDialogJoinSuccess);
  EXPECT_EQ(text(dialog->getRootWidget(), "Label_match_name"), "Night Cup");
  // Three days after 1 January 10:00 is 4 January 10:00, written as month/day without leading
  // zeros.
  EXPECT_EQ(text(dialog->getRootWidget(), "Label_match_time"), "on 1/4 10:00");
  EXPECT_EQ(text(dialog->getRootWidget(), "Label_match_cost"), "free");
  pressDialog("Btn_Known");
  EXPECT_EQ(dialogShown(), nullptr);
  // The join is kept in the match data as well as shown. The row is drawn from that data, so a
  // joined game that can still be joined moves from button 1 to button 5.
  EXPECT_EQ(LMMatchDataManager::getInstance()->getSeriesInfoById(801, 0).tCurGame.nIsAlreadyJoin, 1);
  ASSERT_NE(row(0), nullptr);
  EXPECT_EQ(rowButtons(row(0)), (std::vector<int>{5})) << "the rows are drawn again: joined, waiting";
}

// The cost text depends on the ticket type and on the item table. Item 900 is known as "card": two
// tickets read "2 x card", while five diamonds read "5card", number and name run together. Item
// 901 has no entry in the table, so the text falls back to "free".
TEST_F(JoinFlowTest, TheSuccessDialogNamesWhatWasPaid) {
  auto card = std::make_unique<ItemInfo>();
  card->m_nID = 900;
  card->m_sName = "card";
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(card));
  struct Case {
    TTicketNotice used;
    std::string cost;
  };
  for (const Case& c : {Case{{E_TT_TICKET, 900, 2, 0}, "2 x card"}, Case{{E_TT_DIAMOND, 900, 5, 0}, "5card"},
                        Case{{E_TT_TICKET, 901, 2, 0}, "free"}}) {
    SCOPED_TRACE(c.cost);
    // Each round answers the series afresh, because the join of the round before marked it as
    // joined and its row no longer offered the sign-up.
    openSeries(0);
    signUp();
    // The paid entries the reply brings back.
    auto answer = std::make_unique<MarloOlympicSvr::CRspJoinGame>();
    // The reply is filled in here because answerJoin() has no way to carry ticket entries.
    answer->iSeriesId = 801;
    answer->iGameId = 5;
    answer->stCurGame.iStatus = E_GST_CAN_JOIN;
    answer->nTicketLen = 1;
    answer->astTicket[0].iType = c.used.nType;
    answer->astTicket[0].iId = c.used.nId;
    answer->astTicket[0].iNum = c.used.nNum;
    // Drained between the click and the reply, so that the balance event counted below can come
    // from the reply alone.
    locals.take();
    series->OnRspJoinGame(0, answer.get());
    step();
    const Log heard = locals.take();
    // This holds for the unknown item 901 too: an entry in the reply is enough for the event, even
    // where the dialog can only say "free".
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "100505"), 1) << "the balances changed";
    ASSERT_NE(dialogShown(), nullptr);
    EXPECT_EQ(text(dialogShown()->getRootWidget(), "Label_match_cost"), c.cost);
    // Closes the dialog so that the next round cannot mistake it for its own.
    pressDialog("Btn_Known");
  }
}

// The ready state in the join reply replaces the success dialog with a start request and the
// entering tip. The scene is entered when the start reply comes, not on the join.
TEST_F(JoinFlowTest, AReadyGameStartsAtOnceWithTheEnteringTip) {
  openSeries(0);
  signUp();
  requests->take();
  answerJoin(0, "", E_GST_READY);
  EXPECT_EQ(dialogShown(), nullptr) << "no success dialog";
  EXPECT_EQ(requests->take(), Log{"100309 801 5"});
  ASSERT_NE(recipient()->getLoadingWidget(), nullptr);
  EXPECT_TRUE(recipient()->getLoadingWidget()->isVisible());

  // The capture starts after the join, so the EnterGame line it finds belongs to the start reply.
  lmtest::LogCapture logs;
  locals.take();
  answerStart(0);
  EXPECT_FALSE(LMDataManager::GetInstancePtr()->getInGameUserData()->m_bIsReplay);
  EXPECT_TRUE(logs.contains("EnterGame unSceneID:1002  shLifeStyle = 3"));
  const Log heard = locals.take();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "100337"), 0) << "the tip shows already";

  // The game scene's answer hides the tip.
  LMFramework::LMEventParamBase entered;
  entered.nParam1 = 1;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_PINGO_ENTER_GAME_RSP, &entered);
  EXPECT_FALSE(recipient()->getLoadingWidget()->isVisible());
}

// A game that is ready, and a series of the challenge time type (3) whatever its game's state,
// start at once on the join's success; any other joined game shows the success dialog.
TEST_F(JoinFlowTest, AReadyGameOrAChallengeSeriesStartsOnTheJoinOthersShowTheDialog) {
  const struct {
    const char* what;
    int status;
    int timeType;
    bool starts;
  } kCases[] = {
      {"ready game", E_GST_READY, 0, true},
      {"challenge series, game not ready", E_GST_CAN_JOIN, E_SERIES_TIMETYPE_OLYMPIC_CHALLENGE, true},
      {"other series, game not ready", E_GST_CAN_JOIN, 1, false},
  };
  // The series is opened as joinable in each round, so the row offers its free sign-up. The status
  // of the case travels in the join reply, and the time type in the series itself.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    openSeries(0, E_GST_CAN_JOIN, c.timeType);
    signUp();
    requests->take();
    answerJoin(0, "", c.status);
    EXPECT_EQ(requests->take(), c.starts ? Log{"100309 801 5"} : Log{});
    cocos2d::ui::LMDialogBase* dialog = dialogShown();
    EXPECT_EQ(dialog == nullptr, c.starts);
    if (dialog) {
      EXPECT_EQ(dialog->getDialogId(), NDisplay::CRecipientOuterMatchView::kDialogJoinSuccess);
      pressDialog("Btn_Known");
    }
    ASSERT_NE(recipient()->getLoadingWidget(), nullptr);
    EXPECT_EQ(recipient()->getLoadingWidget()->isVisible(), c.starts);
    // No game scene answers here to hide the tip, so it is hidden by hand. Otherwise the tip left
    // by the second case would still show in the third, which expects it hidden.
    recipient()->getLoadingWidget()->setVisible(false);
  }
}

TEST_F(JoinFlowTest, ARefusedStartShowsTheServersText) {
  // A join reply of a ready game starts it with the entering tip.
  openSeries(0);
  signUp();
  answerJoin(0, "", E_GST_READY);
  ASSERT_TRUE(recipient()->getLoadingWidget()->isVisible());
  // The join has raised events of its own. Draining them makes the 100338 found below the work of
  // the refusal.
  locals.take();
  answerStart(7, "not now");
  EXPECT_FALSE(recipient()->getLoadingWidget()->isVisible());
  ASSERT_NE(dialogShown(), nullptr);
  // The refusal's dialog takes the server's result code as its id, so 7 comes back as dialog 7.
  EXPECT_EQ(dialogShown()->getDialogId(), 7);
  EXPECT_EQ(text(dialogShown()->getRootWidget(), "Label_neir_tips"), "not now");
  const Log heard = locals.take();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "100338"), heard.end());
}

TEST_F(JoinFlowTest, AStartThatGetsNoAnswerLiftsTheEnteringTip) {
  // The format text is set by the test. Its %d takes the transport's result, since there is no
  // reply to take a server text from.
  outer()->m_mapStringInfo[240] = "start failed (%d)";
  openSeries(0);
  signUp();
  answerJoin(0, "", E_GST_READY);
  ASSERT_TRUE(recipient()->getLoadingWidget()->isVisible());
  // Switched off beforehand, so that finding it on at the end proves that the failed start turned
  // it back on.
  LMMatchDataManager::getInstance()->setIsCanShowMatchRemind(false);
  requests->take();
  locals.take();
  // The start request timed out: the match handler hands over the transport's result alone.
  series->OnRspStartGame(123060011, nullptr);
  step();
  EXPECT_FALSE(recipient()->getLoadingWidget()->isVisible()) << "the tip no longer covers the lobby";
  ASSERT_NE(dialogShown(), nullptr);
  EXPECT_EQ(dialogShown()->getDialogId(), 123060011);
  EXPECT_EQ(text(dialogShown()->getRootWidget(), "Label_neir_tips"), "start failed (123060011)");
  const Log heard = locals.take();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "100338"), heard.end());
  EXPECT_TRUE(LMMatchDataManager::getInstance()->getIsCanShowMatchRemind()) << "as after a refused start";
  pressDialog("Btn_queding_tips");
  EXPECT_EQ(dialogShown(), nullptr);
  // Closing the message sends nothing, so a timed-out start is not repeated by itself.
  EXPECT_EQ(requests->take(), Log{});
}

TEST_F(JoinFlowTest, AJoinThatGetsNoAnswerLiftsTheEnteringTipAndSaysSo) {
  // A failed join reads text 239, where a failed start reads 240.
  outer()->m_mapStringInfo[239] = "join failed (%d)";
  openSeries(0);
  signUp();
  // Makes sure the join had really been sent, so that the missing answer belongs to a request in
  // flight.
  ASSERT_EQ(requests->take(), Log{"100307 join 801,5,1"});
  locals.take();
  // The join request timed out: the match handler hands over the transport's result alone.
  series->OnRspJoinGame(123060011, nullptr);
  step();
  const Log heard = locals.take();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "100338"), heard.end()) << "the entering tip goes";
  ASSERT_NE(dialogShown(), nullptr);
  EXPECT_EQ(dialogShown()->getDialogId(), 123060011);
  EXPECT_EQ(text(dialogShown()->getRootWidget(), "Label_neir_tips"), "join failed (123060011)");
  // The join flag is set by a reply that succeeded, not by sending the request. It is therefore
  // still 0 here, and the player can try again.
  EXPECT_EQ(LMMatchDataManager::getInstance()->getSeriesInfoById(801, 0).tCurGame.nIsAlreadyJoin, 0);
  pressDialog("Btn_queding_tips");
  EXPECT_EQ(dialogShown(), nullptr);
  EXPECT_EQ(requests->take(), Log{});
  ASSERT_NE(row(0), nullptr);
  EXPECT_EQ(rowButtons(row(0)), (std::vector<int>{1})) << "the row still offers the sign-up";
}

// Goes through the server's result codes one after another on the same series: 16630 asks to sign
// up, 16641 asks for the real name, 16661 asks for payment, and 12 stands for any other code. Each
// part builds on the state the one before left behind.
TEST_F(JoinFlowTest, TheServersPromptsLeadOn) {
  // The sign-up prompt asks again with the previous cost: the confirmation comes first.
  openSeries(2);
  signUp();
  pressDialog("Btn_SignUp");
  requests->take();
  answerJoin(16630, "sign up now?");
  ASSERT_NE(dialogShown(), nullptr);
  EXPECT_EQ(dialogShown()->getDialogId(), 16630);
  EXPECT_EQ(text(dialogShown()->getRootWidget(), "Lab_Txt"), "sign up now?");
  // The prompt keeps the series and the game it was about, as its button has to send a join
  // without a row being pressed again.
  EXPECT_EQ(recipient()->getPendingSeriesId(), 801);
  EXPECT_EQ(recipient()->getPendingGameId(), 5);
  pressDialog("Btn_SignUp");
  EXPECT_EQ(requests->take(), Log{"100307 join 801,5,0"}) << "the confirmed join left no cost";

  // The real-name requirement opens the registration, asking for the phone.
  locals.take();
  // No dialog shows the text of this reply. The registration is opened by a local event instead.
  answerJoin(16641, "real name");
  EXPECT_EQ(dialogShown(), nullptr);
  const Log heard = locals.take();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "100559 n0,0,0 u0 b1"), heard.end());

  // Too few diamonds: the pay prompt offers the shop with the last diamond entry's number.
  LMMatchDataManager::getInstance()->setUseTicketInfo(
      {{E_TT_DIAMOND, 0, 7, 0}, {E_TT_TICKET, 5, 1, 0}, {E_TT_DIAMOND, 0, 9, 0}, {E_TT_LARKBEAN, 0, 3, 0}});
  // The list set above holds diamond entries of 7 and 9 and ends with a bean entry of 3. The shop
  // event must carry 9, which shows that the last entry of the diamond type counts and not the
  // last of the list.
  answerJoin(16661, "pay first");
  ASSERT_NE(dialogShown(), nullptr);
  EXPECT_EQ(text(dialogShown()->getRootWidget(), "Lab_Txt"), "pay first");
  // Drained after the prompt is up, so the shop event found next comes from its button.
  locals.take();
  pressDialog("Btn_GoToCharge");
  const Log shop = locals.take();
  EXPECT_NE(std::find(shop.begin(), shop.end(), "100199 n9,0,0 u0 b0"), shop.end());

  // Anything else: the server's text.
  answerJoin(12, "closed");
  ASSERT_NE(dialogShown(), nullptr);
  EXPECT_EQ(text(dialogShown()->getRootWidget(), "Label_neir_tips"), "closed");
  pressDialog("Btn_queding_tips");
  // The requests were last taken after the sign-up prompt, so this one check covers the real-name
  // reply, the pay prompt and the plain message: none of them sent anything.
  EXPECT_EQ(requests->take(), Log{});
}

}  // namespace
}  // namespace matchscreen
