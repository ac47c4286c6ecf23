// The ranked panel in the lobby, opened as a player opens it (a click on the ranked mode button):
// the show with its events and view, the server's fight detail choosing or ending the series,
// the carry-over events of a new season, the end-fight and enrolment answers, the sub views;
// the start view's sessions, rooms, recommended room, pages and stamina hearts; the continue
// view's hearts, score, room name, continue and abandon; a new player's first panel under the
// ranked guide's spotlight, step by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Display/OuterMain/RecipientOuterWaitingDownload.h"
#include "Display/OuterMain/SelectPanels/CompetitiveSegmentView.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayCompetitive.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayRoomNew.h"
#include "Display/OuterMain/SelectPanels/SelectItems.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/BehaviorCompetitive.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/DialogBase.h"
#include "Source/GUI/DialogManager.h"
#include "engine/core/nodes/CCProgressTimer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Transaction/MsgHead.h"
#include "RankedPanelScreen.h"

namespace lobbyscreen {
namespace {

using NDisplay::LMSelectPlayCompetitive;
using NDisplay::UIRoomItem;

// A reward popup's parameter noted with its items ("<id> r<count>: <item> x<number> '<name>' ...").
std::string RankedEventLine(int nEventID, LMFramework::LMEventParam* pParam) {
  auto* reward = dynamic_cast<LMFramework::LMEventParamGetReward*>(pParam);
  if (!reward) return LobbyEventLine(nEventID, pParam);
  std::string line = std::to_string(nEventID) + " r" + std::to_string(reward->nItemCount) + ":";
  for (int i = 0; i < LMFramework::LMEventParamGetReward::kMaxItems; ++i)
    line += " " + std::to_string(reward->nItemID[i]) + " x" + std::to_string(reward->nItemNum[i]) + " '" +
            reward->strItemName[i] + "'";
  return line;
}

// A provider over the lobby's own widgets that holds no ranked final display.
class BareLobbyProvider : public NDisplay::CProvider {
public:
  explicit BareLobbyProvider(cocos2d::ui::Widget* pRoot) : m_pRoot(pRoot) {}
  cocos2d::ui::Widget* getWidget() override { return m_pRoot; }

private:
  cocos2d::ui::Widget* m_pRoot;
};

class SelectPlayCompetitiveTest : public RankedPanelFixture {
protected:
  void SetUp() override {
    RankedPanelFixture::SetUp();
    auto& strings = outer()->m_mapStringInfo;
    strings[Panel::kStrEnrollFailed] = "enrol failed (%d)";
    strings[Panel::kStrEndFailed] = "end failed";
    strings[Panel::kStrRoundOver] = "round over";
    rewards.record({LM_EV_UTE_REQ_FETCH_FIGHT_DETAIL, LM_EV_UI_OUTERRANK_POSITION_CHANGED,
                    LM_EV_UI_SHOW_COMPETITIVE_SELECT_ROOM, LM_EV_UI_QUICK_SELECT_SHOW_FIGHT_START,
                    LM_EV_UI_QUICK_SELECT_SHOW_FIGHT_CONTINUE, LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING,
                    LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING, LM_EV_LTU_REWARD_EFFECT_FIGHT_SEASON,
                    LM_EV_LTU_FIGHT_SEASON_INHERITANCE, LM_EV_LTU_FIGHT_SEASON_INHERITANCE_TRIGGER,
                    LM_EV_UIE_SWITCH_TO_MODE, LOCAL_EVENT_RECIPIENT_OPEN_DOWNLOAD_WAIT});
  }
  void TearDown() override {
    LMItemInfoConfig::getInstance()->clear();
    RankedPanelFixture::TearDown();
  }
  void beforeRankedClick() override { rewards.take(); }

