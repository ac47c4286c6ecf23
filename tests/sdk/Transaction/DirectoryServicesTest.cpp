// The directory-side services against the loopback directory peer: a logged-in client keeps
// its lists, says hello, reports its statistics and takes the server's clock; and the
// diagnosis probes against a listening and a refused port.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gen/sdk/AppDir/AppDirStuffMsgPara.h"
#include "gen/sdk/AppLoginSvr/AppLoginMsgPara.h"
#include "gen/sdk/AppStatus/AppStatusMsgPara.h"
#include "gen/sdk/NotifyClientExeCmd/NotifyClientExeCmdMsgPara.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/NetFixture.h"
#include "sdk/Network/Svr/HeronSvrConnect.h"
#include "sdk/Transaction/OtherTransaction/AppStatusTransaction.h"
#include "sdk/Transaction/OtherTransaction/BatchReportSnsTransaction.h"
#include "sdk/Transaction/OtherTransaction/DiagnosisTransaction.h"
#include "sdk/Transaction/OtherTransaction/DownloadCfgTransaction.h"
#include "sdk/Transaction/OtherTransaction/NotifyClientCommandTransaction.h"
#include "sdk/Transaction/OtherTransaction/SvrInfoSyncTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "support/LogCapture.h"

namespace {

constexpr char kDirectoryServicesSessionKey[] = "dirsessionkey012";
constexpr char kList[] =
    "<?xml version=\"1.0\"?>\n<RKY><HeronSvrConfig><Hello interval=\"2500\"/></HeronSvrConfig></RKY>\n";

// The recording fakes, with the directory-side services real.
class DirectoryProvider : public sdktest::FakeTransactions {
public:
  using FakeTransactions::FakeTransactions;
  NOVA::IAppStatusTransaction* AppStatus() override { return NOVA::CAppStatusTransaction::GetInstance(); }
  NOVA::ISvrInfoSyncTransaction* SvrInfoSync() override { return NOVA::SvrInfoSyncTracsaction::GetInstance(); }
  NOVA::IDownloadCfgTransaction* DownloadCfg() override { return NOVA::CDownloadCfgTransaction::GetInstance(); }
  NOVA::IBatchReportSnsTransaction* BatchReportSns() override { return NOVA::BatchReportSnsTransaction::GetInstance(); }
  NOVA::IDiagnosisTransaction* Diagnosis() override { return NOVA::CDiagnosisTransaction::GetInstance(); }
};

class Handler : public NOVA::INovaComEventHandler {
public:
  void OnResponseDownloadCfgEnd(int result, uint16_t stuffId, std::string fileName, bool saved) override {
    events.push_back(sdktest::CallText("Cfg", result, stuffId, fileName, saved));
  }
  void OnSynSvrTime(int result, uint32_t serverTime) override {
    events.push_back(sdktest::CallText("SynSvrTime", result, serverTime));
  }
  void OnNotifyClientCommand(int result, NOVA::CMsgPara*) override {
    events.push_back(sdktest::CallText("Command", result));
  }
  void OnDiagnosisResult(bool webOk, int webCost, bool loginOk, int loginCost, bool heronOk, int heronCost, int r1,
                         int r2) override {
    diagnosis.push_back({webOk, loginOk, heronOk});
    costs = {webCost, loginCost, heronCost, r1, r2};
  }
  std::vector<std::string> events;
  std::vector<std::vector<bool>> diagnosis;
  std::vector<int> costs;
};

template <class Para>
std::string DirectoryPacked(Para& para) {
  std::string bytes(8192, '\0');
  int16_t length = static_cast<int16_t>(bytes.size());
  EXPECT_EQ(para.Pack(&bytes[0], length), 0);
  bytes.resize(static_cast<size_t>(length));
  return bytes;
}

class DirectoryServicesTest : public nettest::NetFixture {
protected:
  DirectoryServicesTest() : provider(&log) {
    NOVA::SetTransactionProvider(&provider);
    Data()->m_userInfo.strKey = kDirectoryServicesSessionKey;
    Data()->m_loginResult.nAccountType = 4;
    Data()->m_loginResult.dwUin = 1007;
    Data()->m_loginResult.OpenId() = "player";
    Data()->m_batchSns.nRemainder = 7;
    Data()->m_batchSns.nMaxBatch = 2;
    Manager()->SetComEventHandler(&handler);
    pumped = {&directory};
  }
  ~DirectoryServicesTest() override {
    Manager()->SetComEventHandler(nullptr);
    NOVA::SetTransactionProvider(&transactions);  // this provider goes before the SDK stops
  }
  NOVA::CTransactionManager* Manager() { return NOVA::CTransactionManager::GetInstance(); }
  size_t Count(uint16_t msgId) { return directory.CountOf(msgId); }
  const peers::PeerPacket* Last(uint16_t msgId) {
    const peers::PeerPacket* found = nullptr;
    for (const auto& p : directory.Requests()) {
      if (p.msgId == msgId) found = &p;
    }
    return found;
  }
  // Opens the directory connection to the peer (the logged-in steps go to the real services).
  void ConnectDirectory() {
    WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), refused.Port());
    Net()->Init();
    NOVA::ISvrConnect* heron = Net()->GetSvrConnect(NOVA::SVR_KIND_HERON);
    heron->RefreshCipherKey();
    ASSERT_EQ(heron->ConnectSvr(), 0);
    ASSERT_TRUE(PumpUntil([&] { return heron->IsConnected(); }));
  }

  // The diagnosis over the real probe connection: both web probes on webPort, the directory
  // server on 127.0.0.1:heronPort.
  NOVA::CDiagnosisTransaction* Diagnosis(uint16_t webPort, const std::string& loginUrl, uint16_t heronPort) {
    Net()->Init();
    NOVA::CDiagnosisTransaction* diag = NOVA::CDiagnosisTransaction::GetInstance();
    diag->SetWebPortalHost("127.0.0.1");
    diag->SetWebProbePort(webPort);
    Data()->m_userInfo.strPingoLoginHost = loginUrl;
    Data()->m_svrAddr.strHeronIp = "127.0.0.1";
    Data()->m_svrAddr.wHeronPort = heronPort;
    return diag;
  }

  DirectoryProvider provider;
  Handler handler;
  peers::CDirectoryPeer directory{kDirectoryServicesSessionKey};
  peers::CRefusedPort refused;
};

