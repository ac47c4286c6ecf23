// The room reconnection against the loopback game peer: when the peer drops the link of a
// client in a room, the client connects again, logs in again under the reconnection's monitor
// type and says hello again; a refused or silent login, a failed connect or a failed step ends
// the attempt with the link closed, the pending requests failed and no hello.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/GameSvrTransaction/GameSvrHelloTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/ReconnectRoomTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/RoomFixture.h"
#include "sdk/UnknowMsgPara.h"
#include "support/LogCapture.h"

namespace {

using namespace roomtest;

using NOVA::CGameSvrHelloTransaction;
using NOVA::CReconnectRoomTransaction;

// The room fixture's provider with the real reconnection and hello.
class ReconnectProvider : public RoomTransactions {
public:
  using RoomTransactions::RoomTransactions;
  NOVA::IGameSvrConnectWaiter* ReconnectRoom() override { return CReconnectRoomTransaction::GetInstance(); }
  NOVA::IGameSvrHelloTransaction* GameSvrHello() override { return CGameSvrHelloTransaction::GetInstance(); }
};

// What the game side is told, in order.
class LinkEvents : public NOVA::INovaKeyEventHandler, public NOVA::INovaComEventHandler {
public:
  void OnNetworkStatus(int svrKind, bool linkUp) override {
    seq.push_back("Network(" + std::to_string(svrKind) + "," + (linkUp ? "up" : "down") + ")");
  }
  void OnReconnectRoomEnd(int code, NOVA::CMsgPara* para) override {
    seq.push_back("End(" + std::to_string(code) + ")");
    hadPara = para != nullptr;
    raw = Raw(para);
  }
  std::vector<std::string> seq;
  bool hadPara = false;
  std::string raw;
};

// A game-server request that waits for an answer the peer never gives.
class Waiting : public NOVA::IBaseTransaction {
public:
  bool OnRecvMsg(int result, NOVA::CMsg*) override {
    results.push_back(result);
    return true;
  }
  std::vector<int> results;
};

class ReconnectRoomTest : public RoomFixture {
public:
  ReconnectRoomTest() { NOVA::SetTransactionProvider(&provider); }
  ~ReconnectRoomTest() override { NOVA::SetTransactionProvider(&room); }

  CReconnectRoomTransaction* Reconnect() { return CReconnectRoomTransaction::GetInstance(); }
  CGameSvrHelloTransaction* Hello() { return CGameSvrHelloTransaction::GetInstance(); }
  NOVA::ISvrConnect* GameLink() { return Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR); }
  // Enters the room, then watches what the game side is told from here on.
  void EnterAndWatch() {
    EnterRoom();
    ASSERT_TRUE(PumpUntil([&] { return game.OpenClients() == 1; }));
    Manager()->SetKeyEventHandler(&events);
    Manager()->SetComEventHandler(&events);
  }
  // Drops the link from the server's side and waits for the attempt's end.
  void DropAndWaitForTheEnd() {
    game.CloseClients();
    ASSERT_TRUE(PumpUntil([&] { return events.seq.size() >= 2; }));
  }
  // A game-server information request left waiting on the link, with a long time-out.
  void LeaveARequestWaiting(Waiting& waiting) {
    NOVA::CMsg msg;
    NOVA::CUnknowMsgPara para;
    const std::string bytes = gamebytes::Para("info?");
    para.Unpack(bytes.data(), static_cast<int16_t>(bytes.size()));
    msg.m_stHead.shMsgID = 15806;
    msg.SetPara(&para);
    ASSERT_EQ(0, Manager()->SendMsg2Svr(NOVA::SVR_KIND_GAMESVR, &waiting, &msg, 60000, nullptr));
  }
  std::vector<int> MonitoredSteps() const {
    std::vector<int> ids;
    for (const auto& call : provider.monitor.reported) {
      // the connection's own steps (70001 on) come before the login's
      if (call.type == 7000 && call.id >= 70004) ids.push_back(call.id);
    }
    return ids;
  }

  ReconnectProvider provider{&log};
  LinkEvents events;
};