  static void detail(int result, bool running) {
    LMFramework::LMEventParamBase param;
    param.nResult = result;
    param.bParam1 = running;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RSP_UI_FETCH_FIGHT_DETAIL, &param);
  }
  static void answer(int id, int result) {
    LMFramework::LMEventParamBase param;
    param.nResult = result;
    CEventManager::GetInstancePtr()->SendEvent(id, &param);
  }
  cocos2d::ui::ListView* list(const char* area, const char* name) {
    return dynamic_cast<cocos2d::ui::ListView*>(part(area, name));
  }
  cocos2d::ui::ListView* sessionList() { return list("Pnl_SelectSession", "ListView_SelectSession"); }
  cocos2d::ui::ListView* roomList() { return list("Pnl_SelectRoom", "ListView_SelectRoom"); }
  static unsigned count(cocos2d::ui::ListView* l) { return l && l->getItems() ? l->getItems()->count() : 0; }
  UIRoomItem* room(unsigned index) { return dynamic_cast<UIRoomItem*>(roomList()->getItem(index)); }
  // Which of the three views are shown: "S" sessions, "R" rooms, "C" continue.
  std::string views() {
    std::string shown;
    if (part("Pnl_SelectSession")->isVisible()) shown += "S";
    if (part("Pnl_SelectRoom")->isVisible()) shown += "R";
    if (part("Pnl_Continue")->isVisible()) shown += "C";
    return shown;
  }
  // The page buttons of the area shown: "up", "down", "up down" or "".
  std::string pageButtons(const char* area) {
    std::string shown;
    if (part(area, "CBtn_PageUp")->isVisible()) shown = "up";
    if (part(area, "CBtn_PageDown")->isVisible()) shown += shown.empty() ? "down" : " down";
    return shown;
  }
  // The dialog shown, and its text.
  static cocos2d::ui::LMDialogBase* dialog() { return LMDialogManager::getInstance()->getCurrentDialog(); }
  static std::string dialogText() {
    cocos2d::ui::LMDialogBase* shown = dialog();
    return shown ? label(shown->getRootWidget(), "Label_neir_tips") : "<no dialog>";
  }
  // The player closes every dialog with its OK button: their texts in turn.
  Log closeDialogs() {
    Log texts;
    for (int n = 0; n < 8 && dialog(); ++n) {
      texts.push_back(dialogText());
      clickOn(dialog()->getRootWidget()->getOffspringByName("Btn_queding_tips"));
      step(3);
    }
    EXPECT_EQ(dialog(), nullptr);
    return texts;
  }
  bool heartsFlying() {
    cocos2d::ui::Widget* layer = control("Panel_Power_action");
    return layer && layer->isVisible();
  }
  // Where the list's content stands: 0 at its start, 100 at its end.
  static float scrolled(cocos2d::ui::ListView* l) {
    const float d = l->getInnerContainerSize().width - l->getSize().width;
    return d <= 0 ? 0.f : -l->getInnerContainer()->getPositionX() / d * 100.f;
  }

  void packageMissing() {
    m_program.write("Download/IncreDown.ini", std::string("[Ver_") + NLogic::CGameLogicComponent::kVersionText + "]\n" +
                                                  NLogic::CGameLogicComponent::PackageName(2) + "=doing\n");
  }

