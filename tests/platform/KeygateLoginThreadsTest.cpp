// The login component against the loopback password service: settings, the outcome's events
// and their order, retries, certificate checks, answers the component must refuse, and giving
// the object back while its request runs.
#include "platform/KeygateLogin.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "peers/PasswordLoginPeer.h"
#include "platform/Base64.h"
#include "platform/ProgramDir.h"
#include "support/TempDir.h"

namespace {

using Calls = std::vector<std::string>;

constexpr char kAccount[] = "5150";
constexpr char kPassword[] = "pa\"ss\\wo rd";  // JSON must escape it to arrive intact
constexpr uint32_t kUin = 5150;
constexpr char kKey[] = "login-key-31";

// Notes every callback, and the thread it came on.
class NotingHandler : public Keygate::IAuthEventHandler {
public:
  void AuthSuccess() override { Note("success"); }
  void AuthFailure(bool bReconnect, const std::string& strReason) override {
    Note("failure " + std::to_string(bReconnect) + " " + strReason);
  }
  void OnAuthUin(unsigned int uGameUin) override { Note("uin " + std::to_string(uGameUin)); }
  void OnAuthTicket(const char* pTicket, int nLength) override {
    Note("ticket " + std::string(pTicket, static_cast<size_t>(nLength)));
  }
  void OnAuthString(const char* pText, int nLength) override {
    Note("string " + std::string(pText, static_cast<size_t>(nLength)));
  }
  Calls calls;
  std::vector<std::thread::id> threads;

private:
  void Note(const std::string& call) {
    calls.push_back(call);
    threads.push_back(std::this_thread::get_id());
  }
};

// Gives the object back at the end of a test, as the owner does at shut-down.
struct Released {
  void operator()(Keygate::CKeygateLogin* login) const { login->Release(1); }
};
using LoginPtr = std::unique_ptr<Keygate::CKeygateLogin, Released>;

class KeygateLoginTest : public ::testing::Test {
protected:
  KeygateLoginTest() {
    peer.AddAccount(kAccount, {kPassword, kUin, Ticket(), kKey});
    caFile = dir.write("ca.pem", peer.CaPem());
  }

  static std::string Ticket() { return std::string("tk\0\x01\xff-ticket", 12); }

  Keygate::LoginSettings Settings(const std::string& url) const {
    Keygate::LoginSettings settings;
    settings.serviceUrl = url;
    settings.caFile = caFile;
    settings.retries = 2;
    settings.retryDelayMs = 0;
    return settings;
  }
  LoginPtr Make(const Keygate::LoginSettings& settings) {
    LoginPtr login(new Keygate::CKeygateLogin(settings));
    login->SetAuthEventHandler(&handler);
    return login;
  }
  // Waits for the login's request to end, then delivers what it queued. False when it never ends.
  static bool Finish(Keygate::CKeygateLogin* login) {
    for (int i = 0; i < 20000 && login->IsBusy(); ++i) usleep(1000);
    if (login->IsBusy()) return false;
    login->DeliverEvents();
    return true;
  }
  // A login of the test's account against the service, to its end.
  Calls LogIn(const Keygate::LoginSettings& settings, const std::string& password = kPassword) {
    LoginPtr login = Make(settings);
    EXPECT_TRUE(login->LoginWithPassword(kAccount, password));
    EXPECT_TRUE(Finish(login.get()));
    return handler.calls;
  }

  lmtest::TempDir dir;
  peers::CPasswordLoginPeer peer;
  std::string caFile;
  NotingHandler handler;
};

const Calls kAccepted = {"uin 5150", "ticket " + std::string("tk\0\x01\xff-ticket", 12), "string login-key-31",
                         "success"};

TEST_F(KeygateLoginTest, AnAcceptedAccountIsDeliveredInOrderOnTheDeliveringThread) {
  LoginPtr login = Make(Settings(peer.Url()));
  ASSERT_TRUE(login->LoginWithPassword(kAccount, kPassword));
  for (int i = 0; i < 20000 && login->IsBusy(); ++i) usleep(1000);
  ASSERT_FALSE(login->IsBusy());
  // The request has ended, yet nothing reaches the handler before the owner's pump.
  EXPECT_TRUE(handler.calls.empty());
  login->DeliverEvents();
  EXPECT_EQ(handler.calls, kAccepted);
  for (const std::thread::id& thread : handler.threads) EXPECT_EQ(thread, std::this_thread::get_id());
  // The password reached the service whole, in a JSON post.
  const auto requests = peer.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].line.rfind(std::string("POST ") + peers::CPasswordLoginPeer::kPath, 0), 0u);
  EXPECT_EQ(requests[0].body, "{\"account\":\"5150\",\"password\":\"pa\\\"ss\\\\wo rd\"}");
  // Delivered once: a second pump has nothing, and the object takes the next login.
  login->DeliverEvents();
  EXPECT_EQ(handler.calls.size(), kAccepted.size());
  EXPECT_TRUE(login->LoginWithPassword(kAccount, kPassword));
  ASSERT_TRUE(Finish(login.get()));
  EXPECT_EQ(handler.calls.size(), 2 * kAccepted.size());
}

