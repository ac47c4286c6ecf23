// The match enrolment panel at the match table: the introduction fills it by the match's time
// type, the sign-up count runs on its own between the server's counts, a timed match counts
// down, and enrol and quit clicks reach the enrolment unit, whose answers show as confirmations
// or dialogs.
#include <gtest/gtest.h>

#include "MatchTableFixture.h"
#include "Source/GUI/CustomListView.h"
#include "engine/ui/ImageView.h"
#include "support/ViewInput.h"

namespace {

using matchtable::Log;
using RecipientMatchEnrollTest = matchtable::MatchTableFixture;

constexpr const char* kEnroll = "Pnl_MatchEnroll";

// The introduction by status and time type: status 3 hides the panel, a sign-up match shows its
// counts and the status's button, a match without buttons shows none, a timed one its clock.
TEST_F(RecipientMatchEnrollTest, IntroductionShowsThePartsOfTheTimeTypeAndStatus) {
  const struct {
    int timeType;
    int status;
    bool panel;
    bool counts;
    bool clock;
    const char* button;
  } kCases[] = {
      {2, 0, true, true, false, "Btn_Enroll"},     {2, 1, true, true, false, "Btn_Quit"},
      {2, 4, true, true, false, "Btn_EnrollNext"}, {2, 3, false, false, false, nullptr},
      {3, 0, true, true, false, nullptr},          {1, 0, true, false, true, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.timeType) + "/" + std::to_string(c.status));
    atMatchTable(c.timeType);
    LMMatchDataManager::getInstance()->setCurrentGameStartTime(static_cast<int32_t>(now() + 100));
    injectIntro({c.status, 1, 5, 3, "Cup", {}});
    EXPECT_EQ(onScreen(control(kEnroll)), c.panel);
    if (c.panel) {
      EXPECT_EQ(shown(kEnroll, "Panel_TimeType_Challenge"), c.counts);
      EXPECT_EQ(shown(kEnroll, "Panel_TimeType_Time"), c.clock);
      for (const char* button : {"Btn_Enroll", "Btn_Quit", "Btn_EnrollNext"})
        EXPECT_EQ(shown(kEnroll, button), c.button && std::string(c.button) == button) << button;
    }
    leaveTheTable();
  }
}

// Match information with status 3 (playing) hides the panel; another status shows the button.
TEST_F(RecipientMatchEnrollTest, MatchInformationHidesThePanelWhilePlaying) {
  atMatchTable(2);
  injectIntro({0, 1, 5, 3, "Cup", {}});
  ASSERT_TRUE(onScreen(control(kEnroll)));
  NovaMatch::MatchInfoRecord info;
  info.nPlayerStatus = 3;
  info.nSessionStatus = 13;
  injectMatchInfo(info);
  EXPECT_FALSE(onScreen(control(kEnroll)));
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_GET_INROOM, nullptr);
  step();
  EXPECT_TRUE(onScreen(control(kEnroll))) << "the in-room entry shows it again";
  info.nPlayerStatus = 1;
  injectMatchInfo(info);
  EXPECT_TRUE(shown(kEnroll, "Btn_Quit"));
  EXPECT_FALSE(shown(kEnroll, "Btn_Enroll"));
}