  screentest::EventRecorder rewards{&RankedEventLine};
};

TEST_F(SelectPlayCompetitiveTest, TheRankedButtonShowsThePanelWithTheStartViewOrTheRunningSeries) {
  for (bool running : {false, true}) {
    SCOPED_TRACE(running);
    if (running) series(1002, 2, 3, 10);
    Panel* ranked = openRanked();
    ASSERT_NE(ranked, nullptr);
    ASSERT_TRUE(ranked->getSelectPlay()->isVisible());
    EXPECT_EQ(outer()->m_nCurSelectPlayModeIndex, 1);
    EXPECT_TRUE(outer()->m_bIsCompetivitePanelOnShown);
    EXPECT_EQ(outer()->m_nCurShownSelectPlayPanel, running ? 5 : 4);
    EXPECT_EQ(ranked->getSubPanel(), running ? Panel::kSubContinue : Panel::kSubSessions);
    EXPECT_EQ(views(), running ? "C" : "S");
    const Log heard = rewards.take();
    // The fight detail is asked for, the quick-start corner shows the view's button, and the
    // appear timeline's end tells the lobby that the ranked rooms are shown.
    EXPECT_EQ(heard, (Log{"100327", running ? "100620" : "100619", "100633 n0,0,0 u0 b0"}));
    EXPECT_TRUE(only({"end fight"}).empty());
    runEmptyScene();
    step();
  }
}

TEST_F(SelectPlayCompetitiveTest, TheTimelinesRunAsTheViewsChange) {
  auto playing = [](const char* layout, const char* name) {
    cocos2d::extension::ActionObject* action =
        cocos2d::extension::ActionManager::shareManager()->getActionByName(layout, name);
    return action && action->isPlaying();
  };
  openFitted();
  clickOn(modeButton(2));
  EXPECT_TRUE(playing("main_1.json", "Panel_HookPanel_qiechang")) << "the hook area switches to the panel";
  EXPECT_TRUE(playing(Panel::kLayout, Panel::kAppear));
  settle();
  clickOn(sessionList()->getItem(0));
  EXPECT_TRUE(playing(Panel::kLayout, Panel::kRoomListIn)) << "the room list comes in";
  settle();
  // The lobby entered again with the panel open, and with it closed: the ranked lists hear
  // where they stand.
  for (bool open : {true, false}) {
    SCOPED_TRACE(open);
    outer()->m_bIsCompetivitePanelOnShown = open;
    runEmptyScene();
    step();
    rewards.take();
    openLobby();
    const Log heard = rewards.take();
    EXPECT_NE(std::find(heard.begin(), heard.end(), open ? "100651 n0,0,0 u0 b0" : "100651 n0,0,0 u0 b1"), heard.end());
    EXPECT_EQ(heard.front(), "100327") << "the fight detail asked for first";
  }
}

TEST_F(SelectPlayCompetitiveTest, ShowingARunningSeriesWithoutHeartsEndsItWhenThePanelHasAppeared) {
  series(1002, 0, 3, 10);
  openRanked();
  EXPECT_EQ(only({"end fight"}), Log{"end fight 0 0"});
  EXPECT_EQ(rewards.take().back(), "100633 n0,0,0 u0 b0");
}

TEST_F(SelectPlayCompetitiveTest, ANewSeasonHandsItsCarryOverToTheSeasonPopupsOnce) {
  LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  auto bean = std::make_unique<ItemInfo>();
  bean->m_nID = 2001;
  bean->m_sName = "beans";
  items->clear();
  items->addItemInfo(std::move(bean));
  struct Case {
    std::vector<std::array<int32_t, 4>> rewards;
    Log heard;
  };
  const Case cases[] = {
      // No rewards: the carry-over and its trigger.
      {{}, {"100627", "100645"}},
      // Five rewards: four go into the popup's slots, the unknown item without a name.
      {{{1, 2001, 0, 500}, {1, 3003, 0, 2}, {1, 2001, 0, 7}, {1, 4004, 0, 1}, {1, 5005, 0, 9}},
       {"100626 r4: 2001 x500 'beans' 3003 x2 '' 2001 x7 'beans' 4004 x1 ''", "100627"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewards.size());
    ranked()->m_bNewFightSeason = true;
    ranked()->m_vecFightSeasonReward = c.rewards;
    openRanked();
    Log heard = rewards.take();
    heard.erase(std::remove_if(heard.begin(), heard.end(),
                               [](const std::string& line) {
                                 return line.rfind("10062", 0) != 0 && line.rfind("100645", 0) != 0;
                               }),
                heard.end());
    heard.erase(std::remove(heard.begin(), heard.end(), "100620"), heard.end());
    EXPECT_EQ(heard, c.heard);
    EXPECT_FALSE(ranked()->m_bNewFightSeason);
    // A fight detail afterwards hands nothing on again.
    detail(0, false);
    heard = rewards.take();
    EXPECT_EQ(
        std::count_if(heard.begin(), heard.end(), [](const std::string& line) { return line.rfind("10062", 0) == 0; }),
        0);
    runEmptyScene();
    step();
  }
}

TEST_F(SelectPlayCompetitiveTest, TheFightDetailChoosesTheViewAndEndsASeriesThatIsOver) {
  struct Case {
    const char* what;
    bool param;
    bool shown;
    int result;
    bool running;
    int hearts;
    int leftTime;
    int score;
    int starScore;
    const char* ended;  // "" for none
    const char* views;
    const char* quick;  // the quick-start button asked for, "" for none
  };
  const Case cases[] = {
      {"no parameter", false, true, 0, true, 0, 600, 0, 0, "", "S", ""},
      {"panel closed", true, false, 0, true, 0, 600, 0, 0, "", "S", ""},
      {"failed", true, true, 5, true, 0, 600, 0, 0, "", "S", ""},
      {"no series", true, true, 0, false, 3, 600, 0, 0, "", "S", "100619"},
      {"no hearts", true, true, 0, true, 0, 600, 10, 0, "end fight 0 0", "S", "100619"},
      {"out of time", true, true, 0, true, 2, 0, 10, 0, "end fight 0 0", "S", "100619"},
      {"star reached", true, true, 0, true, 2, 600, 40, 40, "end fight 0 2", "S", "100619"},
      // The continue view's number; from the session list its widgets stay as they are (only
      // the listed changes of sub view change widgets).
      {"no star score", true, true, 0, true, 2, 600, 40, 0, "", "S", "100620"},
      {"runs on", true, true, 0, true, 2, 600, 30, 40, "", "S", "100620"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ranked()->m_stFightInfor = FightInfo_Competitive();
    openRanked();
    series(1002, c.hearts, 3, c.score, c.starScore);
    ranked()->m_stFightInfor.iRoundEndLeftTime = c.leftTime;
    outer()->m_bIsCompetivitePanelOnShown = c.shown;
    log.clear();
    rewards.take();
    if (c.param)
      detail(c.result, c.running);
    else
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RSP_UI_FETCH_FIGHT_DETAIL, nullptr);
    EXPECT_EQ(only({"end fight"}), *c.ended ? Log{c.ended} : Log{});
    EXPECT_EQ(views(), c.views);
    EXPECT_EQ(rewards.take(), *c.quick ? Log{c.quick} : Log{});
    if (std::string(c.quick) == "100620") {
      EXPECT_EQ(outer()->m_nCurShownSelectPlayPanel, 5);
      EXPECT_EQ(panel<Panel>()->getSubPanel(), Panel::kSubContinue);
    }
    runEmptyScene();
    step();
  }
}

TEST_F(SelectPlayCompetitiveTest, AFightDetailForTheShownContinueViewRefreshesIt) {
  series(1002, 3, 3, 10, 40);
  openRanked();
  cocos2d::ui::Widget* view = part("Pnl_Continue");
  EXPECT_EQ(label(view, "Lab_CompetitiveScore"), "10");
  EXPECT_EQ(label(view, "Lab_AddStarNeedScore"), "再得30分升星");
  series(1003, 1, 3, 25, 40);
  rewards.take();
  detail(0, true);
  EXPECT_EQ(views(), "C");
  EXPECT_EQ(label(view, "Lab_CompetitiveScore"), "25");
  EXPECT_EQ(label(view, "Lab_AddStarNeedScore"), "再得15分升星");
  EXPECT_EQ(label(view, "Lab_RoomName"), "中级场");
  EXPECT_FALSE(part("Pnl_Heart_Mode_Three", "Img_Heart_02")->isVisible());
  EXPECT_EQ(rewards.take(), Log{"100620"});
  // The series is over: back from the continue view to the sessions.
  ranked()->m_stFightInfor.bInStyle = false;
  detail(0, false);
  EXPECT_EQ(views(), "S");
  EXPECT_EQ(outer()->m_nCurShownSelectPlayPanel, 4);
}

TEST_F(SelectPlayCompetitiveTest, TheFightPointRingShowsTheShareOfAnyPointCount) {
  openRanked();
  struct Case {
    int point;
    int point2AddStar;
    float percent;
  };
  // Counts whose product with 100 leaves an int, and more points than needed.
  const Case cases[] = {{30, 120, 25.f}, {30000000, 60000000, 50.f}, {INT32_MAX, INT32_MAX, 100.f}, {250, 100, 100.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    FightDuanInfo_Competitive& standing = ranked()->m_stFightDuanInfo;
    standing.iFightDuanID = 12;
    standing.iFightPoint = c.point;
    standing.iFightPoint2AddStar = c.point2AddStar;
    detail(0, false);
    EXPECT_EQ(label(part("Pnl_FightPoint"), "CLab_Fight2AddStar"),
              std::to_string(c.point) + "/" + std::to_string(c.point2AddStar));
    cocos2d::ui::Widget* bar = part("Pnl_FightPoint", "Img_LoadingBar");
    ASSERT_NE(bar, nullptr);
    auto* ring = dynamic_cast<cocos2d::CCProgressTimer*>(bar->getNodeByTag(NDisplay::CompetitiveSegmentView::kRingTag));
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->getPercentage(), c.percent);
  }
}

TEST_F(SelectPlayCompetitiveTest, AFightDetailWhileTheRoomsAreShownKeepsThemOnScreen) {
  Panel* panel = openRanked();
  clickOn(sessionList()->getItem(0));
  settle();
  ASSERT_EQ(views(), "R");
  detail(0, false);
  EXPECT_EQ(panel->getSubPanel(), Panel::kSubSessions) << "the session list is rebuilt";
  EXPECT_EQ(views(), "R") << "the change from rooms to sessions changes no widget";
}

TEST_F(SelectPlayCompetitiveTest, TheRoomsLeftOnScreenByAFightDetailStillPageAndCount) {
  rankedRooms({1001, 1002, 1003, 1004, 1005, 1006});
  openRanked();
  clickOn(sessionList()->getItem(0));
  settle();
  ASSERT_EQ(views(), "R");
  ASSERT_EQ(pageButtons("Pnl_SelectRoom"), "down");
  detail(0, false);
  ASSERT_EQ(views(), "R");
  // The player goes on with the rooms on screen: the next page, then the counts of the server.
  clickOn(part("Pnl_SelectRoom", "CBtn_PageDown"));
  settle();
  EXPECT_EQ(pageButtons("Pnl_SelectRoom"), "up");
  EXPECT_GT(scrolled(roomList()), 99.f);
  outer()->getSceneDataBySceneID(1006)->unOnlineNumber = 4321;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_ONLINE_NUMBER_RSP, nullptr);
  EXPECT_EQ(label(room(5)->getItemRoot(), "Lab_PlayerNum"), "4321");
}

TEST_F(SelectPlayCompetitiveTest, AFailedEndFightOrEnrolmentShowsOneDialog) {
  struct Case {
    int id;
    int result;
    const char* text;
    Log heard;
  };
  // The lobby's ranked final display answers a failed end with its own dialog: the panel adds
  // none. A failed enrolment takes the loading screen away and says why.
  const Case lobbyCases[] = {
      {LM_EV_LGE_RSP_UI_END_FIGHT, Panel::kErrorRoundOver, "round over", {}},
      {LM_EV_LGE_RSP_UI_END_FIGHT, 7, "end failed", {}},
      {LM_EV_LGE_RSP_UI_ENROLL_FIGHT, 0, "", {}},
      {LM_EV_LGE_RSP_UI_ENROLL_FIGHT, 16205, "enrol failed (16205)", {"100338"}},
  };
  openRanked();
  for (const Case& c : lobbyCases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.result));
    rewards.take();
    answer(c.id, c.result);
    step();
    EXPECT_EQ(rewards.take(), c.heard);
    EXPECT_EQ(closeDialogs(), *c.text ? Log{c.text} : Log{});
  }

  // Over a lobby without a final display the panel shows the end's dialog itself.
  BareLobbyProvider provider(lobby()->getRootWidget());
  auto* lone = new Panel();
  lone->init(&provider);
  lone->registerEvents();
  const Case loneCases[] = {
      {LM_EV_LGE_RSP_UI_END_FIGHT, 0, "", {}},
      {LM_EV_LGE_RSP_UI_END_FIGHT, Panel::kErrorRoundOver, "round over", {}},
      {LM_EV_LGE_RSP_UI_END_FIGHT, 7, "end failed", {}},
  };
  for (const Case& c : loneCases) {
    SCOPED_TRACE(c.result);
    answer(c.id, c.result);
    step();
    // The lobby's final display's and the lone panel's.
    EXPECT_EQ(closeDialogs(), *c.text ? (Log{c.text, c.text}) : Log{});
  }
  lone->onExit();
  lone->release();
}

