// The login transaction: its entries and their refusals, the one time-out, cancelling, the
// end of an attempt, and the token, ticket-refresh and game-uin roads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "LoginFixture.h"
#include "sdk/Transaction/OtherTransaction/FetchSelfInfoTransaction.h"
#include "sdk/LMRunLoop.h"
#include "support/LogCapture.h"

namespace {

using logintest::kOpenId;
using logintest::kPayToken;
using logintest::kPfKey;
using logintest::kToken;
using logintest::LoginFixture;
using NOVA::CLoginTransaction;

class LoginTransactionTest : public LoginFixture {
protected:
  LoginTransactionTest() { WritePrimaryKey(peers::SharedRsaTestKey().publicPem); }
};

TEST_F(LoginTransactionTest, EntriesRefuseWithoutTouchingTheRunningState) {
  struct Case {
    const char* name;
    bool firstRunning;          // a token login is under way before the call
    std::function<void()> pre;  // more set-up
    std::function<int(CLoginTransaction*)> call;
    int expected;
  };
  const NOVA::PlatformAccountData account = Account();
  const Case kCases[] = {
      {"second token login", true, nullptr, [&](CLoginTransaction* t) { return t->LoginWithToken(2, 0, account, -1); },
       NOVA::LOGIN_BUSY},
      {"plain login while one runs", true, nullptr, [](CLoginTransaction* t) { return t->Login(2, 0, -1); },
       NOVA::LOGIN_BUSY},
      {"game-uin login while one runs", true, nullptr,
       [](CLoginTransaction* t) { return t->LoginWithGameUin(0, 0, 5, "s", "k", -1); }, NOVA::LOGIN_BUSY},
      {"interval 0", false, nullptr, [&](CLoginTransaction* t) { return t->LoginWithToken(2, 0, account, 0); },
       NOVA::LOGIN_BAD_ARGUMENT},
      {"interval 0 game uin", false, nullptr,
       [](CLoginTransaction* t) { return t->LoginWithGameUin(0, 0, 5, "s", "k", 0); }, NOVA::LOGIN_BAD_ARGUMENT},
      {"token account type 0", false, nullptr,
       [&](CLoginTransaction* t) { return t->LoginWithToken(0, 0, account, -1); }, NOVA::LOGIN_BAD_ARGUMENT},
      {"token account type -1", false, nullptr,
       [&](CLoginTransaction* t) { return t->LoginWithToken(-1, 0, account, -1); }, NOVA::LOGIN_BAD_ARGUMENT},
      {"plain account type 0", false, nullptr, [](CLoginTransaction* t) { return t->Login(0, 0, -1); },
       NOVA::LOGIN_BAD_ARGUMENT},
      {"game uin with account type 2", false, nullptr,
       [](CLoginTransaction* t) { return t->LoginWithGameUin(2, 0, 5, "s", "k", -1); }, NOVA::LOGIN_NOT_GAME_UIN},
      {"cancel while logged in", false, [this] { Data()->m_userInfo.nLoginStage = 3; },
       [](CLoginTransaction* t) { return t->CancelLogin(NOVA::LOGIN_CANCELLED); }, NOVA::LOGIN_NOT_RUNNING},
      {"cancel with nothing running", false, nullptr,
       [](CLoginTransaction* t) { return t->CancelLogin(NOVA::LOGIN_CANCELLED); }, NOVA::LOGIN_NOT_RUNNING},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    NOVA::CLoginTransaction::DestroyInstance();
    Data()->m_userInfo.nLoginStage = 1;
    Data()->m_loginResult.ResetPlayerBaseInfo();
    http->sent.clear();
    if (c.firstRunning) {
      ASSERT_EQ(StartToken(), 0);
    }
    if (c.pre) c.pre();
    const int stage = HallStatus();
    const uint32_t timer = Login()->GetTimerId();
    const size_t sent = http->sent.size();
    const int accountType = Data()->m_loginResult.nAccountType;
    const uint32_t uin = Data()->m_loginResult.dwUin;
    EXPECT_EQ(c.call(Login()), c.expected);
    EXPECT_EQ(HallStatus(), stage);
    EXPECT_EQ(Login()->GetTimerId(), timer);
    EXPECT_EQ(http->sent.size(), sent);
    EXPECT_EQ(Data()->m_loginResult.nAccountType, accountType);
    EXPECT_EQ(Data()->m_loginResult.dwUin, uin);
    for (const auto& s : http->sent) {
      EXPECT_FALSE(s.dropped) << "the running attempt keeps its request";
    }
  }
  EXPECT_TRUE(key.loginEnds.empty());
}

TEST_F(LoginTransactionTest, CancelStopsTheAttemptAndNothingLaterReachesTheGame) {
  ASSERT_EQ(StartToken(), 0);
  ASSERT_EQ(http->sent.size(), 1u);
  EXPECT_EQ(Login()->CancelLogin(NOVA::LOGIN_CANCELLED), 0);
  EXPECT_EQ(HallStatus(), 1);
  EXPECT_EQ(Data()->m_loginResult.nAccountType, -1);
  EXPECT_EQ(Data()->m_loginResult.strAccountTexts[1], "");
  EXPECT_EQ(conn[NOVA::SVR_KIND_HERON]->closes, 1);
  EXPECT_EQ(Login()->GetTimerId(), 0u);
  EXPECT_FALSE(http->Answer(0, Reply(SuccessBody()))) << "the request was dropped";
  Manager()->OnHeronSvrConnected(0);
  Advance(120000);
  EXPECT_TRUE(key.loginEnds.empty());
  EXPECT_EQ(HallStatus(), 1);
}

TEST_F(LoginTransactionTest, IntervalSetsTheTimeOutAndTheRequestsTotalTime) {
  struct Case {
    int interval;
    uint32_t stored;
    int requestSeconds;
  };
  const Case kCases[] = {{-1, 60000, 58}, {5999, 5999, 60}, {6000, 6000, 4}, {61000, 61000, 59}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.interval);
    // Read before the cancel, which changes it.
    const int cancelResult = HallStatus() == 2 ? 0 : NOVA::LOGIN_NOT_RUNNING;
    ASSERT_EQ(Login()->CancelLogin(NOVA::LOGIN_CANCELLED), cancelResult);
    http->sent.clear();
    ASSERT_EQ(StartToken(2, c.interval), 0);
    EXPECT_EQ(Login()->GetInterval(), c.stored);
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_EQ(http->sent[0].request.nTimeoutSec, c.requestSeconds);
    EXPECT_EQ(http->sent[0].request.nConnectTimeoutSec, 60);
  }
}