// The sign-up count on its own: 3 players per match, 1 a second every 5 seconds moves it by 5
// to 7 modulo 3 with the rest beside it; the server's counts replace it.
TEST_F(RecipientMatchEnrollTest, SignUpCountRunsOnItsOwnModuloThePlayersOfAMatch) {
  atMatchTable(2);
  injectIntro({0, 1, 5, 3, "Cup", {}});
  EXPECT_EQ(textOf(kEnroll, "CLab_PlayerNum01"), "0");
  EXPECT_EQ(textOf(kEnroll, "CLab_PlayerNum02"), "3");
  for (int tick = 0; tick < 4; ++tick) {
    const int before = enroll->getSignUpNum();
    steps(5.0f);
    const int after = enroll->getSignUpNum();
    const bool reachable = after == (before + 5) % 3 || after == (before + 6) % 3 || after == (before + 7) % 3;
    EXPECT_TRUE(reachable) << before << " -> " << after;
    EXPECT_EQ(textOf(kEnroll, "CLab_PlayerNum01"), std::to_string(after));
    EXPECT_EQ(textOf(kEnroll, "CLab_PlayerNum02"), std::to_string(3 - after));
  }
  injectSignUpInfo(40, 8);
  EXPECT_EQ(textOf(kEnroll, "CLab_PlayerNum01"), "40");
  EXPECT_EQ(textOf(kEnroll, "CLab_PlayerNum02"), "8");
  const std::string shown01 = textOf(kEnroll, "CLab_PlayerNum01");
  steps(11.0f);
  EXPECT_EQ(textOf(kEnroll, "CLab_PlayerNum01"), shown01) << "the server's counts stop the simulation";
}

// An average of 0 and a match of 0 players leave the count as it is, the timer going on.
TEST_F(RecipientMatchEnrollTest, NoAverageOrNoPlayersLeaveTheCountUnchanged) {
  const struct {
    int average;
    int players;
  } kCases[] = {{0, 3}, {2, 0}, {2, -4}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.average) + "/" + std::to_string(c.players));
    atMatchTable(2);
    injectIntro({0, c.average, 2, c.players, "Cup", {}});
    const std::string before = textOf(kEnroll, "CLab_PlayerNum01");
    steps(7.0f);
    EXPECT_EQ(enroll->getSignUpNum(), 0);
    EXPECT_EQ(textOf(kEnroll, "CLab_PlayerNum01"), before);
    leaveTheTable();
  }
}

// The reward rows: split at the full-width colon, else at ":", else the whole text; cups on the
// first three, rows alternate; the list scrolls.
TEST_F(RecipientMatchEnrollTest, RewardRowsSplitAtTheColonAndTheListScrolls) {
  atMatchTable(2);
  // The match server's texts are GBK: 春季杯, 第1名：500欢乐豆, 第2名:300欢乐豆, 仅限第3名 ...
  Intro intro{0, 1, 5, 3, "\xb4\xba\xbc\xbe\xb1\xad", {}};
  intro.rows = {
      "\xb5\xda"
      "1\xc3\xfb\xa3\xba"
      "500\xbb\xb6\xc0\xd6\xb6\xb9",
      "\xb5\xda"
      "2\xc3\xfb:300\xbb\xb6\xc0\xd6\xb6\xb9",
      "\xbd\xf6\xcf\xde\xb5\xda"
      "3\xc3\xfb",
      "\xb5\xda"
      "4\xc3\xfb:100",
      "\xb5\xda"
      "5\xc3\xfb:50",
      "\xb5\xda"
      "6\xc3\xfb:40",
      "\xb5\xda"
      "7\xc3\xfb:30",
      "\xb5\xda"
      "8\xc3\xfb:20",
      "\xb5\xda"
      "9\xc3\xfb:10",
      "\xb5\xda"
      "10\xc3\xfb:5"};
  injectIntro(intro);
  EXPECT_EQ(textOf(kEnroll, "Lab_title"), "春季杯");
  auto* title = dynamic_cast<cocos2d::ui::Label*>(control(kEnroll, "Lab_title"));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->isOutlineEnabled());
  EXPECT_EQ(title->getOutlineColor().r, 184);
  EXPECT_EQ(title->getOutlineColor().g, 49);
  EXPECT_EQ(title->getOutlineSize(), 2);
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(control(kEnroll, "ListView_Reward"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItems()->count(), intro.rows.size());
  auto row = [list](unsigned i) { return static_cast<cocos2d::ui::Widget*>(list->getItems()->objectAtIndex(i)); };
  EXPECT_EQ(textOf(row(0)->getOffspringByName("Lab_rank")), "第1名");
  EXPECT_EQ(textOf(row(0)->getOffspringByName("Lab_Reward")), "500欢乐豆");
  EXPECT_EQ(textOf(row(1)->getOffspringByName("Lab_rank")), "第2名");
  EXPECT_EQ(textOf(row(2)->getOffspringByName("Lab_rank")), "仅限第3名");
  EXPECT_FALSE(row(2)->getOffspringByName("Lab_Reward")->isVisible());
  for (unsigned i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto* cup = dynamic_cast<cocos2d::ui::ImageView*>(row(i)->getOffspringByName("Img_trophy"));
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->isVisible(), i < 3);
    if (i < 3) {
      EXPECT_EQ(cup->getTextureFile(), "image/UI/playing_pc/cup0" + std::to_string(i + 1) + "_saishi.png");
    }
    EXPECT_EQ(row(i)->getOffspringByName("Pnl_Blank")->isVisible(), i % 2 == 1);
  }
  EXPECT_EQ(row(0)->getOffspringByName("Lab_rank")->getColor().g, 63);
  EXPECT_EQ(row(3)->getOffspringByName("Lab_rank")->getColor().g, 96);
  EXPECT_FALSE(control(kEnroll, "Panel_Award")->getChildByName("Panel_Template")->isVisible()) << "the template";

  const float before = list->getInnerContainer()->getPosition().y;
  const cocos2d::CCPoint at = windowPoint(list, list->getSize().width / 2, list->getSize().height / 2);
  ASSERT_NO_FATAL_FAILURE(viewinput::Move(at, "the reward list"));
  ASSERT_NO_FATAL_FAILURE(viewinput::Wheel(-1, at, "the reward list"));
  step(5);
  EXPECT_NE(list->getInnerContainer()->getPosition().y, before) << "the wheel scrolls the rewards";
}

