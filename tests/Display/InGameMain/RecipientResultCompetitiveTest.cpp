// The ranked result board at the ranked table: filled from the points, drops and result
// messages, its win and lose sequences driven by the layouts' timelines and the guide's
// answers, the skip, the end buttons, the streak item and the relive with its dialogs.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "RankedBoardFixture.h"
#include "support/AvatarSkillTableWriter.h"
#include "support/KelpTableWriter.h"
#include "support/LogCapture.h"

namespace {

using rankedboard::Log;

// The tests share one path: rankedResult hands a result to the table and has the board prepared,
// toShownBoard brings it up, and a click on Pnl_Layout skips the running sequence to its end
// state. board->afterClose() ends a board so that a loop can prepare the next one. sequence() and
// takeRequests() hand over what was heard since their last call, so a bare call to either drops
// earlier entries before an exact comparison.
class RecipientResultCompetitiveTest : public rankedboard::RankedBoardFixture {
protected:
  // A lost round without hearts, shown to its end: the paid relive (diamonds enough) is offered.
  void toPaidReliveOffer() {
    // The lost round itself takes a heart, so 1 here becomes 0 on the board, and the relive is
    // offered at 0.
    fight().iCurHeart = 1;
    // A total of 0 would make the relive free; 1 makes it a paid one.
    fight().iTotalReliveCnt = 1;
    // With no relive made in this run, the first price applies and the limit is not reached.
    fight().iReliveCount = 0;
    seat(0)->m_n64Diamond = 100;
    rankedResult(false, 0);
    toShownBoard();
    // The skip leads straight to the end state, where Btn_Relive can be clicked without waiting
    // for the heart animation.
    clickOn(onBoard("Pnl_Layout"));
  }
};

// Each case is checked on the prepared board, before it is shown, so the values come from the fill
// and not from the animations.
TEST_F(RecipientResultCompetitiveTest, WinBoardFillsTitleBonusesAndRewards) {
  struct Case {
    const char* what;
    int streak;
    int spring;
    // Bonuses are in hundredths of a percent: 1500 reads 15%, 1250 reads 12.5% and 300 reads 3%.
    // The same figure is labelled as a first win at a streak of 1 and as a streak bonus at 3.
    int roundWin;
    int scene;
    std::vector<int32_t> drops;
    const char* title;
    // The number of bonuses that are not zero picks the layout, so two bonuses use Pnl_Addtion02;
    // 0 means that none of the five layouts shows.
    int bonusLayout;
    std::vector<std::string> bonusTexts;
    // The number of drops picks the layout in the same way: three drops, even equal ones, use
    // Pnl_Inner03.
    int rewardLayout;
  };
  // The last case has a streak of 3 and a spring together: the spring takes the title, while the
  // bonus still speaks of the streak.
  const Case cases[] = {
      {"first win, two bonuses", 1, 0, 1500, 1250, {}, "胜利", 2, {" 首胜15%", " 场次12.5%"}, 0},
      {"a streak of 2, no bonus", 2, 0, 0, 0, {700, 700, 700}, "2连胜", 0, {}, 3},
      {"a streak of 3 on a spring", 3, 1, 300, 0, {700}, "春天", 1, {" 连胜3%"}, 1},
  };
  atRankedTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    streak = c.streak;
    bonuses[0] = c.roundWin;
    bonuses[1] = c.scene;
    rankedResult(true, 120, c.drops, c.spring);
    EXPECT_EQ(board->getCurLayoutJson(), "ResultWinCompetitive.json");
    EXPECT_EQ(text("LabBMF_Title"), c.title);
    // The run's score already includes this game when the board is filled: 1000 became 1120, and
    // 1120 - 120 gives the 1000 shown.
    EXPECT_EQ(text("LabBMF_Score"), std::to_string(fight().iCurScore - 120)) << "the score before this game";
    // The score won starts at 0 because the sequence rolls it up later.
    EXPECT_EQ(textIn("Pnl_Content01", "LabBMF_CurGetScore"), "0");
    EXPECT_EQ(text("Lbl_GainBean"), "+100");
    EXPECT_EQ(textIn("Pnl_Buttons", "CLab_MingMulti"), "x5") << "no show-cards skill";
    // All five layouts are checked, so one left visible beside the right one fails as well.
    for (int i = 1; i <= 5; ++i) {
      const std::string name = "Pnl_Addtion0" + std::to_string(i);
      EXPECT_EQ(visibleIn("Pnl_Addtion", name.c_str()), i == c.bonusLayout) << name;
    }
    // Items in a layout are numbered from 1, so text k belongs to Pnl_Item0(k + 1).
    for (size_t k = 0; k < c.bonusTexts.size(); ++k) {
      cocos2d::ui::Widget* layout = onBoard(("Pnl_Addtion0" + std::to_string(c.bonusLayout)).c_str());
      cocos2d::ui::Widget* item = layout->getOffspringByName(("Pnl_Item0" + std::to_string(k + 1)).c_str());
      EXPECT_EQ(textOf(item->getOffspringByName("Lab_Txt")), c.bonusTexts[k]);
    }
    for (int j = 1; j <= 3; ++j) {
      const std::string name = "Pnl_Inner0" + std::to_string(j);
      EXPECT_EQ(visibleIn("Img_Inner", name.c_str()), j == c.rewardLayout) << name;
    }
    // Without drops there is no layout to look into; the name would come out as Pnl_Inner00.
    if (c.rewardLayout > 0) {
      cocos2d::ui::Widget* shown = onBoard(("Pnl_Inner0" + std::to_string(c.rewardLayout)).c_str());
      cocos2d::ui::Widget* first = shown->getOffspringByName("Img_Item01");
      // The picture carries the drop's id as its user data.
      EXPECT_EQ(first->getUserDataInt(), 700u);
      EXPECT_TRUE(first->isTouchEnabled());
    }
    ASSERT_NE(ranked->getScoreBar(), nullptr) << "the win fill makes the score bar";
    board->afterClose();
    // The result raised the run's score; it goes back to 1000 so that each case starts from the
    // same figure.
    fight().iCurScore = 1000;
  }
}