TEST_F(SelectPlayCompetitiveTest, TheChangeModeButtonLeavesForThePlayModes) {
  Panel* panel = openRanked();
  rewards.take();
  clickOn(part("Btn_huanwanfa"));
  EXPECT_EQ(panel->getSubPanel(), Panel::kSubNone);
  EXPECT_EQ(outer()->m_nCurSelectPlayType, -1);
  settle();
  EXPECT_FALSE(panel->getSelectPlay()->isVisible());
  EXPECT_EQ(rewards.take(), Log{"100179"});
  EXPECT_EQ(outer()->m_nCurShownSelectPlayPanel, 0);
  EXPECT_FALSE(outer()->m_bIsCompetivitePanelOnShown);
  EXPECT_TRUE(control("Panel_SelectArea_New", "Panel_SelectPlay")->isVisible()) << "the play modes are back";
}

// A new player's first ranked panel is spotlighted by the ranked guide, one step at a time, over
// the three parts of the start view; the player's clicks land on the dark area and only move the
// guide on, and once it is through the panel takes them.
TEST_F(SelectPlayCompetitiveTest, ANewPlayersFirstPanelIsSpotlightedStepByStepThenTakesClicks) {
  setFlag(1, kRankedGuideKey, false);
  // The mask's reports of the steps the player closed.
  screentest::EventRecorder closed{&LobbyEventLine};
  closed.record({LM_EV_UI_MASK_RECIPIENT_HIDE});
  Panel* panel = openRanked();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(flag(1, kRankedGuideKey, false)) << "marked seen as it shows";
  auto mask = [this]() -> cocos2d::ui::Widget* {
    cocos2d::ui::Widget* shown = control("Pnl_CompetitiveGuideMask");
    return shown && shown->isVisible() ? shown : nullptr;
  };
  const char* const targets[] = {"Pnl_Select_Guid01", "Pnl_Select_Guid02", "Pnl_Select_Guid03"};
  for (int stepId = 1; stepId <= 3; ++stepId) {
    const char* target = targets[stepId - 1];
    SCOPED_TRACE(target);
    ASSERT_NE(mask(), nullptr);
    const cocos2d::CCRect frame = viewinput::WorldBox(mask()->getOffspringByName("Panel_Frame"));
    const cocos2d::CCRect aimed = viewinput::WorldBox(part("Pnl_Segment", target));
    EXPECT_NEAR(frame.origin.x, aimed.origin.x, 1.f);
    EXPECT_NEAR(frame.origin.y, aimed.origin.y, 1.f);
    EXPECT_NEAR(frame.size.width, aimed.size.width, 1.f);
    EXPECT_NEAR(frame.size.height, aimed.size.height, 1.f);
    rewards.take();
    clickOn(part("Btn_huanwanfa"));
    settle(12);
    EXPECT_EQ(closed.take(), Log{"100631 n" + std::to_string(stepId) + ",0,0 u0 b0"});
    EXPECT_EQ(panel->getSubPanel(), Panel::kSubSessions) << "the click only closed the step";
    EXPECT_TRUE(rewards.take().empty());
  }
  EXPECT_EQ(mask(), nullptr) << "the guide is through";
  clickOn(part("Btn_huanwanfa"));
  EXPECT_EQ(panel->getSubPanel(), Panel::kSubNone);
  settle();
  EXPECT_EQ(rewards.take(), Log{"100179"});
  EXPECT_TRUE(control("Panel_SelectArea_New", "Panel_SelectPlay")->isVisible()) << "the play modes are back";
  // The next opening has no guide.
  runEmptyScene();
  step();
  openRanked();
  EXPECT_EQ(mask(), nullptr);
}

