// SDK service: start-up and shut-down, the pump's order and its stop during an interruption,
// plug-in message routing with default time-outs, and the small setters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Network/CurlHttp/FakeHttpClient.h"
#include "../Transaction/SdkFakes.h"
#include "platform/ProgramDir.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LogConfigInfo.h"
#include "sdk/NOVAService/NOVAService.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/Command/ConfigParser.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using NOVA::CMsg;
using NOVA::NOVAService;
using sdktest::RecordingTransaction;

class OrderObserver : public NOVA::IRunLoopObserver {
public:
  explicit OrderObserver(std::vector<std::string>* order) : m_order(order) {}
  void OnTimer(uint32_t, int64_t) override { m_order->push_back("timer"); }

private:
  std::vector<std::string>* m_order;
};

class NOVAServiceTest : public sdktest::SdkFixture {
protected:
  NOVAServiceTest() {
    for (int i = 0; i < 3; ++i) {
      auto client = std::make_unique<sdktest::FakeHttpClient>(i, &order);
      http[i] = client.get();
      NOVA::CCurlHttpManager::GetInstance()->SetClient(i, std::move(client));
    }
  }
  // The fakes note into `order`, which goes before the base's own stop.
  ~NOVAServiceTest() override { context.Stop(); }

  NOVAService* Service() { return NOVAService::GetInstance(); }

  std::vector<std::string> order;
  sdktest::FakeHttpClient* http[3] = {};
};

TEST_F(NOVAServiceTest, VersionAndSetters) {
  EXPECT_EQ("3.04.300", Service()->GetVersion());
  Service()->SetChannelId(10027);
  EXPECT_EQ("10027", Data()->m_userInfo.strChannelId);
  Service()->UpdateLoginSource(6);
  EXPECT_EQ(6, Data()->m_loginResult.nLoginSource);
  Service()->SetNickName("Dealer");
  EXPECT_EQ("Dealer", Data()->m_loginResult.profile.strNickName);
  Service()->SetHttpDnsEnabled(1);
  EXPECT_EQ(1, Data()->m_bHttpDns);
  Service()->SetSocketReuseCheck(1);
  EXPECT_EQ(1, Data()->m_userInfo.bSocketReuseCheck);
  EXPECT_EQ(&Data()->m_userInfo, &Service()->GetUserInfo());
  EXPECT_EQ(&Data()->m_loginResult, &Service()->QueryLoginResult());
  EXPECT_EQ(&Data()->m_svrAddr, &Service()->GetSvrAddrInfo());

  conn[0]->connected = false;
  EXPECT_FALSE(Service()->IsHeronSvrConnected());
  conn[0]->connected = true;
  EXPECT_TRUE(Service()->IsHeronSvrConnected());

  struct Handlers : NOVA::INovaComEventHandler, NOVA::INovaKeyEventHandler, NOVA::INOVASnsEventHandler {
  } handlers;
  Service()->SetEventHandlers(&handlers, &handlers, &handlers);
  EXPECT_EQ(&handlers, Manager()->GetComEventHandler());
  EXPECT_EQ(&handlers, Manager()->GetKeyEventHandler());
  EXPECT_EQ(&handlers, Manager()->GetSnsEventHandler());

  EXPECT_EQ(NOVA::SERVICE_PARAM_ERROR, Service()->SendGameDataEx("x", 0));
  EXPECT_EQ(NOVA::SERVICE_GAME_DATA_EX, Service()->SendGameDataEx("x", 1));

  NOVA::NetworkInfo info;
  EXPECT_EQ(Service()->IsNetReachable(), Service()->GetNetworkInfo(info));
  EXPECT_FALSE(info.strNetworkType.empty());
}

