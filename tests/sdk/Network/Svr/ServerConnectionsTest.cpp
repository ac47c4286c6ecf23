// The directory, report and diagnosis connections against loopback peers: the directory
// connection's alternation and its queued, enciphered requests, the report connection's
// ticket and key, and the probe's report of a refused port.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Network/NetFixture.h"
#include "sdk/Network/Socket/SocketUtil.h"
#include "sdk/Network/Svr/DiagnosisSvrConnect.h"
#include "sdk/Network/Svr/HeronSvrConnect.h"
#include "sdk/Network/Svr/LookoutEyeSvrConnect.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace {

using gamebytes::Para;
using NOVA::CMsg;

constexpr char kServerConnectionsSessionKey[] = "sessionkey012345";

// A transaction that keeps what it is told and unpacks replies as raw bytes.
class Waiter : public NOVA::IBaseTransaction {
public:
  bool OnRecvMsg(int result, CMsg* msg) override {
    std::string body;
    if (msg) {
      if (const auto* raw = dynamic_cast<const NOVA::CUnknowMsgPara*>(msg->GetPara())) {
        body.assign(raw->GetData(), static_cast<size_t>(raw->GetLength()));
      }
    }
    got.push_back(std::to_string(result) + (body.empty() ? "" : " " + body));
    return true;
  }
  std::unique_ptr<NOVA::CMsgPara> CreateMsgPara(uint16_t) override { return std::make_unique<NOVA::CUnknowMsgPara>(); }
  std::vector<std::string> got;
};

class ServerConnectionsTest : public nettest::NetFixture {
protected:
  ServerConnectionsTest() {
    Data()->m_userInfo.strKey = kServerConnectionsSessionKey;
    Data()->m_loginResult.nAccountType = 0;
    Net()->Init();
    Heron()->RefreshCipherKey();
    pumped = {&directory, &report};
  }
  NOVA::CHeronSvrConnect* Heron() {
    return static_cast<NOVA::CHeronSvrConnect*>(Net()->GetSvrConnect(NOVA::SVR_KIND_HERON));
  }
  NOVA::CLookoutEyeSvrConnect* Report() {
    return static_cast<NOVA::CLookoutEyeSvrConnect*>(Net()->GetSvrConnect(NOVA::SVR_KIND_LOOKOUTEYE));
  }
  NOVA::CDiagnosisSvrConnect* Probe() {
    return static_cast<NOVA::CDiagnosisSvrConnect*>(Net()->GetSvrConnect(NOVA::SVR_KIND_DIAGNOSIS));
  }
  int SendTo(int kind, uint16_t id, const std::string& text, Waiter* waiter) {
    NOVA::CUnknowMsgPara para;
    const std::string bytes = Para(text);
    para.Unpack(bytes.data(), static_cast<int16_t>(bytes.size()));
    CMsg msg;
    msg.m_stHead.shMsgID = id;
    msg.m_stHead.shMsgType = 0;
    msg.SetPara(&para);
    return NOVA::CTransactionManager::GetInstance()->SendMsg2Svr(kind, waiter, &msg, 8000, nullptr);
  }

  peers::CDirectoryPeer directory{kServerConnectionsSessionKey};
  peers::CReportPeer report;
};

TEST_F(ServerConnectionsTest, DirectoryAlternatesDomainAndListUpToTheRetryMaximum) {
  peers::CRefusedPort domainPort, listPort;
  WriteServerList("localhost", domainPort.Port(), "127.0.0.1", listPort.Port(), report.Port());
  ASSERT_EQ(Heron()->ConnectSvr(), 0);
  // Later retries wait on the clock.
  ASSERT_TRUE(PumpUntil([&] {
    if (!Heron()->IsConnecting()) clock.advance(100);  // an attempt under way ends by itself
    return Logged("Login.OnHeronSvrConnected(123040018)");
  }));
  std::vector<std::string> hosts;
  for (const auto& started : transactions.monitor.started) hosts.push_back(started.extra);
  const std::vector<std::string> expected = {"localhost", "127.0.0.1", "localhost", "127.0.0.1", "localhost"};
  EXPECT_EQ(hosts, expected) << "first try and four retries, the kinds taking turns";
  EXPECT_EQ(Heron()->GetRetryCount(), 0) << "cleared for the next run";
  EXPECT_EQ(transactions.monitor.reported.size(), 5u);
  EXPECT_EQ(transactions.monitor.reported[0].result, NOVA::SOCK_CONNECT_FAILED);
  EXPECT_EQ(transactions.monitor.reported[0].text.rfind("ConnectSourceType=0&ConnectRetryNum=0", 0), 0u);
}

