// The rank-list pages: registration at every enter of the lobby, the failures that become
// LM_EV_UI_RANK_INFO_RSP_FAIL, pages for another account, and the hand-over to the lists.
#include "GameLogic/Logic/BehaviorRankList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/Logic/UnitManagers.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LogCapture.h"
#include "support/PackedBody.h"
#include "support/TableKit.h"

namespace {

using NLogic::CBehaviorRankList;
using Page = MRNewKRLRank::CResponseFetchRankInfo;

constexpr uint32_t kOwnUin = 4242;

// A rank list of subsystem 17 as the unit sees it: notes each page it is handed.
struct RecordingList : NLogic::IRankListPageSink {
  explicit RecordingList(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  void rspData(const void* request, const Page* page) override {
    log->push_back(name + " page " + std::to_string(page->iM_iRankID) + "/" + std::to_string(page->iM_iNodeNum) +
                   (request == nullptr ? "" : " with request"));
  }
  void onPageReceived() override { log->push_back(name + " received"); }
  std::vector<std::string>* log;
  std::string name;
};

class FailTap : public IEventHandler {
public:
  FailTap() { subscribeEvent(LM_EV_UI_RANK_INFO_RSP_FAIL, this, &FailTap::on); }
  std::vector<std::string> seen;

private:
  void on(int, LMFramework::LMEventParam* param) {
    auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    ASSERT_NE(p, nullptr);
    seen.push_back("fail " + std::to_string(p->m_nResultID) + " rank " + std::to_string(p->nParam1));
  }
};

Page MakePage(int result, uint32_t uin, int rankId, int nodes, int reserved) {
  Page page;
  page.nM_shResultID = static_cast<int16_t>(result);
  page.dwM_uiUin = uin;
  page.iM_iRankID = rankId;
  page.iM_iMyRank = 3;
  page.iM_iNodeNum = nodes;
  for (int i = 0; i < nodes; ++i) {
    auto& row = page.astM_astRankInfo[i];
    std::memset(static_cast<void*>(&row), 0, sizeof row);
    row.stM_stRankDetail.iM_iRankIndex = i + 1;
    row.stM_stRankDetail.iM_iValue = 1000 - i;
  }
  page.nM_shReservedLen = static_cast<int16_t>(reserved);
  std::memset(page.szM_abReserved, 0x5a, sizeof page.szM_abReserved);
  return page;
}

class RankListTest : public ::testing::Test {
protected:
  RankListTest() {
    kit.sdk().loginResult.dwUin = kOwnUin;
    unit.reset(NLogic::MakeLogicUnit(CBehaviorRankList::kUnitName));
    rankList = dynamic_cast<CBehaviorRankList*>(unit.get());
    CBehaviorRankList::SetPageSink(CBehaviorRankList::kCompetitiveScoreRank, &score);
    CBehaviorRankList::SetPageSink(CBehaviorRankList::kWinRoundRank, &rounds);
    CBehaviorRankList::SetPageSink(CBehaviorRankList::kCompetitiveScoreGlobeRank, &globe);
    if (rankList) rankList->onEnter();
  }
  ~RankListTest() override {
    for (int id : {CBehaviorRankList::kCompetitiveScoreRank, CBehaviorRankList::kWinRoundRank,
                   CBehaviorRankList::kCompetitiveScoreGlobeRank}) {
      CBehaviorRankList::SetPageSink(id, nullptr);
    }
  }