// An unknown drop still counts when the layout is picked: {999, 700} opens the layout for two, and
// 700 stays in the second slot instead of moving up into the first.
TEST_F(RecipientResultCompetitiveTest, AnUnknownDropKeepsItsPicture) {
  atRankedTable();
  rankedResult(true, 50, {999, 700});
  cocos2d::ui::Widget* shown = onBoard("Pnl_Inner02");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  cocos2d::ui::Widget* unknown = shown->getOffspringByName("Img_Item01");
  cocos2d::ui::Widget* known = shown->getOffspringByName("Img_Item02");
  EXPECT_EQ(unknown->getUserDataInt(), 0u) << "left as the layout has it";
  EXPECT_FALSE(unknown->isTouchEnabled());
  EXPECT_EQ(known->getUserDataInt(), 700u);
}

// The board reports 100634 when its first timeline ends and goes on once the guide has answered
// with 100635. After that the score rolls, the contents swap and the buttons appear, which also
// ends the time in which a skip is possible.
TEST_F(RecipientResultCompetitiveTest, WinSequenceRollsTheScoreAndWaitsForTheGuide) {
  atRankedTable();
  rankedResult(true, 240);
  EXPECT_EQ(fight().iCurScore, 1240);
  EXPECT_EQ(sequence(), Log{}) << "nothing before the board shows";
  toShownBoard();
  EXPECT_TRUE(ranked->isShowing());
  EXPECT_TRUE(ranked->canSkip());
  // While the sequence can be skipped the end buttons stay hidden; the two states change over
  // together at its end.
  EXPECT_FALSE(shownOnBoard("Pnl_Buttons"));
  EXPECT_TRUE(shownOnBoard("Pnl_Content01"));
  waitFor(0.8f);
  // The first timeline ended: the guide (a returning player) answers at once.
  Log heard = sequence();
  // A hard assertion, because the next two lines index the log; more events after these two are
  // allowed.
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0], "100634 n0");
  EXPECT_EQ(heard[1], "100635 n0");
  ASSERT_NE(ranked->getNumberAnim(), nullptr) << "the score won rolls";
  // Long enough for the roll to finish and for the second content to replace the first.
  waitFor(2.5f);
  EXPECT_EQ(text("LabBMF_CurGetScore"), "240") << "rolled up to the score won";
  EXPECT_EQ(text("LabBMF_Score"), "1240") << "the run's score after the game";
  EXPECT_FALSE(shownOnBoard("Pnl_Content01"));
  EXPECT_TRUE(shownOnBoard("Pnl_Content02"));
  EXPECT_TRUE(shownOnBoard("Pnl_Buttons"));
  EXPECT_FALSE(ranked->canSkip());
  EXPECT_TRUE(visibleIn("Pnl_Buttons", "Pnl_NextGame")) << "below the star's score";
  EXPECT_FALSE(visibleIn("Pnl_Buttons", "Pnl_ForceEnd"));
}

// The lose board talks with the guide twice: 100636 and 100637 with 0 after the first timeline,
// then the same pair with 1 after the heart animation. The buttons come after the second pair.
TEST_F(RecipientResultCompetitiveTest, LoseSequenceBreaksAHeartAfterTheGuide) {
  atRankedTable();
  fight().iCurHeart = 2;  // the round takes one: 1 left
  rankedResult(false, 0);
  EXPECT_EQ(fight().iCurHeart, 1);
  EXPECT_EQ(board->getCurLayoutJson(), "ResultLoseCompetitive.json");
  EXPECT_TRUE(visibleIn("Pnl_CurtainLose", "Img_HeartArea"));
  // The fill shows the heart still there; the animation breaks it.
  EXPECT_TRUE(visibleIn("Panel_Heart", "Img_daxin02"));
  EXPECT_FALSE(visibleIn("Panel_Heart", "Img_daxin03"));
  toShownBoard();
  waitFor(0.8f);
  Log heard = sequence();
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0], "100636 n0");
  EXPECT_EQ(heard[1], "100637 n0");
  EXPECT_FALSE(visibleIn("Panel_Heart", "Img_daxin02")) << "the lost heart";
  EXPECT_TRUE(visibleIn("Panel_Heart", "Img_daxin01"));
  waitFor(1.0f);
  // The first pair was taken above, so this exact comparison holds just what the end of the heart
  // animation added.
  EXPECT_EQ(sequence(), (Log{"100636 n1", "100637 n1"})) << "the heart-lost animation ended";
  EXPECT_TRUE(shownOnBoard("Pnl_Buttons"));
  EXPECT_FALSE(ranked->canSkip());
  EXPECT_FALSE(shownOnBoard("Btn_Relive")) << "hearts left";
  EXPECT_TRUE(visibleIn("Pnl_Buttons", "Pnl_NextGame"));
}

// The fight figures are the server's and may stand at the int range's ends: the score before a
// won game is the run's score with the game's taken off as the ranked unit added it, the hearts
// and the streak are counted one up without overflowing, and both sequences run to their end.
TEST_F(RecipientResultCompetitiveTest, FightFiguresAtTheIntRangesEndsRunBothSequences) {
  constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
  constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
  atRankedTable();
  // A won game worth the lowest score, on a run at the lowest score: the unit's sum wraps to 0.
  fight().iCurScore = kLowest;
  // In 32 bits, -2147483648 twice gives -4294967296, which wraps to 0.
  rankedResult(true, kLowest);
  EXPECT_EQ(fight().iCurScore, 0);
  // Taking the game's score off again must wrap too: 0 minus -2147483648 is 2147483648, one above
  // the highest int, and comes back as -2147483648.
  EXPECT_EQ(text("LabBMF_Score"), std::to_string(kLowest)) << "the score before the game";
  toShownBoard();
  waitFor(3.5f);
  EXPECT_TRUE(shownOnBoard("Pnl_Buttons"));
  EXPECT_EQ(text("LabBMF_Score"), "0");
  // The won board has to be closed before the next result can bring the lose board.
  clickOn(onBoard("Btn_Close"));

  // A lost game on hearts the unit counts down to the highest, with a streak as long as it gets
  // at stake and an item to keep it: every heart shows, the item's offer reads the table's last
  // entry.
  holdStreakItems(1);
  // The table is keyed by the streak's length and holds hundredths of a percent, so its last
  // entry, 1500, reads 15%.
  competitive()->m_mapWinningScore = {{1, 500}, {2, 1000}, {3, 1500}};
  fight().iMaxHeartCout = 3;
  // Counting one heart down from the lowest int wraps to the highest. The fill's extra heart then
  // has no room above it, which is the sum that must not overflow.
  fight().iCurHeart = kLowest;
  // lastStreak is the streak the lost round puts at stake, and streak is what remains after the
  // loss.
  lastStreak = kHighest;
  streak = 0;
  rankedResult(false, 0);
  EXPECT_EQ(fight().iCurHeart, kHighest);
  for (const char* heart : {"Img_daxin01", "Img_daxin02", "Img_daxin03"}) EXPECT_TRUE(visibleIn("Panel_Heart", heart));
  toShownBoard();
  waitFor(2.0f);
  EXPECT_TRUE(shownOnBoard("Pnl_Buttons"));
  ASSERT_TRUE(shownOnBoard("Panel_lianshengfu"));
  // A streak this long has no entry of its own, so the tip falls back to the one for 3.
  EXPECT_EQ(textIn("Pnl_UseContinueWin", "Lab_Tips"), "连胜加成15%");
  // This text gives the streak as it stood, without the one added for looking up the bonus.
  EXPECT_EQ(textIn("Pnl_UseContinueWin", "Lab_Txt"), "已连胜" + std::to_string(kHighest) + "局");
}

