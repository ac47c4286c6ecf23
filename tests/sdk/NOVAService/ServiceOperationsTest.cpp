// SDK service operations that forward to a transaction: the arguments each passes on, the
// result it hands back, and what it answers when its transaction cannot be had; the values the
// service stores itself and its own choices (cancel, interruption flush, DNS, environment).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../Transaction/SdkFakes.h"
#include "platform/ProgramDir.h"
#include "sdk/NOVAService/NOVAService.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using NOVA::NOVAService;
using sdktest::CallText;
using Calls = std::vector<std::string>;

constexpr int kForwarded = 123456;
constexpr int kNoTransaction = NOVA::SERVICE_NO_TRANSACTION;

class ServiceOperationsTest : public sdktest::SdkFixture {
protected:
  NOVAService* Service() { return NOVAService::GetInstance(); }
};

struct Case {
  const char* op;        // the forwarded operation's name in the call log
  const char* provider;  // the transaction it needs
  bool hasResult;        // the operation hands back the transaction's result
  std::function<int(NOVAService*)> call;
  std::string expected;
};

TEST_F(ServiceOperationsTest, EachOperationForwardsItsArgumentsAndResult) {
  uint32_t seq = 0;
  int extra = 0;
  const char data[] = "table";
  NOVA::CMsg msg;
  NOVA::CMsgPara* para = reinterpret_cast<NOVA::CMsgPara*>(&extra);
  void* pExtra = &extra;
  const void* pData = data;
  void* pSeq = &seq;
  const NOVA::PlatformAccountData account{"OPEN", "TOKEN", "PAY", "pf", "pfkey", "", 0, ""};
  struct Opaque {
  } opaque;
  const auto& record = *reinterpret_cast<const AppStatus::CBatchReportSnsClientInfo*>(&opaque);

  const std::vector<Case> kCases = {
      {"BeginDiagnosis", "Diagnosis", false,
       [](NOVAService* s) {
         s->BeginDiagnosis(15);
         return 0;
       },
       "BeginDiagnosis(15,0)"},
      {"EndDiagnosis", "Diagnosis", true, [](NOVAService* s) { return s->EndDiagnosis(); }, "EndDiagnosis()"},
      {"LoginWithGameUin", "Login", true,
       [&](NOVAService* s) { return s->LoginWithGameUin("acct", 0, 1, 77, "ticket", "key", 9); },
       CallText("LoginWithGameUin", 0, 1, 77u, "ticket", "key", 9)},
      {"LoginWithToken", "Login", true, [&](NOVAService* s) { return s->LoginWithToken("acct", 1, false, account, 3); },
       CallText("LoginWithToken", 1, false, "OPEN", "TOKEN", "PAY", "pf", "pfkey", 3)},
      {"Login", "Login", true, [](NOVAService* s) { return s->Login("acct", "secret", 2, false, 4); },
       CallText("Login", 2, false, 4)},
      {"CancelLogin", "Login", true, [](NOVAService* s) { return s->CancelLogin(); },
       CallText("CancelLogin", NOVA::SERVICE_CANCELLED_BY_GAME)},
      {"ReqSceneOnline", "SceneOnline", true, [&](NOVAService* s) { return s->ReqSceneOnline(60, &seq); },
       CallText("ReqSceneOnline", 60, pSeq)},
      {"QueryLockStatus", "QuickSvr", true, [&](NOVAService* s) { return s->QueryLockStatus(&seq); },
       CallText("QueryLockStatus", pSeq)},
      {"EnterRoomByQuick", "EnterRoomByQuick", true,
       [&](NOVAService* s) { return s->EnterRoomByQuick(8, 3, 1, 2, 5, pExtra, data, 5, 11); },
       CallText("EnterRoomByQuick", 8u, 3, 1, 2, 5, pExtra, pData, 5, 11)},
      {"EnterRoomDirect", "EnterRoomDirect", true,
       [&](NOVAService* s) { return s->EnterRoomDirect(12, 4, 1, 2, 0, pExtra, 6); },
       CallText("EnterRoomDirect", 12, 4, 1, 2, 0, pExtra, 6)},
      {"SendSitDown", "GamesvrActive", true, [&](NOVAService* s) { return s->SendSitDown(para, -1, &seq); },
       CallText("SendSitDown", static_cast<void*>(para), -1, pSeq)},
      {"SendReady", "GamesvrActive", true, [&](NOVAService* s) { return s->SendReady(-1, &seq); },
       CallText("SendReady", -1, pSeq)},
      {"SendStandUp", "GamesvrActive", true, [&](NOVAService* s) { return s->SendStandUp(500, nullptr); },
       CallText("SendStandUp", 500, static_cast<uint32_t*>(nullptr))},
      {"SendViewSeat", "GamesvrActive", true, [&](NOVAService* s) { return s->SendViewSeat(para, 300, &seq); },
       CallText("SendViewSeat", static_cast<void*>(para), 300, pSeq)},
      {"LeaveRoom", "LeaveRoom", true, [](NOVAService* s) { return s->LeaveRoom(); }, "LeaveRoom()"},
      {"RequestGameSvrInfo", "GameSvrInfo", true, [&](NOVAService* s) { return s->RequestGameSvrInfo(-1, &seq); },
       CallText("ReqGameSvrInfo", -1, pSeq)},
      {"SendCgiRequest", "Cgi", false,
       [&](NOVAService* s) {
         s->SendCgiRequest(1, "http://a/b", "q=1", 2, 120, true, 4);
         return 0;
       },
       CallText("SendCgiRequest", 1, "http://a/b", "q=1", 2, 120, true, 4)},
      {"SendTransparentMsg", "TransparentMsg", true,
       [&](NOVAService* s) { return s->SendTransparentMsg(&msg, 2, &seq); },
       CallText("SendTransparentMsg", static_cast<void*>(&msg), 2, pSeq)},
      {"SendGameData", "SoMsg", true, [&](NOVAService* s) { return s->SendGameData(5, data); },
       CallText("SendGameMsg", 5, pData)},
      {"SendTableChat", "Chat", true, [&](NOVAService* s) { return s->SendTableChat(1, 2, data, 5, 6, 7, &seq, 8); },
       CallText("SendTableChat", 1, 2, pData, 5, 6, 7, pSeq, 8)},
      {"DownloadCfg", "DownloadCfg", true,
       [&](NOVAService* s) {
         NOVA::CfgDownloadRequest request;
         request.wStuffId = 635;
         request.strFileName = "Config/StringInfo_OL.ini";
         request.pSequenceOut = &seq;
         return s->DownloadCfg(request);
       },
       CallText("DownloadCfg", 635, "Config/StringInfo_OL.ini", -1, pSeq)},
      {"SendDailyRewardMission", "DailyRewardMission", false,
       [](NOVAService* s) {
         s->SendDailyRewardMission(4000);
         return 0;
       },
       "SendDailyRewardMission(4000)"},
      {"SendFeedBack", "FeedBack", false,
       [](NOVAService* s) {
         s->SendFeedBack("slow", "f1", "1.2.3.4", "info", 20);
         return 0;
       },
       "SendFeedBack(slow,f1,1.2.3.4,info,20)"},
      {"RequestSyncSvrTime", "AppStatus", true, [](NOVAService* s) { return s->RequestSyncSvrTime(); },
       "RequestSyncSvrTime()"},
      {"CheckUpdateInfo", "VersionUpdate", true, [](NOVAService* s) { return s->CheckUpdateInfo(); },
       "CheckUpdateInfo()"},
      {"ConfirmDownLoadApk", "VersionUpdate", false,
       [](NOVAService* s) {
         s->ConfirmDownLoadApk();
         return 0;
       },
       "ConfirmDownLoadApk()"},
      {"ConfirmInstallApk", "VersionUpdate", false,
       [](NOVAService* s) {
         s->ConfirmInstallApk("x", "pkg");
         return 0;
       },
       "ConfirmInstallApk(x,pkg)"},
      {"DownloadFullApk", "VersionUpdate", false,
       [](NOVAService* s) {
         s->DownloadFullApk();
         return 0;
       },
       "DownloadFullApk()"},
      {"InstallFullApk", "VersionUpdate", false,
       [](NOVAService* s) {
         s->InstallFullApk("y", "full");
         return 0;
       },
       "InstallFullApk(y,full)"},
      {"DownloadResource", "ResDownload", false,
       [](NOVAService* s) {
         s->DownloadResource(3, "http://r", "res/", "a.zip", 9000);
         return 0;
       },
       "DownloadResource(3,http://r,res/,a.zip,9000)"},
      {"BatchReportSns", "BatchReportSns", true, [&](NOVAService* s) { return s->BatchReportSns(record); },
       CallText("BatchReportSns", static_cast<const void*>(&record))},
  };

  for (const auto& c : kCases) {
    SCOPED_TRACE(c.op);
    transactions.absent.clear();
    log.calls.clear();
    log.results.clear();
    const std::string forwardedName = c.expected.substr(0, c.expected.find('('));
    log.results[forwardedName] = kForwarded;
    const int result = c.call(Service());
    EXPECT_EQ(Calls{c.expected}, log.calls);
    if (c.hasResult) {
      EXPECT_EQ(kForwarded, result);
    }

    // Without its transaction nothing is forwarded, the gap is logged and, where there is a
    // result, the unavailable code comes back (no update on offer for the update check).
    lmtest::LogCapture capture;
    transactions.absent = {c.provider};
    log.calls.clear();
    const int missing = c.call(Service());
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(1u, capture.count("transaction unavailable."));
    if (c.hasResult) {
      EXPECT_EQ(std::string(c.op) == "CheckUpdateInfo" ? 0 : kNoTransaction, missing);
    }
  }
}