TEST_F(KeygateLoginTest, ARefusedPasswordEndsTheLoginWithoutRetrying) {
  EXPECT_EQ(LogIn(Settings(peer.Url()), "wrong"),
            Calls{std::string("failure 0 ") + peers::CPasswordLoginPeer::kRefusedReason});
  EXPECT_EQ(peer.PostedAccounts(), std::vector<std::string>{kAccount});
}

TEST_F(KeygateLoginTest, NetworkFailuresAreRetriedABoundedNumberOfTimes) {
  // A service that is down: every failure is reported, the last with the reconnect flag clear.
  const Calls down = LogIn(Settings("https://127.0.0.1:1/keygate/login"));
  ASSERT_EQ(down.size(), 3u);
  for (size_t i = 0; i < down.size(); ++i) {
    EXPECT_EQ(down[i].rfind(i + 1 < down.size() ? "failure 1 " : "failure 0 ", 0), 0u) << down[i];
    EXPECT_NE(down[i].find("cannot be reached"), std::string::npos) << down[i];
  }
  // A service that comes up during the retries logs the account in.
  handler.calls.clear();
  peer.SetUnavailable(2);
  Calls expected = {"failure 1 the login service answered HTTP 503", "failure 1 the login service answered HTTP 503"};
  expected.insert(expected.end(), kAccepted.begin(), kAccepted.end());
  EXPECT_EQ(LogIn(Settings(peer.Url())), expected);
  EXPECT_EQ(peer.PostedAccounts().size(), 3u);
  // No retries set: the first failure is the last.
  handler.calls.clear();
  Keygate::LoginSettings once = Settings("https://127.0.0.1:1/keygate/login");
  once.retries = 0;
  const Calls single = LogIn(once);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].rfind("failure 0 ", 0), 0u);
}

