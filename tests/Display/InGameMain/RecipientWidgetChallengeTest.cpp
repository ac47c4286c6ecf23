// The match table's side widget on the shipped layouts, at a table of the match mode: match
// information goes in through the table kit to the real challenge unit, which fills the match
// records and raises the match-information event. Captions by round type, the bar of players
// still in with the marker, the head and the bubble, the fold-out and the hover card by clicks
// and pointer moves, the strip of stages, the fixed-time line, the time played on the run
// loop's one-second timer, the events that hide the panel, the marquee, leaving the table, and
// server lengths beyond their fields; then the widget drawn in a real window
// (LM_WINDOW_SHOTS=<folder> keeps table_match_progress.png and table_match_stages.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/InGameMain/RecipientWidgetChallenge.h"
#include "Display/Logic/ResizeManager.h"
#include "MatchTableFixture.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LoadingBar.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/LMRunLoop.h"
#include "support/LogCapture.h"
#include "support/WindowFrame.h"

namespace {

using NDisplay::CRecipientWidgetChallenge;

constexpr int kMatchClockStart = 1800000000;

class RecipientWidgetChallengeTest : public matchtable::MatchTableFixture {
protected:
  void SetUp() override {
    MatchTableFixture::SetUp();
    PanelMaker matchPanels = panels;
    panels = [this, matchPanels](NDisplay::CProvider* provider, GameSceneMode mode) {
      matchPanels(provider, mode);
      widget = nullptr;
      if (mode == GameSceneMode::Challenge) widget = added<CRecipientWidgetChallenge>(provider);
    };
    now = kMatchClockStart;
    LMServersTime::getInstance()->setServersTime(now);
  }

  void sitAtTheMatch(int timeType = 1) {
    atMatchTable(timeType, matchtable::kNoShuffleMatchMode);
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->getProgressPanel(), nullptr);
  }
  // Match information of the round type while the player plays: 300 entrants, 120 still in,
  // the player 40th, an elimination line of 100.
  static NovaMatch::MatchInfoRecord running(int roundType) {
    NovaMatch::MatchInfoRecord r;
    r.nPlayerStatus = 3;
    r.nSessionStatus = 3;
    r.nRoundType = roundType;
    r.nRoundPhase = 0;
    r.nRoundIdx = 2;
    r.nGameIdx = 3;
    r.iRank = 40;
    r.iLuckyDogNum = 120;
    r.iPlayerNum = 300;
    r.iDieOutPoint = 100;
    r.iPointRadix = 5;
    r.iCurrencyRadix = 20;
    return r;
  }
  static void setName(NovaMatch::MatchInfoRecord& r, const std::string& gbk) {
    r.nRoundNameLen = static_cast<int16_t>(gbk.size());
    std::memcpy(r.szRoundName, gbk.data(), gbk.size());
  }
  // Stages of a staged round: each name, the current one; an empty name has no upgrade count.
  static void setStages(NovaMatch::MatchInfoRecord& r, const std::vector<std::string>& names, int current) {
    r.stRoundInfoExt.nUpgradeWaitingMsgNum = static_cast<int16_t>(names.size());
    r.stRoundInfoExt.nCurUpgradeWaitingMsgIdx = static_cast<int16_t>(current);
    for (size_t i = 0; i < names.size(); ++i) {
      auto& stage = r.stRoundInfoExt.astUpgradeWaitingMsg[i];
      stage.nRoundStageInfoLen = static_cast<int16_t>(names[i].size());
      std::memcpy(stage.szRoundStageInfoName, names[i].data(), names[i].size());
      stage.nUpgradeNumLen = names[i].empty() ? 0 : 1;
      stage.szUpgradeNum[0] = '9';
    }
  }
  // Seconds going by on the run loop's clock and the server's.
  void seconds(int n) {
    for (int i = 0; i < n; ++i) {
      seats->clock.advance(1000);
      LMServersTime::getInstance()->setServersTime(++now);
      NOVA::LMRunLoop::GetInstance()->RunTimers();
      step();
    }
  }
  void local(int id, bool flag = false) {
    LMFramework::LMEventParamBase param;
    param.bParam1 = flag;
    CEventManager::GetInstancePtr()->SendEvent(id, &param);
    step();
  }
  cocos2d::ui::Widget* part(const char* name) {
    return widget->getProgressPanel() ? widget->getProgressPanel()->getOffspringByName(name) : nullptr;
  }
  std::string text(const char* name) { return textOf(part(name)); }
  bool visible(const char* name) {
    cocos2d::ui::Widget* w = part(name);
    EXPECT_NE(w, nullptr) << name;
    return w && w->isVisible();
  }
  bool panelShown() { return widget->getProgressPanel()->isVisible(); }
  float x(const char* name) { return part(name)->getPositionX(); }
  static float topMargin(cocos2d::ui::Widget* panel) {
    auto* relative = dynamic_cast<cocos2d::ui::RelativeLayoutParameter*>(
        panel->getLayoutParameter(cocos2d::ui::LAYOUT_PARAMETER_RELATIVE));
    return relative ? relative->getMargin().top : -1.f;
  }

