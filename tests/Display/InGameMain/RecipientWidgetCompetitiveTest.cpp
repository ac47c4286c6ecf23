// The ranked table's side widget at a table of mode 27: the tier's milestone points placed around
// the current one, the bar's percent of a score, the labels, the rising bar with its spark and
// the up-a-star notice once per game, the next fight with the dropping hearts or the failure
// dialog that leads to the lobby, the run's end from the fight detail, the marquee's margin and
// the bar built again after the table is left and entered.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Data/Sub/RoundData.h"
#include "RankedWidgetFixture.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/ui/LayoutParameter.h"

namespace {

using rankedwidget::Log;

class RecipientWidgetCompetitiveTest : public rankedwidget::RankedWidgetFixture {
protected:
  // The widget's point widgets in tag order: "<template name>@<x>".
  std::vector<std::string> pointWidgets() {
    std::vector<std::string> out;
    cocos2d::ui::Widget* panel = part("Pnl_Progress");
    for (int i = 0; panel && panel->getChildByTag(i); ++i) {
      auto* point = dynamic_cast<cocos2d::ui::Widget*>(panel->getChildByTag(i));
      char x[16];
      std::snprintf(x, sizeof x, "%.1f", point->getPositionX());
      out.push_back(point->getName() + std::string("@") + x + (point->isVisible() ? "" : " hidden"));
    }
    return out;
  }
  bool pointSparkShown(int index) {
    auto* point = dynamic_cast<cocos2d::ui::Widget*>(part("Pnl_Progress")->getChildByTag(index));
    cocos2d::ui::Widget* spark = point ? point->getOffspringByName("Img_Spark") : nullptr;
    return spark && spark->isVisible();
  }
  cocos2d::ui::LMTipsDialog* currentDialog() {
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    return dialogs ? dynamic_cast<cocos2d::ui::LMTipsDialog*>(dialogs->getCurrentDialog()) : nullptr;
  }
  void answerEntry(int result, int type, int left, int scene, int64_t cost) {
    LMFramework::LMEventParamBase answer;
    answer.nResult = result;
    answer.nParam1 = type;
    answer.nParam2 = left;
    answer.nParam3 = scene;
    answer.n64Param1 = cost;
    send(100409, &answer);
  }
  static LMRoundData* roundData() { return store()->getRoundData(); }
  static bool loading() {
    LoadingSprite* sprite = LoadingSprite::peekInstance();
    return sprite && sprite->isShowing();
  }
};

TEST_F(RecipientWidgetCompetitiveTest, MilestonePointsSitAroundTheCurrentPoint) {
  atRankedTable();
  const std::map<int32_t, int32_t> kThresholds = {{100, 1}, {200, 2}, {400, 3}};
  struct Case {
    int marked;
    std::vector<int> kinds, scores, values, percents;
    std::vector<std::string> widgets;
  };
  const Case kCases[] = {
      // The marked score is a threshold: that point is the current one.
      {200,
       {0, 1, 0},
       {100, 200, 400},
       {1, 2, 3},
       {42, 85, 92},
       {"Img_FightPoint@165.0", "Img_FightScore@329.8", "Img_FightPoint@359.0"}},
      // No threshold: a current point of its own among the others.
      {300,
       {0, 0, 1, 0},
       {100, 200, 300, 400},
       {1, 2, -1, 3},
       {28, 56, 85, 92},
       {"Img_FightPoint@110.0", "Img_FightPoint@220.0", "Img_FightScore@329.8", "Img_FightPoint@359.0"}},
      // Below every threshold: first, all others after it.
      {50,
       {1, 0, 0, 0},
       {50, 100, 200, 400},
       {-1, 1, 2, 3},
       {85, 88, 92, 96},
       {"Img_FightScore@329.8", "Img_FightPoint@344.0", "Img_FightPoint@358.0", "Img_FightPoint@372.0"}},
      // Above every threshold: last, nothing after it to share the bar's end.
      {500,
       {0, 0, 0, 1},
       {100, 200, 400, 500},
       {1, 2, 3, -1},
       {21, 42, 63, 85},
       {"Img_FightPoint@82.0", "Img_FightPoint@164.0", "Img_FightPoint@246.0", "Img_FightScore@329.8"}},
  };
  int star = 10;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.marked);
    // A new star of the tier: the widget builds the bar again on the next refresh.
    setTier(kThresholds, c.marked);
    ranked()->m_vecFightDuan[0].iFightStar = ++star;
    ranked()->m_iCurFightStar = star;
    send(100245);
    std::vector<int> kinds, scores, values, percents;
    for (const auto& [index, point] : widget->getProgressPoints()) {
      kinds.push_back(point.nKind);
      scores.push_back(point.nScore);
      values.push_back(point.nValue);
      percents.push_back(point.nPercent);
    }
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(scores, c.scores);
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(percents, c.percents);
    EXPECT_EQ(pointWidgets(), c.widgets);
    // The run's score (150) lights the points it has passed.
    const int reached = widget->scoreToPercent(150);
    EXPECT_EQ(barPercent("Ldb_Progress"), reached);
    for (size_t i = 0; i < c.percents.size(); ++i)
      EXPECT_EQ(pointSparkShown(static_cast<int>(i)), c.percents[i] <= reached) << i;
  }
  // A tier without thresholds: no points, an empty bar.
  setTier({}, 200);
  ranked()->m_iCurFightStar = ranked()->m_vecFightDuan[0].iFightStar = ++star;
  send(100245);
  EXPECT_TRUE(pointWidgets().empty());
  EXPECT_EQ(widget->scoreToPercent(150), 0);
  EXPECT_EQ(widget->scoreToPercent(100000), 0);
  EXPECT_EQ(barPercent("Ldb_Progress"), 0);
}

