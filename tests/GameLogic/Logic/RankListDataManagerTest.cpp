// The paged rank lists: which segment scrolling asks for and when a request is refused, how a
// reply merges into the capped window, and how each list converts the rank server's entries
// and the player's own entry. Requests go through the real facade to the recording SDK.
#include "GameLogic/Logic/RankListDataManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/PlayerData.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LogCapture.h"
#include "support/TableKit.h"

namespace {

using NLogic::CompetitiveScoreGlobeRankDataMgr;
using NLogic::CompetitiveScoreRankDataMgr;
using NLogic::ListViewDataManagerBase;
using NLogic::WinRoundRankDataMgr;
using Page = MRNewKRLRank::CResponseFetchRankInfo;

// The uins RankPage() makes are 1000 + rank, at most 1300 in these tests, so a generated entry
// never counts as the player's own unless a test sets this uin.
constexpr uint32_t kOwnUin = 10001;  // view chair 0 of the three seats

// A reply carrying the ranks first..last (uin 1000 + rank, score 5000 - rank).
std::unique_ptr<Page> RankPage(int first, int last, int total, int myRank = 1) {
  auto page = std::make_unique<Page>();
  page->iM_iAllFriendsCount = total;
  page->iM_iMyRank = myRank;
  page->iM_iRankingStart = first;
  page->iM_iRankingEnd = last;
  int nodes = 0;
  for (int rank = first; rank <= last && nodes < 60; ++rank, ++nodes) {
    MRNewKRLRank::RankDetail& detail = page->astM_astRankInfo[nodes].stM_stRankDetail;
    detail.iM_iRankIndex = rank;
    detail.dwM_uiUin = 1000u + static_cast<uint32_t>(rank);
    detail.iM_iValue = 5000 - rank;
  }
  page->iM_iNodeNum = nodes;
  return page;
}

// Writes each value as four bytes, lowest first, so 21 becomes 15 00 00 00 in hex. The length is
// given separately and may be smaller than the bytes written, which lets a test announce a cut-off
// block such as 11 bytes.
void SetReserved(Page& page, const std::vector<int32_t>& values, int length) {
  for (size_t k = 0; k < values.size(); ++k) {
    const auto v = static_cast<uint32_t>(values[k]);
    for (int b = 0; b < 4; ++b) page.szM_abReserved[4 * k + b] = static_cast<char>((v >> (8 * b)) & 0xFF);
  }
  page.nM_shReservedLen = static_cast<int16_t>(length);
}

// The local events a list raises, with their result.
class ListEvents : public IEventHandler {
public:
  ListEvents() {
    for (int id : {LM_EV_UI_COMPETITIVE_RANK_LIST_DATA_RSP, LM_EV_UI_COMPETITIVE_GLOBAL_RANK_LIST_DATA_RSP,
                   LM_EV_UI_WIN_ROUND_RANK_LIST_DATA_RSP}) {
      subscribeEvent(id, this, &ListEvents::on);
    }
  }
  std::vector<std::pair<int, int>> heard;  // event id, result

private:
  int on(int id, LMFramework::LMEventParam* param) {
    // -999 marks an event that came without a parameter, so it can't be mistaken for result 0.
    heard.emplace_back(id, param != nullptr ? param->m_nResultID : -999);
    return 0;
  }
};

// The lists are singletons that keep their window, throttle and parameters from one test to the
// next. The constructor therefore brings them to a known state, and the destructor leaves them
// empty with zeroed parameters.
class RankListDataTest : public ::testing::Test {
protected:
  RankListDataTest() {
    kit.sdk().loginResult.dwUin = kOwnUin;
    LMDataManager::GetInstancePtr()->getLoginInfoData()->m_uUin = kOwnUin;
    for (ListViewDataManagerBase* list : Lists()) list->resetData();
    // The arguments are the segment size, the first rank, whether entries already loaded are kept
    // when a reply arrives, and the window's cap. View indexes count from the first rank: with 1,
    // rank 31 has view index 30. Only this list is set up here; tests that use the other two set
    // theirs themselves.
    list().setListParam(30, 1, true, 100);
    // Other tests put their own sinks in the lists' places.
    CompetitiveScoreRankDataMgr::getInstance()->attachPageSink();
    CompetitiveScoreGlobeRankDataMgr::getInstance()->attachPageSink();
    WinRoundRankDataMgr::getInstance()->attachPageSink();
  }
  ~RankListDataTest() override {
    for (ListViewDataManagerBase* list : Lists()) {
      list->resetData();
      list->setListParam(0, 0, false, 0);
    }
    LMDataManager::GetInstancePtr()->getLoginInfoData()->m_uUin = 0;
  }