TEST_F(ReconnectRoomTest, ADroppedLinkIsLoggedInAgainAndSaysHelloAgain) {
  EnterAndWatch();
  const size_t preambles = game.Preambles().size();
  const size_t bookings = game.CountOf(7601);
  const size_t logins = game.CountOf(15801);
  peers::CGamePeer::LoginAnswer answer;
  answer.dialogId = 0x6789;
  answer.tableId = 7;
  game.AnswerRoomEntry(answer);
  game.AnswerHelloAndPlay();

  DropAndWaitForTheEnd();
  EXPECT_EQ((std::vector<std::string>{"Network(1,up)", "End(0)"}), events.seq);
  EXPECT_EQ(peers::CGamePeer::LoginAnswerPara(answer), events.raw);
  EXPECT_EQ(preambles + 1, game.Preambles().size());
  EXPECT_EQ(bookings + 1, game.CountOf(7601));
  EXPECT_EQ(logins + 1, game.CountOf(15801));
  EXPECT_EQ(0x6789, Data()->m_loginResult.nDialogId);
  EXPECT_EQ((std::vector<int>{70004, 70005, 70006}), MonitoredSteps());
  EXPECT_TRUE(GameLink()->IsConnected());

  // The hello runs again on the new link.
  const size_t hellos = game.CountOf(15812);
  ASSERT_NE(0u, Hello()->GetTimerID());
  clock.advance(Data()->m_svrConfig.dwGameHelloInterval);
  EXPECT_TRUE(PumpUntil([&] { return game.CountOf(15812) == hellos + 1; }));
}

TEST_F(ReconnectRoomTest, ARefusedLoginClosesTheLinkAndStopsTheHello) {
  EnterAndWatch();
  lmtest::LogCapture capture;
  peers::CGamePeer::LoginAnswer refusal;
  refusal.result = 10001;
  game.AnswerRoomEntry(refusal);
  game.AnswerHelloAndPlay();

  DropAndWaitForTheEnd();
  EXPECT_EQ((std::vector<std::string>{"Network(1,down)", "End(123070024)"}), events.seq);
  EXPECT_TRUE(events.hadPara) << "the refusal is handed on";
  EXPECT_EQ(1u, capture.count("OnGameSvrConnected eErrorCode: 123070024, pPara(0x"));
  EXPECT_FALSE(GameLink()->IsConnected());

  const size_t hellos = game.CountOf(15812);
  clock.advance(Data()->m_svrConfig.dwGameHelloInterval * 2);
  for (int i = 0; i < 20; ++i) Pump();
  EXPECT_EQ(hellos, game.CountOf(15812));
  EXPECT_EQ(0u, Hello()->GetTimerID());
}

// With the seat-keeping span at 0, the first time-out ends the reconnection.
TEST_F(ReconnectRoomTest, ASilentLoginTimesOutAndFailsThePendingRequests) {
  Data()->m_svrConfig.dwSeatKeepSpan = 0;
  EnterAndWatch();
  const size_t logins = game.CountOf(15801);
  game.SilenceLogins();
  game.CloseClients();
  ASSERT_TRUE(PumpUntil([&] { return game.CountOf(15801) == logins + 1; }));
  Waiting waiting;
  LeaveARequestWaiting(waiting);
  ASSERT_TRUE(PumpUntil([&] { return game.CountOf(15806) == 1; }));
  EXPECT_TRUE(events.seq.empty());

  clock.advance(Data()->m_svrConfig.dwGameProtocolTimeout);
  ASSERT_TRUE(PumpUntil([&] { return events.seq.size() >= 2; }));
  EXPECT_EQ((std::vector<std::string>{"Network(1,down)", "End(123060011)"}), events.seq);
  EXPECT_EQ(std::vector<int>{123060014}, waiting.results);
  EXPECT_FALSE(GameLink()->IsConnected());
}

TEST_F(ReconnectRoomTest, AFailedConnectOrStepEndsWithItsCode) {
  Data()->m_svrConfig.dwSeatKeepSpan = 0;  // no new tries
  ASSERT_TRUE(ConnectGamePeer(game.Port()));
  Data()->m_userInfo.nRoomStatus = 4;
  Manager()->SetKeyEventHandler(&events);
  Manager()->SetComEventHandler(&events);
  struct Case {
    const char* name;
    int connectResult;
    std::string gatewayHost;
    int code;
  } const kCases[] = {
      {"the connect failed", 123050010, "gw", 123050010},
      {"the gateway preamble was not sent", 0, std::string(300, 'g'), 123070025},
  };
  for (const Case& c : kCases) {
    if (!GameLink()->IsConnected()) {
      ASSERT_TRUE(ConnectGamePeer(game.Port())) << c.name;
    }
    Data()->m_svrConfig.strGameGatewayHost = c.gatewayHost;
    Waiting waiting;
    LeaveARequestWaiting(waiting);
    events.seq.clear();
    lmtest::LogCapture capture;
    Reconnect()->OnGameSvrConnected(c.connectResult);
    const std::string code = std::to_string(c.code);
    EXPECT_EQ((std::vector<std::string>{"Network(1,down)", "End(" + code + ")"}), events.seq) << c.name;
    EXPECT_FALSE(events.hadPara) << c.name;
    EXPECT_EQ(1u, capture.count("OnGameSvrConnected failed err: " + code + "!")) << c.name;
    EXPECT_EQ(std::vector<int>{123060014}, waiting.results) << c.name;
    EXPECT_FALSE(GameLink()->IsConnected()) << c.name;
    EXPECT_EQ(0u, Hello()->GetTimerID()) << c.name;
  }
}

