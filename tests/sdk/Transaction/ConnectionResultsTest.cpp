// Transaction manager: connection results passed on to the transactions that wait for them,
// the hand-over configuration at login, game-server latency records and the monitor wrappers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkFakes.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Transaction/Command/VireoConfigParser.h"
#include "support/LogCapture.h"

namespace {

using sdktest::CallText;
using sdktest::RecordingTransaction;
using Calls = std::vector<std::string>;

class ConnectionResultsTest : public sdktest::SdkFixture {};

TEST_F(ConnectionResultsTest, DirectoryServerResultReachesDownloadLoginAndTheLoggedInSteps) {
  struct Case {
    int error;
    int loginStage;
    Calls expected;
  };
  const Case kCases[] = {
      {0,
       3,
       {"DownloadCfg.OnHeronSvrConnected(0)", "Login.OnHeronSvrConnected(0)", "RequestSvrInfoSync()", "NotifyLogin()",
        "MissionLogin()"}},
      {0, 2, {"DownloadCfg.OnHeronSvrConnected(0)", "Login.OnHeronSvrConnected(0)", "NotifyLogin()", "MissionLogin()"}},
      {NOVA::TCP_CONNECTOR_NULL_ARGUMENT,
       3,
       {CallText("Login.OnHeronSvrConnected", NOVA::TCP_CONNECTOR_NULL_ARGUMENT)}},
  };
  for (const auto& c : kCases) {
    log.calls.clear();
    Data()->m_userInfo.nLoginStage = c.loginStage;
    Manager()->OnHeronSvrConnected(c.error);
    EXPECT_EQ(c.expected, log.calls) << c.error << " stage " << c.loginStage;
  }
  // Missing transactions are skipped, the others still run.
  log.calls.clear();
  transactions.absent = {"DownloadCfg", "Login", "AppStatus"};
  Manager()->OnHeronSvrConnected(0);
  EXPECT_EQ((Calls{"RequestSvrInfoSync()", "MissionLogin()"}), log.calls);
}

TEST_F(ConnectionResultsTest, ReconnectEndIsToldOnceForTheDirectoryAndReportServers) {
  struct Handler : NOVA::INovaComEventHandler {
    void OnSvrReConnectStart(int kind) override { events.push_back("start" + std::to_string(kind)); }
    void OnSvrReConnectEnd(int kind, bool ok) override {
      events.push_back("end" + std::to_string(kind) + (ok ? "ok" : "failed"));
    }
    Calls events;
  } handler;
  Manager()->SetComEventHandler(&handler);
  Manager()->OnSvrReconnecting(0);
  Manager()->OnSvrReconnecting(2);
  Manager()->OnHeronSvrConnected(0);
  Manager()->OnLookoutEyeSvrConnected(NOVA::TCP_CONNECTOR_NULL_ARGUMENT);
  Manager()->OnHeronSvrConnected(0);
  Manager()->OnLookoutEyeSvrConnected(0);
  EXPECT_EQ((Calls{"start0", "start2", "end0ok", "end2failed"}), handler.events);
  EXPECT_FALSE(Manager()->IsReconnecting(0));
  EXPECT_FALSE(Manager()->IsReconnecting(2));
}

TEST_F(ConnectionResultsTest, GameServerResultGoesToTheEntryThatWaits) {
  struct Case {
    int roomStatus;
    uint32_t sceneId;
    const char* expected;
  };
  const Case kCases[] = {
      {4, 7, "Reconnect.OnGameSvrConnected(5)"}, {5, 0, "Reconnect.OnGameSvrConnected(5)"},
      {3, 7, "Quick.OnGameSvrConnected(5)"},     {3, 0, "Direct.OnGameSvrConnected(5)"},
      {0, 0, "Direct.OnGameSvrConnected(5)"},
  };
  for (const auto& c : kCases) {
    log.calls.clear();
    Data()->m_userInfo.nRoomStatus = c.roomStatus;
    Data()->m_userInfo.dwSceneId = c.sceneId;
    Manager()->OnGameSvrConnected(5);
    EXPECT_EQ(Calls{c.expected}, log.calls) << c.roomStatus << "/" << c.sceneId;
  }
  lmtest::LogCapture capture;
  transactions.absent = {"EnterRoomDirect"};
  log.calls.clear();
  Manager()->OnGameSvrConnected(0);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(1u, capture.count("no room transaction waits"));
}

TEST_F(ConnectionResultsTest, GameLinkProtocolEndStartsTheHelloOnSuccessOnly) {
  Manager()->OnSvrReconnecting(1);
  Manager()->ProtoclStatusOnGameSvrLink(NOVA::SVR_CONNECT_NULL_ARGUMENT);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(0, conn[1]->resets);
  EXPECT_FALSE(Manager()->IsReconnecting(1));
  Manager()->ProtoclStatusOnGameSvrLink(0);
  EXPECT_EQ(Calls{"StartHello()"}, log.calls);
  EXPECT_EQ(1, conn[1]->resets);
}

TEST_F(ConnectionResultsTest, ReportServerUpSendsHelloThenAsksForTheHandOverConfiguration) {
  lmtest::LogCapture capture;
  Data()->m_vireoData.updateFlag = true;
  Manager()->OnLookoutEyeSvrConnected(NOVA::TCP_CONNECTOR_NULL_ARGUMENT);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(1u, capture.count("LookoutEyeSvr connextr=123050010,updateFlag=1"));
  Manager()->OnLookoutEyeSvrConnected(0);
  EXPECT_EQ((Calls{"SendHello(0)", "RequestVireoConfig()"}), log.calls);
}

TEST_F(ConnectionResultsTest, PrepareVireoConfigEmptiesTheHandOverDataAndAsksAgain) {
  NOVA::CVireoConfigParser::DestroyInstance();
  Data()->m_vireoData.m_strHeronHash = "abc";
  Data()->m_vireoData.updateFlag = false;
  Manager()->PrepareVireoConfig();
  EXPECT_NE(nullptr, NOVA::CVireoConfigParser::PeekInstance());
  EXPECT_TRUE(Data()->m_vireoData.m_strHeronHash.empty());
  EXPECT_TRUE(Data()->m_vireoData.updateFlag);
  EXPECT_EQ(Calls{"RequestVireoConfig()"}, log.calls);
}

TEST_F(ConnectionResultsTest, DiagnosisResultReachesTheDiagnosis) {
  Manager()->OnDiagnosisConnected(3, "10.0.0.1:8000");
  EXPECT_EQ(Calls{"Diagnosis.OnConnected(3,10.0.0.1:8000)"}, log.calls);
  transactions.absent = {"Diagnosis"};
  Manager()->OnDiagnosisConnected(3, "x");
  EXPECT_EQ(1u, log.calls.size());
}

TEST_F(ConnectionResultsTest, LatencyIsRecordedForPlayRepliesOfTheGameServerOnly) {
  struct Case {
    int kind;
    uint16_t id;
    bool recorded;
  };
  const Case kCases[] = {
      {1, 15812, true},
      {1, 15813, true},
      {1, 15806, false},
      {0, 15812, false},
  };
  for (const auto& c : kCases) {
    log.calls.clear();
    RecordingTransaction cb;
    NOVA::CMsg msg;
    msg.m_stHead.shMsgID = c.id;
    Data()->m_userInfo.nLoginStage = 3;
    ASSERT_EQ(0, Manager()->SendMsg2Svr(c.kind, &cb, &msg, 5000, nullptr));
    clock.advance(30);
    NOVA::CMsg reply;
    reply.m_stHead.shMsgID = c.id;
    reply.m_stHead.shMsgType = 1;
    Manager()->OnSvrRecvMsg(c.kind, 0, &reply);
    ASSERT_EQ(1u, cb.received.size());
    EXPECT_EQ(c.recorded ? Calls{"AddSample(1,30)"} : Calls{}, log.calls) << c.id;
  }
}

TEST_F(ConnectionResultsTest, MonitorWrappersFormatAndPassTheCostOutput) {
  Manager()->StartMonitor(3000, 30004, "10.0.0.8", 8000);
  Manager()->ReportMonitorFormat(3000, 30004, 7, "Request Send Failed", "A0=%d", 12);
  uint32_t cost = 0;
  Manager()->EndMonitorFormat(3000, 30005, 0, nullptr, &cost, "A1=%d&A2=%s", 5, "x");
  const auto& monitor = transactions.monitor;
  ASSERT_EQ(1u, monitor.started.size());
  EXPECT_EQ(8000, monitor.started[0].timeout);
  ASSERT_EQ(2u, monitor.reported.size());
  EXPECT_EQ("A0=12", monitor.reported[0].text);
  EXPECT_EQ(nullptr, monitor.reported[0].cost);
  EXPECT_EQ("A1=5&A2=x", monitor.reported[1].text);
  EXPECT_EQ("", monitor.reported[1].extra);
  EXPECT_EQ(&cost, monitor.reported[1].cost);
  EXPECT_EQ(25u, cost);

  // At most 2047 characters of text.
  const std::string longText(3000, 'y');
  Manager()->ReportMonitorFormat(1, 2, 0, "", "%s", longText.c_str());
  EXPECT_EQ(2047u, monitor.reported.back().text.size());

  // Without a monitor nothing happens.
  transactions.absent = {"Monitor"};
  Manager()->ReportMonitorFormat(1, 2, 0, "", "x");
  Manager()->StartMonitor(1, 2, "", -1);
  EXPECT_EQ(3u, monitor.reported.size());
  EXPECT_EQ(1u, monitor.started.size());
}

}  // namespace
