// The game-server hello against the loopback game peer under a settable clock: one hello an
// interval after the last reply, pushed back by game-data replies, its bytes on the wire, and
// the forced reconnection when a hello goes unanswered in a room.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "sdk/Network/NetFixture.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Transaction/GameSvrTransaction/GameSvrHelloTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/OtherTransaction/NetTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"
#include "support/LogCapture.h"

namespace {

using gamebytes::Be16;
using gamebytes::Be32;
using gamebytes::Para;

using NOVA::CGameSvrHelloTransaction;

constexpr char kGameSvrHelloSessionKey[] = "gamesessionkey01";
constexpr uint32_t kInterval = 2000;
constexpr uint32_t kTimeout = 8000;

// The SDK's provider with the real hello in place of its fake.
class HelloProvider : public sdktest::FakeTransactions {
public:
  using FakeTransactions::FakeTransactions;
  NOVA::IGameSvrHelloTransaction* GameSvrHello() override { return CGameSvrHelloTransaction::GetInstance(); }
};

// Receives the game-data replies it asked for.
class PlayRequester : public NOVA::IBaseTransaction {
public:
  bool OnRecvMsg(int result, NOVA::CMsg*) override {
    results.push_back(result);
    return true;
  }
  std::unique_ptr<NOVA::CMsgPara> CreateMsgPara(uint16_t) override { return std::make_unique<NOVA::CUnknowMsgPara>(); }
  std::vector<int> results;
};

class GameSvrHelloTest : public nettest::NetFixture {
protected:
  GameSvrHelloTest() : provider(&log) {
    NOVA::SetTransactionProvider(&provider);
    Data()->m_userInfo.strKey = kGameSvrHelloSessionKey;
    Data()->m_loginResult.nAccountType = 4;
    Data()->m_userInfo.nRoomStatus = 4;
    Data()->m_loginResult.nDialogId = 0x2345;
    Data()->m_svrConfig.dwGameHelloInterval = kInterval;
    Data()->m_svrConfig.dwGameProtocolTimeout = kTimeout;
    pumped = {&peer};
  }
  // The context stops after this provider is gone: the fixture's own goes back in.
  ~GameSvrHelloTest() override { NOVA::SetTransactionProvider(&transactions); }
  void SetUp() override { ASSERT_TRUE(ConnectGamePeer(peer.Port())); }

  CGameSvrHelloTransaction* Hello() { return CGameSvrHelloTransaction::GetInstance(); }
  size_t Hellos() const { return peer.CountOf(15812); }
  // Moves the clock, then lets sockets and timers settle for a few frames.
  void AdvanceAndSettle(uint64_t ms) {
    clock.advance(ms);
    for (int i = 0; i < 20; ++i) {
      Pump();
      usleep(200);
    }
  }
  bool WaitForHellos(size_t n) {
    return PumpUntil([&] { return Hellos() >= n; });
  }
  // Asks the peer for game data and waits for its reply.
  void PlayRoundTrip(PlayRequester& requester) {
    NOVA::CMsg msg;
    NOVA::CUnknowMsgPara para;
    const std::string bytes = Para("play");
    para.Unpack(bytes.data(), static_cast<int16_t>(bytes.size()));
    msg.m_stHead.shMsgID = 15813;
    msg.SetPara(&para);
    const size_t before = requester.results.size();
    ASSERT_EQ(0, NOVA::CTransactionManager::GetInstance()->SendMsg2Svr(NOVA::SVR_KIND_GAMESVR, &requester, &msg,
                                                                       kTimeout, nullptr));
    ASSERT_TRUE(PumpUntil([&] { return requester.results.size() > before; }));
  }