TEST_F(DirectoryServicesTest, ALoggedInClientKeepsItsListsSaysHelloAndReportsItsStatistics) {
  auto info = std::make_unique<AppDir::TStuffInfo>();
  info->stKey.wStuffID = 502;
  info->dwOrigLen = info->dwBodyLen = sizeof kList - 1;
  std::copy(kList, kList + sizeof kList - 1, info->szBody);
  auto answer = std::make_unique<AppDir::CRspAppDirStuffPara>();
  answer->wStuffTLVNum = 1;
  answer->astStuffTLV[0].iTLVType = 10002;
  ASSERT_EQ(info->pack(answer->astStuffTLV[0].szTLVBuffer, 32768, &answer->astStuffTLV[0].dwTLVLen, 1), 0);
  answer->wIsp = 2;
  answer->iZoneID = 5;
  directory.SetReply(10401, DirectoryPacked(*answer));

  Data()->m_userInfo.nLoginStage = 3;
  ConnectDirectory();
  ASSERT_TRUE(PumpUntil([&] { return handler.events.size() >= 2; }));
  EXPECT_EQ(handler.events[0], sdktest::CallText("Cfg", 0, 502, "HallHeronList1001/Isp2_ZoneID5.xml", true));
  EXPECT_EQ(dir.read("1001.xml"), kList) << "the generic copy";
  EXPECT_EQ(Data()->m_svrConfig.dwHeronHelloInterval, 2500u);
  EXPECT_EQ(Count(10401), 2u);

  // The connection's logged-in steps said hello with the login items.
  ASSERT_TRUE(PumpUntil([&] { return Count(14702) == 2; })) << "the hello of the login and the server-time hello";
  ASSERT_EQ(Count(14700), 1u);
  const peers::PeerPacket* login = Last(14700);
  EXPECT_EQ(login->msgType, 2);
  AppLoginSvr::CNotifyLogin para;
  ASSERT_EQ(para.Unpack(login->para.data(), static_cast<int16_t>(login->para.size())), 0);
  EXPECT_EQ(para.dwM_unUin, 1007u);
  EXPECT_GT(para.nM_shClinetInfoLen, 0);

  // Statistics go out as a full batch.
  NOVA::BatchReportSnsTransaction* batch = NOVA::BatchReportSnsTransaction::GetInstance();
  batch->AfterLogin();
  AppStatus::TSNSFLowSpecInfo record;
  record.nSnsType = 3;
  ASSERT_EQ(batch->BatchReportSns(record), 0);
  ASSERT_EQ(batch->BatchReportSns(record), 0);
  ASSERT_TRUE(PumpUntil([&] { return Count(14798) == 1; }));
  auto sent = std::make_unique<AppStatus::CBatchReportSnsClientInfo>();
  const peers::PeerPacket* report = Last(14798);
  ASSERT_EQ(sent->Unpack(report->para.data(), static_cast<int16_t>(report->para.size())), 0);
  EXPECT_EQ(sent->nTSNSFLowSpecInfoNum, 2);
  EXPECT_EQ(report->flag2, 0x93);
}

