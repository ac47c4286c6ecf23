// Transaction manager over fake connections and a settable clock: sequence numbers, pending
// requests, reply matching, time-outs, notifications, bulk failure and refusals.
#include <gtest/gtest.h>

#include "SdkFakes.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/UnknowMsgPara.h"

namespace {

using NOVA::CMsg;
using sdktest::RecordingTransaction;

// Drives the manager from both ends. Send goes out through SendMsg2Svr to the fake connection
// whose index is the server kind, and Reply feeds a message straight into OnSvrRecvMsg, so no
// bytes are packed and the tests decide when answers come.
class TransactionManagerTest : public sdktest::SdkFixture {
protected:
  int Send(int kind, NOVA::IBaseTransaction* cb, uint16_t id, int timeout, uint32_t* seq = nullptr) {
    CMsg msg;
    msg.m_stHead.shMsgID = id;
    msg.m_stHead.shMsgType = 0;
    return Manager()->SendMsg2Svr(kind, cb, &msg, timeout, seq);
  }
  // carriedSeq is only what the message claims in its head; the tests use it to show that matching
  // ignores it. The default type 0 makes an ordinary reply, and a notification must be asked for.
  void Reply(int kind, uint16_t id, uint32_t carriedSeq, int result = 0, uint16_t type = 0) {
    CMsg msg;
    msg.m_stHead.shMsgID = id;
    msg.m_stHead.shMsgType = type;
    msg.m_stHead.unSequence = carriedSeq;
    Manager()->OnSvrRecvMsg(kind, result, &msg);
  }
};

TEST_F(TransactionManagerTest, SequencesStartAtZeroAndReachTheCaller) {
  RecordingTransaction cb;
  // Starts at 99 so that the first number, 0, is seen to be written and not just left over.
  uint32_t seq = 99;
  ASSERT_EQ(0, Send(1, &cb, 15803, 1000, &seq));
  EXPECT_EQ(0u, seq);
  ASSERT_EQ(0, Send(1, &cb, 15803, 1000, &seq));
  EXPECT_EQ(1u, seq);
  ASSERT_EQ(2u, conn[1]->sent.size());
  // The number given to the caller is the same one that went out in the message head.
  EXPECT_EQ(0u, conn[1]->sent[0].sequence);
  EXPECT_EQ(1u, conn[1]->sent[1].sequence);
  EXPECT_EQ(2u, Manager()->PendingCount());
}

TEST_F(TransactionManagerTest, NoTimeOutOrNoCallbackKeepsNothingPending) {
  RecordingTransaction cb;
  uint32_t seq = 99;
  // The run loop is not empty to begin with, so the test checks that no timer was added and not
  // that none exists.
  const size_t timersBefore = NOVA::LMRunLoop::GetInstance()->TimerCount();  // the monitor's
  ASSERT_EQ(0, Send(1, &cb, 15810, 0, &seq));
  EXPECT_EQ(0u, seq);
  ASSERT_EQ(0, Send(1, nullptr, 15810, 5000, &seq));
  // Sequence numbers are used up by every accepted send, also when nothing is kept to wait for.
  EXPECT_EQ(1u, seq);
  EXPECT_EQ(0u, Manager()->PendingCount());
  EXPECT_EQ(timersBefore, NOVA::LMRunLoop::GetInstance()->TimerCount());
  EXPECT_EQ(2u, conn[1]->sent.size());
}

TEST_F(TransactionManagerTest, ReplyCompletesTheOldestRequestOfItsId) {
  RecordingTransaction first, second;
  ASSERT_EQ(0, Send(1, &first, 15806, 8000));
  ASSERT_EQ(0, Send(1, &second, 15806, 8000));
  Reply(1, 15806, 1);  // carries the second's sequence: not used for matching
  ASSERT_EQ(1u, first.received.size());
  EXPECT_EQ(0u, first.received[0].sequence);
  EXPECT_TRUE(second.received.empty());
  // 77 belongs to no request at all, yet the reply completes the one that is left, since only
  // connection and id count.
  Reply(1, 15806, 77);
  ASSERT_EQ(1u, second.received.size());
  EXPECT_EQ(1u, second.received[0].sequence);
  EXPECT_EQ(0u, Manager()->PendingCount());
  // Completed requests never time out.
  Advance(9000);
  EXPECT_EQ(1u, first.received.size());
  EXPECT_EQ(1u, second.received.size());
}

TEST_F(TransactionManagerTest, UnfinishedRequestWaitsForItsTimeOut) {
  RecordingTransaction cb;
  // With done false the callback receives the reply but does not finish the request, which stays
  // pending with its original time-out.
  cb.done = false;
  ASSERT_EQ(0, Send(0, &cb, 10401, 3000));
  Reply(0, 10401, 0);
  ASSERT_EQ(1u, cb.received.size());
  EXPECT_EQ(1u, Manager()->PendingCount());

  // One short of the 3000 and then the last one: the reply in between did not restart the timer.
  Advance(2999);
  EXPECT_EQ(1u, cb.received.size());
  Advance(1);
  ASSERT_EQ(2u, cb.received.size());
  // The time-out comes to the same callback as a message of its own type, carrying the sequence
  // number of the request.
  EXPECT_EQ(NOVA::TRANS_TIMEOUT, cb.received[1].result);
  EXPECT_EQ(NOVA::MSG_TYPE_TIMEOUT_REPLY, cb.received[1].type);
  EXPECT_EQ(0u, cb.received[1].sequence);
  EXPECT_EQ(0u, Manager()->PendingCount());
  // The time-out drops the queued copy on the request's own connection only.
  ASSERT_EQ(1u, conn[0]->dropped.size());
  EXPECT_EQ(std::make_pair(uint16_t(10401), 0u), conn[0]->dropped[0]);
  EXPECT_TRUE(conn[1]->dropped.empty());
}

TEST_F(TransactionManagerTest, TimeOutOfAGameRequestDropsItFromTheGameConnection) {
  RecordingTransaction cb;
  ASSERT_EQ(0, Send(1, &cb, 15801, 100));
  // The mirror of the test before: the request went out with kind 1, so the queued copy is dropped
  // from that connection and the directory's is left alone.
  Advance(100);
  ASSERT_EQ(1u, cb.received.size());
  EXPECT_TRUE(conn[0]->dropped.empty());
  ASSERT_EQ(1u, conn[1]->dropped.size());
}

TEST_F(TransactionManagerTest, NotificationsGoToTheirHandlerOnly) {
  RecordingTransaction pending, handler;
  ASSERT_EQ(0, Manager()->RegisterNotifyMsgID(&handler, 15815));
  // A request with the same id waits on the same connection, so only the message type can keep the
  // notification from completing it.
  ASSERT_EQ(0, Send(1, &pending, 15815, 8000));
  Reply(1, 15815, 0, 0, NOVA::MSG_TYPE_NOTIFY);
  EXPECT_TRUE(pending.received.empty());
  ASSERT_EQ(1u, handler.received.size());
  EXPECT_EQ(1u, Manager()->PendingCount());

  // A reply with nobody waiting reaches the handler of its id.
  Reply(1, 15815, 5);  // completes the pending request
  Reply(1, 15815, 5);
  EXPECT_EQ(1u, pending.received.size());
  // One call from the notification and one from the second reply, which found no request left.
  EXPECT_EQ(2u, handler.received.size());
}

TEST_F(TransactionManagerTest, ReplyOnAnotherConnectionCompletesNothing) {
  RecordingTransaction cb, handler;
  // Gives the reply from the wrong connection somewhere visible to go, so the test can tell
  // "passed to the handler" from "lost".
  ASSERT_EQ(0, Manager()->RegisterNotifyMsgID(&handler, 6100));
  ASSERT_EQ(0, Send(0, &cb, 6100, 8000));
  Reply(1, 6100, 0);
  EXPECT_TRUE(cb.received.empty());
  EXPECT_EQ(1u, handler.received.size());
  EXPECT_EQ(1u, Manager()->PendingCount());
  Reply(0, 6100, 0);
  EXPECT_EQ(1u, cb.received.size());
}

TEST_F(TransactionManagerTest, FailingOneConnectionFailsOnlyItsRequests) {
  RecordingTransaction heron, game, report;
  ASSERT_EQ(0, Send(0, &heron, 10401, 8000));
  // Sent in the order 15803, 7601 and reported the other way round, which shows that failing walks
  // the pending table by key and not by time of sending.
  ASSERT_EQ(0, Send(1, &game, 15803, 8000));
  ASSERT_EQ(0, Send(1, &game, 7601, 8000));
  ASSERT_EQ(0, Send(2, &report, 20402, 8000));
  Manager()->FailPendingRequests(1, NOVA::TRANS_CONNECTION_CLOSED);
  ASSERT_EQ(2u, game.received.size());
  // Key order: by message id, then sequence.
  EXPECT_EQ(7601, game.received[0].id);
  EXPECT_EQ(15803, game.received[1].id);
  EXPECT_EQ(NOVA::TRANS_CONNECTION_CLOSED, game.received[0].result);
  EXPECT_TRUE(heron.received.empty());
  EXPECT_TRUE(report.received.empty());
  EXPECT_EQ(2u, Manager()->PendingCount());

  // Closing also fails what was pending on that connection, so a caller does not have to wait for
  // the time-out.
  EXPECT_EQ(0, Manager()->CloseHeronSvr());
  EXPECT_EQ(1, conn[0]->closes);
  ASSERT_EQ(1u, heron.received.size());
  // -1 stands for all connections. Only the report request is still pending here, and it gets the
  // given code unchanged.
  Manager()->FailPendingRequests(-1, 5);
  ASSERT_EQ(1u, report.received.size());
  EXPECT_EQ(5, report.received[0].result);
  // Failed requests leave no timer to fire.
  Advance(10000);
  EXPECT_EQ(2u, game.received.size());
  EXPECT_EQ(1u, heron.received.size());
}

TEST_F(TransactionManagerTest, RefusalsAndTheirCodes) {
  RecordingTransaction first, second;
  EXPECT_EQ(0, Manager()->RegisterNotifyMsgID(&first, 15822));
  // The first registration stays in force: a second one for the same id is refused and does not
  // replace it, as the notification below confirms.
  EXPECT_EQ(NOVA::TRANS_NOTIFY_REGISTERED, Manager()->RegisterNotifyMsgID(&second, 15822));
  Reply(1, 15822, 0, 0, NOVA::MSG_TYPE_NOTIFY);
  EXPECT_EQ(1u, first.received.size());
  EXPECT_TRUE(second.received.empty());

  EXPECT_EQ(NOVA::TRANS_NULL_MSG, Manager()->SendMsg2Svr(1, &first, nullptr, 100, nullptr));

  CMsg msg;
  msg.m_stHead.shMsgID = 14700;
  // The last argument lets a message pass before login. Without it the directory refuses until the
  // login stage is high enough, as stage 3 is below, and a refused message never reaches the
  // connection.
  EXPECT_EQ(NOVA::TRANS_HERON_NOT_LOGGED_IN, Manager()->SendMsg2Heron(&first, &msg, 100, nullptr, false));
  EXPECT_TRUE(conn[0]->sent.empty());
  EXPECT_EQ(0, Manager()->SendMsg2Heron(&first, &msg, 100, nullptr, true));
  Data()->m_userInfo.nLoginStage = 3;
  EXPECT_EQ(0, Manager()->SendMsg2Heron(&first, &msg, 100, nullptr, false));
  EXPECT_EQ(2u, conn[0]->sent.size());

  // A connection's send error comes back unchanged and leaves nothing pending.
  conn[1]->sendResult = NOVA::SVR_CONNECT_NOT_ATTACHED;
  // The two accepted directory requests are still pending, so the count is compared before and
  // after the failed send and not with zero.
  const size_t before = Manager()->PendingCount();
  EXPECT_EQ(NOVA::SVR_CONNECT_NOT_ATTACHED, Send(1, &first, 15803, 8000));
  EXPECT_EQ(before, Manager()->PendingCount());
}

TEST_F(TransactionManagerTest, InterruptionRefusesSendsAndClosesOrReconnects) {
  RecordingTransaction cb;
  ASSERT_EQ(0, Send(1, &cb, 15803, 8000));
  NOVA::CNetTransaction* net = NOVA::CNetTransaction::GetInstance();
  ASSERT_EQ(0, net->EnterInterrupt(300));
  // A second interruption is refused with its own code and does not replace the first one's delay
  // of 300.
  EXPECT_EQ(NOVA::CNetTransaction::kAlreadyInterrupted, net->EnterInterrupt(5));
  EXPECT_EQ(NOVA::TRANS_INTERRUPTED, Send(1, &cb, 15803, 8000));
  EXPECT_EQ(~0ULL, Manager()->GetInterruptMark());
  EXPECT_EQ(0, conn[1]->closes);  // links stay open during the delay
  // Although this is more than the 8000 of the first request, its time-out is not delivered here:
  // that request is still pending when the links close below.
  clock.advance(10000);
  ASSERT_EQ(0, net->LeaveInterrupt());
  // The links were never closed during the delay, so ending the interruption has nothing to
  // reconnect.
  for (auto* c : conn) EXPECT_TRUE(c->reconnects.empty());
  EXPECT_EQ(NOVA::CNetTransaction::kNotInterrupted, net->LeaveInterrupt());
  EXPECT_EQ(0, Send(1, &cb, 15803, 8000));

  // With no delay the report, directory and game links close at once, failing their requests.
  ASSERT_EQ(0, net->EnterInterrupt(0));
  EXPECT_EQ(1, conn[0]->closes);
  EXPECT_EQ(1, conn[1]->closes);
  EXPECT_EQ(1, conn[2]->closes);
  EXPECT_EQ(0, conn[3]->closes);
  // These are the requests sent before and after the first interruption. The send refused in
  // between left nothing pending, or there would be three.
  ASSERT_EQ(2u, cb.received.size());
  EXPECT_EQ(NOVA::TRANS_CONNECTION_CLOSED, cb.received[0].result);
  ASSERT_EQ(0, net->LeaveInterrupt());
  // All four connections are told to reconnect, including the fourth, which the interruption did
  // not close.
  for (auto* c : conn) EXPECT_EQ(std::vector<bool>{true}, c->reconnects);
}

TEST_F(TransactionManagerTest, CallbackCanFailItsOwnConnectionWithoutNesting) {
  RecordingTransaction cb, other;
  // Runs while the manager is still delivering the reply. The request must be out of the pending
  // table before its callback is called, or this failure would find it and call the same callback
  // again from within itself.
  cb.onRecv = [this](int, CMsg*) { Manager()->FailPendingRequests(1, 42); };
  ASSERT_EQ(0, Send(1, &cb, 15806, 8000));
  ASSERT_EQ(0, Send(1, &other, 15810, 8000));
  Reply(1, 15806, 0);
  ASSERT_EQ(1u, cb.received.size());  // not told again by the failure it caused
  EXPECT_EQ(0, cb.received[0].result);
  // The other request on the connection is still failed with the code the callback gave, although
  // that happened in the middle of a delivery.
  ASSERT_EQ(1u, other.received.size());
  EXPECT_EQ(42, other.received[0].result);
  EXPECT_EQ(0u, Manager()->PendingCount());
}

TEST_F(TransactionManagerTest, RemovePendingMessagePacketForgetsTheOldest) {
  RecordingTransaction cb;
  // The different time-outs, 500 and 5000, make it visible which of the two requests was
  // forgotten.
  ASSERT_EQ(0, Send(1, &cb, 15801, 500));
  ASSERT_EQ(0, Send(1, &cb, 15801, 5000));
  Manager()->RemovePendingMessagePacket(15801);
  EXPECT_EQ(1u, Manager()->PendingCount());
  Advance(500);  // the forgotten request's timer finds nothing
  EXPECT_TRUE(cb.received.empty());
  Reply(1, 15801, 0);
  ASSERT_EQ(1u, cb.received.size());
  // Sequence 1 is the second request, so it was the older one, 0, that was removed.
  EXPECT_EQ(1u, cb.received[0].sequence);
}

TEST_F(TransactionManagerTest, ReplyCorrectsAStaleUnreachableNetworkType) {
  RecordingTransaction cb;
  // 0 is the unreachable type. A reply with result 0 proves that the network works, so the manager
  // replaces the stale value.
  Data()->m_userInfo.nNetworkType = 0;
  ASSERT_EQ(0, Send(1, &cb, 15806, 8000));
  Reply(1, 15806, 0, 0);
  NOVA::IApnAdapter* adapter = NOVA::LMApnManager::GetInstance()->GetAdapter();
  // An adapter may be absent where the tests run; the manager then falls back to type 5.
  EXPECT_EQ(adapter ? adapter->GetApnType() : 5, Data()->m_userInfo.nNetworkType);

  // A failed reply, or any reply once an interruption set the mark, corrects nothing.
  Data()->m_userInfo.nNetworkType = 0;
  ASSERT_EQ(0, Send(1, &cb, 15806, 8000));
  Reply(1, 15806, 0, 123);
  EXPECT_EQ(0, Data()->m_userInfo.nNetworkType);
  // The all-ones mark is the one an interruption sets. The reply below succeeds, so the mark alone
  // is what prevents the correction.
  Manager()->SetInterruptMark(~0ULL);
  ASSERT_EQ(0, Send(1, &cb, 15806, 8000));
  Reply(1, 15806, 0, 0);
  EXPECT_EQ(0, Data()->m_userInfo.nNetworkType);
}

TEST_F(TransactionManagerTest, IdRangesSelectTheServer) {
  struct Case {
    uint16_t id;
    int kind;
  };
  // Tries the edges of the ranges: 15800 to 15899 and 7601 belong to the game server, 20400 to
  // 20499 to the report server. The neighbours 15900, 7600 and 20500 fall back to 0, as do ids
  // outside the ranges such as 0.
  const Case kCases[] = {{15800, 1}, {15899, 1}, {7601, 1},  {15900, 0}, {7600, 0},
                         {20400, 2}, {20499, 2}, {20500, 0}, {10401, 0}, {0, 0}};
  for (const auto& c : kCases) {
    EXPECT_EQ(c.kind, NOVA::CTransactionManager::SvrKindOfMsgId(c.id)) << c.id;
  }
}

// The para of a reply is made by the transaction that waits for it, before the handler of its id.
TEST_F(TransactionManagerTest, ReplyParaIsMadeByTheWaitingTransaction) {
  // The handler has no makePara, so a null result means that it was asked or that nobody was.
  // paraAsked tells the two apart.
  RecordingTransaction waiting, handler;
  waiting.makePara = [](uint16_t) { return std::make_unique<NOVA::CUnknowMsgPara>(); };
  ASSERT_EQ(0, Manager()->RegisterNotifyMsgID(&handler, 15806));
  EXPECT_EQ(nullptr, Manager()->CreateMsgPara(15806));  // nobody waits: the handler is asked
  EXPECT_EQ(std::vector<uint16_t>{15806}, handler.paraAsked);

  ASSERT_EQ(0, Send(1, &waiting, 15806, 8000));
  // A pending request now takes precedence: the waiting transaction is asked and the handler's
  // count stays at one.
  EXPECT_NE(nullptr, Manager()->CreateMsgPara(15806));
  EXPECT_EQ(std::vector<uint16_t>{15806}, waiting.paraAsked);
  EXPECT_EQ(1u, handler.paraAsked.size());
  EXPECT_EQ(nullptr, Manager()->CreateMsgPara(15807));  // neither exists

  // A received reply carries the waiting transaction's para to it. Head of 15806 carrying sequence 9, then a raw body of three bytes.
  const std::string bytes("\x3D\xBE\x00\x00\x00\x00\x00\x09\x00\x00\xFF\xFF\xFF\xFF\x00\x03\x07", 17);
  // The first two bytes, 3D BE, are 15806. The body's length 00 03 counts itself and the single
  // byte 07 behind it.
  CMsg reply;
  // Unpack itself asks for the para, before the message is handed to the manager. The request must
  // therefore already be pending when the bytes are read, or its transaction would not be the one
  // asked.
  ASSERT_EQ(0, reply.Unpack(bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_EQ(2u, waiting.paraAsked.size());
  Manager()->OnSvrRecvMsg(1, 0, &reply);
  ASSERT_EQ(1u, waiting.received.size());
  EXPECT_TRUE(waiting.received[0].hasPara);
  EXPECT_EQ(0u, waiting.received[0].sequence);  // the request's, not the carried 9
  EXPECT_TRUE(handler.received.empty());
}

// Connect, refresh, reset, reconnect and close reach the connection they name.
TEST_F(TransactionManagerTest, ConnectionOperationsReachTheirConnections) {
  EXPECT_EQ(0, Manager()->ConnectGameSvr());
  EXPECT_EQ(1, conn[1]->connects);
  EXPECT_EQ(0, conn[0]->connects);

  // Two different results, so it is clear which one comes back although both connections are
  // refreshed.
  conn[0]->refreshResult = 11;
  conn[1]->refreshResult = 22;
  EXPECT_EQ(22, Manager()->RefreshSvrConfig());  // the game server's result
  EXPECT_EQ(1, conn[0]->refreshes);
  EXPECT_EQ(1, conn[1]->refreshes);

  // Only the argument 0 resets the directory connection; 1 leaves it untouched.
  Manager()->ResetHeronSvrState(1);
  EXPECT_EQ(0, conn[0]->resets);
  Manager()->ResetHeronSvrState(0);
  EXPECT_EQ(1, conn[0]->resets);

  conn[2]->reconnectResult = 7;
  EXPECT_EQ(7, Manager()->ReconnectSvr(2));
  EXPECT_EQ(std::vector<bool>{true}, conn[2]->reconnects);
  // Together with the 7 still set on the third connection the results end in 5, 7, 0. The answer 7
  // is neither the first error nor simply the last result.
  conn[1]->reconnectResult = 5;
  conn[3]->reconnectResult = 0;
  EXPECT_EQ(7, Manager()->ReconnectSvr(-1));  // the last non-zero result of all four
  for (auto* c : conn) EXPECT_FALSE(c->reconnects.empty());

  RecordingTransaction game, report;
  ASSERT_EQ(0, Send(1, &game, 15803, 8000));
  ASSERT_EQ(0, Send(2, &report, 20402, 8000));
  // A close that returns an error still fails the pending game request, and the error goes back to
  // the caller.
  conn[1]->closeResult = 33;
  EXPECT_EQ(33, Manager()->CloseGameSvr());
  ASSERT_EQ(1u, game.received.size());
  EXPECT_EQ(NOVA::TRANS_CONNECTION_CLOSED, game.received[0].result);
  EXPECT_TRUE(report.received.empty());
  EXPECT_EQ(0, Manager()->CloseLookoutEyeSvr());
  EXPECT_EQ(1, conn[2]->closes);
  ASSERT_EQ(1u, report.received.size());
  EXPECT_EQ(NOVA::TRANS_CONNECTION_CLOSED, report.received[0].result);
}

}  // namespace