  static std::vector<ListViewDataManagerBase*> Lists() {
    return {CompetitiveScoreRankDataMgr::getInstance(), CompetitiveScoreGlobeRankDataMgr::getInstance(),
            WinRoundRankDataMgr::getInstance()};
  }
  static CompetitiveScoreRankDataMgr& list() { return *CompetitiveScoreRankDataMgr::getInstance(); }

  // The start index of every fetch request the SDK was handed so far.
  std::vector<int32_t> sentStarts() {
    std::vector<int32_t> starts;
    for (const auto& msg : kit.sdk().msgs) {
      if (msg.id != 16013) continue;
      MRNewKRLRank::CRequestFetchRankInfo req;
      // The recorded body is unpacked behind two zero bytes; without them the fields would be read
      // from the wrong offset.
      const std::string packed = std::string(2, '\0') + msg.body;
      // EXPECT is used because ASSERT returns without a value and so does not compile in a
      // function that returns one.
      EXPECT_EQ(0, req.Unpack(packed.data(), static_cast<int16_t>(packed.size())));
      starts.push_back(req.iM_iStartIndex);
    }
    return starts;
  }
  void merge(int first, int last, int total, int myRank = 1) {
    list().rspData(0, *RankPage(first, last, total, myRank));
  }
  // Reads far past both ends on purpose, as indexes outside the list are skipped. If an index
  // inside the list is not loaded, the read is refused and the result is empty, so this works only
  // on a list loaded without holes.
  std::vector<int32_t> viewIndexes() const {
    std::vector<int32_t> keys;
    std::map<int32_t, ListViewDataBase*> all;
    list().getItemsInRange(-5, 400, all);
    for (const auto& [key, entry] : all) keys.push_back(key);
    return keys;
  }

