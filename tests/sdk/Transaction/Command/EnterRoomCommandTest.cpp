// Room-entry requests: the route booking and the game-server login as they leave for the game
// server, their extras, the monitor events and the failure reports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../SdkFakes.h"
#include "gen/sdk/BookRouter/BookRouterPara.h"
#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "platform/ApnAdapter.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Transaction/Command/EnterRoomCommand.h"

namespace {

using NOVA::CEnterRoomCommand;
using sdktest::RecordingTransaction;

uint16_t EnterRoomU16(const char* p) {
  return static_cast<uint16_t>((static_cast<uint8_t>(p[0]) << 8) | static_cast<uint8_t>(p[1]));
}

class EnterRoomCommandTest : public sdktest::SdkFixture {
protected:
  EnterRoomCommandTest() {
    Data()->m_loginResult.dwUin = 4001;
    Data()->m_loginResult.nAccountType = 2;
    Data()->m_loginResult.strAccountTexts[0] = "OPENID-1";
    Data()->m_loginResult.profile.cSex = 'F';
    Data()->m_loginResult.profile.strAvatar = "http://pic.example.com/a.png";
    Data()->m_userInfo.nGameSvrId = 12;
    Data()->m_userInfo.nRoomId = 5;
    Data()->m_userInfo.dwClientType = 32;
    Data()->m_userInfo.strChannelId = "10027";
    Data()->m_svrAddr.strGameSvrIp = "10.0.0.8";
    Data()->m_svrAddr.wGameSvrPort = 8000;
  }

  // The login request of the last message sent on the game connection.
  std::unique_ptr<NOVAPARA::CRequestLoginRZPara> SentLogin() {
    const sdktest::SentMsg& sent = conn[1]->sent.back();
    EXPECT_EQ(0, sent.packResult);
    auto para = std::make_unique<NOVAPARA::CRequestLoginRZPara>();
    const std::string body = sent.bytes.substr(14);
    EXPECT_EQ(0, para->Unpack(body.data(), static_cast<int16_t>(body.size())));
    return para;
  }

