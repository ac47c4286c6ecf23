// The game-server connection against the loopback game peer: the walk through the target
// server's addresses, the reports of a missing address, game messages that never queue, the
// head's dialog id and ticket, wrapper messages cut into their messages, and the reconnect
// after the server closes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Network/NetFixture.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Network/Svr/GameSvrConnect.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace {

using gamebytes::Be16;
using gamebytes::Para;

using NOVA::CMsg;

// Given both to the peer and to the user data, so the two ends work with the same key and the peer
// can check the bodies it gets.
constexpr char kGameSvrConnectSessionKey[] = "gamesessionkey01";
constexpr int16_t kServerId = 12;

// A whole SDK message as the wrapper carries it: the 14-byte head and the para bytes.
std::string Carried(uint16_t msgId, const std::string& para) {
  // The parts add up to the 14 bytes of the head: 2 + 2 + 4 + 2 + 2 + 2. The para follows
  // directly, without a length between them.
  std::string m = Be16(msgId) + Be16(2) + std::string(4, '\0') + std::string(2, '\0') + Be16(0) + Be16(0xFFFF);
  return m + para;
}

// The para of a wrapper carrying a game-data notification, a room event and a logout reply.
std::string WrapperOfThree() {
  // A count, then each message behind its own two-byte length. Para adds two bytes to its text, so
  // "seat2" makes 14 + 7 = 21 bytes, 23 with the length; the body is 2 + 23 + 23 + 22 = 70.
  std::string body = Be16(3);
  for (const std::string& one :
       {Carried(15815, Para("seat2")), Carried(15809, Para("event")), Carried(15802, Para("left"))}) {
    body += Be16(one.size()) + one;
  }
  // The outer length counts its own two bytes as well: 72 for a body of 70.
  return Be16(body.size() + 2) + body;
}

// A message of the id whose para is the text as raw bytes.
void RawMessage(CMsg& msg, NOVA::CUnknowMsgPara& para, uint16_t msgId, const std::string& text) {
  const std::string bytes = Para(text);
  para.Unpack(bytes.data(), static_cast<int16_t>(bytes.size()));
  msg.m_stHead.shMsgID = msgId;
  // The message gets a pointer to the caller's para, so that object must stay alive until the
  // message is sent. Sending takes it out of the message, so a second send needs SetPara again.
  msg.SetPara(&para);
}

// Keeps the notifications it is routed, with their raw para text.
class Listener : public NOVA::IBaseTransaction {
public:
  bool OnRecvMsg(int result, CMsg* msg) override {
    std::string body;
    if (const auto* raw = dynamic_cast<const NOVA::CUnknowMsgPara*>(msg->GetPara())) {
      // Skips the two bytes that Para puts before the text. If the para is missing or of another
      // type the cast gives null and the body stays empty.
      body.assign(raw->GetData() + 2, static_cast<size_t>(raw->GetLength()) - 2);
    }
    got.push_back(std::to_string(msg->m_stHead.shMsgID) + ":" + std::to_string(result) + ":" + body);
    return true;
  }
  // Raw paras for all ids, so the bytes of any message arrive undecoded and can be compared as
  // text.
  std::unique_ptr<NOVA::CMsgPara> CreateMsgPara(uint16_t) override { return std::make_unique<NOVA::CUnknowMsgPara>(); }
  std::vector<std::string> got;
};

// A listener that closes the game connection when it is told the message of one id.
class ClosingListener : public Listener {
public:
  bool OnRecvMsg(int result, CMsg* msg) override {
    // Recorded before the close, so the closing message itself is in the list and a test can tell
    // it from those after it.
    Listener::OnRecvMsg(result, msg);
    if (msg->m_stHead.shMsgID == closeOn)
      NOVA::CNOVANetManager::GetInstance()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->Close();
    return true;
  }
  // 0 matches none of the ids used here, so the listener closes nothing until a test sets this.
  uint16_t closeOn = 0;
};

