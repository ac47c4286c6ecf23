// The result board at the table as the game brings it: the board shows after its two seconds
// on engine time, its buttons are clicked through the window, the seats' desk avatars play the
// configured actions.
#include <gtest/gtest.h>

#include <algorithm>

#include "Data/Sub/CommonInfoManager.h"
#include "ResultBoardFixture.h"
#include "support/LogCapture.h"
#include "engine/core/platform/CCFileUtils.h"

namespace {

using resultboard::Log;
using RecipientResultTest = resultboard::ResultBoardFixture;

// Win or loss by the full 64-bit score change, the avatars' actions by each seat's own change,
// and one layout per outcome however many rounds end.
TEST_F(RecipientResultTest, OutcomeFollowsTheWholeScoreChangeAndEachRoundReusesItsLayout) {
  atTable();
  const struct {
    int64_t score;
    bool win;
  } kCases[] = {{0, true}, {1, true}, {-1, false}, {int64_t{1} << 31, true}, {-(int64_t{1} << 32), false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.score);
    const int64_t scores[3] = {c.score, -1, 5};
    injectResult(scores);
    EXPECT_EQ(events(), (Log{"table 8/100530"})) << "prepared at once, shown later";
    ASSERT_NE(board->getResultLayout(), nullptr);
    EXPECT_EQ(board->getResultLayout(), c.win ? board->getWinLayout() : board->getLoseLayout());
    EXPECT_EQ(board->getCurLayoutJson(), c.win ? "ResultWinLeisure.json" : "ResultLoseLeisure.json");
    EXPECT_EQ(action(0), c.win ? "shengli" : "shibai");
    EXPECT_EQ(action(1), "shibai");
    EXPECT_EQ(action(2), "shengli");
    toShownBoard();
    inject([] {
      GameSvr::TableMsg start;
      start.iMsgType = 101;
      return start;
    }());
    EXPECT_FALSE(board->getResultLayout()->isVisible()) << "the next game closes the board";
    EXPECT_FALSE(round()->m_bResultClosed);
    log.clear();
  }
  EXPECT_EQ(layoutsUnderBody("Panel_ResultWinLeisure"), 1);
  EXPECT_EQ(layoutsUnderBody("Panel_ResultLoseLeisure"), 1);
}

// The show in order: started, two seconds, board, jingle, show start; the start button closes
// it with the sit-down actions, the normal music before the bus's finish, and the delegate.
TEST_F(RecipientResultTest, BoardShowsAfterTwoSecondsAndStartClosesItThroughTheStartDelegate) {
  atTable();
  const int64_t scores[3] = {100, -50, -50};
  lmtest::LogCapture capture;
  injectResult(scores);
  steps(1.9f);
  EXPECT_EQ(events(), (Log{"table 8/100530"}));
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  steps(0.15f);
  EXPECT_EQ(events(), (Log{"table 8/100530", "bus 100532", "lm_MusicController 7,100236 2 MusicEx/MusicEx_Win.m4a",
                           "table 8/100531"}))
      << "without a spring the panel goes out before the show start";
  EXPECT_TRUE(board->getResultLayout()->isVisible());
  EXPECT_TRUE(board->isBlurAdded());
  EXPECT_EQ(board->getFilterEntries().size(), 1u);
  EXPECT_NE(onBoard("Img_RoleHook")->getNodeByTag(NDisplay::CRecipientResultBase::kRoleEffectTag), nullptr);
  EXPECT_NE(onBoard("Img_EffectHook")->getNodeByTag(NDisplay::CRecipientResultBase::kRibbonEffectTag), nullptr);
  EXPECT_TRUE(shownOnBoard("Img_DetailBtn"));
  EXPECT_FALSE(capture.contains("Panel_chuntian")) << "no spring panel was made, none is missing";
  log.clear();

  clickOn(onBoard("Btn_Start"));
  EXPECT_EQ(events(), (Log{"table 8/100533", "lm_MusicController 7,100236 3 MusicEx/MusicEx_Normal.ogg", "bus 100533",
                           "table 8/100537 n100246"}));
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  EXPECT_FALSE(board->isBlurAdded());
  EXPECT_TRUE(board->getFilterEntries().empty());
  EXPECT_TRUE(round()->m_bResultClosed);
  EXPECT_EQ(round()->m_nLastRoundEndClicked, 4u);
  for (int chair = 0; chair < 3; ++chair) EXPECT_EQ(action(chair), "dazhaohu") << chair;
  log.clear();

  // Closing while nothing shows raises nothing; the next game still clears the closed flag.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_GET_INROOM, nullptr);
  CEventManager::GetInstancePtr()->SendEvent(101, nullptr);
  EXPECT_TRUE(events().empty());
  EXPECT_FALSE(round()->m_bResultClosed);
}

// The game's end around its result, in either order: the table message nobody reads and the
// SDK's end of the game (not playing any more, trusteeship off and told to the server) leave the
// board to come once, two seconds after the result.
TEST_F(RecipientResultTest, TheGameEndAroundTheResultLeavesTheBoardToComeOnce) {
  for (bool endFirst : {false, true}) {
    SCOPED_TRACE(endFirst ? "the game end first" : "the result first");
    atTable();
    LMPlayerData* self = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0);
    self->m_cTrust = 1;
    round()->setIsPlaying(true);
    kit->sdk().commands.clear();
    log.clear();
    auto gameEnd = [this] {
      ASSERT_TRUE(kit->injectTableMsg(102, 0, std::string(4, '\0')));
      kit->injectOtherMsg(40015, std::string());
      step();
    };
    const int64_t scores[3] = {-40, 20, 20};
    if (endFirst) gameEnd();
    injectResult(scores);
    if (!endFirst) gameEnd();
    EXPECT_FALSE(round()->getIsPlaying());
    EXPECT_EQ(self->m_cTrust, 0);
    const auto trust = kit->sdk().commandsOfType(8);
    ASSERT_EQ(trust.size(), 1u);
    ASSERT_NE(trust[0].cmd, nullptr);
    EXPECT_EQ(trust[0].cmd->stBody.stTrust.bTrust, 0);
    EXPECT_EQ(only({"table 8/100530"}).size(), 1u);
    steps(2.05f);
    ASSERT_TRUE(board->getResultLayout()->isVisible());
    EXPECT_EQ(only({"bus 100532"}).size(), 1u);
    clickOn(onBoard("Btn_Close"));
  }
}

