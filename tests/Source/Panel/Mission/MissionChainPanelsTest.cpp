// The challenge and day-continuous tabs as a player uses them: the stage and day rows, the
// claim button asking for the current mission, changing the current mission (bean check,
// confirmation, request, the change animation on its row), the minute timer of the current
// stage, the help variant's friend link, the day state with its separators and the automatic
// move to the next day.
#include <gtest/gtest.h>

#include "MissionWorld.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/Panel/Mission/ChallengeMissionPanels.h"
#include "Source/Panel/Mission/DayContinuousMissionPanel.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "sdk/LMRunLoop.h"
#include "support/LogCapture.h"

namespace missiontest {
namespace {

class MissionChainPanelsTest : public MissionFixture {
protected:
  void SetUp() override {
    MissionFixture::SetUp();
    auto& strings = outer()->m_mapStringInfo;
    strings[87] = "already complete";
    strings[89] = "not enough beans";
    strings[100] = "opens tomorrow";
    strings[264] = "change it?";
    strings[265] = "costs beans";
    strings[329] = "helping, no change";
    strings[426] = " beans";
    // Well above the 300 that the fee tests turn on; tests about the fee set their own amount.
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_n64Bean = 1000;
  }
  // A challenge stage: current (accepted), or not open yet.
  static MissionSysItem& stage(int id, int index, int sys, int state, int progress = 0) {
    // Kind 12 is the challenge chain. The index counts stages from 0, and the seconds left are 120
    // unless the test changes them through the returned reference.
    MissionSysItem& m = addMission(id, 12, state, progress);
    m.nChainScheduleIndex = index;
    m.nMissionSysState = sys;
    m.nLeftTime = 120;
    return m;
  }
  static MissionSysItem& day(int id, int index, int sys, int state, int progress = 0) {
    // Kind 13 is the day chain, again counted from 0; unlike a stage, a day gets no time left
    // here.
    MissionSysItem& m = addMission(id, 13, state, progress);
    m.nChainScheduleIndex = index;
    m.nMissionSysState = sys;
    return m;
  }
  // An ASSERT in a helper leaves the helper alone, not the test that called it, so after a failure
  // here the test runs on.
  void openTab(int type) {
    enter();
    requestShow();
    ASSERT_NE(panel(), nullptr);
    // The tab already shown takes no click, so it is clicked only when another one is open.
    if (panel()->getCurrentShownPanel() != type) clickOn(FindIn(tab(type), LMMissionPanel::kTabButton));
    ASSERT_EQ(panel()->getCurrentShownPanel(), type);
  }
  std::string tipsText() {
    LMDialogManager* dialogs = LMDialogManager::getInstance();
    // A copy of the manager's list; adding the current and the waiting dialogs to it leaves the
    // manager as it was. A dialog may stand in any of the three places, so all are searched.
    std::vector<cocos2d::ui::LMDialogBase*> all = dialogs->getAtOnceList();
    if (dialogs->getCurrentDialog()) all.push_back(dialogs->getCurrentDialog());
    for (auto* queued : dialogs->getWaitingQueue()) all.push_back(queued);
    // The first timer tips found decides. An empty result means no such dialog, no label in it, or
    // a label without text.
    for (cocos2d::ui::LMDialogBase* dialog : all)
      if (dynamic_cast<cocos2d::ui::LMTimerTipsDialog*>(dialog)) return labelUnder(dialog, LMMissionPanel::kTipsLabel);
    return "";
  }
  // Searches the same three places as tipsText, but for the dialog with buttons. The case with 299
  // beans expects null here while a timer tip is open, so the two kinds are kept apart.
  cocos2d::ui::LMTipsDialog* confirmDialog() {
    LMDialogManager* dialogs = LMDialogManager::getInstance();
    std::vector<cocos2d::ui::LMDialogBase*> all = dialogs->getAtOnceList();
    if (dialogs->getCurrentDialog()) all.push_back(dialogs->getCurrentDialog());
    for (auto* queued : dialogs->getWaitingQueue()) all.push_back(queued);
    for (cocos2d::ui::LMDialogBase* dialog : all)
      if (auto* tips = dynamic_cast<cocos2d::ui::LMTipsDialog*>(dialog)) return tips;
    return nullptr;
  }
  // Searches depth first through plain nodes too, since a widget may hang below a node that is not
  // one. A matching label with empty text does not end the search: the caller goes on to the next
  // child.
  static std::string labelUnder(cocos2d::CCNode* node, const std::string& name) {
    if (!node) return "";
    auto* widget = dynamic_cast<cocos2d::ui::Widget*>(node);
    if (widget && widget->getName() == name) return text(widget);
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
      const std::string found = labelUnder(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), name);
      if (!found.empty()) return found;
    }
    return "";
  }
  // The same walk, giving the widget itself so that it can be clicked; null when the name is not
  // found.
  static cocos2d::ui::Widget* widgetUnder(cocos2d::CCNode* node, const std::string& name) {
    if (!node) return nullptr;
    auto* widget = dynamic_cast<cocos2d::ui::Widget*>(node);
    if (widget && widget->getName() == name) return widget;
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
      if (cocos2d::ui::Widget* found = widgetUnder(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), name))
        return found;
    return nullptr;
  }