TEST_F(ServerConnectionsTest, DirectoryRequestsQueueUntilConnectedAndTravelEnciphered) {
  WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), report.Port());
  const char ticket[] = "ticket-bytes";
  std::memcpy(Data()->m_loginResult.connKey, ticket, sizeof ticket - 1);
  Data()->m_loginResult.nConnKeyLen = sizeof ticket - 1;
  Data()->m_loginResult.dwUin = 777;
  directory.SetReply(10100, Para("first answer"));
  directory.SetReply(10101, Para("second answer"));
  Waiter waiter;
  ASSERT_EQ(SendTo(NOVA::SVR_KIND_HERON, 10100, "one", &waiter), 0);
  ASSERT_EQ(SendTo(NOVA::SVR_KIND_HERON, 10101, "two", &waiter), 0);
  ASSERT_TRUE(PumpUntil([&] { return waiter.got.size() == 2; }));
  ASSERT_EQ(directory.Requests().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const peers::PeerPacket& r = directory.Requests()[i];
    EXPECT_EQ(r.msgId, 10100 + i);
    EXPECT_TRUE(r.bodyOk);
    EXPECT_EQ(r.ext, "ticket-bytes");
    EXPECT_EQ(r.uin, 777u);
    EXPECT_EQ(r.dialogId, 0xFFFF) << "account type 0";
    EXPECT_EQ(r.sessionId, 0xFFFFFFFFu);
  }
  EXPECT_EQ(directory.Requests()[0].para, Para("one"));
  EXPECT_EQ(waiter.got[0], "0 " + Para("first answer"));
  EXPECT_EQ(waiter.got[1], "0 " + Para("second answer"));
  EXPECT_TRUE(Logged("Login.OnHeronSvrConnected(0)"));
}

// Requests queued while the directory connection is being opened, failed when it is closed
// (a cancelled login, a closed server), never go out on a later link.
TEST_F(ServerConnectionsTest, DirectoryRequestsFailedWhileQueuedAreNeverSent) {
  WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), report.Port());
  NOVA::CDNSCache::GetInstance()->SetResolver(&nettest::HoldingResolver);
  nettest::gHoldResolve = true;
  directory.SetReply(10103, Para("late answer"));
  Waiter waiter;
  ASSERT_EQ(SendTo(NOVA::SVR_KIND_HERON, 10103, "stale", &waiter), 0);
  ASSERT_EQ(Heron()->PendingCount(), 1u);
  NOVA::CTransactionManager::GetInstance()->CloseHeronSvr();
  ASSERT_EQ(waiter.got.size(), 1u);
  EXPECT_NE(waiter.got[0], "0") << "the request failed";
  EXPECT_EQ(Heron()->PendingCount(), 0u);

  nettest::gHoldResolve = false;
  ASSERT_EQ(Heron()->ConnectSvr(), 0);
  ASSERT_TRUE(PumpUntil([&] { return Heron()->IsConnected() && directory.AcceptedCount() == 1; }));
  for (int i = 0; i < 5; ++i) Pump();
  EXPECT_TRUE(directory.Requests().empty()) << "nothing of the failed request reached the server";
  EXPECT_EQ(waiter.got.size(), 1u);
}