TEST_F(LoginTransactionTest, TimeOutEndsTheAttemptOnceAndLaterResultsChangeNothing) {
  ASSERT_EQ(StartToken(2, 6000), 0);
  Advance(5999);
  EXPECT_TRUE(key.loginEnds.empty());
  Advance(1);
  EXPECT_EQ(key.loginEnds, std::vector<int>{NOVA::LOGIN_TIMEOUT});
  EXPECT_EQ(HallStatus(), 1);
  EXPECT_EQ(Data()->m_loginResult.nAccountType, -1);
  EXPECT_EQ(Data()->m_loginResult.strAccountTexts[0], "");
  EXPECT_TRUE(http->sent[0].dropped);
  ASSERT_FALSE(login.monitor.reported.empty());
  EXPECT_EQ(login.monitor.reported.back().id, 20099);
  EXPECT_EQ(login.monitor.reported.back().result, NOVA::LOGIN_TIMEOUT);
  // A late connection result and the late reply find the status 1.
  Manager()->OnHeronSvrConnected(0);
  Login()->OnCurlHttpResponse(nullptr);
  EXPECT_EQ(login.monitor.plain.back(), sdktest::CallText("ReportMonitor", 8000, 80003, 0, 0, 123070037, "",
                                                          "LoginTransaction_curl_response_null.", ""));
  Advance(60000);
  EXPECT_EQ(key.loginEnds.size(), 1u);
  EXPECT_EQ(HallStatus(), 1);
}

// The attempt timed out while its directory connection was still being made: that connection
// ends with it, so a late connect (or its retries) brings no logged-out link up.
TEST_F(LoginTransactionTest, TimeOutWhileConnectingClosesTheDirectoryConnection) {
  ASSERT_EQ(StartToken(2, 6000), 0);
  ASSERT_TRUE(http->Answer(0, Reply(SuccessBody())));
  ASSERT_EQ(conn[NOVA::SVR_KIND_HERON]->connects, 1);
  EXPECT_EQ(conn[NOVA::SVR_KIND_HERON]->closes, 0);
  Advance(6000);
  EXPECT_EQ(key.loginEnds, std::vector<int>{NOVA::LOGIN_TIMEOUT});
  EXPECT_EQ(conn[NOVA::SVR_KIND_HERON]->closes, 1);
}