public:
  // Public because the lambdas given to finishAnimation call these through a pointer to this
  // fixture. The test bodies belong to derived classes, from which a protected member cannot be
  // reached through a base pointer.
  LMChallengeMissionPanel* challenge() { return panel()->getChallengePanel(); }
  LMDayContinuousMissionPanel* continuous() { return panel()->getDayContinuousPanel(); }

protected:
  // Steps frames until the change animation has ended (at most two seconds).
  void finishAnimation(bool (*changing)(MissionChainPanelsTest*)) {
    // The cap keeps an animation that does not end from hanging the run. Reaching it is no failure
    // in itself, so the callers check isChanging afterwards. The condition is a plain function
    // pointer: the lambda captures nothing and gets the fixture as its argument.
    for (int i = 0; i < 120 && changing(this); ++i) frame();
  }
};

TEST_F(MissionChainPanelsTest, ChallengeRowsShowStagesAndTheClaimAsksForTheCurrentStage) {
  stage(21, 0, 1, 3, 10);  // current, complete
  stage(22, 1, 3, 2);      // not open: opens soon
  stage(23, 2, 3, 2);
  configureTabs({12});
  // A fee other than 300, so that the label on the row shows it was read from the store.
  store()->ChangeDailyMissionFee = 250;
  openTab(2);
  const std::vector<cocos2d::ui::Widget*> list = rows("ListView_tiaozhan_renwu");
  ASSERT_EQ(list.size(), 3u);
  // State 3 offers the claim and its lit background, and hides the change button.
  EXPECT_TRUE(visible(FindIn(list[0], "Btn_lingjiang_renwu")));
  EXPECT_TRUE(visible(FindIn(list[0], "Img_kelingjiang_bg")));
  EXPECT_FALSE(visible(FindIn(list[0], "Btn_shuaxin_renwu")));
  EXPECT_TRUE(visible(FindIn(list[0], "Img_jiangpai_1")));
  EXPECT_EQ(text(FindIn(list[0], "Lab_changeTaskFee")), "250 beans");
  // Stage 0 is open: closed stages open soon, with what must be completed first.
  EXPECT_TRUE(visible(FindIn(list[1], "Panel_jiangping_weikaiqi")));
  EXPECT_TRUE(visible(FindIn(list[1], "Img_jijiangkaiqi_renwu")));
  EXPECT_FALSE(visible(FindIn(list[1], "Img_mingrikaiqi_renwu")));
  // The reward is ten times the mission id, 220 for mission 22, followed by the start of the
  // condition.
  EXPECT_EQ(text(FindIn(list[1], "Lab_jiangping_weikaiqi")), "220 beans（完成");
  // The row with index 2 names the stage before it, counted from 1: stage 2.
  EXPECT_EQ(text(FindIn(list[2], "Lab_jiangping_weikaiqi_2")), "2阶");
  EXPECT_FALSE(visible(FindIn(list[1], "Btn_quwancheng_renwu")));

  // The minute timer of the current stage runs.
  EXPECT_NE(challenge()->getTimerId(), 0u);
  EXPECT_EQ(challenge()->getSecondsLeft(), 120);

  // Drops what opening the tab noted, so that the claim is the one line compared below.
  Notes().clear();
  clickOn(FindIn(list[0], "Btn_lingjiang_renwu"));
  EXPECT_EQ(only("accept"), (Lines{"accept 21"}));
  // The panel keeps a copy of the claimed mission.
  EXPECT_EQ(panel()->m_curRewardMission.nMissionID, 21);
  EXPECT_TRUE(loading(challenge()));

  // The answer refreshes the challenge list and leaves every tab unselected.
  store()->m_stLastReward = MissionLastReward();
  reply(LM_EV_UI_GET_MISSION_REWARD_RSP, 0);
  EXPECT_FALSE(loading(challenge()));
  EXPECT_EQ(panel()->getCurrentShownPanel(), 2);
  EXPECT_TRUE(FindIn(tab(2), LMMissionPanel::kTabButton)->isTouchEnabled()) << "unselected look";
  EXPECT_TRUE(shown(find("Panel_tiaozhan_renwu")));
}

