// SDK context with real worker threads: started and stopped twice in one process, every thread
// (logger writer, HTTP clients, name cache, download worker) is joined by Stop and no SDK object
// outlives it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/INIConfig.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/LMConsole.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/NOVAService/NOVAService.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/NetComponentProvider.h"
#include "sdk/Network/Socket/IPChoiceMgr.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/Network/Svr/NOVANetManager.h"
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/SdkContext.h"
#include "sdk/Transaction/Command/PlatRealNameStateCommand.h"
#include "sdk/Transaction/Command/VireoConfigParser.h"
#include "sdk/Transaction/LookoutEyeTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/OtherTransaction/NetTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "support/TempDir.h"

namespace {

// Threads of the process, as the kernel counts them.
int ProcessThreadCount() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "Threads:") {
      int count = 0;
      status >> count;
      return count;
    }
    std::getline(status, key);
  }
  return -1;
}

std::atomic<int> gLiveWorkerThreads{0};

// A worker thread as the SDK's networking components have one: started by SetRunning(true),
// ended and joined by SetRunning(false); it logs while it runs, as real workers do.
class ContextWorker {
public:
  explicit ContextWorker(const char* name) : m_name(name) {}
  ~ContextWorker() { SetRunning(false); }

  void SetRunning(bool running) {
    // Counted from the start until the join: a thread left unjoined stays counted.
    if (running && !m_thread.joinable()) {
      m_stop = false;
      ++gLiveWorkerThreads;
      m_thread = std::thread([this] {
        while (!m_stop.load()) {
          NOVA_LOG(NOVA::LOG_DEBUG, "NOVA::CONTEXT_TEST", "%s works", m_name);
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      });
    } else if (!running && m_thread.joinable()) {
      m_stop = true;
      m_thread.join();
      --gLiveWorkerThreads;
    }
  }

private:
  const char* m_name;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

class ThreadedHttpClient : public NOVA::ICurlHttpClient {
public:
  bool SendRequest(int32_t*, NOVA::CurlHttpRequest) override { return false; }
  void DispatchProgress() override {}
  void DispatchResponses() override {}
  void CancelPendingRequests() override {}
  void RemoveObserver(int32_t) override {}
  void SetRunning(bool running) override { m_worker.SetRunning(running); }

private:
  ContextWorker m_worker{"http"};
};

class ThreadedDnsCache : public NOVA::IDnsCache {
public:
  void SetRunning(bool running) override { m_worker.SetRunning(running); }
  void DispatchResults() override {}
  int ResolveDomain(const std::string&, int*, int*, std::string&) override { return -1; }
  int ResolveDomainAsync(const NOVA::DnsResolveRequest&) override { return -1; }

private:
  ContextWorker m_worker{"dns"};
};

class ThreadedDownloadMgr : public NOVA::IDownloadMgr {
public:
  void SetRunning(bool running) override { m_worker.SetRunning(running); }
  void DispatchEvents() override {}
  void AddDownloadRequest(const NOVA::DownloadRequest&) override {}

private:
  ContextWorker m_worker{"download"};
};

class ThreadedComponents : public NOVA::INetComponentProvider {
public:
  NOVA::IDnsCache* DnsCache() override { return &dns; }
  NOVA::IDownloadMgr* DownloadMgr() override { return &download; }

  ThreadedDnsCache dns;
  ThreadedDownloadMgr download;
};

// The SDK objects looked up by their own classes rather than through the context's table (the
// table may hold more), with whether each is alive.
std::vector<std::pair<std::string, bool>> ListedSdkObjects() {
  struct Entry {
    const char* name;
    bool alive;
  };
  const Entry entries[] = {
      {"LMAdapterFactory", NOVA::NOVASingleton<NOVA::LMAdapterFactory>::PeekInstance() != nullptr},
      {"LMDeviceInfo", NOVA::LMDeviceInfo::PeekInstance() != nullptr},
      {"INIConfig", NOVA::INIConfig::PeekInstance() != nullptr},
      {"LMRunLoop", NOVA::LMRunLoop::PeekInstance() != nullptr},
      {"CNovaDataMgr", NOVA::CNovaDataMgr::PeekInstance() != nullptr},
      {"LMConsole", NOVA::LMConsole::PeekInstance() != nullptr},
      {"LMLoggerService", NOVA::LMLoggerService::PeekInstance() != nullptr},
      {"LMApnManager", NOVA::LMApnManager::PeekInstance() != nullptr},
      {"CIPChoiceMgr", NOVA::CIPChoiceMgr::PeekInstance() != nullptr},
      {"CCurlHttpManager", NOVA::CCurlHttpManager::PeekInstance() != nullptr},
      {"CNOVANetManager", NOVA::CNOVANetManager::PeekInstance() != nullptr},
      {"CMsgParaCenter", NOVA::CMsgParaCenter::PeekInstance() != nullptr},
      {"CGameSvrConfigParser", NOVA::CGameSvrConfigParser::PeekInstance() != nullptr},
      {"CHeronSvrConfigParser", NOVA::CHeronSvrConfigParser::PeekInstance() != nullptr},
      {"CVireoConfigParser", NOVA::CVireoConfigParser::PeekInstance() != nullptr},
      {"CTransactionManager", NOVA::CTransactionManager::PeekInstance() != nullptr},
      {"CNetTransaction", NOVA::CNetTransaction::PeekInstance() != nullptr},
      {"CPlatRealNameStateCommand", NOVA::CPlatRealNameStateCommand::PeekInstance() != nullptr},
      {"CLookoutEyeTransaction", NOVA::CLookoutEyeTransaction::PeekInstance() != nullptr},
      {"NOVAService", NOVA::NOVAService::PeekInstance() != nullptr},
  };
  std::vector<std::pair<std::string, bool>> listed;
  for (const Entry& e : entries) listed.emplace_back(e.name, e.alive);
  return listed;
}

// Those of the listed objects that are alive, or not alive.
std::vector<std::string> ListedWhere(bool alive) {
  std::vector<std::string> names;
  for (const auto& entry : ListedSdkObjects()) {
    if (entry.second == alive) names.push_back(entry.first);
  }
  return names;
}

TEST(SdkContextThreadsTest, TwoRunsJoinEveryThreadAndLeaveNoObject) {
  lmtest::TempDir dir;
  lm::SetProgramDir(dir.path());
  ThreadedComponents components;
  NOVA::SetNetComponentProvider(&components);
  // A sanitizer's helper thread starts with the first thread the program makes; it does so here.
  std::thread([] {}).join();
  // Threads of earlier cases (a cancelled name look-up runs on to its end) may still be ending,
  // so the counts are compared as bounds: the SDK's threads are there while it runs and gone
  // after its stop, and none is left beyond what was there before.
  const int threadsBefore = ProcessThreadCount();
  ASSERT_GT(threadsBefore, 0);

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    NOVA::CSdkContext context;
    ASSERT_TRUE(context.Start());
    EXPECT_EQ(NOVA::CSdkContext::ObjectNames(), NOVA::CSdkContext::AliveObjects());
    EXPECT_EQ(std::vector<std::string>{}, ListedWhere(false));
    for (int i = 0; i < NOVA::CCurlHttpManager::kClientCount; ++i) {
      NOVA::CCurlHttpManager::GetInstance()->SetClient(i, std::make_unique<ThreadedHttpClient>());
    }
    // Forced output starts the logger's writer thread.
    ASSERT_EQ(1, NOVA::NOVAService::GetInstance()->Init(1053, true, nullptr, 1, nullptr));
    NOVA::NOVAService::GetInstance()->update();
    EXPECT_EQ(5, gLiveWorkerThreads.load());  // three HTTP clients, name cache, downloads
    EXPECT_TRUE(NOVA::LMLoggerService::GetInstance()->IsRunning());
    const int threadsRunning = ProcessThreadCount();

    context.Stop();
    EXPECT_EQ(0, gLiveWorkerThreads.load());
    const int threadsAfter = ProcessThreadCount();
    EXPECT_GE(threadsRunning - threadsAfter, 6) << "the workers and the logger's writer ran and ended";
    EXPECT_LE(threadsAfter, threadsBefore);
    EXPECT_EQ(std::vector<std::string>{}, NOVA::CSdkContext::AliveObjects());
    EXPECT_EQ(std::vector<std::string>{}, ListedWhere(true));

    // A late caller, such as a callback after the shut-down, brings nothing back.
    const size_t refused = NOVA::CSdkContext::RefusedCount();
    EXPECT_EQ(nullptr, NOVA::CNovaDataMgr::GetInstance());
    EXPECT_EQ(nullptr, NOVA::LMLoggerService::GetInstance());
    NOVA_LOG(NOVA::LOG_ERROR, "NOVA::CONTEXT_TEST", "after the shut-down");
    EXPECT_EQ(refused + 3, NOVA::CSdkContext::RefusedCount());
    EXPECT_EQ(std::vector<std::string>{}, NOVA::CSdkContext::AliveObjects());
    EXPECT_EQ(std::vector<std::string>{}, ListedWhere(true));
    EXPECT_LE(ProcessThreadCount(), threadsBefore);
  }

  NOVA::SetNetComponentProvider(nullptr);
  lm::SetProgramDir(std::string());
}

}  // namespace
