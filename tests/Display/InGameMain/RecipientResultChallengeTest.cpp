// The challenge match's result board at a challenge table: the result message through the real
// result unit, the match's ranking through the match server's message, the board's show and its
// close on engine time, a new deal, and the final board's end.
#include <gtest/gtest.h>

#include "Data/Sub/CommonInfoManager.h"
#include "ModeBoardFixture.h"
#include "engine/ui/reader/ActionManager.h"

namespace {

using modeboard::Log;

class RecipientResultChallengeTest : public modeboard::ModeBoardFixture {
protected:
  void SetUp() override {
    ModeBoardFixture::SetUp();
    LMOuterGameData* outer = store()->getOuterGameData();
    outer->m_mapStringInfo[57] = "%d连胜";
    outer->m_mapStringInfo[324] = "Streak ended";
    outer->m_mapStringInfo[325] = "Lost";
  }
  // A challenge table whose match has 300 players, the player ranked 12th, last ranked 10th.
  void atChallengeTable() {
    atModeTable(kChallengeMode);
    ASSERT_NE(challenge, nullptr);
    LMChallengeData* match = store()->getChallengeData();
    match->m_matchInfo.iTotalPeople = 300;
    match->m_matchIntro.aaiSeatEntry[0][0] = 12;
    for (int v = 0; v < 3; ++v) match->m_matchIntro.aiResultValue[v] = 10;
  }
  // A match result: score changes, with the seats' match totals 1500 / 900 / 600.
  GameSvr::TableMsg matchResult(const int64_t (&scores)[3]) {
    GameSvr::TableMsg msg = result(scores);
    const int32_t totals[3] = {1500, 900, 600};
    for (int c = 0; c < 3; ++c) msg.stBody.stResult.aiTotalScore[c] = totals[c];
    return msg;
  }
  void closeBoard() {
    steps(7.1f);
    log.clear();
  }
};

// The rank out of the match's players, and its rise or fall once the ranking has come (not
// before: no change is known yet); the ranking fills the open board again.
TEST_F(RecipientResultChallengeTest, RankAndItsChangeFollowTheMatchRanking) {
  atChallengeTable();
  const struct {
    const char* what;
    bool ranked;
    int32_t newRank;
    bool up;
    bool down;
  } kCases[] = {{"no ranking yet", false, 0, false, false},
                {"unchanged", true, 10, false, false},
                {"better", true, 7, true, false},
                {"worse", true, 13, false, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (int v = 0; v < 3; ++v) store()->getChallengeData()->m_matchIntro.aiResultValue[v] = 10;
    inject(matchResult({30, -15, -15}));
    EXPECT_EQ(textOf(onBoard("Bmf_Rank")), "12");
    EXPECT_EQ(textOf(onBoard("Bmf_Count")), "300");
    if (c.ranked) {
      store()->getChallengeData()->m_matchIntro.aaiSeatEntry[0][0] = c.newRank;
      injectRanking({{0, c.newRank}, {1, 40}, {2, 41}});
      EXPECT_EQ(textOf(onBoard("Bmf_Rank")), std::to_string(c.newRank)) << "filled again";
    }
    EXPECT_EQ(shownOnBoard("Img_Up"), c.up);
    EXPECT_EQ(shownOnBoard("Img_Down"), c.down);
    store()->getChallengeData()->m_matchIntro.aaiSeatEntry[0][0] = 12;
    closeBoard();
  }
}

// The seats' lines in the panel of the match's kind: names whole, beans, points, totals by view
// chair, the landlord's mark; a kind other than with or without beans shows neither panel.
TEST_F(RecipientResultChallengeTest, LinesFillThePanelOfTheMatchKind) {
  atChallengeTable();
  seat(0)->SetNickname("A challenger with a long name");
  seat(1)->SetNickname("Lord");
  seat(2)->SetNickname("Partner");
  seat(1)->m_bLord = true;
  const struct {
    int type;
    const char* shown;
    const char* hidden;
    const char* animation;
  } kCases[] = {{0, "Pnl_Bean", "Pnl_NoBean", "Panel_jiesuan_WithBean"},
                {1, "Pnl_NoBean", "Pnl_Bean", "Panel_jiesuan_WithoutBean"},
                {2, nullptr, nullptr, nullptr}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    store()->getInGameUserData()->m_nMatchResultType = c.type;
    inject(matchResult({-200, 400, -200}));
    if (!c.shown) {
      EXPECT_FALSE(shownOnBoard("Pnl_Bean"));
      EXPECT_FALSE(shownOnBoard("Pnl_NoBean"));
      closeBoard();
      continue;
    }
    EXPECT_TRUE(shownOnBoard(c.shown));
    EXPECT_FALSE(shownOnBoard(c.hidden));
    cocos2d::ui::Widget* panel = onBoard(c.shown);
    const auto line = [panel](int i, const char* name) {
      cocos2d::ui::Widget* detail = panel->getOffspringByName(("Pnl_Detail" + std::to_string(i)).c_str());
      return detail ? detail->getOffspringByName(name) : nullptr;
    };
    // The player, his partner, then the landlord.
    EXPECT_EQ(textOf(line(1, "Lbl_Name")), "A challenger with a long name");
    EXPECT_EQ(textOf(line(2, "Lbl_Name")), "Partner");
    EXPECT_EQ(textOf(line(3, "Lbl_Name")), "Lord");
    EXPECT_EQ(textOf(line(1, "Lbl_Bean")), "-200");
    EXPECT_EQ(textOf(line(3, "Lbl_Point")), "400");
    EXPECT_EQ(textOf(line(1, "Lbl_Total")), "1500");
    EXPECT_EQ(textOf(line(2, "Lbl_Total")), "600");
    EXPECT_EQ(textOf(line(3, "Lbl_Total")), "900");
    EXPECT_FALSE(line(1, "Img_Lord")->isVisible());
    EXPECT_TRUE(line(3, "Img_Lord")->isVisible());
    steps(2.05f);
    cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
    for (const char* animation : {"Panel_jiesuan_WithBean", "Panel_jiesuan_WithoutBean"}) {
      cocos2d::extension::ActionObject* action = actions->getActionByName("ResultLoseChallenge.json", animation);
      ASSERT_NE(action, nullptr) << animation;
      EXPECT_EQ(action->isPlaying(), std::string(animation) == c.animation) << animation;
    }
    closeBoard();
  }
}

// The streak: 0 or 1 wins the victory text, more the streak text with the count; a loss after a
// won round ends a streak.
TEST_F(RecipientResultChallengeTest, StreakTextsFollowTheWinsInARow) {
  atChallengeTable();
  const struct {
    int count;
    const char* text;
  } kWins[] = {{0, "胜利"}, {1, "胜利"}, {2, "2连胜"}, {3, "3连胜"}};
  for (const auto& c : kWins) {
    SCOPED_TRACE(c.count);
    GameSvr::TableMsg msg = matchResult({60, -30, -30});
    msg.stBody.stResult.aiContinueWinCount[0] = c.count;
    inject(msg);
    EXPECT_EQ(board->getResultLayout(), board->getWinLayout());
    EXPECT_EQ(textOf(onBoard("Lbl_ContinueWin")), c.text);
    closeBoard();
  }
  for (bool lastWon : {true, false}) {
    SCOPED_TRACE(lastWon);
    GameSvr::TableMsg msg = matchResult({-60, 30, 30});
    msg.stBody.stResult.bLastRoundWin = lastWon ? 1 : 0;
    inject(msg);
    EXPECT_EQ(board->getResultLayout(), board->getLoseLayout());
    EXPECT_EQ(textOf(onBoard("Lbl_ContinueEnd")), lastWon ? "Streak ended" : "Lost");
    closeBoard();
  }
}

// One preparation per result; the show two seconds on; the close five seconds after the show,
// also while the spring still plays; the panels after the board still hear the result.
TEST_F(RecipientResultChallengeTest, OneShowPerResultAndTheCloseFiveSecondsAfterTheShow) {
  atChallengeTable();
  inject(matchResult({100, -50, -50}));
  EXPECT_EQ(only({"table 8/100530", "after 10/100344"}), (Log{"table 8/100530", "after 10/100344"}));
  EXPECT_EQ(layoutsUnderBody("Panel_ResultWinChallenge"), 1);
  steps(2.05f);
  EXPECT_EQ(events(), (Log{"table 8/100530", "bus 100532", "lm_MusicController 7,100236 2 MusicEx/MusicEx_Win.m4a",
                           "table 8/100531"}));
  EXPECT_TRUE(board->getResultLayout()->isVisible());
  log.clear();
  steps(4.9f);
  EXPECT_TRUE(board->getResultLayout()->isVisible());
  steps(0.2f);
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  EXPECT_EQ(only({"table 8/100533", "bus 100533"}), (Log{"table 8/100533", "bus 100533"}));
  EXPECT_TRUE(only({"table 9/100300"}).empty()) << "no start button at a match table";
  log.clear();

  // A won spring: the board closes while the spring plays and does not show at its end.
  inject(matchResult({100, -50, -50}));
  GameSvr::TableMsg spring = matchResult({100, -50, -50});
  spring.stBody.stResult.bSpring = 1;
  log.clear();
  inject(spring);
  steps(2.05f);
  cocos2d::ui::Widget* springPanel = control("Panel_chuntian");
  ASSERT_NE(springPanel, nullptr);
  EXPECT_TRUE(springPanel->isVisible());
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  // A spring that plays longer than the board's five seconds.
  cocos2d::extension::ActionObject* springAction =
      cocos2d::extension::ActionManager::shareManager()->getActionByName("chuntian_1.json", "Panel_chuntian_donghua");
  ASSERT_NE(springAction, nullptr);
  ASSERT_TRUE(springAction->isPlaying());
  springAction->pause();
  steps(5.0f);
  EXPECT_FALSE(springPanel->isVisible());
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  EXPECT_EQ(only({"table 8/100533"}).size(), 1u);
  springAction->resume();
  steps(3.0f);
  EXPECT_FALSE(springAction->isPlaying());
  EXPECT_FALSE(board->getResultLayout()->isVisible()) << "the spring's end shows nothing after the close";
  EXPECT_TRUE(only({"bus 100532"}).empty());
}

// The experience bar of a won match game runs when the seat lines' beans animation ends: a
// level gained counts up and opens the level-up panel once; a match kind without a lines
// animation leaves the bar where the old level put it and announces nothing.
TEST_F(RecipientResultChallengeTest, BeansAnimationsEndRunsTheExperienceBarToTheLevelUp) {
  atChallengeTable();
  const struct {
    int type;
    bool runs;
  } kCases[] = {{0, true}, {1, true}, {2, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    store()->getInGameUserData()->m_nMatchResultType = c.type;
    inject(levelled(matchResult({60, -30, -30}), 3, 70, 4, 40));
    auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(onBoard("Ldb_Exp"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 70);
    EXPECT_EQ(textOf(onBoard("Lbl_Lv")), "LV.3");
    steps(2.05f);
    ASSERT_TRUE(board->getResultLayout()->isVisible());
    EXPECT_EQ(bar->getPercent(), 70) << "still waiting for the beans animation";
    steps(3.0f);
    EXPECT_EQ(textOf(onBoard("Lbl_Lv")), c.runs ? "LV.4" : "LV.3");
    EXPECT_EQ(only({"bus 100470"}).size(), c.runs ? 1u : 0u);
    cocos2d::ui::Layout* panel = levelUp->getPanel();
    EXPECT_EQ(panel && panel->isVisible(), c.runs);
    if (c.runs) {
      EXPECT_EQ(textOf(onLevelUp("Bmf_Lv")), "4");
      clickOn(onLevelUp("Btn_GetReward"));
      EXPECT_FALSE(panel->isVisible());
    } else {
      EXPECT_EQ(bar->getPercent(), 70);
    }
    closeBoard();
  }
}

// The board's own buttons: the report button where the configuration lists the scene, asking
// for the report form and leaving the board up; the close button closes it at once and asks for
// the start button, and the five-second close then finds nothing to close.
TEST_F(RecipientResultChallengeTest, CloseAndReportButtonsOfTheBoard) {
  atChallengeTable();
  LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  for (bool won : {true, false}) {
    SCOPED_TRACE(won);
    for (bool listed : {false, true}) {
      SCOPED_TRACE(listed);
      common->setResultComplain(listed ? "7," + std::to_string(store()->getInGameUserData()->getSceneID()) : "7");
      round()->m_nLastRoundEndClicked = 9;
      const int64_t wonScores[3] = {60, -30, -30};
      const int64_t lostScores[3] = {-60, 30, 30};
      inject(won ? matchResult(wonScores) : matchResult(lostScores));
      steps(2.05f);
      ASSERT_TRUE(board->getResultLayout()->isVisible());
      EXPECT_EQ(shownOnBoard("Btn_Inform"), listed);
      log.clear();
      if (listed) {
        clickOn(onBoard("Btn_Inform"));
        EXPECT_EQ(only({"table 8/100550"}), (Log{"table 8/100550"}));
        EXPECT_TRUE(board->getResultLayout()->isVisible()) << "the board stays";
      }
      steps(0.4f);
      clickOn(onBoard("Btn_Close"));
      EXPECT_FALSE(board->getResultLayout()->isVisible());
      EXPECT_EQ(only({"table 9/100300", "bus 100533"}), (Log{"bus 100533", "table 9/100300 n0"}));
      EXPECT_EQ(round()->m_nLastRoundEndClicked, 0u);
      log.clear();
      steps(5.5f);
      EXPECT_TRUE(only({"bus 100533", "table 9/100300"}).empty()) << "the close timer finds the board closed";
    }
  }
  common->setResultComplain("");
}

// A new deal closes the open board; the final board's end clears the table's card panels.
TEST_F(RecipientResultChallengeTest, ANewDealClosesTheBoardAndTheFinalBoardsEndClearsTheCards) {
  atChallengeTable();
  inject(matchResult({-40, 20, 20}));
  steps(2.05f);
  ASSERT_TRUE(board->getResultLayout()->isVisible());
  log.clear();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GAMEMSG_DEALCARD, nullptr);
  step();
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  EXPECT_EQ(only({"table 8/100533"}).size(), 1u);
  steps(5.5f);
  EXPECT_EQ(only({"table 8/100533"}).size(), 1u) << "the close timer finds the board closed";

  dealOwnHand({3, 4, 5, 20, 21});
  ASSERT_EQ(cardPanel("Panel_selfHand_card")->getCardChildrenCount(), 5);
  announce(LOCAL_EVENT_RECIPIENT_CHALLENGE_FINAL_SHOW_FINISH);
  for (const char* name : {"Panel_selfHand_card", "Panel_rightMing_card", "Panel_leftMing_card", "Panel_selfGive_card"})
    EXPECT_EQ(cardPanel(name)->getCardChildrenCount(), 0) << name;
}

// The next game coming before the board showed (a new deal, its start) ends the board there: its
// close is announced once and it neither shows nor plays its jingle over the new game.
TEST_F(RecipientResultChallengeTest, TheNextGameBeforeTheShowEndsTheBoardUnshown) {
  atChallengeTable();
  for (bool deal : {true, false}) {
    SCOPED_TRACE(deal ? "a new deal" : "the game's start");
    inject(matchResult({-40, 20, 20}));
    steps(1.0f);
    log.clear();
    if (deal) {
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GAMEMSG_DEALCARD, nullptr);
      step();
    } else {
      GameSvr::TableMsg start;
      start.iMsgType = 101;
      inject(start);
    }
    EXPECT_EQ(only({"table 8/100533", "bus 100533"}), (Log{"table 8/100533", "bus 100533"}));
    EXPECT_EQ(round()->m_bResultClosed, deal) << "a game's start clears the closed mark";
    log.clear();
    // Through the moments it would have shown and closed itself.
    for (float second = 0; second < 8.0f; second += 0.25f) {
      steps(0.25f);
      ASSERT_FALSE(board->getResultLayout()->isVisible()) << second;
    }
    EXPECT_EQ(events(), Log{});
  }
}

// The shipped panel lists of the bankrupt and challenge modes: the result brings the mode's own
// board (no normal one), which closes itself after its seconds and lets the table go on.
TEST_F(RecipientResultChallengeTest, ShippedListsEndOnTheModesBoardWhichClosesItself) {
  const struct {
    int mode;
    const char* board;
    float closeAfter;
    bool asksStart;
  } kCases[] = {{kBankruptMode, "Panel_ResultWinBankrupt", 7.1f, true},
                {kChallengeMode, "Panel_ResultWinChallenge", 7.1f, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    atShippedTable(c.mode);
    round()->m_nLastRoundEndClicked = 9;
    injectResult({6, -8, 2});
    steps(2.05f);
    cocos2d::ui::Widget* shown = bodyPanel(c.board);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(bodyPanel("Panel_ResultWinLeisure"), nullptr) << "no normal board at this table";
    steps(c.closeAfter - 2.05f);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(only({"bus 100533"}).size(), 1u);
    EXPECT_EQ(round()->m_nLastRoundEndClicked, c.asksStart ? 0u : 9u);
    leaveTheTable();
    log.clear();
  }
}

}  // namespace
