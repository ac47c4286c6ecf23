// The own-profile fetch: the request of each account kind, the two reply readers and what the
// game side is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoginFixture.h"
#include "sdk/Transaction/OtherTransaction/FetchSelfInfoTransaction.h"

namespace {

using NOVA::CFetchSelfInfoTransaction;

class FetchSelfInfoTest : public logintest::LoginFixture {
protected:
  FetchSelfInfoTest() {
    Data()->m_userInfo.strAccount = "APPID-1";
    Data()->m_userInfo.strPingoProfileHost = "https://pingo.profile";
    Data()->m_userInfo.strNtProfileHost = "https://nt.profile";
    Data()->m_loginResult.strAccountTexts[0] = "OPEN-1";
    Data()->m_loginResult.strAccountTexts[1] = "tok&en=1 +";
    Data()->m_loginResult.nLoginSource = 1;
  }
  CFetchSelfInfoTransaction* Fetch() { return CFetchSelfInfoTransaction::GetInstance(); }
  const NOVA::SelfProfile& Profile() { return Data()->m_loginResult.profile; }
  void Start(int accountType) {
    Data()->m_loginResult.nAccountType = accountType;
    Fetch()->FetchSelfInfo();
  }
};

TEST_F(FetchSelfInfoTest, EachAccountKindAsksItsOwnService) {
  struct Case {
    int accountType;
    const char* url;
    const char* body;
    const char* reported;  // "" for nothing
  };
  const Case kCases[] = {
      {2,
       "https://pingo.profile/cgi-bin/CommonMobileCGI/Common_MobileOpenPingo_FetchProfile?fetchtype=100&loginsource=1",
       R"({"appid":"APPID-1","openid":"OPEN-1","accessToken":"tok&en=1 +"})", ""},
      {4,
       "https://pingo.profile/cgi-bin/CommonMobileCGI/Common_MobileOpenPingo_FetchProfile?fetchtype=100&loginsource=1",
       R"({"appid":"APPID-1","openid":"OPEN-1","accessToken":"tok&en=1 +"})", ""},
      {1, "https://nt.profile/cgi-bin/CommonMobileCGI/Common_Chirp_TransferHttpReqForFetchProfiles",
       R"(urlindex=1&getparastart&access_token=tok%26en%3D1%20%2B&getparaend&postparastart&{"openidlist":[{"openid":"OPEN-1"}]}&postparaend&loginsource=1)",
       ""},
      {0, nullptr, nullptr, "OnFetchSelfInfo(-2,,0,)"},
      {3, nullptr, nullptr, ""},
      {-1, nullptr, nullptr, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.accountType);
    http->sent.clear();
    key.profiles.clear();
    Start(c.accountType);
    EXPECT_EQ(Fetch()->GetAccountType(), c.accountType);
    if (c.url == nullptr) {
      EXPECT_TRUE(http->sent.empty());
    } else {
      ASSERT_EQ(http->sent.size(), 1u);
      const NOVA::CurlHttpRequest& r = http->sent[0].request;
      EXPECT_EQ(r.strUrl, c.url);
      EXPECT_EQ(r.strPostData, c.body);
      EXPECT_EQ(r.nIndex, 6);
      EXPECT_EQ(r.nTaskType, NOVA::CURL_TASK_POST);
      EXPECT_EQ(r.nTimeoutSec, 60);
      EXPECT_EQ(r.nConnectTimeoutSec, 60);
    }
    EXPECT_EQ(key.profiles,
              std::string(c.reported).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.reported});
  }
}