class GameSvrConnectTest : public nettest::NetFixture {
protected:
  GameSvrConnectTest() {
    Data()->m_userInfo.strKey = kGameSvrConnectSessionKey;
    Data()->m_loginResult.nAccountType = 4;
    Data()->m_userInfo.nGameSvrId = kServerId;
    Data()->m_userInfo.nRoomStatus = 3;
    Data()->m_userInfo.dwSceneId = 9;  // a quick entry waits for the connection
    Net()->Init();
    // Comes after strKey is set above; refreshed earlier, the connection would not work with the
    // key the peer was given.
    Game()->RefreshCipherKey();
    pumped = {&peer};
  }
  NOVA::CGameSvrConnect* Game() {
    return static_cast<NOVA::CGameSvrConnect*>(Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR));
  }
  void WriteGameList(const std::vector<std::string>& hosts, uint16_t port) { WriteGameSvrList(kServerId, hosts, port); }
  std::vector<std::string> StartedHosts() {
    std::vector<std::string> hosts;
    // One entry for each started attempt, so an address tried again appears again.
    for (const auto& started : transactions.monitor.started) hosts.push_back(started.extra);
    return hosts;
  }
  void ConnectToPeer() {
    WriteGameList({"127.0.0.1"}, peer.Port());
    ASSERT_EQ(Game()->ConnectSvr(), 0);
    // ConnectSvr returning 0 only means that the attempt has begun; the logged call with result 0
    // is the sign that the connection stands.
    ASSERT_TRUE(PumpUntil([&] { return Logged("Quick.OnGameSvrConnected(0)"); }));
    // Five bytes: the x and two line ends. It goes out before any message, and the peer keeps it
    // apart from the requests, as a preamble.
    ASSERT_EQ(Game()->SendData("x\r\n\r\n", 5), 0);  // the gateway's forwarding text
  }

  peers::CGamePeer peer{kGameSvrConnectSessionKey};
};

TEST_F(GameSvrConnectTest, NoTargetServerReportsBothEventsWithoutConnecting) {
  Data()->m_userInfo.nGameSvrId = -1;
  EXPECT_EQ(Game()->ConnectSvr(), 123040014);
  ASSERT_EQ(transactions.monitor.plain.size(), 2u);
  // bGot is 1 here although there is no target, and 0 for an id that the list lacks, as in the
  // next test. So the field separates the two causes behind the same error code.
  EXPECT_EQ(transactions.monitor.plain[0], "ReportMonitor(8000,80002,0,0,123040014,,RoomStatus=3&serverID=-1&bGot=1,)");
  // rfind with position 0 can match at the start only, so this checks the prefix and leaves the
  // rest of the report open.
  EXPECT_EQ(transactions.monitor.plain[1].rfind("ReportMonitor(8000,80004,0,0,123040014,,", 0), 0u);
  EXPECT_TRUE(transactions.monitor.started.empty());
  EXPECT_EQ(peer.AcceptedCount(), 0u);
}

TEST_F(GameSvrConnectTest, AServerMissingFromTheListReportsNoAddress) {
  WriteGameList({"127.0.0.1"}, peer.Port());
  Data()->m_userInfo.nGameSvrId = 44;
  EXPECT_EQ(Game()->ConnectSvr(), 123040014);
  ASSERT_EQ(transactions.monitor.plain.size(), 2u);
  EXPECT_EQ(transactions.monitor.plain[0], "ReportMonitor(8000,80002,0,0,123040014,,RoomStatus=3&serverID=44&bGot=0,)");
}

TEST_F(GameSvrConnectTest, ARefusedFirstAddressGivesWayToTheSecond) {
  // The peer listens on 127.0.0.1 only, so the same port on 127.0.0.2 refuses.
  WriteGameList({"127.0.0.2", "127.0.0.1"}, peer.Port());
  ASSERT_EQ(Game()->ConnectSvr(), 0);
  ASSERT_TRUE(PumpUntil([&] { return Logged("Quick.OnGameSvrConnected(0)"); }));
  EXPECT_EQ(StartedHosts(), (std::vector<std::string>{"127.0.0.2", "127.0.0.1"}));
  // Two attempts but one accept: the first address was refused before the peer saw anything.
  EXPECT_EQ(peer.AcceptedCount(), 1u);
  // The stored address is the one that answered, not the first of the list.
  EXPECT_EQ(Data()->m_svrAddr.strGameSvrIp, "127.0.0.1");
  EXPECT_EQ(Data()->m_svrAddr.wGameSvrPort, peer.Port());
  ASSERT_EQ(transactions.monitor.reported.size(), 2u);
  EXPECT_EQ(transactions.monitor.reported[0].type, 3000);
  EXPECT_EQ(transactions.monitor.reported[0].id, 30002);
  EXPECT_NE(transactions.monitor.reported[0].result, 0);
  EXPECT_EQ(transactions.monitor.reported[1].result, 0);
  // ConnectRetryNum is already 1 in this report: going on to the next address counts as a retry.
  EXPECT_EQ(transactions.monitor.reported[1].text.rfind("ConnectSourceType=0&ConnectRetryNum=1", 0), 0u);
}

