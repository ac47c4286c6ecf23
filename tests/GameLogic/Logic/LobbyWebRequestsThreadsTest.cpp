// The lobby's web requests over the real road: the unit asks the game service, the SDK's CGI
// transaction hands the request to the HTTP client's worker, which talks TLS (verified against
// a test authority) to the loopback HTTPS peer; the answer comes back through the game's event
// handler and the message registry to the unit that asked.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/BehaviorComplain.h"
#include "GameLogic/Logic/BehaviorOuterNewbieGiftBag.h"
#include "GameLogic/Logic/BehaviorSetting.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/NovaEventHandler.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "NewbieGiftDays.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/LocalEventSender.h"
#include "framework/Event/Param/LMCheatReportParam.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "peers/HttpPeer.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/CurlHttp/HttpClientsCa.h"
#include "sdk/SdkContext.h"
#include "sdk/Transaction/Fakes/FakeReportTransactions.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/Transaction/TransactionProvider.h"
#include "support/LogCapture.h"
#include "support/TableKit.h"
#include "support/TempDir.h"

namespace {

using Calls = std::vector<std::string>;

constexpr char kTestKey[] = "k3y0f12chars";
constexpr int kStamp = 1767434400;
constexpr char kCgiPath[] = "/cgi-bin/CommonMobileCGI/";
// The game event handler's header has its own copies of some event ids, so the two are kept apart.
constexpr int kCheatReportAnswer = 100120;   // to the UI
constexpr int kCheatReportPressed = 100289;  // from the UI

// The SDK's own transactions (the CGI one among them); only the monitor records.
class WebTransactions : public NOVA::ITransactionProvider {
public:
  NOVA::IMonitorTransaction* Monitor() override { return &monitor; }
  sdktest::RecordingMonitor monitor;
};

// The UI's side of the units' answers: the cheat report's event and the gift units' global events.
class UiTap : public IEventHandler, public LMFramework::ILocalEventSender {
public:
  UiTap() { subscribeEvent(kCheatReportAnswer, this, &UiTap::onCheat); }
  void sendLocalEvent(int, LMFramework::LMEventParam*) override {}
  void sendGlobalEvent(int type, int id, LMFramework::LMEventParam* param, const std::string& target) override {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    add(std::to_string(type) + "/" + std::to_string(id) + " " + target + " " +
        (base ? std::to_string(base->m_nResultID) : std::string("-")));
  }
  Calls seen() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
  }

private:
  void onCheat(int, LMFramework::LMEventParam* param) {
    auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    add(p ? "cheat " + std::to_string(static_cast<int>(p->unParam1)) + " " + p->strParam1 : "cheat without parameter");
  }
  void add(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.push_back(line);
  }
  mutable std::mutex m_mutex;
  Calls m_seen;
};

// A report of one player in scene 1001 for reason 3.
LMCheatReportParam OneReport() {
  LMCheatReportParam report;
  report.sceneid = 1001;
  report.reason1 = 3;
  report.roundid = "r 77";
  report.beportnum = 1;
  report.zrnick = {"Bad Guy"};
  report.zruin = {10002};
  report.zropenid = {"OPEN2"};
  report.zraccount = {1};
  return report;
}

class LobbyWebTest : public ::testing::Test {
protected:
  LobbyWebTest() {
    if (!LMFramework::LMEventManager::GetInstancePtr()) events = std::make_unique<LMFramework::LMEventManager>();
    context.Start();
    NOVA::SetTransactionProvider(&transactions);
    NOVA::CTransactionManager::GetInstance()->SetComEventHandler(&gameHandler);
    sdktest::SetHttpClientsCa(dir.write("ca.pem", peers::SharedTestCertificates().caPem));
    NOVA::CCurlHttpManager::GetInstance()->SetClientsRunning(true);
    NOVA::CNovaDataMgr* data = NOVA::CNovaDataMgr::GetInstance();
    savedKey = data->m_strCheatReportSignKey;
    data->m_strCheatReportSignKey = kTestKey;
    data->m_loginResult.dwUin = 10001;
    data->m_loginResult.nAccountType = 1;
    data->m_userInfo.dwClientType = 2;
    data->m_userInfo.strPingoServiceUrl = peer.Base();
    data->m_userInfo.strNtServiceUrl = peer.Base() + "/wrong-endpoint";
    facade.setOpenId("O&1");
    facade.setOpenKey("K");
    facade.setPayToken("P");
    facade.setPf("pf");
    LMDataManager* store = LMDataManager::GetInstancePtr();
    savedGameId = store->getOuterGameData()->m_nGameID;
    store->getOuterGameData()->m_nGameID = 2000;
    store->GetSelfPlayer()->m_shPunishType = 0;
    store->GetSelfPlayer()->m_szNickname = "Me Too";
    LMServersTime::getInstance()->setServersTime(kStamp);
  }
  ~LobbyWebTest() override {
    NOVA::CNovaDataMgr::GetInstance()->m_strCheatReportSignKey = savedKey;
    context.Stop();
    NOVA::SetTransactionProvider(nullptr);
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID = savedGameId;
    NewbieGiftBagData::getInstance()->clear();
    NovaMsgManager::GetInstance()->clearHandlers();
  }