  HelloProvider provider;
  peers::CGamePeer peer{kGameSvrHelloSessionKey};
};

TEST_F(GameSvrHelloTest, AHelloLeavesAnIntervalAfterTheLastReplyWithTheClientTime) {
  ASSERT_EQ(0, Hello()->StartHello());
  EXPECT_NE(0u, Hello()->GetTimerID());
  AdvanceAndSettle(kInterval - 1);
  EXPECT_EQ(0u, Hellos());

  peer.SetReply(15812, Para("whatever the server puts here"));  // never read
  const uint32_t sentAt = static_cast<uint32_t>((clock.WallMs() + 1) / 1000);
  clock.advance(1);
  ASSERT_TRUE(WaitForHellos(1));
  const peers::PeerPacket& hello = peer.Requests().back();
  EXPECT_EQ(0, hello.msgType);
  EXPECT_EQ(0, hello.flag1);
  EXPECT_EQ(4, hello.flag2);
  EXPECT_EQ(Be16(8) + Be32(sentAt) + Be16(0), hello.para);  // length, client seconds, no extension

  // The reply re-arms: the next hello follows one interval after it.
  ASSERT_TRUE(PumpUntil([&] { return Hello()->GetTimerID() != 0; }));
  AdvanceAndSettle(kInterval - 1);
  EXPECT_EQ(1u, Hellos());
  clock.advance(1);
  EXPECT_TRUE(WaitForHellos(2));
}

TEST_F(GameSvrHelloTest, OnlyTheLatestTimerSendsAndAResetDialogStopsTheChain) {
  ASSERT_EQ(0, Hello()->StartHello());
  ASSERT_EQ(0, Hello()->StartHello());
  AdvanceAndSettle(kInterval);
  EXPECT_EQ(1u, Hellos());  // the first timer fired with a stale id
  EXPECT_EQ(0u, Hello()->GetTimerID());

  // A new game-server login has begun: the timer fires and sends nothing.
  ASSERT_EQ(0, Hello()->StartHello());
  Data()->m_loginResult.nDialogId = -1;
  AdvanceAndSettle(kInterval);
  EXPECT_EQ(1u, Hellos());
  EXPECT_EQ(0u, Hello()->GetTimerID());

  // Outside a room nothing is armed.
  Data()->m_userInfo.nRoomStatus = 3;
  EXPECT_EQ(123070027, Hello()->StartHello());
  EXPECT_EQ(0u, Hello()->GetTimerID());
}

TEST_F(GameSvrHelloTest, GameDataRepliesFasterThanTheIntervalKeepHellosBack) {
  peer.SetReply(15813, Para("ok"));
  PlayRequester requester;
  ASSERT_EQ(0, Hello()->StartHello());
  for (int i = 0; i < 5; ++i) {
    clock.advance(kInterval - 200);
    PlayRoundTrip(requester);
    AdvanceAndSettle(0);
    EXPECT_EQ(0u, Hellos()) << i;
  }
  // Quiet again: the hello goes one interval after the last game-data reply.
  AdvanceAndSettle(kInterval - 1);
  EXPECT_EQ(0u, Hellos());
  clock.advance(1);
  EXPECT_TRUE(WaitForHellos(1));
}

TEST_F(GameSvrHelloTest, OtherMessagesOrFailedRepliesDoNotMoveTheTimer) {
  const std::function<void()> kEvents[] = {
      // game data as a notification (head type 2), not a reply
      [&] {
        peer.Push(15813, Para("pushed"));
        AdvanceAndSettle(0);
      },
      // game data that came with an error
      [&] {
        NOVA::CMsg msg;
        msg.m_stHead.shMsgID = 15813;
        msg.m_stHead.shMsgType = 1;
        Hello()->OnGameSvrRecvMsg(123020011, &msg);
      },
      // a reply of another id
      [&] {
        NOVA::CMsg msg;
        msg.m_stHead.shMsgID = 15806;
        msg.m_stHead.shMsgType = 1;
        Hello()->OnGameSvrRecvMsg(0, &msg);
      },
  };
  size_t expected = 0;
  for (const auto& event : kEvents) {
    ASSERT_EQ(0, Hello()->StartHello());
    clock.advance(kInterval - 500);
    event();
    clock.advance(500);
    EXPECT_TRUE(WaitForHellos(++expected)) << expected;
  }
}

TEST_F(GameSvrHelloTest, AnUnansweredHelloForcesAReconnectionOnlyInARoom) {
  for (int roomStatus : {3, 4}) {
    const size_t accepted = peer.AcceptedCount();
    Data()->m_userInfo.nRoomStatus = 4;
    ASSERT_EQ(0, Hello()->StartHello());
    clock.advance(kInterval);
    ASSERT_TRUE(WaitForHellos(roomStatus == 3 ? 1 : 2));
    Data()->m_userInfo.nRoomStatus = roomStatus;  // left the room while the hello was out
    AdvanceAndSettle(kTimeout);
    if (roomStatus == 3) {
      EXPECT_EQ(accepted, peer.AcceptedCount());
    } else {
      EXPECT_TRUE(PumpUntil([&] { return peer.AcceptedCount() == accepted + 1; }));
    }
  }
}

TEST_F(GameSvrHelloTest, AFailedSendIsLoggedAndStopsTheChain) {
  lmtest::LogCapture capture;
  ASSERT_EQ(0, Hello()->StartHello());
  Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->Close();
  AdvanceAndSettle(kInterval);
  EXPECT_EQ(1u, capture.count("Say Hello failed,reconnect game svr"));
  EXPECT_EQ(0u, Hello()->GetTimerID());
}

// A hello refused while the client declared an interruption (the link stays open) waits for the
// interruption's end: nothing else would start the keep-alive again when the link did not drop.
TEST_F(GameSvrHelloTest, AHelloRefusedDuringAnInterruptionIsSentAfterIt) {
  NOVA::CNetTransaction* net = NOVA::CNetTransaction::GetInstance();
  ASSERT_EQ(0, Hello()->StartHello());
  ASSERT_EQ(0, net->EnterInterrupt(300));
  AdvanceAndSettle(kInterval);
  EXPECT_EQ(0u, Hellos());
  EXPECT_NE(0u, Hello()->GetTimerID()) << "the next try is armed";
  ASSERT_EQ(0, net->LeaveInterrupt());
  clock.advance(kInterval);
  EXPECT_TRUE(WaitForHellos(1));
}

}  // namespace