TEST_F(SelectPlayCompetitiveTest, TheSessionsComeFourAPage) {
  struct Case {
    int sessions;
    const char* buttons;      // at first
    const char* buttonsDown;  // after a page down, "-" when there is no page down
    float scrolledDown;       // percent after the page down
  };
  // Items of 110 and gaps of 10 in a list of 480: 5 sessions end at page 2 (100 %); 9 need
  // 1070, the second page is at 480 of 590 (81.4 %).
  const Case cases[] = {{3, "", "-", 0.f}, {5, "down", "up", 100.f}, {9, "down", "up down", 48000.f / 590.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sessions);
    rankedSessions(c.sessions, {1001, 1002});
    openRanked();
    cocos2d::ui::ListView* sessions = sessionList();
    ASSERT_EQ(count(sessions), static_cast<unsigned>(c.sessions));
    for (unsigned k = 0; k < count(sessions); ++k) EXPECT_EQ(sessions->getItem(k)->getUserDataInt(), k);
    // The first session's icon moves; the others show their still icon.
    cocos2d::ui::Widget* first = sessions->getItem(0);
    EXPECT_NE(first->getOffspringByName("Img_item_icon_SelectRoom03")->getChildByTag(Panel::kSessionIconTag), nullptr);
    if (c.sessions > 1) {
      cocos2d::ui::Widget* second = sessions->getItem(1);
      EXPECT_EQ(second->getOffspringByName("Img_item_icon_SelectRoom03")->getChildByTag(Panel::kSessionIconTag),
                nullptr);
    }
    EXPECT_EQ(pageButtons("Pnl_SelectSession"), c.buttons);
    EXPECT_EQ(sessions->getUserDataInt(), 0u);
    if (*c.buttonsDown != '-') {
      clickOn(part("Pnl_SelectSession", "CBtn_PageDown"));
      settle();
      EXPECT_EQ(sessions->getUserDataInt(), 1u);
      EXPECT_EQ(pageButtons("Pnl_SelectSession"), c.buttonsDown);
      EXPECT_NEAR(scrolled(sessions), c.scrolledDown, 0.5f);
      clickOn(part("Pnl_SelectSession", "CBtn_PageUp"));
      settle();
      EXPECT_EQ(pageButtons("Pnl_SelectSession"), "down");
      EXPECT_NEAR(scrolled(sessions), 0.f, 0.5f);
    } else {
      EXPECT_NEAR(scrolled(sessions), 0.f, 0.5f);
    }
    runEmptyScene();
    step();
  }
}

