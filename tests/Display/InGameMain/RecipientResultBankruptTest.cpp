// The bankrupt-relief table's result board: the result message through the real result unit,
// the win effect or the lose animation played out on engine time, the score panel with the
// seats' win points, and the board's own close five seconds after it showed.
#include <gtest/gtest.h>

#include "ModeBoardFixture.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/reader/ActionManager.h"

namespace {

using modeboard::Log;

class RecipientResultBankruptTest : public modeboard::ModeBoardFixture {
protected:
  void atBankruptTable() {
    atModeTable(kBankruptMode);
    ASSERT_NE(bankrupt, nullptr);
  }
  CCSpriteCCB* winEffect() {
    cocos2d::ui::Widget* host = onBoard("Panel_jiesuanguaidan_Playing");
    return host ? dynamic_cast<CCSpriteCCB*>(host->getNodeByTag(NDisplay::CRecipientResultBankrupt::kWinEffectTag))
                : nullptr;
  }
  std::string winPoints(const char* seatPanel) {
    cocos2d::ui::Widget* panel = scoreControl(seatPanel);
    auto* atlas =
        panel ? dynamic_cast<cocos2d::ui::LabelAtlas*>(panel->getOffspringByName("LabelAtlas_shengdian")) : nullptr;
    return atlas ? atlas->getStringValue() : "<none>";
  }
};

// Win only with points gained: 0 and a loss show the lose part of the player's role and the
// failed avatars, a gain the role's win effect; either way the score panel follows with the
// panels of the seats that gained points, and its animation's end tells the bottom bar once.
TEST_F(RecipientResultBankruptTest, ScoreChangeChoosesWinEffectOrLosePartThenTheWinPoints) {
  atBankruptTable();
  const struct {
    int64_t score;
    bool lord;
    bool win;
    const char* shown;
  } kCases[] = {{0, false, false, "Panel_NongMingShibai_Xiuxian"},
                {-5, true, false, "Panel_DizhuShibai_Xiuxian"},
                {3, false, true, "nongminshengli"},
                {int64_t{1} << 31, true, true, "dizhushengli"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.score);
    seat(0)->m_bLord = c.lord;
    seat(1)->m_bLord = !c.lord;
    const int64_t scores[3] = {c.score, 7, -2};
    injectResult(scores);
    EXPECT_EQ(board->getResultLayout(), c.win ? board->getWinLayout() : board->getLoseLayout());
    EXPECT_EQ(action(0), c.win ? "shengli" : "shibai");
    cocos2d::ui::Widget* score = control(NDisplay::CRecipientResultBankrupt::kScorePanel);
    ASSERT_NE(score, nullptr) << "made from its layout";
    EXPECT_EQ(score->getParent(), control("Panel_body_2"));
    EXPECT_FALSE(score->isVisible());
    steps(2.05f);
    EXPECT_TRUE(board->getResultLayout()->isVisible());
    EXPECT_FALSE(board->isBlurAdded()) << "no blur behind this board";
    EXPECT_TRUE(shownOnBoard("Panel_Shawdow_Playing"));
    if (c.win) {
      EXPECT_TRUE(shownOnBoard("Panel_jiesuanguaidan_Playing"));
      EXPECT_FALSE(shownOnBoard("Panel_shibai"));
      ASSERT_NE(winEffect(), nullptr);
      EXPECT_EQ(winEffect()->getCurrentAnimation(), c.shown);
    } else {
      EXPECT_FALSE(shownOnBoard("Panel_jiesuanguaidan_Playing"));
      EXPECT_TRUE(shownOnBoard("Panel_shibai"));
      EXPECT_TRUE(shownOnBoard(c.shown));
      EXPECT_FALSE(shownOnBoard(c.lord ? "Panel_NongMingShibai_Xiuxian" : "Panel_DizhuShibai_Xiuxian"));
    }
    EXPECT_FALSE(score->isVisible()) << "the effect or animation plays first";
    log.clear();
    steps(1.6f);
    EXPECT_TRUE(score->isVisible());
    EXPECT_EQ(score->getOpacity(), 120);
    EXPECT_FALSE(shownOnBoard("Panel_Shawdow_Playing"));
    EXPECT_FALSE(shownOnBoard("Panel_jiesuanguaidan_Playing"));
    EXPECT_FALSE(shownOnBoard("Panel_shibai"));
    EXPECT_EQ(winPoints("Panel_right_shengdian"), "7");
    EXPECT_TRUE(scoreControl("Panel_right_shengdian")->isVisible());
    EXPECT_EQ(winPoints("Panel_left_shengdian"), "-2");
    EXPECT_FALSE(scoreControl("Panel_left_shengdian")->isVisible());
    if (c.score < (int64_t{1} << 31)) {
      EXPECT_EQ(winPoints("Panel_self_shengdian"), std::to_string(c.score));
      EXPECT_EQ(scoreControl("Panel_self_shengdian")->isVisible(), c.score >= 1);
    }
    steps(0.5f);
    EXPECT_EQ(only({"mode bus 100614"}), (Log{"mode bus 100614"})) << "the own panel's animation ended";
    steps(5.0f);
    EXPECT_FALSE(board->getResultLayout()->isVisible());
    EXPECT_FALSE(score->isVisible());
    log.clear();
  }
}

// One preparation per result: one start, one show, one jingle, one layout; the panels after
// the board still hear the saved result.
TEST_F(RecipientResultBankruptTest, OneShowPerResultAndLaterPanelsStillHearIt) {
  atBankruptTable();
  injectResult({4, -2, -2});
  EXPECT_EQ(only({"table 8/100530", "after 10/100344"}), (Log{"table 8/100530", "after 10/100344"}));
  steps(2.05f);
  EXPECT_EQ(events(), (Log{"table 8/100530", "bus 100532", "lm_MusicController 7,100236 2 MusicEx/MusicEx_Win.m4a",
                           "table 8/100531"}));
  EXPECT_EQ(layoutsUnderBody("Panel_ResultWinBankrupt"), 1);
  EXPECT_EQ(layoutsUnderBody("Panel_ResultLoseBankrupt"), 0);
}

// The board closes itself five seconds after it showed, whether or not the win points came (an
// effect that never plays out), asking for the start button; the next game's start closes it
// without asking, and the timer then asks nothing either.
TEST_F(RecipientResultBankruptTest, CloseTimerAsksForTheStartButtonAGameStartDoesNot) {
  atBankruptTable();
  m_program.write("image/CCB/CCBEffect/nongminshengli.ccbi", "not a timeline");
  cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(m_program.path().c_str(), true);
  round()->m_nLastRoundEndClicked = 4;
  injectResult({9, -3, -6});
  steps(2.05f);
  cocos2d::CCFileUtils::sharedFileUtils()->removeSearchPath(m_program.path().c_str());
  ASSERT_TRUE(board->getResultLayout()->isVisible());
  log.clear();
  steps(4.9f);
  EXPECT_TRUE(board->getResultLayout()->isVisible());
  EXPECT_FALSE(control(NDisplay::CRecipientResultBankrupt::kScorePanel)->isVisible()) << "the effect never ended";
  steps(0.2f);
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  EXPECT_EQ(only({"table 8/100533", "table 9/100300"}), (Log{"table 8/100533", "table 9/100300 n0"}));
  EXPECT_EQ(round()->m_nLastRoundEndClicked, 0u);
  log.clear();

  round()->m_nLastRoundEndClicked = 4;
  injectResult({-9, 3, 6});
  steps(3.0f);
  inject([] {
    GameSvr::TableMsg start;
    start.iMsgType = 101;
    return start;
  }());
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  EXPECT_FALSE(control(NDisplay::CRecipientResultBankrupt::kScorePanel)->isVisible());
  steps(5.0f);
  EXPECT_TRUE(only({"table 9/100300"}).empty());
  EXPECT_EQ(only({"table 8/100533"}).size(), 1u);
  EXPECT_EQ(round()->m_nLastRoundEndClicked, 4u);
}

// A win layout without its effect host closes at once and asks for the start button once.
TEST_F(RecipientResultBankruptTest, AWinLayoutWithoutItsEffectHostClosesAtOnceAndAsksOnce) {
  atBankruptTable();
  injectResult({5, -1, -4});
  steps(7.1f);
  onBoard("Panel_jiesuanguaidan_Playing")->removeFromParent();
  log.clear();
  injectResult({5, -1, -4});
  steps(2.05f);
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  EXPECT_EQ(only({"table 9/100300"}), (Log{"table 9/100300 n0"}));
  steps(5.5f);
  EXPECT_EQ(only({"table 9/100300", "table 8/100533"}), (Log{"table 8/100533", "table 9/100300 n0"}));
}

// The win effect or the lose animation ending after the board closed (the next game started, or
// the close timer came first) leaves the score panel hidden; the bottom bar still hears of the
// new win points, once.
TEST_F(RecipientResultBankruptTest, AnEffectEndingAfterTheCloseLeavesTheScorePanelAway) {
  atBankruptTable();
  cocos2d::ui::Widget* score = nullptr;
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "closed by the next game during the win effect" : "closed by its timer during the animation");
    const int64_t scores[3] = {win ? 9 : -9, win ? -3 : 3, win ? -6 : 6};
    injectResult(scores);
    score = control(NDisplay::CRecipientResultBankrupt::kScorePanel);
    ASSERT_NE(score, nullptr);
    steps(2.05f);
    ASSERT_TRUE(board->getResultLayout()->isVisible());
    log.clear();
    if (win) {
      ASSERT_NE(winEffect(), nullptr);
      inject([] {
        GameSvr::TableMsg start;
        start.iMsgType = 101;
        return start;
      }());
    } else {
      cocos2d::extension::ActionObject* lose = cocos2d::extension::ActionManager::shareManager()->getActionByName(
          "ResultLoseBankrupt.json", "Panel_NongMingShibai_Xiuxian_donghua");
      ASSERT_NE(lose, nullptr);
      ASSERT_TRUE(lose->isPlaying());
      lose->pause();
      steps(5.1f);
      lose->resume();
    }
    EXPECT_FALSE(board->getResultLayout()->isVisible());
    steps(3.0f);
    EXPECT_FALSE(score->isVisible());
    EXPECT_EQ(only({"mode bus 100614"}).size(), 1u);
    EXPECT_EQ(only({"table 8/100533"}).size(), 1u);
  }
}

// A room entry or the next game's start before the board showed ends it there: one close, and
// neither the board nor its score panel comes over what follows.
TEST_F(RecipientResultBankruptTest, ARoomEntryOrTheNextGameBeforeTheShowEndsTheBoardUnshown) {
  atBankruptTable();
  for (bool entry : {true, false}) {
    SCOPED_TRACE(entry ? "a room entry" : "the game's start");
    injectResult({9, -3, -6});
    steps(1.0f);
    log.clear();
    moveOn(entry);
    EXPECT_EQ(only({"table 8/100533"}).size(), 1u);
    log.clear();
    for (float second = 0; second < 8.0f; second += 0.25f) {
      steps(0.25f);
      ASSERT_FALSE(board->getResultLayout()->isVisible()) << second;
      ASSERT_FALSE(control(NDisplay::CRecipientResultBankrupt::kScorePanel)->isVisible()) << second;
    }
    EXPECT_TRUE(only({"table 8/", "table 9/", "bus"}).empty());
  }
}

}  // namespace