// The three closing buttons: what each asks of the start buttons and records.
TEST_F(RecipientResultTest, ClosingButtonsAskTheStartButtonsEachInItsOwnWay) {
  atTable();
  const struct {
    const char* button;
    const char* asked;
    uint32_t clicked;
  } kCases[] = {{"Btn_Start", "table 8/100537 n100246", 4},
                {"Btn_Change", "table 8/100537 n100248", 2},
                {"Btn_Close", "table 9/100300 n0", 0},
                {"Btn_ShareStart", "table 8/100537 n100247", 9}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.button);
    round()->m_nLastRoundEndClicked = 9;
    const int64_t scores[3] = {-10, 20, -10};
    injectResult(scores);
    toShownBoard();
    log.clear();
    clickOn(onBoard(c.button));
    const Log heard = only({"table 8/100537", "table 9/100300"});
    EXPECT_EQ(heard, (Log{c.asked})) << "only the close button asks for the start button";
    EXPECT_EQ(round()->m_nLastRoundEndClicked, c.clicked);
    EXPECT_EQ(only({"bus 100533"}).size(), 1u);
    EXPECT_FALSE(board->getResultLayout()->isVisible());
  }
}

// The pointer on the open-hand start lifts its multiple a little, with the hover sound; leaving
// puts it back.
TEST_F(RecipientResultTest, OpenHandStartMultipleLiftsUnderThePointer) {
  atTable();
  injectResult({10, -5, -5});
  toShownBoard();
  cocos2d::ui::Widget* button = onBoard("Btn_ShareStart");
  cocos2d::ui::Widget* multiple = button->getChildByName("CLab_MingMulti");
  ASSERT_NE(multiple, nullptr);
  const cocos2d::CCPoint at = multiple->getPosition();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    log.clear();
    moveOnto(button);
    EXPECT_FLOAT_EQ(multiple->getScale(), 1.05f);
    EXPECT_FLOAT_EQ(multiple->getPositionX(), at.x + 2);
    EXPECT_FLOAT_EQ(multiple->getPositionY(), at.y - 1);
    EXPECT_EQ(only({"sound"}).size(), 1u) << "the hover sound";
    moveAway();
    EXPECT_FLOAT_EQ(multiple->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(multiple->getPositionX(), at.x);
    EXPECT_FLOAT_EQ(multiple->getPositionY(), at.y);
  }
  clickOn(onBoard("Btn_Close"));
}