// A second introduction (the player's match information asked for again, as after the final
// board) replaces the rows of the first: the template stays outside the list and hidden.
TEST_F(RecipientMatchEnrollTest, ASecondIntroductionReplacesTheRewardRows) {
  atMatchTable(2);
  injectIntro({0,
               1,
               5,
               3,
               "\xb1\xad\xc8\xfc",
               {"\xb5\xda"
                "1\xc3\xfb:500",
                "\xb5\xda"
                "2\xc3\xfb:300",
                "\xb5\xda"
                "3\xc3\xfb:100"}});
  injectIntro({1,
               1,
               5,
               3,
               "\xcf\xc2\xd2\xbb\xb3\xa1\xb1\xad\xc8\xfc",
               {"\xb5\xda"
                "1\xc3\xfb:900",
                "\xb5\xda"
                "2\xc3\xfb:600"}});  // 下一场杯赛, 第1名:900 ... in GBK
  EXPECT_EQ(textOf(kEnroll, "Lab_title"), "下一场杯赛");
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(control(kEnroll, "ListView_Reward"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItems()->count(), 2u);
  const std::vector<std::string> rewards = {"900", "600"};
  for (unsigned i = 0; i < 2; ++i) {
    auto* row = static_cast<cocos2d::ui::Widget*>(list->getItems()->objectAtIndex(i));
    EXPECT_EQ(textOf(row->getOffspringByName("Lab_Reward")), rewards[i]) << i;
    EXPECT_TRUE(row->isVisible()) << i;
  }
  cocos2d::ui::Widget* templ = control(kEnroll, "Panel_Award")->getChildByName("Panel_Template");
  ASSERT_NE(templ, nullptr);
  EXPECT_FALSE(templ->isVisible());
}

// A timed match: 65 seconds show "01:05" and count down; at 0 the clock hides. One that started
// more than its interval ago takes the start remembered for its reminder; without one the clock
// stays hidden.
TEST_F(RecipientMatchEnrollTest, TimedMatchCountsDownAndFallsBackToTheReminder) {
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  atMatchTable(1);
  matches->setStartTimeInterval(60);
  matches->setCurrentGameStartTime(static_cast<int32_t>(now() + 5));
  injectIntro({0, 0, 0, 3, "Timed", {}});
  EXPECT_TRUE(shown(kEnroll, "Panel_TimeType_Time"));
  EXPECT_EQ(textOf(kEnroll, "LabelBMF_Clock"), "01:05");
  steps(1.0f);
  EXPECT_EQ(textOf(kEnroll, "LabelBMF_Clock"), "01:04");
  leaveTheTable();
  matches->setCurrentGameStartTime(static_cast<int32_t>(now() - 58));
  atMatchTable(1);
  injectIntro({0, 0, 0, 3, "Timed", {}});
  EXPECT_EQ(textOf(kEnroll, "LabelBMF_Clock"), "00:02");
  steps(1.0f);
  EXPECT_EQ(textOf(kEnroll, "LabelBMF_Clock"), "00:01");
  steps(1.0f);
  EXPECT_FALSE(shown(kEnroll, "Panel_TimeType_Time")) << "0 hides the clock";
  leaveTheTable();

  // Started long ago: the reminder of the series and game gives the start.
  matches->setCurrentGameStartTime(static_cast<int32_t>(now() - 600));
  matches->setCurSeriesId(77);
  matches->getStartGameInfo().tSvrInfo.nGameId = 5;
  atMatchTable(1);
  NLogic::IMatchRemindRecords* records = nullptr;
  ASSERT_TRUE(getBehavior(&records));
  records->saveMatchRemindInfo(77, 4, static_cast<uint32_t>(now() + 999), 60, "other game");
  records->saveMatchRemindInfo(77, 5, static_cast<uint32_t>(now() + 125), 60, "this game");
  injectIntro({0, 0, 0, 3, "Timed", {}});
  EXPECT_TRUE(shown(kEnroll, "Panel_TimeType_Time"));
  EXPECT_EQ(textOf(kEnroll, "LabelBMF_Clock"), "02:05");
  leaveTheTable();

  matches->getStartGameInfo().tSvrInfo.nGameId = 6;
  atMatchTable(1);
  injectIntro({0, 0, 0, 3, "Timed", {}});
  EXPECT_FALSE(shown(kEnroll, "Panel_TimeType_Time")) << "no reminder of this game";
  EXPECT_EQ(enroll->getTimeLeft(), -600 + matches->getStartTimeInterval());
}

// Enrol at the tables of both match modes: the bean check passes → the request (the button
// greyed); result 4 → the round shop and no request; result 1 → the bean dialog whose OK leaves
// for the lobby.
TEST_F(RecipientMatchEnrollTest, EnrolClickGoesThroughTheBeanCheck) {
  for (int mode : {matchtable::kMatchMode, matchtable::kNoShuffleMatchMode}) {
    SCOPED_TRACE(mode);
    atMatchTable(2, mode);
    injectIntro({0, 1, 5, 3, "Cup", {}});
    cocos2d::ui::Widget* button = control(kEnroll, "Btn_Enroll");
    const size_t requests = kit->sdk().matchRequests.size();
    clickOn(button);
    EXPECT_EQ(locals.take(), (Log{"100315"}));
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_FALSE(button->isBright());
    EXPECT_EQ(kit->sdk().matchRequests.size(), requests + 1) << "the enrolment unit asks the match server";
    // A failed enrolment offers the button again, and it enrols again.
    injectSignUpAnswer(31);
    pressDialogButton("Btn_queding_tips");
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_TRUE(button->isBright());
    steps(1.0f);  // a later click, not a double click
    clickOn(button);
    EXPECT_EQ(locals.take(), (Log{"100315"}));
    leaveTheTable();
  }

  auto& scene = store()->getOuterGameData()->m_vecSceneData;
  for (LMOneSceneData& s : scene) s.n64BeanStartLow = 10000;
  atMatchTable(2);
  injectIntro({0, 1, 5, 3, "Cup", {}});
  steps(1.0f);
  clickOn(control(kEnroll, "Btn_Enroll"));
  EXPECT_EQ(locals.take(), (Log{"100197 n3 b0"})) << "too few beans: the round shop";
  EXPECT_EQ(dialog(), nullptr);
  leaveTheTable();

  for (LMOneSceneData& s : scene) {
    s.n64BeanStartLow = 100;
    s.n64BeanStartUp = 1000;
  }
  atMatchTable(2);
  injectIntro({0, 1, 5, 3, "Cup", {}});
  steps(1.0f);
  clickOn(control(kEnroll, "Btn_Enroll"));
  EXPECT_TRUE(locals.take().empty());
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->getLayoutFile(), "image/UI/Tips_1/Tips_2.json");
  EXPECT_EQ(dialogText(), "你有5000欢乐豆");
  EXPECT_EQ(dialogText("Label_neir02_tips_Copy0"), "超出本场比赛的携带上限");
  pressDialogButton("Btn_queding_tips");
  EXPECT_EQ(locals.take(), (Log{"100006"}));
  EXPECT_TRUE(atLobby());
}