  // Frames of the HTTP hand-over on this thread until done() holds or 30 s pass.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < end) {
      NOVA::CCurlHttpManager::GetInstance()->DispatchClients();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  tablekit::ThreeSeats seats;
  std::unique_ptr<LMFramework::LMEventManager> events;
  lmtest::TempDir dir;
  peers::CHttpPeer peer{&peers::SharedTestCertificates()};
  NOVA::CSdkContext context;
  WebTransactions transactions;
  NovaEventHandler gameHandler;
  // Over the real SDK service: its CGI request goes to the SDK's CGI transaction.
  NovaGameService facade{nullptr};
  UiTap ui;
  std::string savedKey;
  int savedGameId = 0;
};

TEST_F(LobbyWebTest, NewbieGiftInfoTravelsTheCgiRouteAndItsAnswerReachesTheUnit) {
  NewbieGiftBagData* gift = lobbytest::ThreeNewbieGiftDays();
  peer.SetAnswer(std::string(kCgiPath) + "new_pc_krl_newbie_gift", 200,
                 R"({"result":0,"valid":1,"reward_day":2,"login_day":3})");
  std::unique_ptr<LMFramework::CLogicUnit> unit(NLogic::MakeLogicUnit(NLogic::CBehaviorOuterNewbieGiftBag::kUnitName));
  auto* newbie = dynamic_cast<NLogic::CBehaviorOuterNewbieGiftBag*>(unit.get());
  ASSERT_NE(newbie, nullptr);
  unit->setLocalEventSender(&ui);
  unit->init();
  unit->onEnter();

  newbie->onRequestGiftInfo();
  ASSERT_TRUE(PumpUntil([&] { return !ui.seen().empty(); }));

  const std::vector<peers::HttpPeerRequest> requests = peer.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].line, std::string("POST ") + kCgiPath + "new_pc_krl_newbie_gift HTTP/1.1");
  EXPECT_EQ(requests[0].body,
            "openid=O%261&openkey=K&paytoken=P&pf=pf&pfkey=pfkey&seq=0&gameid=2000&clienttype=2&accounttype=1&op=0");
  EXPECT_EQ(ui.seen(), (Calls{"10/100353 lm_mainUI 0"}));
  const NewbieGiftState& state = gift->tGiftState;
  EXPECT_TRUE(state.bActive);
  EXPECT_TRUE(state.bCanGet);
  EXPECT_TRUE(state.bCanGetIcon);
  EXPECT_EQ(state.nLoginDay, 3);
}

TEST_F(LobbyWebTest, CheatReportIsSignedSentAndAnswered) {
  struct Case {
    const char* answer;
    const char* seen;
  };
  const Case kCases[] = {
      {R"({"result":0,"CgiResult":5,"CgiRetStr":"thanks"})", "cheat 5 thanks"},
      {R"({"result":3,"CgiRetStr":"ignored"})", "cheat 3 "},
      // Not JSON: the transport's code, which for a delivered answer is its HTTP status.
      {"busy, try later", "cheat 200 "},
  };
  std::unique_ptr<LMFramework::CLogicUnit> unit(NLogic::MakeLogicUnit(NLogic::CBehaviorComplain::kUnitName));
  ASSERT_NE(unit, nullptr);
  facade.setOpenId("OPEN1");
  const std::string sign = NLogic::CBehaviorComplain::makeSign(1, 2, 2000, "OPEN1", kStamp, kTestKey);
  ASSERT_EQ(sign.size(), 32u);
  const std::string expected =
      "uin=10001&accounttype=1&gameid=2000&clienttype=2&openid=OPEN1&quernname=ReportFlow&"
      "sceneid=1001&reason1=3&roundid=r%2077&nick=Me%20Too&stamp=" +
      std::to_string(kStamp) + "&beportnum=1&sign=" + sign +
      "&zrnick0=Bad%20Guy&zruin0=10002&zropenid0=OPEN2&zraccount0=1";
  lmtest::LogCapture log;
  size_t sent = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    peer.SetAnswer(std::string(kCgiPath) + "Mobile_ClientReportQuErn", 200, c.answer);
    LMCheatReportParam report = OneReport();
    const size_t before = ui.seen().size();
    EXPECT_FALSE(unit->onEvent(9, kCheatReportPressed, &report));
    ASSERT_TRUE(PumpUntil([&] { return ui.seen().size() > before; }));
    ++sent;
    const std::vector<peers::HttpPeerRequest> requests = peer.Requests();
    ASSERT_EQ(requests.size(), sent);
    EXPECT_EQ(requests.back().line, std::string("POST ") + kCgiPath + "Mobile_ClientReportQuErn HTTP/1.1");
    EXPECT_EQ(requests.back().body, expected);
    EXPECT_EQ(ui.seen().back(), c.seen);
  }
  EXPECT_FALSE(log.contains(kTestKey));
}

