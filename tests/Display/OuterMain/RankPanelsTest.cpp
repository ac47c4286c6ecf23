// The lobby's rank panels as a player uses them: the ranked lists over the ranked selection
// panel (the global list paged by 30 with its page control, the friends' list scrolled, the own
// rows, the time the ranking still runs, opening and closing with the ranked pair and with the
// ranked panel's leaving) and the rank panel of the main page (the won-games and friends' tabs,
// the explanation line, the rules pages, showing and hiding with the lobby's modules), each
// driven by clicks and the lobby's events and fed by rank replies as the rank unit hands them on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Display/Functional/PageCtrl.h"
#include "Display/OuterMain/RecipientOuterFightRank.h"
#include "Display/OuterMain/RecipientOuterRank.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/CustomScrollView.h"
#include "Source/Scene/ListUIController/CompetitiveRankItem.h"
#include "Source/Scene/ListUIController/ScrollViewController.h"
#include "engine/core/base/CCArray.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/ResizeNotice.h"
#include "RankScreen.h"
#include "support/ViewInput.h"

namespace lobbyscreen {
namespace {

using FightRank = CRecipientOuterFightRank;
using LobbyRank = CRecipientOuterRank;

void SendParam(int id, bool flag, int nParam2 = 0) {
  LMFramework::LMEventParamBase param;
  param.bParam1 = flag;
  param.nParam2 = nParam2;
  CEventManager::GetInstancePtr()->SendEvent(id, &param);
}

class RankPanelsTest : public RankScreenFixture {
protected:
  cocos2d::ui::Widget* fight(const char* name) { return control(FightRank::kRootName, name); }
  cocos2d::ui::Widget* main(const char* name) { return control(LobbyRank::kRootName, name); }
  void openFightRank() {
    showRankedSelection();
    clickOn(control("Panel_Btns_Fight", "Button_Rank_Fight"));
    settle();
  }
  cocos2d::ui::CustomListView* globalList() {
    return dynamic_cast<cocos2d::ui::CustomListView*>(fight("ListView02_Ranking"));
  }
  // The global rows' names, in list order.
  std::vector<std::string> globalNames() {
    std::vector<std::string> out;
    cocos2d::ui::CustomListView* view = globalList();
    for (unsigned int i = 0; view && i < view->getItems()->count(); ++i)
      out.push_back(text(dynamic_cast<cocos2d::ui::Widget*>(view->getItems()->objectAtIndex(i)), "Label_name_main"));
    return out;
  }
  static std::vector<std::string> names(int first, int count) {
    std::vector<std::string> out;
    for (int r = first; r < first + count; ++r) out.push_back("p" + std::to_string(r));
    return out;
  }
  // The player's own row of that name in the panel's own-row container.
  CompetitiveRankItem* selfRow(const char* panel, const char* name) {
    return dynamic_cast<CompetitiveRankItem*>(control(panel, rankpanel::kSelfContainer)->getChildByName(name));
  }
  FightRank* fightPanel() { return panel<FightRank>(); }
  LobbyRank* lobbyPanel() { return panel<LobbyRank>(); }
};

TEST_F(RankPanelsTest, TheRankedListsOpenOnTheGlobalPagesOfThirty) {
  openLobby();
  // The main page's panel asks for its friends' and won-games lists; the ranked lists' panel
  // then starts both of its lists afresh: the global page 0 as ranks 1-30 and the friends' first
  // page around the player.
  EXPECT_EQ(takeRequests(), (Log{"rank 26006 -1+30", "rank 26004 -1+30", "rank 26019 1+30", "rank 26006 -1+30"}));
  FightRank* panel = fightPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isListVisible());
  EXPECT_FALSE(panel->isFriendsShown());

  openFightRank();
  EXPECT_EQ(only({"statistic 29000"}), (Log{"statistic 29000 29008"}));
  EXPECT_TRUE(panel->isListVisible());
  EXPECT_TRUE(shown(fight("Btn_close")));
  EXPECT_FALSE(shown(fight("Button_quanjupaihang_di"))) << "the global tab is the current one";
  EXPECT_TRUE(shown(fight("Img_Tab02_normal_Ranking")));

