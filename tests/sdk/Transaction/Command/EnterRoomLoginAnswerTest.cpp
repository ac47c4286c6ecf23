// The room entry's gateway preamble on the wire of the loopback game peer, and the game
// server's login answer: dialog id and table kept on success, the lock kept when the server
// holds the player elsewhere, and cut or refused answers read as failed logins.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gen/sdk/BookRouter/BookRouterPara.h"
#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "gen/sdk/UnlockSvr/UnlockMsgPara.h"
#include "sdk/Network/NetFixture.h"
#include "sdk/Network/Svr/GameSvrConnect.h"
#include "sdk/Transaction/Command/EnterRoomCommand.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/UnknowMsgPara.h"

namespace {

using NOVA::CEnterRoomCommand;

constexpr char kSessionKey[] = "gamesessionkey01";

template <class T>
void AddTlv(NOVAPARA::CResponseLoginRZPara& reply, uint16_t type, T& value) {
  char buffer[T::kMaxPackedSize + 1];
  uint32_t used = 0;
  ASSERT_EQ(value.pack(buffer, sizeof buffer, &used, 1), 0);
  reply.astTLVs[reply.nTLVNum++].setValue(type, buffer, static_cast<uint16_t>(used));
}

// The answer's bytes, cut to keep bytes when keep is not negative.
std::string Bytes(NOVAPARA::CResponseLoginRZPara& reply, int keep = -1) {
  std::string buffer(32767, '\0');
  int16_t length = static_cast<int16_t>(buffer.size());
  EXPECT_EQ(reply.Pack(&buffer[0], length), 0);
  buffer.resize(static_cast<size_t>(length));
  if (keep >= 0) {
    buffer.resize(static_cast<size_t>(keep));
    buffer[0] = static_cast<char>(keep >> 8);
    buffer[1] = static_cast<char>(keep & 0xFF);
  }
  return buffer;
}

class EnterRoomLoginAnswerTest : public nettest::NetFixture {
protected:
  EnterRoomLoginAnswerTest() {
    Data()->m_userInfo.nGameSvrId = 12;
    Data()->m_userInfo.nRoomId = 34;
    Data()->m_userInfo.nRoomStatus = 3;
  }
  int Decode(const std::string& bytes) {
    NOVA::CUnknowMsgPara para;
    para.Unpack(bytes.data(), static_cast<int16_t>(bytes.size()));
    NOVA::CMsg msg;
    msg.m_stHead.shMsgID = 15801;
    msg.SetPara(&para);
    return CEnterRoomCommand::DecodeAndSaveRspLogin(3000, 0, &msg, nullptr);
  }
  const NOVA::CEnterRoomData& Entry() { return Data()->m_enterRoom; }
};

TEST_F(EnterRoomLoginAnswerTest, PreambleNamesTheServerBehindTheGateway) {
  Data()->m_userInfo.strKey = kSessionKey;
  Data()->m_loginResult.nAccountType = 4;
  Data()->m_userInfo.dwSceneId = 9;
  Data()->m_svrConfig.strGameGatewayHost = "gw";
  Data()->m_svrConfig.wGameGatewayPort = 8000;
  peers::CGamePeer peer{kSessionKey};
  pumped = {&peer};
  WriteGameSvrList(12, {"127.0.0.1"}, peer.Port());
  Net()->Init();
  ASSERT_EQ(Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->ConnectSvr(), 0);
  ASSERT_TRUE(PumpUntil([&] { return Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->IsConnected(); }));
  ASSERT_EQ(CEnterRoomCommand::SendGatewayPreamble(3000), 0);
  ASSERT_TRUE(PumpUntil([&] { return peer.Preambles().size() == 1; }));
  EXPECT_EQ(peer.Preambles()[0], "zpx_l7_forward\r\nHost: gamesvrid12.gw:8000\r\n\r\n");
  const auto& reported = transactions.monitor.reported.back();
  EXPECT_EQ(reported.id, 30003);
  EXPECT_EQ(reported.result, 0);
  EXPECT_EQ(reported.text, "A0=zpx_l7_forward Host: gamesvrid12.gw:8000");
}

TEST_F(EnterRoomLoginAnswerTest, AGatewayHostTooLongForThePreambleSendsNothing) {
  Data()->m_svrConfig.strGameGatewayHost = std::string(230, 'h');
  EXPECT_EQ(CEnterRoomCommand::SendGatewayPreamble(7000), 123070025);
  ASSERT_FALSE(transactions.monitor.reported.empty());
  EXPECT_EQ(transactions.monitor.reported.back().id, 70004);
  EXPECT_EQ(transactions.monitor.reported.back().result, 123070025);
  Data()->m_svrConfig.strGameGatewayHost = std::string(200, 'h');
  EXPECT_NE(CEnterRoomCommand::SendGatewayPreamble(7000), 123070025) << "fits: tried on the wire";
}

TEST_F(EnterRoomLoginAnswerTest, AGatewayHostWithALineBreakOrControlCharacterSendsNothing) {
  peers::CGamePeer peer{kSessionKey};
  pumped = {&peer};
  Data()->m_userInfo.strKey = kSessionKey;
  Data()->m_loginResult.nAccountType = 4;
  WriteGameSvrList(12, {"127.0.0.1"}, peer.Port());
  Net()->Init();
  ASSERT_EQ(Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->ConnectSvr(), 0);
  ASSERT_TRUE(PumpUntil([&] { return Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->IsConnected(); }));
  for (const std::string& host : {std::string("gw\r\nX-Evil: 1"), std::string("gw\nHost: other"), std::string("gw\rx"),
                                  std::string("gw\tx"), std::string("gw\0x", 4)}) {
    SCOPED_TRACE(host);
    Data()->m_svrConfig.strGameGatewayHost = host;
    EXPECT_EQ(CEnterRoomCommand::SendGatewayPreamble(7000), 123070025);
    EXPECT_EQ(transactions.monitor.reported.back().result, 123070025);
  }
  for (int i = 0; i < 20; ++i) Pump();
  EXPECT_TRUE(peer.Preambles().empty());
  Data()->m_svrConfig.strGameGatewayHost = "gw";
  Data()->m_svrConfig.wGameGatewayPort = 8000;
  Data()->m_userInfo.nGameSvrId = 12;
  ASSERT_EQ(CEnterRoomCommand::SendGatewayPreamble(7000), 0);
  ASSERT_TRUE(PumpUntil([&] { return peer.Preambles().size() == 1; }));
  EXPECT_EQ(peer.Preambles()[0], "zpx_l7_forward\r\nHost: gamesvrid12.gw:8000\r\n\r\n");
}

TEST_F(EnterRoomLoginAnswerTest, SuccessKeepsDialogTableAndCurrentRoomAndClearsTheLock) {
  Data()->m_enterRoom.bLocked = 1;
  NOVAPARA::CResponseLoginRZPara reply;
  reply.iResultID = 0;
  reply.dwDialogID = 0x12345;
  NOVAPARA::TGameSvrPlayerState state;
  state.nTableID = 77;
  AddTlv(reply, 10001, state);
  EXPECT_EQ(Decode(Bytes(reply)), 0);
  EXPECT_EQ(Data()->m_loginResult.nDialogId, 0x12345);
  EXPECT_EQ(Data()->m_userInfo.nTableId, 77);
  EXPECT_EQ(Data()->m_userInfo.nRoomValue1, 12);
  EXPECT_EQ(Data()->m_userInfo.nRoomValue2, 34);
  EXPECT_EQ(Entry().bLocked, 0);
  const auto& reported = transactions.monitor.reported.back();
  EXPECT_EQ(reported.id, 30005);
  EXPECT_EQ(reported.extra, "Protocol Rsp Success");
  EXPECT_EQ(reported.text, "A0=0&A1=12&A2=34&A3=-1");
}

TEST_F(EnterRoomLoginAnswerTest, RefusedAnswersTable) {
  struct Case {
    const char* name;
    int32_t resultId;
    bool withLock;
    bool cutBeforeDialog;
    int expected;
  };
  const Case kCases[] = {
      {"held with lock record", 10516, true, false, 123070033},
      {"held, other code", 10509, true, false, 123070033},
      {"10509 without lock record", 10509, false, false, 123070024},
      {"other refusal with lock record", 10500, true, false, 123070024},
      {"answer cut before the dialog id", 0, false, true, 123070024},
  };
  for (const Case& c : kCases) {
    Data()->m_enterRoom.bLocked = 0;
    Data()->m_loginResult.nDialogId = -1;
    NOVAPARA::CResponseLoginRZPara reply;
    reply.iResultID = c.resultId;
    reply.dwDialogID = 5;
    if (c.withLock) {
      NOVAPARA::TGameSvrLockInfo lock;
      lock.nLockType = 2;
      lock.nLockSvrID = 21;
      lock.nLockRoomID = 22;
      AddTlv(reply, 10009, lock);
    }
    EXPECT_EQ(Decode(Bytes(reply, c.cutBeforeDialog ? 8 : -1)), c.expected) << c.name;
    EXPECT_EQ(Data()->m_loginResult.nDialogId, -1) << c.name;
    EXPECT_EQ(transactions.monitor.reported.back().extra, "Protocol Rsp Err") << c.name;
    if (c.expected == 123070033) {
      EXPECT_EQ(Entry().bLocked, 1) << c.name;
      EXPECT_EQ(Entry().LockedType, 2);
      EXPECT_EQ(Entry().LockedSvrId, 21);
      EXPECT_EQ(Entry().LockedRommId, 22);
      EXPECT_EQ(transactions.monitor.reported.back().text, "A0=" + std::to_string(c.resultId) + "&A1=12&A2=34&A3=21");
    } else {
      EXPECT_EQ(Entry().bLocked, 0) << c.name;
    }
  }
}

TEST_F(EnterRoomLoginAnswerTest, ATransportErrorIsReportedAsItCame) {
  EXPECT_EQ(CEnterRoomCommand::DecodeAndSaveRspLogin(7000, 123040017, nullptr, nullptr), 123040017);
  EXPECT_EQ(transactions.monitor.reported.back().id, 70006);
  EXPECT_EQ(transactions.monitor.reported.back().text, "A1=12&A2=34");
}

TEST_F(EnterRoomLoginAnswerTest, WaitedRepliesGetTheirClasses) {
  EXPECT_NE(dynamic_cast<UnlockSvr::CRspUnlock*>(CEnterRoomCommand::CreateMsgPara(2053).get()), nullptr);
  EXPECT_NE(dynamic_cast<BookRouter::CRspBookPara*>(CEnterRoomCommand::CreateMsgPara(7601).get()), nullptr);
  EXPECT_NE(dynamic_cast<NOVA::CUnknowMsgPara*>(CEnterRoomCommand::CreateMsgPara(15801).get()), nullptr);
  EXPECT_EQ(CEnterRoomCommand::CreateMsgPara(15802), nullptr);
}

}  // namespace