TEST_F(GameSvrConnectTest, BothAddressesRefusedClearTheMarksAndReportTheFailure) {
  peers::CRefusedPort refused;
  WriteGameList({"127.0.0.2", "127.0.0.3"}, refused.Port());
  Data()->m_svrConfig.dwHeronRetryCount = 3;
  ASSERT_EQ(Game()->ConnectSvr(), 0);
  ASSERT_TRUE(PumpUntil([&] { return Logged("Quick.OnGameSvrConnected(123040018)"); }));
  // Two addresses and four attempts: .2 and .3 are marked as tried one after the other, then both
  // are marked and the list falls back to .2 for the last two.
  EXPECT_EQ(StartedHosts(), (std::vector<std::string>{"127.0.0.2", "127.0.0.3", "127.0.0.2", "127.0.0.2"}))
      << "first attempt and three retries; with all tried the list gives its first again";
  for (const auto& address : Data()->m_svrConfig.gameSvrs.at(kServerId).addresses) {
    // The marks must go when the walk ends in failure; left in place, the next connect would find
    // all addresses tried and never get to .3.
    EXPECT_EQ(address.tried, 0) << address.ip;
  }
  EXPECT_EQ(Game()->GetRetryCount(), 0);
}

TEST_F(GameSvrConnectTest, ReconnectsOnlyWhileARoomEntryRunsOrARoomIsHeld) {
  // Neither status 3, the fixture's room entry, nor 4, in a room, so even a call with true is
  // refused and no connection is started.
  Data()->m_userInfo.nRoomStatus = 2;
  EXPECT_EQ(Game()->CheckAndReconnect(true), 123070027);
  EXPECT_EQ(Game()->ReconnectSvr(true), 123070027);
  EXPECT_EQ(peer.AcceptedCount(), 0u);
}

TEST_F(GameSvrConnectTest, GameMessagesNeverQueueAndCarryTheDialogIdAndAskedTicket) {
  CMsg msg;
  NOVA::CUnknowMsgPara para;
  RawMessage(msg, para, 15813, "hi");
  EXPECT_EQ(Game()->SendMsg(&msg, false), 123040010);
  // The message was refused and not kept, so the connection made below must not send it later. The
  // count of two requests further down depends on that.
  EXPECT_EQ(Game()->PendingCount(), 0u);

  ConnectToPeer();
  const char ticket[] = "game-ticket";
  // Eleven bytes without the terminating zero; the length is stored beside them, so the ticket is
  // not read as a C string.
  std::memcpy(Data()->m_loginResult.connKey, ticket, sizeof ticket - 1);
  Data()->m_loginResult.nConnKeyLen = sizeof ticket - 1;
  Data()->m_loginResult.nDialogId = 4321;
  Data()->m_loginResult.dwUin = 99;
  Data()->m_userInfo.nRoomStatus = 4;  // in a room the head's dialog comes from the login
  ASSERT_EQ(Game()->SendMsg(&msg, false), 0);
  msg.SetPara(&para);  // sending consumed it
  ASSERT_EQ(Game()->SendMsg(&msg, true), 0);
  ASSERT_TRUE(PumpUntil([&] { return peer.Requests().size() == 2; }));
  // One preamble for two messages: the text is sent once per connection, not before each message.
  ASSERT_EQ(peer.Preambles().size(), 1u);
  for (const peers::PeerPacket& r : peer.Requests()) {
    EXPECT_TRUE(r.bodyOk);
    EXPECT_EQ(r.msgId, 15813);
    EXPECT_EQ(r.para, Para("hi"));
    EXPECT_EQ(r.dialogId, 4321);
    EXPECT_EQ(r.sessionId, 4321u);
    EXPECT_EQ(r.uin, 99u);
  }
  EXPECT_EQ(peer.Requests()[0].ext, "");
  // The tickets differ although both sends used the same message and login data: the second
  // argument of SendMsg decides.
  EXPECT_EQ(peer.Requests()[1].ext, "game-ticket");
}