TEST_F(LobbyWebTest, APeerOutsideTheTrustedAuthorityIsAFailureForTheUnit) {
  sdktest::SetHttpClientsCa(dir.write("other-ca.pem", peers::MakeTestCertificates().caPem));
  peer.SetAnswer(std::string(kCgiPath) + "Mobile_ClientReportQuErn", 200, R"({"result":0,"CgiResult":5})");
  std::unique_ptr<LMFramework::CLogicUnit> unit(NLogic::MakeLogicUnit(NLogic::CBehaviorComplain::kUnitName));
  ASSERT_NE(unit, nullptr);
  LMCheatReportParam report = OneReport();
  EXPECT_FALSE(unit->onEvent(9, kCheatReportPressed, &report));
  ASSERT_TRUE(PumpUntil([&] { return !ui.seen().empty(); }));
  // The handshake fails before any request is read; curl names it a failed verification or,
  // with some TLS back ends, a failed TLS connection.
  const Calls seen = ui.seen();
  EXPECT_TRUE(seen == Calls{"cheat " + std::to_string(CURLE_PEER_FAILED_VERIFICATION) + " "} ||
              seen == Calls{"cheat " + std::to_string(CURLE_SSL_CONNECT_ERROR) + " "})
      << seen.front();
  EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(LobbyWebTest, FeedbackTravelsToTheUploadAddressSixHundredMillisecondsAfterTheReport) {
  NOVA::CNovaDataMgr* data = NOVA::CNovaDataMgr::GetInstance();
  data->m_userInfo.strPingoFeedbackUrl = peer.Base() + "/feedback/upload";
  data->m_userInfo.strNtFeedbackUrl = peer.Base() + "/wrong-endpoint";
  peer.SetAnswer("/feedback/upload", 200, R"({"ret":0,"msg":"ok"})");
  facade.setOpenId("OPEN-FB");
  std::unique_ptr<LMFramework::CLogicUnit> unit(NLogic::MakeLogicUnit(NLogic::CBehaviorSetting::kUnitName));
  auto* setting = dynamic_cast<NLogic::CBehaviorSetting*>(unit.get());
  ASSERT_NE(setting, nullptr);
  unit->onEnter();
  lmtest::LogCapture log;
  EXPECT_TRUE(setting->submitFeedback("cards \"stuck\""));
  const auto uploaded = [&] {
    for (const peers::HttpPeerRequest& r : peer.Requests()) {
      if (r.line == "POST /feedback/upload HTTP/1.1") return true;
    }
    return false;
  };
  // The SDK's own feedback report goes at once, through its own service.
  ASSERT_TRUE(PumpUntil([&] { return !peer.Requests().empty(); }));
  EXPECT_NE(peer.Requests()[0].line.find("/cgi-bin/support/support_interface"), std::string::npos);
  // The request waits 600 ms on the run loop (the table kit's clock).
  seats.clock.advance(599);
  NOVA::LMRunLoop::GetInstance()->RunTimers();
  EXPECT_FALSE(log.contains("LMNOVACgiEvent::SendQuillonRequest"));
  seats.clock.advance(1);
  NOVA::LMRunLoop::GetInstance()->RunTimers();
  EXPECT_TRUE(log.contains("LMNOVACgiEvent::SendQuillonRequest, strUrlQuilLon=" + peer.Base() + "/feedback/upload"));
  ASSERT_TRUE(PumpUntil(uploaded));
  const std::vector<peers::HttpPeerRequest> requests = peer.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].line, "POST /feedback/upload HTTP/1.1");
  const std::string& body = requests[1].body;
  const std::string t = std::to_string(LMServersTime::getInstance()->getCurServersTime());
  const NLogic::FeedbackSigning& signing = NLogic::GetFeedbackSigning();
  EXPECT_EQ(body.rfind(R"({"buid":")" + signing.strBusinessId + R"(","t":")", 0), 0u) << body;
  EXPECT_NE(body.find(R"("content":"cards \"stuck\"")"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("OpenID":"OPEN-FB")"), std::string::npos) << body;
  EXPECT_NE(
      body.find(R"("sign":")" + NLogic::CBehaviorSetting::makeSign(signing.strBusinessId, t, signing.strFixedText)),
      std::string::npos)
      << body;
  // The answer comes back to the unit through the registry, and is logged.
  ASSERT_TRUE(PumpUntil([&] { return log.contains("LMNOVACgiEvent::OnSendQuillonbackRsp"); }));
  EXPECT_TRUE(log.contains(R"(LMNOVACgiEvent::OnSendQuillonbackRsp {"ret":0,"msg":"ok"})"));
  EXPECT_FALSE(log.contains("OPEN-FB"));
  EXPECT_FALSE(log.contains("Me Too"));
  unit->onExit();
}

}  // namespace