TEST_F(NOVAServiceTest, PluginMessagesGoByKindOrByIdRange) {
  Data()->m_userInfo.nLoginStage = 3;
  struct Case {
    int kind;
    uint16_t id;
    int expectedConn;
  };
  const Case kCases[] = {
      {0, 15801, 0},  {1, 6100, 1},   {2, 10401, 2},  {-1, 7601, 1},  {9, 15850, 1},
      {-1, 20400, 2}, {-1, 20499, 2}, {-1, 20500, 0}, {-1, 15900, 0},
  };
  for (const auto& c : kCases) {
    RecordingTransaction cb;
    CMsg msg;
    msg.m_stHead.shMsgID = c.id;
    std::vector<size_t> before;
    for (auto* k : conn) before.push_back(k->sent.size());
    ASSERT_EQ(0, Service()->SendPluginMsg(&msg, &cb, c.kind, 0, nullptr)) << c.id;
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(before[static_cast<size_t>(k)] + (k == c.expectedConn ? 1 : 0), conn[k]->sent.size())
          << "kind " << c.kind << " id " << c.id << " connection " << k;
    }
  }
  RecordingTransaction cb;
  CMsg msg;
  EXPECT_EQ(NOVA::SERVICE_PARAM_ERROR, Service()->SendPluginMsg(nullptr, &cb, 1, -1, nullptr));
  EXPECT_EQ(NOVA::SERVICE_PARAM_ERROR, Service()->SendPluginMsg(&msg, nullptr, 1, -1, nullptr));
  // The directory server still needs its login.
  Data()->m_userInfo.nLoginStage = 2;
  msg.m_stHead.shMsgID = 20500;
  EXPECT_EQ(NOVA::TRANS_HERON_NOT_LOGGED_IN, Service()->SendPluginMsg(&msg, &cb, -1, 0, nullptr));
}

TEST_F(NOVAServiceTest, PluginNotificationsAndTheCookieComeFromTheirOwners) {
  lmtest::LogCapture capture;
  RecordingTransaction first, second;
  EXPECT_EQ(0, Service()->RegisterPluginNotifyMsgId(20450, &first));
  EXPECT_EQ(NOVA::TRANS_NOTIFY_REGISTERED, Service()->RegisterPluginNotifyMsgId(20450, &second));
  EXPECT_EQ(&first, Manager()->GetNotifyHandler(20450));
  EXPECT_EQ(2u, capture.count("Register Plugin Notify MsgId: 20450."));
  CMsg notice;
  notice.m_stHead.shMsgID = 20450;
  notice.m_stHead.shMsgType = NOVA::MSG_TYPE_NOTIFY;
  Manager()->OnSvrRecvMsg(2, 0, &notice);
  EXPECT_EQ(1u, first.received.size());
  EXPECT_TRUE(second.received.empty());

  // The cookie is the HTTP manager's: empty until its start-up.
  EXPECT_EQ("", Service()->GetHttpCookie());
  Data()->m_loginResult.dwUin = 4711;
  NOVA::CCurlHttpManager::GetInstance()->StartUp();
  EXPECT_EQ(NOVA::CCurlHttpManager::GetInstance()->GetCookie(), Service()->GetHttpCookie());
  EXPECT_NE(std::string::npos, Service()->GetHttpCookie().find(";uin=4711;"));
}

TEST_F(NOVAServiceTest, DefaultTimeOutsApplyToDirectoryAndGameOnly) {
  Data()->m_userInfo.nLoginStage = 3;
  RecordingTransaction heron, game, report;
  CMsg a, b, c;
  a.m_stHead.shMsgID = 10401;
  b.m_stHead.shMsgID = 15806;
  c.m_stHead.shMsgID = 20402;
  ASSERT_EQ(0, Service()->SendPluginMsg(&a, &heron, 0, -1, nullptr));
  ASSERT_EQ(0, Service()->SendPluginMsg(&b, &game, 1, -1, nullptr));
  ASSERT_EQ(0, Service()->SendPluginMsg(&c, &report, 2, -1, nullptr));
  Advance(7999);
  EXPECT_TRUE(heron.received.empty());
  Advance(1);
  ASSERT_EQ(1u, heron.received.size());
  ASSERT_EQ(1u, game.received.size());
  EXPECT_EQ(NOVA::TRANS_TIMEOUT, game.received[0].result);
  // The report server's -1 stays as it is: the request is still waiting.
  EXPECT_TRUE(report.received.empty());
  EXPECT_EQ(1u, Manager()->PendingCount());
}

