// The SDK logout over a logged-in directory link and a loopback game peer: each state the
// player can be in when logging out, and what the logout leaves behind in every case.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sdk/LMDeviceInfo.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/CurlHttp/CurlHttpRequest.h"
#include "sdk/Transaction/OtherTransaction/AppStatusTransaction.h"
#include "sdk/Transaction/OtherTransaction/LogoutTransaction.h"
#include "sdk/Transaction/RoomFixture.h"

namespace {

using NOVA::CLogoutTransaction;
using roomtest::RoomFixture;

// Runs the logout once for each row of a case table: the row prepares a state, the shared test
// body logs out, the row checks what its state calls for, and the body then checks what must hold
// after any logout. The fixture's constructor installs its own transaction provider and three
// counting HTTP clients first, so the logout reaches the loopback peers through that provider
// while its cancels are counted per client. Network effects show up only in pumped frames, so the
// rows wait for an expected message and run some idle frames before they claim that one did not
// come.
constexpr int kCancelled = 123070043;
constexpr int kConnectionClosed = 123060014;

// Counts the cancels it is asked for; sends nothing.
class RecordingHttpClient : public NOVA::ICurlHttpClient {
public:
  // The counter stays the caller's and must outlive every cancel this client can be asked for.
  explicit RecordingHttpClient(int* cancels) : m_cancels(cancels) {}
  bool SendRequest(int32_t* sequenceOut, NOVA::CurlHttpRequest request) override {
    (void)sequenceOut;
    (void)request;
    // Refuses the request and leaves the sequence unwritten, so no HTTP work exists that could
    // finish during a test.
    return false;
  }
  void DispatchProgress() override {}
  void DispatchResponses() override {}
  void CancelPendingRequests() override { ++*m_cancels; }
  void RemoveObserver(int32_t sequence) override { (void)sequence; }
  void SetRunning(bool running) override { (void)running; }

private:
  int* m_cancels;
};

// The room fixture's transactions with the real directory-server status messages.
class LogoutTransactions : public roomtest::RoomTransactions {
public:
  using RoomTransactions::RoomTransactions;
  // The real singleton is handed out without passing ownership; what is not overridden here keeps
  // the behaviour of RoomTransactions.
  NOVA::IAppStatusTransaction* AppStatus() override { return NOVA::CAppStatusTransaction::GetInstance(); }
};

class LogoutFixture : public RoomFixture {
public:
  // Runs after the base constructor and after the member initialisers below, so logoutTransactions
  // already exists when its address is handed out.
  LogoutFixture() {
    NOVA::SetTransactionProvider(&logoutTransactions);
    NOVA::CCurlHttpManager* http = NOVA::CCurlHttpManager::GetInstance();
    // Client slot i counts into cancels[i], which lets a test tell which slots the logout
    // cancelled and which it left alone.
    for (int i = 0; i < 3; ++i) http->SetClient(i, std::make_unique<RecordingHttpClient>(&cancels[i]));
    // These values differ from the -1 and the empty open id expected after a logout, so a reset
    // that did not happen shows up as a failure.
    Data()->m_loginResult.nDialogId = 0x1234;
    Data()->m_loginResult.OpenId() = "open-id";
    Data()->m_userInfo.dwClientType = 77;
  }

  NOVA::ISvrConnect* Link(int kind) { return Net()->GetSvrConnect(kind); }
  // A zero from ConnectSvr means just that the attempt has begun; the link comes up while frames
  // are pumped, so success is decided by IsConnected.
  bool ConnectDirectory() {
    NOVA::ISvrConnect* heron = Link(NOVA::SVR_KIND_HERON);
    if (heron->ConnectSvr() != 0) return false;
    return PumpUntil([&] { return heron->IsConnected(); });
  }
  size_t GameCount(uint16_t msgId) const { return game.CountOf(msgId); }
  // The game link open outside a room, past the gateway's preamble.
  bool OpenGameLink() { return ConnectGamePeer(game.Port()); }
  // A few frames for late answers or sends to show up, or not.
  void Settle() {
    // A check that nothing arrived would pass at once without these frames, before a late message
    // had a chance to be sent or received.
    for (int i = 0; i < 20; ++i) Pump();
  }