  tablekit::TableKit kit;
  tablekit::ThreeSeats seats;  // a settable clock and the three seats
  ListEvents events;
};

// ---- requests ----

TEST_F(RankListDataTest, ScrollingUpAsksForTheSegmentBeforeTheWindowOnlyNearItsStart) {
  {
    lmtest::LogCapture log;
    merge(1, 30, 100);  // the window starts at the first rank
    EXPECT_FALSE(list().reqPreSegmentData(0));
    EXPECT_TRUE(log.contains("m_nMinViewIndex<=0, no more pre segment data need req"));
  }
  struct Case {
    int top;
    bool sent;
  };
  // The window holds the ranks 31..60 (view indexes 30..59).
  for (const Case& c : {Case{59, true}, Case{60, false}, Case{10, true}, Case{29, true}}) {
    SCOPED_TRACE(c.top);
    // The clock stands still and each sent request starts at rank 1, so without the reset the
    // throttle would refuse the second one.
    list().resetData();
    kit.sdk().msgs.clear();
    merge(31, 60, 100);
    EXPECT_EQ(list().reqPreSegmentData(c.top), c.sent);
    EXPECT_EQ(sentStarts(), c.sent ? std::vector<int32_t>{1} : std::vector<int32_t>{});
  }
}

TEST_F(RankListDataTest, ScrollingDownAsksForTheSegmentAfterTheWindowUntilTheListEnds) {
  EXPECT_TRUE(list().reqNextSegmentData(0)) << "an empty window asks from the first rank";
  EXPECT_EQ(sentStarts(), std::vector<int32_t>{1});

  list().resetData();
  kit.sdk().msgs.clear();
  merge(1, 30, 100);
  // The window ends at rank 30, so the next segment starts at rank 31.
  EXPECT_TRUE(list().reqNextSegmentData(29));
  EXPECT_EQ(sentStarts(), std::vector<int32_t>{31});

  merge(31, 60, 100);  // the window reaches view index 59
  kit.sdk().msgs.clear();
  // The distance to the window's end has to be below one segment: 59 - 29 = 30 is refused, 59 - 30
  // = 29 asks for rank 61.
  EXPECT_FALSE(list().reqNextSegmentData(29)) << "30 rows before the window's end";
  EXPECT_TRUE(list().reqNextSegmentData(30));
  EXPECT_EQ(sentStarts(), std::vector<int32_t>{61});

  list().resetData();
  kit.sdk().msgs.clear();
  lmtest::LogCapture log;
  // Rank 100 has view index 99, which equals the total minus one, so nothing is left to ask for.
  merge(71, 100, 100);
  EXPECT_FALSE(list().reqNextSegmentData(99));
  EXPECT_TRUE(log.contains("m_nMaxViewIndex>=m_nDataTotalNum - 1, no more next segment data need req"));
  EXPECT_TRUE(sentStarts().empty());
}

// The throttle remembers only the last start sent and its time, so a different start passes and
// takes its place.
TEST_F(RankListDataTest, TheSameStartWaitsOneSecondAndAnotherGoesAtOnce) {
  EXPECT_TRUE(list().reqDataHandle(31, 30, false));
  seats.clock.advance(999);
  EXPECT_FALSE(list().reqDataHandle(31, 30, false));
  EXPECT_TRUE(list().reqDataHandle(61, 30, false)) << "another start goes at once";
  // Start 31 went out less than a second ago, yet it passes, because 61 is now the remembered
  // start.
  EXPECT_TRUE(list().reqDataHandle(31, 30, false));
  // Exactly 1000 ms is enough; the 999 ms above were not.
  seats.clock.advance(1000);
  EXPECT_TRUE(list().reqDataHandle(31, 30, false));
  EXPECT_EQ(sentStarts(), (std::vector<int32_t>{31, 61, 31, 31}));

  // Around the own rank: start -1 whatever the first rank is, and only once a second.
  kit.sdk().msgs.clear();
  list().setListParam(30, 7, true, 100);
  EXPECT_TRUE(list().reqData(true));
  EXPECT_FALSE(list().reqData(true));
  // Goes out within the same second because its start is the first rank, 7, and the remembered one
  // is -1.
  EXPECT_TRUE(list().reqData(false));
  EXPECT_EQ(sentStarts(), (std::vector<int32_t>{-1, 7}));

  // An edge request repeated within the second is refused by its own throttle too.
  list().resetData();
  // Puts the first rank back from 7 to 1; otherwise rank 1 would get a negative view index.
  list().setListParam(30, 1, true, 100);
  merge(1, 30, 100);
  EXPECT_TRUE(list().reqNextSegmentData(29));
  // Makes 500 the remembered start, so the common throttle would let 31 through. The refusal that
  // follows can then only come from the edge request's own throttle.
  EXPECT_TRUE(list().reqDataHandle(500, 30, false));
  EXPECT_FALSE(list().reqNextSegmentData(29)) << "the same next segment within the second";
  seats.clock.advance(1000);
  EXPECT_TRUE(list().reqNextSegmentData(29));
}

TEST_F(RankListDataTest, AFailedSendAndAResetLeaveTheNextRequestFree) {
  // Makes the SDK call report an error. A failed send must not be remembered as the last start, or
  // the retry below would have to wait a second.
  kit.sdk().log.results["SendTransparentMsg"] = -3;
  EXPECT_FALSE(list().reqDataHandle(31, 30, false)) << "nothing went";
  kit.sdk().log.results.erase("SendTransparentMsg");
  EXPECT_TRUE(list().reqDataHandle(31, 30, false)) << "the retry goes at once";
  EXPECT_FALSE(list().reqDataHandle(31, 30, false));
  // A reset also forgets the last start and its time, so the same request passes without the clock
  // moving.
  list().resetData();
  EXPECT_TRUE(list().reqDataHandle(31, 30, false));
}

TEST_F(RankListDataTest, EachListSendsItsRankAndCommandWithTheSessionFields) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  ASSERT_NE(facade, nullptr);
  facade->setOpenId("OPEN-17");
  facade->setOpenKey(std::string(256, 'k'));  // too long: sent empty
  // The seventh account text, index 6, is the one that arrives in the request's szM_abSkey.
  kit.sdk().loginResult.strAccountTexts[6] = "SKEY-1";
  kit.sdk().loginResult.nAccountType = 4;
  kit.sdk().userInfo.dwClientType = 9;
  WinRoundRankDataMgr::getInstance()->setListParam(30, 1, true, 100);
  CompetitiveScoreGlobeRankDataMgr::getInstance()->setListParam(30, 1, true, 100);
  ASSERT_TRUE(list().reqData(false));
  ASSERT_TRUE(CompetitiveScoreGlobeRankDataMgr::getInstance()->reqData(false));
  // Asks around the player's own rank, which is why the third expected start is -1 and not the
  // first rank.
  ASSERT_TRUE(WinRoundRankDataMgr::getInstance()->reqData(true));

