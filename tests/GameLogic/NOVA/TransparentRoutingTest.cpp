// Message classes and table messages sent through the game service into the real SDK: the
// transparent-message transaction's routing by message id, its refusals, the pending requests
// it leaves, the network interruption, replies handed back raw, and a table message outside a
// room. The SDK's connections are recording fakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/NOVA/NovaGameService.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/GameSvrTransaction/SoMsgTransaction.h"
#include "sdk/Transaction/OtherTransaction/NetTransaction.h"
#include "sdk/Transaction/OtherTransaction/TransparentMsgTransaction.h"
#include "sdk/Transaction/SdkFakes.h"
#include "sdk/UnknowMsgPara.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace {

// The recording fakes, but the real transparent-message and game-data transactions.
class RealMessageTransactions : public sdktest::FakeTransactions {
public:
  using FakeTransactions::FakeTransactions;
  NOVA::ITransparentMsgTransaction* TransparentMsg() override {
    return NOVA::CTransparentMsgTransaction::GetInstance();
  }
  NOVA::ISoMsgTransaction* SoMsg() override { return NOVA::CSoMsgTransaction::GetInstance(); }
};

class ComRecorder : public NOVA::INovaComEventHandler {
public:
  bool OnTransparentMsgRsp(int result, const NOVA::CMsgHead* head, NOVA::CMsgPara* para) override {
    const auto* raw = dynamic_cast<const NOVA::CUnknowMsgPara*>(para);
    seen.push_back(std::to_string(result) + " " + std::to_string(head->shMsgID) + " " +
                   (raw ? std::to_string(raw->GetLength()) : std::string("none")));
    return true;
  }
  std::vector<std::string> seen;
};

class TransparentRoutingTest : public sdktest::SdkFixture {
protected:
  TransparentRoutingTest() {
    NOVA::SetTransactionProvider(&real);
    Data()->m_userInfo.nLoginStage = 3;
    const std::string bytes = lmtest::Bytes({0, 6, 'a', 'b', 'c', 'd'});
    para.Unpack(bytes.data(), static_cast<int16_t>(bytes.size()));
  }
  // The base stops the context with its own provider in place.
  ~TransparentRoutingTest() override { NOVA::SetTransactionProvider(&transactions); }

  int Send(uint16_t id, int timeout = 8000) { return facade.SendMsgPara(id, 0, 0, 160, &para, timeout, nullptr); }

  RealMessageTransactions real{&log};
  NovaGameService facade;  // over the SDK's own service
  NOVA::CUnknowMsgPara para;
};

TEST_F(TransparentRoutingTest, MessageIdsChooseTheServer) {
  struct Case {
    uint16_t id;
    int result;
    size_t game, directory;  // messages each connection has after the send
  };
  const Case kCases[] = {
      {15800, 0, 1, 0}, {15899, 0, 2, 0},         {7601, 0, 3, 0},          {15799, 0, 3, 1},         {15900, 0, 3, 2},
      {1008, 0, 3, 3},  {20450, 123070026, 3, 3}, {20400, 123070026, 3, 3}, {20499, 123070026, 3, 3},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Send(c.id), c.result) << c.id;
    EXPECT_EQ(conn[NOVA::SVR_KIND_GAMESVR]->sent.size(), c.game) << c.id;
    EXPECT_EQ(conn[NOVA::SVR_KIND_HERON]->sent.size(), c.directory) << c.id;
  }
  EXPECT_TRUE(conn[NOVA::SVR_KIND_LOOKOUTEYE]->sent.empty());
  const sdktest::SentMsg& sent = conn[NOVA::SVR_KIND_HERON]->sent[0];
  EXPECT_EQ(sent.flag1, 0);
  EXPECT_EQ(sent.flag2, 160);
  EXPECT_EQ(sent.dialog, 0xFFFF);
  // The body goes as the para holds it, after the 14 head bytes; the para stays the caller's.
  EXPECT_EQ(sent.bytes.substr(14), lmtest::Bytes({0, 6, 'a', 'b', 'c', 'd'}));
  EXPECT_EQ(para.GetLength(), 6);
}

TEST_F(TransparentRoutingTest, TheDirectoryServerRefusesBeforeItsLogin) {
  Data()->m_userInfo.nLoginStage = 2;
  EXPECT_EQ(Send(16010), 123040010);
  EXPECT_TRUE(conn[NOVA::SVR_KIND_HERON]->sent.empty());
  EXPECT_EQ(Send(15807), 0);  // the game server does not wait for it
}

TEST_F(TransparentRoutingTest, OnlyATimeOutKeepsTheRequestPending) {
  EXPECT_EQ(Send(15807, 0), 0);
  EXPECT_EQ(Manager()->PendingCount(), 0u);
  uint32_t sequence = 0;
  EXPECT_EQ(facade.SendMsgPara(15807, 0, 0, 2, &para, -1, &sequence), 0);
  EXPECT_EQ(Manager()->PendingCount(), 1u);
  EXPECT_EQ(conn[NOVA::SVR_KIND_GAMESVR]->sent.back().sequence, sequence);

  // The time-out comes back through the common handler without a body.
  ComRecorder com;
  Manager()->SetComEventHandler(&com);
  Advance(Data()->m_svrConfig.dwGameProtocolTimeout + 1);
  Manager()->SetComEventHandler(nullptr);
  EXPECT_EQ(com.seen, std::vector<std::string>{"123060011 15807 none"});
  EXPECT_EQ(Manager()->PendingCount(), 0u);
}

TEST_F(TransparentRoutingTest, AnInterruptedNetworkRefusesEverySend) {
  ASSERT_EQ(NOVA::CNetTransaction::GetInstance()->EnterInterrupt(60), 0);
  EXPECT_EQ(Send(15807), 123060013);
  EXPECT_EQ(Send(16010), 123060013);
  EXPECT_TRUE(conn[NOVA::SVR_KIND_GAMESVR]->sent.empty());
  EXPECT_TRUE(conn[NOVA::SVR_KIND_HERON]->sent.empty());
}

TEST_F(TransparentRoutingTest, SubscribedNotificationsReachTheCommonHandlerRaw) {
  ComRecorder com;
  Manager()->SetComEventHandler(&com);
  EXPECT_EQ(facade.RegisterNotifyMsgId(16013), 0);
  NOVA::CMsg msg;
  msg.m_stHead.shMsgID = 16013;
  msg.m_stHead.shMsgType = 2;
  ASSERT_TRUE(msg.CreatePara());
  const std::string body = lmtest::Bytes({0, 5, 'x', 'y', 'z'});
  ASSERT_EQ(msg.GetPara()->Unpack(body.data(), static_cast<int16_t>(body.size())), 0);
  Manager()->OnSvrRecvMsg(NOVA::SVR_KIND_HERON, 0, &msg);
  Manager()->SetComEventHandler(nullptr);
  EXPECT_EQ(com.seen, std::vector<std::string>{"0 16013 5"});
}

TEST_F(TransparentRoutingTest, ATableMessageOutsideARoomIsLoggedAndRefused) {
  Data()->m_userInfo.nRoomStatus = 1;
  lmtest::LogCapture capture;
  const char body[4] = {};  // a give of no cards
  EXPECT_EQ(facade.SendGameMsg(4, body, sizeof body), 123070035);
  EXPECT_TRUE(capture.contains("Send GameMsg ID=4, size="));
  EXPECT_TRUE(conn[NOVA::SVR_KIND_GAMESVR]->sent.empty());
}

}  // namespace
