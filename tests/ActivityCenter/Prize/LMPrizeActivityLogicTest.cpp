// The prize logic with the real manager, store, request manager and bus: the request text the
// web service gets, the draws left and claim state an answer writes, the events it raises, and
// every failure's message. The session keys never reach the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActivityCenter/Prize/PrizeTestWorld.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"

namespace {

using prizetest::PrizeRecord;
using prizetest::Status;

// The percent-encoded iteminfo text in the first test spells out this list character by character,
// so a change here, even of a space, has to be made there too.
const std::string kLogicAwards = R"([{"award":7001,"number":3},{"award":375000000,"number":1}])";
// Expected when the transport reports an error or no answer comes at all, whatever the body says.
const std::string kLogicNetError = "网络错误，请检查网络";
// Expected when the transport succeeds but the body cannot be used: no JSON, no object, a required
// key missing or of the wrong type.
const std::string kLogicBadAnswer = "返回参数错误！";
// Expected for ret 2 and ret 8. It takes the place of the server's own msg, so "later" in the
// table below is not what the player reads.
const std::string kLogicBusy = "活动开小差了，正在拼命赶回来，请稍候再试";

// gtest builds a new fixture for each test, so waiting requests, statuses and heard events do not
// carry over between tests, only between the steps within one.
class PrizeLogicTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    world = std::make_unique<prizetest::World>();
    world->Load({PrizeRecord(5, kLogicAwards), PrizeRecord(6, "[]")});
    ASSERT_NE(world->logic(), nullptr) << "the manager makes the prize logic";
  }
  // The world goes first, while the engine that the base fixture set up is still there.
  void TearDown() override {
    world.reset();
    EngineFixture::TearDown();
  }
  lmtest::TempProgramDir dir;
  lmtest::ScopedClock clock;
  std::unique_ptr<prizetest::World> world;
};

TEST_F(PrizeLogicTest, TheRequestCarriesTheAccountTheAwardListAndTheConfigurationButNoKeyIsLogged) {
  // Capturing has to begin before the request, or the line with the URL would be missed.
  lmtest::LogCapture log;
  ASSERT_TRUE(world->logic()->GetPrizeCgiRequest(2, 5));
  ASSERT_EQ(world->host->cgiRequests.size(), 1u);
  EXPECT_EQ(world->host->cgiRequests[0].first,
            "/cgi-bin/CommonMobileCGI/Common_Activity_Lottery?accounttype=4&cmd=2&uin=42&gameid=7&clienttype=2"
            "&openid=OID&openkey=OKEY-1&pfkey=pfKey&pf=pf1&paytoken=PTOK-2&webskey=WSK-3&activityid=5&iteminfo="
            // The award list, percent-encoded: [{"award":7001,"number":3},{"award":375000000,"number":1}]
            "%5B%7B%22award%22%3A7001%2C%22number%22%3A3%7D%2C%7B%22award%22%3A375000000%2C%22number%22%3A1%7D%5D"
            "&configid=9");
  EXPECT_EQ(world->host->cgiRequests[0].second, LMActivityCGIRequestMgr::kResponseIndexBase + 1);
  // Shows that the URL line really was logged; without this the search for the keys could succeed
  // on an empty log.
  EXPECT_TRUE(log.contains("GetPrizeCgiRequest.request URL = "));
  for (const char* secret : {"OKEY-1", "PTOK-2", "WSK-3"})
    EXPECT_EQ(log.allText().find(secret), std::string::npos) << secret;
  // One request per activity at a time; another activity may ask; an unknown one sends nothing.
  EXPECT_FALSE(world->logic()->GetPrizeCgiRequest(1, 5));
  // Activity 5 still waits, as nothing has answered it. The wait counts per activity and not per
  // command: cmd 1 was refused above although cmd 2 is the one waiting.
  EXPECT_TRUE(world->logic()->GetPrizeCgiRequest(1, 6));
  EXPECT_FALSE(world->logic()->GetPrizeCgiRequest(1, 99));
  // Two requests: the first for activity 5 and the one for 6. The two refused calls added nothing.
  EXPECT_EQ(world->host->cgiRequests.size(), 2u);
  EXPECT_NE(world->host->cgiRequests[1].first.find("&cmd=1&"), std::string::npos);
}