  struct Expect {
    int rankId;
    int cmdId;
    int start;
  };
  // The rows follow the order of the three calls above, since the messages are compared by
  // position.
  const Expect kExpected[] = {{26006, 6, 1}, {26019, 7, 1}, {26004, 3, -1}};
  ASSERT_EQ(kit.sdk().msgs.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& msg = kit.sdk().msgs[i];
    EXPECT_EQ(msg.id, 16013);
    EXPECT_EQ(msg.service, 160);
    EXPECT_EQ(msg.timeoutMs, 8000);
    MRNewKRLRank::CRequestFetchRankInfo req;
    const std::string packed = std::string(2, '\0') + msg.body;
    ASSERT_EQ(0, req.Unpack(packed.data(), static_cast<int16_t>(packed.size())));
    EXPECT_EQ(req.iM_iRankID, kExpected[i].rankId);
    EXPECT_EQ(req.iM_iCmdID, kExpected[i].cmdId);
    EXPECT_EQ(req.iM_iStartIndex, kExpected[i].start);
    EXPECT_EQ(req.iM_iShowNum, 30);
    EXPECT_EQ(req.dwM_uiUin, kOwnUin);
    EXPECT_EQ(req.iM_iAccountType, 4);
    EXPECT_EQ(req.iM_iClientType, 9);
    // The text fields are read by their length fields, so the check does not rely on a terminating
    // zero.
    EXPECT_EQ(std::string(req.szM_abOpenID, req.nM_shOpenIDLen), "OPEN-17");
    // The key of 256 characters is dropped as a whole and not cut, so its length arrives as 0.
    EXPECT_EQ(req.nM_shAccessLen, 0);
    EXPECT_EQ(std::string(req.szM_abSkey, req.nM_shSkeyLen), "SKEY-1");
    EXPECT_EQ(req.nM_shTransparentLen, 0);
  }
  // The facade outlives the test, so its texts are emptied again for the tests that follow.
  facade->setOpenId("");
  facade->setOpenKey("");
}

// ---- merging ----

TEST_F(RankListDataTest, AReplyWithoutEntriesKeepsTheWindowButTakesTotalAndOwnIndex) {
  merge(1, 30, 100);
  events.heard.clear();
  // The third argument turns keeping off. An empty reply must still leave the 30 loaded entries
  // alone; only a reply with entries replaces them.
  list().setListParam(30, 1, false, 100);
  list().rspData(0, *RankPage(40, 39, 250, 77));
  EXPECT_EQ(list().getItemCount(), 30u);
  EXPECT_EQ(list().getDataTotalNum(), 250);
  // Own rank 77 with first rank 1 gives view index 76.
  EXPECT_EQ(list().getSelfViewIndex(), 76);
  EXPECT_EQ(events.heard, (std::vector<std::pair<int, int>>{{LM_EV_UI_COMPETITIVE_RANK_LIST_DATA_RSP, 0}}));

  // A failed reply keeps everything and still tells the list.
  list().rspData(5, *RankPage(31, 60, 999, 3));
  EXPECT_EQ(list().getItemCount(), 30u);
  EXPECT_EQ(list().getDataTotalNum(), 250);
  EXPECT_EQ(events.heard.back(), std::make_pair(static_cast<int>(LM_EV_UI_COMPETITIVE_RANK_LIST_DATA_RSP), 5));

  // Not keeping: a reply with entries replaces the window.
  merge(31, 60, 250);
  EXPECT_EQ(list().getItemCount(), 30u);
  EXPECT_EQ(list().getMinViewIndex(), 30);
  EXPECT_EQ(list().getMaxViewIndex(), 59);
}