// The run's end is offered when no heart is left or when the score has reached the star's score;
// otherwise the next game is offered.
TEST_F(RecipientResultCompetitiveTest, EndPanelFollowsHeartsAndScore) {
  struct Case {
    const char* what;
    // Counted before the loss: 1 leaves none, 3 leaves two.
    int heartsBefore;
    // Reaching the score is enough, so 1000 against 1000 ends the run while 1000 against 5000 does
    // not.
    int scoreToStar;
    bool forceEnd;
  };
  const Case cases[] = {
      {"the last heart lost", 1, 5000, true},
      {"below the star's score", 3, 5000, false},
      {"the star's score reached", 3, 1000, true},
  };
  atRankedTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fight().iCurHeart = c.heartsBefore;
    // A lost game worth 0 leaves the score at 1000, which makes the comparison with scoreToStar
    // exact.
    fight().iCurScore = 1000;
    competitive()->m_iFightScore2AddStar = c.scoreToStar;
    rankedResult(false, 0);
    // Neither a wait nor a skip is needed: the choice between the two end panels stands as soon as
    // the board is up.
    toShownBoard();
    EXPECT_EQ(visibleIn("Pnl_Buttons", "Pnl_ForceEnd"), c.forceEnd);
    EXPECT_EQ(visibleIn("Pnl_Buttons", "Pnl_NextGame"), !c.forceEnd);
    board->afterClose();
  }
}

// The maximum picks the row; a maximum far beyond the row's slots (the server's figure) shows
// the slots the row has and looks for no more.
TEST_F(RecipientResultCompetitiveTest, HeartRowsByTheMaximum) {
  atRankedTable();
  for (int max : {3, 5, 50000}) {
    SCOPED_TRACE(max);
    fight().iMaxHeartCout = max;
    // Of 3 hearts the loss leaves 2, and the fill lights the one about to break as well, hence
    // slots 1 to 3 below.
    fight().iCurHeart = 3;
    // Made before the result and anew in each pass, so it records the lookups of this fill alone.
    // An entry naming a heart slot would mean that the fill went past the slots of the row.
    lmtest::LogCapture logged;
    rankedResult(false, 0);
    EXPECT_EQ(logged.count("--> Img_daxin0"), 0u);
    const bool wide = max > 3;
    EXPECT_EQ(visibleIn("Pnl_CurtainLose", "Panel_Heart"), !wide);
    EXPECT_EQ(visibleIn("Pnl_CurtainLose", "Panel_HeartEx"), wide);
    cocos2d::ui::Widget* row = onBoard("Pnl_CurtainLose")->getOffspringByName(wide ? "Panel_HeartEx" : "Panel_Heart");
    // The check itself stops at 5 slots, since for a maximum of 50000 the wide row has no further
    // names to look up.
    for (int k = 1; k <= std::min(max, 5); ++k)
      EXPECT_EQ(row->getOffspringByName(("Img_daxin0" + std::to_string(k)).c_str())->isVisible(), k <= 3) << k;
    board->afterClose();
  }
}

// The skip must land on the same end state as the full sequence and cancel what was still to come,
// including the reports to the guide. It works once per showing.
TEST_F(RecipientResultCompetitiveTest, AClickSkipsToTheEndOnce) {
  atRankedTable();
  rankedResult(true, 240);
  toShownBoard();
  sequence();
  clickOn(onBoard("Pnl_Layout"));
  EXPECT_FALSE(ranked->canSkip());
  EXPECT_EQ(text("LabBMF_Score"), "1240");
  EXPECT_EQ(text("LabBMF_CurGetScore"), "240");
  EXPECT_FALSE(shownOnBoard("Pnl_Content01"));
  EXPECT_TRUE(shownOnBoard("Pnl_Content02"));
  EXPECT_TRUE(shownOnBoard("Pnl_Buttons"));
  // This runs past the moment at which the first timeline would have ended and sent 100634.
  waitFor(3.0f);
  EXPECT_EQ(sequence(), Log{}) << "no win report after the skip";
  // A second click changes nothing: the content swapped back stays so.
  clickOn(onBoard("CBtn_Down"));
  EXPECT_TRUE(shownOnBoard("Pnl_Content01"));
  // Were the skip to run again, it would bring Pnl_Content02 back over the content the player has
  // just chosen.
  clickOn(onBoard("Pnl_Layout"));
  EXPECT_TRUE(shownOnBoard("Pnl_Content01"));
  EXPECT_EQ(sequence(), Log{});

  // On the lose board the skip shows the hearts and, without hearts, the relive.
  board->afterClose();
  // The last heart: the loss leaves none, so the skip has to bring up the relive too.
  fight().iCurHeart = 1;
  rankedResult(false, 0);
  toShownBoard();
  clickOn(onBoard("Pnl_Layout"));
  EXPECT_TRUE(shownOnBoard("Pnl_Buttons"));
  EXPECT_TRUE(shownOnBoard("Btn_Relive"));
  EXPECT_TRUE(visibleIn("Btn_Relive", "Pnl_Free"));
  // The skip shows the heart as already lost, without the extra one that the fill leaves for the
  // animation.
  EXPECT_FALSE(visibleIn("Panel_Heart", "Img_daxin01"));
  waitFor(2.0f);
  EXPECT_EQ(sequence(), Log{});
}