TEST_F(NOVAServiceTest, PumpRunsItsStepsInOrderAndStopsWhileInterrupted) {
  for (auto* c : conn) c->order = &order;
  log.mirror = &order;
  OrderObserver observer(&order);
  NOVA::LMRunLoop::GetInstance()->AddTimer(10, false, &observer);
  clock.advance(10);

  ASSERT_EQ(0, Service()->EnterInterrupt(60));
  EXPECT_TRUE(Service()->IsNetInterrupted());
  Service()->update();
  EXPECT_TRUE(order.empty());

  ASSERT_EQ(0, Service()->LeaveInterrupt());
  Service()->update();
  const std::vector<std::string> expected = {"poll",
                                             "poll",
                                             "poll",
                                             "poll",
                                             "Download.DispatchEvents()",
                                             "progress0",
                                             "responses0",
                                             "progress1",
                                             "responses1",
                                             "progress2",
                                             "responses2",
                                             "Dns.DispatchResults()",
                                             "timer",
                                             "DeviceEventManager.Update()"};
  EXPECT_EQ(expected, order);
  EXPECT_TRUE(NOVAService::IsMainThread());

  // Steps whose component is missing are skipped.
  order.clear();
  net.absent = {"Dns", "Download"};
  transactions.absent = {"DeviceEventManager"};
  Service()->update();
  const std::vector<std::string> without = {"poll",       "poll",      "poll",       "poll",      "progress0",
                                            "responses0", "progress1", "responses1", "progress2", "responses2"};
  EXPECT_EQ(without, order);
}

TEST_F(NOVAServiceTest, InitRunsItsStepsInOrder) {
  lmtest::TempDir dir;
  lm::SetProgramDir(dir.path());
  lmtest::LogCapture capture;
  NOVA::CNOVANetManager::DestroyInstance();  // no connection yet: Init makes them
  ASSERT_EQ(1, Service()->Init(1053, false, nullptr, 1, nullptr));
  const std::vector<std::string> expected = {
      "CreateSvrConnect(0)", "CreateSvrConnect(1)",    "CreateSvrConnect(2)",
      "CreateSvrConnect(3)", "Dns.SetRunning(1)",      "Download.SetRunning(1)",
      "RegisterNotifyIds()", "DeviceEvent.Register()", "StartLookoutEyeService()"};
  EXPECT_EQ(expected, log.calls);
  ASSERT_EQ(4u, net.made.size());
  for (int kind = 0; kind < 4; ++kind) {
    EXPECT_EQ(net.made[static_cast<size_t>(kind)], NOVA::CNOVANetManager::GetInstance()->GetSvrConnect(kind));
  }

  // The standing notification handlers, each under its id.
  struct Handler {
    uint16_t id;
    const NOVA::IBaseTransaction* handler;
  };
  const NOVA::IBaseTransaction* active = &transactions.active;
  const Handler kHandlers[] = {
      {14710, &transactions.clientCommand},
      {15815, &transactions.soMsg},
      {15809, &transactions.notifyEvent},
      {15803, active},
      {15810, active},
      {15804, active},
      {15811, active},
      {15822, &transactions.chat},
      {15802, &transactions.leaveRoom},
  };
  for (const auto& h : kHandlers) EXPECT_EQ(h.handler, Manager()->GetNotifyHandler(h.id)) << h.id;
  // The directory-server list was read, after the version line.
  EXPECT_EQ(1u, capture.count("NOVA Version : 3.04.300"));
  EXPECT_EQ(1u, capture.count("PrivateCFG."));

  Service()->UnInit();
  lm::SetProgramDir(std::string());
  NOVA::PublishLogConfig(std::make_shared<NOVA::CLogConfigInfo>());
}

TEST_F(NOVAServiceTest, DestroyingTheServiceStopsTheWorkers) {
  Service()->SetChannelId(1);  // the service exists
  NOVA::CCurlHttpManager::GetInstance()->SetClientsRunning(true);
  log.calls.clear();
  NOVAService::DestroyInstance();
  for (auto* h : http) EXPECT_FALSE(h->running);
  EXPECT_EQ((std::vector<std::string>{"StopLookoutEyeService()", "Dns.SetRunning(0)", "Download.SetRunning(0)"}),
            log.calls);
}

