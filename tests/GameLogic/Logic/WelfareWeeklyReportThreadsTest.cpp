// The weekly welfare report over the real road: a held report with big names shows at once,
// otherwise the request reaches the directory peer (33811, service 82) with the session's
// player and key, and the answer fills the weekly report record (lists kept within their room)
// and asks the popup to show (100618) with the answer's result.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/WelfareWeeklyReportData.h"
#include "GameLogic/Logic/BehaviorWelfareWeeklyReport.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/PackedPara.h"
#include "support/LobbyWorld.h"

namespace {

using MRDuoBaoSvrMsgPara::CReqFetchWeeklyReport;
using MRDuoBaoSvrMsgPara::CRspFetchWeeklyReport;
using NLogic::CBehaviorWelfareWeeklyReport;

// The record decides whether a check sends a request at all, so a report left by another test
// would change the course of the next one. The fixture empties it on both sides.
CWelfareWeeklyReportData* WeeklyReportRecord() { return LMDataManager::GetInstancePtr()->getWelfareWeeklyReportData(); }

// A full report: 10 awards, 5 big and 10 small awards of friends, 10 big names.
std::unique_ptr<CRspFetchWeeklyReport> FullReport(int16_t friends = 1) {
  auto rsp = std::make_unique<CRspFetchWeeklyReport>();
  rsp->set_szDesc("week 12", 7);
  rsp->set_szDate("2026-03-20", 10);
  rsp->nMyInfoNum = 1;
  rsp->stMyInfo[0].iFukaIncr = 42;
  rsp->stMyInfo[0].dwJoinNum = 7;
  rsp->stMyInfo[0].nAwardNum = 10;
  for (int i = 0; i < 10; ++i) {
    // Award i is won i + 1 times and is called "award i", so the last of the ten reads "award 9"
    // with 10 times. A list cut short or shifted would show.
    rsp->stMyInfo[0].astMyAward[i].nAwardTimes = static_cast<int16_t>(i + 1);
    const std::string title = "award " + std::to_string(i);
    rsp->stMyInfo[0].astMyAward[i].set_szTitle(title.data(), title.size());
  }
  // Sets the count only. The friend part below is filled in either case, so with 0 a reader that
  // looked past the count would pick up awards that must not be kept.
  rsp->nFriendInfoNum = friends;
  rsp->stFriendInfo[0].nAwardType = 2;
  rsp->stFriendInfo[0].nBigAwardNum = 5;
  // The three lists of players start at 100, 200 and 300, so a number in the record tells which
  // list it came from.
  for (int i = 0; i < 5; ++i) rsp->stFriendInfo[0].astBigAward[i].dwGameUin = 100u + static_cast<uint32_t>(i);
  rsp->stFriendInfo[0].nSmallAwardNum = 10;
  for (int i = 0; i < 10; ++i) rsp->stFriendInfo[0].astSmallAward[i].dwGameUin = 200u + static_cast<uint32_t>(i);
  rsp->nBigNamesNum = 1;
  rsp->stBigNames[0].nSpecPersonNum = 10;
  for (int i = 0; i < 10; ++i) {
    rsp->stBigNames[0].astSpecPerson[i].dwGameUin = 300u + static_cast<uint32_t>(i);
    rsp->stBigNames[0].astSpecPerson[i].iAccountType = 2;
    rsp->stBigNames[0].astSpecPerson[i].iClientType = 32;
  }
  rsp->stBigNames[0].set_szExtra("famous", 6);
  return rsp;
}

// Runs the report unit in a logged-in world. Tests go through `CheckWithAnswer` when a request is
// expected and call the unit directly when the held report should do.
class WeeklyReportWorldTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    WeeklyReportRecord()->reset();
    ASSERT_TRUE(LogIn());
    unit = Unit<CBehaviorWelfareWeeklyReport>();
    ASSERT_NE(unit, nullptr);
    local.listen({LM_EV_UI_SHOW_WELFARE_WEEKLY_REPORT});
  }
  void TearDown() override {
    WeeklyReportRecord()->reset();
    LobbyWorld::TearDown();
  }
  std::vector<lobbytest::HeardEvent> Shown() const { return local.Heard(LM_EV_UI_SHOW_WELFARE_WEEKLY_REPORT); }
  // Checks with the peer answering these bytes; the popup's result.
  int CheckWithAnswer(const std::string& packed) {
    // Works only while the record holds no big names. With a held report the check shows that one
    // at once, and the bytes set here would not be asked for.
    AnswerRaw(CBehaviorWelfareWeeklyReport::kMsgId, packed);
    const size_t before = Shown().size();
    unit->CheckAndShowWeeklyReport();
    EXPECT_TRUE(RunUntil([&] { return Shown().size() > before; }));
    // -1000 stands for a popup that was not asked to show at all. The failed wait above has then
    // already been reported.
    return Shown().empty() ? -1000 : Shown().back().result;
  }

  CBehaviorWelfareWeeklyReport* unit = nullptr;
};