TEST_F(LoginTransactionTest, SuccessfulAttemptEndsLoggedInWithOneResult) {
  ASSERT_EQ(StartToken(), 0);
  EXPECT_EQ(sns.calls.front(), "OnLoginBegin()");
  ASSERT_TRUE(http->Answer(0, Reply(SuccessBody())));
  EXPECT_EQ(conn[NOVA::SVR_KIND_HERON]->connects, 1);
  EXPECT_EQ(HallStatus(), 2) << "until the directory connection answers";
  Manager()->OnHeronSvrConnected(0);
  EXPECT_EQ(HallStatus(), 3);
  EXPECT_EQ(key.loginEnds, std::vector<int>{0});
  EXPECT_EQ(Login()->GetTimerId(), 0u);
  EXPECT_NE(std::find(log.calls.begin(), log.calls.end(), "AfterLogin()"), log.calls.end());
  Advance(120000);
  Manager()->OnHeronSvrConnected(0);
  EXPECT_EQ(key.loginEnds.size(), 1u);
}

TEST_F(LoginTransactionTest, FailedDirectoryConnectionResetsTheAccount) {
  ASSERT_EQ(StartToken(), 0);
  ASSERT_TRUE(http->Answer(0, Reply(SuccessBody())));
  Manager()->OnHeronSvrConnected(123040018);
  EXPECT_EQ(key.loginEnds, std::vector<int>{123040018});
  EXPECT_EQ(HallStatus(), 1);
  EXPECT_EQ(Data()->m_loginResult.dwUin, 0u);
  EXPECT_EQ(Data()->m_loginResult.nConnKeyLen, 0);
}

// The own profile asked for after the safe login belongs to that attempt: when the attempt fails
// later (or the next one starts), its late reply reaches nobody.
TEST_F(LoginTransactionTest, AFailedAttemptsProfileFetchIsDropped) {
  ASSERT_EQ(StartToken(), 0);
  ASSERT_TRUE(http->Answer(0, Reply(SuccessBody())));
  ASSERT_EQ(http->Count(NOVA::CFetchSelfInfoTransaction::kRequestKind), 1u);
  const size_t fetch = http->sent.size() - 1;
  ASSERT_EQ(http->sent[fetch].request.nIndex, NOVA::CFetchSelfInfoTransaction::kRequestKind);
  Manager()->OnHeronSvrConnected(123040018);
  EXPECT_TRUE(http->sent[fetch].dropped);
  EXPECT_FALSE(http->Answer(fetch, Reply("{\"ret\":0,\"nickName\":\"someone\"}")));
  EXPECT_TRUE(key.profiles.empty());

  // A fetch of an attempt that succeeds is answered as ever.
  ASSERT_EQ(StartToken(), 0);
  ASSERT_TRUE(http->Answer(http->sent.size() - 1, Reply(SuccessBody())));
  Manager()->OnHeronSvrConnected(0);
  ASSERT_EQ(http->sent.back().request.nIndex, NOVA::CFetchSelfInfoTransaction::kRequestKind);
  EXPECT_TRUE(http->Answer(http->sent.size() - 1, Reply("{\"ret\":0,\"nickName\":\"someone\"}")));
  EXPECT_EQ(key.profiles.size(), 1u);
}

TEST_F(LoginTransactionTest, EmptyPayTokenKeepsTheStoredOneAndRefreshesWithTheStoredRecord) {
  Data()->m_loginResult.strAccountTexts[4] = "OLD-PAY";
  NOVA::PlatformAccountData account = Account();
  account.strPayToken.clear();
  ASSERT_EQ(Login()->LoginWithToken(2, 0, account, -1), 0);
  EXPECT_EQ(Data()->m_loginResult.strAccountTexts[4], "OLD-PAY");
  EXPECT_EQ(Data()->m_loginResult.strAccountTexts[1], kToken);
  ASSERT_EQ(sns.calls.size(), 2u);
  EXPECT_EQ(sns.calls[1], sdktest::CallText("OnRefreshTicketSuccess", "desc", 2, kOpenId, kToken, "OLD-PAY", "",
                                            "desktop_m_pg", kPfKey));
}

TEST_F(LoginTransactionTest, FullRecordIsPassedOnAsItCame) {
  ASSERT_EQ(StartToken(), 0);
  ASSERT_EQ(sns.calls.size(), 2u);
  EXPECT_EQ(sns.calls[1], sdktest::CallText("OnRefreshTicketSuccess", "desc", 2, kOpenId, kToken, kPayToken, "user-9",
                                            "desktop_m_pg", kPfKey));
}