TEST_F(ServiceOperationsTest, LoginsStoreTheAccountAndKeyFirst) {
  const NOVA::PlatformAccountData account;
  transactions.absent = {"Login"};  // stored even when the login cannot start
  Service()->Login("player@example", "k3y", 2, false, 1);
  EXPECT_EQ("player@example", Data()->m_userInfo.strAccount);
  EXPECT_EQ("k3y", Data()->m_userInfo.strKey);
  Service()->LoginWithToken("token-account", 1, false, account, 1);
  EXPECT_EQ("token-account", Data()->m_userInfo.strAccount);
  EXPECT_EQ("k3y", Data()->m_userInfo.strKey);
  Service()->LoginWithGameUin("uin-account", 0, 0, 5, "t", "k", 1);
  EXPECT_EQ("uin-account", Data()->m_userInfo.strAccount);
}

TEST_F(ServiceOperationsTest, LogoutAnswersZeroWhateverTheProcedureGives) {
  log.results["Logout"] = NOVA::SERVICE_CANCELLED_BY_LOGOUT;
  EXPECT_EQ(0, Service()->Logout(true));
  EXPECT_EQ(Calls{"Logout(1)"}, log.calls);
  transactions.absent = {"Logout"};
  EXPECT_EQ(kNoTransaction, Service()->Logout(false));
}