TEST_F(RecipientWidgetCompetitiveTest, AScoresPercentFollowsTheLineBetweenItsTwoPoints) {
  atRankedTable();  // points 100 (42 %), 200 (85 %, current), 400 (92 %)
  const struct {
    int score, percent;
  } kCases[] = {{-50, 0},  {0, 0},    {50, 21},  {100, 42},  {150, 63}, {199, 84},
                {200, 85}, {300, 88}, {399, 91}, {400, 100}, {900, 100}};
  for (const auto& c : kCases) EXPECT_EQ(widget->scoreToPercent(c.score), c.percent) << c.score;
}

TEST_F(RecipientWidgetCompetitiveTest, LabelsShowTheRunTheGameAndTheScoreMissing) {
  atRankedTable();
  const struct {
    int current, need, gain, finished;
    const char *round, *total, *left, *game;
  } kCases[] = {
      {150, 250, 0, 3, "3", "150", "100", "+0"},
      {150, 250, 120, 0, "1", "150", "0", "+120"},  // past the star: nothing missing
      {300, 250, 0, 7, "7", "300", "0", "+0"},
      {40, 250, 10, 1, "1", "40", "200", "+10"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.current);
    fight().iCurScore = c.current;
    fight().iFinishGameCount = c.finished;
    ranked()->m_iFightScore2AddStar = c.need;
    ranked()->m_nGameingScore = c.gain;
    send(100344);  // the result saved: a refresh with no game score
    EXPECT_EQ(text("Clab_Round_Number"), c.round);
    EXPECT_EQ(text("CLab_TotalComScore"), c.total);
    EXPECT_EQ(text("CLab_GameComScore"), "+0");
    pointUp(c.gain);
    EXPECT_EQ(text("CLab_LeftScoreUpStar"), c.left);
    EXPECT_EQ(text("CLab_GameComScore"), c.game);
  }
  // A new game shows its number at once.
  fight().iFinishGameCount = 0;
  send(100483);
  EXPECT_EQ(text("Clab_Round_Number"), "1");
  fight().iFinishGameCount = 4;
  send(100483);
  EXPECT_EQ(text("Clab_Round_Number"), "4");
}

TEST_F(RecipientWidgetCompetitiveTest, AGainAlwaysMovesTheRisingBarButNotPastTheEnd) {
  atRankedTable();
  EXPECT_EQ(barPercent("Ldb_Progress_going"), 63) << "the run's score at once";
  const struct {
    int current, gain, going;
  } kCases[] = {
      {150, 1, 64},    // 151 is still 63 %: one percent on
      {150, 50, 85},   // 200
      {400, 30, 100},  // already at the end
      {150, 0, 63},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.current) + "+" + std::to_string(c.gain));
    fight().iCurScore = c.current;
    send(100344);
    pointUp(c.gain);
    untilBarRests();
    EXPECT_EQ(barPercent("Ldb_Progress_going"), c.going);
    EXPECT_EQ(barPercent("Ldb_Progress"), widget->scoreToPercent(c.current)) << "the run's bar stays";
  }
}