  CRecipientWidgetChallenge* widget = nullptr;  // the scene's
  int now = kMatchClockStart;
};

// The caption by round type: the round's own name (GBK from the server) or the phase's, the game
// and, in staged rounds, the round; fixed-time rounds name the fixed-time scoring. Each round type
// shows its part; an unknown type is logged and leaves all but the stage strip as it was.
TEST_F(RecipientWidgetChallengeTest, TheCaptionAndThePartFollowTheRoundType) {
  const struct {
    int type;
    int phase;
    std::string name;  // GBK
    int round;
    int game;
    const char* caption;
    bool progressPart;
    bool stages;
  } kCases[] = {
      {0, 0, "", 2, 3, "预赛-第3局", true, false},
      {0, 1, "", 2, 4, "决赛-第4局", true, false},
      {0, 0, "\xb4\xba\xbc\xbe\xc8\xfc", 1, 1, "春季赛-第1局", true, false},
      {0, 7, "", 1, 2, "-第2局", true, false},
      {2, 2, "", 2, 1, "总决赛-第2轮-第1局", false, true},
      {2, 0, "Group A", 0, 1, "Group A", false, true},
      {3, 1, "Group A", 1, 5, "定时积分-第5局", true, false},
  };
  sitAtTheMatch();
  EXPECT_FALSE(panelShown()) << "hidden until match information arrives";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.caption);
    // A round without a name keeps the stored one: each case starts from a record without.
    challenge()->m_matchInfo.nRoundTypeNameLen = 0;
    NovaMatch::MatchInfoRecord r = running(c.type);
    r.nRoundPhase = c.phase;
    r.nRoundIdx = c.round;
    r.nGameIdx = c.game;
    setName(r, c.name);
    r.stRoundInfoExt.iRemainTime = 600;
    setStages(r, {"A", "B"}, 0);
    injectMatchInfo(r);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(text("Label_lunci"), c.caption);
    EXPECT_EQ(visible("Panel_ProgressPart"), c.progressPart);
    EXPECT_EQ(visible("Panel_Stages"), c.stages);
  }

  // Round type 1: logged; only the stage strip follows the new information.
  lmtest::LogCapture log;
  NovaMatch::MatchInfoRecord r = running(1);
  r.nGameIdx = 9;
  setStages(r, {"A", "B", "C"}, 1);
  injectMatchInfo(r);
  EXPECT_TRUE(log.contains("RoundType = 1, is Wrong!!!"));
  EXPECT_EQ(text("Label_lunci"), "定时积分-第5局");
  EXPECT_EQ(part("Panel_Stages_ctn")->getChildrenCount(), 3u);
}