TEST_F(SelectPlayCompetitiveTest, ASessionClickListsItsRoomsWithTheRecommendedRoomMarked) {
  struct Case {
    const char* what;
    std::vector<int> rooms;
    int missingScene;  // a room without a scene record, 0 for none
    int64_t beans;
    std::vector<int> tags;
    unsigned marked;  // list position
    const char* buttons;
    float scrolled;
  };
  locals.record({LM_EV_UIE_SET_QUICKSTART_VISIBLE});
  const Case cases[] = {
      // The fifth of six rooms suits: the second page, the list at its end.
      {"fifth of six", {1001, 1002, 1003, 1004, 1005, 1006}, 0, 4500, {1, 2, 3, 4, 5, 6}, 4, "up", 100.f},
      // A room without a record leaves a gap in the tags: the mark goes by the tag.
      {"a gap", {1001, 1002, 1003, 1004, 1005, 1006, 1007}, 1003, 4500, {1, 2, 4, 5, 6, 7}, 3, "down", 0.f},
      // No room suits: the first.
      {"none suits", {1001, 1002, 1003}, 0, 90000, {1, 2, 3}, 0, "", 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rankedRooms(c.rooms);
    if (c.missingScene) {
      auto& scenes = outer()->m_vecSceneData;
      scenes.erase(
          std::remove_if(scenes.begin(), scenes.end(),
                         [&](const LMOneSceneData& s) { return s.unSceneID == static_cast<uint32_t>(c.missingScene); }),
          scenes.end());
    }
    selfPlayer()->m_n64Bean = c.beans;
    Panel* ranked = openRanked();
    locals.take();
    clickOn(sessionList()->getItem(0));
    settle();
    EXPECT_EQ(ranked->getSubPanel(), Panel::kSubRooms);
    EXPECT_EQ(views(), "R");
    EXPECT_EQ(locals.take(), Log{"100183 n0,0,0 u0 b1"});
    std::vector<int> tags;
    for (unsigned i = 0; i < count(roomList()); ++i) tags.push_back(roomList()->getItem(i)->getTag());
    EXPECT_EQ(tags, c.tags);
    for (unsigned i = 0; i < count(roomList()); ++i) {
      cocos2d::CCNode* mark = room(i)->getItemRoot()->getChildByTag(Panel::kRecommendTag);
      EXPECT_EQ(mark != nullptr, i == c.marked) << i;
      EXPECT_EQ(room(i)->getItemRoot()->getOffspringByName("Img_ItemSelect")->isVisible(), i == c.marked) << i;
      if (mark) {
        EXPECT_FLOAT_EQ(mark->getPositionX(), 70.f);
        EXPECT_FLOAT_EQ(mark->getPositionY(), 80.f);
      }
    }
    EXPECT_EQ(pageButtons("Pnl_SelectRoom"), c.buttons);
    EXPECT_NEAR(scrolled(roomList()), c.scrolled, 0.5f);
    EXPECT_EQ(outer()->m_nCurSelectPlayModeIndex, 1);
    runEmptyScene();
    step();
    configure(4);
    for (LMOneSceneData& scene : outer()->m_vecSceneData) scene.nPlayMode = 4;
    rankedSessions(1, {1001});
  }
}

TEST_F(SelectPlayCompetitiveTest, TheRoomsShowPointerOverAndTheirPlayerCounts) {
  openRanked();
  clickOn(sessionList()->getItem(0));
  settle();
  UIRoomItem* second = room(1);
  moveOnto(second);
  cocos2d::CCNode* frame = second->getItemRoot()->getChildByTag(Panel::kHoverTag);
  ASSERT_NE(frame, nullptr);
  EXPECT_FLOAT_EQ(frame->getPositionX(), 74.f);
  EXPECT_FLOAT_EQ(frame->getPositionY(), 84.f);
  moveAway();
  EXPECT_EQ(second->getItemRoot()->getChildByTag(Panel::kHoverTag), nullptr);
  outer()->getSceneDataBySceneID(1002)->unOnlineNumber = 777;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_ONLINE_NUMBER_RSP, nullptr);
  EXPECT_EQ(label(second->getItemRoot(), "Lab_PlayerNum"), "777");
}

