// The lobby's rank panels over the real stack: the client logged in against the loopback peers,
// the real lobby scene on the shipped layout with the real rank-list and ranked units. The
// directory answers every rank-page request with the page it asks for (the kind, the ranks from
// its start), so the main page's friends' list, its won-games list and the ranked lists' global
// pages fill from the peer; the records come from the peer's record reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/OuterMain/RecipientOuterFightRank.h"
#include "Display/OuterMain/RecipientOuterFightRecord.h"
#include "Display/OuterMain/RankPanelParts.h"
#include "Display/OuterMain/RecipientOuterRank.h"
#include "GameLogic/Logic/BehaviorCompetitive.h"
#include "GameLogic/Logic/RankListDataManager.h"
#include "LobbyOverWorld.h"
#include "LobbyRoad.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/CustomScrollView.h"
#include "Source/Scene/ListUIController/RankListAdapter.h"
#include "Source/Scene/ListUIController/ScrollViewController.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/Label.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/FightSvr/FightSvrMsgPara.h"
#include "peers/LobbyAnswers.h"
#include "support/ViewInput.h"
#include "gen/framework/Event/LMEventId.h"

namespace {

constexpr uint16_t kRankPageMsg = 16013;
// The lists the directory holds: 50 won-games, 75 global and 45 friends' ranked places (two
// pages each but the global's three), the player fifth, names "<kind>-<rank>"; the current
// ranking ends three days and an hour after the lobby opens.
constexpr int kFriendsTotal = 45;
constexpr int64_t kRankingLeft = 3 * 86400 + 3600;
int32_t g_rankingEnd = 0;
std::string RankPageFor(const peers::PeerPacket& request) {
  peers::RankLists lists;
  lists.uin = lobbytest::kUin;
  lists.rankingEnd = g_rankingEnd;
  lists.rankedTotal = kFriendsTotal;
  return peers::RankPage(lists, request);
}

class LobbyRankRoadTest : public lobbytest::LobbyOverWorld {
protected:
  void SetUp() override {
    m_bFriendsFirstPending = CompetitiveScoreRankListAdapter::isFirstRequestPending();
    m_bWinRoundFirstPending = WinRoundRankListAdapter::isFirstRequestPending();
    ResetLists();
    ASSERT_TRUE(LogIn());
    g_rankingEnd = static_cast<int32_t>(DateTime::nowSeconds() + kRankingLeft);
    directory.SetReplyMaker(kRankPageMsg, &RankPageFor);
    auto records = std::make_unique<FightSvr::CRspFetchFightDuanRecord>();
    records->iResult = 0;
    records->chFightInfoRecordNum = 2;
    for (int i = 0; i < 2; ++i) {
      FightSvr::TFightInfoRecord& r = records->astFightInfoRecord[i];
      r.iFightSeasonID = 4;
      r.iFightEndTime = 1718013540 + 60 * i;
      r.iFightScore = 1500 + i;
      r.iWinGameCnt = 3 + i;
      r.iFightPoint = 20 + i;
      r.iFightStar = i == 0 ? 2 : -1;
    }
    Answer(NLogic::CBehaviorCompetitive::kMsgFetchFightDuanRecord, *records);
    ASSERT_NO_FATAL_FAILURE(StartScreen());
    LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    outer->m_mapStringInfo[NDisplay::CRecipientOuterFightRecord::kStrScore] = "Score %d";
    outer->m_mapStringInfo[NDisplay::CRecipientOuterFightRecord::kStrWinCount] = "%d wins %d pts";
    outer->m_mapStringInfo[rankpanel::kStrDaysLeft] = "%d days left";
    outer->m_mapStringInfo[rankpanel::kStrLastDay] = "last day";
    outer->m_mapStringInfo[rankpanel::kStrRankingOver] = "ranking over";
    outer->m_mapStringInfo[rankpanel::kStrWinRoundRule] = "by wins this week";
    m_engine.runEmptyScene();
    m_manager->replaceScene(LMOuterMainScene::kSceneName);
    Tick(10);
    ASSERT_NE(Lobby(), nullptr);
    ASSERT_TRUE(LobbyFitted());
  }
  void TearDown() override {
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_bIsCompetivitePanelOnShown = false;
    LobbyOverWorld::TearDown();
    ResetLists();
    for (NLogic::ListViewDataManagerBase* list : Lists()) list->setListParam(0, 0, false, 0);
    CompetitiveScoreRankListAdapter::setFirstRequestPending(m_bFriendsFirstPending);
    WinRoundRankListAdapter::setFirstRequestPending(m_bWinRoundFirstPending);
  }
  static std::vector<NLogic::ListViewDataManagerBase*> Lists() {
    return {NLogic::CompetitiveScoreRankDataMgr::getInstance(), NLogic::CompetitiveScoreGlobeRankDataMgr::getInstance(),
            NLogic::WinRoundRankDataMgr::getInstance()};
  }
  static void ResetLists() {
    for (NLogic::ListViewDataManagerBase* list : Lists()) list->resetData();
    CompetitiveScoreRankListAdapter::setFirstRequestPending(false);
    WinRoundRankListAdapter::setFirstRequestPending(false);
  }
  // The names the recycling list shows, in row order.
  static std::string Names(LMScrollViewController* list) {
    std::string out;
    cocos2d::CCArray* rows = list ? list->getScrollView()->getInnerContainer()->getChildren() : nullptr;
    std::vector<std::pair<int, std::string>> named;
    for (unsigned int i = 0; rows && i < rows->count(); ++i) {
      auto* row = dynamic_cast<cocos2d::ui::Widget*>(rows->objectAtIndex(i));
      auto* name = row ? dynamic_cast<cocos2d::ui::Label*>(row->getOffspringByName("Label_name_main")) : nullptr;
      if (name && row->isVisible()) named.emplace_back(row->getTag(), name->getStringValue());
    }
    std::sort(named.begin(), named.end());
    for (const auto& [tag, text] : named) out += (out.empty() ? "" : " ") + text;
    return out;
  }
  static std::string ListNames(cocos2d::ui::Widget* widget, const char* label) {
    auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(widget);
    std::string out;
    for (unsigned int i = 0; list && i < list->getItems()->count(); ++i) {
      auto* row = dynamic_cast<cocos2d::ui::Widget*>(list->getItems()->objectAtIndex(i));
      auto* text = row ? dynamic_cast<cocos2d::ui::Label*>(row->getOffspringByName(label)) : nullptr;
      out += (out.empty() ? "" : " ") + (text ? text->getStringValue() : std::string("?"));
    }
    return out;
  }
  // The rows a list shows (as many as its height holds) are ranks in order, one after the
  // other, with the player's own (the fifth) and its neighbours among them.
  static void ExpectRowsAroundTheFifth(const std::string& shown, const std::string& kind) {
    std::vector<int> ranks;
    for (size_t at = 0; at < shown.size();) {
      const size_t end = std::min(shown.find(' ', at), shown.size());
      const std::string name = shown.substr(at, end - at);
      ASSERT_EQ(name.rfind(kind + "-", 0), 0u) << shown;
      ranks.push_back(std::stoi(name.substr(kind.size() + 1)));
      at = end + 1;
    }
    ASSERT_GE(ranks.size(), 3u) << shown;
    for (size_t i = 1; i < ranks.size(); ++i) EXPECT_EQ(ranks[i], ranks[i - 1] + 1) << shown;
    EXPECT_LE(ranks.front(), 4) << shown;
    EXPECT_GE(ranks.back(), 6) << shown;
  }
  // The start ranks of the page requests of that list the directory received, in order.
  std::vector<int> PageStarts(int rankId) {
    std::vector<int> out;
    for (const lobbytest::SentRequest& sent : Sent(kRankPageMsg)) {
      auto req = Decode<MRNewKRLRank::CRequestFetchRankInfo>(sent);
      if (req && req->iM_iRankID == rankId) out.push_back(req->iM_iStartIndex);
    }
    return out;
  }
  // The ranks the list's rows show ("<kind>-<rank>"), in row order.
  static std::vector<int> ShownRanks(LMScrollViewController* list) {
    std::vector<int> out;
    const std::string names = Names(list);
    for (size_t at = names.find('-'); at != std::string::npos; at = names.find('-', at + 1))
      out.push_back(std::atoi(names.c_str() + at + 1));
    return out;
  }
  bool m_bFriendsFirstPending = true;
  bool m_bWinRoundFirstPending = true;