TEST_F(GameSvrConnectTest, AWrapperOfThreeGivesThreeMessagesInOrder) {
  ConnectToPeer();
  Listener listener;
  auto* manager = NOVA::CTransactionManager::GetInstance();
  // The wrapper's own id, 15814, is not registered, so whatever the listener gets must have been
  // cut out of it.
  for (uint16_t id : {15815, 15809, 15802}) manager->RegisterNotifyMsgID(&listener, id);
  peer.Push(15814, WrapperOfThree());
  ASSERT_TRUE(PumpUntil([&] { return listener.got.size() == 3; }));
  EXPECT_EQ(listener.got, (std::vector<std::string>{"15815:0:seat2", "15809:0:event", "15802:0:left"}));
  // The manager keeps a pointer to the listener, which is a local object, so it has to be taken
  // out before the test returns.
  manager->UnregisterNotifyHandler(&listener);
}

// A carried message whose receiver closes the connection is the last one handed on.
TEST_F(GameSvrConnectTest, AWrapperStopsAtTheMessageWhoseReceiverClosesTheConnection) {
  ConnectToPeer();
  ClosingListener listener;
  listener.closeOn = 15809;
  auto* manager = NOVA::CTransactionManager::GetInstance();
  for (uint16_t id : {15815, 15809, 15802}) manager->RegisterNotifyMsgID(&listener, id);
  peer.Push(15814, WrapperOfThree());
  ASSERT_TRUE(PumpUntil([&] { return listener.got.size() >= 2; }));
  // The wait above ends with the second message. These extra pumps give a wrongly delivered third
  // one the time to show up before the list is compared.
  for (int i = 0; i < 5; ++i) Pump();
  EXPECT_EQ(listener.got, (std::vector<std::string>{"15815:0:seat2", "15809:0:event"}));
  EXPECT_FALSE(Game()->IsConnected());
  manager->UnregisterNotifyHandler(&listener);
}

TEST_F(GameSvrConnectTest, RepliesPassTheKeepAliveBeforeTheirTransaction) {
  ConnectToPeer();
  Listener listener;
  auto* manager = NOVA::CTransactionManager::GetInstance();
  peer.SetReply(15813, Para("pong"));
  CMsg msg;
  NOVA::CUnknowMsgPara para;
  RawMessage(msg, para, 15813, "ping");
  // The listener is passed as the sender and not registered for the id, so the reply has to find
  // it through the request.
  ASSERT_EQ(manager->SendMsg2Svr(NOVA::SVR_KIND_GAMESVR, &listener, &msg, 8000, nullptr), 0);
  ASSERT_TRUE(PumpUntil([&] { return listener.got.size() == 1; }));
  EXPECT_EQ(listener.got[0], "15813:0:pong");
  // The reply reached the listener and the keep-alive alike: being handed to one does not hide it
  // from the other.
  EXPECT_TRUE(Logged("GameSvrHello.OnGameSvrRecvMsg(0,15813)"));
}

TEST_F(GameSvrConnectTest, TheServerClosingInARoomStartsTheReconnect) {
  ConnectToPeer();
  Data()->m_userInfo.nRoomStatus = 4;
  // The client can be connected before the peer has accepted, while the connection waits in the
  // listen queue. Closing then would find no client, and no reconnect would ever start.
  ASSERT_TRUE(PumpUntil([&] { return peer.OpenClients() == 1; }));
  peer.CloseClients();
  ASSERT_TRUE(PumpUntil([&] { return Logged("Reconnect.OnGameSvrConnected(0)"); }));
  // The first connection and the one made again; a third would mean that the reconnect ran twice.
  EXPECT_EQ(peer.AcceptedCount(), 2u);
}

}  // namespace