TEST_F(RankListDataTest, TheCappedWindowSettlesAtOneAboveItsCap) {
  merge(1, 60, 500);
  merge(61, 120, 500);
  // 120 entries came in under a cap of 100 and 101 remain, view indexes 19..119; the 19 entries
  // 0..18 have left.
  EXPECT_EQ(list().getItemCount(), 101u);
  EXPECT_EQ(list().getMinViewIndex(), 19) << "the first ranks left as the window grew downwards";
  EXPECT_EQ(list().getMaxViewIndex(), 119);

  // Rank 5 has view index 4, below the window's start at 19, so index 119 makes room at the other
  // end and the count stays 101.
  merge(5, 5, 500);  // below: the largest leaves
  EXPECT_EQ(list().getItemCount(), 101u);
  EXPECT_EQ(list().getMinViewIndex(), 4);
  EXPECT_EQ(list().getMaxViewIndex(), 118);
  // View index 299 lies above the window, so the smallest index, 4, leaves and the start is 19
  // again. The window now has a gap between 118 and 299, which merging allows.
  merge(300, 300, 500);  // above: the smallest leaves
  EXPECT_EQ(list().getMinViewIndex(), 19);
  EXPECT_EQ(list().getMaxViewIndex(), 299);
  merge(10, 10, 500);  // the window now starts at 19: below again
  // View index 14 lies between the smallest index, 9, and the largest, so no end is trimmed and
  // the count grows to 102, two above the cap.
  merge(15, 15, 500);  // inside the range: nothing leaves
  EXPECT_EQ(list().getItemCount(), 102u);
  EXPECT_EQ(list().getMinViewIndex(), 9);
}

// The view index is the key of the window, and the lookup by uin must follow it: when rank 3
// passes from uin 1003 to 777, the old uin must no longer be found.
TEST_F(RankListDataTest, AnEntryUnderATakenViewIndexReplacesTheOld) {
  merge(1, 30, 100);
  auto page = RankPage(3, 3, 100);
  page->astM_astRankInfo[0].stM_stRankDetail.dwM_uiUin = 777;
  list().rspData(0, *page);
  EXPECT_EQ(list().getItemCount(), 30u);
  EXPECT_EQ(list().getViewIndexByUin(777), 2);
  EXPECT_EQ(list().getViewIndexByUin(1003), -1) << "the old entry is gone";
  EXPECT_EQ(list().findItemByUin(777), list().getItemData(2));
  // nIndex is the rank, counted from 1, whereas the view index counts from 0: uin 1004 has rank 4
  // and view index 3.
  EXPECT_EQ(list().getRankInfoByUin(1004)->nIndex, 4);
  EXPECT_EQ(list().findItemByUin(5), nullptr);
}

TEST_F(RankListDataTest, RangeReadsSkipIndexesBeyondTheListAndRefuseHoles) {
  merge(1, 30, 40);
  std::map<int32_t, ListViewDataBase*> out;
  // The arguments are a start and a count, so this reads 25..29, just up to the last loaded index.
  EXPECT_TRUE(list().getItemsInRange(25, 5, out));
  EXPECT_EQ(out.size(), 5u);
  EXPECT_EQ(out.at(27), list().getItemData(27));

  // 30..39 belong to the list but are not loaded: refused, the target emptied.
  EXPECT_FALSE(list().getItemsInRange(28, 5, out));
  EXPECT_TRUE(out.empty());

  merge(31, 40, 40);
  // Asks for 35..44 and gets the five entries 35..39. Indexes at or above the total of 40 are
  // skipped and, unlike holes, do not make the read fail.
  EXPECT_TRUE(list().getItemsInRange(35, 10, out)) << "indexes 40..44 lie beyond the list";
  EXPECT_EQ(out.size(), 5u);
  EXPECT_EQ(viewIndexes().size(), 40u);
}

// ---- conversions ----

