// SDK context: a fresh start over objects made before it, the refusal after its shut-down, the
// return to on-demand objects once it ends, one context at a time, the workers stopped before
// any object goes, no notification route left to a deleted transaction, and every singleton
// class of the SDK in the context's table.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMConsole.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Network/NetComponentProvider.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/SdkContext.h"
#include "sdk/Transaction/LookoutEyeTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "support/TempDir.h"

namespace {

using NOVA::CNovaDataMgr;
using NOVA::CSdkContext;

TEST(SdkContext, StartReplacesWhatWasMadeBeforeAndStopLeavesNothing) {
  CNovaDataMgr::GetInstance()->m_userInfo.wGameId = 99;  // made on demand, outside a context
  {
    CSdkContext context;
    ASSERT_TRUE(context.Start());
    EXPECT_TRUE(context.IsRunning());
    EXPECT_EQ(&context, CSdkContext::Current());
    EXPECT_EQ(CSdkContext::ObjectNames(), CSdkContext::AliveObjects());
    EXPECT_EQ(0, CNovaDataMgr::GetInstance()->m_userInfo.wGameId);
    CNovaDataMgr::GetInstance()->m_userInfo.wGameId = 7;

    context.Stop();
    EXPECT_FALSE(context.IsRunning());
    EXPECT_EQ(std::vector<std::string>{}, CSdkContext::AliveObjects());
    // Late callers get nothing, each refusal counted; an object handed in is deleted.
    const size_t refused = CSdkContext::RefusedCount();
    EXPECT_EQ(nullptr, CNovaDataMgr::GetInstance());
    EXPECT_EQ(nullptr, NOVA::LMRunLoop::GetInstance());
    NOVA::LMApnManager::ReplaceInstance(new NOVA::LMApnManager(nullptr));
    EXPECT_EQ(nullptr, NOVA::LMApnManager::PeekInstance());
    EXPECT_EQ(refused + 3, CSdkContext::RefusedCount());

    // A second start gives fresh objects again.
    ASSERT_TRUE(context.Start());
    ASSERT_NE(nullptr, CNovaDataMgr::PeekInstance());
    EXPECT_EQ(0, CNovaDataMgr::GetInstance()->m_userInfo.wGameId);
  }
  // Once the context is gone the program is as one that never had a context.
  EXPECT_EQ(nullptr, CSdkContext::Current());
  EXPECT_EQ(std::vector<std::string>{}, CSdkContext::AliveObjects());
  ASSERT_NE(nullptr, CNovaDataMgr::GetInstance());
  CNovaDataMgr::DestroyInstance();
}

TEST(SdkContext, ASecondContextStaysUnused) {
  CSdkContext first;
  ASSERT_TRUE(first.Start());
  {
    CSdkContext second;
    EXPECT_FALSE(second.Start());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(&first, CSdkContext::Current());
  }
  EXPECT_TRUE(first.IsRunning());
  EXPECT_EQ(CSdkContext::ObjectNames(), CSdkContext::AliveObjects());
}

// Records, when the name cache is first stopped, which objects are still there (the service's
// destructor stops it once more).
class WitnessDnsCache : public NOVA::IDnsCache {
public:
  void SetRunning(bool running) override {
    if (running || stopped) return;
    stopped = true;
    aliveAtStop = CSdkContext::AliveObjects();
  }
  void DispatchResults() override {}
  int ResolveDomain(const std::string&, int*, int*, std::string&) override { return -1; }
  int ResolveDomainAsync(const NOVA::DnsResolveRequest&) override { return -1; }

  std::vector<std::string> aliveAtStop;
  bool stopped = false;
};

class WitnessComponents : public NOVA::INetComponentProvider {
public:
  NOVA::IDnsCache* DnsCache() override { return &dns; }
  WitnessDnsCache dns;
};

TEST(SdkContext, WorkersStopBeforeAnyObjectGoes) {
  WitnessComponents components;
  NOVA::SetNetComponentProvider(&components);
  {
    CSdkContext context;
    ASSERT_TRUE(context.Start());
    context.Stop();
  }
  NOVA::SetNetComponentProvider(nullptr);
  EXPECT_TRUE(components.dns.stopped);
  EXPECT_EQ(CSdkContext::ObjectNames(), components.dns.aliveAtStop);
}

// While the SDK stops, deletes the console and logs: the logger then asks for the console, is
// refused, and logs that refusal through itself.
class LateLoggingDnsCache : public WitnessDnsCache {
public:
  void SetRunning(bool running) override {
    if (running) return;
    NOVA::LMConsole::DestroyInstance();
    NOVA_LOG(NOVA::LOG_ERROR, "NOVA::CONTEXT_TEST", "logged while the SDK stops");
    consoleAfterLog = NOVA::LMConsole::GetInstance();
    loggerAfterLog = NOVA::LMLoggerService::PeekInstance();
  }
  NOVA::LMConsole* consoleAfterLog = nullptr;
  NOVA::LMLoggerService* loggerAfterLog = nullptr;
};

TEST(SdkContext, ARefusalMetWhileLoggingEndsWithoutAConsole) {
  struct Components : NOVA::INetComponentProvider {
    NOVA::IDnsCache* DnsCache() override { return &dns; }
    LateLoggingDnsCache dns;
  } components;
  NOVA::SetNetComponentProvider(&components);
  const size_t refused = CSdkContext::RefusedCount();
  {
    CSdkContext context;
    ASSERT_TRUE(context.Start());
    context.Stop();
  }
  NOVA::SetNetComponentProvider(nullptr);
  EXPECT_NE(nullptr, components.dns.loggerAfterLog);
  EXPECT_EQ(nullptr, components.dns.consoleAfterLog);
  EXPECT_LE(refused + 2, CSdkContext::RefusedCount());
}

TEST(SdkContext, ADeletedReportTransactionLeavesNoNotificationRoute) {
  CSdkContext context;
  ASSERT_TRUE(context.Start());
  NOVA::CTransactionManager* manager = NOVA::CTransactionManager::GetInstance();
  const uint16_t id = NOVA::CLookoutEyeTransaction::kConfigNotifyMsgId;
  ASSERT_EQ(NOVA::CLookoutEyeTransaction::PeekInstance(), manager->GetNotifyHandler(id));
  NOVA::CLookoutEyeTransaction::DestroyInstance();
  EXPECT_EQ(nullptr, manager->GetNotifyHandler(id));
  // The next one is routed again.
  NOVA::CLookoutEyeTransaction* next = NOVA::CLookoutEyeTransaction::GetInstance();
  EXPECT_EQ(next, manager->GetNotifyHandler(id));
}

TEST(SdkContext, OwnsEveryClassOfTheSdkThatDerivesFromTheSingletonBase) {
  const std::string sdk = lmtest::SourceDir() + "/client/sdk";
  if (!lmtest::Exists(sdk)) GTEST_SKIP() << "no source tree at " << sdk;
  const std::regex base("public\\s+NOVASingleton<\\s*(\\w+)\\s*>");
  std::set<std::string> declared;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sdk)) {
    if (entry.path().extension() != ".h") continue;
    const std::string text = lmtest::ReadFile(entry.path().string());
    for (std::sregex_iterator it(text.begin(), text.end(), base), end; it != end; ++it) {
      declared.insert((*it)[1].str());
    }
  }
  const std::vector<std::string> names = CSdkContext::ObjectNames();
  EXPECT_EQ(declared, std::set<std::string>(names.begin(), names.end()));
}

}  // namespace