TEST_F(RecipientWidgetCompetitiveTest, TheSparkRidesTheRisingBarAwayFromItsEnds) {
  fight().iCurScore = 0;
  atRankedTable();
  ASSERT_EQ(barPercent("Ldb_Progress_going"), 0);
  cocos2d::ui::Widget* spark = part("Img_ProgressSpark");
  ASSERT_NE(spark, nullptr);
  EXPECT_FALSE(spark->isVisible());
  pointUp(400);
  std::set<int> seen;
  for (int frame = 0; frame < 140; ++frame) {
    step();
    const int p = barPercent("Ldb_Progress_going");
    seen.insert(p);
    const bool expected = p >= 3 && p <= 97;
    ASSERT_EQ(spark->isVisible(), expected) << p;
    if (!expected) continue;
    EXPECT_NEAR(spark->getPositionX(), p * 3.87f - 8.f, 0.01f) << p;
    EXPECT_FLOAT_EQ(spark->getPositionY(), 7.f);
    if (p == 3) {
      EXPECT_NEAR(spark->getPositionX(), 3.61f, 0.01f);
    }
    if (p == 97) {
      EXPECT_NEAR(spark->getPositionX(), 367.39f, 0.01f);
    }
  }
  for (int p : {2, 3, 97, 98, 100}) EXPECT_EQ(seen.count(p), 1u) << p << " passed";
  EXPECT_EQ(barPercent("Ldb_Progress_going"), 100);
}

TEST_F(RecipientWidgetCompetitiveTest, TheUpAStarNoticeShowsOncePerGame) {
  atRankedTable();  // 150 of the 250 the star needs
  pointUp(80);      // 230: short of it
  untilBarRests();
  EXPECT_FALSE(shown("Pnl_UpStarTips"));

  pointUp(120);  // 270
  untilBarRests();
  ASSERT_TRUE(shown("Pnl_UpStarTips"));
  EXPECT_EQ(text("CLab_TipsTxt"), "升星啦");
  cocos2d::ui::Widget* hook = part("Img_ccbNode");
  ASSERT_EQ(hook->getNodes().size(), 1u);
  EXPECT_EQ(hook->getNodes()[0]->getTag(), NDisplay::CRecipientWidgetCompetitive::kUpStarEffectTag);
  steps(3.2f);  // the notice's timeline ends
  EXPECT_FALSE(shown("Pnl_UpStarTips"));
  EXPECT_TRUE(hook->getNodes().empty());

  pointUp(200);  // 350: the score rises again in the same game
  untilBarRests();
  EXPECT_FALSE(shown("Pnl_UpStarTips")) << "once per game";

  send(100483);
  pointUp(240);
  untilBarRests();
  EXPECT_TRUE(shown("Pnl_UpStarTips")) << "again in the next game";
}

TEST_F(RecipientWidgetCompetitiveTest, TheNextFightDropsTheHeartsItCostAndStartsTheGame) {
  atRankedTable();
  send(100642);
  EXPECT_EQ(requests, (Log{"enrol " + std::to_string(sceneId()) + " 1"}));
  EXPECT_TRUE(loading());
  requests.clear();

  // Three hearts the entry cost, one left: two drop into the bottom bar.
  answerEntry(0, 1, 1, sceneId(), 3);
  EXPECT_FALSE(loading()) << "the answer stops the loading";
  EXPECT_EQ(locals.take(), (Log{"100294", "100646 n1 b0"}));
  EXPECT_TRUE(shown("Pnl_HeardDrop"));
  EXPECT_TRUE(shown("Pnl_Heart"));
  EXPECT_EQ(text("Lab_HaveHeartNum"), "+7");
  EXPECT_TRUE(requests.empty()) << "the game starts when the hearts have landed";
  steps(0.9f);
  EXPECT_FALSE(shown("Pnl_Heart"));
  EXPECT_EQ(text("Lab_HaveHeartNum"), "+5");
  EXPECT_EQ(requests, (Log{"table 8/100537 n100246"}));
  steps(1.7f);
  EXPECT_TRUE(shown("Pnl_HeardDrop"));
  steps(0.2f);
  EXPECT_FALSE(shown("Pnl_HeardDrop")) << "two seconds after the hearts landed";

  // An entry that cost as many hearts as are left: nothing drops, the game starts at once.
  requests.clear();
  send(100642);
  requests.clear();
  answerEntry(0, 1, 3, sceneId(), 3);
  EXPECT_EQ(locals.take(), (Log{"100294"}));
  EXPECT_FALSE(shown("Pnl_Heart"));
  EXPECT_EQ(requests, (Log{"table 8/100537 n100246"}));
}