  deliver(kGlobal, 1, 30, 45, 7);
  step();
  EXPECT_EQ(globalNames(), names(1, 30));
  EXPECT_TRUE(shown(fight("Pnl_Page"))) << "45 entries are two pages";
  CompetitiveRankItem* self = selfRow(FightRank::kRootName, FightRank::kGlobalSelf);
  ASSERT_NE(self, nullptr);
  EXPECT_TRUE(shown(self));
  EXPECT_EQ(text(self, "LabelAtlas_1734"), "7") << "the player's own rank";
  EXPECT_FALSE(self->isShowSendButton());
  for (const char* background : {"Img_Background_self_main", "Img_Background_other_main"})
    EXPECT_FALSE(shown(self->getContent()->getChildByName(background))) << "no row background";

  // Page 2 through its marker asks for ranks 31-60 and shows them once they are in.
  auto* markers = dynamic_cast<cocos2d::ui::ListView*>(fight("ListView_Page"));
  ASSERT_NE(markers, nullptr);
  ASSERT_EQ(markers->getItems()->count(), 2u);
  log.clear();
  clickOn(dynamic_cast<cocos2d::ui::Widget*>(markers->getItems()->objectAtIndex(1)));
  EXPECT_EQ(takeRequests(), (Log{"rank 26019 31+30"}));
  EXPECT_TRUE(globalNames().empty()) << "nothing of page 2 is held yet";
  deliver(kGlobal, 31, 15, 45, 7);
  step();
  EXPECT_EQ(globalNames(), names(31, 15));
  EXPECT_EQ(panel->getPageCtrl()->getCurPage(), 1);
}

TEST_F(RankPanelsTest, AGlobalPageLeftIncompleteIsNotAskedForAgainFromItsReply) {
  openLobby();
  openFightRank();
  m_clock.advance(2000);  // beyond the lists' own one-second repeat guard
  log.clear();
  deliver(kGlobal, 1, 10, 45);
  step();
  EXPECT_TRUE(globalNames().empty()) << "ranks 11-30 are missing";
  EXPECT_EQ(takeRequests(), Log{});
  // A later refresh asks again (the main page's panel asks for its own lists as well).
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_REFRESH_RANK_LIST, nullptr);
  EXPECT_EQ(only({"rank 26019"}), (Log{"rank 26019 1+30"}));

  // A whole list of 30 is one page: no page control.
  deliver(kGlobal, 1, 30, 30);
  step();
  EXPECT_EQ(globalNames().size(), 30u);
  EXPECT_FALSE(shown(fight("Pnl_Page")));
}

TEST_F(RankPanelsTest, AGlobalListThatShrinksBelowTheShownPageShowsItsLastPage) {
  const struct {
    const char* name;
    int first, count, total;  // the later reply
    int page;                 // the page it leaves shown
    bool paged;               // the page control on screen
  } kCases[] = {
      {"one page left: no page control to go back with", 1, 25, 25, 0, false},
      {"two pages left", 31, 15, 45, 1, true},
  };
  openLobby();
  openFightRank();
  FightRank* panel = fightPanel();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    resetLists();
    m_clock.advance(2000);  // beyond the lists' own one-second repeat guard
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_REFRESH_RANK_LIST, nullptr);
    deliver(kGlobal, 1, 30, 75);
    step();
    // The player goes to the third page of 75.
    auto* markers = dynamic_cast<cocos2d::ui::ListView*>(fight("ListView_Page"));
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->getItems()->count(), 3u);
    clickOn(dynamic_cast<cocos2d::ui::Widget*>(markers->getItems()->objectAtIndex(2)));
    deliver(kGlobal, 61, 15, 75);
    step();
    ASSERT_EQ(globalNames(), names(61, 15));
    // A later reply counts fewer entries than the third page begins with.
    deliver(kGlobal, c.first, c.count, c.total);
    step();
    EXPECT_EQ(panel->getPageCtrl()->getCurPage(), c.page);
    EXPECT_EQ(globalNames(), names(c.first, c.count)) << "the last page, without the entries beyond the total";
    EXPECT_EQ(shown(fight("Pnl_Page")), c.paged);
  }
}