  void ShowRankedSelection() {
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_bIsCompetivitePanelOnShown = true;
    LMFramework::LMEventParamBase param;
    param.bParam1 = true;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, &param);
    Tick(40);
  }
};

TEST_F(LobbyRankRoadTest, TheRankListsPageFromTheDirectory) {
  auto* lobbyRank = lobbyroad::Panel<CRecipientOuterRank>();
  ASSERT_NE(lobbyRank, nullptr);
  // The main page's friends' list fills from the directory in rank order, its rows opened
  // around the player's own (rank 5).
  ASSERT_TRUE(TickUntil([&] { return !lobbyRank->getController(true)->isEmpty(); }));
  Tick(5);
  ExpectRowsAroundTheFifth(Names(lobbyRank->getController(true)), "26006");

  // The won-games tab: its list was fetched around the player and fills as well.
  Click(Control(CRecipientOuterRank::kRootName, "Button_shengju_di"));
  ASSERT_TRUE(TickUntil([&] { return !lobbyRank->getController(false)->isEmpty(); }));
  Tick(5);
  ExpectRowsAroundTheFifth(Names(lobbyRank->getController(false)), "26004");

  // The ranked lists: the global list's first page, then its second page through the markers.
  ShowRankedSelection();
  Click(Control("Panel_Btns_Fight", "Button_Rank_Fight"));
  cocos2d::ui::Widget* global = Control(CRecipientOuterFightRank::kRootName, "ListView02_Ranking");
  ASSERT_TRUE(TickUntil([&] { return ListNames(global, "Label_name_main").size() > 0; }));
  std::string page = ListNames(global, "Label_name_main");
  EXPECT_EQ(page.rfind("26019-1 26019-2", 0), 0u) << page;
  EXPECT_NE(page.find("26019-30"), std::string::npos) << page;
  EXPECT_EQ(page.find("26019-31"), std::string::npos) << page;
  auto* markers = dynamic_cast<cocos2d::ui::ListView*>(Control(CRecipientOuterFightRank::kRootName, "ListView_Page"));
  ASSERT_NE(markers, nullptr);
  ASSERT_EQ(markers->getItems()->count(), 3u) << "75 entries are three pages";
  Tick(30);
  Click(dynamic_cast<cocos2d::ui::Widget*>(markers->getItems()->objectAtIndex(1)));
  ASSERT_TRUE(TickUntil([&] { return ListNames(global, "Label_name_main").rfind("26019-31", 0) == 0; }))
      << ListNames(global, "Label_name_main");
  EXPECT_NE(ListNames(global, "Label_name_main").find("26019-60"), std::string::npos);
}