TEST_F(ServerConnectionsTest, DirectoryPeerCloseFailsTheWaitingRequestsAndReconnects) {
  WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), report.Port());
  Waiter waiter;
  ASSERT_EQ(SendTo(NOVA::SVR_KIND_HERON, 10102, "unanswered", &waiter), 0);
  ASSERT_TRUE(PumpUntil([&] { return directory.Requests().size() == 1; }));
  directory.CloseClients();
  ASSERT_TRUE(PumpUntil([&] { return !waiter.got.empty() && directory.AcceptedCount() == 2; }));
  EXPECT_EQ(waiter.got, std::vector<std::string>{"123050031"});
  ASSERT_TRUE(PumpUntil([&] { return Heron()->IsConnected(); }));
  const size_t reconnecting = log.calls.size();
  EXPECT_EQ(Heron()->ReconnectSvr(false), 0);
  EXPECT_EQ(log.calls.size(), reconnecting) << "a connected directory connection stays";
}

// A directory or report server that accepts and at once closes: the connection does not
// reconnect every frame, but waits longer before each retry (1, 2, 4 s, each moved by up to a
// fifth either way) until the retry maximum; a link that stayed up 10 s starts the count again.
class ReconnectPacingTest : public ServerConnectionsTest {
protected:
  static constexpr uint64_t kStepMs = 100;
  // Lets the sockets settle at one clock time, noting (and closing) every accepted connection:
  // until nothing happened for a few pumps in a row.
  void Settle(peers::CPeerServer& peer, bool close) {
    for (int quiet = 0, i = 0; quiet < 8 && i < 400; ++i) {
      const size_t before = peer.AcceptedCount();
      const bool busy = (close && peer.OpenClients() > 0) || link->IsConnecting();
      Pump();
      for (size_t n = before; n < peer.AcceptedCount(); ++n) attempts.push_back(now);
      if (close) peer.CloseClients();
      quiet = peer.AcceptedCount() == before && !busy && !link->IsConnecting() ? quiet + 1 : 0;
      usleep(200);
    }
  }
  void RunUntil(peers::CPeerServer& peer, uint64_t untilMs, bool close) {
    while (now < untilMs) {
      Settle(peer, close);
      clock.advance(kStepMs);
      now += kStepMs;
    }
  }
  // The first connect and the retries against a peer that closes at once, 12 s long.
  void ExpectBackOff(peers::CPeerServer& peer, NOVA::CTcpSvrConnect* connection, const std::function<bool()>& usedUp) {
    link = connection;
    attempts.clear();
    ASSERT_EQ(link->ConnectSvr(), 0);
    RunUntil(peer, now + 12000, true);
    // Nominal gaps after the first connect: the first retry at once, then 1, 2 and 4 s.
    const uint64_t kGaps[] = {0, 1000, 2000, 4000};
    ASSERT_EQ(attempts.size(), 5u) << ::testing::PrintToString(attempts);
    for (size_t i = 0; i < 4; ++i) {
      const uint64_t gap = attempts[i + 1] - attempts[i];
      EXPECT_GE(gap + kStepMs, kGaps[i] * 4 / 5) << "retry " << i;
      EXPECT_LE(gap, kGaps[i] * 6 / 5 + kStepMs) << "retry " << i;
    }
    EXPECT_TRUE(usedUp()) << "retries used up";
  }

  std::vector<uint64_t> attempts;  // settable-clock time of every accepted connection
  uint64_t now = 0;
  NOVA::CTcpSvrConnect* link = nullptr;  // the connection under test
};

TEST_F(ReconnectPacingTest, ADirectoryThatAcceptsAndClosesIsRetriedOnTheBackOffSchedule) {
  WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), report.Port());
  Data()->m_userInfo.nLoginStage = 3;
  ExpectBackOff(directory, Heron(), [&] { return Logged("Login.OnHeronSvrConnected(123040018)"); });

  // One quick loss uses the first retry; that link then stays up for 10 s, so its loss is
  // retried at once and the count starts again.
  attempts.clear();
  link = Heron();
  ASSERT_EQ(Heron()->ConnectSvr(), 0);
  Settle(directory, false);
  directory.CloseClients();
  Settle(directory, false);
  ASSERT_EQ(attempts.size(), 2u) << "the first retry goes at once";
  ASSERT_EQ(Heron()->GetRetryCount(), 1);
  RunUntil(directory, now + 10000 + kStepMs, false);
  ASSERT_TRUE(Heron()->IsConnected());
  directory.CloseClients();
  Settle(directory, true);
  ASSERT_EQ(attempts.size(), 3u) << "the loss of a stable link is retried at once";
  EXPECT_EQ(attempts[2], attempts[1] + 10000 + kStepMs);
  RunUntil(directory, now + 1500, true);
  EXPECT_EQ(attempts.size(), 4u) << "then after about a second (not two): the count started again";
}

