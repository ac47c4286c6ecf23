// The match plug-in: each request's head and server, and each answer id's way to its handler
// operation, with time-outs, the subscribed notification and ids it does not know.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameLogic/NOVA/LarkMatches.h"
#include "GameLogic/NOVA/MatchFixture.h"
#include "gen/GameLogic/GameSvrMatchPara/GameSvrMatchPara.h"
#include "gen/GameLogic/LogicServiceCommonRegister/MRCommonRegisterMsgPara.h"
#include "gen/GameLogic/LogicSvc_ChallengeHistoryInfo/ChallengeHistoryInfoMsgPara.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"
#include "sdk/Transaction/Msg.h"
#include "support/LogCapture.h"

namespace {

using PluginLarkMatches::PlgLarkMatches;

// Notes which operation got which result and whether an answer came with it.
class RecordingHandler : public PluginLarkMatches::ILarkMatchEventHandler {
public:
  // The slot numbers follow the order of these overrides, from 0 to 15, and not the message ids.
  // EveryAnswerIdReachesItsSlot relies on that order.
  void OnRspFetchMatchList(int r, MarloOlympicSvr::CRspFetchMatchList* a) override { Note(0, r, a); }
  void OnRspFetchSeriesList(int r, MarloOlympicSvr::CRspFetchSeriesList* a) override { Note(1, r, a); }
  void OnRspSeriesDetail(int r, MarloOlympicSvr::CRspSeriesDetail* a) override { Note(2, r, a); }
  void OnRspGameRank(int r, MarloOlympicSvr::CRspGameRank* a) override { Note(3, r, a); }
  void OnRspJoinGame(int r, MarloOlympicSvr::CRspJoinGame* a) override { Note(4, r, a); }
  void OnRspStartGame(int r, MarloOlympicSvr::CRspStartGame* a) override { Note(5, r, a); }
  void OnRspMarquee(int r, MarloOlympicSvr::CRspMarquee* a) override { Note(6, r, a); }
  void OnRspRegisterTicket(int r, LogicServiceCommonRegister::CRspRegisterTicket* a) override { Note(7, r, a); }
  void OnMatchEnrollResult(int r, GameSvr::CResponseEnrollMatchRZPara* a) override {
    // A time-out arrives with a null answer, so the body is read only after this check. Keeping
    // shResult lets a test tell a decoded body from an empty object of the right type.
    if (a) enrollResult = a->shResult;
    Note(8, r, a);
  }
  void OnMatchUnEnrollResult(int r, GameSvr::CResponseCancelEnrollMatchRZPara* a) override { Note(9, r, a); }
  void OnMatchNotifyPlayerStatus(int r, GameSvr::CNotifyMatchPlayerStatusRZPara* a) override { Note(10, r, a); }
  void OnSynchronizeMatchPlayerInfoResult(int r, GameSvr::CResponseSynMatchPlayerInfoRZPara* a) override {
    Note(11, r, a);
  }
  void OnMatchNotifySessionInfo(int r, GameSvr::CResponseMatchSessionRZPara* a) override { Note(12, r, a); }
  void OnMatchGetPlayerRankInfo(int r, GameSvr::CReponseGetPlayerRankInfoRZPara* a) override { Note(13, r, a); }
  void OnMatchAddPointRsp(int r, GameSvr::CReponseAddMatchPointRZPara* a) override { Note(14, r, a); }
  void OnRspChallengeHistoryInfo(int r, LogicSvc_ChallengeHistoryInfo::CRspChallengeHistoryInfo* a) override {
    Note(15, r, a);
  }
  std::vector<std::string> calls;
  int enrollResult = 0;

private:
  // Writes slot, result and presence of an answer, joined by colons. A timed-out enrolment, for
  // example, reads "8:123060011:none".
  void Note(int slot, int result, const void* answer) {
    calls.push_back(std::to_string(slot) + ":" + std::to_string(result) + ":" + (answer ? "answer" : "none"));
  }
};

class MatchPluginTest : public ::testing::Test {
protected:
  // The dialog id is wider than the 16-bit head field it ends up in: of 0x12345678 the tests
  // expect 0x5678 in the head. Init must succeed first, since it gives the plug-in its service and
  // handler and subscribes the notification.
  void SetUp() override {
    sdk.loginResult.nDialogId = 0x12345678;
    sdk.userInfo.nRoomId = 77;
    ASSERT_EQ(0, plugin.Init(&sdk, &handler));
  }
  // A message of that id carrying the raw bytes of the answer.
  template <class M>
  bool Receive(uint16_t id, int result, M* answer) {
    // Plays the SDK's part by building a message with just an id and an optional body and handing
    // it to the plug-in. A null answer leaves the message without a body. The return value tells
    // whether the plug-in consumed the message.
    NOVA::CMsg msg;
    msg.m_stHead.shMsgID = id;
    if (answer) {
      // The vector owns the raw body and the message gets a plain pointer to it, so the body
      // outlives the local message.
      owned.push_back(matchtest::Raw(*answer));
      msg.SetPara(owned.back().get());
    }
    return plugin.OnRecvMsg(result, &msg);
  }

