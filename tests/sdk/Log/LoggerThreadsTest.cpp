// Logger under concurrent logging: every record written exactly once, each thread's records in
// their order; the main thread keeps waking the writer meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sdk/LMRunLoop.h"
#include "sdk/Log/LoggerFixture.h"
#include "sdk/Log/LoggingThreads.h"

namespace {

using lmtest::LoggerFixture;

TEST_F(LoggerFixture, FourThreadsEveryLineOnceInOrder) {
  constexpr int kThreads = 4;
  constexpr int kRecords = 10000;
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  lmtest::LoggingThreads writers(logger.get(), kThreads, kRecords);
  // The main thread logs too (which wakes the writer) and fires the flush timer.
  int mainRecords = 0;
  while (writers.running()) {
    logger->Log(1, "m.cpp", 1, "GAME", "main record %d", mainRecords++);
    clock.setMonotonicMs(clock.MonotonicMs() + 10000);  // the wall clock stays in its hour
    NOVA::LMRunLoop::GetInstance()->RunTimers();
    std::this_thread::yield();
  }
  writers.join();
  logger->FlushLog();

  std::istringstream in(lmtest::ReadFile(logDir() + "7_2026-01-01_00.log"));
  std::vector<int> next(kThreads, 0);
  int mainNext = 0;
  std::string line;
  while (std::getline(in, line)) {
    const size_t at = line.find("|GAME|");
    if (at == std::string::npos) continue;
    int t = -1, i = -1;
    if (std::sscanf(line.c_str() + at + 6, "thread %d record %d", &t, &i) == 2) {
      ASSERT_GE(t, 0);
      ASSERT_LT(t, kThreads);
      ASSERT_EQ(i, next[t]) << "thread " << t;
      ++next[t];
    } else if (std::sscanf(line.c_str() + at + 6, "main record %d", &i) == 1) {
      ASSERT_EQ(i, mainNext);
      ++mainNext;
    }
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kRecords) << "thread " << t;
  EXPECT_EQ(mainNext, mainRecords);
}

TEST_F(LoggerFixture, FlushFromAWorkerStillReachesTheDisk) {
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  std::thread worker([&] {
    logger->Log(1, "w.cpp", 1, "GAME", "worker record");
    logger->FlushLog();
  });
  worker.join();
  EXPECT_NE(lmtest::ReadFile(logDir() + "7_2026-01-01_00.log").find("worker record"), std::string::npos);
}

TEST_F(LoggerFixture, OnlyTheMainThreadStartsOrWakesTheWriter) {
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  const std::string path = logDir() + "7_2026-01-01_00.log";
  // The writer has done the start-up's tasks and sleeps until it is signalled.
  for (int i = 0; i < 500 && !logger->IsWaiting(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(logger->IsWaiting());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  config().m_nCacheCapacity = 1;  // every record is handed over at once
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i) logger->Log(1, "w.cpp", 1, "GAME", "worker record %d", i);
  });
  worker.join();
  // A worker that logs never signals the writer: its records wait for the main thread.
  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(lmtest::ReadFile(path).find("worker record"), std::string::npos);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  logger->Log(1, "m.cpp", 1, "GAME", "main record");
  logger->FlushLog();
  const std::string log = lmtest::ReadFile(path);
  EXPECT_NE(log.find("worker record 49"), std::string::npos);
  EXPECT_NE(log.find("main record"), std::string::npos);
}

// Aborts the program when the guarded section outlives its time: a hung flush never returns,
// and the test must fail rather than wait for the run's time-out. Before it aborts it prints what
// the test says of its threads, so that a hang seen once on a loaded machine names its step.
class HangGuard {
public:
  HangGuard(int seconds, std::function<std::string()> describe)
      : m_describe(std::move(describe)), m_thread([this, seconds] {
          std::unique_lock<std::mutex> lock(m_mutex);
          if (!m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_finished; })) {
            std::fprintf(stderr, "logger hung: a flush, stop or start never returned\n%s\n", m_describe().c_str());
            std::abort();
          }
        }) {}
  ~HangGuard() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_finished = true;
    }
    m_done.notify_all();
    m_thread.join();
  }

private:
  std::function<std::string()> m_describe;
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_finished = false;
  std::thread m_thread;
};

// Flushes from two workers, and stop, start, background and foreground on the main thread,
// while four workers log: nothing hangs, and no record is written twice or out of order.
TEST_F(LoggerFixture, FlushStopStartAndBackgroundWhileWorkersLog) {
  constexpr int kThreads = 4;
  constexpr int kRecords = 1500;
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  // What each thread is doing: the main thread's round and step (0 none, 1 stop, 2 start,
  // 3 background, 4 foreground, 5 flush, 6 timers, 7 joining the writers, 8 the flushers and the
  // last record), each flusher's count
  // of flushes begun and ended.
  std::atomic<int> round{0}, step{0};
  std::atomic<int> begun[2] = {{0}, {0}}, ended[2] = {{0}, {0}};
  std::atomic<int> writersDone{-1};
  HangGuard guard(120, [&] {
    char text[256];
    std::snprintf(text, sizeof(text),
                  "main: round %d step %d; flushers: %d/%d and %d/%d flushes ended; writers done %d; "
                  "logger writer running %d waiting %d",
                  round.load(), step.load(), ended[0].load(), begun[0].load(), ended[1].load(), begun[1].load(),
                  writersDone.load(), logger->IsRunning() ? 1 : 0, logger->IsWaiting() ? 1 : 0);
    return std::string(text);
  });
  std::atomic<bool> logging{true};
  std::vector<std::thread> flushers;
  for (int f = 0; f < 2; ++f) {
    flushers.emplace_back([&, f] {
      while (logging.load()) {
        ++begun[f];
        logger->FlushLog();
        ++ended[f];
        std::this_thread::yield();
      }
    });
  }
  {
    lmtest::LoggingThreads writers(logger.get(), kThreads, kRecords);
    for (int r = 0; r < 400 || writers.running(); ++r) {
      round = r;
      step = r % 5 + 1;
      switch (r % 5) {
        case 0: logger->Stop(); break;
        case 1: EXPECT_TRUE(logger->Startup(10240, 7, false)); break;
        case 2: logger->EnterBackground(); break;
        case 3: logger->EnterForeground(); break;
        default: logger->FlushLog(); break;
      }
      step = 6;
      writersDone = writers.done();
      NOVA::LMRunLoop::GetInstance()->RunTimers();
    }
    step = 7;
    writers.join();
  }
  step = 8;
  logging = false;
  for (auto& th : flushers) th.join();
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  logger->Log(1, "m.cpp", 1, "GAME", "last record");
  logger->FlushLog();

  std::istringstream in(lmtest::ReadFile(logDir() + "7_2026-01-01_00.log"));
  std::vector<int> last(kThreads, -1);
  bool sawLast = false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("last record") != std::string::npos) sawLast = true;
    const size_t at = line.find("|GAME|thread ");
    int t = -1, i = -1;
    if (at == std::string::npos || std::sscanf(line.c_str() + at + 6, "thread %d record %d", &t, &i) != 2) continue;
    ASSERT_GE(t, 0);
    ASSERT_LT(t, kThreads);
    ASSERT_GT(i, last[t]) << "thread " << t << " record written twice or out of order";
    last[t] = i;
  }
  EXPECT_TRUE(sawLast);
}

}  // namespace