TEST_F(RankListDataTest, RankedEntriesTakeTheirFieldsAndMembershipFromTheIdentityBytes) {
  struct Case {
    uint8_t ident0;
    uint32_t uin;
    int selfVip;
    int expected;
  };
  // In the first identity byte 0x80 gives membership 1 and 0x02 gives 2, and 2 wins when both are
  // set. The player's own membership counts only for the entry with the own uin: with selfVip 2,
  // uin 2001 still shows 0.
  const Case kCases[] = {
      {0x00, 2001, 0, 0},    {0x80, 2001, 0, 1},    {0x02, 2001, 0, 2},
      {0x82, 2001, 0, 2},    {0x00, kOwnUin, 2, 2},  // the own entry shows the own super membership
      {0x80, kOwnUin, 1, 1}, {0x00, 2001, 2, 0},
  };
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << int(c.ident0) << " " << c.uin);
    self->m_nPingoVip = c.selfVip;
    list().resetData();
    auto page = RankPage(1, 1, 10);
    MRNewKRLRank::RankDetail& detail = page->astM_astRankInfo[0].stM_stRankDetail;
    detail.dwM_uiUin = c.uin;
    detail.stM_stExData.szM_abIdent[0] = c.ident0;
    detail.stM_stExData.szM_abIdent[1] = 0x11;
    list().rspData(0, *page);
    const CPlayerRankInfo* info = list().findItemByUin(c.uin);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->nPingoVip, c.expected);
    // The identity bytes are joined lowest first, so 0x80 and 0x11 give 0x1180.
    EXPECT_EQ(info->dwVipFlags, c.ident0 | 0x1100);
  }
  self->m_nPingoVip = 0;

  list().resetData();
  // With first rank 11, rank 12 gets view index 1 while nIndex stays 12, which tells the two
  // apart.
  list().setListParam(30, 11, true, 100);
  auto page = RankPage(12, 12, 10);
  MRNewKRLRank::RankInfo& node = page->astM_astRankInfo[0];
  node.stM_stRankDetail.iM_iValue = 3210;
  node.stM_stRankDetail.set_szM_abOpenID("OID", 3);
  // Both texts hold a zero byte inside their stated length, to show whether a conversion goes by
  // the length or stops at the zero.
  node.stM_stRankDetail.stM_stExData.set_szM_abNick("Nick\0x", 6);
  node.stM_stRankDetail.stM_stExData.set_szM_abAlbumURL("http://f/1\0tail", 15);
  // The first value gives the level from its low 16 bits, 0x10007 becoming 7. The second is kept
  // whole, as 32010005 does not fit in 16 bits. The others are cut like the level, so 0x1FFFF
  // becomes -1 and 0x20003 becomes 3.
  const int32_t details[] = {0x10007, 32010005, 0x1FFFF, 0x20003, 5};
  std::memcpy(node.stM_stPlugDetail.m_aiDetail, details, sizeof details);
  list().rspData(0, *page);
  const CPlayerRankInfo* info = list().findItemByUin(1012);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->nIndex, 12);
  EXPECT_EQ(info->nViewIndex, 1);
  EXPECT_EQ(info->dwCompetitionScore, 3210u);
  EXPECT_EQ(info->strOpenid, "OID");
  EXPECT_EQ(info->strNickName, std::string("Nick\0x", 6));
  EXPECT_EQ(info->strFaceUrl, std::string("http://f/1\0tail", 15)) << "the ranked list keeps the bytes";
  EXPECT_EQ(info->nPlayerLvl, 7);
  EXPECT_EQ(info->aiDetail[0], 32010005);
  EXPECT_EQ(info->aiDetail[1], -1) << "low 16 bits, sign-extended";
  EXPECT_EQ(info->aiDetail[2], 3);
  EXPECT_EQ(info->aiDetail[3], 5);

  // The global list cuts the face URL at its first zero byte.
  CompetitiveScoreGlobeRankDataMgr& globe = *CompetitiveScoreGlobeRankDataMgr::getInstance();
  globe.setListParam(30, 11, true, 100);
  // The same page goes to both lists, so the difference in the face URL comes from the lists and
  // not from the data.
  globe.rspData(0, *page);
  ASSERT_NE(globe.findItemByUin(1012), nullptr);
  EXPECT_EQ(globe.findItemByUin(1012)->strFaceUrl, "http://f/1");
  EXPECT_EQ(events.heard.back().first, LM_EV_UI_COMPETITIVE_GLOBAL_RANK_LIST_DATA_RSP);
}