  sdktest::RecordingMonitor& monitor = transactions.monitor;
  RecordingTransaction cb;
};

TEST_F(EnterRoomCommandTest, BookRouteRequest) {
  ASSERT_EQ(0, CEnterRoomCommand::RequestBookRouter(&cb, 3000));
  ASSERT_EQ(1u, conn[1]->sent.size());
  const sdktest::SentMsg& sent = conn[1]->sent[0];
  EXPECT_EQ(7601, sent.id);
  EXPECT_EQ(2, sent.type);
  EXPECT_EQ(0, sent.flag1);
  EXPECT_EQ(1, sent.flag2);
  EXPECT_EQ(0xFFFF, sent.dialog);
  // Body: length 18, uin, time 0, route type 1, route length 4, server type 0, server 12.
  const std::string kBody("\x00\x12\x00\x00\x0f\xa1\x00\x00\x00\x00\x00\x01\x00\x04\x00\x00\x00\x0c", 18);
  EXPECT_EQ(kBody, sent.bytes.substr(14));
  ASSERT_EQ(1u, monitor.started.size());
  EXPECT_EQ(3000, monitor.started[0].type);
  EXPECT_EQ(30004, monitor.started[0].id);
  EXPECT_EQ("10.0.0.8", monitor.started[0].extra);
  EXPECT_EQ(8000, monitor.started[0].timeout);
  EXPECT_TRUE(monitor.reported.empty());
  EXPECT_EQ(1u, Manager()->PendingCount());
  Advance(8000);
  ASSERT_EQ(1u, cb.received.size());
  EXPECT_EQ(NOVA::TRANS_TIMEOUT, cb.received[0].result);
}

TEST_F(EnterRoomCommandTest, MonitorIdsByMonitorType) {
  struct Case {
    int type;
    int bookId;
    int loginId;
  };
  const Case kCases[] = {{3000, 30004, 30005}, {7000, 70005, 70006}, {4000, 70005, 70006}};
  for (const auto& c : kCases) {
    monitor.started.clear();
    ASSERT_EQ(0, CEnterRoomCommand::RequestBookRouter(&cb, c.type));
    ASSERT_EQ(0, CEnterRoomCommand::RequestLogin(&cb, c.type));
    ASSERT_EQ(2u, monitor.started.size());
    EXPECT_EQ(c.bookId, monitor.started[0].id) << c.type;
    EXPECT_EQ(c.loginId, monitor.started[1].id) << c.type;
    EXPECT_EQ(c.type, monitor.started[1].type);
  }
}

TEST_F(EnterRoomCommandTest, LoginNickNamesAreCutAt64Bytes) {
  struct Case {
    std::string nick;
    int16_t length;
    std::string bytes;
  };
  const std::string n63(63, 'a'), n64(64, 'b'), n70(70, 'c');
  const Case kCases[] = {
      {"", 1, std::string(1, '\0')},
      {n63, 64, n63 + std::string(1, '\0')},
      {n64, 64, n64},
      {n70, 64, n70.substr(0, 64)},
  };
  for (const auto& c : kCases) {
    Data()->m_loginResult.profile.strNickName = c.nick;
    ASSERT_EQ(0, CEnterRoomCommand::RequestLogin(&cb, 3000));
    auto login = SentLogin();
    EXPECT_EQ(c.length, login->stUserInfo.nNickLen) << c.nick.size();
    EXPECT_EQ(c.bytes, std::string(login->stUserInfo.szNick, static_cast<size_t>(c.length)));
  }
}

TEST_F(EnterRoomCommandTest, LoginCarriesThePlayerAndItsExtras) {
  Data()->m_enterRoom.nReqKind = 0x1000 | 3;
  Data()->m_enterRoom.nReqValue = 77;
  NOVAPARA::NOVATLV stored[2];
  stored[0].setValue(900, "xy", 2);
  stored[1].setValue(901, "z", 1);
  Data()->m_enterRoom.SetTLVs(2, stored);

  ASSERT_EQ(0, CEnterRoomCommand::RequestLogin(&cb, 3000));
  const sdktest::SentMsg& sent = conn[1]->sent.back();
  EXPECT_EQ(15801, sent.id);
  EXPECT_EQ(0, sent.type);
  EXPECT_EQ(0, sent.flag1);
  EXPECT_EQ(1, sent.flag2);
  auto login = SentLogin();
  EXPECT_EQ(4001u, login->dwUin);
  EXPECT_EQ(5, login->iRoomID);
  const NOVAPARA::TGameSvrUserInfo& info = login->stUserInfo;
  EXPECT_EQ('F', info.chGender);
  EXPECT_EQ(2, info.nAccountType);
  EXPECT_EQ(32, info.nClientType);
  NOVA::IApnAdapter* adapter = NOVA::LMApnManager::GetInstance()->GetAdapter();
  EXPECT_EQ(adapter ? adapter->GetApnType() : 5, info.nNetType);
  EXPECT_EQ(10027, info.iExtNumber);
  EXPECT_EQ(static_cast<uint32_t>(NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber()), info.dwClientVersion);
  EXPECT_EQ("OPENID-1", std::string(info.szOpenID, static_cast<size_t>(info.nOpenIDLen)));
  EXPECT_EQ("http://pic.example.com/a.png", std::string(info.szHeadUrl, static_cast<size_t>(info.nHeadUrlLen)));

  ASSERT_EQ(5, login->nTLVNum);
  const NOVAPARA::NOVATLV* t = login->astTLVs;
  EXPECT_EQ(10012, t[0].type());
  ASSERT_EQ(8, t[0].length());
  EXPECT_EQ(std::string("\x00\x00\x00\x4d\x00\x00\x10\x03", 8), std::string(t[0].value(), 8));

  EXPECT_EQ(5, t[1].type());
  const std::string mac = NOVA::LMDeviceInfo::GetInstance()->GetMacAddress();
  ASSERT_EQ(2 + std::min<size_t>(mac.size(), 128), t[1].length());
  EXPECT_EQ(std::min<size_t>(mac.size(), 128), EnterRoomU16(t[1].value()));

  EXPECT_EQ(7, t[2].type());
  const std::string pair = std::string("\x00\x08", 2) + "10.0.0.8" + std::string("\x1f\x40", 2);
  EXPECT_EQ(pair + pair, std::string(t[2].value(), t[2].length()));

  EXPECT_EQ(900, t[3].type());
  EXPECT_EQ("xy", std::string(t[3].value(), 2));
  EXPECT_EQ(901, t[4].type());
}

TEST_F(EnterRoomCommandTest, LongAddressIsCutAndStoredExtrasStopAt26) {
  Data()->m_svrAddr.strGameSvrIp = std::string(60, '9');
  NOVAPARA::NOVATLV stored[32];
  for (int i = 0; i < 32; ++i) stored[i].setValue(static_cast<uint16_t>(1000 + i), "v", 1);
  Data()->m_enterRoom.SetTLVs(32, stored);
  ASSERT_EQ(0, CEnterRoomCommand::RequestLogin(&cb, 3000));
  auto login = SentLogin();
  ASSERT_EQ(29, login->nTLVNum);
  EXPECT_EQ(1025, login->astTLVs[28].type());
  const NOVAPARA::NOVATLV& address = login->astTLVs[2];
  ASSERT_EQ(2 * (2 + 48 + 2), address.length());
  EXPECT_EQ(48, EnterRoomU16(address.value()));
}

TEST_F(EnterRoomCommandTest, SecondLoginReplacesThePendingOne) {
  RecordingTransaction first;
  ASSERT_EQ(0, CEnterRoomCommand::RequestLogin(&first, 3000));
  ASSERT_EQ(0, CEnterRoomCommand::RequestLogin(&cb, 3000));
  EXPECT_EQ(1u, Manager()->PendingCount());
  NOVA::CMsg reply;
  reply.m_stHead.shMsgID = 15801;
  reply.m_stHead.shMsgType = 1;
  Manager()->OnSvrRecvMsg(1, 0, &reply);
  EXPECT_TRUE(first.received.empty());
  ASSERT_EQ(1u, cb.received.size());
  EXPECT_EQ(1u, cb.received[0].sequence);
  Advance(8000);  // the first attempt's timer finds nothing
  EXPECT_TRUE(first.received.empty());
}

TEST_F(EnterRoomCommandTest, FailedSendsAreReportedAtOnce) {
  conn[1]->sendResult = NOVA::SVR_CONNECT_NOT_ATTACHED;
  EXPECT_EQ(NOVA::SVR_CONNECT_NOT_ATTACHED, CEnterRoomCommand::RequestBookRouter(&cb, 3000));
  EXPECT_EQ(NOVA::SVR_CONNECT_NOT_ATTACHED, CEnterRoomCommand::RequestLogin(&cb, 7000));
  ASSERT_EQ(2u, monitor.reported.size());
  EXPECT_EQ(30004, monitor.reported[0].id);
  EXPECT_EQ(NOVA::SVR_CONNECT_NOT_ATTACHED, monitor.reported[0].result);
  EXPECT_EQ("Request Send Failed", monitor.reported[0].extra);
  EXPECT_EQ("A0=12", monitor.reported[0].text);
  EXPECT_EQ(70006, monitor.reported[1].id);
  EXPECT_EQ("Requset Send Failed", monitor.reported[1].extra);
  EXPECT_EQ("A1=12&A2=5", monitor.reported[1].text);
  EXPECT_EQ(0u, Manager()->PendingCount());
}

}  // namespace