  LogoutTransactions logoutTransactions{&log};
  int cancels[3] = {0, 0, 0};
};

// One row of the table: before runs first, then the logout with flag, then after, and last the
// checks common to all rows.
struct Case {
  const char* name;
  // Passed to the logout, and also the expected answer to whether ClearUserInfo() appears in the
  // call log.
  bool flag;
  // Brings the SDK into the state before the logout.
  std::function<void(LogoutFixture&)> before;
  // What the logout of that state must have done.
  std::function<void(LogoutFixture&)> after;
};

// GoogleTest finds this overload by argument lookup and prints the name of a failing row instead
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Adds the parameter on top of the fixture, so the plain TEST_F tests below can use LogoutFixture
// without one.
class LogoutTransactionTest : public LogoutFixture, public ::testing::WithParamInterface<Case> {};

const Case kCases[] = {
    {"QuickEntryUnderWay", false,
     [](LogoutFixture& f) {
       f.directory.ClearReply(6100);  // the recommendation never comes
       ASSERT_EQ(f.EnterQuick(), 0);
       // Confirms that the entry is still pending, as otherwise the logout would have nothing to
       // cancel.
       ASSERT_EQ(f.Data()->m_userInfo.nRoomStatus, 3);
     },
     [](LogoutFixture& f) {
       f.Settle();
       EXPECT_EQ(f.key.Count("Quick"), 0u) << "a cancelled entry ends silently";
       bool reported = false;
       for (const auto& m : f.logoutTransactions.monitor.reported) {
         // Accumulates over all reports, so other entries and their order do not matter.
         reported |= m.type == 3000 && m.result == kCancelled;
       }
       EXPECT_TRUE(reported) << "the monitor hears of the cancel";
       EXPECT_NE(f.Data()->m_userInfo.nRoomStatus, 3);
       EXPECT_EQ(f.GameCount(15802), 0u);
     }},
    {"InARoom", false,
     [](LogoutFixture& f) {
       f.EnterRoom();
       // Cleared after the room has been entered and before the request goes out, so the request
       // is still open when the link closes.
       f.game.ClearReply(15803);  // the sit-down stays unanswered until the logout
       NOVA::CUnknowMsgPara request;
       const std::string body = gamebytes::Para(gamebytes::Be16(1));
       request.Unpack(body.data(), static_cast<int16_t>(body.size()));
       uint32_t sequence = 0;
       ASSERT_EQ(f.Seats()->SitDown(&request, 8000, &sequence), 0);
     },
     [](LogoutFixture& f) {
       ASSERT_TRUE(f.PumpUntil([&] { return f.GameCount(15802) == 1; })) << "the game server hears of it";
       EXPECT_EQ(f.Data()->m_userInfo.nRoomStatus, 1);
       EXPECT_EQ(f.Data()->m_userInfo.nTableId, -1);
       EXPECT_FALSE(f.Link(NOVA::SVR_KIND_GAMESVR)->IsConnected());
       ASSERT_EQ(f.key.Count("Sit"), 1u);
       // The pending sit-down is answered by the closing of the link, and that answer is the last
       // event recorded.
       EXPECT_EQ(f.key.got.back().code, kConnectionClosed);
       EXPECT_EQ(f.key.Count("Quick"), 1u) << "only the entry before";
     }},
    {"NotInARoomWithTheGameLinkOpen", false, [](LogoutFixture& f) { ASSERT_TRUE(f.OpenGameLink()); },
     [](LogoutFixture& f) {
       ASSERT_TRUE(f.PumpUntil([&] { return f.GameCount(15802) == 1; })) << "sent without waiting";
       // The peer has received the message although the link is closed, so the send has to come
       // before the close.
       EXPECT_FALSE(f.Link(NOVA::SVR_KIND_GAMESVR)->IsConnected());
       EXPECT_EQ(f.Data()->m_userInfo.nRoomStatus, 1);
     }},
    {"NotInARoomWithoutAGameLink", false, [](LogoutFixture&) {},
     [](LogoutFixture& f) {
       f.Settle();
       // No connection was accepted, which shows that the logout does not open a link just to say
       // goodbye.
       EXPECT_EQ(f.game.AcceptedCount(), 0u) << "a closed link drops the logout quietly";
       EXPECT_EQ(f.Data()->m_userInfo.nRoomStatus, 1);
     }},
    {"LoggedInToTheDirectory", false,
     [](LogoutFixture& f) {
       ASSERT_TRUE(f.ConnectDirectory());
       f.directory.ClearReply(6100);  // the lock query waits
       uint32_t sequence = 0;
       ASSERT_EQ(f.room.QuickSvr()->QueryLockStatus(&sequence), 0);
     },
     [](LogoutFixture& f) {
       ASSERT_TRUE(f.PumpUntil([&] { return f.DirectoryCount(14701) == 1 && f.DirectoryCount(7302) == 1; }));
       EXPECT_FALSE(f.Link(NOVA::SVR_KIND_HERON)->IsConnected());
       ASSERT_EQ(f.common.lockAnswers.size(), 1u);
       // Closing the directory link ends the waiting query with an error instead of leaving its
       // caller without an answer.
       EXPECT_EQ(f.common.lockAnswers[0].result, kConnectionClosed);
       EXPECT_EQ(f.Data()->m_userInfo.nLoginStage, 1);
       // CancelLogin belongs to a login still under way, which the next row sets up with stage 2.
       EXPECT_FALSE(f.Logged("CancelLogin(123070043)"));
     }},
    {"LoggingIn", false, [](LogoutFixture& f) { f.Data()->m_userInfo.nLoginStage = 2; },
     [](LogoutFixture& f) {
       EXPECT_TRUE(f.Logged("CancelLogin(123070043)"));
       EXPECT_EQ(f.Data()->m_userInfo.nLoginStage, 1);
       f.Settle();
       // A login that was cancelled had no session to end, so neither directory message may go
       // out.
       EXPECT_EQ(f.DirectoryCount(14701), 0u);
       EXPECT_EQ(f.DirectoryCount(7302), 0u);
     }},
    {"WithTheReportFlag", true, [](LogoutFixture&) {},
     [](LogoutFixture& f) { EXPECT_TRUE(f.Logged("ClearUserInfo()")); }},
};

TEST_P(LogoutTransactionTest, LeavesTheStateItFoundAndForgetsTheAccount) {
  const Case& c = GetParam();
  log.calls.clear();
  c.before(*this);
  // An ASSERT inside a row's lambda returns from the lambda alone, so the test has to stop here
  // itself.
  if (HasFatalFailure()) return;
  // Drops what the preparation logged, so the checks below see calls made from the logout onwards.
  log.calls.clear();
  ASSERT_EQ(CLogoutTransaction::GetInstance()->Logout(c.flag), 0);
  c.after(*this);

  // Every case: the state before login.
  EXPECT_EQ(Data()->m_userInfo.nLoginStage, 1);
  EXPECT_EQ(Data()->m_loginResult.nAccountType, -1);
  EXPECT_EQ(Data()->m_loginResult.nDialogId, -1);
  EXPECT_EQ(Data()->m_loginResult.dwUin, 0u);
  EXPECT_TRUE(Data()->m_loginResult.OpenId().empty());
  EXPECT_EQ(Data()->m_userInfo.dwClientType, static_cast<uint32_t>(NOVA::LMDeviceInfo::GetInstance()->GetClientType()));
  EXPECT_TRUE(Logged("AfterLogOut()"));
  EXPECT_EQ(Logged("ClearUserInfo()"), c.flag);
  EXPECT_EQ(cancels[0], 1);
  EXPECT_EQ(cancels[1], 1);
  EXPECT_EQ(cancels[2], 0) << "uploads and feedback keep going";
}

// The row names become part of the test names, so they must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(States, LogoutTransactionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Requests queued on a link that is still opening are dropped, not sent once it opens.
TEST_F(LogoutFixture, SendQueuesAreEmptied) {
  NOVA::ISvrConnect* heron = Link(NOVA::SVR_KIND_HERON);
  uint32_t sequence = 0;
  ASSERT_EQ(room.QuickSvr()->QueryLockStatus(&sequence), 0);  // queued; the link starts opening
  Data()->m_userInfo.nLoginStage = 1;                         // nothing to log out of: the link stays
  ASSERT_EQ(CLogoutTransaction::GetInstance()->Logout(false), 0);
  // The link has to open, since a closed link would make the zero count below prove nothing.
  ASSERT_TRUE(PumpUntil([&] { return heron->IsConnected(); }));
  Settle();
  EXPECT_EQ(DirectoryCount(6100), 0u);
}

// The session's cipher key leaves the store and both links with the session.
TEST_F(LogoutFixture, TheSessionCipherKeyIsForgotten) {
  ASSERT_TRUE(ConnectDirectory());
  ASSERT_TRUE(OpenGameLink());
  auto* heron = static_cast<NOVA::CTcpSvrConnect*>(Link(NOVA::SVR_KIND_HERON));
  // From here on this local name hides the fixture's game peer, so the peer's port had to be used
  // before.
  auto* game = static_cast<NOVA::CTcpSvrConnect*>(Link(NOVA::SVR_KIND_GAMESVR));
  // Loads the session key into each link; the two ASSERTs confirm it, so that the empty keys at
  // the end mean the logout removed them.
  heron->RefreshCipherKey();
  game->RefreshCipherKey();
  ASSERT_EQ(heron->GetReceiveKey(), roomtest::kSessionKey);
  ASSERT_EQ(game->GetReceiveKey(), roomtest::kSessionKey);
  Data()->m_userInfo.nLoginStage = 3;
  ASSERT_EQ(CLogoutTransaction::GetInstance()->Logout(false), 0);
  EXPECT_TRUE(Data()->m_userInfo.strKey.empty());
  EXPECT_TRUE(heron->GetReceiveKey().empty());
  EXPECT_TRUE(game->GetReceiveKey().empty());
}

// The SDK service hands the real logout out.
TEST(LogoutProvider, TheDefaultProviderHandsOutTheLogout) {
  NOVA::ITransactionProvider provider;
  EXPECT_EQ(provider.Logout(), CLogoutTransaction::GetInstance());
  // This test has no fixture to clean up after it, so it removes the singleton it brought to life.
  CLogoutTransaction::DestroyInstance();
}

}  // namespace