// Ending the run closes the board first-hand from either result, and the end request tells a win
// from a loss by its last figure.
TEST_F(RecipientResultCompetitiveTest, EndRoundClosesAndEndsTheRun) {
  atRankedTable();
  for (bool win : {false, true}) {
    SCOPED_TRACE(win ? "win" : "loss");
    fight().iCurHeart = 1;
    // The score already stands at 1000 or more, so the won board offers the end by score; the lost
    // one offers it for want of hearts as well.
    competitive()->m_iFightScore2AddStar = 1000;  // the run's end is offered on either board
    rankedResult(win, win ? 30 : 0);
    toShownBoard();
    clickOn(onBoard("Pnl_Layout"));
    takeRequests();
    clickOn(onBoard("Btn_EndRound"));
    // The comparison covers the order too: the report of the click comes first, then the request
    // that ends the run.
    EXPECT_EQ(takeRequests(), (Log{win ? "stat 29000 29035" : "stat 29000 29036", win ? "end 1 2" : "end 1 0"}));
    EXPECT_FALSE(board->getResultLayout()->isVisible());
    EXPECT_FALSE(ranked->isShowing());
    EXPECT_EQ(ranked->getScoreBar(), nullptr);
  }
}

// Using the item asks for it and shows the loading. The answer, event 100405, swaps the close
// buttons at once and the curtain half a second later. The loading's time limit does not cancel
// the request, so an answer after it still counts.
TEST_F(RecipientResultCompetitiveTest, StreakItemUseSwitchesToTheStreakCurtain) {
  loseWithStreakAtStake();
  ASSERT_TRUE(shownOnBoard("Panel_lianshengfu")) << "a streak at stake and items held";
  EXPECT_EQ(textIn("Pnl_UseContinueWin", "Lab_Cnt"), "2");
  EXPECT_EQ(textIn("Pnl_UseContinueWin", "Lab_Tips"), "连胜加成15%");
  EXPECT_EQ(textIn("Pnl_UseContinueWin", "Lab_Txt"), "已连胜2局");
  sequence();
  takeRequests();
  clickOn(onBoard("Btn_Use"));
  EXPECT_EQ(sequence(), Log{"100329"});
  EXPECT_EQ(takeRequests(), Log{"stat 29000 29027"});
  EXPECT_FALSE(shownOnBoard("Panel_lianshengfu"));
  ASSERT_TRUE(LoadingSprite::getInstance()->isShowing());
  // Half a second more than the loading's 10 seconds.
  waitFor(10.5f);
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing()) << "the loading gives up after 10 s";
  // A late answer still switches to the streak curtain.
  fight().iCurContinueWin = 3;
  // The event carries no data: the new streak is read from the fight figures, which therefore have
  // to be set before it is sent.
  CEventManager::GetInstancePtr()->SendEvent(100405, nullptr);
  step();
  EXPECT_TRUE(visibleIn("Pnl_Buttons", "Btn_Close2"));
  EXPECT_FALSE(visibleIn("Pnl_Buttons", "Btn_Close"));
  EXPECT_TRUE(shownOnBoard("Pnl_CurtainLose")) << "half a second later";
  // Just past the half second after which the curtain changes.
  waitFor(0.6f);
  EXPECT_FALSE(shownOnBoard("Pnl_CurtainLose"));
  EXPECT_TRUE(shownOnBoard("Pnl_CurtainContinue"));
  EXPECT_EQ(textIn("Pnl_CurtainContinue", "LabBMF_Title"), "3连胜");
  // The item saves the streak and leaves the run's score as it was.
  EXPECT_EQ(textIn("Pnl_CurtainContinue", "LabBMF_Score"), "1000");
}

// A relive goes out if it is the run's first, or if the diamonds cover the price and relives are
// left. Otherwise dialog 37 opens and nothing is requested.
TEST_F(RecipientResultCompetitiveTest, ReliveClickByDiamondsAndCounts) {
  struct Case {
    const char* what;
    // Relives made in total: with 0 the next one is free whatever the diamonds, so 0 diamonds
    // still send a request.
    int total;
    int64_t diamonds;
    int reliveCount;
    // The request's last figure is 1 for a free relive and 0 for a paid one.
    const char* request;  // or the dialog's missing amount
    // The price is 10, so 8 diamonds are 2 short, while exactly 10 are enough.
    int missing;
  };
  const Case cases[] = {
      {"first relive with no diamonds", 0, 0, 0, "relive 0 1", 0},
      {"paid, equal diamonds", 1, 10, 0, "relive 0 0", 0},
      {"paid, two short", 1, 8, 0, nullptr, 2},
      {"paid, relives used up", 1, 100, 2, nullptr, 0},
  };
  atRankedTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fight().iCurHeart = 1;
    fight().iReliveCount = 0;
    fight().iTotalReliveCnt = c.total;
    seat(0)->m_n64Diamond = c.diamonds;
    rankedResult(false, 0);
    toShownBoard();
    clickOn(onBoard("Pnl_Layout"));
    ASSERT_TRUE(shownOnBoard("Btn_Relive"));
    EXPECT_EQ(visibleIn("Btn_Relive", "Pnl_Free"), c.total == 0);
    EXPECT_EQ(visibleIn("Btn_Relive", "Pnl_UseDiamond"), c.total != 0);
    if (c.total != 0) {
      EXPECT_EQ(textIn("Btn_Relive", "Lab_DiamondNum"), "10");
    }
    // Set after the board is up, because with the relives used up beforehand the button would not
    // show and could not be clicked.
    fight().iReliveCount = c.reliveCount;
    takeRequests();
    clickOn(onBoard("Btn_Relive"));
    Log heard = takeRequests();
    ASSERT_FALSE(heard.empty());
    // The click is reported even when the relive is then refused.
    EXPECT_EQ(heard[0], "stat 29000 29028");
    if (c.request) {
      EXPECT_EQ(heard, (Log{"stat 29000 29028", c.request}));
      // Sending the request takes the run's end off the board, so that the player cannot end the
      // run while the answer is awaited.
      EXPECT_FALSE(visibleIn("Pnl_Buttons", "Pnl_ForceEnd"));
      EXPECT_EQ(dialog(), nullptr);
    } else {
      EXPECT_EQ(heard.size(), 1u) << "no request";
      ASSERT_NE(dialog(), nullptr);
      EXPECT_EQ(dialog()->getDialogId(), 37);
      EXPECT_EQ(dialogText(), "钻石不足");
      if (c.missing > 0) {
        // The dialog keeps the missing amount as its user data, and its OK button passes that on
        // with the shop event 100199.
        EXPECT_EQ(static_cast<int>(dialog()->getUserDataInt()), c.missing);
        sequence();
        pressDialogOk();
        EXPECT_EQ(sequence(), Log{"100199 n" + std::to_string(c.missing)}) << "the diamond shop";
      } else {
        // No amount is missing in this case; the press closes the dialog so that the next case
        // starts without one.
        pressDialogOk();
      }
    }
    board->afterClose();
  }
}