TEST_F(WeeklyReportWorldTest, AHeldReportWithBigNamesShowsWithoutARequest) {
  // The count of big names alone makes a report count as held; the list of persons is still empty
  // here.
  WeeklyReportRecord()->nBigNamesNum = 3;
  unit->CheckAndShowWeeklyReport();
  // No frame has run since the call, so the event has to come from within the call itself and not
  // from a later reply.
  ASSERT_EQ(Shown().size(), 1u) << "at once";
  EXPECT_EQ(Shown()[0].result, 0);
  // Frames for a wrongly sent request to reach the peer, since there is nothing else to wait for.
  Frames(20);
  EXPECT_TRUE(Sent(CBehaviorWelfareWeeklyReport::kMsgId).empty());
}

TEST_F(WeeklyReportWorldTest, AReportWithoutBigNamesIsRequestedAndStoredWhole) {
  WeeklyReportRecord()->vecMyAward.resize(2);  // filled lists do not count without big names
  ASSERT_EQ(CheckWithAnswer(peers::PackedPara(*FullReport())), 0);
  const std::vector<lobbytest::SentRequest> sent = Sent(CBehaviorWelfareWeeklyReport::kMsgId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, 82);
  EXPECT_EQ(sent[0].timeoutMs, 8000);
  const auto req = Decode<CReqFetchWeeklyReport>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->stUserInfo.iGameID, nettest::kGameId);
  EXPECT_EQ(std::string(req->stUserInfo.szOpenId, static_cast<size_t>(req->stUserInfo.nOpenIdLen)), lobbytest::kOpenId);
  // The open key goes along with the open id in this request, as a field of the request and not of
  // the user record.
  EXPECT_EQ(std::string(req->szOpenKey, static_cast<size_t>(req->nOpenKeyLen)), lobbytest::kOpenKey);

  const CWelfareWeeklyReportData& record = *WeeklyReportRecord();
  EXPECT_EQ(record.strDesc, "week 12");
  EXPECT_EQ(record.strDate, "2026-03-20");
  EXPECT_EQ(record.iFukaIncr, 42);
  EXPECT_EQ(record.dwJoinNum, 7);
  ASSERT_EQ(record.vecMyAward.size(), 10u);
  EXPECT_EQ(record.vecMyAward[9].strTitle, "award 9");
  EXPECT_EQ(record.vecMyAward[9].nAwardTimes, 10);
  EXPECT_EQ(record.nAwardType, 2);
  ASSERT_EQ(record.vecBigAward.size(), 5u);
  // The last of the five big awards, 100 + 4. Checking the last element of each list shows that it
  // was taken over to its end.
  EXPECT_EQ(record.vecBigAward[4].dwGameUin, 104u);
  ASSERT_EQ(record.vecSmallAward.size(), 10u);
  EXPECT_EQ(record.vecSmallAward[9].dwGameUin, 209u);
  ASSERT_EQ(record.vecSpecPerson.size(), 10u);
  EXPECT_EQ(record.vecSpecPerson[9].dwGameUin, 309u);
  EXPECT_EQ(record.strExtra, "famous");

  // Now held: the next check shows it without asking.
  unit->CheckAndShowWeeklyReport();
  // The answer just stored brought big names, so the second check is served from the record: one
  // more popup at once and, after the frames below, still the single request.
  EXPECT_EQ(Shown().size(), 2u);
  Frames(20);
  EXPECT_EQ(Sent(CBehaviorWelfareWeeklyReport::kMsgId).size(), 1u);
}