// The first stage decides the wording for the whole list: closed with index 0, it turns "opens
// soon" into "opens tomorrow" on the second row too.
TEST_F(MissionChainPanelsTest, AClosedFirstStageMakesEveryClosedStageOpenTomorrow) {
  stage(21, 0, 3, 2);
  stage(22, 1, 3, 2);
  configureTabs({12});
  openTab(2);
  const std::vector<cocos2d::ui::Widget*> list = rows("ListView_tiaozhan_renwu");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(visible(FindIn(list[0], "Img_mingrikaiqi_renwu")));
  // With nothing to complete first, the condition is gone and the reward stands alone: 210 beans
  // for mission 21.
  EXPECT_FALSE(visible(FindIn(list[0], "Lab_jiangping_weikaiqi_2")));
  EXPECT_EQ(text(FindIn(list[0], "Lab_jiangping_weikaiqi")), "210 beans");
  EXPECT_TRUE(visible(FindIn(list[1], "Img_mingrikaiqi_renwu")));
  EXPECT_FALSE(visible(FindIn(list[1], "Img_jijiangkaiqi_renwu")));
}

TEST_F(MissionChainPanelsTest, ChangingTheStageChecksBeansAsksAndAnimatesTheRow) {
  struct Case {
    const char* name;
    int64_t beans;
    int progress, sys, state;
    std::string tips;
    bool request, confirm;
  };
  // 299 and 300 are the two sides of the fee, so having exactly the fee is enough. Progress of 3
  // would be lost by a change, hence the question first.
  const Case cases[] = {
      {"299 beans", 299, 0, 1, 2, "not enough beans", false, false},
      {"300 beans, no progress", 300, 0, 1, 2, "", true, false},
      {"with progress: confirm first", 1000, 3, 1, 2, "", false, true},
      {"complete", 1000, 10, 1, 3, "already complete", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture; without this the stages of the last pass would still be listed.
    missions().clear();
    // Stage 0 is finished, which makes the second row the current one in each case.
    stage(31, 0, 4, 4, 10);
    stage(32, 1, c.sys, c.state, c.progress);
    configureTabs({12});
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_n64Bean = c.beans;
    openTab(2);
    Notes().clear();
    const std::vector<cocos2d::ui::Widget*> list = rows("ListView_tiaozhan_renwu");
    ASSERT_EQ(list.size(), 2u);
    cocos2d::ui::Widget* refresh = FindIn(list[1], "Btn_shuaxin_renwu");
    ASSERT_NE(refresh, nullptr);
    if (c.state == 3) {
      // The button is hidden on a complete stage: the refusal cannot be reached by a click.
      EXPECT_FALSE(visible(refresh));
      continue;
    }
    clickOn(refresh);
    EXPECT_EQ(tipsText(), c.tips);
    // The request names the chain's kind, 12. In the case with progress nothing may be sent yet;
    // the request follows the click on the dialog's button below.
    EXPECT_EQ(only("local 100032"), c.request ? Lines{"local 100032 12"} : Lines{});
    EXPECT_EQ(confirmDialog() != nullptr, c.confirm);
    if (c.confirm) {
      EXPECT_EQ(labelUnder(confirmDialog(), "Label_neir_tips"), "change it?");
      clickOn(widgetUnder(confirmDialog(), "Btn_queding_tips"));
      EXPECT_EQ(only("local 100032"), (Lines{"local 100032 12"}));
    }
    if (c.request || c.confirm) {
      // The panel remembers which chain is being changed, both after a direct request and after a
      // confirmed one.
      EXPECT_EQ(panel()->m_nChangeMissionType, 12);
    }
  }
}

TEST_F(MissionChainPanelsTest, AChangedStagePlaysItsAnimationAndTheListWaitsForItsEnd) {
  stage(31, 0, 4, 4, 10);
  stage(32, 1, 1, 2, 0);
  configureTabs({12});
  openTab(2);
  clickOn(FindIn(rows("ListView_tiaozhan_renwu")[1], "Btn_shuaxin_renwu"));
  EXPECT_TRUE(loading(challenge()));

  // The unit replaced the stage's mission.
  missions().back().nMissionID = 33;
  missions().back().strDesc = "New mission";
  reply(LM_EV_UI_CHANGE_MISSION_RSP, 0);
  EXPECT_TRUE(challenge()->isChanging());
  EXPECT_FALSE(loading(challenge()));
  // Kept to compare with the row after the refresh: the same pointer means that the rows were not
  // built again during the animation.
  cocos2d::ui::Widget* row = rows("ListView_tiaozhan_renwu")[1];
  EXPECT_TRUE(visible(FindIn(row, "Img_tiaozhan_renwu01")));
  // A refresh meanwhile leaves the rows alone.
  reply(LM_EV_UI_GET_INFO_MISSION_RSP, 0);
  EXPECT_EQ(rows("ListView_tiaozhan_renwu")[1], row);
  finishAnimation([](MissionChainPanelsTest* t) { return t->challenge()->isChanging(); });
  EXPECT_FALSE(challenge()->isChanging());
  // Looked up again, as the list may be filled anew once the animation ends; the old pointer is
  // not used past this point.
  cocos2d::ui::Widget* after = rows("ListView_tiaozhan_renwu")[1];
  EXPECT_EQ(text(FindIn(after, "Lab_renwushuoming")), "New mission");
  EXPECT_FALSE(visible(FindIn(after, "Img_tiaozhan_renwu01")));
  // The count of nodes in the animation is back at 0; anything else would mean that one of them
  // was not finished.
  EXPECT_EQ(challenge()->getNodeCounter(), 0);

  // A failed change shows the server's refusal and stops loading.
  clickOn(FindIn(after, "Btn_shuaxin_renwu"));
  // A result other than 0 ends the loading without starting the animation.
  reply(LM_EV_UI_CHANGE_MISSION_RSP, 200);
  EXPECT_EQ(tipsText(), "");  // string 158 has no text here
  EXPECT_FALSE(loading(challenge()));
  EXPECT_FALSE(challenge()->isChanging());
}

TEST_F(MissionChainPanelsTest, TheMinuteTimerAsksForMissionsOnceTheStageRunsOut) {
  // Lowers the 120 seconds to 60, so that one minute step uses them up.
  stage(21, 0, 1, 2, 1).nLeftTime = 60;
  configureTabs({12});
  openTab(2);
  const uint32_t timer = challenge()->getTimerId();
  ASSERT_NE(timer, 0u);
  Notes().clear();
  // The panel compares the timer's id: with a foreign one the 60 seconds stay untouched.
  challenge()->OnTimer(timer + 1000, 60000);  // another timer's call
  EXPECT_EQ(challenge()->getSecondsLeft(), 60);
  // Called by hand instead of waiting a minute. 60000 ms take the remaining 60 s to 0: the
  // missions are asked for and the timer id goes back to 0.
  challenge()->OnTimer(timer, 60000);
  EXPECT_EQ(only("fetch"), (Lines{"fetch -1"}));
  EXPECT_EQ(challenge()->getTimerId(), 0u);
}

TEST_F(MissionChainPanelsTest, TheHelpPanelShowsTheFriendAndLinksToThePage) {
  stage(21, 0, 1, 2, 1);
  configureTabs({12});
  MissionAllInfo& info = store()->m_rspMissionAllInfo;
  // Type 2 together with an assist entry for the current mission, 21, turns the tab into its help
  // variant: another panel and another list under the same tab.
  info.bCurrFMType = 2;
  info.nCurrMissionIdx = 0;
  info.nAssistNum = 1;
  info.astAssistInfo[0].nMissionID = 21;
  openTab(2);
  EXPECT_TRUE(shown(find("Panel_haoyou_renwu")));
  EXPECT_FALSE(shown(find("Panel_tiaozhan_renwu")));
  const std::vector<cocos2d::ui::Widget*> list = rows("ListView_haoyou_renwu");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_FALSE(visible(FindIn(list[0], "Btn_shuaxin_renwu"))) << "no change while helping";
  m_urls.calls.clear();
  clickOn(find("Img_haoyou_icon_renwu"));
  ASSERT_EQ(m_urls.calls.size(), 1u);
  // rfind from position 0 tests the beginning of the text. The start and the window size are
  // compared; what stands between them is left open.
  EXPECT_EQ(m_urls.calls[0].rfind("llcustom@urlin~", 0), 0u);
  EXPECT_NE(m_urls.calls[0].find("~690*700 1"), std::string::npos);
}

// ---- day-continuous

struct SeparatorCase {
  const char* name;
  // The days present in the store; days missing from the list are the ones not open yet.
  std::vector<std::array<int, 3>> days;  // (index, sys, state)
  int state;
  // One entry per separator: 0 for neither picture, 1 for the "_1_" picture, 2 for the "_2_"
  // picture.
  std::array<int, 3> modes;
};

TEST_F(MissionChainPanelsTest, TheDayStateLightsRowsAndSeparators) {
  // For states 0 to 3, separator n shows picture 1 when n > state + 1, picture 2 when n < state,
  // and none in between. State 2: separator 1 gets picture 2, while 2 and 3 get none. State 4, the
  // first day not open, is a case of its own with picture 1 throughout.
  const SeparatorCase cases[] = {
      {"day 1 not open", {{0, 3, 2}}, 4, {1, 1, 1}},
      {"day 1 current", {{0, 1, 2}}, 0, {0, 1, 1}},
      {"day 2 current", {{0, 1, 4}, {1, 1, 2}}, 1, {0, 0, 1}},
      {"day 3 current", {{0, 1, 4}, {1, 1, 4}, {2, 1, 2}}, 2, {2, 0, 0}},
      {"day 3 complete", {{0, 1, 4}, {1, 1, 4}, {2, 1, 3}}, 3, {2, 2, 0}},
  };
  for (const SeparatorCase& c : cases) {
    SCOPED_TRACE(c.name);
    missions().clear();
    int id = 50;
    // Ids run from 51. Complete and rewarded days get the full progress of 10, the others 1.
    for (const auto& d : c.days) day(++id, d[0], d[1], d[2], d[2] >= 3 ? 10 : 1);
    configureTabs({13});
    openTab(3);
    ASSERT_NE(continuous(), nullptr);
    EXPECT_EQ(continuous()->getDayState(), c.state);
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(n);
      const std::string base = "Img_fengexian_" + std::to_string(n);
      EXPECT_EQ(visible(find((base + "_1_renwu").c_str())), c.modes[n - 1] == 1);
      EXPECT_EQ(visible(find((base + "_2_renwu").c_str())), c.modes[n - 1] == 2);
    }
    // The number of days in the store is also the row of the latest one, since getDayRow counts
    // from 1.
    const int current = static_cast<int>(c.days.size());
    cocos2d::ui::Widget* row = continuous()->getDayRow(current);
    ASSERT_NE(row, nullptr);
    if (c.state != 4) {
      EXPECT_TRUE(visible(FindIn(row, "Img_zhengchang_bg"))) << "the current day is lit";
    }
    EXPECT_TRUE(visible(FindIn(row, "Img_naozhong1_bg")));
    if (c.state == 4) {
      EXPECT_TRUE(visible(FindIn(row, "Img_mingrikaiqi_renwu")));
      EXPECT_FALSE(visible(FindIn(row, "Btn_quwancheng_renwu")));
    }
    // The third day has no day to move on to, so its reward is claimed by the button, unlike that
    // of a completed second day.
    if (c.state == 3) {
      EXPECT_TRUE(visible(FindIn(continuous()->getDayRow(3), "Btn_lingjiang_renwu")));
    }
    // With one or two days in the store, row 3 is still to come and shows the look of a day that
    // is not open.
    if (current < 3) {
      cocos2d::ui::Widget* later = continuous()->getDayRow(3);
      EXPECT_TRUE(visible(FindIn(later, "Lab_renwuweikaiqi"))) << "a later day is not open";
      EXPECT_TRUE(visible(FindIn(later, "Img_naozhong2_bg")));
    }
  }
}