// Both lists of the main page scroll on to their next page as the player turns the wheel over
// them: the next page asked for starts right after the last row shown (the directory answers the
// ranks asked for, so a request a row too far or too short leaves a gap or a repeat in the rows),
// and the rows read on to the list's end.
TEST_F(LobbyRankRoadTest, TheMainPageListsScrollOnToTheirNextPage) {
  auto* lobbyRank = lobbyroad::Panel<CRecipientOuterRank>();
  ASSERT_NE(lobbyRank, nullptr);
  struct Case {
    bool friends;
    int rankId;
    int total;
  };
  const Case kCases[] = {{true, 26006, kFriendsTotal}, {false, peers::RankLists::kWinRoundId, 50}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.friends ? "friends" : "won games");
    if (!c.friends) Click(Control(CRecipientOuterRank::kRootName, "Button_shengju_di"));
    LMScrollViewController* list = lobbyRank->getController(c.friends);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TickUntil([&] { return !list->isEmpty(); }));
    Tick(5);
    const std::vector<int> first = PageStarts(c.rankId);
    std::string firstText;
    for (int start : first) firstText += std::to_string(start) + " ";
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back(), -1) << "the first page around the player: " << firstText;
    cocos2d::ui::Widget* view = list->getScrollView();
    for (int i = 0; i < 300 && (ShownRanks(list).empty() || ShownRanks(list).back() < c.total); ++i) {
      ASSERT_NO_FATAL_FAILURE(viewinput::Wheel(-1, viewinput::PointOf(view), "the rank list"));
      Tick(2);
    }
    const std::vector<int> shown = ShownRanks(list);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), c.total) << Names(list);
    for (size_t k = 1; k < shown.size(); ++k) EXPECT_EQ(shown[k], shown[k - 1] + 1) << Names(list);
    const std::vector<int> starts = PageStarts(c.rankId);
    ASSERT_EQ(starts.size(), first.size() + 1) << "one more page";
    EXPECT_EQ(starts.back(), 31) << "right after the first page's 30 rows (ranks 1 to 30)";
  }
}