TEST_F(WeeklyReportWorldTest, WithoutFriendInfoNoFriendAwardsAreKept) {
  // Zero friend parts leave both friend lists empty and the award type at 0, not at the 2 that the
  // helper filled in. The player's own ten awards come from another part and are not affected.
  ASSERT_EQ(CheckWithAnswer(peers::PackedPara(*FullReport(0))), 0);
  EXPECT_TRUE(WeeklyReportRecord()->vecBigAward.empty());
  EXPECT_TRUE(WeeklyReportRecord()->vecSmallAward.empty());
  EXPECT_EQ(WeeklyReportRecord()->nAwardType, 0);
  EXPECT_EQ(WeeklyReportRecord()->vecMyAward.size(), 10u);
}

TEST_F(WeeklyReportWorldTest, AnErrorEmptiesTheRecordAndADamagedAnswerKeepsIt) {
  // Old content of two kinds, to tell apart what an error wipes and what it leaves. The player's
  // awards are cleared by the refused answer, while the extra text stays, because that answer
  // brings no big names.
  WeeklyReportRecord()->vecMyAward.resize(3);
  WeeklyReportRecord()->strExtra = "last week";
  CRspFetchWeeklyReport refused;
  refused.nResultID = 5;
  EXPECT_EQ(CheckWithAnswer(peers::PackedPara(refused)), 5);
  EXPECT_EQ(WeeklyReportRecord()->nResultID, 5);
  EXPECT_TRUE(WeeklyReportRecord()->vecMyAward.empty());
  EXPECT_EQ(WeeklyReportRecord()->strExtra, "last week") << "only a report with big names replaces it";

  // Two my-info parts: more than the answer holds, refused by its codec.
  WeeklyReportRecord()->vecMyAward.resize(2);
  // The length is given by hand because the bytes contain zeros, at which a plain C string would
  // end.
  EXPECT_EQ(CheckWithAnswer(std::string("\x00\x0c\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02", 12)),
            CBehaviorWelfareWeeklyReport::kUndecodable);
  EXPECT_EQ(WeeklyReportRecord()->vecMyAward.size(), 2u) << "the record is kept";
}

TEST_F(WeeklyReportWorldTest, AnOpenIdTooLongGoesEmptyAndAFullOpenKeyGoesWhole) {
  LMFramework::IGameServiceFacade* handOver = facade.get();
  // Set after the login, so the login itself still ran with the usual values and just the report's
  // request sees the new ones.
  handOver->setLaunchParam1(std::string(129, 'o'));
  handOver->setLaunchParam2(std::string(256, 'k'));
  ASSERT_EQ(CheckWithAnswer(peers::PackedPara(*FullReport())), 0);
  const auto req = Decode<CReqFetchWeeklyReport>(Sent(CBehaviorWelfareWeeklyReport::kMsgId).back());
  ASSERT_NE(req, nullptr);
  // An id that does not fit is left out whole and not cut, since a shortened id would name a
  // different player. The request still goes out and its answer is accepted. The key of 256
  // characters fits and arrives unshortened.
  EXPECT_EQ(req->stUserInfo.nOpenIdLen, 0);
  EXPECT_EQ(std::string(req->szOpenKey, static_cast<size_t>(req->nOpenKeyLen)), std::string(256, 'k'));
}

}  // namespace
