// The connection base on real loopback sockets: requests queued while connecting go out in
// order, a connect time-out fails each of them, the stream is cut into packets, a resolving
// connection is not polled, a refused port and a peer close end at once.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Network/NetFixture.h"
#include "sdk/Network/Socket/TCPConnector.h"
#include "sdk/Network/Svr/TcpSvrConnect.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/UnknowMsgPara.h"

namespace {

using gamebytes::Para;
using NOVA::CCSPacket;
using NOVA::CMsg;

constexpr char kTcpSvrKey[] = "0123456789abcdef";

using nettest::gHoldResolve;
using nettest::HoldingResolver;

class RecordingConnect : public NOVA::CTcpSvrConnect {
public:
  int RefreshCipherKey() override {
    RecvPacket().SetKey(kTcpSvrKey);
    return 0;
  }
  int SendMsg(CMsg* msg, bool) override {
    CCSPacket packet;
    packet.SetKey(kTcpSvrKey);
    NOVA::CSHeadInputs in;
    in.uin = 42;
    NOVA::FillCSHead(packet.Head(), NOVA::CS_CONN_HERON, in);
    packet.SetMsg(msg);
    return SendPacket(&packet, true);
  }
  int ConnectSvr() override {
    ++connects;
    return Connect(host.c_str(), port, 3000, 1000);
  }
  int ReconnectSvr(bool) override { return 0; }
  using NOVA::CTcpSvrConnect::OnConnectDone;
  using NOVA::CTcpSvrConnect::RetryDelayMs;

  std::string host = "127.0.0.1";
  uint16_t port = 0;
  int connects = 0;
  std::vector<std::string> events;

protected:
  void OnConnected(int code) override { events.push_back("connected " + std::to_string(code)); }
  void OnDisconnected(int code) override { events.push_back("disconnected " + std::to_string(code)); }
  void OnRecvPacket(int result, CCSPacket* packet) override {
    const CMsg* msg = static_cast<const CMsg*>(packet->GetMsg());
    events.push_back("recv " + std::to_string(result) + " id " + std::to_string(msg ? msg->m_stHead.shMsgID : -1) +
                     " type " + std::to_string(msg ? msg->m_stHead.shMsgType : -1) + " seq " +
                     std::to_string(msg ? msg->m_stHead.unSequence : 0));
    if (msg && msg->m_stHead.shMsgID == closeOnId) Close();
    if (msg && msg->m_stHead.shMsgID == reopenOnId) {
      Close();
      ConnectSvr();
    }
  }

public:
  int closeOnId = -1;   // a received message of this id closes the connection
  int reopenOnId = -1;  // a received message of this id closes it and opens it anew
};

class TcpSvrConnectTest : public nettest::NetFixture {
protected:
  TcpSvrConnectTest() {
    auto made = std::make_unique<RecordingConnect>();
    conn = made.get();
    conn->port = peer.Port();
    conn->RefreshCipherKey();
    Net()->SetSvrConnect(NOVA::SVR_KIND_DIAGNOSIS, std::move(made));
    pumped = {&peer};
  }
  ~TcpSvrConnectTest() override { gHoldResolve = false; }

  int Send(uint16_t id, uint32_t seq) {
    NOVA::CUnknowMsgPara para;
    const std::string bytes = Para("req" + std::to_string(id));
    para.Unpack(bytes.data(), static_cast<int16_t>(bytes.size()));
    CMsg msg;
    msg.m_stHead.shMsgID = id;
    msg.m_stHead.shMsgType = 0;
    msg.m_stHead.unSequence = seq;
    msg.SetPara(&para);
    return conn->SendMsg(&msg, true);
  }
  size_t Count(const std::string& prefix) {
    size_t n = 0;
    for (const std::string& e : conn->events) n += e.compare(0, prefix.size(), prefix) == 0;
    return n;
  }