TEST_F(PrizeLogicTest, NoTextOfTheRequestCanAddOrChangeAField) {
  // Texts of the server's records and of the login that hold the query's own separators.
  world->Load({PrizeRecord(8, "[]&cmd=2")});
  // Changed after loading and before the request, so the URL has to be built from the account as
  // it stands when the request is made.
  ActivityAccountInfo& account = world->manager->m_accountInfo;
  account.openid = "O&activityid=1";
  account.openkey = "K=1";
  account.pf = "a b#c";
  account.paytoken = "P?x";
  account.webskey = "W/1+";
  ASSERT_TRUE(world->logic()->GetPrizeCgiRequest(1, 8));
  ASSERT_EQ(world->host->cgiRequests.size(), 1u);
  const std::string& url = world->host->cgiRequests[0].first;
  EXPECT_EQ(url,
            "/cgi-bin/CommonMobileCGI/Common_Activity_Lottery?accounttype=4&cmd=1&uin=42&gameid=7&clienttype=2"
            "&openid=O%26activityid%3D1&openkey=K%3D1&pfkey=pfKey&pf=a%20b%23c&paytoken=P%3Fx&webskey=W%2F1%2B"
            "&activityid=8&iteminfo=%5B%5D%26cmd%3D2&configid=9");
  // An encoded separator no longer matches: the record's "&cmd=2" travels as "%26cmd%3D2", which
  // leaves the real "&cmd=1" as the only hit.
  for (const char* field : {"&cmd=", "&activityid="}) {
    const size_t at = url.find(field);
    EXPECT_EQ(url.find(field, at + 1), std::string::npos) << field << " once: " << url;
  }
}

// Draws left are the total minus the used ones, never below zero: 5 - 3 gives 2, while 3 - 5 gives
// 0. The claim state is 2 while draws remain and 1 when none do.
TEST_F(PrizeLogicTest, ASuccessfulAnswerSetsTheDrawsLeftTheClaimStateAndTheStatus) {
  struct Case {
    std::string body;
    int left;
    int redFlag;
    std::string success;
    // -1 means that no price has been received yet.
    int costItem;
    int64_t holding;
  };
  // The order matters, because the cases share one status: the last expects the price that the
  // case before it set.
  const Case cases[] = {
      {Status(5, 0, 3, 5), 0, 1, "17:5:query", -1, 0},
      {Status(5, 0, 5, 3, ",\"reward_idx\":6"), 2, 2, "17:5:6", -1, 0},
      // The cost keys count only all three together; the holding is 64-bit.
      {Status(5, 0, 5, 3, ",\"cost_item_id\":7001,\"cost_item_num\":10"), 2, 2, "17:5:query", -1, 0},
      {Status(5, 0, 1, 0, ",\"cost_item_id\":7001,\"cost_item_num\":10,\"player_item_num\":3000000000"), 1, 2,
       "17:5:query", 7001, 3000000000LL},
      // A later answer without them keeps the price.
      {Status(5, 0, 4, 4), 0, 1, "17:5:query", 7001, 3000000000LL},
  };
  for (const Case& c : cases) {
    // This succeeds only once the previous case's answer has ended the wait for activity 5.
    ASSERT_TRUE(world->logic()->GetPrizeCgiRequest(1, 5));
    world->Answer(c.body);
    EXPECT_EQ(world->record(5)->leftgetcount(), c.left) << c.body;
    EXPECT_EQ(world->record(5)->redflag(), c.redFlag) << c.body;
    // The success event names the drawn slot, or "query" when the answer has no reward_idx. Taking
    // the events also empties the ear for the next case.
    EXPECT_EQ(world->ear->take(), (std::vector<std::string>{"3", c.success})) << c.body;
    PrizeStatus* status = world->logic()->findPrizeStatus(5);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->nCostItemID, c.costItem) << c.body;
    EXPECT_EQ(status->llPlayerItemNum, c.holding) << c.body;
  }
  EXPECT_EQ(world->logic()->prizeStatus().size(), 1u) << "one record per activity";
  PrizeStatus* status = world->logic()->findPrizeStatus(5);
  EXPECT_EQ(status->nTarget, 5);
  EXPECT_EQ(status->nProgress, 2);
  EXPECT_EQ(status->nMaxCount, 4);
  EXPECT_EQ(status->nUsedCount, 4);
  // Still the price from the fourth case; the other counts come from the fifth answer.
  EXPECT_EQ(status->nCostItemNum, 10);
  EXPECT_EQ(world->logic()->findPrizeStatus(6), nullptr);
}