TEST_F(RankPanelsTest, TheFriendsTabLoadsOnceAndShowsTheOwnRowAndTheTimeLeft) {
  openLobby();
  openFightRank();
  log.clear();
  clickOn(fight("Button_haoyoupaihang_di"));
  FightRank* panel = fightPanel();
  EXPECT_TRUE(panel->isFriendsShown());
  EXPECT_EQ(only({"statistic 29000"}), (Log{"statistic 29000 29030"}));
  EXPECT_FALSE(shown(fight("Pnl_Page")));
  EXPECT_TRUE(shown(fight("Img_rankingBg2_main")));
  EXPECT_FALSE(shown(fight(rankpanel::kSelfContainer))) << "hidden while the list loads";
  LMScrollViewController* friends = panel->getFriendsController();
  ASSERT_NE(friends, nullptr);
  EXPECT_TRUE(friends->isEventsRegistered());
  EXPECT_TRUE(shown(friends->getScrollView()));

  deliver(kFriends, 1, 12, 12, 3, kNow + 90000);
  step();
  EXPECT_FALSE(friends->isEmpty());
  EXPECT_TRUE(shown(fight(rankpanel::kSelfContainer)));
  EXPECT_EQ(text(control(FightRank::kRootName), rankpanel::kExplanation), "还剩1天");

  // Back to the global tab and to the friends again: the loaded, subscribed list stays.
  clickOn(fight("Button_quanjupaihang_di"));
  EXPECT_FALSE(panel->isFriendsShown());
  EXPECT_FALSE(shown(friends->getScrollView()));
  m_clock.advance(2000);
  log.clear();
  clickOn(fight("Button_haoyoupaihang_di"));
  EXPECT_EQ(takeRequests(), Log{}) << "no reload";
  EXPECT_TRUE(shown(fight(rankpanel::kSelfContainer)));
  EXPECT_FALSE(friends->isEmpty());
}

TEST_F(RankPanelsTest, TheTimeLeftTexts) {
  openLobby();
  struct Case {
    int32_t left;
    const char* text;
  };
  for (const Case& c : {Case{0, "ranking over"}, Case{-50, "ranking over"}, Case{3600, "last day"},
                        Case{90000, "还剩1天"}, Case{3 * 86400 + 10, "还剩3天"}}) {
    deliver(kFriends, 1, 5, 5, 0, kNow + c.left);
    step();
    EXPECT_EQ(text(control(FightRank::kRootName), rankpanel::kExplanation), c.text) << c.left;
    EXPECT_EQ(text(control(LobbyRank::kRootName), rankpanel::kExplanation), c.text) << c.left;
  }
  // A text longer than the line's 255 bytes keeps whole characters: "a" and 84 three-byte ones
  // (the 85th would end past the room).
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\xE5\x88\x86";
  outer()->m_mapStringInfo[rankpanel::kStrRankingOver] = "a" + wide;
  deliver(kFriends, 1, 5, 5, 0, kNow);
  step();
  const std::string kept = "a" + wide.substr(0, 84 * 3);
  EXPECT_EQ(text(control(FightRank::kRootName), rankpanel::kExplanation), kept);
  EXPECT_EQ(text(control(LobbyRank::kRootName), rankpanel::kExplanation), kept);
}

TEST_F(RankPanelsTest, ClosingNeedsTheRankedPanelAndItsLeavingClosesTheLists) {
  openLobby();
  loadRankedSelectPanel();
  FightRank* panel = fightPanel();
  openFightRank();
  ASSERT_TRUE(panel->isListVisible());
  const cocos2d::CCPoint open = control(FightRank::kRootName)->getPosition();

  // The ranked panel is no longer the shown one: the close button does nothing.
  outer()->m_bIsCompetivitePanelOnShown = false;
  clickOn(fight("Btn_close"));
  settle();
  EXPECT_TRUE(panel->isListVisible());
  outer()->m_bIsCompetivitePanelOnShown = true;
  clickOn(fight("Btn_close"));
  settle();
  EXPECT_FALSE(panel->isListVisible());
  EXPECT_NE(control(FightRank::kRootName)->getPosition().x, open.x) << "moved out by its disappear timeline";
  EXPECT_EQ(control("Panel_Btns_Fight")->getPosition().x, 0.f) << "the ranked pair is back";

  // Open again; the ranked panel's disappear timeline reaches its marker: the lists leave.
  clickOn(control("Panel_Btns_Fight", "Button_Rank_Fight"));
  settle();
  ASSERT_TRUE(panel->isListVisible());
  rankedPanelLeaves();
  EXPECT_FALSE(panel->isListVisible());
  EXPECT_FALSE(shown(globalList()));
}