TEST_F(KeygateLoginTest, AServiceWhoseCertificateDoesNotCheckOutNeverSeesThePassword) {
  struct Case {
    const char* what;
    std::function<peers::TestCertificates()> certs;
    bool trustTheirAuthority;
  };
  const std::vector<Case> cases = {
      {"signed by an authority not trusted", [] { return peers::MakeTestCertificates(); }, false},
      {"made out to another host", [] { return peers::MakeTestCertificates("login.example.invalid"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const peers::TestCertificates certs = c.certs();
    peers::CPasswordLoginPeer other(certs);
    other.AddAccount(kAccount, {kPassword, kUin, Ticket(), kKey});
    Keygate::LoginSettings settings = Settings(other.Url());
    if (c.trustTheirAuthority) settings.caFile = dir.write("their-ca.pem", certs.caPem);
    handler.calls.clear();
    const Calls calls = LogIn(settings);
    ASSERT_EQ(calls.size(), 1u) << ::testing::PrintToString(calls);
    EXPECT_EQ(calls[0].rfind("failure 0 the login service cannot be reached", 0), 0u) << calls[0];
    EXPECT_TRUE(other.Requests().empty());
  }
}

TEST_F(KeygateLoginTest, AnswersOutsideTheFormatAreRefusedWhole) {
  const std::string malformed = "failure 0 malformed answer of the login service";
  const std::string b64 = peers::CPasswordLoginPeer::Base64(std::string(512, 't'));
  struct Case {
    int status;
    std::string body;
    Calls expected;
  };
  const std::vector<Case> cases = {
      {200,
       "{\"uin\":9,\"ticket\":\"" + b64 + "\",\"key\":\"k\"}",
       {"uin 9", "ticket " + std::string(512, 't'), "string k", "success"}},
      {200,
       "{\"uin\":9,\"ticket\":\"" + peers::CPasswordLoginPeer::Base64(std::string(513, 't')) + "\",\"key\":\"k\"}",
       {malformed}},
      {200,
       "{\"uin\":9,\"ticket\":\"" + b64 + "\",\"key\":\"k\",\"pad\":\"" + std::string(17000, 'p') + "\"}",
       {malformed}},
      {200, "{\"uin\":9,\"ticket\":\"" + b64 + "\"", {malformed}},
      {403, "{}", {"failure 0 the account or password was refused"}},
      {404, "", {"failure 0 the login service answered HTTP 404"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 60));
    peer.SetAnswer(c.status, c.body);
    handler.calls.clear();
    EXPECT_EQ(LogIn(Settings(peer.Url())), c.expected);
  }
}

TEST_F(KeygateLoginTest, GivingTheObjectBackStopsItsRequestAndItsRetries) {
  // Release must end a request the service never answers, and a wait for the next attempt
  // (an hour here): a Release that waited either out would hang the test.
  struct Case {
    const char* what;
    std::string url;
    int retryDelayMs;
    // Until when the test waits before giving the object back; the handler's calls then.
    std::function<bool(Keygate::CKeygateLogin*, const Calls&)> reached;
  };
  const std::vector<Case> cases = {
      {"during the request", peer.Base() + "/hang", 0,
       [this](Keygate::CKeygateLogin*, const Calls&) { return peer.Requests().size() == 1; }},
      {"during the wait before a retry", "https://127.0.0.1:1/keygate/login", 3600 * 1000,
       [](Keygate::CKeygateLogin* login, const Calls& calls) {
         login->DeliverEvents();
         return calls.size() == 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Keygate::LoginSettings settings = Settings(c.url);
    settings.retryDelayMs = c.retryDelayMs;
    handler.calls.clear();
    auto* login = new Keygate::CKeygateLogin(settings);
    login->SetAuthEventHandler(&handler);
    ASSERT_TRUE(login->LoginWithPassword(kAccount, kPassword));
    EXPECT_FALSE(login->LoginWithPassword(kAccount, kPassword)) << "one login at a time";
    bool reached = false;
    for (int i = 0; i < 20000 && !(reached = c.reached(login, handler.calls)); ++i) usleep(1000);
    const Calls before = handler.calls;
    login->Release(1);
    EXPECT_TRUE(reached);
    EXPECT_EQ(handler.calls, before) << "nothing after the object was given back";
  }
  EXPECT_EQ(peer.Requests().size(), 1u);
}

TEST_F(KeygateLoginTest, AnAccountOrPasswordOutOfBoundsStartsNothing) {
  LoginPtr login = Make(Settings(peer.Url()));
  const std::string longest(Keygate::kMaxPassword, 'p');
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"", kPassword},
      {kAccount, ""},
      {std::string(Keygate::kMaxAccount + 1, '1'), kPassword},
      {kAccount, longest + "p"},
  };
  for (const auto& [account, password] : refused) EXPECT_FALSE(login->LoginWithPassword(account, password)) << account;
  EXPECT_TRUE(peer.Requests().empty());
  // The longest password is still sent (and refused by the service).
  ASSERT_TRUE(login->LoginWithPassword(kAccount, longest));
  ASSERT_TRUE(Finish(login.get()));
  EXPECT_EQ(handler.calls, Calls{std::string("failure 0 ") + peers::CPasswordLoginPeer::kRefusedReason});
}

TEST(KeygateAnswerTest, OnlyAWholeWellFormedAcceptanceIsTaken) {
  using Kind = Keygate::ServiceAnswer::Kind;
  struct Case {
    long status;
    std::string body;
    Kind kind;
  };
  const std::string ticket = "\"ticket\":\"dGs=\"";
  const std::vector<Case> cases = {
      {200, "{\"uin\":4294967295," + ticket + ",\"key\":\"k\"}", Kind::kAccepted},
      {200, "{\"uin\":4294967296," + ticket + ",\"key\":\"k\"}", Kind::kFailed},
      {200, "{\"uin\":0," + ticket + ",\"key\":\"k\"}", Kind::kFailed},
      {200, "{\"uin\":-5," + ticket + ",\"key\":\"k\"}", Kind::kFailed},
      {200, "{\"uin\":\"5\"," + ticket + ",\"key\":\"k\"}", Kind::kFailed},
      {200, "{\"uin\":5," + ticket + "}", Kind::kFailed},
      {200, "{\"uin\":5," + ticket + ",\"key\":\"\"}", Kind::kFailed},
      {200, "{\"uin\":5," + ticket + ",\"key\":\"" + std::string(Keygate::kMaxKey + 1, 'k') + "\"}", Kind::kFailed},
      {200, "{\"uin\":5,\"ticket\":\"dGs\",\"key\":\"k\"}", Kind::kFailed},
      {200, "{\"uin\":5,\"ticket\":\"\",\"key\":\"k\"}", Kind::kFailed},
      {200, "[1,2]", Kind::kFailed},
      {200, std::string(100000, '['), Kind::kFailed},
      {200, "", Kind::kFailed},
      {401, "not json", Kind::kRefused},
      {408, "", Kind::kRetry},
      {429, "", Kind::kRetry},
      {502, "{\"uin\":5," + ticket + ",\"key\":\"k\"}", Kind::kRetry},
      {302, "", Kind::kFailed},
  };
  for (const Case& c : cases) {
    const Keygate::ServiceAnswer answer = Keygate::ParseAnswer(c.status, c.body);
    EXPECT_EQ(answer.kind, c.kind) << c.status << " " << c.body.substr(0, 80);
    EXPECT_EQ(answer.kind == Kind::kAccepted, answer.reason.empty()) << c.body.substr(0, 80);
  }
  const Keygate::ServiceAnswer largest = Keygate::ParseAnswer(200, cases[0].body);
  EXPECT_EQ(largest.uin, 4294967295u);
  EXPECT_EQ(largest.ticket, "tk");
  EXPECT_EQ(largest.key, "k");
  // A refusal's reason is the service's unless missing or oversized.
  EXPECT_EQ(Keygate::ParseAnswer(403, "{\"reason\":\"locked\"}").reason, "locked");
  EXPECT_EQ(Keygate::ParseAnswer(403, "{\"reason\":\"" + std::string(Keygate::kMaxReason + 1, 'r') + "\"}").reason,
            "the account or password was refused");
  // A refusal whose body is over the answer bound is still a refusal (not retried as malformed).
  const Keygate::ServiceAnswer bulky = Keygate::ParseAnswer(401, std::string(Keygate::kMaxAnswer + 1, ' '));
  EXPECT_EQ(bulky.kind, Kind::kRefused);
  EXPECT_EQ(bulky.reason, "the account or password was refused");
}

TEST(KeygateAnswerTest, Base64IsDecodedStrictly) {
  struct Case {
    const char* text;
    bool ok;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"", true, ""},
      {"TWFu", true, "Man"},
      {"TWE=", true, "Ma"},
      {"TQ==", true, "M"},
      {"+/+/", true, "\xfb\xff\xbf"},
      {"TQ=", false, ""},
      {"TQ=A", false, ""},
      {"T===", false, ""},
      {"TQ==TWFu", false, ""},
      {"TW-u", false, ""},
      {"TW u", false, ""},
      {"=QQQ", false, ""},
  };
  for (const Case& c : cases) {
    std::string bytes = "unchanged";
    EXPECT_EQ(lm::DecodeBase64(c.text, &bytes), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(bytes, c.bytes) << c.text;
    }
  }
}

TEST(KeygateSettingsTest, TheServiceMustBeAnHttpsAddress) {
  struct Case {
    const char* text;
    bool ok;
    const char* url;
    const char* caFile;
  };
  const std::vector<Case> cases = {
      {"[Login]\nServiceUrl=https://login.example.invalid/x\nCaFile=certs/ca.pem\n", true,
       "https://login.example.invalid/x", "/prog/certs/ca.pem"},
      {"; settings\r\n[Login]\r\n ServiceUrl = HTTPS://h/ \r\nCaFile=/etc/ca.pem\r\n", true, "HTTPS://h/",
       "/etc/ca.pem"},
      {"[Login]\nServiceUrl=https://h/\n", true, "https://h/", ""},
      {"[Login]\nServiceUrl=http://h/\n", false, "", ""},
      {"[Login]\nServiceUrl=https://h /x\n", false, "", ""},
      {"[Login]\nServiceUrl=https://\n", false, "", ""},
      {"[Other]\nServiceUrl=https://h/\n", false, "", ""},
      {"ServiceUrl=https://h/\n", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    Keygate::LoginSettings settings;
    EXPECT_EQ(Keygate::ParseSettings(c.text, "/prog/", &settings), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(settings.serviceUrl, c.url);
    EXPECT_EQ(settings.caFile, c.caFile);
  }
}

TEST(KeygateSettingsTest, TheFactoryMakesALoginObjectOnlyWhenTheServiceIsSet) {
  lmtest::TempDir dir;
  lm::SetProgramDir(dir.path());
  EXPECT_EQ(Keygate::CreateKeygateInstance(), nullptr) << "no settings file";
  dir.write(Keygate::kSettingsFile, "[Login]\nCaFile=ca.pem\n");
  EXPECT_EQ(Keygate::CreateKeygateInstance(), nullptr) << "no service";
  dir.write(Keygate::kSettingsFile, "[Login]\nServiceUrl=https://127.0.0.1:1/\n" + std::string(70000, ';'));
  EXPECT_EQ(Keygate::CreateKeygateInstance(), nullptr) << "a file too big";
  dir.write(Keygate::kSettingsFile, "[Login]\nServiceUrl=https://127.0.0.1:1/\n");
  Keygate::IKeygate* login = Keygate::CreateKeygateInstance();
  EXPECT_NE(login, nullptr);
  if (login != nullptr) login->Release(1);
  lm::SetProgramDir("");
}

}  // namespace