TEST_F(PrizeLogicTest, FailuresAndRefusalsRaiseTheirMessageAndKeepTheStatus) {
  // A status to keep.
  ASSERT_TRUE(world->logic()->GetPrizeCgiRequest(1, 5));
  world->Answer(Status(5, 0, 3, 1));
  // Drops the events of the successful answer, so the first case compares only its own.
  world->ear->take();
  struct Case {
    std::string body;
    int error;
    std::vector<std::string> heard;
    int left;  // the record's draws left afterwards
  };
  const Case cases[] = {
      {Status(5, 0, 3, 1), 1, {"16:0:" + kLogicNetError}, 2},
      {"not json", 0, {"16:0:" + kLogicBadAnswer}, 2},
      {"[1,2]", 0, {"16:0:" + kLogicBadAnswer}, 2},
      {R"({"ret":0,"activityid":5,"target":5,"progress":2,"max_cnt":4,"total_cnt":3})",
       0,
       {"16:0:" + kLogicBadAnswer},
       2},
      {R"({"ret":0,"activityid":"5","target":5,"progress":2,"max_cnt":4,"total_cnt":3,"used_cnt":0})",
       0,
       {"16:0:" + kLogicBadAnswer},
       2},
      {Status(5, 2, 3, 1, ",\"msg\":\"later\""), 0, {"16:0:" + kLogicBusy, "8", "4"}, 2},
      {Status(5, 8, 3, 1), 0, {"16:0:" + kLogicBusy, "8", "4"}, 2},
      // A refusal without a drawn slot is a query's: nothing to tell.
      {Status(5, 5, 3, 1, ",\"msg\":\"nope\""), 0, {"16:0:"}, 2},
      {Status(5, 3, 3, 1, ",\"msg\":\"no draws left\",\"reward_idx\":1"), 0, {"16:0:no draws left"}, 0},
  };
  for (const Case& c : cases) {
    // Set anew for each case, so that 2 afterwards means untouched. The last case must bring it to
    // 0 although its counts, 3 - 1, would give 2: a refused draw clears the draws left.
    world->record(5)->set_leftgetcount(2);
    // Also shows that a failed or unreadable answer ends the wait; otherwise the next case could
    // not ask again.
    ASSERT_TRUE(world->logic()->GetPrizeCgiRequest(1, 5)) << c.body;
    world->Answer(c.body, c.error);
    std::vector<std::string> heard = world->ear->take();
    // The manager answers event 8 with a configuration request of its own: only ours count.
    EXPECT_EQ(heard, c.heard) << c.body;
    EXPECT_EQ(world->record(5)->leftgetcount(), c.left) << c.body;
    EXPECT_EQ(world->logic()->prizeStatus().size(), 1u);
    EXPECT_EQ(world->logic()->findPrizeStatus(5)->nUsedCount, 1) << c.body;
  }
  // No answer at all.
  EXPECT_FALSE(world->logic()->OnGetPrizeCgiRsp(nullptr));
  EXPECT_EQ(world->ear->take(), (std::vector<std::string>{"16:0:" + kLogicNetError}));
  // A refusal with a slot for an activity without status leaves its draws left.
  world->record(6)->set_leftgetcount(4);
  ASSERT_TRUE(world->logic()->GetPrizeCgiRequest(1, 6));
  world->Answer(Status(6, 3, 3, 1, ",\"msg\":\"x\",\"reward_idx\":1"));
  EXPECT_EQ(world->record(6)->leftgetcount(), 4);
}

TEST_F(PrizeLogicTest, TheParserReadsOnlyWhatItMust) {
  // The length covers the whole text, 8 characters, so the parser meets an object that is never
  // closed.
  PrizeAnswer a = ParsePrizeAnswer("{\"ret\":0", 8);
  EXPECT_FALSE(a.bUsable);
  EXPECT_FALSE(a.strParseError.empty());
  a = ParsePrizeAnswer(nullptr, 5);
  EXPECT_FALSE(a.bUsable);
  const std::string body = Status(1, 0, 2, 1, ",\"reward_idx\":\"3\"");
  EXPECT_FALSE(ParsePrizeAnswer(body.data(), body.size()).bUsable) << "a drawn slot must be a number";
  // Usable is about the answer's form, not its success: ret 4 still parses. A wrongly typed msg or
  // holding is dropped alone, unlike the wrongly typed reward_idx above, which spoils the whole
  // answer.
  const std::string ok =
      Status(1, 4, 2, 1, ",\"msg\":7,\"player_item_num\":1.5,\"cost_item_id\":1,\"cost_item_num\":2");
  a = ParsePrizeAnswer(ok.data(), ok.size());
  EXPECT_TRUE(a.bUsable);
  EXPECT_EQ(a.strMsg, "") << "a message that is no text is none";
  EXPECT_FALSE(a.bHasCost) << "a holding that is no whole number is no price";
}

}  // namespace