// A server that stalls past the first login's time-out and then answers: the login is tried
// again after a pause, on a new link, and the table goes on; the game side hears of the end
// only once.
TEST_F(ReconnectRoomTest, AStalledServerGetsTheLoginAgainAndTheTableGoesOn) {
  EnterAndWatch();
  const size_t logins = game.CountOf(15801);
  game.SilenceLogins();
  game.AnswerHelloAndPlay();
  game.CloseClients();
  ASSERT_TRUE(PumpUntil([&] { return game.CountOf(15801) == logins + 1; }));

  clock.advance(Data()->m_svrConfig.dwGameProtocolTimeout);
  ASSERT_TRUE(PumpUntil([&] { return Reconnect()->GetRetryTimerID() != 0; }));
  EXPECT_TRUE(events.seq.empty()) << "the seat may still be kept";
  EXPECT_FALSE(GameLink()->IsConnected()) << "the stalled link is given up";

  // The server answers again; the pause passes.
  peers::CGamePeer::LoginAnswer answer;
  answer.dialogId = 0x1234;
  answer.tableId = 7;
  game.AnswerRoomEntry(answer);
  clock.advance(CReconnectRoomTransaction::kFirstRetryPauseMs);
  ASSERT_TRUE(PumpUntil([&] { return events.seq.size() >= 2; })) << game.CountOf(15801);
  EXPECT_EQ((std::vector<std::string>{"Network(1,up)", "End(0)"}), events.seq);
  EXPECT_EQ(logins + 2, game.CountOf(15801));
  EXPECT_EQ(0x1234, Data()->m_loginResult.nDialogId);
  EXPECT_EQ(0u, Reconnect()->GetRetryTimerID());
  EXPECT_EQ(0, Reconnect()->GetRetryCount()) << "the tries are forgotten once the seat is back";

  // Play goes on over the new link.
  const size_t plays = game.CountOf(15813);
  const char body[] = {0x11, 0x22};
  NOVA::CMsg play;
  NOVA::CUnknowMsgPara para;
  const std::string bytes = gamebytes::Para(std::string(body, sizeof body));
  para.Unpack(bytes.data(), static_cast<int16_t>(bytes.size()));
  play.m_stHead.shMsgID = 15813;
  play.SetPara(&para);
  Waiting waiting;
  ASSERT_EQ(0, Manager()->SendMsg2Svr(NOVA::SVR_KIND_GAMESVR, &waiting, &play, 8000, nullptr));
  ASSERT_TRUE(PumpUntil([&] { return waiting.results.size() == 1; }));
  EXPECT_EQ(plays + 1, game.CountOf(15813));
  EXPECT_EQ(std::vector<int>{0}, waiting.results);
}