// A failed relive restores the button and the end panel whatever the code; the code just decides
// which dialog comes, if any.
TEST_F(RecipientResultCompetitiveTest, ReliveRepliesByCode) {
  struct Case {
    int code;
    // A price sent along with the reply. Code 10007 with 30 asks whether to pay 30, while the same
    // code with 0 is treated as a plain failure.
    int extra;
    int dialogId;  // -1: none
    const char* text;
  };
  const Case cases[] = {
      {10000, 0, 37, "钻石不足"}, {10007, 30, 38, "花费30钻石复活吗？"}, {10007, 0, 0, "复活失败，请稍后再试"},
      {10011, 0, -1, ""},         {12345, 0, 0, "复活失败，请稍后再试"},
  };
  atRankedTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    toPaidReliveOffer();
    clickOn(onBoard("Btn_Relive"));
    // Drops the first request, so that the one after the confirmation is not mistaken for it.
    takeRequests();
    reliveReply(c.code, c.extra);
    EXPECT_TRUE(shownOnBoard("Btn_Relive")) << "hearts 0 and relives left: try again";
    EXPECT_TRUE(visibleIn("Pnl_Buttons", "Pnl_ForceEnd"));
    if (c.dialogId < 0) {
      EXPECT_EQ(dialog(), nullptr);
    } else {
      ASSERT_NE(dialog(), nullptr);
      EXPECT_EQ(dialog()->getDialogId(), c.dialogId);
      EXPECT_EQ(dialogText(), c.text);
      if (c.dialogId == 38) {
        pressDialogOk();
        // Confirming sends the paid request directly, without a second report of a button click.
        EXPECT_EQ(takeRequests(), Log{"relive 0 0"}) << "the confirmed paid relive";
        EXPECT_FALSE(shownOnBoard("Btn_Relive"));
      } else {
        pressDialogOk();
      }
    }
    steps(1.0f);
    board->afterClose();
  }
}

// A relive is asked for once per answer: clicks while the request is out ask (and pay) nothing
// more; once a failure has come back the button asks again.
TEST_F(RecipientResultCompetitiveTest, ReliveClicksWhileTheRequestIsOutAskNothingMore) {
  atRankedTable();
  toPaidReliveOffer();
  takeRequests();
  clickOn(onBoard("Btn_Relive"));
  EXPECT_EQ(takeRequests(), (Log{"stat 29000 29028", "relive 0 0"}));
  // The button stays on the board while the request is out, so it is not hiding it that holds back
  // the further clicks.
  ASSERT_TRUE(shownOnBoard("Btn_Relive"));
  clickOn(onBoard("Btn_Relive"));
  clickOn(onBoard("Btn_Relive"));
  // Not even the click's report is repeated.
  EXPECT_EQ(takeRequests(), Log{}) << "the first request is still out";
  EXPECT_EQ(dialog(), nullptr);
  // Any answer, even a code without a meaning of its own, frees the button for another try.
  reliveReply(12345);
  ASSERT_NE(dialog(), nullptr);
  pressDialogOk();
  takeRequests();
  clickOn(onBoard("Btn_Relive"));
  EXPECT_EQ(takeRequests(), (Log{"stat 29000 29028", "relive 0 0"})) << "answered: a new try";
  steps(1.0f);
  board->afterClose();
}

TEST_F(RecipientResultCompetitiveTest, ASuccessfulReliveRestoresTheHeart) {
  atRankedTable();
  fight().iCurHeart = 1;
  rankedResult(false, 0);
  toShownBoard();
  clickOn(onBoard("Pnl_Layout"));
  clickOn(onBoard("Btn_Relive"));
  // No relive has been made in this run, so this first one goes out as free.
  EXPECT_EQ(takeRequests(), (Log{"stat 29000 29028", "relive 0 1"}));
  // The ranked unit has stored the relive: one heart back.
  fight().iCurHeart = 1;
  // The reply brings the board just a code; hearts and relive counts are read from these figures,
  // so they must be in place before it arrives.
  fight().iReliveCount = 1;
  fight().iTotalReliveCnt = 1;
  reliveReply(0);
  EXPECT_FALSE(shownOnBoard("Btn_Relive"));
  // The button goes at once, but the slot is lit again only after the restoring animation.
  EXPECT_FALSE(visibleIn("Panel_Heart", "Img_daxin01")) << "still empty while it is restored";
  waitFor(1.0f);
  EXPECT_TRUE(visibleIn("Panel_Heart", "Img_daxin01"));
  EXPECT_TRUE(visibleIn("Pnl_Buttons", "Pnl_NextGame"));
  EXPECT_EQ(dialog(), nullptr);
}

// The same relive as in the test before, but with the table's own ranked unit between the service
// and the board, so the test sets no fight figure after the click.
TEST_F(RecipientResultCompetitiveTest, TheRankedUnitBringsTheReliveAnswerToTheBoard) {
  // Chosen before the table is entered, as the units belong to the table.
  realRankedUnit = true;
  atRankedTable();
  fight().iCurHeart = 1;
  fight().iTotalReliveCnt = 0;
  seat(0)->m_n64Diamond = 30;
  rankedResult(false, 0);
  toShownBoard();
  clickOn(onBoard("Pnl_Layout"));
  clickOn(onBoard("Btn_Relive"));
  // The click's report is still heard here; the missing relive line shows that the fixture did not
  // take the request itself.
  EXPECT_EQ(takeRequests(), Log{"stat 29000 29028"}) << "the relive went to the table's ranked unit";
  // The relive service's answer as the web request's reply reaches the table's units.
  kit->injectCgiReply(32769, 1, 200,
                      R"({"ret":0,"left_diamond":30,"cur_heart_count":1,"plus_heart_count":1,"relive_count":1,)"
                      R"("max_relive_count":2,"total_relive_cnt":1,"cur_fight_score":1000})");
  step();
  // These three figures now come from the service's answer: the heart rose from 0 to 1, and both
  // relive counts from 0 to 1.
  EXPECT_EQ(fight().iCurHeart, 1);
  EXPECT_EQ(fight().iReliveCount, 1);
  EXPECT_EQ(fight().iTotalReliveCnt, 1);
  EXPECT_FALSE(shownOnBoard("Btn_Relive"));
  waitFor(1.0f);
  EXPECT_TRUE(visibleIn("Panel_Heart", "Img_daxin01"));
  EXPECT_TRUE(visibleIn("Pnl_Buttons", "Pnl_NextGame"));
  EXPECT_EQ(dialog(), nullptr);
}