TEST_F(ReconnectPacingTest, AReportServerThatAcceptsAndClosesIsRetriedOnTheBackOffSchedule) {
  WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), report.Port(), 4);
  ExpectBackOff(report, Report(), [&] { return Report()->GetRetryCount() == 0 && !Report()->IsConnected(); });
}

// What the game side hears of the reconnections, in order.
class ReconnectEvents : public NOVA::INovaComEventHandler {
public:
  void OnSvrReConnectStart(int kind) override { seq.push_back("start " + std::to_string(kind)); }
  void OnSvrReConnectEnd(int kind, bool success) override {
    seq.push_back((success ? "back " : "lost ") + std::to_string(kind));
  }
  std::vector<std::string> seq;
};

// The paced count runs on across the short links, but each link's return ends the reconnection
// under way: the next loss starts a new one, and the last, whose retries are used up, ends lost
// (the player is not left believing the server back).
TEST_F(ReconnectPacingTest, EachReconnectionOfAnUnstableServerIsAnnouncedAndEnded) {
  WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), report.Port(), 4);
  Data()->m_userInfo.nLoginStage = 3;
  ReconnectEvents events;
  NOVA::CTransactionManager::GetInstance()->SetComEventHandler(&events);
  struct Case {
    const char* name;
    peers::CPeerServer* peer;
    NOVA::CTcpSvrConnect* connection;
    int kind;
  };
  const Case kCases[] = {{"directory", &directory, Heron(), 0}, {"report", &report, Report(), 2}};
  for (const Case& c : kCases) {
    events.seq.clear();
    link = c.connection;
    ASSERT_EQ(link->ConnectSvr(), 0) << c.name;
    RunUntil(*c.peer, now + 12000, true);
    const std::string kind = std::to_string(c.kind);
    std::vector<std::string> expected;
    for (int retry = 0; retry < 4; ++retry) {
      expected.push_back("start " + kind);
      expected.push_back("back " + kind);
    }
    expected.push_back("start " + kind);
    expected.push_back("lost " + kind);
    EXPECT_EQ(events.seq, expected) << c.name;
  }
  NOVA::CTransactionManager::GetInstance()->SetComEventHandler(nullptr);
}

TEST_F(ServerConnectionsTest, ReportMessageWhileClosedIsDroppedAndStartsAConnect) {
  WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), report.Port());
  Waiter waiter;
  EXPECT_EQ(SendTo(NOVA::SVR_KIND_LOOKOUTEYE, 20410, "early", &waiter), NOVA::SVR_CONNECT_NOT_ATTACHED);
  ASSERT_TRUE(PumpUntil([&] { return Report()->IsConnected() && report.AcceptedCount() == 1; }));
  for (int i = 0; i < 3; ++i) Pump();
  EXPECT_TRUE(report.Requests().empty()) << "the early message was not kept";
  EXPECT_TRUE(Logged("SendHello(0)")) << "the report service hears of the connect";
}