TEST_F(DirectoryServicesTest, TheServersClockCommandSetsTheOffsetAndReachesTheGame) {
  Manager()->RegisterNotifyMsgID(NOVA::CNotifyClientCommandTransaction::GetInstance(), 14710);
  Data()->m_userInfo.nLoginStage = 3;
  ConnectDirectory();
  handler.events.clear();
  NotifyClientExeCmd::CNotifyClientExeCommond command;
  command.iFirstLvlCmd = 200;
  command.stValue.construct(200);
  const int32_t serverTime = static_cast<int32_t>(lm::WallMs() / 1000 + 3600);
  command.stValue.stSysTimeInfo.iISysTime = serverTime;
  directory.Push(14710, DirectoryPacked(command));
  ASSERT_TRUE(PumpUntil([&] { return handler.events.size() >= 2; }));
  EXPECT_EQ(handler.events, (std::vector<std::string>{sdktest::CallText("SynSvrTime", 0, serverTime),
                                                      sdktest::CallText("Command", 0)}));
  EXPECT_TRUE(NOVA::SvrInfoSyncTracsaction::GetInstance()->IsSynchronised());
  EXPECT_EQ(Data()->m_llSvrTimeOffsetMs, static_cast<int64_t>(serverTime) * 1000 - lm::WallMs());
}

TEST_F(DirectoryServicesTest, TheProbesRunInOrderAgainstAListeningAndARefusedPort) {
  NOVA::CDiagnosisTransaction* diag = Diagnosis(refused.Port(), "https://localhost/cgi/login?x=1", directory.Port());
  lmtest::LogCapture capture;
  diag->BeginDiagnosis(1000, 0);
  ASSERT_EQ(diag->Probes().size(), 3u);
  EXPECT_EQ(diag->Probes().front().nKind, 1);
  EXPECT_EQ(diag->Probes().back().nKind, 3);
  // The clock moves before every frame, so each probe's time counts the frames it waited.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (handler.diagnosis.empty() && std::chrono::steady_clock::now() < end) {
    clock.advance(7);
    Pump();
    usleep(200);
  }
  ASSERT_EQ(handler.diagnosis.size(), 1u);
  EXPECT_EQ(handler.diagnosis[0], (std::vector<bool>{false, false, true}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(handler.costs[i], 0) << i;
    EXPECT_EQ(handler.costs[i] % 7, 0) << i;
  }
  EXPECT_EQ(handler.costs[3], 0);
  EXPECT_EQ(handler.costs[4], 0);
  std::vector<std::string> started;
  for (const auto& r : capture.records()) {
    if (r.text.rfind("Start Connect to", 0) == 0) started.push_back(r.text);
  }
  const std::string web = std::to_string(refused.Port());
  EXPECT_EQ(started, (std::vector<std::string>{
                         "Start Connect to (127.0.0.1:" + web + "),nInterval=1000",
                         "Start Connect to (localhost:" + web + "),nInterval=1000",
                         "Start Connect to (127.0.0.1:" + std::to_string(directory.Port()) + "),nInterval=1000"}));
  EXPECT_TRUE(diag->Probes().empty());
  EXPECT_FALSE(Net()->GetSvrConnect(NOVA::SVR_KIND_DIAGNOSIS)->IsConnected()) << "closed after the report";
}