// Enrolment answers: a sign-up match shows "报名成功" or the failure dialog with the code; a
// timed match's expiry (11819) with an empty text shows the expiry text, both buttons leave.
TEST_F(RecipientMatchEnrollTest, EnrolmentAnswersShowConfirmationsOrDialogs) {
  atMatchTable(2);
  injectIntro({0, 1, 5, 3, "Cup", {}});
  injectSignUpAnswer(0);
  EXPECT_TRUE(shown(kEnroll, "Img_TipsBg"));
  EXPECT_EQ(textOf(kEnroll, "Lab_Tips"), "报名成功");
  EXPECT_TRUE(shown(kEnroll, "Btn_Quit")) << "the unit marked the player enrolled";
  steps(2.05f);
  EXPECT_FALSE(shown(kEnroll, "Img_TipsBg"));
  injectSignUpAnswer(31);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialogText(), "报名失败 (错误码31)");
  pressDialogButton("Btn_queding_tips");
  EXPECT_FALSE(atLobby());
  leaveTheTable();

  for (const char* button : {"Btn_queding_tips", "Btn_guanbi_tips"}) {
    SCOPED_TRACE(button);
    atMatchTable(1);
    injectSignUpAnswer(11819);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogText(), "当前赛事已经失效，请退出到游戏外(11819)");
    pressDialogButton(button);
    EXPECT_TRUE(atLobby());
    EXPECT_EQ(locals.take(), (Log{"100006"}));
  }
}