  peers::CDirectoryPeer peer{kTcpSvrKey};
  RecordingConnect* conn = nullptr;
};

TEST_F(TcpSvrConnectTest, QueuedRequestsGoOutInOrderAfterTheConnect) {
  ASSERT_EQ(Send(100, 1), 0);
  ASSERT_EQ(Send(101, 2), 0);
  ASSERT_EQ(Send(102, 3), 0);
  EXPECT_EQ(conn->connects, 1) << "one connect for all three";
  EXPECT_EQ(conn->PendingCount(), 3u);
  ASSERT_TRUE(PumpUntil([&] { return peer.Requests().size() == 3; }));
  EXPECT_EQ(conn->events, std::vector<std::string>{"connected 0"});
  for (size_t i = 0; i < 3; ++i) {
    const peers::PeerPacket& r = peer.Requests()[i];
    EXPECT_TRUE(r.bodyOk) << "deciphered with the session key";
    EXPECT_EQ(r.msgId, 100 + i);
    EXPECT_EQ(r.sequence, i + 1);
    EXPECT_EQ(r.para, Para("req" + std::to_string(100 + i)));
    EXPECT_EQ(r.uin, 42u);
    EXPECT_EQ(r.flags, 0x11);
  }
  EXPECT_EQ(conn->PendingCount(), 0u);
  EXPECT_EQ(conn->GetConnectTimerId(), 0u);
}

TEST_F(TcpSvrConnectTest, ConnectTimeOutAnswersEveryQueuedRequestThenTheConnect) {
  NOVA::CDNSCache::GetInstance()->SetResolver(&HoldingResolver);
  gHoldResolve = true;
  ASSERT_EQ(Send(200, 7), 0);
  ASSERT_EQ(Send(201, 8), 0);
  ASSERT_TRUE(conn->IsConnecting());
  fd_set r, w;
  FD_ZERO(&r);
  FD_ZERO(&w);
  EXPECT_EQ(conn->FillFdSets(&r, &w), -1) << "a resolving connection is not polled";
  Pump();
  clock.advance(3000 + 1000 - 1);
  Pump();
  EXPECT_TRUE(conn->events.empty());
  clock.advance(1);
  Pump();
  const std::vector<std::string> expected = {"recv 123040017 id 200 type 1 seq 7", "recv 123040017 id 201 type 1 seq 8",
                                             "connected 123040017"};
  EXPECT_EQ(conn->events, expected);
  EXPECT_EQ(conn->PendingCount(), 0u);
  EXPECT_FALSE(conn->IsConnecting()) << "closed, its name request cancelled";
}

TEST_F(TcpSvrConnectTest, TwoAndAHalfPacketsGiveTwoDeliveriesThenTheThird) {
  ASSERT_EQ(conn->ConnectSvr(), 0);
  ASSERT_TRUE(PumpUntil([&] { return Count("connected") == 1 && peer.OpenClients() == 1; }));
  const std::string one = peers::FramePacket(301, 2, 0, Para("a"), kTcpSvrKey);
  const std::string two = peers::FramePacket(302, 2, 0, Para("bb"), kTcpSvrKey);
  const std::string three = peers::FramePacket(303, 2, 0, Para("ccc"), kTcpSvrKey);
  peer.SendRaw(one + two + three.substr(0, three.size() / 2));
  ASSERT_TRUE(PumpUntil([&] { return Count("recv") == 2; }));
  for (int i = 0; i < 5; ++i) Pump();
  EXPECT_EQ(Count("recv"), 2u) << "the half waits";
  peer.SendRaw(three.substr(three.size() / 2));
  ASSERT_TRUE(PumpUntil([&] { return Count("recv") == 3; }));
  EXPECT_EQ(conn->events.back(), "recv 0 id 303 type 2 seq 0");
}

// A message that makes its receiver close or reopen the connection is the last one handed on
// of the bytes that link brought.
TEST_F(TcpSvrConnectTest, PacketsAfterOneThatClosesOrReopensTheConnectionAreNotHandedOn) {
  for (const bool reopen : {false, true}) {
    SCOPED_TRACE(reopen ? "reopened" : "closed");
    conn->events.clear();
    conn->closeOnId = reopen ? -1 : 312;
    conn->reopenOnId = reopen ? 312 : -1;
    ASSERT_EQ(conn->ConnectSvr(), 0);
    ASSERT_TRUE(PumpUntil([&] { return Count("connected") == 1 && peer.OpenClients() >= 1; }));
    peer.SendRaw(peers::FramePacket(311, 2, 0, Para("a"), kTcpSvrKey) +
                 peers::FramePacket(312, 2, 0, Para("bb"), kTcpSvrKey) +
                 peers::FramePacket(313, 2, 0, Para("ccc"), kTcpSvrKey));
    ASSERT_TRUE(PumpUntil([&] { return Count("recv") == 2; }));
    if (reopen) {
      ASSERT_TRUE(PumpUntil([&] { return Count("connected") == 2; }));
    }
    for (int i = 0; i < 5; ++i) Pump();
    EXPECT_EQ(Count("recv"), 2u) << "313 came on the link left behind";
    EXPECT_EQ(conn->IsConnected(), reopen);
    conn->Close();
    peer.CloseClients();
  }
}

TEST_F(TcpSvrConnectTest, PeerCloseHandsOnTheLastPacketsThenReportsTheLoss) {
  ASSERT_EQ(conn->ConnectSvr(), 0);
  ASSERT_TRUE(PumpUntil([&] { return Count("connected") == 1 && peer.OpenClients() == 1; }));
  peer.Push(401, Para("last"));
  peer.CloseClients();
  ASSERT_TRUE(PumpUntil([&] { return Count("disconnected") == 1; }));
  const std::vector<std::string> expected = {"connected 0", "recv 0 id 401 type 2 seq 0", "disconnected 123050031"};
  EXPECT_EQ(conn->events, expected);
  EXPECT_FALSE(conn->IsConnected());
}

// A process started with its standard input closed hands descriptor 0 to its first socket: the
// connection on it is as connected as any other (sends, receives and reports its loss).
// The last packet before the peer's close makes its receiver open the connection anew: the new
// attempt runs on, and the old link's loss is not told after it.
TEST_F(TcpSvrConnectTest, APeerCloseAfterAPacketThatReopenedTheConnectionIsNotToldAsALoss) {
  conn->reopenOnId = 402;
  ASSERT_EQ(conn->ConnectSvr(), 0);
  ASSERT_TRUE(PumpUntil([&] { return Count("connected") == 1 && peer.OpenClients() == 1; }));
  peer.Push(402, Para("moved"));
  peer.CloseClients();
  ASSERT_TRUE(PumpUntil([&] { return Count("connected") == 2; }));
  for (int i = 0; i < 5; ++i) Pump();
  const std::vector<std::string> expected = {"connected 0", "recv 0 id 402 type 2 seq 0", "connected 0"};
  EXPECT_EQ(conn->events, expected);
  EXPECT_TRUE(conn->IsConnected());
}

TEST_F(TcpSvrConnectTest, AConnectionOnDescriptorZeroIsConnected) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  const int savedInput = dup(0);
  ASSERT_GE(savedInput, 0);
  ASSERT_EQ(dup2(pair[0], 0), 0);
  close(pair[0]);
  conn->GetConnector()->AttachConnectedSocket(0);
  EXPECT_TRUE(conn->IsConnected());
  // Bytes go out (written at once or when the socket takes them) and the peer's close is seen.
  EXPECT_GE(conn->SendData("ping", 4), 0);
  fd_set readSet, writeSet;
  FD_ZERO(&readSet);
  FD_ZERO(&writeSet);
  EXPECT_EQ(conn->FillFdSets(&readSet, &writeSet), 0);
  conn->ProcessEvents(&readSet, &writeSet, nullptr);
  char got[8] = {};
  EXPECT_EQ(recv(pair[1], got, sizeof got, MSG_DONTWAIT), 4);
  EXPECT_STREQ(got, "ping");
  close(pair[1]);
  FD_ZERO(&readSet);
  FD_ZERO(&writeSet);
  EXPECT_EQ(conn->FillFdSets(&readSet, &writeSet), 0);
  conn->ProcessEvents(&readSet, &writeSet, nullptr);
  EXPECT_EQ(conn->events, std::vector<std::string>{"disconnected 123050031"});
  EXPECT_FALSE(conn->IsConnected());
  dup2(savedInput, 0);
  close(savedInput);
}