TEST_F(SelectPlayCompetitiveTest, AnAllowedRankedRoomLetsTheHeartsFlyThenTheRankedUnitEnters) {
  struct Case {
    int playMode;
    int answer;
    bool hearts;
  };
  // An allowed ranked room; a refused one; a room of another mode (a misconfigured session).
  const Case cases[] = {{4, 0, true}, {4, 5, false}, {1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.playMode) + " " + std::to_string(c.answer));
    outer()->getSceneDataBySceneID(1002)->nPlayMode = c.playMode;
    EnterRoomUnit::answer = c.answer;
    openRanked();
    clickOn(sessionList()->getItem(0));
    settle();
    rewards.take();
    log.clear();
    clickOn(room(1));
    EXPECT_EQ(heartsFlying(), c.hearts);
    EXPECT_FALSE(m_pRanked->isReadyToEnter());
    rewards.take();
    step(120);
    EXPECT_FALSE(heartsFlying());
    EXPECT_EQ(m_pRanked->isReadyToEnter(), c.hearts) << "the ranked unit is told when the hearts have landed";
    EXPECT_EQ(rewards.take(), c.hearts ? Log{"100337"} : Log{});
    m_pRanked->onExit();
    runEmptyScene();
    step();
  }
}

// A lobby without its stamina bar: the hearts cannot fly, yet the ranked room they would have
// led to is entered, and their layer does not stay over the lobby.
TEST_F(SelectPlayCompetitiveTest, HeartsThatCannotFlyStillLeadIntoTheRankedRoom) {
  EnterRoomUnit::answer = 0;
  for (const bool quickStart : {false, true}) {
    SCOPED_TRACE(quickStart ? "quick start" : "ranked room");
    if (quickStart) {
      openFitted();
    } else {
      openRanked();
      clickOn(sessionList()->getItem(0));
      settle();
    }
    cocos2d::ui::Widget* bar = control("Panel_tiliTop_main");
    ASSERT_NE(bar, nullptr);
    bar->setName("Panel_tiliTop_elsewhere");
    rewards.take();
    log.clear();
    clickOn(quickStart ? control("Pnl_QuickSelect", "Btn_QuickStart_main") : room(1));
    EXPECT_EQ(only({"enrol"}).size(), 1u);
    EXPECT_FALSE(heartsFlying());
    EXPECT_TRUE(m_pRanked->isReadyToEnter());
    if (!quickStart) {
      EXPECT_EQ(rewards.take(), Log{"100337"});
    }
    m_pRanked->onExit();
    bar->setName("Panel_tiliTop_main");
    runEmptyScene();
    step();
  }
}

// A ranked room in the room list of a mode (the room panel flies no hearts) is entered all the
// same: the lobby is ready as soon as the room was asked for; a refused room asks nothing.
TEST_F(SelectPlayCompetitiveTest, ARankedRoomOfAModesRoomListIsEnteredWithoutHearts) {
  for (const int answer : {0, 5}) {
    SCOPED_TRACE(answer);
    EnterRoomUnit::answer = answer;
    openFitted();
    if (!control("Panel_SelectArea_New", "Panel_SelectPlay")->isVisible()) backToModes();
    clickOn(modeButton(1));
    settle();
    auto* rooms = panel<NDisplay::LMSelectPlayRoomNew>();
    ASSERT_NE(rooms, nullptr);
    ASSERT_TRUE(rooms->getSelectPlay()->isVisible());
    rewards.take();
    log.clear();
    clickOn(dynamic_cast<cocos2d::ui::Widget*>(rooms->getRoomList()->getItem(0)));
    EXPECT_EQ(only({"enrol"}).size(), answer == 0 ? 1u : 0u);
    EXPECT_EQ(m_pRanked->isReadyToEnter(), answer == 0);
    EXPECT_EQ(rewards.take(), answer == 0 ? Log{"100337"} : Log{});
    m_pRanked->onExit();
    runEmptyScene();
    step();
  }
}

// The fight service refuses the enrolment while the hearts fly: its dialog stays uncovered when
// they land, and no loading screen promises a room that will not come.
TEST_F(SelectPlayCompetitiveTest, AnEnrolmentRefusedWhileTheHeartsFlyLeavesItsDialogUncovered) {
  EnterRoomUnit::answer = 0;
  openRanked();
  clickOn(sessionList()->getItem(0));
  settle();
  clickOn(room(1));
  ASSERT_TRUE(heartsFlying());
  rewards.take();
  // The service's answer: the enrolment timed out.
  NOVA::CMsgHead head;
  head.shMsgID = 16202;
  m_pRanked->OnRecvMsg(16205, &head, nullptr);
  step();
  EXPECT_EQ(rewards.take(), Log{"100338"});
  step(120);
  EXPECT_FALSE(heartsFlying());
  EXPECT_EQ(rewards.take(), Log{}) << "no loading screen over the refusal";
  EXPECT_FALSE(m_pRanked->isReadyToEnter());
  EXPECT_EQ(closeDialogs(), Log{"enrol failed (16205)"});
  m_pRanked->onExit();
}