  matchtest::MatchService sdk;
  RecordingHandler handler;
  PlgLarkMatches plugin;
  std::vector<std::unique_ptr<NOVA::CMsgPara>> owned;
};

TEST_F(MatchPluginTest, EachRequestGoesToItsServerWithItsHead) {
  // The request bodies live for the whole test because the table below keeps their addresses and
  // its lambdas capture them by reference.
  GameSvr::CRequestEnrollMatchRZPara enroll;
  GameSvr::CRequestCancelEnrollMatchRZPara cancel;
  GameSvr::CRequestSynMatchPlayerInfoRZPara syn;
  GameSvr::CRequestMatchSessionRZPara session;
  GameSvr::CRequestGetPlayerRankInfoRZPara rank;
  MarloOlympicSvr::CReqFetchMatchList matchList;
  MarloOlympicSvr::CReqFetchSeriesList seriesList;
  MarloOlympicSvr::CReqSeriesDetail seriesDetail;
  MarloOlympicSvr::CReqGameRank gameRank;
  MarloOlympicSvr::CReqJoinGame join;
  MarloOlympicSvr::CReqStartGame start;
  MarloOlympicSvr::CReqMarquee marquee;
  LogicServiceCommonRegister::CReqRegisterTicket ticket;
  LogicSvc_ChallengeHistoryInfo::CReqChallengeHistoryInfo history;
  // One row per request: the message id, the kind passed to SendPluginMsg, the expected chFlag2,
  // the expected shReserved and shDialogID, the body whose address must arrive, and the call that
  // sends it.
  struct Case {
    uint16_t id;
    int kind;
    uint8_t route;
    uint16_t first, second;
    const NOVA::CMsgPara* para;
    std::function<int(uint32_t*)> send;
  };
  PlgLarkMatches& p = plugin;
  // Two patterns run through the rows. The 158xx requests use kind 1 and route 2, and carry the
  // low half of the dialog id and the room id 77. The others use kind 0 and route 166, or 160 for
  // the history request, with 0xFFFF in both fields. Ids 15838 and 15840 share one body type, so
  // the id alone tells them apart.
  const Case cases[] = {
      {15830, 1, 2, 0x5678, 77, &enroll, [&](uint32_t* s) { return p.EnrollMatch(&enroll, 1234, s); }},
      {15831, 1, 2, 0x5678, 77, &cancel, [&](uint32_t* s) { return p.CancelMatch(&cancel, 1234, s); }},
      {15835, 1, 2, 0x5678, 77, &syn, [&](uint32_t* s) { return p.SynMatchPlayerInfo(&syn, 1234, s); }},
      {15836, 1, 2, 0x5678, 77, &session, [&](uint32_t* s) { return p.GetMatchSessionInfo(&session, 1234, s); }},
      {15838, 1, 2, 0x5678, 77, &rank, [&](uint32_t* s) { return p.GetPlayerRankInfo(&rank, 1234, s); }},
      {15840, 1, 2, 0x5678, 77, &rank, [&](uint32_t* s) { return p.AddONRebuy(&rank, 1234, s); }},
      {16601, 0, 166, 0xFFFF, 0xFFFF, &matchList, [&](uint32_t* s) { return p.FetchMatchList(&matchList, 1234, s); }},
      {16602, 0, 166, 0xFFFF, 0xFFFF, &seriesList,
       [&](uint32_t* s) { return p.FetchSeriesList(&seriesList, 1234, s); }},
      {16603, 0, 166, 0xFFFF, 0xFFFF, &seriesDetail,
       [&](uint32_t* s) { return p.FetchSeriesDetail(&seriesDetail, 1234, s); }},
      {16604, 0, 166, 0xFFFF, 0xFFFF, &gameRank, [&](uint32_t* s) { return p.GetGameRank(&gameRank, 1234, s); }},
      {16605, 0, 166, 0xFFFF, 0xFFFF, &join, [&](uint32_t* s) { return p.JoinGame(&join, 1234, s); }},
      {16607, 0, 166, 0xFFFF, 0xFFFF, &start, [&](uint32_t* s) { return p.StartGame(&start, 1234, s); }},
      {16608, 0, 166, 0xFFFF, 0xFFFF, &marquee, [&](uint32_t* s) { return p.GetMarquee(&marquee, 1234, s); }},
      {16055, 0, 166, 0xFFFF, 0xFFFF, &ticket, [&](uint32_t* s) { return p.RegisterTicket(&ticket, 1234, s); }},
      {16015, 0, 160, 0xFFFF, 0xFFFF, &history,
       [&](uint32_t* s) { return p.GetPlayerMatchHistoryInfo(&history, 1234, s); }},
  };
  for (const Case& c : cases) {
    // Adds the message id to a failure's output, since the same checks run for each row.
    SCOPED_TRACE(c.id);
    // Emptying the list makes sent_[0] belong to this row, and the size check then proves that one
    // call sends exactly one message.
    sdk.sent_.clear();
    // A distinctive result shows that the wrapper returns what the SDK gave it, instead of turning
    // it into a plain success.
    sdk.log.results["SendPluginMsg"] = 4242;
    uint32_t sequence = 0;
    EXPECT_EQ(4242, c.send(&sequence));  // the SDK's result unchanged
    ASSERT_EQ(1u, sdk.sent_.size());
    const matchtest::SentPlugin& sent = sdk.sent_[0];
    EXPECT_EQ(c.id, sent.head.shMsgID);
    EXPECT_EQ(0, sent.head.shMsgType);
    // The head is handed over with this value in its sequence field; the caller's sequence pointer
    // is a separate argument of the call.
    EXPECT_EQ(0xFFFFFFFFu, sent.head.unSequence);
    EXPECT_EQ(0, sent.head.chFlag1);
    EXPECT_EQ(c.route, sent.head.chFlag2);
    EXPECT_EQ(c.first, sent.head.shReserved);
    EXPECT_EQ(c.second, sent.head.shDialogID);
    EXPECT_EQ(c.kind, sent.kind);
    EXPECT_EQ(1234, sent.timeout);
    EXPECT_EQ(c.para, sent.address);  // the caller's para, borrowed
    // The plug-in names itself as the callback, which is how the answer later comes in through its
    // own OnRecvMsg.
    EXPECT_EQ(static_cast<NOVA::IBaseTransaction*>(&plugin), sdk.sentTo);
  }
}

TEST_F(MatchPluginTest, EveryAnswerIdReachesItsSlot) {
  MarloOlympicSvr::CRspFetchMatchList a0;
  MarloOlympicSvr::CRspFetchSeriesList a1;
  MarloOlympicSvr::CRspSeriesDetail a2;
  MarloOlympicSvr::CRspGameRank a3;
  MarloOlympicSvr::CRspJoinGame a4;
  MarloOlympicSvr::CRspStartGame a5;
  MarloOlympicSvr::CRspMarquee a6;
  LogicServiceCommonRegister::CRspRegisterTicket a7;
  GameSvr::CResponseEnrollMatchRZPara a8;
  // Just this answer gets a value of its own, which the last check of the test looks for in the
  // handler.
  a8.shResult = 31;
  GameSvr::CResponseCancelEnrollMatchRZPara a9;
  GameSvr::CNotifyMatchPlayerStatusRZPara a10;
  GameSvr::CResponseSynMatchPlayerInfoRZPara a11;
  GameSvr::CResponseMatchSessionRZPara a12;
  GameSvr::CReponseGetPlayerRankInfoRZPara a13;
  GameSvr::CReponseAddMatchPointRZPara a14;
  LogicSvc_ChallengeHistoryInfo::CRspChallengeHistoryInfo a15;
  // The messages go in by slot order and not by id, so 16055 stands between 16608 and 15830. That
  // lets the expected list be built by a simple count.
  EXPECT_TRUE(Receive(16601, 0, &a0));
  EXPECT_TRUE(Receive(16602, 0, &a1));
  EXPECT_TRUE(Receive(16603, 0, &a2));
  EXPECT_TRUE(Receive(16604, 0, &a3));
  EXPECT_TRUE(Receive(16605, 0, &a4));
  EXPECT_TRUE(Receive(16607, 0, &a5));
  EXPECT_TRUE(Receive(16608, 0, &a6));
  EXPECT_TRUE(Receive(16055, 0, &a7));
  EXPECT_TRUE(Receive(15830, 0, &a8));
  EXPECT_TRUE(Receive(15831, 0, &a9));
  EXPECT_TRUE(Receive(15834, 0, &a10));
  EXPECT_TRUE(Receive(15835, 0, &a11));
  EXPECT_TRUE(Receive(15836, 0, &a12));
  EXPECT_TRUE(Receive(15838, 0, &a13));
  // The answer to AddONRebuy ends in OnMatchAddPointRsp, slot 14, although the two names differ.
  EXPECT_TRUE(Receive(15840, 0, &a14));
  EXPECT_TRUE(Receive(16015, 0, &a15));
  std::vector<std::string> expected;
  // Slot 3, for example, gives "3:0:answer". Comparing the whole list also catches a message that
  // reached two operations or came out of order.
  for (int slot = 0; slot < 16; ++slot) expected.push_back(std::to_string(slot) + ":0:answer");
  EXPECT_EQ(expected, handler.calls);
  EXPECT_EQ(31, handler.enrollResult);  // the body was decoded
}

TEST_F(MatchPluginTest, FailuresUnknownIdsAndMissingPartsReachNoAnswer) {
  GameSvr::CResponseEnrollMatchRZPara enroll;
  GameSvr::CNotifyMatchPlayerStatusRZPara status;
  // A time-out carries its code and no answer.
  EXPECT_TRUE(Receive(15830, 123060011, &enroll));
  // The notification comes without any request, once Init subscribed it.
  EXPECT_EQ(&plugin, static_cast<PlgLarkMatches*>(sdk.registered));
  // Counts the calls instead of just looking for one, so a second subscription of the same id
  // would fail here.
  EXPECT_EQ(1, std::count(sdk.log.calls.begin(), sdk.log.calls.end(), "RegisterPluginNotifyMsgId(15834)"));
  EXPECT_TRUE(Receive(15834, 0, &status));
  // Between two known ids, and a success without a body.
  EXPECT_TRUE(Receive(16606, 0, &enroll));
  // The type is spelled out because it can't be deduced from nullptr. The message is consumed, but
  // a success without a body is not reported to the handler.
  EXPECT_TRUE(Receive<GameSvr::CResponseEnrollMatchRZPara>(15830, 0, nullptr));
  // Four messages went in and two calls came out: the time-out in slot 8 and the notification in
  // slot 10. The unknown id 16606 and the empty success left no trace.
  EXPECT_EQ((std::vector<std::string>{"8:123060011:none", "10:0:answer"}), handler.calls);

  // Without a handler nothing is called and the message is consumed all the same.
  PlgLarkMatches bare;
  // This message goes to a plug-in on which Init was not called, so it has no handler to pass
  // anything to.
  NOVA::CMsg msg;
  msg.m_stHead.shMsgID = 15830;
  {
    // The capture is limited to this block, so the error text it finds comes from the plug-in
    // without a handler.
    lmtest::LogCapture capture;
    EXPECT_TRUE(bare.OnRecvMsg(0, &msg));
    EXPECT_TRUE(capture.contains("OnRecvMsg Error!"));
  }
  // A null message is consumed as well, and the unchanged count of two shows that the handler
  // didn't hear of it.
  EXPECT_TRUE(plugin.OnRecvMsg(0, nullptr));
  EXPECT_EQ(2u, handler.calls.size());

  // Every body stays raw until the plug-in decodes it.
  EXPECT_NE(nullptr, dynamic_cast<NOVA::CUnknowMsgPara*>(plugin.CreateMsgPara(16601).get()));
  // An id the plug-in has no operation for gets the same raw body type as a known one, so creating
  // the body says nothing about whether the id will be handled.
  EXPECT_NE(nullptr, dynamic_cast<NOVA::CUnknowMsgPara*>(plugin.CreateMsgPara(9).get()));

  // After Uninit the handler is forgotten; a request has no service to go to.
  plugin.Uninit();
  // The same time-out reached slot 8 earlier in this test. Now it is consumed without a call, and
  // the count stays at two.
  EXPECT_TRUE(Receive(15830, 123060011, &enroll));
  EXPECT_EQ(2u, handler.calls.size());
  GameSvr::CRequestEnrollMatchRZPara request;
  sdk.sent_.clear();
  // The request fails with a non-zero result instead of reaching for a service, and the null
  // sequence pointer does no harm on this path.
  EXPECT_NE(0, plugin.EnrollMatch(&request, -1, nullptr));
  EXPECT_TRUE(sdk.sent_.empty());
}

}  // namespace