// The link that completes a connect breaks while the queued requests go out: the loss is told,
// the request whose send failed and those after it fail, and the attempt reports no success.
TEST_F(TcpSvrConnectTest, ALinkLostWhileTheQueueGoesOutIsNoConnect) {
  NOVA::CDNSCache::GetInstance()->SetResolver(&HoldingResolver);
  gHoldResolve = true;
  ASSERT_EQ(Send(600, 1), 0);
  ASSERT_EQ(Send(601, 2), 0);
  ASSERT_EQ(conn->PendingCount(), 2u);
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  close(pair[1]);  // the far end is gone: the first send fails
  conn->GetConnector()->AttachConnectedSocket(pair[0]);
  conn->OnConnectDone(0);
  const std::vector<std::string> expected = {"disconnected 123050024", "recv 123050024 id 600 type 1 seq 1",
                                             "recv 123040010 id 601 type 1 seq 2"};
  EXPECT_EQ(conn->events, expected);
  EXPECT_FALSE(conn->IsConnected());
  EXPECT_EQ(conn->PendingCount(), 0u);
  EXPECT_EQ(conn->GetConnectTimerId(), 0u);
}

TEST_F(TcpSvrConnectTest, RefusedPortFailsWhileTheClockStandsStill) {
  peers::CRefusedPort refused;
  conn->port = refused.Port();
  ASSERT_EQ(Send(500, 1), 0);
  ASSERT_TRUE(PumpUntil([&] { return Count("connected") == 1; }));
  const std::vector<std::string> expected = {"recv 123050023 id 500 type 1 seq 1", "connected 123050023"};
  EXPECT_EQ(conn->events, expected);
  EXPECT_EQ(NOVA::CDNSCache::GetInstance()->Lookup("127.0.0.1", nullptr), NOVA::DNS_PENDING)
      << "the failed host is forgotten";
}