TEST_F(RankListDataTest, WinRoundEntriesReadTheirMembershipBitsAndTheShownPair) {
  struct Case {
    uint8_t ident[3];
    int value;
    int detail4;
    int vip, gameVip, yearVip, superVip, vipLvl, showPair;
  };
  // Unlike in the ranked list, 0x02 in the first byte does not give membership 2 here; that takes
  // 0x02 in the second byte next to 0x80. The level sits above the lowest bit of the third byte:
  // 0x1E >> 1 = 15, while 0x01 leaves it at 0.
  const Case kCases[] = {
      {{0x00, 0x00, 0x00}, 5, 0, 0, 0, 0, 0, 0, 0},   {{0x80, 0x00, 0x00}, 0, 1, 1, 0, 0, 0, 0, 1},
      {{0x80, 0x02, 0x00}, 0, 2, 2, 0, 0, 0, 0, 2},   {{0x02, 0x40, 0x01}, 1, 0, 0, 1, 0, 1, 0, 0},
      {{0x00, 0x80, 0x1E}, -1, 1, 0, 0, 1, 0, 15, 1},
  };
  WinRoundRankDataMgr& rounds = *WinRoundRankDataMgr::getInstance();
  rounds.setListParam(30, 1, true, 100);
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << int(c.ident[0]) << "," << int(c.ident[1]) << "," << int(c.ident[2]));
    rounds.resetData();
    auto page = RankPage(4, 4, 10);
    MRNewKRLRank::RankInfo& node = page->astM_astRankInfo[0];
    std::memcpy(node.stM_stRankDetail.stM_stExData.szM_abIdent, c.ident, 3);
    node.stM_stRankDetail.iM_iValue = c.value;
    node.stM_stRankDetail.dwM_uiUin = kOwnUin;  // no own-uin rule here
    node.stM_stRankDetail.set_szM_abOpenID("OID", 3);
    // In order, these become nWinStreakNum, nWinRoundNumB and nWinStreakNumB; the fifth becomes
    // nShowPair. nWinRoundNum comes from iM_iValue instead and may be negative, as the last row
    // shows.
    const int32_t details[] = {11, 12, 13, 14, c.detail4};
    std::memcpy(node.stM_stPlugDetail.m_aiDetail, details, sizeof details);
    rounds.rspData(0, *page);
    // Rank 4 has view index 3. getItemData() returns the common base type, so the cast also proves
    // that this list builds its own kind of entry.
    const auto* info = dynamic_cast<const WinRoundListViewData*>(rounds.getItemData(3));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->nPingoVip, c.vip);
    EXPECT_EQ(info->chGameVip, c.gameVip);
    EXPECT_EQ(info->chGameYearVip, c.yearVip);
    EXPECT_EQ(info->chGameSuperVip, c.superVip);
    EXPECT_EQ(info->chGameVipLvl, c.vipLvl);
    EXPECT_EQ(info->nShowPair, c.showPair);
    EXPECT_EQ(info->nWinRoundNum, c.value);
    EXPECT_EQ(info->nWinStreakNum, 11);
    EXPECT_EQ(info->nWinRoundNumB, 12);
    EXPECT_EQ(info->nWinStreakNumB, 13);
    // The reply does carry an open ID, but this list leaves the field empty, just as it leaves the
    // score at 0.
    EXPECT_EQ(info->strOpenid, "");
    EXPECT_EQ(info->dwCompetitionScore, 0u);
  }
  EXPECT_EQ(events.heard.back().first, LM_EV_UI_WIN_ROUND_RANK_LIST_DATA_RSP);
}