// The bar against the entrants (from the match information, or from the introduction when the
// time type is 2): its share of players still in, the marker at the end of the filled part
// (hidden near either end), the head by rank, the bubble's tip under the marker; no entrants
// hide the panel.
TEST_F(RecipientWidgetChallengeTest, TheBarTheMarkerAndTheHeadStandByPlayersAndRank) {
  const struct {
    int timeType;
    int intro;  // players per match of the introduction
    int entrants;
    int left;
    int rank;
    bool panel;
    int percent;
    float marker;
    bool markerShown;
    float head;
  } kCases[] = {
      {1, 0, 0, 120, 40, false, 0, 0, false, 0},
      {1, 0, 300, 300, 1, true, 100, 10, false, 330},
      {1, 0, 300, 150, 150, true, 50, 160, true, (1 - 149.f / 299) * 320 + 12},
      {1, 0, 300, 150, 300, true, 50, 160, true, 15},
      {1, 0, 300, 3, 2, true, 1, 310, false, 330},
      {2, 90, 300, 45, 90, true, 50, 160, true, 15},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.entrants * 1000 + c.left);
    challenge()->Reset(true);
    sitAtTheMatch(c.timeType);
    if (c.intro > 0) {
      Intro intro;
      intro.status = 3;
      intro.playersPerMatch = c.intro;
      injectIntro(intro);
    }
    NovaMatch::MatchInfoRecord r = running(0);
    r.iPlayerNum = c.entrants;
    r.iLuckyDogNum = c.left;
    r.iRank = c.rank;
    injectMatchInfo(r);
    EXPECT_EQ(panelShown(), c.panel);
    if (!c.panel) continue;
    EXPECT_EQ(dynamic_cast<cocos2d::ui::LoadingBar*>(part("LoadingBar_Progress"))->getPercent(), c.percent);
    EXPECT_FLOAT_EQ(x("Panel_token"), c.marker);
    EXPECT_EQ(visible("Panel_token"), c.markerShown);
    EXPECT_NEAR(x("Img_head_BG"), c.head, 0.01f);
    EXPECT_TRUE(visible("Img_head_BG"));
    const float tip = std::min(std::max(c.marker, 5.f), 317.f);
    EXPECT_FLOAT_EQ(x("Img_arrow"), tip);
    EXPECT_FLOAT_EQ(x("Panel_QipaoDesc"), std::min(std::max(tip - (180.f - 14.f) / 2, -10.f), 320.f - 180.f));
  }
}

// The bubble: the elimination line folded; the unfold button shows the bases and the close
// button, the bubble growing from 180 x 40 to 180 x 100, and back. Hovering the head shows the
// player's score, rank and the players still in beside it. The desk caption names the match
// scene with its base.
TEST_F(RecipientWidgetChallengeTest, TheBubbleFoldsOutAndTheHeadShowsTheCard) {
  sitAtTheMatch();
  store()->getInGameUserData()->m_iScoreBeanScale = 12;
  challenge()->m_matchIntro.aaiSeatEntry[0][1] = 2480;
  injectMatchInfo(running(0));
  EXPECT_EQ(text("Label_LowScore"), "低于100分将被淘汰");
  EXPECT_EQ(text("Label_LowScoreDetail1"), "游戏基数：5");
  EXPECT_EQ(text("Label_LowScoreDetail2"), "翠岭基数：20%");
  auto bubble = [&] { return part("Img_QipaoBG")->getSize(); };
  EXPECT_EQ(bubble().width, 180.f);
  EXPECT_EQ(bubble().height, 40.f);
  EXPECT_FALSE(visible("Label_LowScoreDetail0"));
  clickOn(part("Btn_Unfold"));
  EXPECT_EQ(bubble().height, 100.f);
  for (const char* name : {"Label_LowScoreDetail0", "Label_LowScoreDetail1", "Label_LowScoreDetail2", "Btn_Packup"})
    EXPECT_TRUE(visible(name)) << name;
  EXPECT_FALSE(visible("Btn_Unfold"));
  clickOn(part("Btn_Packup"));
  EXPECT_EQ(bubble().height, 40.f);
  EXPECT_FALSE(visible("Label_LowScoreDetail2"));
  EXPECT_TRUE(visible("Btn_Unfold"));

  EXPECT_FALSE(visible("Panel_MyDetail"));
  moveOnto(part("Img_head_BG"));
  EXPECT_TRUE(visible("Panel_MyDetail"));
  EXPECT_FLOAT_EQ(x("Panel_MyDetail"), x("Img_head_BG") + 2 + part("Img_head_BG")->getSize().width);
  EXPECT_EQ(text("Lab_Score"), "2480");
  EXPECT_EQ(text("Lab_Rank"), "40");
  EXPECT_EQ(text("Lab_Number"), "120");
  moveAway();
  EXPECT_FALSE(visible("Panel_MyDetail"));

  const LMOneSceneData* scene =
      store()->getOuterGameData()->getSceneDataBySceneID(store()->getInGameUserData()->getSceneID());
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(textOf(control("Label_ccDifen")), scene->strSceneName + " 底分12");
  EXPECT_TRUE(control("Label_ccDifen")->isVisible());
  EXPECT_FALSE(control("Img_DeskLogo_Spec")->isVisible());
  store()->getInGameUserData()->m_iScoreBeanScale = 0;
}

