// The paged rank lists in the lobby world: each list's segment request reaches the directory
// peer as 16013 over the logic services, and the peer's reply comes back through the lobby's
// rank-list unit into the list's window, announced by the list's event.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/RankListDataManager.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyWorld.h"

namespace {

using NLogic::ListViewDataManagerBase;

// SetUp stores this id in the outer game data, and each list's request must then carry it in
// iM_iGameID.
constexpr int32_t kPagingGameId = 77;

// One list with what its request must carry and the event that must announce its reply. The list
// is held as a function, so the singleton is fetched while the test runs.
struct ListCase {
  ListViewDataManagerBase* (*list)();
  int32_t rankId;
  int32_t cmdId;
  int eventId;
};

ListViewDataManagerBase* ScoreList() { return NLogic::CompetitiveScoreRankDataMgr::getInstance(); }
ListViewDataManagerBase* GlobeList() { return NLogic::CompetitiveScoreGlobeRankDataMgr::getInstance(); }
ListViewDataManagerBase* RoundsList() { return NLogic::WinRoundRankDataMgr::getInstance(); }

class RankListPagingTest : public lobbytest::LobbyWorld {
protected:
  // Logging in comes first because the requests carry the account's open id and access token. The
  // sinks are attached before any request, so that a reply has a way into its list's window.
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID = kPagingGameId;
    NLogic::CompetitiveScoreRankDataMgr::getInstance()->attachPageSink();
    NLogic::CompetitiveScoreGlobeRankDataMgr::getInstance()->attachPageSink();
    NLogic::WinRoundRankDataMgr::getInstance()->attachPageSink();
    local.listen({LM_EV_UI_COMPETITIVE_RANK_LIST_DATA_RSP, LM_EV_UI_COMPETITIVE_GLOBAL_RANK_LIST_DATA_RSP,
                  LM_EV_UI_WIN_ROUND_RANK_LIST_DATA_RSP, LM_EV_UI_RANK_INFO_RSP_FAIL});
  }
  // The lists are singletons that outlive the fixture, so their rows and paging parameters are put
  // back here. Otherwise the next test would start with a loaded window.
  void TearDown() override {
    for (ListViewDataManagerBase* list : {ScoreList(), GlobeList(), RoundsList()}) {
      list->resetData();
      list->setListParam(0, 0, false, 0);
    }
    LobbyWorld::TearDown();
  }
};