TEST_F(DirectoryServicesTest, AllProbesFailingAreReportedAndARestartBeginsAgain) {
  NOVA::CDiagnosisTransaction* diag = Diagnosis(refused.Port(), "127.0.0.1", refused.Port());
  diag->BeginDiagnosis(1000, 0);
  diag->BeginDiagnosis(1000, 0);  // a restart while probing starts with the portal again
  EXPECT_EQ(diag->Probes().size(), 3u);
  ASSERT_TRUE(PumpUntil([&] { return !handler.diagnosis.empty(); }));
  ASSERT_EQ(handler.diagnosis.size(), 1u);
  EXPECT_EQ(handler.diagnosis[0], (std::vector<bool>{false, false, false}));
  for (int i = 0; i < 20; ++i) Pump();
  EXPECT_EQ(handler.diagnosis.size(), 1u) << "one report per round";
}

TEST_F(DirectoryServicesTest, AResultMatchingNoProbeEndsTheRound) {
  NOVA::CDiagnosisTransaction* diag = Diagnosis(directory.Port(), "http://127.0.0.1/login", directory.Port());
  diag->BeginDiagnosis(1000, 0);
  clock.advance(5);
  diag->OnConnected(0, "10.9.9.9");
  ASSERT_EQ(handler.diagnosis.size(), 1u);
  EXPECT_EQ(handler.diagnosis[0], (std::vector<bool>{false, false, false}));
  EXPECT_EQ(handler.costs, (std::vector<int>{0, 0, 0, 0, 0})) << "no probe answered";
  EXPECT_TRUE(diag->Probes().empty());
  diag->OnConnected(0, "127.0.0.1");
  EXPECT_EQ(handler.diagnosis.size(), 1u) << "a late result after the round changes nothing";
}

TEST_F(DirectoryServicesTest, TheProbeHostIsTheAddressesHostPart) {
  struct Case {
    const char* address;
    const char* host;
  };
  const Case kCases[] = {
      {"http://login.example.net/cgi/login", "login.example.net"},
      {"https://login.example.net:8443/x", "login.example.net"},
      {"login.example.net", "login.example.net"},
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(NOVA::CDiagnosisTransaction::HostOf(c.address), c.host) << c.address;

  // The safe-login address is that of the account's family.
  NOVA::CDiagnosisTransaction* diag = Diagnosis(refused.Port(), "http://pingo.example.net/login", refused.Port());
  Data()->m_userInfo.strNtLoginHost = "https://nt.example.net";
  for (int type : {1, 3, 2, 4}) {
    Data()->m_loginResult.nAccountType = type;
    diag->BeginDiagnosis(1000, 0);
    ASSERT_EQ(diag->Probes().size(), 3u);
    EXPECT_EQ(std::next(diag->Probes().begin())->strHost,
              type == 1 || type == 3 ? "nt.example.net" : "pingo.example.net")
        << type;
    diag->EndDiagnosis();
  }
}

}  // namespace