// A staged round: one item per stage built right to left, each the panel's width shared out, the
// current stage's stripe the bright one; a stage without an upgrade count has no name. The pointer
// stands over the current stage, the description says how many games, the last stage the final.
TEST_F(RecipientWidgetChallengeTest, AStagedRoundShowsItsStripOfStages) {
  sitAtTheMatch();
  NovaMatch::MatchInfoRecord r = running(2);
  r.nFixRoundNum = 2;
  setStages(r, {"32", "16", "", "\xbe\xf6\xc8\xfc"}, 1);  // the final, 决赛 in GBK
  injectMatchInfo(r);
  EXPECT_FALSE(visible("Img_head_BG"));
  cocos2d::ui::Widget* strip = part("Panel_Stages_ctn");
  ASSERT_EQ(strip->getChildrenCount(), 4u);
  const int each = static_cast<int>(part("Panel_Stages")->getSize().width) / 4;
  const char* kNames[] = {"32", "16", "", "决赛"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Added from the last stage to the first.
    auto* item = dynamic_cast<cocos2d::ui::Widget*>(strip->getChildren()->objectAtIndex(3 - i));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_FLOAT_EQ(item->getPositionX(), static_cast<float>(each * i));
    EXPECT_FLOAT_EQ(item->getSize().width, static_cast<float>(each));
    EXPECT_EQ(textOf(item->getChildByName("Label_StageDesc")), kNames[i]);
    auto* stripe = dynamic_cast<cocos2d::ui::ImageView*>(item->getChildByName("Img_Stripe"));
    ASSERT_NE(stripe, nullptr);
    EXPECT_FLOAT_EQ(stripe->getSize().width, static_cast<float>(each + 10));
    EXPECT_EQ(stripe->getTextureFile(),
              i == 1 ? CRecipientWidgetChallenge::kCurrentStripe : CRecipientWidgetChallenge::kStripe);
  }
  EXPECT_EQ(text("Label_JushuDesc"), "本轮打2局，本桌积分最高者直接晋级");
  const float w = part("Panel_Stages_ctn")->getSize().width / 4;
  const float pointer = 1 * w + w / 2 - part("Img_arrow_Jushu")->getSize().width / 2;
  EXPECT_FLOAT_EQ(x("Img_arrow_Jushu"), pointer);
  EXPECT_FLOAT_EQ(x("Panel_JushuDesc"), std::max(pointer - (300.f - 14.f) / 2, -10.f));

  r.nFixRoundNum = 0;
  injectMatchInfo(r);
  EXPECT_EQ(text("Label_JushuDesc"), "本轮打3局，本桌积分最高者直接晋级");
  r.stRoundInfoExt.nCurUpgradeWaitingMsgIdx = 3;
  injectMatchInfo(r);
  EXPECT_EQ(text("Label_JushuDesc"), "本轮决胜轮，积分高者为总冠军！");
  EXPECT_FLOAT_EQ(x("Panel_JushuDesc"), part("Panel_Stages_ctn")->getSize().width - 300.f) << "kept inside";

  // Information without stages leaves the strip as it was.
  setStages(r, {}, 0);
  injectMatchInfo(r);
  EXPECT_EQ(strip->getChildrenCount(), 4u);
}

// A fixed-time round: the single line with the minutes left (under one minute "不足1"), the bubble
// 330 x 40 without its buttons. A time left from the server stays as given between informations;
// without it the time counts down from the round's begin and length, the part hiding at zero.
TEST_F(RecipientWidgetChallengeTest, AFixedTimeRoundTellsTheMinutesLeft) {
  sitAtTheMatch();
  NovaMatch::MatchInfoRecord r = running(3);
  r.stRoundInfoExt.iRemainTime = 59;
  injectMatchInfo(r);
  EXPECT_EQ(text("Label_LowScore"), "距离本轮结束还有不足1分钟，低于100分将被淘汰");
  EXPECT_EQ(part("Label_LowScore")->getSize().width, 480.f);
  EXPECT_EQ(part("Img_QipaoBG")->getSize().width, 330.f);
  EXPECT_EQ(part("Img_QipaoBG")->getSize().height, 40.f);
  EXPECT_FALSE(visible("Btn_Unfold"));
  EXPECT_FALSE(visible("Btn_Packup"));
  seconds(120);
  EXPECT_EQ(text("Label_LowScore"), "距离本轮结束还有不足1分钟，低于100分将被淘汰") << "the server's time stays";
  EXPECT_TRUE(visible("Panel_ProgressPart"));
  // The head card stays closed in fixed-time rounds.
  moveOnto(part("Img_head_BG"));
  EXPECT_FALSE(visible("Panel_MyDetail"));
  moveAway();

  r.stRoundInfoExt.iRemainTime = 0;
  r.iCurRoundBeginTime = now - 10;
  r.iCurRoundDuaration = 131;  // 121 s left
  injectMatchInfo(r);
  EXPECT_EQ(text("Label_LowScore"), "距离本轮结束还有2分钟，低于100分将被淘汰");
  seconds(2);
  EXPECT_EQ(text("Label_LowScore"), "距离本轮结束还有1分钟，低于100分将被淘汰");
  seconds(60);
  EXPECT_EQ(text("Label_LowScore"), "距离本轮结束还有不足1分钟，低于100分将被淘汰");
  EXPECT_TRUE(visible("Panel_ProgressPart"));
  seconds(59);
  EXPECT_FALSE(visible("Panel_ProgressPart")) << "the round's time is up";
}