// A server that never answers: tries with growing pauses until the seat-keeping span has
// passed, then one clear end that says the seat was not kept.
TEST_F(ReconnectRoomTest, ASilentServerEndsWithTheSeatNotKeptAfterTheSpan) {
  Data()->m_svrConfig.dwSeatKeepSpan = 30000;
  EnterAndWatch();
  lmtest::LogCapture capture;
  const size_t logins = game.CountOf(15801);
  game.SilenceLogins();
  game.AnswerHelloAndPlay();
  game.CloseClients();
  uint64_t waited = 0;
  size_t tries = 0;
  while (waited < 120000) {
    // Each try's login goes out and times out; the next try waits at most the longest pause.
    ASSERT_TRUE(PumpUntil([&] { return game.CountOf(15801) == logins + 1 + tries; })) << waited;
    clock.advance(Data()->m_svrConfig.dwGameProtocolTimeout);
    waited += Data()->m_svrConfig.dwGameProtocolTimeout;
    ASSERT_TRUE(PumpUntil([&] { return Reconnect()->GetRetryTimerID() != 0 || !events.seq.empty(); }));
    if (!events.seq.empty()) break;
    ++tries;
    clock.advance(CReconnectRoomTransaction::kLongestRetryPauseMs);
    waited += CReconnectRoomTransaction::kLongestRetryPauseMs;
  }
  EXPECT_EQ((std::vector<std::string>{"Network(1,down)",
                                      "End(" + std::to_string(CReconnectRoomTransaction::kSeatNotKept) + ")"}),
            events.seq);
  // The span runs from the first time-out.
  const uint64_t firstTimeout = Data()->m_svrConfig.dwGameProtocolTimeout;
  EXPECT_GE(waited, firstTimeout + 30000) << "not before the span";
  EXPECT_LE(waited, firstTimeout + 30000 + CReconnectRoomTransaction::kLongestRetryPauseMs +
                        Data()->m_svrConfig.dwGameProtocolTimeout)
      << "nor a try after it";
  ASSERT_GE(tries, 2u);
  EXPECT_EQ(1u, capture.count("try 1 in 1000 ms"));
  EXPECT_EQ(1u, capture.count("try 2 in 2000 ms")) << "each pause doubles";
  EXPECT_EQ(logins + 1 + tries, game.CountOf(15801)) << "one login per try";
  EXPECT_EQ(1u, capture.count("the seat was not kept"));
  EXPECT_FALSE(GameLink()->IsConnected());
  EXPECT_EQ(0u, Reconnect()->GetRetryTimerID());
  EXPECT_EQ(0u, Hello()->GetTimerID());
}

// Leaving the room while a try waits ends the tries without a word to the game side.
TEST_F(ReconnectRoomTest, ATryPendingWhenTheRoomIsLeftIsDropped) {
  EnterAndWatch();
  game.SilenceLogins();
  game.CloseClients();
  const size_t logins = game.CountOf(15801);
  ASSERT_TRUE(PumpUntil([&] { return game.CountOf(15801) == logins + 1; }));
  clock.advance(Data()->m_svrConfig.dwGameProtocolTimeout);
  ASSERT_TRUE(PumpUntil([&] { return Reconnect()->GetRetryTimerID() != 0; }));
  Data()->m_userInfo.nRoomStatus = 1;
  clock.advance(CReconnectRoomTransaction::kLongestRetryPauseMs);
  for (int i = 0; i < 20; ++i) Pump();
  EXPECT_EQ(0u, Reconnect()->GetRetryTimerID());
  EXPECT_EQ(logins + 1, game.CountOf(15801));
  EXPECT_TRUE(events.seq.empty());
}

TEST_F(ReconnectRoomTest, SuccessKeepsPendingRequestsAndStartsTheHello) {
  ASSERT_TRUE(ConnectGamePeer(game.Port()));
  Data()->m_userInfo.nRoomStatus = 4;
  Manager()->SetKeyEventHandler(&events);
  Manager()->SetComEventHandler(&events);
  Waiting waiting;
  LeaveARequestWaiting(waiting);
  const size_t pending = Manager()->PendingCount();
  Reconnect()->OnReconnectEnd(0, nullptr);
  EXPECT_EQ((std::vector<std::string>{"Network(1,up)", "End(0)"}), events.seq);
  EXPECT_TRUE(waiting.results.empty());
  EXPECT_EQ(pending, Manager()->PendingCount());
  EXPECT_NE(0u, Hello()->GetTimerID());
  EXPECT_TRUE(GameLink()->IsConnected());
}

TEST_F(ReconnectRoomTest, LoginRepliesFailedElsewhereOrOutsideARoomEndNothing) {
  Manager()->SetKeyEventHandler(&events);
  Manager()->SetComEventHandler(&events);
  struct Case {
    int roomStatus;
    int result;
  } const kCases[] = {
      {4, 123060014},  // pending requests failed when a link ended
      {4, 123040020},  // failed by a forced reconnection
      {3, 0},          // not in a room (any more)
      {3, 123060011},
  };
  for (const Case& c : kCases) {
    Data()->m_userInfo.nRoomStatus = c.roomStatus;
    NOVA::CMsg login;
    login.m_stHead.shMsgID = 15801;
    EXPECT_TRUE(Reconnect()->OnRecvMsg(c.result, &login));
  }
  EXPECT_TRUE(Reconnect()->OnRecvMsg(0, nullptr));
  EXPECT_TRUE(events.seq.empty());
  EXPECT_EQ(0u, Hello()->GetTimerID());
}

}  // namespace