// The show-cards multiple of the next round is the first multiple of the player's kind-5003
// skill in the skill table, 5 without such a skill.
TEST_F(RecipientResultCompetitiveTest, TheShowCardsMultipleComesFromTheSkillTable) {
  lmtest::AvatarSkillRow first;
  // Both ids begin with 5003, which makes them skills of the kind the board looks for.
  first.id = 50030002;
  first.cost = 1500;
  // The first value is neither the smallest nor the largest, so x3 proves that the position
  // decides.
  first.values = {3, 2, 4};
  // A copy of the first row, in which the id, the cost type and the values are then replaced.
  lmtest::AvatarSkillRow second = first;
  second.id = 50030003;
  second.costType = 2;
  second.values = {4};
  // The file has to be written before the configuration manager below is made.
  m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR_SKILL].fileName,
                  lmtest::AvatarSkillTable({first, second}));
  LMConfigMgr configs(100);
  atRankedTable();
  const struct {
    int32_t skill;
    const char* shown;
  } kSkills[] = {{50030002, "x3"}, {50030003, "x4"}, {0, "x5"}};
  for (const auto& k : kSkills) {
    SCOPED_TRACE(k.skill);
    seat(0)->m_aiSkillID[0] = k.skill;
    // The count goes with the id: in the last case it is 0, so the seat has no skill and the board
    // falls back to x5.
    seat(0)->m_iAvatarSkillNum = k.skill != 0 ? 1 : 0;
    rankedResult(true, 120);
    EXPECT_EQ(textIn("Pnl_Buttons", "CLab_MingMulti"), k.shown);
    board->afterClose();
  }
  seat(0)->m_aiSkillID[0] = 0;
  seat(0)->m_iAvatarSkillNum = 0;
}

// Leaving the table while the streak item's loading and the curtain's delay run cancels both:
// nothing of the board moves while another scene is in front.
TEST_F(RecipientResultCompetitiveTest, LeavingTheTableCancelsTheBoardsTimers) {
  using NDisplay::CRecipientResultCompetitive;
  loseWithStreakAtStake();
  ASSERT_TRUE(shownOnBoard("Panel_lianshengfu"));
  clickOn(onBoard("Btn_Use"));
  ASSERT_TRUE(LoadingSprite::getInstance()->isShowing());
  cocos2d::CCScheduler* timers = director()->getScheduler();
  // Both timers are first seen running, so that their absence later shows that leaving the table
  // stopped them.
  EXPECT_TRUE(timers->isScheduled(schedule_selector(CRecipientResultCompetitive::onLoadingTimeout), ranked));
  fight().iCurContinueWin = 3;
  CEventManager::GetInstancePtr()->SendEvent(100405, nullptr);
  step();
  EXPECT_TRUE(timers->isScheduled(schedule_selector(CRecipientResultCompetitive::onStreakCurtainTimer), ranked));
  EXPECT_TRUE(shownOnBoard("Pnl_CurtainLose"));

  // Another scene in front: the table exits but stays alive behind it.
  director()->pushScene(cocos2d::CCScene::create());
  // pushScene only names the next scene; the director changes over on the next frame, and that is
  // when the table exits.
  steps(0.1f);
  EXPECT_FALSE(timers->isScheduled(schedule_selector(CRecipientResultCompetitive::onLoadingTimeout), ranked));
  EXPECT_FALSE(timers->isScheduled(schedule_selector(CRecipientResultCompetitive::onStreakCurtainTimer), ranked));
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing());
  // Twice the curtain's half second, so a timer that had survived would have fired by now.
  waitFor(1.0f);
  EXPECT_FALSE(timers->isScheduled(schedule_selector(CRecipientResultCompetitive::onStreakCurtainTimer), ranked));
  // Brings the table back to the front before the fixture takes it down.
  director()->popScene();
  step();
}

// One result must give one announcement and one layout, and the close has to release the score bar
// and the rolling number made for the showing.
TEST_F(RecipientResultCompetitiveTest, OneShowingPerResultAndCloseReleasesBarAndNumber) {
  atRankedTable();
  rankedResult(true, 240);
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.find("/100530") != std::string::npos; }),
            1)
      << "announced once";
  EXPECT_EQ(layoutsUnderBody("Panel_ResultWinCompetitive"), 1);
  toShownBoard();
  waitFor(0.8f);
  // Both objects must exist before the close, or finding them gone afterwards would prove nothing.
  ASSERT_NE(ranked->getScoreBar(), nullptr);
  ASSERT_NE(ranked->getNumberAnim(), nullptr);
  clickOn(onBoard("Pnl_Layout"));
  clickOn(onBoard("Btn_Start"));
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  EXPECT_EQ(ranked->getScoreBar(), nullptr);
  EXPECT_EQ(ranked->getNumberAnim(), nullptr);
  EXPECT_FALSE(ranked->isShowing());
  Log heard = takeRequests();
  // Searched for rather than compared, since the skip and the earlier steps may have left other
  // entries in the log.
  EXPECT_NE(std::find(heard.begin(), heard.end(), "stat 29000 29037"), heard.end());
}

// A room entry or the next game's start before the board showed ends it there: one close, no
// showing, no score bar or rolling number over what follows.
TEST_F(RecipientResultCompetitiveTest, ARoomEntryOrTheNextGameBeforeTheShowEndsTheBoardUnshown) {
  atRankedTable();
  for (bool entry : {true, false}) {
    SCOPED_TRACE(entry ? "a room entry" : "the game's start");
    rankedResult(true, 240);
    // Still before the show, while the board is prepared and waiting.
    waitFor(1.0f);
    log.clear();
    // true enters a room, false starts the next game.
    moveOn(entry);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("/100533") != std::string::npos; }),
              1)
        << "one close";
    log.clear();
    // Covers the moment at which the board would have come up.
    staysHidden(4.0f);
    EXPECT_FALSE(ranked->isShowing());
    // The win fill had already made the bar while the board was hidden, so ending an unshown board
    // must release it as well.
    EXPECT_EQ(ranked->getScoreBar(), nullptr);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("/100531") != std::string::npos; }),
              0)
        << "no show start";
  }
}

}  // namespace

