// The lobby-service test world itself: the login over the loopback peers leaves the lobby's
// unit manager current; a request sent through the facade reaches the directory peer with its
// service byte and time-out and decodes with the real codec; an answer set for its id and a
// pushed notice come back to the handler bound to the id; an unanswered request times out on
// the settable clock; a web request reaches the HTTPS peer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameLogic/Logic/UnitManagers.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"
#include "peers/PackedPara.h"
#include "sdk/UnknowMsgPara.h"
#include "support/LobbyWorld.h"

namespace {

using LogicSvc_PersonalInfo::CReqQueryInfoByBitflag;
using LogicSvc_PersonalInfo::CRspQueryInfoByBitflag;

constexpr uint16_t kWorldQueryId = 16033;
constexpr uint8_t kWorldService = 160;
constexpr int kWorldTimeoutMs = 8000;

// A handler bound to a message id and a web reply id, noting what reaches it.
class WorldEar : public NovaMsgHandler {
public:
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override {
    Got got;
    got.result = nResult;
    got.msgId = pMsgHead != nullptr ? pMsgHead->shMsgID : 0;
    got.type = pMsgHead != nullptr ? pMsgHead->shMsgType : 0;
    if (pMsg != nullptr && pMsg->GetData() != nullptr) got.body.assign(pMsg->GetData(), pMsg->GetLength());
    msgs.push_back(got);
  }
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override {
    cgi.push_back(std::to_string(nCgiId) + " " + std::to_string(bSuccess) + " " + std::to_string(nResponseCode) + " " +
                  strResponse);
  }
  struct Got {
    int result = 0;
    uint16_t msgId = 0;
    uint16_t type = 0;
    std::string body;
  };
  std::vector<Got> msgs;
  std::vector<std::string> cgi;
};

class LobbyWorldTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    NovaMsgManager::GetInstance()->registerMsgHandler(kWorldQueryId, &ear);
    facade->RegisterNotifyMsgId(kWorldQueryId);
  }
  void SendQuery(int64_t flag) {
    CReqQueryInfoByBitflag req;
    req.dwUin = lobbytest::kUin;
    req.llQueryFlag = flag;
    req.nPfLen = 3;
    std::memcpy(req.szPf, "pf7", 3);
    ASSERT_EQ(facade->SendMsgPara(kWorldQueryId, 0, 0, kWorldService, &req, kWorldTimeoutMs, nullptr), 0);
  }
  static std::string Reply(int64_t flag) {
    CRspQueryInfoByBitflag rsp;
    rsp.dwUin = lobbytest::kUin;
    rsp.iRet = 0;
    rsp.llRspQueryFlag = flag;
    return peers::PackedPara(rsp);
  }
  WorldEar ear;
};

TEST_F(LobbyWorldTest, LoggedInWithTheLobbyUnitManagerCurrent) {
  EXPECT_EQ(Data()->m_loginResult.dwUin, lobbytest::kUin);
  EXPECT_EQ(Data()->m_userInfo.nLoginStage, 3);
  ASSERT_NE(logic, nullptr);
  ASSERT_NE(logic->getCurrentUnitManager(), nullptr);
  EXPECT_EQ(logic->getCurrentUnitManager(), logic->getOuterUnitManager());
  EXPECT_NE(dynamic_cast<NLogic::COuterUnitManagerNormal*>(logic->getCurrentUnitManager()), nullptr);
}

TEST_F(LobbyWorldTest, RequestDecodesAtThePeerAndTheAnswerComesBack) {
  const std::string reply = Reply(0x40);
  AnswerRaw(kWorldQueryId, reply);
  SendQuery(0x41);
  ASSERT_TRUE(RunUntil([&] { return !ear.msgs.empty(); }));

  const std::vector<lobbytest::SentRequest> sent = Sent(kWorldQueryId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, kWorldService);
  EXPECT_EQ(sent[0].timeoutMs, kWorldTimeoutMs);
  const auto req = Decode<CReqQueryInfoByBitflag>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->llQueryFlag, 0x41);
  EXPECT_EQ(req->dwUin, lobbytest::kUin);
  EXPECT_EQ(std::string(req->szPf, req->nPfLen), "pf7");

  ASSERT_EQ(ear.msgs.size(), 1u);
  EXPECT_EQ(ear.msgs[0].result, 0);
  EXPECT_EQ(ear.msgs[0].msgId, kWorldQueryId);
  CRspQueryInfoByBitflag got;
  ASSERT_EQ(got.Unpack(reply.data(), static_cast<int16_t>(reply.size())), 0);
  // The handler gets the para as the peer packed it.
  EXPECT_NE(ear.msgs[0].body.find(reply.substr(2)), std::string::npos);
}

TEST_F(LobbyWorldTest, PushedNoticeReachesTheBoundHandler) {
  const std::string notice = Reply(0x200);
  PushRaw(kWorldQueryId, notice);
  ASSERT_TRUE(RunUntil([&] { return !ear.msgs.empty(); }));
  EXPECT_EQ(ear.msgs[0].result, 0);
  EXPECT_EQ(ear.msgs[0].msgId, kWorldQueryId);
  EXPECT_NE(ear.msgs[0].body.find(notice.substr(2)), std::string::npos);
}

TEST_F(LobbyWorldTest, UnansweredRequestTimesOutOnTheSettableClock) {
  SendQuery(1);
  ASSERT_TRUE(RunUntil([&] { return Sent(kWorldQueryId).size() == 1; }));
  clock.advance(kWorldTimeoutMs - 100);
  Frames(20);
  EXPECT_TRUE(ear.msgs.empty());
  clock.advance(200);
  ASSERT_TRUE(RunUntil([&] { return !ear.msgs.empty(); }));
  EXPECT_NE(ear.msgs[0].result, 0);
}

TEST_F(LobbyWorldTest, WebRequestsReachTheHttpsPeerDirectlyAndThroughTheGateway) {
  constexpr int kCgiId = 32999;
  NovaMsgManager::GetInstance()->registerCgiHandler(kCgiId, &ear);
  EXPECT_EQ(facade->getCgiBaseUrl(), web.Base() + lobbytest::kCgiFolder);
  for (const bool gateway : {false, true}) {
    SCOPED_TRACE(gateway);
    ear.cgi.clear();
    const size_t before = web.Requests().size();
    const std::string answer = gateway ? R"({"result":1})" : R"({"result":0})";
    web.SetAnswer(WebPath("probe", gateway), 200, answer);
    facade->SendCgiRequest(kCgiId, facade->getCgiBaseUrl() + "probe", "a=1", 2, 8, gateway ? 1 : 0);
    ASSERT_TRUE(RunUntil([&] { return !ear.cgi.empty(); }));
    EXPECT_EQ(ear.cgi[0], std::to_string(kCgiId) + " 1 200 " + answer);
    ASSERT_EQ(web.Requests().size(), before + 1);
    EXPECT_EQ(web.Requests().back().body, "a=1");
  }
}

}  // namespace