// The lobby's rank panel opens on the friends' ranked list and tells how long the ranking the
// directory's pages carry still runs by the server clock; the won-games tab tells its rule.
TEST_F(LobbyRankRoadTest, TheRankPanelTellsTheDaysTheRankingStillRuns) {
  auto* lobbyRank = lobbyroad::Panel<CRecipientOuterRank>();
  ASSERT_NE(lobbyRank, nullptr);
  auto* line = dynamic_cast<cocos2d::ui::Label*>(Control(CRecipientOuterRank::kRootName, rankpanel::kExplanation));
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(TickUntil([&] { return NLogic::CompetitiveScoreRankDataMgr::getInstance()->getReservedValue(2) != 0; }));
  EXPECT_EQ(NLogic::CompetitiveScoreRankDataMgr::getInstance()->getReservedValue(2), g_rankingEnd);
  Tick(5);
  EXPECT_EQ(line->getStringValue(), "3 days left");

  Click(Control(CRecipientOuterRank::kRootName, "Button_shengju_di"));
  Tick(5);
  EXPECT_EQ(line->getStringValue(), "by wins this week");
  Click(Control(CRecipientOuterRank::kRootName, "Button_jingji_di"));
  Tick(5);
  EXPECT_EQ(line->getStringValue(), "3 days left");
}

TEST_F(LobbyRankRoadTest, TheRecordsComeFromTheRecordReply) {
  auto* records = lobbyroad::Panel<NDisplay::CRecipientOuterFightRecord>();
  ASSERT_NE(records, nullptr);
  // The lobby's entry asked already; the reply fills the rows.
  cocos2d::ui::Widget* list = Control(NDisplay::CRecipientOuterFightRecord::kRootName, "ListView_Record");
  ASSERT_TRUE(TickUntil([&] { return ListNames(list, "Label_score") == "Score 1500 Score 1501"; }))
      << ListNames(list, "Label_score");
  EXPECT_EQ(ListNames(list, "Label_star"), "+2 -1");
  EXPECT_EQ(ListNames(list, "Label_win_count"), "3 wins 20 pts 4 wins 21 pts");
  const size_t asked = Sent(NLogic::CBehaviorCompetitive::kMsgFetchFightDuanRecord).size();
  EXPECT_EQ(asked, 1u);

  ShowRankedSelection();
  Click(Control("Panel_Btns_Fight", "Button_Record_Fight"));
  ASSERT_TRUE(TickUntil([&] { return Sent(NLogic::CBehaviorCompetitive::kMsgFetchFightDuanRecord).size() == 2; }));
  Tick(20);
  EXPECT_TRUE(records->isPanelShown());
  EXPECT_EQ(ListNames(list, "Label_score"), "Score 1500 Score 1501");
}

}  // namespace