// The report button shows at the scenes the configuration names and asks for the report panel.
TEST_F(RecipientResultTest, ReportButtonShowsWhereConfiguredAndAsksForTheReportPanel) {
  atTable();
  LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  for (bool listed : {false, true}) {
    SCOPED_TRACE(listed);
    common->setResultComplain(listed ? "7," + std::to_string(store()->getInGameUserData()->getSceneID()) : "7");
    injectResult({10, -5, -5});
    toShownBoard();
    EXPECT_EQ(shownOnBoard("Btn_Inform"), listed);
    if (listed) {
      log.clear();
      clickOn(onBoard("Btn_Inform"));
      EXPECT_EQ(only({"table 8/100550"}), (Log{"table 8/100550"}));
      EXPECT_TRUE(board->getResultLayout()->isVisible()) << "the board stays";
    }
    clickOn(onBoard("Btn_Close"));
  }
  common->setResultComplain("");
}

// A won spring plays the spring panel first; a lost spring shows the board at once; a board whose
// table is left within the two seconds never shows.
TEST_F(RecipientResultTest, SpringPlaysBeforeAWonBoardOnlyAndALeftTableShowsNothing) {
  atTable();
  const int64_t won[3] = {200, -100, -100};
  injectResult(won, 1);
  steps(2.05f);
  cocos2d::ui::Widget* spring = control("Panel_chuntian");
  ASSERT_NE(spring, nullptr) << "made from its layout under body 2";
  EXPECT_EQ(spring->getParent(), control("Panel_body_2"));
  EXPECT_TRUE(spring->isVisible());
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  EXPECT_EQ(events(),
            (Log{"table 8/100530", "lm_MusicController 7,100236 2 MusicEx/MusicEx_Win.m4a", "table 8/100531"}));
  steps(2.0f);
  EXPECT_FALSE(spring->isVisible());
  EXPECT_TRUE(board->getResultLayout()->isVisible());
  EXPECT_EQ(only({"bus 100532"}).size(), 1u);
  clickOn(onBoard("Btn_Close"));
  log.clear();

  const int64_t lost[3] = {-200, 100, 100};
  injectResult(lost, 1);
  steps(2.05f);
  EXPECT_FALSE(spring->isVisible()) << "a spring lost by the player plays nothing";
  EXPECT_TRUE(board->getResultLayout()->isVisible());
  EXPECT_EQ(events(), (Log{"table 8/100530", "bus 100532", "lm_MusicController 7,100236 2 MusicEx/MusicEx_Lose.m4a",
                           "table 8/100531"}));
  clickOn(onBoard("Btn_Close"));
  log.clear();

  injectResult(won);
  steps(1.0f);
  leaveTheTable();
  steps(3.0f);
  EXPECT_TRUE(only({"table 8/100531", "bus 100532"}).empty());
  EXPECT_EQ(control("Panel_chuntian"), nullptr) << "the spring panel leaves with the board";
}

// The lines: the player, his partner, then the landlord; names, beans, base and multiples; the
// win title by streak and the lose mark after a won round.
TEST_F(RecipientResultTest, LinesTitlesAndLoseMarksFollowTheRound) {
  atTable();
  seat(0)->SetNickname("Selfish player with a long name");
  seat(1)->SetNickname("Lord");
  seat(2)->SetNickname("Partner");
  seat(1)->m_bLord = true;
  store()->getInGameUserData()->m_iScoreBeanScale = 30;
  GameSvr::TableMsg msg = result({120, -240, 120});
  msg.stBody.stResult.allMulti[1] = 4;
  msg.stBody.stResult.aiContinueWinCount[0] = 2;
  inject(msg);
  EXPECT_EQ(textOf(onLine(0, "Lbl_Name")), "Selfish player w");
  EXPECT_EQ(textOf(onLine(1, "Lbl_Name")), "Partner");
  EXPECT_EQ(textOf(onLine(2, "Lbl_Name")), "Lord");
  EXPECT_EQ(textOf(onLine(0, "Lbl_Bean")), "120");
  EXPECT_EQ(textOf(onLine(2, "Lbl_Bean")), "-240");
  EXPECT_EQ(textOf(onLine(1, "Lbl_Base")), "30");
  EXPECT_EQ(textOf(onLine(2, "Lbl_Multi")), "x4");
  EXPECT_FALSE(onLine(0, "Img_Lord")->isVisible());
  EXPECT_TRUE(onLine(2, "Img_Lord")->isVisible());
  EXPECT_EQ(textOf(onBoard("Bmf_Win")), "2连胜");
  EXPECT_EQ(textOf(onBoard("Lbl_Lv")), "LV.3");
  toShownBoard();
  clickOn(onBoard("Btn_Close"));

  store()->getInGameUserData()->m_iScoreBeanScale = 0;
  LMOneSceneData* scene =
      store()->getOuterGameData()->getSceneDataBySceneID(store()->getInGameUserData()->getSceneID());
  ASSERT_NE(scene, nullptr);
  scene->nBaseScore = 50;
  msg.stBody.stResult.aiContinueWinCount[0] = 1;
  inject(msg);
  EXPECT_EQ(textOf(onBoard("Bmf_Win")), "胜利");
  EXPECT_EQ(textOf(onLine(0, "Lbl_Base")), "50") << "without a scale the scene's base";
  toShownBoard();
  clickOn(onBoard("Btn_Close"));

  for (bool lastWon : {true, false}) {
    GameSvr::TableMsg lost = result({-120, 240, -120});
    lost.stBody.stResult.bLastRoundWin = lastWon ? 1 : 0;
    inject(lost);
    EXPECT_EQ(shownOnBoard("Img_ContinueEnd"), lastWon);
    EXPECT_EQ(shownOnBoard("Img_Lose"), !lastWon);
    toShownBoard();
    clickOn(onBoard("Btn_Close"));
  }
}

