// The message registry: deliveries to the last registration, the checks on head and body,
// CGI replies, the logs of dropped messages, and clearing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Logic/Behavior.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace {

// Notes each delivery as text under the handler's name, so a test can tell which of several
// handlers got it. The head is read without a check because the registry doesn't deliver a message
// without one; the body may be null after a failed request.
class RecordingMsgHandler : public LMFramework::CBehavior {
public:
  explicit RecordingMsgHandler(std::string name) : m_name(std::move(name)) {}
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override {
    seen.push_back(m_name + " msg " + std::to_string(pMsgHead->shMsgID) + " " + std::to_string(nResult) +
                   (pMsg ? " body " + std::to_string(pMsg->GetLength()) : " no body"));
  }
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override {
    seen.push_back(m_name + " cgi " + std::to_string(nCgiId) + " " + std::to_string(bSuccess) + " " +
                   std::to_string(nResponseCode) + " " + strResponse);
  }
  std::vector<std::string> seen;

private:
  std::string m_name;
};

class MsgRegistryTest : public ::testing::Test {
protected:
  // The registry is shared by the whole process and holds plain pointers to handlers that are
  // local to the tests. Clearing it before and after each test keeps registrations from leaking
  // and from outliving their handlers.
  MsgRegistryTest() { Registry()->clearHandlers(); }
  ~MsgRegistryTest() override { Registry()->clearHandlers(); }
  static NovaMsgManager* Registry() { return NovaMsgManager::GetInstance(); }
  static NOVA::CMsgHead Head(uint16_t id) {
    NOVA::CMsgHead head;
    head.shMsgID = id;
    return head;
  }
  // A raw body: its 16-bit total, then the bytes.
  static void Fill(NOVA::CUnknowMsgPara& body, const std::string& rest) {
    // The total counts its own two bytes: "abc" becomes 0 5 a b c, and the handler notes "body 5".
    // The high byte is fixed at zero, so the rest can have up to 253 bytes.
    const std::string bytes = lmtest::Bytes({0, static_cast<int>(rest.size() + 2)}) + rest;
    ASSERT_EQ(body.Unpack(bytes.data(), static_cast<int16_t>(bytes.size())), 0);
  }
};

TEST_F(MsgRegistryTest, TheLastRegistrationOfAnIdWins) {
  RecordingMsgHandler first("first"), second("second");
  Registry()->registerMsgHandler(16010, &first);
  Registry()->registerMsgHandler(16010, &second);
  // Had the null been stored, it would have replaced the second handler and the message below
  // would be lost.
  Registry()->registerMsgHandler(16010, nullptr);  // ignored
  const NOVA::CMsgHead head = Head(16010);
  NOVA::CUnknowMsgPara body;
  Fill(body, "abc");
  Registry()->OnRecvMsg(0, &head, &body);
  EXPECT_TRUE(first.seen.empty());
  EXPECT_EQ(second.seen, std::vector<std::string>{"second msg 16010 0 body 5"});
}

TEST_F(MsgRegistryTest, HeadAndBodyChecks) {
  RecordingMsgHandler handler("h");
  Registry()->registerMsgHandler(33801, &handler);
  lmtest::LogCapture capture;
  const NOVA::CMsgHead head = Head(33801);
  // An empty body differs from a null one: this message is logged and dropped, while the null body
  // at the end of the test is delivered.
  const NOVA::CUnknowMsgPara empty;  // decoded length 0
  Registry()->OnRecvMsg(0, &head, &empty);
  Registry()->OnRecvMsg(7, nullptr, nullptr);
  EXPECT_TRUE(handler.seen.empty());
  EXPECT_TRUE(capture.contains("[OnRecvMsg]: pMsg error, m_shDecodeLen=0"));
  EXPECT_TRUE(capture.contains("[OnRecvMsg]: pMsgHead  error, nResult=7"));
  // A failed or timed-out request carries no body and is still delivered.
  Registry()->OnRecvMsg(123060011, &head, nullptr);
  EXPECT_EQ(handler.seen, std::vector<std::string>{"h msg 33801 123060011 no body"});
}

TEST_F(MsgRegistryTest, ClearingDropsEveryRegistration) {
  RecordingMsgHandler handler("h");
  Registry()->registerMsgHandler(1008, &handler);
  // Messages and CGI replies are registered separately, so both kinds are filled here to show that
  // one clear empties them both.
  Registry()->registerCgiHandler(3, &handler);
  Registry()->clearHandlers();
  lmtest::LogCapture capture;
  const NOVA::CMsgHead head = Head(1008);
  NOVA::CUnknowMsgPara body;
  Fill(body, "x");
  Registry()->OnRecvMsg(0, &head, &body);
  Registry()->OnCgiRsp(3, 0, 1, 200, "{}");
  EXPECT_TRUE(handler.seen.empty());
  EXPECT_TRUE(capture.contains("NovaMsgManager::OnRecvMsg  cmd:1008 nResult:0"));
  EXPECT_EQ(Registry()->findMsgHandler(1008), nullptr);
}

TEST_F(MsgRegistryTest, CgiRepliesReachTheirHandlerUnchanged) {
  RecordingMsgHandler handler("h");
  Registry()->registerCgiHandler(12, &handler);
  // The second argument isn't passed on. The handler gets the id, the success flag 0, the code 502
  // and the text.
  Registry()->OnCgiRsp(12, 0, 0, 502, "bad gateway");
  EXPECT_EQ(handler.seen, std::vector<std::string>{"h cgi 12 0 502 bad gateway"});
  // An unregistered id is logged with its response code, not its success flag, and stays
  // unregistered.
  lmtest::LogCapture capture;
  Registry()->OnCgiRsp(13, 0, 1, 404, "");
  EXPECT_TRUE(capture.contains("NovaMsgManager::OnCgiRsp  index:13 nResult:404"));
  EXPECT_EQ(Registry()->findCgiHandler(13), nullptr);
}

}  // namespace