TEST_F(RankPanelsTest, TheRulesPagesFollowTheListAndTheConfiguration) {
  openFitted();  // as the client shows it: the right column fits a fitted lobby only
  openFightRank();
  rankpanel::RulesPages::setPages("https://rules.test/ranked", "https://rules.test/wins");
  log.clear();
  clickOn(fight("Btn_xiangqing"));
  EXPECT_EQ(only({"go ", "statistic 6000"}),
            (Log{"statistic 6000 6001", "go llcustom@urlin~https://rules.test/ranked~900*600 1"}));

  m_program.write("Config/CommonInfo.ini",
                  "[RankList]\nCompetitiveDetail_URL=llcustom@urlin~https://cfg.test/r~800*500\n");
  settle();  // no double click
  log.clear();
  clickOn(fight("Btn_xiangqing"));
  EXPECT_EQ(only({"go "}), (Log{"go llcustom@urlin~https://cfg.test/r~800*500 1"}));

  // The main page's panel: the won-games rules from the built-in form, the friends' from the table.
  outer()->m_bIsCompetivitePanelOnShown = false;
  backToModes();
  SendParam(LM_EV_UI_OPEN_OUTERRANK, false, kWinRound);
  SendParam(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, true);
  settle();
  log.clear();
  clickOn(main("Btn_xiangqing"));
  SendParam(LM_EV_UI_OPEN_OUTERRANK, false, 0);
  settle();
  clickOn(main("Btn_xiangqing"));
  EXPECT_EQ(only({"go "}), (Log{"go llcustom@urlin~https://rules.test/wins~702*578 1",
                                "go llcustom@urlin~https://cfg.test/r~800*500 1"}));
}

TEST_F(RankPanelsTest, TheMainPagePanelsTabsAndExplanation) {
  openFitted();  // as the client shows it: the right column fits a fitted lobby only
  LobbyRank* panel = lobbyPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isFriendsShown()) << "every entry shows the friends' list";
  EXPECT_TRUE(panel->isListVisible());
  EXPECT_TRUE(shown(main("Img_Tab01_normal_Ranking")));
  EXPECT_FALSE(shown(main("Button_jingji_di")));
  deliver(kFriends, 1, 8, 8, 2, kNow + 3 * 86400);
  step();
  EXPECT_FALSE(panel->getController(true)->isEmpty());
  EXPECT_EQ(text(control(LobbyRank::kRootName), rankpanel::kExplanation), "还剩3天");
  EXPECT_TRUE(shown(selfRow(LobbyRank::kRootName, "Panel_Ranking01_self")));

  log.clear();
  clickOn(main("Button_shengju_di"));
  EXPECT_FALSE(panel->isFriendsShown());
  EXPECT_EQ(only({"statistic 29000"}), (Log{"statistic 29000 29004"}));
  EXPECT_EQ(text(control(LobbyRank::kRootName), rankpanel::kExplanation), "most games won this week");
  EXPECT_TRUE(shown(panel->getController(false)->getScrollView()));
  EXPECT_FALSE(shown(panel->getController(true)->getScrollView()));
  deliver(kWinRound, 1, 6, 6, 4);
  step();
  EXPECT_FALSE(panel->getController(false)->isEmpty());
  // The own row comes back with the reply, filled from the list's own entry.
  auto* self = selfRow(LobbyRank::kRootName, "Panel_Ranking02_self");
  ASSERT_NE(self, nullptr);
  EXPECT_TRUE(shown(self));
  EXPECT_EQ(text(self, "LabelAtlas_1734"), "4");
  EXPECT_FALSE(self->isShowSendButton());
  EXPECT_FALSE(shown(selfRow(LobbyRank::kRootName, "Panel_Ranking01_self")));

  log.clear();
  clickOn(main("Button_jingji_di"));
  EXPECT_EQ(only({"statistic 29000"}), (Log{"statistic 29000 29003"}));
  EXPECT_TRUE(panel->isFriendsShown());
  EXPECT_EQ(takeRequests(), Log{}) << "both lists are loaded";

  // The in-app command's tab selection: 26004 the won games, anything else the friends.
  struct Case {
    int value;
    bool friends;
  };
  for (const Case& c : {Case{kWinRound, false}, Case{kFriends, true}, Case{kWinRound, false}, Case{7, true}}) {
    SendParam(LM_EV_UI_OPEN_OUTERRANK, false, c.value);
    EXPECT_EQ(panel->isFriendsShown(), c.friends) << c.value;
  }
}