// A table whose layouts lack a widget of the flight: the hearts cannot fly, yet the next game
// starts at once, and neither their strip nor their layer is left over the table.
TEST_F(RecipientWidgetCompetitiveTest, HeartsThatCannotFlyStillStartTheNextGame) {
  const struct {
    const char* parent;
    const char* name;
  } kCases[] = {
      {NDisplay::CRecipientWidgetCompetitive::kRootName, "Pnl_Heart"},  // the layer they fly on
      {"Pnl_HeardDrop", "Img_heart01"},                                 // where they start
      {"Panel_BottomBar_Competitive", "Pnl_HeartArea"},                 // where they land
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    atRankedTable();
    cocos2d::ui::Widget* missing = control(c.parent, c.name);
    ASSERT_NE(missing, nullptr);
    missing->setName("Pnl_Elsewhere");
    send(100642);
    requests.clear();
    answerEntry(0, 1, 1, sceneId(), 3);
    EXPECT_EQ(locals.take(), (Log{"100294", "100646 n1 b0"}));
    EXPECT_EQ(requests, (Log{"table 8/100537 n100246"})) << "the game starts at once";
    EXPECT_FALSE(shown("Pnl_HeardDrop"));
    cocos2d::ui::Widget* layer = c.name == std::string("Pnl_Heart") ? missing : part("Pnl_Heart");
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isVisible()) << "nothing takes the table's touches";
    EXPECT_EQ(text("Lab_HaveHeartNum"), "+5");
    steps(2.1f);
    EXPECT_FALSE(shown("Pnl_HeardDrop"));
    EXPECT_EQ(requests, (Log{"table 8/100537 n100246"})) << "started once";
    missing->setName(c.name);
    requests.clear();
  }
}

TEST_F(RecipientWidgetCompetitiveTest, AnUnansweredEntryStopsLoadingAfterTenSeconds) {
  atRankedTable();
  send(100642);
  steps(9.9f);
  EXPECT_TRUE(loading());
  steps(0.2f);
  EXPECT_FALSE(loading());
  EXPECT_TRUE(currentDialog() == nullptr);
  EXPECT_EQ(m_manager->getCurrentSceneName(), LMGameScene::kSceneName) << "the table stays";
}

TEST_F(RecipientWidgetCompetitiveTest, AFailedEntryShowsTheDialogWhoseButtonsLeadToTheLobby) {
  const struct {
    int result, type, sceneOffset;
    const char* button;
  } kCases[] = {
      {5, 1, 0, "Btn_queding_tips"},  // refused
      {0, 1, 1, "Btn_guanbi_tips"},   // another scene
      {0, 2, 0, "Btn_queding_tips"},  // not a fight entry
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.button);
    atRankedTable();
    send(100642);
    answerEntry(c.result, c.type, 1, sceneId() + c.sceneOffset, 3);
    EXPECT_EQ(locals.take(), (Log{"100294"})) << "no hearts";
    step();
    cocos2d::ui::LMTipsDialog* dialog = currentDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDialogId(), NDisplay::CRecipientWidgetCompetitive::kEntryFailedDialog);
    auto* label = dynamic_cast<cocos2d::ui::Label*>(dialog->getRootWidget()->getOffspringByName("Label_neir_tips"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringValue(), "the fight could not start");
    clickOn(dialog->getRootWidget()->getOffspringByName(c.button));
    step(2);
    EXPECT_EQ(locals.take(), (Log{"100006"}));
    EXPECT_EQ(director()->getRunningScene(), lobby) << "the lobby";
    EXPECT_EQ(requests, (Log{"enrol " + std::to_string(sceneId()) + " 1"})) << "nothing more asked";
  }
}

