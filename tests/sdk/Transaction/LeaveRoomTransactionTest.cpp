// The leave-room transaction against the loopback game peer: the logout and its reply, the
// forced leave that tells nobody, and the server's own logout notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/NetFixture.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Transaction/GameSvrTransaction/LeaveRoomTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace {

using gamebytes::Be16;
using gamebytes::Be32;
using NOVA::CLeaveRoomTransaction;

constexpr char kLeaveRoomSessionKey[] = "gamesessionkey01";

class LeaveRoomKeyHandler : public NOVA::INovaKeyEventHandler {
public:
  void OnLeaveRoomEnd(int result, NOVA::CMsgPara* para) override {
    const auto* raw = dynamic_cast<const NOVA::CUnknowMsgPara*>(para);
    got.push_back(std::to_string(result) + ":" +
                  (raw ? std::string(raw->GetData(), static_cast<size_t>(raw->GetLength())) : "?"));
  }
  std::vector<std::string> got;
};

class LeaveRoomTransactionTest : public nettest::NetFixture {
protected:
  LeaveRoomTransactionTest() {
    Data()->m_userInfo.strKey = kLeaveRoomSessionKey;
    Data()->m_loginResult.nAccountType = 4;
    Data()->m_userInfo.nRoomStatus = 3;
    Manager()->SetKeyEventHandler(&handler);
    Manager()->RegisterNotifyMsgID(Leave(), 15802);
    pumped = {&peer};
  }
  ~LeaveRoomTransactionTest() override { Manager()->SetKeyEventHandler(nullptr); }
  NOVA::CTransactionManager* Manager() { return NOVA::CTransactionManager::GetInstance(); }
  CLeaveRoomTransaction* Leave() { return CLeaveRoomTransaction::GetInstance(); }
  NOVA::ISvrConnect* Game() { return Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR); }
  void EnterRoom() {
    ASSERT_TRUE(ConnectGamePeer(peer.Port()));
    Data()->m_userInfo.nRoomStatus = 4;
    Data()->m_userInfo.nTableId = 3;
  }

  LeaveRoomKeyHandler handler;
  peers::CGamePeer peer{kLeaveRoomSessionKey};
};

TEST_F(LeaveRoomTransactionTest, OutsideARoomNothingHappens) {
  EXPECT_EQ(Leave()->LeaveRoom(), 123070027);
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 3);
}

TEST_F(LeaveRoomTransactionTest, TheLogoutReplyEndsTheRoomAndReachesTheHandler) {
  EnterRoom();
  const std::string reply = Be16(10) + Be32(0) + Be16(0) + Be16(7);
  peer.SetReply(15802, reply);
  ASSERT_EQ(Leave()->LeaveRoom(), 0);
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 2);
  ASSERT_TRUE(PumpUntil([&] { return handler.got.size() == 1; }));
  EXPECT_EQ(handler.got[0], "0:" + reply);
  ASSERT_EQ(peer.Requests().size(), 1u);
  EXPECT_EQ(peer.Requests()[0].msgId, 15802);
  EXPECT_EQ(peer.Requests()[0].para, Be16(4) + Be16(0));
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 1);
  EXPECT_EQ(Data()->m_userInfo.nTableId, -1);
  EXPECT_FALSE(Game()->IsConnected());
}

TEST_F(LeaveRoomTransactionTest, AZeroLeaveTimeOutClosesAtOnceWithoutTellingTheGameSide) {
  EnterRoom();
  Data()->m_svrConfig.dwLeaveRoomTimeout = 0;
  ASSERT_EQ(Leave()->LeaveRoom(), 0);
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 1);
  EXPECT_FALSE(Game()->IsConnected());
  ASSERT_TRUE(PumpUntil([&] { return peer.Requests().size() == 1; })) << "the logout went out";
  for (int i = 0; i < 20; ++i) Pump();
  EXPECT_TRUE(handler.got.empty());
}

TEST_F(LeaveRoomTransactionTest, TheServersOwnLogoutResetsTheRoomAndPassesItsPara) {
  EnterRoom();
  const std::string para = Be16(12) + Be32(5) + Be16(2) + "ko" + Be16(0);
  peer.Push(15802, para);
  ASSERT_TRUE(PumpUntil([&] { return handler.got.size() == 1; }));
  EXPECT_EQ(handler.got[0], "0:" + para);
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 1);
  EXPECT_FALSE(Game()->IsConnected());
}

TEST_F(LeaveRoomTransactionTest, AFailedSendStillEndsTheRoomWithAnEmptyReply) {
  Data()->m_userInfo.nRoomStatus = 4;  // no connection: the send fails
  ASSERT_EQ(Leave()->LeaveRoom(), 0);
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 1);
  ASSERT_EQ(handler.got.size(), 1u);
  EXPECT_EQ(handler.got[0], "0:" + Be16(10) + Be32(0) + Be16(0) + Be16(0));
  ASSERT_FALSE(transactions.monitor.reported.empty());
  EXPECT_EQ(transactions.monitor.reported.back().extra, "Requset Send Failed");
}

}  // namespace