TEST_F(RankPanelsTest, TheMainPagePanelLeavesWithTheMainPage) {
  openLobby();
  LobbyRank* panel = lobbyPanel();
  ASSERT_NE(panel, nullptr);
  cocos2d::ui::Widget* root = control(LobbyRank::kRootName);
  const float home = root->getPositionX();

  // Another module: the panel leaves; the main page again: it comes back.
  SendParam(LM_EV_UTU_RANK_MODLE_DISPLAY, false);
  settle();
  EXPECT_FALSE(panel->isListVisible());
  EXPECT_NE(root->getPositionX(), home);
  SendParam(LM_EV_UTU_RANK_MODLE_DISPLAY, true);
  settle();
  EXPECT_TRUE(panel->isListVisible());
  EXPECT_EQ(root->getPositionX(), home);

  // While the ranked panel shows, any module display hides it, whatever it says.
  outer()->m_bIsCompetivitePanelOnShown = true;
  SendParam(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, true);
  settle();
  EXPECT_FALSE(panel->isListVisible());
  EXPECT_NE(root->getPositionX(), home);
  outer()->m_bIsCompetivitePanelOnShown = false;

  // The position change and the hook area's timelines show and hide the lists.
  SendParam(LM_EV_UI_OUTERRANK_POSITION_CHANGED, true);
  EXPECT_TRUE(panel->isListVisible());
  ASSERT_TRUE(selectflow::PlayTimeline(lobby(), selectflow::kMainLayout, LobbyRank::kHookOut));
  settle();
  EXPECT_FALSE(panel->isListVisible());
  EXPECT_FALSE(shown(panel->getController(true)->getScrollView()));
  ASSERT_TRUE(selectflow::PlayTimeline(lobby(), selectflow::kMainLayout, LobbyRank::kHookIn));
  settle();
  EXPECT_TRUE(panel->isListVisible());
  EXPECT_TRUE(shown(panel->getController(true)->getScrollView()));
}

// The main page's right column at the usual window sizes, the lobby fitted to each as the
// resize manager fits it: the rank panel between the player's strip and the worn role in the
// bottom right corner, clear of the last play mode, and the quick start inside the window. (A
// window of exactly 16:9 lower than 720 keeps its own size, at scale 1, and is too low for the
// lobby; a low one a little wider is laid out 810 high.)
TEST_F(RankPanelsTest, TheMainPageColumnFitsTheUsualWindows) {
  openLobby();
  const auto within = [](const cocos2d::CCRect& inner, const cocos2d::CCRect& outer) {
    return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
           inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
  };
  cocos2d::ui::Widget* rank = control(LobbyRank::kRootName);
  ASSERT_NE(rank, nullptr);
  const struct {
    float width, height;
  } kFrames[] = {{1280, 720},  {1024, 570},  {1366, 768}, {1600, 900},
                 {1920, 1080}, {2560, 1080}, {1024, 768}, {800, 600}};
  for (const auto& f : kFrames) {
    const std::string at = std::to_string(static_cast<int>(f.width)) + "x" + std::to_string(static_cast<int>(f.height));
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(f.width, f.height);
    ASSERT_TRUE(lmtest::SendResizeNotice()) << at;
    step(3);
    const cocos2d::CCRect window = viewinput::WorldBox(lobby()->getRootWidget());
    const cocos2d::CCRect panel = viewinput::WorldBox(rank);
    EXPECT_TRUE(within(panel, window)) << at;
    EXPECT_FALSE(panel.intersectsRect(viewinput::WorldBox(control("Panel_Role_Ranking")))) << at << ": the worn role";
    EXPECT_FALSE(panel.intersectsRect(viewinput::WorldBox(control("Panel_top_main")))) << at << ": the player's strip";
    EXPECT_LE(viewinput::WorldBox(modeButton(4)).getMaxX(), panel.getMinX()) << at << ": the last play mode";
    EXPECT_TRUE(within(viewinput::WorldBox(control("Btn_QuickStart_main")), window)) << at << ": the quick start";
  }
}

}  // namespace
}  // namespace lobbyscreen