TEST_F(SelectPlayCompetitiveTest, TheContinueViewShowsTheSeriesHeartsScoreAndRoom) {
  const std::vector<LMPlayModeNameData> modes = outer()->m_vecPlayModeData;
  const std::vector<LMRoomTypeNameData> types = outer()->m_vecRoomTypeData;
  outer()->m_vecPlayModeData = {{4, "Ranked"}};
  outer()->m_vecRoomTypeData = {{2, "Expert"}};
  outer()->getSceneDataBySceneID(1003)->nRoomType = 2;
  struct Case {
    int scene;
    int max;
    int hearts;
    int score;
    int starScore;
    const char* row;
    std::vector<bool> shown;
    const char* missing;
    const char* name;
  };
  const Case cases[] = {
      {1003, 4, 2, 10, 40, "Pnl_Heart_Mode_Four", {true, true, false, false}, "再得30分升星", "Ranked Expert"},
      {1002, 3, 3, 40, 40, "Pnl_Heart_Mode_Three", {true, true, true}, "", "初级场"},
      // Any count but four is the three-heart row, whatever the server sends.
      {9999, 6, 1, 50, 40, "Pnl_Heart_Mode_Three", {true, false, false}, "", Panel::kNoRoomText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row + std::to_string(c.max));
    series(c.scene, c.hearts, c.max, c.score, c.starScore);
    openRanked();
    cocos2d::ui::Widget* view = part("Pnl_Continue");
    ASSERT_TRUE(view->isVisible());
    const bool four = std::string(c.row) == "Pnl_Heart_Mode_Four";
    EXPECT_EQ(part("Pnl_Heart_Mode_Four")->isVisible(), four);
    EXPECT_EQ(part("Pnl_Heart_Mode_Three")->isVisible(), !four);
    for (size_t i = 0; i < c.shown.size(); ++i) {
      const std::string heart = "Img_Heart_0" + std::to_string(i + 1);
      EXPECT_EQ(part(c.row, heart.c_str())->isVisible(), c.shown[i]) << heart;
    }
    EXPECT_EQ(label(view, "Lab_CompetitiveScore"), std::to_string(c.score));
    EXPECT_EQ(label(view, "Lab_AddStarNeedScore"), c.missing);
    EXPECT_EQ(label(view, "Lab_RoomName"), c.name);
    runEmptyScene();
    step();
  }
  outer()->m_vecPlayModeData = modes;
  outer()->m_vecRoomTypeData = types;
}

TEST_F(SelectPlayCompetitiveTest, ContinueEntersTheSeriesRoomOrWaitsForItsPackage) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready);
    series(9999, 2, 3, 10, 40);  // a room no longer configured still continues
    ranked()->m_bCompetitiveAutoSit = true;
    LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(0);
    if (!ready) packageMissing();
    openRanked();
    log.clear();
    rewards.take();
    clickOn(part("Pnl_Continue", "Btn_kaishitiaozhan"));
    const Log statistics = only({"statistic"});
    ASSERT_FALSE(statistics.empty());
    EXPECT_EQ(statistics.front(), "statistic 29000 29014");
    EXPECT_EQ(ranked()->m_bCompetitiveAutoSit, !ready);
    EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->getSceneID(), ready ? 9999 : 0);
    EXPECT_EQ(rewards.take(), ready ? Log{"100337"} : Log{});
    auto* waiting = panel<NDisplay::CRecipientOuterWaitingDownload>();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->getPanel() != nullptr && waiting->getPanel()->isVisible(), !ready) << "the download wait";
    if (waiting->getPanel()) waiting->hide();
    runEmptyScene();
    step();
  }
}

TEST_F(SelectPlayCompetitiveTest, AbandonAsksFirstAndEndsTheSeriesOnlyOnOk) {
  struct Case {
    const char* button;
    Log ended;
  };
  const Case cases[] = {{"Btn_queding_tips", {"end fight 0 3"}}, {"Btn_quxiao_tips", {}}, {"Btn_guanbi_tips", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    series(1002, 2, 3, 10, 40);
    openRanked();
    log.clear();
    clickOn(part("Pnl_Continue", "CBtn_Abandon"));
    step();
    EXPECT_EQ(only({"statistic"}), Log{"statistic 29000 29015"});
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getDialogId(), Panel::kAbandonDialogId);
    EXPECT_EQ(dialogText(), "abandon the series?");
    EXPECT_TRUE(only({"end fight"}).empty()) << "nothing before the answer";
    clickOn(dialog()->getRootWidget()->getOffspringByName(c.button));
    step(3);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(only({"end fight"}), c.ended);
    EXPECT_TRUE(ranked()->m_stFightInfor.bInStyle) << "the series ends with the server's answer";
    runEmptyScene();
    step();
  }
}

}  // namespace
}  // namespace lobbyscreen