TEST_F(ServiceOperationsTest, CancelEnterRoomChoosesTheEntryByScene) {
  struct Case {
    uint32_t scene;
    std::string expected;
  };
  const Case kCases[] = {
      {0, CallText("Direct.CancelEnterRoom", NOVA::SERVICE_CANCELLED_BY_GAME)},
      {9, CallText("Quick.CancelEnterRoom", NOVA::SERVICE_CANCELLED_BY_GAME)},
  };
  for (const auto& c : kCases) {
    log.calls.clear();
    log.results = {{"Direct.CancelEnterRoom", 1}, {"Quick.CancelEnterRoom", 2}};
    Data()->m_userInfo.dwSceneId = c.scene;
    const int result = Service()->CancelEnterRoom();
    EXPECT_EQ(Calls{c.expected}, log.calls);
    EXPECT_EQ(c.scene == 0 ? 1 : 2, result);
  }
  transactions.absent = {"EnterRoomByQuick"};
  EXPECT_EQ(kNoTransaction, Service()->CancelEnterRoom());
}

TEST_F(ServiceOperationsTest, TransparentNotificationsRegisterTheTransparentTransaction) {
  EXPECT_EQ(0, Service()->RegisterTransparentNotifyMsgId(21000));
  EXPECT_EQ(&transactions.transparent, Manager()->GetNotifyHandler(21000));
  EXPECT_EQ(NOVA::TRANS_NOTIFY_REGISTERED, Service()->RegisterTransparentNotifyMsgId(21000));
  transactions.absent = {"TransparentMsg"};
  EXPECT_EQ(kNoTransaction, Service()->RegisterTransparentNotifyMsgId(21001));
  EXPECT_EQ(nullptr, Manager()->GetNotifyHandler(21001));
}