// The time played since the match began, on the one-second timer: hidden before any begin time,
// "hh:mm:ss" once there is one, hidden again while the begin lies ahead.
TEST_F(RecipientWidgetChallengeTest, TheTimePlayedCountsFromTheMatchBegin) {
  sitAtTheMatch();
  ASSERT_NE(widget->getTimerId(), 0u);
  injectMatchInfo(running(0));
  seconds(1);
  EXPECT_FALSE(visible("Label_doingTime"));
  EXPECT_FALSE(visible("Label_staticdesc"));
  EXPECT_EQ(text("Label_doingTime"), "00:00:00");

  NovaMatch::MatchInfoRecord r = running(0);
  r.iMatchBeginTime = now + 1 - 3725;
  injectMatchInfo(r);
  seconds(1);
  EXPECT_TRUE(visible("Label_doingTime"));
  EXPECT_TRUE(visible("Label_staticdesc"));
  EXPECT_EQ(text("Label_doingTime"), "01:02:05");
  seconds(60);
  EXPECT_EQ(text("Label_doingTime"), "01:03:05");

  r.iMatchBeginTime = now + 30;
  injectMatchInfo(r);
  seconds(1);
  EXPECT_FALSE(visible("Label_doingTime"));
  EXPECT_FALSE(visible("Label_staticdesc"));
  EXPECT_EQ(text("Label_doingTime"), "00:00:00");

  EXPECT_EQ(CRecipientWidgetChallenge::formatDuration(0), "00:00:00");
  EXPECT_EQ(CRecipientWidgetChallenge::formatDuration(360061), "100:01:01");
}

// The panel hides on entering a room, at the end of the final boards and when the match is over;
// match information brings it back. The marquee moves it down by 23 and back. Leaving the table
// stops the timer, takes the arrow effect off the marker and puts the margin back to 0.
TEST_F(RecipientWidgetChallengeTest, ThePanelHidesOnTheMatchEventsAndLeavingCleansUp) {
  sitAtTheMatch();
  for (int id : {LM_EV_UIE_GET_INROOM, LOCAL_EVENT_RECIPIENT_CHALLENGE_FINAL_SHOW_FINISH}) {
    SCOPED_TRACE(id);
    injectMatchInfo(running(0));
    ASSERT_TRUE(panelShown());
    local(id);
    EXPECT_FALSE(panelShown());
  }
  injectMatchInfo(running(0));
  logicAnswer(LM_EV_LGE_CHALLENGE_OVER, 0, 0);
  EXPECT_FALSE(panelShown()) << "the match is over";

  injectMatchInfo(running(0));
  cocos2d::ui::Layout* panel = widget->getProgressPanel();
  const float y = panel->getPositionY();
  local(LM_EV_UI_MARQUEE_IS_SHOW_OR_HIDE, true);
  EXPECT_FLOAT_EQ(topMargin(panel), 23.f);
  EXPECT_FLOAT_EQ(panel->getPositionY(), y - 23.f);
  local(LM_EV_UI_MARQUEE_IS_SHOW_OR_HIDE, false);
  EXPECT_FLOAT_EQ(panel->getPositionY(), y);
  local(LM_EV_UI_MARQUEE_IS_SHOW_OR_HIDE, true);

  cocos2d::ui::Widget* token = part("Panel_token");
  ASSERT_NE(token->getNodeByTag(CRecipientWidgetChallenge::kArrowTag), nullptr) << "the arrow effect on the marker";
  const uint32_t timer = widget->getTimerId();
  panel->retain();
  token->retain();
  leaveTheTable();
  widget = nullptr;
  const auto& timers = NOVA::LMRunLoop::GetInstance()->Timers();
  const auto it = timers.find(timer);
  EXPECT_TRUE(it == timers.end() || !it->second.bActive) << "the timer stopped";
  EXPECT_EQ(token->getNodeByTag(CRecipientWidgetChallenge::kArrowTag), nullptr);
  EXPECT_FLOAT_EQ(topMargin(panel), 0.f);
  EXPECT_FALSE(panel->isVisible());
  token->release();
  panel->release();
}