TEST_F(TcpSvrConnectTest, SendingWhileClosedWithoutQueueingAndNullArguments) {
  EXPECT_EQ(conn->SendData(nullptr, 4), NOVA::SVR_CONNECT_NULL_ARGUMENT);
  EXPECT_EQ(conn->SendData("abcd", 4), NOVA::SVR_CONNECT_NOT_ATTACHED);
  EXPECT_EQ(conn->SendPacket(nullptr, true), NOVA::SVR_CONNECT_NULL_ARGUMENT);
  CCSPacket empty;
  EXPECT_EQ(conn->SendPacket(&empty, true), NOVA::SVR_CONNECT_NULL_ARGUMENT);
  EXPECT_EQ(conn->Connect("", 80, 1000, 1000), NOVA::TCP_CONNECTOR_NULL_ARGUMENT);
  EXPECT_EQ(conn->GetConnectTimerId(), 0u) << "no attempt, no timer";
}

// The reconnect pacing of the directory and report connections: the first retry at once, then
// doubling from the first wait to the ceiling, each wait moved by up to the jitter either way.
TEST_F(TcpSvrConnectTest, RetryWaitsDoubleToTheCeilingWithinTheirJitter) {
  NOVA::SvrConfigInfo& config = Data()->m_svrConfig;
  EXPECT_EQ(config.dwStableLinkMs, 10000u);
  struct Case {
    int retry;
    uint32_t nominal;
  };
  const Case kCases[] = {{0, 0}, {1, 1000}, {2, 2000}, {3, 4000}, {5, 16000}, {6, 30000}, {40, 30000}};
  for (const uint32_t jitter : {0u, 20u}) {
    config.dwReconnectJitterPct = jitter;
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::to_string(jitter) + "% retry " + std::to_string(c.retry));
      std::set<uint32_t> seen;
      for (int draw = 0; draw < 50; ++draw) {
        const uint32_t wait = conn->RetryDelayMs(c.retry);
        EXPECT_GE(wait, c.nominal - c.nominal * jitter / 100);
        EXPECT_LE(wait, c.nominal + c.nominal * jitter / 100);
        seen.insert(wait);
      }
      EXPECT_EQ(seen.size() > 1, jitter > 0 && c.nominal > 0) << "jitter spreads the waits";
    }
  }
}

}  // namespace