TEST_F(ServiceOperationsTest, InterruptionFlushesTheBatchFirstWhenConfigured) {
  struct Case {
    uint8_t reportWhileInterrupted;
    const char* absent;
    Calls expected;
  };
  const Case kCases[] = {
      {1, "", {"Flush()"}},
      {0, "", {}},
      {1, "BatchReportSns", {}},
  };
  for (const auto& c : kCases) {
    log.calls.clear();
    transactions.absent = {c.absent};
    Data()->m_batchSns.bReportWhileInterrupted = c.reportWhileInterrupted;
    ASSERT_EQ(0, Service()->EnterInterrupt(60));
    EXPECT_EQ(c.expected, log.calls);
    EXPECT_TRUE(Service()->IsNetInterrupted());
    ASSERT_EQ(0, Service()->LeaveInterrupt());
  }
  // A second interruption is refused, but the batch still goes first.
  Data()->m_batchSns.bReportWhileInterrupted = 1;
  transactions.absent.clear();
  ASSERT_EQ(0, Service()->EnterInterrupt(60));
  log.calls.clear();
  EXPECT_EQ(NOVA::CNetTransaction::kAlreadyInterrupted, Service()->EnterInterrupt(60));
  EXPECT_EQ(Calls{"Flush()"}, log.calls);
}

TEST_F(ServiceOperationsTest, MonitorOperations) {
  Service()->StartMonitor(2000, 20001, "login");
  Service()->ReportMonitorFormat(2000, 20001, 5, "extra", "100%d%s");
  Service()->ReportMonitor(8000, 80003, 12, 0, 28, "a", "b", "c");
  const auto& monitor = transactions.monitor;
  ASSERT_EQ(1u, monitor.started.size());
  EXPECT_EQ(-1, monitor.started[0].timeout);
  EXPECT_EQ("login", monitor.started[0].extra);
  ASSERT_EQ(1u, monitor.reported.size());
  EXPECT_EQ("100%d%s", monitor.reported[0].text);  // the caller's text is never a format
  EXPECT_EQ(5, monitor.reported[0].result);
  EXPECT_EQ((Calls{"ReportMonitor(8000,80003,12,0,28,a,b,c)"}), monitor.plain);
}

TEST_F(ServiceOperationsTest, NameResolutionGoesToTheCacheWhenThereIsOne) {
  int id = 0;
  int family = 0;
  std::string address;
  log.results["ResolveDomain"] = 0;
  EXPECT_EQ(0, Service()->ResolveDomain("svr.example.com", &id, &family, address));
  EXPECT_EQ("10.1.2.3", address);
  NOVA::DnsResolveRequest request;
  request.strDomain = "svr.example.com";
  request.nRequestId = 4;
  log.results["ResolveDomainAsync"] = NOVA::SERVICE_DNS_NOT_RUNNING;
  EXPECT_EQ(NOVA::SERVICE_DNS_NOT_RUNNING, Service()->ResolveDomainAsync(request));
  EXPECT_EQ((Calls{CallText("ResolveDomain", "svr.example.com", static_cast<void*>(&id), static_cast<void*>(&family)),
                   "ResolveDomainAsync(svr.example.com,4)"}),
            log.calls);

  net.absent = {"Dns"};
  log.calls.clear();
  EXPECT_EQ(NOVA::SERVICE_DNS_NOT_RUNNING, Service()->ResolveDomain("svr.example.com", &id, &family, address));
  EXPECT_EQ(NOVA::SERVICE_DNS_NOT_RUNNING, Service()->ResolveDomainAsync(request));
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(ServiceOperationsTest, ServerEnvironmentClosesTheThreeServerConnections) {
  lmtest::TempDir dir;
  lm::SetProgramDir(dir.path());
  EXPECT_TRUE(Service()->SetServerEnvironment(dir.path() + "/missing.xml", false));
  EXPECT_EQ(1, conn[0]->closes);
  EXPECT_EQ(1, conn[1]->closes);
  EXPECT_EQ(1, conn[2]->closes);
  EXPECT_EQ(0, conn[3]->closes);
  lm::SetProgramDir(std::string());
}

TEST_F(ServiceOperationsTest, UpdateInfoIsTheDataStoresRecord) {
  Data()->m_updateInfo.nUpdateType = NOVA::EUpGrade_ForceFul;
  EXPECT_EQ(&Data()->m_updateInfo, &Service()->GetUpdateInfo());
  EXPECT_EQ(NOVA::EUpGrade_ForceFul, Service()->GetUpdateInfo().nUpdateType);
}

}  // namespace