  tablekit::TableKit kit;
  std::vector<std::string> lists;
  RecordingList score{&lists, "score"};
  RecordingList rounds{&lists, "rounds"};
  RecordingList globe{&lists, "globe"};
  std::unique_ptr<LMFramework::CLogicUnit> unit;
  CBehaviorRankList* rankList = nullptr;
  FailTap fails;
};

TEST_F(RankListTest, RegisteredAtEveryEnterOfTheLobby) {
  ASSERT_NE(rankList, nullptr) << "the maker table makes the real unit";
  tablekit::ThreeSeats seats;
  NLogic::COuterUnitManagerNormal lobby;
  lobby.createUnits();
  lobby.initUnits();
  const auto registrations = [&] {
    const auto& calls = kit.sdk().log.calls;
    return std::count(calls.begin(), calls.end(), "RegisterTransparentNotifyMsgId(16013)");
  };
  const auto before = registrations();
  lobby.enterUnits();
  EXPECT_EQ(registrations(), before + 1);
  lobby.exitUnits();
  lobby.enterUnits();
  EXPECT_EQ(registrations(), before + 2);
  // The lobby's unit now answers the pages.
  Page page = MakePage(0, kOwnUin, CBehaviorRankList::kWinRoundRank, 1, 0);
  kit.injectServerMsg(16013, lmtest::PackedChecked(page));
  EXPECT_EQ(lists, (std::vector<std::string>{"rounds page 26004/1", "rounds received"}));
  lobby.exitUnits();
}

TEST_F(RankListTest, PagesReachTheListOfTheirRankKind) {
  struct Case {
    int rankId;
    std::vector<std::string> lists;
  };
  const Case kCases[] = {
      {26006, {"score page 26006/2", "score received"}},
      {26004, {"rounds page 26004/2", "rounds received"}},
      {26019, {"globe page 26019/2", "globe received"}},
      {26005, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rankId);
    lists.clear();
    Page page = MakePage(0, kOwnUin, c.rankId, 2, 3);
    kit.injectServerMsg(16013, lmtest::PackedChecked(page));
    EXPECT_EQ(lists, c.lists);
    EXPECT_TRUE(fails.seen.empty());
    const Page& record = CBehaviorRankList::PageRecord();
    EXPECT_EQ(record.iM_iRankID, c.rankId);
    EXPECT_EQ(record.iM_iNodeNum, 2);
    EXPECT_EQ(record.astM_astRankInfo[1].stM_stRankDetail.iM_iValue, 999);
    EXPECT_EQ(record.nM_shReservedLen, 3);
  }
}

TEST_F(RankListTest, FailuresAndForeignPages) {
  // No body: the SDK's result, no rank id.
  kit.injectServerFailure(16013, 7);
  // A failed page: its own result and rank id; the record still takes it.
  Page failed = MakePage(-3, kOwnUin, 26006, 0, 0);
  kit.injectServerMsg(16013, lmtest::PackedChecked(failed));
  EXPECT_EQ(fails.seen, (std::vector<std::string>{"fail 7 rank 0", "fail -3 rank 26006"}));
  EXPECT_EQ(CBehaviorRankList::PageRecord().nM_shResultID, -3);

  // Another account's page changes nothing, not even the record.
  fails.seen.clear();
  Page foreign = MakePage(0, kOwnUin + 1, 26004, 4, 0);
  kit.injectServerMsg(16013, lmtest::PackedChecked(foreign));
  Page foreignFail = MakePage(5, kOwnUin + 1, 26004, 0, 0);
  kit.injectServerMsg(16013, lmtest::PackedChecked(foreignFail));
  EXPECT_TRUE(fails.seen.empty());
  EXPECT_TRUE(lists.empty());
  EXPECT_EQ(CBehaviorRankList::PageRecord().nM_shResultID, -3);

  // Other message ids are not the unit's.
  Page other = MakePage(0, kOwnUin, 26004, 1, 0);
  kit.injectServerMsg(16014, lmtest::PackedChecked(other));
  rankList->OnRecvMsg(0, nullptr, nullptr);
  EXPECT_TRUE(lists.empty());
  EXPECT_TRUE(fails.seen.empty());
}

TEST_F(RankListTest, ABodyThatDoesNotDecodeIsUsedAsFarAsItDecoded) {
  // The page announces 61 rows: the decoder stops at the count; the record is cut to its room
  // of 60 rows (all cleared, since none was read) and the list gets it.
  Page page = MakePage(0, kOwnUin, 26006, 0, 0);
  std::string body = lmtest::PackedChecked(page);
  body[39] = 61;  // the row count's last byte
  lmtest::LogCapture log;
  kit.injectServerMsg(16013, body);
  // Said once, with the message id and its length (the length word included).
  EXPECT_EQ(log.count("rank list reply 16013 of " + std::to_string(body.size() + 2) + " bytes does not decode: -7"), 1u)
      << log.allText();
  const Page& record = CBehaviorRankList::PageRecord();
  EXPECT_EQ(record.iM_iNodeNum, 60);
  EXPECT_EQ(record.astM_astRankInfo[59].stM_stRankDetail.iM_iValue, 0);
  EXPECT_EQ(lists, (std::vector<std::string>{"score page 26006/60", "score received"}));
}

}  // namespace
