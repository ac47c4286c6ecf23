// A fresh SDK context for the networking tests: the name cache running, recording fakes of the
// transactions, a settable clock, a temporary resource folder, and a pump that steps the SDK's
// socket poll, name cache and timers together with the loopback peers, in the test's thread.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "peers/PeerServer.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Network/Socket/DNSCache.h"
#include "sdk/Network/Svr/NOVANetManager.h"
#include "sdk/Network/Svr/TcpSvrConnect.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/SdkContext.h"
#include "sdk/Transaction/FakeTransactions.h"
#include "support/SettableClock.h"
#include "support/TempDir.h"

namespace nettest {

constexpr uint16_t kGameId = 1001;

// While set (and the name cache runs), every look-up waits: a connection stays resolving.
inline std::atomic<bool> gHoldResolve{false};

inline int HoldingResolver(const std::string& host, NOVA::TDNSResolveResult& result) {
  while (gHoldResolve.load() && NOVA::CDNSCache::PeekInstance() && NOVA::CDNSCache::PeekInstance()->IsRunningFlag()) {
    usleep(200);
  }
  return NOVA::CDNSCache::ResolveDomain(host, result);
}

class NetFixture : public ::testing::Test {
protected:
  NetFixture() : transactions(&log) {
    lm::SetProgramDir(dir.path());
    context.Start();
    NOVA::SetTransactionProvider(&transactions);
    NOVA::CDNSCache::GetInstance()->SetRunning(true);
    NOVA::CNovaDataMgr::GetInstance()->m_userInfo.wGameId = kGameId;
  }
  ~NetFixture() override {
    context.Stop();
    NOVA::SetTransactionProvider(nullptr);
    lm::SetProgramDir(std::string());
  }

  NOVA::CNOVANetManager* Net() { return NOVA::CNOVANetManager::GetInstance(); }
  NOVA::CNovaDataMgr* Data() { return NOVA::CNovaDataMgr::GetInstance(); }

  // One frame: peers, the socket poll, the name cache's answers, the timers, peers again.
  void Pump() {
    for (peers::CPeerServer* peer : pumped) peer->Step();
    Net()->pollSockets();
    NOVA::CDNSCache::GetInstance()->DispatchResults();
    NOVA::LMRunLoop::GetInstance()->RunTimers();
    for (peers::CPeerServer* peer : pumped) peer->Step();
  }
  // Pumps until done() holds, at most 5 s of real time (the resolver thread and the kernel
  // need a moment; the settable clock does not move).
  bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      Pump();
      if (done()) return true;
      usleep(500);
    }
    return done();
  }

  // Writes the directory-server list with the report server's entry and reads it: the
  // domain entry, one list address (marked so that the first attempt takes the domain) and
  // the report server on 127.0.0.1.
  void WriteServerList(const std::string& domainHost, uint16_t domainPort, const std::string& listHost,
                       uint16_t listPort, uint16_t reportPort, int reportRetries = 2) {
    char xml[1024];
    std::snprintf(xml, sizeof xml,
                  "<?xml version=\"1.0\"?>\n<RKY>\n"
                  "  <Heron timeout=\"1000\" retrytimes=\"4\">\n"
                  "    <HeronURL ip=\"%s\" port=\"%u\"/>\n"
                  "    <SvrGroup svrtype=\"0\"><SvrInfo ip=\"%s\" port=\"%u\" isDomian=\"true\"/></SvrGroup>\n"
                  "  </Heron>\n"
                  "  <LookoutEyeSvr><SvrInfo host=\"127.0.0.1\" port=\"%u\" timeout=\"1000\" "
                  "retrytimes=\"%d\"/></LookoutEyeSvr>\n"
                  "</RKY>\n",
                  domainHost.c_str(), static_cast<unsigned>(domainPort), listHost.c_str(),
                  static_cast<unsigned>(listPort), static_cast<unsigned>(reportPort), reportRetries);
    dir.write(std::to_string(kGameId) + ".xml", xml);
    NOVA::CHeronSvrConfigParser::GetInstance()->ParsePrivateConfig();
  }

  // The game-server list of account type 4: one server, one address per IP level (tried in
  // level order), every address on the same port.
  void WriteGameSvrList(int serverId, const std::vector<std::string>& hosts, uint16_t port) {
    std::string text = "[AppInfo]\nServerNum=1\nport=" + std::to_string(port) +
                       ";\n[Server0]\nServerID=" + std::to_string(serverId) +
                       "\nLevelNum=" + std::to_string(hosts.size()) + "\n";
    for (size_t i = 0; i < hosts.size(); ++i) {
      text += "IPLevel" + std::to_string(i) + "=" + hosts[i] + ";\n";
    }
    dir.write("GameSvrList_account4.ini", text);
  }

  // Opens the game connection to the peer as server 12 and sends it a forwarding text; the
  // data store's key and account type must be set before.
  bool ConnectGamePeer(uint16_t port) {
    WriteGameSvrList(12, {"127.0.0.1"}, port);
    Data()->m_userInfo.nGameSvrId = 12;
    Net()->Init();
    NOVA::ISvrConnect* connect = Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR);
    connect->RefreshCipherKey();
    if (connect->ConnectSvr() != 0) return false;
    if (!PumpUntil([&] { return connect->IsConnected(); })) return false;
    return static_cast<NOVA::CTcpSvrConnect*>(connect)->SendData("p\r\n\r\n", 5) == 0;
  }

  // Whether the fakes noted that call, arguments and all.
  bool Logged(const std::string& call) const {
    return std::find(log.calls.begin(), log.calls.end(), call) != log.calls.end();
  }

  lmtest::TempDir dir;
  lmtest::ScopedClock clock;
  NOVA::CSdkContext context;
  sdktest::CallLog log;
  sdktest::FakeTransactions transactions;
  std::vector<peers::CPeerServer*> pumped;
};

}  // namespace nettest