namespace {

using rankedboard::Log;

// These tests look at the buttons of a settled board: the sequence is skipped first, so neither
// its timelines nor its reports mix with those of the clicks.
class RankedBoardButtonsTest : public rankedboard::RankedBoardFixture {
protected:
  // A shown board at its end state (skipped), the requests heard so far dropped.
  void shownAndSkipped(bool win) {
    rankedResult(win, win ? 60 : 0);
    toShownBoard();
    clickOn(onBoard("Pnl_Layout"));
    takeRequests();
  }
};

// Each pair of buttons swaps its own visibility as well as the content it controls, and the board
// reports some of the clicks.
TEST_F(RankedBoardButtonsTest, ContentAndDetailButtonsSwapAndReport) {
  atRankedTable();
  shownAndSkipped(true);
  clickOn(onBoard("CBtn_Down"));
  EXPECT_TRUE(shownOnBoard("Pnl_Content01"));
  EXPECT_FALSE(shownOnBoard("Pnl_Content02"));
  EXPECT_TRUE(shownOnBoard("CBtn_Up"));
  EXPECT_FALSE(shownOnBoard("CBtn_Down"));
  clickOn(onBoard("CBtn_Up"));
  EXPECT_FALSE(shownOnBoard("Pnl_Content01"));
  EXPECT_TRUE(shownOnBoard("CBtn_Down"));
  clickOn(onBoard("Btn_DrawDown"));
  EXPECT_TRUE(shownOnBoard("Btn_PutUp"));
  EXPECT_FALSE(shownOnBoard("Btn_DrawDown"));
  clickOn(onBoard("Btn_PutUp"));
  EXPECT_TRUE(shownOnBoard("Btn_DrawDown"));
  // In the order of the clicks: 29019 for CBtn_Down, 29018 for CBtn_Up and 29032 for Btn_PutUp.
  EXPECT_EQ(takeRequests(), (Log{"stat 29000 29019", "stat 29000 29018", "stat 29000 29032"}))
      << "the draw-down reports nothing";
  // Hovering the start button sounds but reports nothing.
  moveOnto(onBoard("Btn_Start"));
  moveAway();
  EXPECT_EQ(takeRequests(), Log{});
  // The window restored: the put-up handlers run as if released.
  clickOn(onBoard("CBtn_Down"));
  takeRequests();
  // CBtn_Down was just clicked, so the first content is open and the handlers have something to
  // put back.
  CEventManager::GetInstancePtr()->SendEvent(100348, nullptr);
  step();
  EXPECT_FALSE(shownOnBoard("Pnl_Content01"));
  EXPECT_TRUE(shownOnBoard("CBtn_Down"));
  // All three put-up handlers ran though none was clicked: 29032 for Btn_PutUp, 29034 for
  // Btn_PutUp2 of the streak curtain and 29018 for CBtn_Up.
  EXPECT_EQ(takeRequests(), (Log{"stat 29000 29032", "stat 29000 29034", "stat 29000 29018"}));
  // Not while the board is closed.
  clickOn(onBoard("Btn_Start"));
  takeRequests();
  CEventManager::GetInstancePtr()->SendEvent(100348, nullptr);
  step();
  // On a closed board the same event must not send reports for buttons that nobody sees.
  EXPECT_EQ(takeRequests(), Log{});
}

// The close button doubles as the run's end when the last heart is gone; with a heart left it just
// closes the board.
TEST_F(RankedBoardButtonsTest, CloseEndsTheRunOnlyWithoutHearts) {
  atRankedTable();
  for (int hearts : {2, 1}) {
    SCOPED_TRACE(hearts);
    fight().iCurHeart = hearts;  // one lost this round
    shownAndSkipped(false);
    locals.take();
    clickOn(onBoard("Btn_Close"));
    EXPECT_FALSE(board->getResultLayout()->isVisible());
    EXPECT_EQ(round()->m_nLastRoundEndClicked, 0);
    Log expected = {"stat 29000 29026"};
    // Hearts 2 leave one and the run goes on; hearts 1 leave none, so the end request follows the
    // report.
    if (hearts == 1) expected.push_back("end 1 0");
    EXPECT_EQ(takeRequests(), expected);
  }
}

TEST_F(RankedBoardButtonsTest, LoseFillShowsTheStreakBreakAndTheLines) {
  atRankedTable();
  seat(0)->SetNickname("Player");
  seat(1)->SetNickname("Landlord");
  seat(1)->m_bLord = true;
  // A streak of 0 before the loss shows the plain failure, and one of 3 shows the broken streak in
  // its place.
  for (int last : {0, 3}) {
    SCOPED_TRACE(last);
    lastStreak = last;
    rankedResult(false, 0);
    EXPECT_EQ(visibleIn("Pnl_CurtainLose", "Img_Fail"), last == 0);
    EXPECT_EQ(visibleIn("Pnl_CurtainLose", "Img_BreakContinueWin"), last >= 1);
    EXPECT_EQ(textIn("Pnl_CurtainLose", "LabBMF_Score"), "1000");
    // The score won gets its plus sign even at 0, unlike the beans below, whose minus comes with
    // the number.
    EXPECT_EQ(textIn("Pnl_CurtainLose", "LabBMF_CurGetScore"), "+0");
    EXPECT_EQ(textIn("Pnl_CurtainLose", "Lbl_GainBean"), "-100") << "no sign added";
    cocos2d::ui::Widget* first = onBoard("Pnl_CurtainLose")->getOffspringByName("Pnl_Detail1");
    EXPECT_EQ(textOf(first->getOffspringByName("Lbl_Name")), "Player");
    EXPECT_EQ(textOf(first->getOffspringByName("Lbl_Multi")), "x2");
    board->afterClose();
  }
}

// The relives made so far index the price list: 0 gives 10 and 1 gives 20. Beyond the end the last
// price stays, so 5 gives 20 too, and an empty list gives 999.
TEST_F(RankedBoardButtonsTest, RelivePriceFollowsTheRelivesMade) {
  struct Case {
    std::vector<int32_t> prices;
    int relivesMade;
    const char* shown;
  };
  const Case cases[] = {{{10, 20}, 0, "10"}, {{10, 20}, 1, "20"}, {{10, 20}, 5, "20"}, {{}, 0, "999"}};
  atRankedTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    competitive()->m_vecReliveDiamond = c.prices;
    fight().iCurHeart = 1;
    fight().iReliveCount = c.relivesMade;
    // High enough that 5 relives made still leave some; otherwise the button would be missing and
    // no price could be read.
    fight().iMaxReliveCount = 9;
    // Above 0, so that the relive is paid and shows a price at all.
    fight().iTotalReliveCnt = 3;
    shownAndSkipped(false);
    ASSERT_TRUE(shownOnBoard("Btn_Relive"));
    EXPECT_EQ(textIn("Btn_Relive", "Lab_DiamondNum"), c.shown);
    board->afterClose();
  }
  // No relive left: no button.
  fight().iCurHeart = 1;
  // 9 made out of 9 allowed: no heart and no relive remain, which leaves the run's end as the way
  // on.
  fight().iReliveCount = 9;
  shownAndSkipped(false);
  EXPECT_FALSE(shownOnBoard("Btn_Relive"));
  EXPECT_TRUE(visibleIn("Pnl_Buttons", "Pnl_ForceEnd"));
}