TEST_F(MissionChainPanelsTest, ACompletedDayMovesOnOnlyOnceTheMissionsWereFetched) {
  // Day 1 is rewarded and day 2 complete but not claimed: the state from which the panel moves on
  // by itself.
  day(51, 0, 1, 4, 10);
  day(52, 1, 1, 3, 10);
  configureTabs({13});
  openTab(3);
  EXPECT_FALSE(continuous()->getAutoReqNextDayMission());
  EXPECT_TRUE(only("accept").empty()) << "not on the first show";
  // The row offers no claim button, because the panel sends this claim itself.
  EXPECT_FALSE(visible(FindIn(continuous()->getDayRow(2), "Btn_lingjiang_renwu")));
  Notes().clear();
  // The answer with the missions sets the flag, and the claim for day 2 goes out without a click.
  reply(LM_EV_UI_GET_INFO_MISSION_RSP, 0);
  EXPECT_TRUE(continuous()->getAutoReqNextDayMission());
  EXPECT_EQ(only("accept"), (Lines{"accept 52"}));
  EXPECT_EQ(panel()->m_curRewardMission.nMissionID, 52);
}

TEST_F(MissionChainPanelsTest, ChangingTheDayChecksTheThreeDayFee) {
  struct Case {
    const char* name;
    int64_t beans;
    bool request;
  };
  // The fee itself must suffice and one bean less must not, as for the challenge, but with the fee
  // of the day chain.
  const Case cases[] = {{"299 of 300", 299, false}, {"exactly the fee", 300, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    missions().clear();
    day(51, 0, 1, 2, 0);
    configureTabs({13});
    // Set before the tab opens, because the row's label is filled from it.
    store()->ChangeThreeDayMissionFee = 300;
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_n64Bean = c.beans;
    openTab(3);
    Notes().clear();
    cocos2d::ui::Widget* row = continuous()->getDayRow(1);
    EXPECT_EQ(text(FindIn(row, "Lab_changeTaskFee")), "300 beans");
    clickOn(FindIn(row, "Btn_shuaxin_renwu"));
    // The same request as for a challenge stage, with kind 13 in place of 12.
    EXPECT_EQ(only("local 100032"), c.request ? Lines{"local 100032 13"} : Lines{});
    EXPECT_EQ(tipsText(), c.request ? "" : "not enough beans");
  }
  // The change succeeded: the row animates, then is filled anew.
  missions().back().strDesc = "Another day";
  reply(LM_EV_UI_CHANGE_MISSION_RSP, 0);
  EXPECT_TRUE(continuous()->isChanging());
  finishAnimation([](MissionChainPanelsTest* t) { return t->continuous()->isChanging(); });
  EXPECT_FALSE(continuous()->isChanging());
  // The new text appears after the animation, read from a row that is looked up again.
  EXPECT_EQ(text(FindIn(continuous()->getDayRow(1), "Lab_renwushuoming")), "Another day");
}

TEST_F(MissionChainPanelsTest, AnEmptyContinuousTabShowsItsEmptyState) {
  // A daily mission alone: the day tab is configured but has no day to show.
  addMission(1, 11, 2, 1);
  configureTabs({11, 13});
  openTab(3);
  EXPECT_FALSE(visible(continuous()->getDayRow(1)));
  EXPECT_FALSE(visible(find("Panel_fengexian_renwu")));
  cocos2d::ui::Widget* holder = find("Panel_lianxu_renwu");
  EXPECT_TRUE(visible(FindIn(holder, "Panel_jiazaizhuangtai_renwu")));
  // Of the two hints the first belongs to an empty list; the second stays hidden.
  EXPECT_TRUE(visible(FindIn(holder, "Lab_tishi01_renwu")));
  EXPECT_FALSE(visible(FindIn(holder, "Lab_tishi02_renwu")));
}

}  // namespace
}  // namespace missiontest
