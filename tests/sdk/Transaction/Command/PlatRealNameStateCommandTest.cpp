// Real-name state answers: which answers reach the game side, and the first-login marker file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../SdkFakes.h"
#include "platform/ProgramDir.h"
#include "sdk/INIConfig.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/Command/PlatRealNameStateCommand.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using NOVA::CPlatRealNameStateCommand;

struct RealName {
  bool needPop;
  std::string realName;
  std::string mobile;
};

class RecordingHandler : public NOVA::INovaComEventHandler {
public:
  void OnPlatRealNameState(bool needPop, std::string realName, std::string mobile) override {
    calls.push_back({needPop, realName, mobile});
  }
  std::vector<RealName> calls;
};

class PlatRealNameTest : public sdktest::SdkFixture {
protected:
  PlatRealNameTest() {
    lm::SetProgramDir(dir.path());
    Manager()->SetComEventHandler(&handler);
    Data()->m_userInfo.wGameId = 1053;
    Data()->m_userInfo.nLoginStage = 3;
    Data()->m_loginResult.strAccountTexts[0] = "OPENID77";
  }
  ~PlatRealNameTest() override { lm::SetProgramDir(std::string()); }

  static NOVA::CurlHttpResponse Answer(const std::string& body, int kind = 12, bool ok = true) {
    NOVA::CurlHttpResponse r;
    r.m_request.nIndex = kind;
    r.m_bSuccess = ok;
    r.m_nRspCode = ok ? 200 : 503;
    r.m_strErrorMsg = ok ? "" : "unavailable";
    r.m_strRspData = body;
    return r;
  }
  std::string FirstLoginFile() const { return dir.read("1053_FirtLoginQuery.ini"); }

  lmtest::TempDir dir;
  RecordingHandler handler;
};

TEST_F(PlatRealNameTest, AnswersThatAreIgnored) {
  struct Case {
    const char* name;
    NOVA::CurlHttpResponse response;
    int stage;
    const char* logged;
  };
  const Case kCases[] = {
      {"another request kind", Answer(R"({"ret":0,"need_pop":"1"})", 11), 3,
       "query index is not correct(11) or state=3"},
      {"not logged in", Answer(R"({"ret":0,"need_pop":"1"})"), 2, "query index is not correct(12) or state=2"},
      {"failed request", Answer("", 12, false), 3, "query faile.error=503,msg=unavailable"},
      {"not an object", Answer("[1,2]"), 3, "Lanyard platform query result=[1,2]"},
      {"not json", Answer("ret=0"), 3, "Lanyard platform query result=ret=0"},
      {"nested 300,000 deep", Answer(std::string(300000, '[')), 3, "refused: nested deeper than 64"},
      {"nested deep then closed",
       Answer("{\"ret\":0,\"need_pop\":\"1\",\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}"), 3,
       "refused: nested deeper than 64"},
      {"ret missing", Answer(R"({"need_pop":"1"})"), 3, "Lanyard platform query result="},
      {"need_pop as a number", Answer(R"({"ret":0,"need_pop":1})"), 3, "Lanyard platform query result="},
      {"ret as a string", Answer(R"({"ret":"0","need_pop":"1"})"), 3, "Lanyard platform query result="},
      {"ret not 0", Answer(R"({"ret":-5,"msg":"busy","need_pop":"0"})"), 3, "Lanyard realName query nRet=-5,msg=busy"},
  };
  for (const auto& c : kCases) {
    Data()->m_userInfo.nLoginStage = c.stage;
    lmtest::LogCapture capture;
    CPlatRealNameStateCommand::GetInstance()->OnCurlHttpResponse(&c.response);
    EXPECT_TRUE(handler.calls.empty()) << c.name;
    EXPECT_TRUE(capture.contains(c.logged)) << c.name;
    EXPECT_EQ("", FirstLoginFile()) << c.name;
  }
  lmtest::LogCapture capture;
  CPlatRealNameStateCommand::GetInstance()->OnCurlHttpResponse(nullptr);
  EXPECT_TRUE(capture.contains("Lanyard realNameState query is NULL"));
}

TEST_F(PlatRealNameTest, SuccessReachesTheGameSideAndMarksTheFirstLogin) {
  const auto answer = Answer(R"({"ret":0,"need_pop":"1","realname_flag":"2","mobile_flag":"0"})");
  lmtest::LogCapture capture;
  CPlatRealNameStateCommand::GetInstance()->OnCurlHttpResponse(&answer);
  ASSERT_EQ(1u, handler.calls.size());
  EXPECT_TRUE(handler.calls[0].needPop);
  EXPECT_EQ("2", handler.calls[0].realName);
  EXPECT_EQ("0", handler.calls[0].mobile);
  EXPECT_EQ("[Default]\nOPENID77\t= 1\n", FirstLoginFile());
  EXPECT_EQ(std::string::npos, capture.allText().find("OPENID77"));

  const auto noPop = Answer(R"({"ret":0,"need_pop":"0"})");
  CPlatRealNameStateCommand::GetInstance()->OnCurlHttpResponse(&noPop);
  ASSERT_EQ(2u, handler.calls.size());
  EXPECT_FALSE(handler.calls[1].needPop);
  EXPECT_EQ("", handler.calls[1].realName);
  EXPECT_EQ("[Default]\nOPENID77\t= 1\n", FirstLoginFile());  // the same key again

  CPlatRealNameStateCommand::GetInstance()->MarkFirstLogin("OTHER");
  CPlatRealNameStateCommand::GetInstance()->MarkFirstLogin("");
  NOVA::INIConfig* ini = NOVA::INIConfig::GetInstance();
  ASSERT_TRUE(ini->Open(dir.file("1053_FirtLoginQuery.ini")));
  int value = 0;
  EXPECT_TRUE(ini->GetIntValue("Default", "OTHER", value, 0));
  EXPECT_EQ(1, value);
  EXPECT_TRUE(ini->GetIntValue("Default", "OPENID77", value, 0));
  ini->Close();
}

TEST_F(PlatRealNameTest, QueryIsMobileOnlyAndLoginKinds) {
  lmtest::LogCapture capture;
  CPlatRealNameStateCommand::GetInstance()->QueryRealNameState();
  EXPECT_TRUE(capture.contains("No need query RealNameState in OtherPlatform"));
  const int kKinds[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 0}, {-1, 0}};
  for (const auto& k : kKinds) EXPECT_EQ(k[1], NOVA::GetSocialLoginKind(k[0])) << k[0];
}

}  // namespace