TEST_F(LoginTransactionTest, TicketRefreshWhileLoggedInOnlyRebuildsTheCookie) {
  ASSERT_EQ(StartToken(), 0);
  ASSERT_TRUE(http->Answer(0, Reply(SuccessBody())));
  Manager()->OnHeronSvrConnected(0);
  ASSERT_EQ(HallStatus(), 3);
  const size_t sent = http->sent.size();
  NOVA::PlatformAccountData refreshed = Account();
  refreshed.strAccessToken = "NEW-TOKEN-1";
  Login()->OnPlatformLoginSucess(refreshed);
  EXPECT_EQ(http->sent.size(), sent) << "no new request";
  EXPECT_EQ(Login()->GetTimerId(), 0u);
  EXPECT_NE(NOVA::CCurlHttpManager::GetInstance()->GetCookie().find("NEW-TOKEN-1"), std::string::npos);
  EXPECT_EQ(HallStatus(), 3);
}

TEST_F(LoginTransactionTest, GameUinLoginSkipsTheWebServiceAndTheTimer) {
  const std::string ticket(600, 't');
  ASSERT_EQ(Login()->LoginWithGameUin(0, 0, 88, ticket, "GAMEPACKETKEY", -1), 0);
  EXPECT_TRUE(http->sent.empty());
  EXPECT_EQ(Login()->GetTimerId(), 0u);
  EXPECT_EQ(Data()->m_loginResult.nConnKeyLen, 512);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Data()->m_loginResult.connKey), 512), ticket.substr(0, 512));
  EXPECT_EQ(Data()->m_loginResult.strAccountTexts[5], "GAMEPACKETKEY");
  EXPECT_EQ(Data()->m_loginResult.dwUin, 88u);
  EXPECT_EQ(Data()->m_loginResult.bSafeLoginFinished, 1);
  EXPECT_EQ(conn[NOVA::SVR_KIND_HERON]->connects, 1);
  EXPECT_EQ(key.profiles, std::vector<std::string>{"OnFetchSelfInfo(-2,,0,)"}) << "account type 0 has no profile";
  Manager()->OnHeronSvrConnected(0);
  EXPECT_EQ(key.loginEnds, std::vector<int>{0});
}

// The platform service of a platform that has one.
class FakeSnsService : public NOVA::ISnsAdapter {
public:
  void Update() override {}
  void SetObserver(NOVA::ISocialPlatformServiceObserver* o) override { observer = o; }
  void Login(int code) override { calls.push_back(sdktest::CallText("Login", code)); }
  void Logout(int flag) override { calls.push_back(sdktest::CallText("Logout", flag)); }
  NOVA::ISocialPlatformServiceObserver* observer = nullptr;
  std::vector<std::string> calls;
};

TEST_F(LoginTransactionTest, PlainLoginWithoutPlatformServiceWaitsUntilCancelled) {
  lmtest::LogCapture capture;
  ASSERT_EQ(Login()->Login(2, 0, -1), 0);
  EXPECT_TRUE(capture.contains("No SocialPlatform"));
  EXPECT_EQ(HallStatus(), 2);
  EXPECT_TRUE(http->sent.empty());
  EXPECT_EQ(Login()->CancelLogin(NOVA::LOGIN_CANCELLED), 0);
  EXPECT_EQ(HallStatus(), 1);
}

TEST_F(LoginTransactionTest, PlatformServiceAnswersDriveTheLogin) {
  auto owned = std::make_unique<FakeSnsService>();
  FakeSnsService* service = owned.get();
  Manager()->SetSnsAdapter(std::move(owned));
  ASSERT_EQ(Login()->Login(4, 0, -1), 0);
  EXPECT_EQ(service->calls, (std::vector<std::string>{"Logout(0)", "Login(2)"}));
  ASSERT_EQ(service->observer, Login());
  service->observer->OnWakeup(true);
  service->observer->OnPlatformReady("", "1.0");
  EXPECT_EQ(Data()->m_loginResult.nLoginSource, 1);
  EXPECT_EQ(Data()->m_userInfo.strChannelId, "0");
  service->observer->OnPlatformLoginSucess(Account());
  ASSERT_EQ(http->sent.size(), 1u);
  EXPECT_EQ(http->sent[0].request.nIndex, NOVA::LOGIN_REQ_PC);
  service->observer->OnPlatformLoginFail(2, 7, "denied", "u");
  EXPECT_EQ(HallStatus(), 1);
  EXPECT_TRUE(key.loginEnds.empty()) << "a cancelled attempt sends no result";
  EXPECT_EQ(sns.calls.back(), sdktest::CallText("OnPlatformLoginFail", 2, 7, "denied", "u"));
  EXPECT_EQ(login.monitor.plain.back(), sdktest::CallText("ReportMonitor", 2000, 20007, 0, 0, 7, "2", "denied", ""));
  Manager()->SetSnsAdapter(nullptr);
}

}  // namespace
