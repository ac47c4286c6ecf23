// The log configuration reloaded on the main thread while other threads log: the logging
// threads read its sizes and intervals without a race, also while a thread ends.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LogConfigInfo.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LoggerFixture.h"
#include "sdk/Log/LoggingThreads.h"
#include "sdk/Transaction/Command/ParseLookoutConfig.h"

namespace {

using lmtest::LoggerFixture;

TEST_F(LoggerFixture, ReloadingTheConfigurationWhileThreadsLog) {
  constexpr int kThreads = 3;
  constexpr int kRecords = 3000;
  NOVA::CNovaDataMgr* store = NOVA::CNovaDataMgr::GetInstance();  // publishes its configuration
  const std::string path = dir.file("LogStrategyConfig.xml");
  store->m_userInfo.strConfigPaths[NOVA::eLogStrategyConfig] = path;
  ASSERT_TRUE(logger->Startup(10240, 7, false));

  lmtest::LoggingThreads writers(logger.get(), kThreads, kRecords);
  int reloads = 0;
  while (writers.running()) {
    const std::string n = std::to_string(256 + (reloads % 7) * 512);
    dir.write("LogStrategyConfig.xml", "<Logger><Settings><CacheCapacity>" + n + "</CacheCapacity><FlushInterval>" + n +
                                           "</FlushInterval><OutOfDate>3</OutOfDate></Settings></Logger>");
    NOVA::OpenXmlContext();
    NOVA::ParseConfigInfos(NOVA::eLogStrategyConfig);
    NOVA::CloseXmlContext();
    clock.setMonotonicMs(clock.MonotonicMs() + 5000);
    NOVA::LMRunLoop::GetInstance()->RunTimers();
    ++reloads;
  }
  writers.join();
  logger->FlushLog();
  EXPECT_GT(reloads, 0);
  EXPECT_EQ(NOVA::CurrentLogConfig()->m_nOutOfDate.load(), 3);
  const std::string log = lmtest::ReadFile(logDir() + "7_2026-01-01_00.log");
  for (int t = 0; t < kThreads; ++t)
    EXPECT_NE(log.find("thread " + std::to_string(t) + " record " + std::to_string(kRecords - 1)), std::string::npos);
  logger.reset();
  NOVA::CNovaDataMgr::DestroyInstance();
}

}  // namespace

// A thread-local object that asks for the configuration while the thread ends, after the
// handle the thread kept has gone (as static destructors and exit handlers may log).
struct AsksAtThreadEnd {
  int32_t* seen = nullptr;
  ~AsksAtThreadEnd() {
    if (seen != nullptr) *seen = NOVA::ThreadLogConfig().m_nCacheCapacity.load();
  }
};

TEST(LogConfigThreads, AThreadAsksForTheConfigurationAfterItsKeptHandleEnded) {
  auto first = std::make_shared<NOVA::CLogConfigInfo>();
  first->m_nCacheCapacity = 111;
  NOVA::PublishLogConfig(first);
  first.reset();  // the publication and the thread's handle are its owners

  std::mutex m;
  std::condition_variable cv;
  bool kept = false, published = false;
  int32_t seenAtEnd = 0;
  std::thread thread([&] {
    thread_local AsksAtThreadEnd asker;  // made before the kept handle: ends after it
    asker.seen = &seenAtEnd;
    EXPECT_EQ(NOVA::ThreadLogConfig().m_nCacheCapacity.load(), 111);
    std::unique_lock<std::mutex> lock(m);
    kept = true;
    cv.notify_all();
    cv.wait(lock, [&] { return published; });
  });
  {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return kept; });
    auto second = std::make_shared<NOVA::CLogConfigInfo>();
    second->m_nCacheCapacity = 222;
    NOVA::PublishLogConfig(second);  // the thread's handle is now the first one's last owner
    published = true;
    cv.notify_all();
  }
  thread.join();
  EXPECT_EQ(seenAtEnd, 222);
  NOVA::PublishLogConfig(std::make_shared<NOVA::CLogConfigInfo>());
}
