// The mission centre as a player uses it at the table and in the lobby: the show request builds
// it once on the shipped layout, the tabs follow the configuration, the first tab is chosen by
// claimable missions, tab clicks switch the lists, claim and go-to buttons send their requests,
// the reward answer plays its sound, raises the reward effect or shows a tip and refreshes the
// list, and the close button hides it.
#include <gtest/gtest.h>

#include "MissionWorld.h"
#include "Display/Controller/CursorController.h"
#include "Source/Panel/Mission/MissionListPanels.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/ui/LoadingBar.h"

namespace missiontest {
namespace {

using Types = std::vector<int>;

class MissionPanelTest : public MissionFixture {
protected:
  // The strings are the possible tips after a claim or a change, told apart by their words. One
  // item is known, 40000001; other ids have no name in the reward notes.
  void SetUp() override {
    MissionFixture::SetUp();
    auto& strings = outer()->m_mapStringInfo;
    strings[103] = "reward failed";
    strings[295] = "reward limited";
    strings[326] = "friends gave nothing";
    strings[158] = "beans below room limit";
    strings[159] = "change failed";
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = 40000001;
    item->m_sName = "Beans";
    item->m_sDescribe = "Round beans";
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }
  // The item table and the tips sprite are singletons that would reach the next test, so both are
  // emptied before the base fixture goes down.
  void TearDown() override {
    LMItemInfoConfig::getInstance()->clear();
    DetailTipsSprite::purgeInstance();
    MissionFixture::TearDown();
  }
  // The daily list of the edge case: 5 in progress, 3 claimable, 9 rewarded, 7 claimable,
  // configured order 9 then 7.
  void dailyList() {
    addMission(5, 11, 2, 4);
    addMission(3, 11, 3, 10);
    addMission(9, 11, 4, 10);
    addMission(7, 11, 3, 10);
    // 9 stands first here but is rewarded, so it still ends up last: the state orders the list,
    // and this order counts within one state.
    store()->vecDailyLoopMissionSort = {9, 7};
  }
  // The id is read from the claim button's user data. The button carries it even where it is
  // hidden, so rows in other states are found too.
  std::vector<int> rowIds(const char* listName) {
    std::vector<int> ids;
    for (cocos2d::ui::Widget* row : rows(listName))
      ids.push_back(static_cast<int>(FindIn(row, LMMissionSubPanel::kBtnGetReward)->getUserDataInt()));
    return ids;
  }
  // Null when the mission has no row; the caller checks it or relies on the list compared before.
  cocos2d::ui::Widget* rowOf(const char* listName, int id) {
    for (cocos2d::ui::Widget* row : rows(listName))
      if (static_cast<int>(FindIn(row, LMMissionSubPanel::kBtnGetReward)->getUserDataInt()) == id) return row;
    return nullptr;
  }
  // The text of the timer tips open over the mission window, "" when none.
  static std::string labelUnder(cocos2d::CCNode* node) {
    // Depth first through plain nodes too, as a widget can hang below a node that is not one. A
    // label without text does not end the search.
    if (!node) return "";
    auto* widget = dynamic_cast<cocos2d::ui::Widget*>(node);
    if (widget && widget->getName() == LMMissionPanel::kTipsLabel) return text(widget);
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
      const std::string found = labelUnder(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
      if (!found.empty()) return found;
    }
    return "";
  }
  std::string tipsText() {
    LMDialogManager* dialogs = LMDialogManager::getInstance();
    // A copy, so adding the current and the waiting dialogs leaves the manager's own list alone. A
    // tip may stand in any of these three places.
    std::vector<cocos2d::ui::LMDialogBase*> all = dialogs->getAtOnceList();
    if (dialogs->getCurrentDialog()) all.push_back(dialogs->getCurrentDialog());
    for (const auto& queued : dialogs->getWaitingQueue()) all.push_back(queued);
    for (cocos2d::ui::LMDialogBase* dialog : all)
      if (auto* tips = dynamic_cast<cocos2d::ui::LMTimerTipsDialog*>(dialog)) return labelUnder(tips);
    return "";
  }
};

TEST_F(MissionPanelTest, TheShowRequestBuildsTheCentreOnceAndOpensTheClaimableDailyTab) {
  dailyList();
  // The first day of the chain, in progress: it gives the second tab something to show, but
  // nothing to claim.
  addMission(40, 13, 2, 1).nChainScheduleIndex = 0;
  configureTabs({11, 13});
  enter();
  requestShow();
  ASSERT_NE(panel(), nullptr);
  ASSERT_NE(root(), nullptr);
  EXPECT_EQ(root()->getParent(), scene()->getBody(3));
  EXPECT_TRUE(panel()->isShown());
  EXPECT_EQ(only("fetch"), (Lines{"fetch -1"})) << "all missions asked for";
  EXPECT_EQ(only("record"), (Lines{"record ReqMissionData"}));

  // Two tabs, daily then day-continuous; the daily one opens (it holds claimable missions).
  EXPECT_EQ(tabTypes(), (Types{1, 3}));
  EXPECT_EQ(panel()->getCurrentShownPanel(), LMMissionPanel::E_MISSION_PANEL_DAILY);
  EXPECT_TRUE(shown(find("Panel_meiribizuo_renwu")));
  EXPECT_FALSE(shown(find("Panel_lianxu_renwu")));
  // The third number is the type of the opened tab: 1 here, 5 for the weekly tab in a later test.
  EXPECT_EQ(only("stat 25000"), (Lines{"stat 25000,25003,1,0"}));
  // The selected tab cannot be clicked; the other can.
  cocos2d::ui::Widget* daily = FindIn(tab(1), LMMissionPanel::kTabButton);
  EXPECT_FALSE(daily->isBright());
  EXPECT_FALSE(daily->isTouchEnabled());
  EXPECT_TRUE(FindIn(tab(3), LMMissionPanel::kTabButton)->isBright());
  EXPECT_TRUE(visible(FindIn(tab(1), LMMissionPanel::kTabRedPoint))) << "claimable daily missions";
  EXPECT_FALSE(visible(FindIn(tab(3), LMMissionPanel::kTabRedPoint)));

  // Claimable first, then in progress, then rewarded; each in the configured order first.
  EXPECT_EQ(rowIds("ListView_meiribizuo_renwu"), (std::vector<int>{7, 3, 5, 9}));

  // A second request reuses the centre and its layout, and asks for the missions again.
  LMMissionPanel* first = panel();
  cocos2d::ui::Widget* firstRoot = root();
  reply(LM_EV_UI_CLOSE_MISSION_PANEL, 0);
  EXPECT_FALSE(panel()->isShown());
  requestShow();
  EXPECT_EQ(panel(), first);
  EXPECT_EQ(root(), firstRoot);
  // One child: the layout is not added to the body a second time.
  EXPECT_EQ(scene()->getBody(3)->getChildrenCount(), 1u);
  EXPECT_TRUE(panel()->isShown());
  // The notes were not cleared in between, so the list holds the fetch of each opening.
  EXPECT_EQ(only("fetch"), (Lines{"fetch -1", "fetch -1"}));
  EXPECT_EQ(panel()->getCurrentShownPanel(), LMMissionPanel::E_MISSION_PANEL_DAILY) << "the last tab is kept";
}

TEST_F(MissionPanelTest, RowsShowTheirStateDescriptionRewardAndProgress) {
  addMission(1, 11, 2, 1);  // in progress, 1 of 10
  addMission(2, 11, 2, 0);  // in progress, nothing done
  addMission(3, 11, 3, 4);  // claimable: full progress shown
  addMission(4, 11, 4, 0);  // rewarded
  // The newbie tab does list a mission in this state, as a later test shows; the daily tab leaves
  // it out.
  addMission(6, 11, 5, 0);  // state 5: not listed by the daily tab
  MissionSysItem& described = addMission(8, 11, 2, 10, 20);
  // The placeholder is filled with the mission's target, 20, not with the progress of 10.
  described.strDesc = "Win %d rounds";
  MissionSysItem& noGoto = addMission(10, 11, 2, 0);
  noGoto.strPCGoto.clear();
  configureTabs({11});
  enter();
  requestShow();
  const char* kList = "ListView_meiribizuo_renwu";
  // Without a configured order the missions of one state keep the order they were added in: 1, 2,
  // 8, 10 between the claimable 3 and the rewarded 4.
  EXPECT_EQ(rowIds(kList), (std::vector<int>{3, 1, 2, 8, 10, 4}));

  struct Case {
    int id;
    bool claim, gotoShown, stamp;
    std::string progress;
    bool bar;
    // -1 where the bar is hidden; the percentage is not compared then.
    int percent;
  };
  // Mission 3 has 4 of 10 and mission 4 has 0, but claimable and rewarded rows show the full
  // count. Mission 8: 10/20 x 89 + 11 = 55.5, cut to 55. With no progress the bar is hidden, so
  // the offset of 11 does not show as progress.
  const Case cases[] = {
      {1, false, true, false, "1/10", true, 19},  // 1/10 x 89 + 11 = 19.9, truncated
      {2, false, true, false, "0/10", false, -1},  {3, true, false, false, "10/10", true, 100},
      {4, false, false, true, "10/10", true, 100}, {8, false, true, false, "10/20", true, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    cocos2d::ui::Widget* row = rowOf(kList, c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(visible(FindIn(row, "Btn_lingjiang_renwu")), c.claim);
    EXPECT_EQ(visible(FindIn(row, "Img_kelingjiang_bg")), c.claim);
    EXPECT_EQ(visible(FindIn(row, "Btn_quwancheng_renwu")), c.gotoShown);
    EXPECT_EQ(visible(FindIn(row, "Img_yilingjiang_renwu")), c.stamp);
    EXPECT_EQ(text(FindIn(row, "Lab_jindushu_renwu")), c.progress);
    auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(FindIn(row, "LoadingBar_jindu_renwu"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->isVisible(), c.bar);
    if (c.bar) {
      EXPECT_EQ(bar->getPercent(), c.percent);
    }
    // The reward in these tests is ten times the mission id.
    EXPECT_EQ(text(FindIn(row, "Lab_jiangping")), std::to_string(c.id * 10) + " beans");
  }
  EXPECT_EQ(text(FindIn(rowOf(kList, 8), "Lab_renwushuoming")), "Win 20 rounds");
  EXPECT_EQ(text(FindIn(rowOf(kList, 1), "Lab_renwushuoming")), "Mission 1");
  // The go-to button of a mission without a command is dimmed and does nothing.
  cocos2d::ui::Widget* dimmed = FindIn(rowOf(kList, 10), "Btn_quwancheng_renwu");
  EXPECT_FALSE(dimmed->isBright());
  // The click must reach nothing: neither the command nor the closing that goes with it.
  Notes().clear();
  clickOn(dimmed);
  EXPECT_TRUE(only("local").empty());
  EXPECT_TRUE(panel()->isShown());
}

// A row's reward name stands under the reward icon inside the row's picture, clear of the
// picture's rim (a twenty-fourth of its height) and of the icon, in every list of row kind.
TEST_F(MissionPanelTest, TheRewardNameStaysInsideItsRowUnderTheIcon) {
  // Switches the welfare tab on; it is not among the configured kinds below.
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
  addMission(1, 11, 2, 1);
  addMission(60, 36, 2, 3);
  addMission(80, 20, 2, 2);
  addMission(90, 18, 2, 1);
  configureTabs({11, 36});
  // Registered one day ago with 30 days valid, so the newbie period is still running.
  store()->nNewBieValidDays = 30;
  outer()->m_un64RegisterTime = static_cast<uint64_t>(DateTime::nowSeconds() - 86400);
  enter();
  requestShow();
  struct Case {
    int tab;
    const char* list;
    int id;
  };
  // Tab types and mission kinds are different numbers: weekly is tab 5 with kind 36, welfare tab 4
  // with kind 20, newbie tab 0 with kind 18.
  const Case cases[] = {{1, "ListView_meiribizuo_renwu", 1},
                        {5, "ListView_weekly_renwu", 60},
                        {4, "ListView_welfare_renwu", 80},
                        {0, "ListView_xinshou_renwu", 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ASSERT_NE(tab(c.tab), nullptr);
    // A click on the tab that is already open changes nothing, so the cases need not care which
    // one opened first.
    clickOn(FindIn(tab(c.tab), LMMissionPanel::kTabButton));
    cocos2d::ui::Widget* row = rowOf(c.list, c.id);
    ASSERT_NE(row, nullptr);
    cocos2d::ui::Widget* name = FindIn(row, "Lab_jiangping");
    cocos2d::ui::Widget* icon = FindIn(row, "Img_jiangping_zuan");
    cocos2d::ui::Widget* picture = FindIn(row, "Img_zhengchang_bg");
    ASSERT_TRUE(name && icon && picture);
    ASSERT_EQ(text(name), std::to_string(c.id * 10) + " beans");
    // What the name draws: its one line of text, placed in the label's box by its alignment.
    auto* label = dynamic_cast<cocos2d::ui::Label*>(name);
    ASSERT_NE(label, nullptr);
    // The label's own box is larger than its text, so the measuring goes by the renderer that
    // draws the line.
    cocos2d::CCLabelFreeType* drawn = label->getVirtualRenderer();
    ASSERT_NE(drawn, nullptr);
    // The box below is worked out for a single line; with a second one it would be too small.
    ASSERT_EQ(drawn->getStringNumLines(), 1u);
    const cocos2d::CCSize area = drawn->getContentSize();
    const float w = drawn->getLineWidth(0), h = drawn->getLineHeight();
    // The alignment counts 0, 1, 2 for left, centre, right, so half of it is the share of the free
    // width on the left. With an area of 100 and a line of 60 the text starts at 0, 20 or 40.
    const float x = (area.width - w) * 0.5f * static_cast<float>(drawn->getHorizontalAlignment());
    // The vertical alignment counts from the top while y grows upwards, hence the 1 minus: top
    // puts the whole free height below the line, bottom none.
    const float y = (area.height - h) * (1.f - 0.5f * static_cast<float>(drawn->getVerticalAlignment()));
    // Both corners are converted, so that the box carries the scale of the layout and can be
    // compared with the other world boxes.
    const cocos2d::CCPoint low = drawn->convertToWorldSpace(cocos2d::CCPoint(x, y));
    const cocos2d::CCPoint high = drawn->convertToWorldSpace(cocos2d::CCPoint(x + w, y + h));
    const cocos2d::CCRect box(low.x, low.y, high.x - low.x, high.y - low.y);
    ASSERT_GT(box.size.height, 0.f) << "the name's text is drawn";
    cocos2d::CCRect inner = viewinput::WorldBox(picture);
    const float rim = inner.size.height / 24.f;
    // The rim comes off all four sides: for a picture 96 high it is 4, so the origin moves by 4
    // and each size shrinks by 8.
    inner.origin = inner.origin + cocos2d::CCPoint(rim, rim);
    inner.size = cocos2d::CCSize(inner.size.width - 2 * rim, inner.size.height - 2 * rim);
    EXPECT_TRUE(viewinput::Within(box, inner)) << "the name crosses the row's rim";
    // With y upwards, the top of the name has to lie below the bottom of the icon; half a unit is
    // allowed for rounding.
    EXPECT_LT(box.getMaxY(), viewinput::WorldBox(icon).getMinY() + 0.5f) << "the name runs into the icon";
  }
}

TEST_F(MissionPanelTest, TabClicksSwitchTheListAndReport) {
  dailyList();
  addMission(60, 36, 2, 3);
  addMission(61, 36, 2, 1);
  // Puts 61 before 60, which was added first; clearing this order later makes a refill visible.
  store()->vecWeeklyMissionSort = {61};
  configureTabs({11, 36});
  enter();
  requestShow();
  ASSERT_EQ(tabTypes(), (Types{1, 5}));
  Notes().clear();
  LMCursorController::getInstance()->showHandCursor();
  clickOn(FindIn(tab(5), LMMissionPanel::kTabButton));
  EXPECT_EQ(panel()->getCurrentShownPanel(), LMMissionPanel::E_MISSION_PANEL_WEEKLY);
  EXPECT_TRUE(shown(find("Panel_weekly_renwu")));
  EXPECT_FALSE(shown(find("Panel_meiribizuo_renwu")));
  EXPECT_EQ(rowIds("ListView_weekly_renwu"), (std::vector<int>{61, 60}));
  // The weekly tab reports a second line of its own besides the general one with the tab's type.
  EXPECT_EQ(only("stat"), (Lines{"stat 25000,25003,5,0", "stat 15800,15810"}));
  EXPECT_TRUE(FindIn(tab(1), LMMissionPanel::kTabButton)->isTouchEnabled()) << "the daily tab is clickable again";
  EXPECT_FALSE(FindIn(tab(5), LMMissionPanel::kTabButton)->isTouchEnabled());

  // The selected tab takes no click: nothing is reported.
  Notes().clear();
  clickOn(FindIn(tab(5), LMMissionPanel::kTabButton));
  EXPECT_TRUE(only("stat").empty());

  // A status answer refreshes the tabs but does not refill the shown list.
  store()->vecWeeklyMissionSort.clear();
  reply(LM_EV_UI_MISSION_STATUS_RSP, 0);
  EXPECT_EQ(rowIds("ListView_weekly_renwu"), (std::vector<int>{61, 60}));
  // The answer of all missions refills it.
  reply(LM_EV_UI_GET_INFO_MISSION_RSP, 0);
  EXPECT_EQ(rowIds("ListView_weekly_renwu"), (std::vector<int>{60, 61}));
}

// The selection has to follow the tab's type and not its place: the daily tab moves from the first
// place to the second while it is open.
TEST_F(MissionPanelTest, TabsBuiltAgainWhileTheCentreIsOpenKeepTheShownTabSelected) {
  // The first opening: the missions are not there yet, the daily tab opens.
  configureTabs({11, 36});
  enter();
  requestShow();
  ASSERT_EQ(tabTypes(), (Types{1, 5}));
  ASSERT_EQ(panel()->getCurrentShownPanel(), LMMissionPanel::E_MISSION_PANEL_DAILY);
  // The answer brings newbie missions: a newbie tab comes first, the daily list stays shown.
  addMission(91, 16, 2, 1);
  addMission(5, 11, 2, 4);
  // Rebuilds the tabs while the daily list is open, and fills that list with mission 5.
  reply(LM_EV_UI_GET_INFO_MISSION_RSP, 0);
  ASSERT_EQ(tabTypes(), (Types{0, 1, 5}));
  EXPECT_EQ(panel()->getCurrentShownPanel(), LMMissionPanel::E_MISSION_PANEL_DAILY);
  EXPECT_EQ(rowIds("ListView_meiribizuo_renwu"), (std::vector<int>{5}));
  struct Case {
    int type;
    bool selected;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{5, false}}) {
    SCOPED_TRACE(c.type);
    cocos2d::ui::Widget* button = FindIn(tab(c.type), LMMissionPanel::kTabButton);
    ASSERT_NE(button, nullptr);
    // Selected means neither bright nor touchable; one button and no more may be in that state.
    EXPECT_EQ(button->isBright(), !c.selected);
    EXPECT_EQ(button->isTouchEnabled(), !c.selected);
  }
  // The other tabs still switch.
  clickOn(FindIn(tab(0), LMMissionPanel::kTabButton));
  // The click works on the rebuilt tab and releases the daily one, so the new buttons are wired
  // like the first ones.
  EXPECT_EQ(panel()->getCurrentShownPanel(), LMMissionPanel::E_MISSION_PANEL_NEWBIE);
  EXPECT_TRUE(FindIn(tab(1), LMMissionPanel::kTabButton)->isTouchEnabled());
}

// Without a usable jump the centre prefers a tab with claimable missions, daily before weekly
// whatever the configured order, and otherwise takes the first tab. A jump works for the day chain
// and for welfare; weekly and newbie ids fall back to the default.
TEST_F(MissionPanelTest, TheDefaultTabFollowsClaimableKindsAndTheJumpId) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> missions;  // (kind, state)
    std::vector<int> tabs;
    bool welfare;
    int jumpKind;  // kind of the mission whose id is asked for, 0 none
    int expected;
  };
  // Newbie missions put their tab in front, but a claimable daily mission still wins (expected 1);
  // without one, the newbie tab opens (expected 0). In the weekly jump case the default gives 5 by
  // itself, as the weekly mission is claimable.
  const Case cases[] = {
      {"nothing claimable: the first tab", {{11, 2}, {13, 2}}, {11, 13}, false, 0, 1},
      {"daily before weekly", {{36, 3}, {11, 3}}, {36, 11}, false, 0, 1},
      {"only weekly claimable", {{36, 3}, {11, 2}}, {11, 36}, false, 0, 5},
      {"newbie missions come first", {{17, 2}, {11, 3}}, {11}, false, 0, 1},
      {"newbie without claim", {{17, 2}, {11, 2}}, {11}, false, 0, 0},
      {"jump to day-continuous", {{11, 3}, {13, 2}}, {11, 13}, false, 13, 3},
      {"jump to welfare without its tab", {{11, 2}, {20, 2}}, {11}, false, 20, 4},
      {"jump to weekly: default", {{11, 2}, {36, 3}}, {11, 36}, false, 36, 5},
      {"jump to newbie: default", {{17, 2}, {11, 3}}, {11}, false, 17, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    missions().clear();
    int id = 100;
    // 0 asks for no particular mission; it stays so when the case names no kind.
    int jumpId = 0;
    for (const auto& [kind, state] : c.missions) {
      addMission(++id, kind, state, state == 3 ? 10 : 1);
      // Ids run from 101 in the order of the case, so the id to jump to is known only once its
      // mission has been added.
      if (kind == c.jumpKind) jumpId = id;
    }
    // The tabs of the previous case are removed first, since the store outlives a pass of the
    // loop.
    store()->m_stMissionSysInfo.vecMissionType.clear();
    for (int kind : c.tabs) {
      MissionTypeInfo tabRow;
      tabRow.nType = kind;
      store()->m_stMissionSysInfo.vecMissionType.push_back(tabRow);
    }
    // A centre that stays open keeps its last tab, so each case enters again before it asks for
    // the default one.
    enter();
    requestShow(jumpId);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getCurrentShownPanel(), c.expected);
    if (c.expected == 4) {
      EXPECT_TRUE(shown(find("Panel_welfare_renwu"))) << "shown although it has no tab";
      // The list is open, but the row of tabs has no entry for it; a lookup by type must allow for
      // null.
      EXPECT_EQ(tab(4), nullptr);
    }
  }
}

TEST_F(MissionPanelTest, ClaimingSendsTheRequestAndTheAnswerRewardsRefreshesAndPlaysTheSound) {
  dailyList();
  configureTabs({11});
  enter();
  requestShow();
  const char* kList = "ListView_meiribizuo_renwu";
  // Opening the centre has left its own notes; what follows counts from the click.
  Notes().clear();
  clickOn(FindIn(rowOf(kList, 3), "Btn_lingjiang_renwu"));
  EXPECT_EQ(only("accept"), (Lines{"accept 3"}));
  EXPECT_EQ(panel()->m_curRewardMission.nMissionID, 3);
  auto* daily = dynamic_cast<LMMissionListPanel*>(panel()->getSubPanel(1));
  ASSERT_NE(daily, nullptr);
  EXPECT_TRUE(loading(daily)) << "loading over the list";

  // The unit stored the answer: two items; the mission is rewarded.
  MissionLastReward& last = store()->m_stLastReward;
  last.nResult = 0;
  last.nRewardNum = 2;
  last.anItemID[0] = 40000001;
  last.anItemCount[0] = 300;
  // This id has no entry in the item table, which shows as an empty name after the last colon.
  last.anItemID[1] = 30000000;
  last.anItemCount[1] = 5;
  // Whatever the scene received while opening must not count as the reward effect.
  scene()->received.clear();
  reply(LM_EV_UI_GET_MISSION_REWARD_RSP, 0);
  // One event with both items, each as id, count and name.
  EXPECT_EQ(scene()->received, (Lines{"ui 8,100545 items 2 40000001x300:Beans 30000000x5:"}));
  EXPECT_EQ(m_music->heard, (Lines{"7,100236 Special/Special_huodemarlodou.ogg"}));
  // The test did not touch the mission itself: its move from 3 to 4 comes from handling the
  // answer.
  EXPECT_EQ(store()->getMissionByID(3)->nMissionState, 4);
  // Mission 3 has joined the rewarded ones. There 9 stands first because it is in the configured
  // order and 3 is not; 7 is the one claimable mission left.
  EXPECT_EQ(rowIds(kList), (std::vector<int>{7, 5, 9, 3})) << "refreshed from the store";
  EXPECT_FALSE(loading(daily)) << "loading stopped";
  // After a reward the player's own data and the items are asked for again.
  EXPECT_EQ(only("query"), (Lines{"query info 287", "query items"}));
  EXPECT_TRUE(visible(FindIn(tab(1), LMMissionPanel::kTabRedPoint))) << "mission 7 is still claimable";
}

TEST_F(MissionPanelTest, FailedOrEmptyRewardAnswersShowTheirTip) {
  struct Case {
    const char* name;
    // The mission's kind; the result in the event; the result stored in the reward record; the
    // friend mission type; the count of each item; the number of items.
    int kind, result, stored, friendType, count, entries;
    std::string tips;
    bool effect, sound;
  };
  // A failing event result gives a tip without a sound. A stored 141 gives the sound and a tip,
  // but no effect. A friend mission whose item count is 0 gets its own tip instead of an empty
  // effect.
  const Case cases[] = {
      {"failed", 11, 1, 0, 0, 10, 1, "reward failed", false, false},
      {"stored 141", 11, 0, 141, 0, 10, 1, "reward limited", false, true},
      {"welfare friend mission without items", 20, 0, 0, 1, 0, 1, "friends gave nothing", false, true},
      {"welfare with items", 20, 0, 0, 1, 2, 1, "", true, true},
      {"six items: the popup gets four", 20, 0, 0, 0, 2, 6, "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One mission per case, always with id 70, so the previous one has to go first.
    missions().clear();
    addMission(70, c.kind, 3, 10);
    configureTabs({11});
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
    enter();
    requestShow();
    const char* listName = c.kind == 20 ? "ListView_welfare_renwu" : "ListView_meiribizuo_renwu";
    if (c.kind == 20) clickOn(FindIn(tab(4), LMMissionPanel::kTabButton));
    clickOn(FindIn(rowOf(listName, 70), "Btn_lingjiang_renwu"));
    MissionLastReward& last = store()->m_stLastReward;
    // The record is set back before it is filled; otherwise items of a longer earlier case would
    // remain in it.
    last = MissionLastReward();
    last.nResult = c.stored;
    last.nFriendMissionType = c.friendType;
    last.nRewardNum = c.entries;
    for (int i = 0; i < c.entries; ++i) {
      last.anItemID[i] = 40000001;
      last.anItemCount[i] = c.count;
    }
    // Both recorders are emptied for each case, as the checks below ask whether anything arrived
    // at all.
    scene()->received.clear();
    m_music->heard.clear();
    reply(LM_EV_UI_GET_MISSION_REWARD_RSP, c.result);
    EXPECT_EQ(tipsText(), c.tips);
    EXPECT_EQ(!scene()->received.empty(), c.effect);
    if (c.effect) {
      ASSERT_EQ(scene()->received.size(), 1u);
      // The effect takes four items at most: six entries give 4, one gives 1.
      const int shown = std::min(c.entries, 4);
      // Compares the beginning with the number of items; the items themselves are checked in the
      // claiming test.
      EXPECT_EQ(scene()->received[0].rfind("ui 8,100545 items " + std::to_string(shown) + " ", 0), 0u);
    }
    EXPECT_EQ(!m_music->heard.empty(), c.sound);
    // The index of a sub panel is not the tab type: welfare is sub panel 5 but tab 4.
    auto* listPanel = dynamic_cast<LMMissionListPanel*>(panel()->getSubPanel(c.kind == 20 ? 5 : 1));
    ASSERT_NE(listPanel, nullptr);
    EXPECT_FALSE(loading(listPanel)) << "loading stopped in every case";
    // The mission counts as rewarded only when both results are 0. That includes the friend
    // mission without items; with a result of 1 or a stored 141 it stays claimable.
    EXPECT_EQ(store()->getMissionByID(70)->nMissionState, c.result == 0 && c.stored == 0 ? 4 : 3);
  }
}

TEST_F(MissionPanelTest, ARewardAnswerThatEmptiesTheListStopsLoadingAndShowsTheEmptyState) {
  addMission(91, 16, 3, 10);
  // No tab is configured; the newbie mission alone brings the one tab there is.
  configureTabs({});
  enter();
  requestShow();
  ASSERT_EQ(panel()->getCurrentShownPanel(), LMMissionPanel::E_MISSION_PANEL_NEWBIE);
  const char* kList = "ListView_xinshou_renwu";
  ASSERT_EQ(rowIds(kList), (std::vector<int>{91}));
  clickOn(FindIn(rowOf(kList, 91), "Btn_lingjiang_renwu"));
  auto* newbie = dynamic_cast<LMMissionListPanel*>(panel()->getSubPanel(0));
  ASSERT_NE(newbie, nullptr);
  ASSERT_TRUE(loading(newbie));
  // The unit took the rewarded chain away and gave no new step.
  missions().clear();
  MissionLastReward& last = store()->m_stLastReward;
  last = MissionLastReward();
  last.nRewardNum = 1;
  last.anItemID[0] = 40000001;
  last.anItemCount[0] = 100;
  reply(LM_EV_UI_GET_MISSION_REWARD_RSP, 0);
  // Stopping the loading must not depend on a row being there.
  EXPECT_FALSE(loading(newbie));
  cocos2d::ui::Widget* holder = find("Panel_xinshou_renwu");
  EXPECT_TRUE(shown(FindIn(holder, LMMissionSubPanel::kEmptyPanel)));
  EXPECT_TRUE(shown(FindIn(holder, LMMissionSubPanel::kTips01)));
  // The empty state replaces the list, and the validity line goes with it.
  EXPECT_FALSE(visible(list(kList)));
  EXPECT_FALSE(visible(FindIn(holder, LMNewBieMissionPanel::kLabValidTime)));
}

TEST_F(MissionPanelTest, GoToClosesTheCentreRunsTheConfiguredCommandAndReports) {
  dailyList();
  MissionSysItem config;
  config.strPCGoto = "llcustom@play~5";
  // The command is looked up by mission id in the configuration; the url noted below is this one.
  store()->m_stMissionSysInfo.mapMissionSysInfo[5] = config;
  configureTabs({11});
  enter();
  requestShow();
  m_urls.calls.clear();
  Notes().clear();
  cocos2d::ui::Widget* row = rowOf("ListView_meiribizuo_renwu", 5);
  clickOn(FindIn(row, "Btn_quwancheng_renwu"));
  // Two local requests go out, in this order, besides the command itself.
  EXPECT_EQ(only("local"), (Lines{"local 100040", "local 100355"}));
  EXPECT_EQ(m_urls.calls, (Lines{"llcustom@play~5 1"}));
  EXPECT_EQ(only("stat"), (Lines{"stat 10000,10013,5,1"}));
  // Reported, run and closed by one click: the panel must not be needed after its command has
  // started.
  EXPECT_FALSE(panel()->isShown()) << "the recipient closed it";
}

TEST_F(MissionPanelTest, TheRewardIconShowsTheItemTipsWhileThePointerRestsOnIt) {
  dailyList();
  configureTabs({11});
  enter();
  requestShow();
  cocos2d::ui::Widget* icon = FindIn(rowOf("ListView_meiribizuo_renwu", 5), "Img_jiangping_zuan");
  ASSERT_NE(icon, nullptr);
  // The icon carries the item's id, by which the tips find name and description in the item table.
  EXPECT_EQ(icon->getUserDataInt(), 40000001u);
  hover(icon);
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  EXPECT_EQ(tips->getTitle(), "Beans");
  EXPECT_EQ(tips->getDetail(), "Round beans");
  // A scene is set while the tips are shown; moving the pointer away sets it back to null.
  EXPECT_NE(tips->getShownScene(), nullptr);
  hoverAway();
  EXPECT_EQ(tips->getShownScene(), nullptr);
}

TEST_F(MissionPanelTest, WelfareAndNewbieRowsShowTheFinishedStateTagsAndValidity) {
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
  MissionSysItem& finished = addMission(80, 20, 3, 2);
  // Claimable by its mission state, but finished by its system state: the finished stamp takes the
  // place of both buttons, and the progress reads 10/10 instead of 2.
  finished.nMissionSysState = 5;
  addMission(81, 20, 4, 10);
  addMission(82, 20, 3, 10);
  addMission(90, 18, 2, 1);
  addMission(91, 16, 2, 1);
  // Added after 90 and 91 and in state 5, to show that the newbie list leaves out no state and
  // sorts by kind.
  addMission(92, 17, 5, 1);
  configureTabs({11});
  outer()->m_mapStringInfo[352] = "%d.%d - %d.%d";
  const int64_t now = DateTime::nowSeconds();
  outer()->m_un64RegisterTime = static_cast<uint64_t>(now - 40 * 86400);
  // 40 days since registration against 30 valid days: the computed end lies ten days back and is
  // raised to today.
  store()->nNewBieValidDays = 30;
  enter();
  requestShow();
  // Newbie first (16, 17, 18 in store order), the welfare tab last.
  EXPECT_EQ(tabTypes(), (Types{0, 1, 4}));
  EXPECT_EQ(panel()->getCurrentShownPanel(), 4) << "welfare holds the claimable mission";
  // 80 and 82 are claimable, in the order they were added, although 80 is finished; the rewarded
  // 81 follows.
  EXPECT_EQ(rowIds("ListView_welfare_renwu"), (std::vector<int>{80, 82, 81})) << "claimable, then rewarded";
  cocos2d::ui::Widget* row = rowOf("ListView_welfare_renwu", 80);
  EXPECT_TRUE(visible(FindIn(row, "Img_yiwancheng_renwu")));
  EXPECT_FALSE(visible(FindIn(row, "Btn_lingjiang_renwu")));
  EXPECT_FALSE(visible(FindIn(row, "Btn_quwancheng_renwu")));
  EXPECT_EQ(text(FindIn(row, "Lab_jindushu_renwu")), "10/10");
  cocos2d::ui::Widget* rewarded = rowOf("ListView_welfare_renwu", 81);
  // A rewarded welfare row offers this button where other lists show the stamp.
  EXPECT_TRUE(visible(FindIn(rewarded, "Button_quduobao_renwu")));
  EXPECT_FALSE(visible(FindIn(rewarded, "Img_yilingjiang_renwu")));

  clickOn(FindIn(tab(0), LMMissionPanel::kTabButton));
  // Kinds 16, 17, 18 belong to 91, 92, 90, which is not the order in which they were added.
  EXPECT_EQ(rowIds("ListView_xinshou_renwu"), (std::vector<int>{91, 92, 90})) << "every newbie mission, by kind";
  const DateTime from = DateTime::fromSeconds(now - 40 * 86400);
  const DateTime to = DateTime::fromSeconds(now);
  // Built from the same clock value as the registration time, so the expected dates do not depend
  // on the day of the run.
  const std::string expected = std::to_string(from.m_nMonth) + "." + std::to_string(from.m_nDay) + " - " +
                               std::to_string(to.m_nMonth) + "." + std::to_string(to.m_nDay);
  EXPECT_EQ(text(find("Lab_youxiaoqi_renwu")), expected) << "the end raised to today";
  EXPECT_TRUE(visible(find("Lab_youxiaoqi_renwu")));

  // The welfare title button goes to the welfare centre and closes.
  clickOn(FindIn(tab(4), LMMissionPanel::kTabButton));
  store()->pcGoToWelfare = "llcustom@welfare_ui";
  m_urls.calls.clear();
  Notes().clear();
  clickOn(find("Btn_ToWelfare"));
  EXPECT_EQ(m_urls.calls, (Lines{"llcustom@welfare_ui 1"}));
  EXPECT_EQ(only("stat"), (Lines{"stat 15800,15803", "stat 26000,26016"}));
  // The same two local requests in the same order as for a go-to button.
  EXPECT_EQ(only("local"), (Lines{"local 100040", "local 100355"}));
}

// The one newbie mission opens its tab, but with no registration time set the period has no start,
// so the line is hidden instead of showing false dates.
TEST_F(MissionPanelTest, TheNewbieValidityIsHiddenWithoutARegistrationTime) {
  addMission(91, 16, 2, 1);
  configureTabs({});
  enter();
  requestShow();
  EXPECT_EQ(panel()->getCurrentShownPanel(), 0);
  EXPECT_FALSE(visible(find("Lab_youxiaoqi_renwu")));
}

TEST_F(MissionPanelTest, TheDayContinuousTabShowsTheDaysDone) {
  struct Case {
    const char* name;
    // Counted from 0: step 1 is the second day, with one day done, hence 1/3 in the label.
    int step;       // the highest shown step
    int stepState;  // its state
    bool secondButton;
    std::string label;
  };
  // The count appears from the second day on, and while the shown day is in progress. On the first
  // day there is nothing to count, and a claimable third day goes back to the plain button.
  const Case cases[] = {
      {"day 2 current", 1, 2, true, "(已完成1/3天)"},
      {"day 3 current", 2, 2, true, "(已完成2/3天)"},
      {"day 3 claimable", 2, 3, false, ""},
      {"day 1 current", 0, 2, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    missions().clear();
    addMission(11, 11, 2, 1);
    // One mission for the shown step is enough; the days done follow from its index, not from
    // missions of earlier days.
    MissionSysItem& m = addMission(30, 13, c.stepState, c.stepState == 3 ? 10 : 1);
    m.nChainScheduleIndex = c.step;
    configureTabs({11, 13});
    enter();
    requestShow();
    cocos2d::ui::Widget* item = tab(3);
    ASSERT_NE(item, nullptr);
    // The two buttons replace each other, so a click has to go to the one that is visible.
    EXPECT_EQ(visible(FindIn(item, LMMissionPanel::kTabButton2)), c.secondButton);
    EXPECT_EQ(visible(FindIn(item, LMMissionPanel::kTabButton)), !c.secondButton);
    cocos2d::ui::Widget* blue = FindIn(item, LMMissionPanel::kContinueBlue);
    cocos2d::ui::Widget* red = FindIn(item, LMMissionPanel::kContinueRed);
    if (c.secondButton) {
      // Both labels carry the text whichever is visible; the selection just switches between them.
      EXPECT_EQ(text(blue), c.label);
      EXPECT_EQ(text(red), c.label);
      // Unselected: the blue count; selected: the red one.
      if (panel()->getCurrentShownPanel() != 3) {
        EXPECT_TRUE(visible(blue));
        EXPECT_FALSE(visible(red));
        clickOn(FindIn(item, LMMissionPanel::kTabButton2));
        EXPECT_EQ(panel()->getCurrentShownPanel(), 3);
      }
      // Holds on either way: the tab was open already, or the click above has opened it.
      EXPECT_FALSE(visible(blue));
      EXPECT_TRUE(visible(red));
    } else {
      EXPECT_FALSE(visible(blue));
      EXPECT_FALSE(visible(red));
    }
  }
}

class MissionPanelWithoutUnitTest : public MissionPanelTest {
protected:
  void SetUp() override {
    // The whole setting is built first and the unit taken out of it afterwards, so the tests start
    // from the same strings and items.
    MissionPanelTest::SetUp();
    withoutMissionUnit();
  }
};

// The missions are claimable in the store, but red points, the choice of a claimable tab and the
// claim go through the unit; the centre must open and stay usable without it.
TEST_F(MissionPanelWithoutUnitTest, ThereAreNoRedPointsAndClaimsSendNothing) {
  dailyList();
  configureTabs({11, 36});
  addMission(60, 36, 3, 10);
  enter();
  requestShow();
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->getCurrentShownPanel(), 1) << "the first tab";
  EXPECT_FALSE(visible(FindIn(tab(1), LMMissionPanel::kTabRedPoint)));
  EXPECT_FALSE(visible(FindIn(tab(5), LMMissionPanel::kTabRedPoint)));
  Notes().clear();
  clickOn(FindIn(rowOf("ListView_meiribizuo_renwu", 3), "Btn_lingjiang_renwu"));
  EXPECT_TRUE(only("accept").empty());
  // The copy is made before or apart from the request, so it is there even when nothing is sent.
  EXPECT_EQ(panel()->m_curRewardMission.nMissionID, 3) << "copied all the same";
}

TEST_F(MissionPanelTest, InTheLobbyTheCentreWaitsForThePopupQueue) {
  dailyList();
  configureTabs({11});
  enter(LMSceneManager::kOuterMainScene);
  requestShow();
  ASSERT_NE(panel(), nullptr);
  LMPopupPanelManager* popups = LMPopupPanelManager::getInstance();
  // In the lobby the centre goes through the pop-up manager, which may show it at once or keep it
  // waiting; either is accepted here.
  const bool queuedOrShown =
      panel()->isShown() || popups->getShowingPanel() == panel() ||
      std::find(popups->getQueue().begin(), popups->getQueue().end(), panel()) != popups->getQueue().end();
  EXPECT_TRUE(queuedOrShown);
  // Gives a waiting centre up to five frames for its turn; the check after the loop decides.
  for (int i = 0; i < 5 && !panel()->isShown(); ++i) frame();
  EXPECT_TRUE(panel()->isShown());
  clickOn(find(LMMissionPanel::kBtnClose));
  EXPECT_FALSE(panel()->isShown());
  // Closing also frees the manager's place; a panel left there would hold up the pop-ups behind
  // it.
  EXPECT_EQ(popups->getShowingPanel(), nullptr);
}

}  // namespace
}  // namespace missiontest