TEST_F(RankedBoardButtonsTest, TheRankedTableListsTheBoardAndTheGuide) {
  // Replaces the fixture's choice of panels with the list the game itself uses; this has to happen
  // before sitDown builds the table.
  panels = [](NDisplay::CProvider* provider, GameSceneMode mode) { GameSceneServices::addTablePanels(provider, mode); };
  ASSERT_NE(sitDown(5), nullptr);
  auto* provider = dynamic_cast<NDisplay::CProvider*>(director()->getRunningScene());
  ASSERT_NE(provider, nullptr);
  Log names;
  for (NDisplay::IRecipient* recipient : provider->getRecipients()) names.push_back(recipient->getName());
  // Gives the panel's place in the list, or names.size() when it is absent, so below the size
  // means listed and equal to it means not listed.
  const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  ASSERT_LT(at("class NDisplay::CRecipientResultCompetitive"), static_cast<long>(names.size()));
  // The guide comes later in the list: it hears the board's events after the board.
  ASSERT_LT(at("class NDisplay::CRecipientCompetitiveNewbie"), static_cast<long>(names.size()));
  // An absent guide would also lie behind the board, at names.size(), which is why its presence is
  // asserted first.
  EXPECT_GT(at("class NDisplay::CRecipientCompetitiveNewbie"), at("class NDisplay::CRecipientResultCompetitive"));
  EXPECT_EQ(at("class NDisplay::CRecipientResultNormal"), static_cast<long>(names.size())) << "not the normal board";
}

}  // namespace

namespace {

using rankedboard::Log;

// Covers the reward's tip, the buttons of the streak curtain and an item answer that comes too
// early.
class RankedBoardExtrasTest : public rankedboard::RankedBoardFixture {
protected:
  void TearDown() override {
    // The tip is a shared instance that outlives a test, so it is hidden before the fixture takes
    // down the scene it may still hang in.
    DetailTipsSprite::getInstance()->hideTips();
    RankedBoardFixture::TearDown();
  }
};

TEST_F(RankedBoardExtrasTest, ARewardShowsItsDetailWhileThePointerRests) {
  atRankedTable();
  rankedResult(true, 60, {700});
  toShownBoard();
  clickOn(onBoard("Pnl_Layout"));
  cocos2d::ui::Widget* reward = onBoard("Pnl_Inner01")->getOffspringByName("Img_Item01");
  // Resting the pointer is enough to open the tip; no click is made.
  moveOnto(reward);
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  EXPECT_EQ(tips->getTitle(), "Chest");
  EXPECT_EQ(tips->getDetail(), "A chest");
  EXPECT_NE(tips->getShownScene(), nullptr);
  moveAway();
  EXPECT_EQ(tips->getPlainBox()->getParent(), nullptr) << "hidden when the pointer leaves";
}

// Reaches the streak curtain by way of the skip, then checks that its own set of buttons works
// like the one on the ordinary curtain.
TEST_F(RankedBoardExtrasTest, StreakCurtainButtonsAndLines) {
  atRankedTable();
  seat(0)->SetNickname("Player");
  holdStreakItems(1);
  lastStreak = 1;
  fight().iCurContinueWin = 1;
  rankedResult(false, 0);
  toShownBoard();
  clickOn(onBoard("Pnl_Layout"));
  ASSERT_TRUE(shownOnBoard("Panel_lianshengfu")) << "the skip offers the item too";
  clickOn(onBoard("Btn_Use"));
  CEventManager::GetInstancePtr()->SendEvent(100405, nullptr);
  waitFor(0.6f);
  ASSERT_TRUE(shownOnBoard("Pnl_CurtainContinue"));
  // A streak of 1 reads as a plain win; the count joins the title from 2 on.
  EXPECT_EQ(textIn("Pnl_CurtainContinue", "LabBMF_Title"), "胜利");
  cocos2d::ui::Widget* first = onBoard("Pnl_CurtainContinue")->getOffspringByName("Pnl_Detail1");
  EXPECT_EQ(textOf(first->getOffspringByName("Lbl_Name")), "Player");
  takeRequests();
  clickOn(onBoard("Btn_DrawDown2"));
  EXPECT_TRUE(shownOnBoard("Btn_PutUp2"));
  EXPECT_FALSE(shownOnBoard("Btn_DrawDown2"));
  clickOn(onBoard("Btn_PutUp2"));
  EXPECT_TRUE(shownOnBoard("Btn_DrawDown2"));
  // Just the put-up is reported, as with the buttons of the other curtain.
  EXPECT_EQ(takeRequests(), Log{"stat 29000 29034"});
  clickOn(onBoard("Btn_Close2"));
  EXPECT_FALSE(board->getResultLayout()->isVisible());
}

// The item's answer acts on a board that is showing; on one merely prepared it must swap neither
// the curtain nor the close buttons.
TEST_F(RankedBoardExtrasTest, AnItemReplyWithoutAShownBoardChangesNothing) {
  atRankedTable();
  rankedResult(false, 0);  // prepared, not shown yet
  CEventManager::GetInstancePtr()->SendEvent(100405, nullptr);
  // Longer than the curtain's half-second delay, so a swap that had been set off would be visible
  // by now.
  waitFor(0.6f);
  EXPECT_TRUE(visibleIn("Pnl_Layout", "Pnl_CurtainLose"));
  EXPECT_FALSE(visibleIn("Pnl_Layout", "Pnl_CurtainContinue"));
  EXPECT_TRUE(visibleIn("Pnl_Buttons", "Btn_Close"));
}

}  // namespace