// Quit: the request, the sign-up count running again; success shows "退赛成功" for two seconds,
// a failure stops the count.
TEST_F(RecipientMatchEnrollTest, QuitShowsItsConfirmationForTwoSeconds) {
  atMatchTable(2);
  // A large match, so that every tick of the simulation moves the count.
  injectIntro({1, 1, 5, 100, "Cup", {}});
  cocos2d::ui::Widget* quit = control(kEnroll, "Btn_Quit");
  ASSERT_TRUE(quit->isVisible());
  clickOn(quit);
  EXPECT_EQ(locals.take(), (Log{"100316"}));
  EXPECT_FALSE(quit->isTouchEnabled());
  injectQuitAnswer(0);
  EXPECT_EQ(textOf(kEnroll, "Lab_Tips"), "退赛成功");
  EXPECT_TRUE(shown(kEnroll, "Btn_Enroll")) << "the unit marked the player out";
  steps(1.9f);
  EXPECT_TRUE(shown(kEnroll, "Img_TipsBg"));
  steps(0.15f);
  EXPECT_FALSE(shown(kEnroll, "Img_TipsBg"));
  const int counted = enroll->getSignUpNum();
  steps(5.0f);
  EXPECT_NE(enroll->getSignUpNum(), counted) << "the count runs again after a quit";

  injectIntro({1, 1, 5, 100, "Cup", {}});
  steps(1.0f);
  clickOn(control(kEnroll, "Btn_Quit"));
  EXPECT_EQ(locals.take(), (Log{"100316"}));
  injectQuitAnswer(9);
  const int stopped = enroll->getSignUpNum();
  steps(11.0f);
  EXPECT_EQ(enroll->getSignUpNum(), stopped) << "a failed quit stops the count";
}

}  // namespace
