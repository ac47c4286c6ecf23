// The mission-service login and logout against the loopback directory peer: refused before
// the directory login, the request fields in wire order, and the one log line of each reply.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sdk/Transaction/DirectoryLinkFixture.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/OtherTransaction/MissionLoginTransaction.h"
#include "sdk/Transaction/OtherTransaction/MissionLogoutTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "support/DeviceVersion.h"
#include "support/LogCapture.h"

namespace {

using gamebytes::Be16;
using gamebytes::Be32;
using gamebytes::Para;

constexpr char kMissionSessionKey[] = "missionsession01";
constexpr uint32_t kUin = 0x0A0B0C0D;
constexpr uint32_t kMissionClientType = 32;

class MissionTransactionTest : public dirtest::DirectoryLinkFixture {
protected:
  MissionTransactionTest() : DirectoryLinkFixture(kMissionSessionKey) {
    Data()->m_loginResult.dwUin = kUin;
    Data()->m_userInfo.dwClientType = kMissionClientType;
  }
  NOVA::CMissionLoginTransaction* Login() { return NOVA::CMissionLoginTransaction::GetInstance(); }
  NOVA::CMissionLogoutTransaction* Logout() { return NOVA::CMissionLogoutTransaction::GetInstance(); }

  lmtest::ScopedDeviceVersion device{"2.5.13"};  // the client version the requests carry
};

TEST_F(MissionTransactionTest, BothAreRefusedBeforeTheDirectoryLogin) {
  lmtest::LogCapture capture;
  for (int stage : {1, 2}) {
    Data()->m_userInfo.nLoginStage = stage;
    EXPECT_EQ(123040010, Login()->MissionLogin()) << stage;
    EXPECT_EQ(123040010, Logout()->MissionLogout()) << stage;
  }
  EXPECT_EQ(4u, capture.count("SendMsg2Heron in error stage."));
}

TEST_F(MissionTransactionTest, RequestsCarryTheirFieldsInWireOrder) {
  ConnectDirectory();
  lmtest::LogCapture capture;
  ASSERT_EQ(0, Login()->MissionLogin());
  ASSERT_EQ(0, Logout()->MissionLogout());
  ASSERT_TRUE(PumpUntil([&] { return LastSent(7301) && LastSent(7302); }));

  const peers::PeerPacket* login = LastSent(7301);
  EXPECT_EQ(0, login->msgType);
  EXPECT_EQ(0, login->flag1);
  EXPECT_EQ(73, login->flag2);
  // uin, transparent 0, client type, version 2.5.13, flag 0, ability set 0
  EXPECT_EQ(Para(Be32(kUin) + Be32(0) + Be32(kMissionClientType) + Be32(33882125) + Be32(0) + Be32(0)), login->para);
  EXPECT_EQ(1u, capture.count("versionNum:33882125,"));

  const peers::PeerPacket* logout = LastSent(7302);
  EXPECT_EQ(0, logout->msgType);
  EXPECT_EQ(73, logout->flag2);
  EXPECT_EQ(Para(Be32(kUin) + Be32(0) + Be32(0)), logout->para);  // uin, transparent, flag
}

TEST_F(MissionTransactionTest, RepliesAreOnlyLoggedWhateverTheirResult) {
  ConnectDirectory();
  const std::string refusedReply = Para(Be16(0xFFFE) + Be32(kUin) + Be32(0));  // nResultID -2
  directory.SetReply(7301, refusedReply);
  directory.SetReply(7302, Para(Be16(0) + Be32(kUin) + Be32(0)));
  lmtest::LogCapture capture;
  ASSERT_EQ(0, Login()->MissionLogin());
  ASSERT_EQ(0, Logout()->MissionLogout());
  ASSERT_TRUE(PumpUntil([&] { return capture.count("nResultID = ") == 2; }));
  EXPECT_EQ(1u, capture.count("nResultID = -2, dwUin = " + std::to_string(kUin)));
  EXPECT_EQ(1u, capture.count("nResultID = 0, dwUin = " + std::to_string(kUin)));
  EXPECT_EQ(0u, capture.count("eErrorCode:"));
  EXPECT_EQ(0u, NOVA::CTransactionManager::GetInstance()->PendingCount());
}

TEST_F(MissionTransactionTest, ASilentServerTimesOutWithTheDirectoryProtocolTimeOut) {
  ConnectDirectory();
  Data()->m_svrConfig.dwHeronProtocolTimeout = 3000;
  lmtest::LogCapture capture;
  ASSERT_EQ(0, Login()->MissionLogin());
  ASSERT_TRUE(PumpUntil([&] { return LastSent(7301) != nullptr; }));
  clock.advance(2999);
  Pump();
  EXPECT_EQ(0u, capture.count("eErrorCode:"));
  clock.advance(1);
  ASSERT_TRUE(PumpUntil([&] { return capture.count("eErrorCode:123060011, pMsgPara = ") == 1; }));
  EXPECT_EQ(1u, capture.count("(nil)") + capture.count("pMsgPara = 0x0"));
}

TEST_F(MissionTransactionTest, OnlyTheTransactionsOwnReplyIsLogged) {
  lmtest::LogCapture capture;
  NOVA::CMsg other;
  other.m_stHead.shMsgID = 7302;
  EXPECT_TRUE(Login()->OnRecvMsg(0, &other));
  EXPECT_TRUE(Login()->OnRecvMsg(0, nullptr));
  NOVA::CMsg own;
  own.m_stHead.shMsgID = 7301;
  EXPECT_TRUE(Login()->OnRecvMsg(123060014, &own));
  EXPECT_EQ(1u, capture.count("eErrorCode:"));
  EXPECT_EQ(1u, capture.count("eErrorCode:123060014"));
}

}  // namespace