// Reports keep coming while the report connection is being opened: the attempt under way is
// not started again for each of them, so it ends at its time-out and the next retry follows.
TEST_F(ServerConnectionsTest, ReportMessagesWhileConnectingLeaveTheAttemptToEnd) {
  WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), report.Port());
  NOVA::CDNSCache::GetInstance()->SetResolver(&nettest::HoldingResolver);
  nettest::gHoldResolve = true;
  Waiter waiter;
  EXPECT_EQ(SendTo(NOVA::SVR_KIND_LOOKOUTEYE, 20410, "first", &waiter), NOVA::SVR_CONNECT_NOT_ATTACHED);
  ASSERT_TRUE(Report()->IsConnecting());
  // Time-out 1000 ms plus the margin of 1000: a report every 500 ms would always restart it.
  for (int i = 0; i < 5; ++i) {
    clock.advance(500);
    Pump();
    EXPECT_EQ(SendTo(NOVA::SVR_KIND_LOOKOUTEYE, 20410, "more", &waiter), NOVA::SVR_CONNECT_NOT_ATTACHED);
  }
  EXPECT_EQ(Report()->GetRetryCount(), 1) << "its time-out took the first retry";
  nettest::gHoldResolve = false;
  ASSERT_TRUE(PumpUntil([&] { return Report()->IsConnected(); }));
}

TEST_F(ServerConnectionsTest, ReportTicketCarriesTheKeyUserAndTimeAndTheReplyDecodes) {
  WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), report.Port());
  Data()->m_loginResult.dwUin = 5;
  Data()->m_loginResult.nAccountType = 4;
  ASSERT_EQ(Report()->ReconnectSvr(true), 0);
  ASSERT_TRUE(PumpUntil([&] { return Report()->IsConnected(); }));
  report.SetReply(20411, Para("report answer"));
  Waiter waiter;
  ASSERT_EQ(SendTo(NOVA::SVR_KIND_LOOKOUTEYE, 20411, "report", &waiter), 0);
  ASSERT_TRUE(PumpUntil([&] { return !waiter.got.empty(); }));
  ASSERT_EQ(report.Requests().size(), 1u);
  const peers::PeerPacket& r = report.Requests()[0];
  ASSERT_EQ(r.ext.size(), 36u);
  EXPECT_EQ(r.ext.substr(0, 16), std::string(Report()->GetKey()));
  EXPECT_EQ(r.ext.substr(16, 12), std::string(12, '\0'));
  EXPECT_EQ(r.ext.substr(28, 4), std::string("\x00\x00\x00\x05", 4));
  const uint32_t seconds = static_cast<uint32_t>(clock.WallMs() / 1000);
  const std::string when{static_cast<char>(seconds >> 24), static_cast<char>(seconds >> 16),
                         static_cast<char>(seconds >> 8), static_cast<char>(seconds)};
  EXPECT_EQ(r.ext.substr(32, 4), when);
  EXPECT_EQ(r.flags, 0) << "report bodies go plain";
  EXPECT_EQ(r.dialogId, 0xFFFC) << "account type 4";
  EXPECT_EQ(r.uin, 5u);
  EXPECT_EQ(waiter.got, std::vector<std::string>{"0 " + Para("report answer")})
      << "the peer enciphered its answer with the ticket's key";
}

TEST(ReportKeyTest, TwoKeysMadeInOneSecondDiffer) {
  std::set<std::string> keys;
  for (int i = 0; i < 8; ++i) {
    char key[NOVA::CLookoutEyeSvrConnect::kKeyLen + 1];
    NOVA::CLookoutEyeSvrConnect::MakeKey(key);
    ASSERT_EQ(std::string(key).size(), 16u);
    for (char c : std::string(key)) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c)));
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), 8u);
}

TEST_F(ServerConnectionsTest, ProbeToARefusedPortIsReportedAtOnce) {
  peers::CRefusedPort refused;
  ASSERT_EQ(Probe()->StartConnect("127.0.0.1", refused.Port(), 60000), 0);
  const std::string expected = "Diagnosis.OnConnected(123050023,127.0.0.1)";
  ASSERT_TRUE(PumpUntil([&] { return Logged(expected); })) << "the clock never moved";
  EXPECT_EQ(Probe()->StartConnect("", 80, 1000), NOVA::TCP_CONNECTOR_NULL_ARGUMENT);
  EXPECT_TRUE(Logged("Diagnosis.OnConnected(123050010,127.0.0.1)") || Logged("Diagnosis.OnConnected(123050010,)"));
  EXPECT_EQ(Probe()->SendMsg(nullptr, true), 0);
  EXPECT_EQ(Probe()->ReconnectSvr(true), 0);
}

}  // namespace
