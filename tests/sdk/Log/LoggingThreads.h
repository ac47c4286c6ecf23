// Writer threads for the logger's threads tests: each logs its numbered lines
// "thread T record I" while the main thread does what the test is about.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "sdk/Log/LMLoggerService.h"

namespace lmtest {

class LoggingThreads {
public:
  // Starts `count` threads of `records` lines each.
  LoggingThreads(NOVA::LMLoggerService* logger, int count, int records) : m_count(count) {
    for (int t = 0; t < count; ++t) {
      m_threads.emplace_back([this, logger, t, records] {
        for (int i = 0; i < records; ++i) logger->Log(1, "w.cpp", t, "GAME", "thread %d record %d", t, i);
        ++m_done;
      });
    }
  }
  ~LoggingThreads() { join(); }
  LoggingThreads(const LoggingThreads&) = delete;
  LoggingThreads& operator=(const LoggingThreads&) = delete;

  // True while a thread still has lines to log.
  bool running() const { return m_done.load() < m_count; }
  // How many threads have logged all their lines.
  int done() const { return m_done.load(); }
  void join() {
    for (auto& th : m_threads)
      if (th.joinable()) th.join();
  }

private:
  const int m_count;
  std::atomic<int> m_done{0};
  std::vector<std::thread> m_threads;
};

}  // namespace lmtest