// Without its spring layout the board asks to hear when the layout is ready and shows at once.
TEST_F(RecipientResultTest, AWonSpringWithoutItsLayoutShowsTheBoardAtOnceAndWaitsForTheLayout) {
  atTable();
  m_program.write(NDisplay::CRecipientResultBase::kSpringLayoutFile, "not a layout");
  cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(m_program.path().c_str(), true);
  injectResult({200, -100, -100}, 1);
  steps(2.05f);
  cocos2d::CCFileUtils::sharedFileUtils()->removeSearchPath(m_program.path().c_str());
  EXPECT_EQ(control("Panel_chuntian"), nullptr);
  EXPECT_TRUE(board->getResultLayout()->isVisible());
  EXPECT_EQ(events(), (Log{"table 8/100530", "bus 100532", "lm_MusicController 7,100236 2 MusicEx/MusicEx_Win.m4a",
                           "table 8/100531"}));
  auto* scene = dynamic_cast<LMGameScene*>(director()->getRunningScene());
  ASSERT_NE(scene, nullptr);
  const auto& lists = scene->getUpdateLists();
  const auto waiting = lists.find(NDisplay::CRecipientResultBase::kSpringLayoutFile);
  ASSERT_NE(waiting, lists.end());
  EXPECT_NE(std::find(waiting->second.begin(), waiting->second.end(), board), waiting->second.end());
}

// The normal music comes back when the jingle has played out by itself while a board is there.
TEST_F(RecipientResultTest, TheJinglePlayedOutBringsTheNormalMusicBack) {
  atTable();
  const auto soundEnded = [](const char* path, bool stoppedByProgram) {
    LMFramework::LMEventParamBase param;
    param.strParam1 = path;
    param.bParam1 = stoppedByProgram;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_SOUND_PLAY_CALL_BACK, &param);
  };
  soundEnded("Sound/MusicEx/MusicEx_Win.ogg", false);
  EXPECT_TRUE(only({"lm_MusicController"}).empty()) << "no board yet";
  injectResult({-20, 10, 10});
  toShownBoard();
  log.clear();
  soundEnded("Sound/MusicEx/MusicEx_Lose.ogg", true);
  soundEnded("Sound/Special/Special_alert.ogg", false);
  EXPECT_TRUE(only({"lm_MusicController"}).empty()) << "stopped by the program, or another sound";
  soundEnded("Sound/MusicEx/MusicEx_Lose.ogg", false);
  EXPECT_EQ(only({"lm_MusicController"}), (Log{"lm_MusicController 7,100236 3 MusicEx/MusicEx_Normal.ogg"}));
}

}  // namespace

// A room entry or the next game's start in the two seconds before the board showed ends the
// board there: its close is announced once and it neither shows nor plays its jingle over them.
TEST_F(RecipientResultTest, ARoomEntryOrTheNextGameBeforeTheShowEndsTheBoardUnshown) {
  atTable();
  for (bool entry : {true, false}) {
    SCOPED_TRACE(entry ? "a room entry" : "the game's start");
    const int64_t scores[3] = {-40, 20, 20};
    injectResult(scores);
    steps(1.0f);
    log.clear();
    moveOn(entry);
    EXPECT_EQ(only({"table 8/100533", "bus 100533"}), (Log{"table 8/100533", "bus 100533"}));
    EXPECT_EQ(round()->m_bResultClosed, entry) << "a game's start clears the closed mark";
    log.clear();
    staysHidden(4.0f);  // through the moment it would have shown
    EXPECT_EQ(events(), Log{});
  }
}