// Lengths and counts beyond their fields in the records: the name is read to its field's end, the
// stages to the records there are (the address sanitizer watches the reads).
TEST_F(RecipientWidgetChallengeTest, LengthsBeyondTheirFieldsAreCut) {
  sitAtTheMatch();
  injectMatchInfo(running(2));
  MatchInfo& info = challenge()->m_matchInfo;
  std::memset(info.szRoundTypeName, 'N', sizeof info.szRoundTypeName);
  info.nRoundTypeNameLen = 300;
  info.iRoundIdx = 0;
  info.stRoundInfoExt.nUpgradeWaitingMsgNum = 40;
  info.stRoundInfoExt.nCurUpgradeWaitingMsgIdx = 4;
  for (auto& stage : info.stRoundInfoExt.astUpgradeWaitingMsg) {
    std::memset(stage.szRoundStageInfoName, 'S', sizeof stage.szRoundStageInfoName);
    stage.nRoundStageInfoLen = 200;
    stage.nUpgradeNumLen = 1;
  }
  local(LM_EV_LGE_MATCH_MATCHINFO);
  EXPECT_EQ(text("Label_lunci"), std::string(MatchInfo::kRoundTypeNameSize, 'N'));
  cocos2d::ui::Widget* strip = part("Panel_Stages_ctn");
  ASSERT_EQ(strip->getChildrenCount(), static_cast<unsigned>(MatchRoundInfoExt::kMaxStages));
  auto* item = dynamic_cast<cocos2d::ui::Widget*>(strip->getChildren()->objectAtIndex(0));
  EXPECT_EQ(textOf(item->getChildByName("Label_StageDesc")), std::string(MatchUpgradeWaitingMsg::kTextSize, 'S'));
  EXPECT_EQ(text("Label_JushuDesc"), "本轮决胜轮，积分高者为总冠军！") << "the last of the stages held";
}

class RecipientWidgetChallengeWindowTest : public RecipientWidgetChallengeTest {
protected:
  RecipientWidgetChallengeWindowTest() { m_bWindowed = true; }
};

// The progress panel in the middle of the top of the table, under the bottom cards: the caption, the bar with the
// head over it and the unfolded bubble below; then the strip of stages of a staged round.
TEST_F(RecipientWidgetChallengeWindowTest, TheProgressAndTheStagesAreDrawn) {
  runEmptyScene();
  sitAtTheMatch();
  cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(800, 600);
  NDisplay::CResizeManager::getInstance()->EventProc(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr, {});
  NovaMatch::MatchInfoRecord r = running(0);
  r.iMatchBeginTime = now - 754;
  injectMatchInfo(r);
  seconds(1);
  clickOn(part("Btn_Unfold"));
  steps(0.3f);
  {
    const windowtest::Frame frame(m_window.get(), "table_match_progress.png");
    int px = 0, py = 0;
    cocos2d::ui::Widget* bar = part("LoadingBar_Progress");
    ASSERT_TRUE(frame.pixelOf(bar->convertToWorldSpace(cocos2d::CCPoint(bar->getSize().width / 2, 0)), &px, &py));
    EXPECT_NEAR(px, frame.width() / 2, frame.width() / 20) << "in the middle";
    EXPECT_LT(py, frame.height() / 4) << "near the top";
    EXPECT_TRUE(frame.drawnOverCloth(part("Img_QipaoBG")));
    EXPECT_TRUE(frame.drawnOverCloth(part("Img_head_BG")));
  }
  NovaMatch::MatchInfoRecord s = running(2);
  setStages(s, {"96\xc7\xbf", "24\xc7\xbf", "6\xc7\xbf", "\xbe\xf6\xc8\xfc"}, 1);  // 96强, 24强, 6强, 决赛 in GBK
  injectMatchInfo(s);
  steps(0.3f);
  const windowtest::Frame frame(m_window.get(), "table_match_stages.png");
  EXPECT_TRUE(frame.drawnOverCloth(part("Panel_JushuDesc")));
  auto* item = dynamic_cast<cocos2d::ui::Widget*>(part("Panel_Stages_ctn")->getChildren()->objectAtIndex(0));
  EXPECT_TRUE(frame.drawnOverCloth(item));
}

}  // namespace