TEST_F(FetchSelfInfoTest, PingoRepliesStoreTheirMembers) {
  struct Case {
    const char* name;
    std::string body;
    const char* reported;
    const char* nick;
    char sex;
    const char* picture;
  };
  const Case kCases[] = {
      {"full reply",
       R"({"ret":0,"nickName":"Ann","gender":"女","picture40":"p40","picture100":"p100","saffron_vip":1,"saffron_year_vip":2,"saffron_vip_level":3,"is_lost":"0"})",
       "OnFetchSelfInfo(0,Ann,70,p100)", "Ann", 'F', "p100"},
      {"only picture40", R"({"ret":0,"picture40":"p40","gender":"male"})", "OnFetchSelfInfo(0,Ann,77,p40)", "Ann", 'M',
       "p40"},
      {"no picture empties it", R"({"ret":0,"gender":"女士"})", "OnFetchSelfInfo(0,Ann,70,)", "Ann", 'F', ""},
      {"gender text not starting with the female sign", R"({"gender":"x女"})", "OnFetchSelfInfo(0,Ann,77,)", "Ann", 'M',
       ""},
      {"ret non-zero stores nothing", R"({"ret":5,"nickName":"Bob","picture40":"zz"})", "OnFetchSelfInfo(-1,,0,)",
       "Ann", 'M', ""},
      {"members of other types are skipped", R"({"nickName":7,"gender":1,"saffron_vip":"9"})",
       "OnFetchSelfInfo(0,Ann,77,)", "Ann", 'M', ""},
      {"empty body", "", "OnFetchSelfInfo(-1,,0,)", "Ann", 'M', ""},
      {"not an object", "[]", "OnFetchSelfInfo(-1,,0,)", "Ann", 'M', ""},
      {"too deep", std::string(100, '['), "OnFetchSelfInfo(-1,,0,)", "Ann", 'M', ""},
  };
  Start(2);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    key.profiles.clear();
    Fetch()->OnFetchPingoSelfInfo(c.body);
    EXPECT_EQ(key.profiles, std::vector<std::string>{c.reported});
    EXPECT_EQ(Profile().strNickName, c.nick);
    EXPECT_EQ(Profile().cSex, c.sex);
    EXPECT_EQ(Profile().strAvatar, c.picture);
  }
  EXPECT_EQ(Profile().saffron_vip, 1);
  EXPECT_EQ(Profile().saffron_year_vip, 2);
  EXPECT_EQ(Profile().saffron_vip_level, 3);
}

TEST_F(FetchSelfInfoTest, ChirpRepliesReadTheFirstProfileOnly) {
  struct Case {
    const char* name;
    std::string body;
    const char* reported;
    char sex;
  };
  const Case kCases[] = {
      {"two profiles",
       R"({"profilelist":[{"openid":"O","authorize":1,"nickname":"Cat","sex":2,"province":"p","city":"c","picture":"http://pic/x"},{"nickname":"Dog","sex":1}]})",
       "OnFetchSelfInfo(0,Cat,70,http://pic/x/96)", 'F'},
      {"sex 0", R"({"profilelist":[{"sex":0}]})", "OnFetchSelfInfo(0,Cat,78,http://pic/x/96)", 'N'},
      {"sex 1", R"({"profilelist":[{"sex":1}]})", "OnFetchSelfInfo(0,Cat,77,http://pic/x/96)", 'M'},
      {"element not an object", R"({"profilelist":[5]})", "OnFetchSelfInfo(0,Cat,77,http://pic/x/96)", 'M'},
      {"empty list", R"({"profilelist":[]})", "OnFetchSelfInfo(-1,,0,)", 'M'},
      {"list missing", R"({"errcode":7,"errmsg":"denied"})", "OnFetchSelfInfo(-1,,0,)", 'M'},
      {"list not an array", R"({"profilelist":{}})", "OnFetchSelfInfo(-1,,0,)", 'M'},
      {"empty body", "", "OnFetchSelfInfo(-1,,0,)", 'M'},
  };
  Start(1);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    key.profiles.clear();
    Fetch()->OnFetchNTSelfInfo(c.body);
    EXPECT_EQ(key.profiles, std::vector<std::string>{c.reported});
    EXPECT_EQ(Profile().cSex, c.sex);
  }
}

TEST_F(FetchSelfInfoTest, ResponsesChooseTheReaderAndFailuresTellNobody) {
  Start(1);
  ASSERT_EQ(http->sent.size(), 1u);
  NOVA::CurlHttpResponse failed = Reply(R"({"profilelist":[{"nickname":"Eve"}]})", 500);
  failed.m_strErrorMsg = "server error";
  ASSERT_TRUE(http->Answer(0, failed));
  Fetch()->OnCurlHttpResponse(nullptr);
  EXPECT_TRUE(key.profiles.empty());
  EXPECT_EQ(login.monitor.plain.back(), sdktest::CallText("ReportMonitor", 8000, 80003, 0, 0, 123070037, "",
                                                          "FetchSelfInfoTransaction_curl_response_null.", ""));
  Start(1);
  ASSERT_TRUE(http->Answer(1, Reply(R"({"profilelist":[{"nickname":"Eve"}]})")));
  EXPECT_EQ(key.profiles, std::vector<std::string>{"OnFetchSelfInfo(0,Eve,78,)"});
}

}  // namespace