TEST_F(RecipientWidgetCompetitiveTest, TheFightDetailEndsTheRunOrLeavesForTheLobby) {
  atRankedTable();
  const struct {
    const char* name;
    int result;
    bool playing, running;
    int leftTime, score, need;
    Log asked;
  } kCases[] = {
      {"running", 0, false, true, 600, 150, 250, {}},
      {"time up", 0, false, true, 0, 150, 250, {"end 1 0"}},
      {"star reached", 0, false, true, 600, 250, 250, {"end 1 0"}},
      {"no star to reach", 0, false, true, 600, 300, 0, {}},
      {"failed fetch", 3, false, false, 600, 150, 250, {}},
      {"while playing", 0, true, false, 600, 150, 250, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    roundData()->setIsPlaying(c.playing);
    fight().bInStyle = c.running;
    fight().iRoundEndLeftTime = c.leftTime;
    fight().iCurScore = c.score;
    ranked()->m_iFightScore2AddStar = c.need;
    LMFramework::LMEventParamBase detail;
    detail.nResult = c.result;
    send(100407, &detail);
    step();
    EXPECT_EQ(requests, c.asked);
    EXPECT_TRUE(locals.take().empty());
    EXPECT_EQ(text("CLab_TotalComScore"), std::to_string(c.score)) << "redrawn";
    requests.clear();
  }
  // The run is over: the ranked page is asked for and the table left.
  roundData()->setIsPlaying(false);
  fight().bInStyle = false;
  LMFramework::LMEventParamBase detail;
  send(100407, &detail);
  step(2);
  EXPECT_EQ(locals.take(), (Log{"100330", "100006", "100468"}));
  EXPECT_EQ(director()->getRunningScene(), lobby);
  EXPECT_TRUE(requests.empty());
}

TEST_F(RecipientWidgetCompetitiveTest, TheMarqueeMovesTheLabelsAndTheBarIsBuiltAgainOnTheNextEntry) {
  seats->enterMode(rankedwidget::kRankedTable);
  m_manager->preloadScene(LMGameScene::kSceneName);  // the same table scene enters again
  atRankedTable();
  cocos2d::ui::Widget* total = part("Pnl_TotalCompetitive");
  ASSERT_NE(total, nullptr);
  auto margin = [&] {
    auto* relative = dynamic_cast<cocos2d::ui::RelativeLayoutParameter*>(
        total->getLayoutParameter(cocos2d::ui::LAYOUT_PARAMETER_RELATIVE));
    return relative ? relative->getMargin().top : -1.f;
  };
  const float margin0 = margin();
  const float top = total->getPositionY();
  LMFramework::LMEventParamBase marquee;
  marquee.bParam1 = true;
  send(100606, &marquee);
  EXPECT_FLOAT_EQ(margin(), 23.f);
  EXPECT_FLOAT_EQ(total->getPositionY(), top - (23.f - margin0));
  marquee.bParam1 = false;
  send(100606, &marquee);
  EXPECT_FLOAT_EQ(margin(), 0.f);
  EXPECT_FLOAT_EQ(total->getPositionY(), top + margin0);
  marquee.bParam1 = true;
  send(100606, &marquee);
  EXPECT_EQ(pointWidgets().size(), 3u);

  m_manager->replaceScene(LMSceneManager::kOuterMainScene);
  step(2);
  EXPECT_FALSE(widget->getCompWidget()->isVisible()) << "hidden on exit";
  // The same tier and star with other thresholds: only a bar built again shows them.
  setTier({{120, 1}, {200, 2}}, 200);
  m_manager->replaceScene(LMGameScene::kSceneName);
  step(2);
  EXPECT_TRUE(widget->getCompWidget()->isVisible());
  EXPECT_EQ(pointWidgets(), (std::vector<std::string>{"Img_FightPoint@165.0", "Img_FightScore@329.8"}));
  EXPECT_FLOAT_EQ(margin(), 0.f) << "the marquee's margin went with the exit";
}

}  // namespace