TEST_F(RankListDataTest, TheOwnEntryComesFromThePlayerAndTheReservedIntegers) {
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  // The bit above the low 16 shows that the level is cut for the own entry too: 0x10009 becomes 9.
  self->m_nLevel = 0x10009;
  self->m_iAvatarLevel = 4;
  self->m_nPingoVip = 1;
  self->m_chGameVip = 1;
  self->m_chGameVipLvl = 6;
  self->m_strHeadUrl = "http://me/face";
  const unsigned char extra[4] = {1, 2, 0, 0};
  std::memcpy(self->m_acLoginExtra, extra, 4);

  struct Case {
    int reservedLength;
    bool details;
    bool values;
  };
  // Three integers need 12 bytes and six need 24. With 11 bytes nothing is read; from 12 the first
  // three fill aiDetail[1] to aiDetail[3]; with 24 the last three become the reserved values 0 to
  // 2, so value 2 is 26.
  for (const Case& c : {Case{11, false, false}, Case{12, true, false}, Case{24, true, true}}) {
    SCOPED_TRACE(c.reservedLength);
    list().resetData();
    // The own rank, 8, is not among the ranks 1 and 2 the reply carries, so the own entry can't
    // have been copied from the page.
    auto page = RankPage(1, 2, 10, 8);
    SetReserved(*page, {21, 22, 23, 24, 25, 26}, c.reservedLength);
    list().rspData(0, *page);
    const CPlayerRankInfo& own = list().getSelfInfo();
    EXPECT_EQ(own.dwUin, kOwnUin);
    EXPECT_EQ(own.nPlayerLvl, 9);
    EXPECT_EQ(own.nAvatarLvl, 4);
    EXPECT_EQ(own.nPingoVip, 1);
    EXPECT_EQ(own.chGameVipLvl, 6);
    // The login extra bytes 1 and 2 join lowest first to 0x0201, as the identity bytes of other
    // entries do.
    EXPECT_EQ(own.dwVipFlags, 0x0201);
    EXPECT_EQ(own.strNickName, tablekit::ThreeSeats::kSeatNames[0]);
    EXPECT_EQ(own.nIndex, 8);
    EXPECT_EQ(own.aiDetail[1], c.details ? 21 : 0);
    EXPECT_EQ(own.aiDetail[3], c.details ? 23 : 0);
    EXPECT_EQ(list().getReservedValue(2), c.values ? 26 : 0);
    EXPECT_EQ(list().getSelfViewIndex(), 7);
  }

  WinRoundRankDataMgr& rounds = *WinRoundRankDataMgr::getInstance();
  rounds.setListParam(30, 1, true, 100);
  auto page = RankPage(1, 1, 10, 4);
  // This list reads the same block differently: the second integer is the own win streak, the
  // fourth is nWinStreakNumB and the sixth is nShowPair.
  SetReserved(*page, {0, 7, 8, 9, 0, 1}, 24);
  rounds.rspData(0, *page);
  EXPECT_EQ(rounds.getSelfInfo().nWinStreakNum, 7);
  EXPECT_EQ(rounds.getSelfInfo().nWinStreakNumB, 9);
  EXPECT_EQ(rounds.getSelfInfo().nShowPair, 1);
  EXPECT_EQ(rounds.getSelfInfo().nIndex, 4);
  EXPECT_EQ(rounds.getSelfInfo().strNickName, tablekit::ThreeSeats::kSeatNames[0]);

  // The player object is shared with other tests, so each field set above goes back to zero or
  // empty.
  self->m_nLevel = self->m_iAvatarLevel = self->m_nPingoVip = 0;
  self->m_chGameVip = self->m_chGameVipLvl = 0;
  self->m_strHeadUrl.clear();
  std::memset(self->m_acLoginExtra, 0, 4);
  for (ListViewDataManagerBase* l : Lists()) l->resetData();
}

// Both limits are tested: the claimed range may be larger than the array of 60 or larger than the
// number of entries sent. In either case iM_iNodeNum decides, so no blank entries get into the
// window.
TEST_F(RankListDataTest, AReplyConvertsNoMoreEntriesThanItCarries) {
  auto page = RankPage(1, 60, 500);
  page->iM_iRankingEnd = 80;  // claims 80
  list().rspData(0, *page);
  EXPECT_EQ(list().getItemCount(), 60u);
  EXPECT_EQ(list().getMaxViewIndex(), 59);

  list().resetData();
  auto fewer = RankPage(1, 10, 500);
  fewer->iM_iRankingEnd = 30;  // carries 10
  list().rspData(0, *fewer);
  EXPECT_EQ(list().getItemCount(), 10u);
}

TEST_F(RankListDataTest, TheRankedBehaviourEmptiesAllThreeLists) {
  for (ListViewDataManagerBase* l : Lists()) {
    l->setListParam(30, 1, true, 100);
    l->rspData(0, *RankPage(1, 5, 5));
    EXPECT_EQ(l->getItemCount(), 5u);
  }
  // ClearLists() is static and works on the three singletons, so the test needs no behaviour
  // object.
  NLogic::CBehaviorRankList::ClearLists();
  for (ListViewDataManagerBase* l : Lists()) {
    EXPECT_EQ(l->getItemCount(), 0u);
    EXPECT_EQ(l->getDataTotalNum(), 0);
    // -1 means that no own position is known; 0 would be the first row, which the replies above
    // had set.
    EXPECT_EQ(l->getSelfViewIndex(), -1);
    // An empty window reports the lowest possible maximum, so whichever view index is merged first
    // becomes the new maximum.
    EXPECT_EQ(l->getMaxViewIndex(), INT32_MIN);
  }
}

}  // namespace