TEST_F(RankListPagingTest, EachListPagesThroughTheDirectoryPeer) {
  const ListCase kCases[] = {
      {&ScoreList, 26006, 6, LM_EV_UI_COMPETITIVE_RANK_LIST_DATA_RSP},
      {&GlobeList, 26019, 7, LM_EV_UI_COMPETITIVE_GLOBAL_RANK_LIST_DATA_RSP},
      {&RoundsList, 26004, 3, LM_EV_UI_WIN_ROUND_RANK_LIST_DATA_RSP},
  };
  // Sent(16013) accumulates over the whole test, so this is a running total. Each list sends two
  // requests: the second list's first wait is therefore for a total of 3, not 1.
  size_t asked = 0;
  for (const ListCase& c : kCases) {
    SCOPED_TRACE(c.rankId);
    ListViewDataManagerBase* list = c.list();
    // The first segment asked for follows from these parameters: start index 1 and 30 rows, as
    // checked in the request below.
    list->setListParam(30, 1, true, 100);

    // The server's answer: ranks 1..30 of 45, the player at rank 12.
    auto page = std::make_unique<MRNewKRLRank::CResponseFetchRankInfo>();
    page->dwM_uiUin = lobbytest::kUin;
    page->iM_iRankID = c.rankId;
    page->iM_iMyRank = 12;
    page->iM_iAllFriendsCount = 45;
    page->iM_iRankingStart = 1;
    page->iM_iRankingEnd = 30;
    page->iM_iNodeNum = 30;
    // Row i holds rank i + 1 and uin 9000 + i, so uin 9004 has rank 5 and must be found at view
    // index 4.
    for (int i = 0; i < 30; ++i) {
      MRNewKRLRank::RankDetail& detail = page->astM_astRankInfo[i].stM_stRankDetail;
      detail.iM_iRankIndex = i + 1;
      detail.dwM_uiUin = 9000u + static_cast<uint32_t>(i);
      detail.iM_iValue = 300 - i;
    }
    // The answer is set before the request goes out, so the peer has it ready when 16013 arrives.
    Answer(16013, *page);

    ASSERT_TRUE(list->reqData(false));
    ++asked;
    ASSERT_TRUE(RunUntil([&] { return Sent(16013).size() == asked && !local.Heard(c.eventId).empty(); }));
    const lobbytest::SentRequest sent = Sent(16013).back();
    EXPECT_EQ(sent.service, 160);
    EXPECT_EQ(sent.timeoutMs, 8000);
    const auto req = Decode<MRNewKRLRank::CRequestFetchRankInfo>(sent);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->iM_iRankID, c.rankId);
    EXPECT_EQ(req->iM_iCmdID, c.cmdId);
    EXPECT_EQ(req->iM_iStartIndex, 1);
    EXPECT_EQ(req->iM_iShowNum, 30);
    EXPECT_EQ(req->iM_iGameID, kPagingGameId);
    EXPECT_EQ(req->dwM_uiUin, lobbytest::kUin);
    EXPECT_EQ(std::string(req->szM_abOpenID, req->nM_shOpenIDLen), lobbytest::kOpenId);
    EXPECT_EQ(std::string(req->szM_abAccessToken, req->nM_shAccessLen), lobbytest::kOpenKey);

    // Each list has its own event id, so one event is expected here without clearing what the
    // earlier lists left.
    ASSERT_EQ(local.Heard(c.eventId).size(), 1u);
    EXPECT_EQ(local.Heard(c.eventId)[0].result, 0);
    EXPECT_EQ(list->getItemCount(), 30u);
    EXPECT_EQ(list->getDataTotalNum(), 45);
    // View indexes count from 0 and ranks from 1: rank 12 is index 11.
    EXPECT_EQ(list->getSelfViewIndex(), 11);
    EXPECT_EQ(list->getViewIndexByUin(9004), 4);

    // Scrolling to the bottom asks for the rest, which merges into the window.
    page->iM_iRankingStart = 31;
    page->iM_iRankingEnd = 45;
    page->iM_iNodeNum = 15;
    // The page object is reused: slots 15 to 29 still hold rows of the first page. iM_iNodeNum =
    // 15 keeps them out, which the item count of 30 + 15 = 45 confirms.
    for (int i = 0; i < 15; ++i) {
      MRNewKRLRank::RankDetail& detail = page->astM_astRankInfo[i].stM_stRankDetail;
      detail.iM_iRankIndex = 31 + i;
      detail.dwM_uiUin = 9100u + static_cast<uint32_t>(i);
    }
    Answer(16013, *page);
    // Rows 0 to 29 are loaded, and row 25 is close enough to their end to ask for more. The
    // request starts at rank 31, just behind the loaded ones.
    ASSERT_TRUE(list->reqNextSegmentData(25));
    ++asked;
    ASSERT_TRUE(RunUntil([&] { return local.Heard(c.eventId).size() == 2; }));
    EXPECT_EQ(Decode<MRNewKRLRank::CRequestFetchRankInfo>(Sent(16013).back())->iM_iStartIndex, 31);
    EXPECT_EQ(list->getItemCount(), 45u);
    EXPECT_EQ(list->getMaxViewIndex(), 44);
    EXPECT_FALSE(list->reqNextSegmentData(44)) << "the list's end is loaded";
  }
  // Checked once after the loop, so it covers all six replies.
  EXPECT_TRUE(local.Heard(LM_EV_UI_RANK_INFO_RSP_FAIL).empty());
}

}  // namespace