TEST_F(NOVAServiceTest, InitGoesOnWithoutTheMissingParts) {
  lmtest::TempDir dir;
  lm::SetProgramDir(dir.path());
  lmtest::LogCapture capture;
  NOVA::CNOVANetManager::DestroyInstance();
  net.absent = {"Connect", "Dns", "Download"};
  transactions.absent = {"SoMsg", "GamesvrActive", "DeviceEvent", "ReportService"};
  ASSERT_EQ(1, Service()->Init(1053, false, nullptr, 1, nullptr));
  EXPECT_EQ(nullptr, NOVA::CNOVANetManager::GetInstance()->GetSvrConnect(0));
  EXPECT_EQ(nullptr, Manager()->GetNotifyHandler(15815));
  EXPECT_EQ(nullptr, Manager()->GetNotifyHandler(15803));
  EXPECT_EQ(&transactions.chat, Manager()->GetNotifyHandler(15822));
  EXPECT_EQ(4u, capture.count("No connection of server kind"));
  EXPECT_EQ(4u, capture.count("transaction unavailable."));
  EXPECT_EQ(1u, capture.count("PrivateCFG."));
  Service()->UnInit();
  lm::SetProgramDir(std::string());
  NOVA::PublishLogConfig(std::make_shared<NOVA::CLogConfigInfo>());
}

TEST_F(NOVAServiceTest, InitStartsAndUnInitLeavesFreshStores) {
  lmtest::TempDir dir;
  lm::SetProgramDir(dir.path());
  lmtest::LogCapture capture;
  // Init reads the configuration, whose update information goes to the source first. The
  // service keeps the source after the test: it must outlive it and hand every file on.
  static struct UpdateSource : NOVA::IConfigParser {
    bool ParseUpateInfo(const std::string&, bool) override {
      ++offered;
      return false;
    }
    int offered = 0;
  } configSource;
  configSource.offered = 0;
  EXPECT_EQ(1, Service()->Init(1053, false, nullptr, 0, &configSource));
  EXPECT_EQ(1, configSource.offered);  // the separate files: UpgradeConfig.xml once
  EXPECT_EQ(1053, Data()->m_userInfo.wGameId);
  EXPECT_EQ(0, Data()->m_userInfo.bZeroConfig);
  EXPECT_EQ(32u, Data()->m_userInfo.dwClientType);
  EXPECT_EQ(&configSource, NOVAService::GetConfigSource());
  for (auto* h : http) EXPECT_TRUE(h->running);
  EXPECT_EQ(1u, capture.count("NOVA Version : 3.04.300"));

  RecordingTransaction cb;
  CMsg msg;
  msg.m_stHead.shMsgID = 15803;
  ASSERT_EQ(0, Manager()->SendMsg2Svr(1, &cb, &msg, 8000, nullptr));
  Data()->m_userInfo.nLoginStage = 3;
  Data()->m_loginResult.dwUin = 7;

  log.calls.clear();
  Service()->UnInit();
  EXPECT_EQ(std::vector<std::string>{"Logout(0)"}, log.calls);  // logged out first
  EXPECT_TRUE(cb.received.empty());                             // dropped without a callback
  EXPECT_EQ(0u, Manager()->PendingCount());
  EXPECT_EQ(0u, Manager()->GetNextSequence());
  EXPECT_EQ(1, Data()->m_userInfo.nLoginStage);
  EXPECT_EQ(0u, Data()->m_loginResult.dwUin);
  EXPECT_EQ(0, Data()->m_userInfo.wGameId);
  EXPECT_EQ(1, conn[2]->closes);
  EXPECT_EQ(0u, NOVA::LMRunLoop::GetInstance()->TimerCount());
  lm::SetProgramDir(std::string());
  NOVA::PublishLogConfig(std::make_shared<NOVA::CLogConfigInfo>());
}

}  // namespace
