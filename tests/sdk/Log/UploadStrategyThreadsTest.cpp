// Records logged on several threads while strategies are added on the main thread: every
// selected record reaches the working strategy's backup once, in each thread's order.
// The interval timer fires many times while the threads log, so the uploader here acts as a
// real one: it takes each archive's lines when handed over and reports the upload finished,
// which deletes the archive (otherwise the pending archives would reach their limit).
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/LMRunLoop.h"
#include "sdk/Log/BaseUploadStrategy.h"
#include "sdk/Log/LoggingThreads.h"
#include "sdk/Log/UploadFixture.h"
#include "sdk/ZipEntries.h"

namespace {

using lmtest::UploadFixture;

class FinishingUploads : public NOVA::ILogArchiveUploader {
public:
  explicit FinishingUploads(NOVA::LMLoggerService* logger) : m_logger(logger) {}
  bool UploadArchive(const std::string& path, const std::string&) override {
    // Writer thread only: no lock needed while the test reads after the last flush.
    for (const auto& entry : lmtest::ReadZipEntries(path)) m_lines += entry.second;
    ++m_archives;
    m_logger->OnArchiveUploaded(path);
    return true;
  }
  std::string m_lines;
  int m_archives = 0;

private:
  NOVA::LMLoggerService* m_logger;
};

TEST_F(UploadFixture, LoggingThreadsWhileStrategiesAreAdded) {
  FinishingUploads finishing(logger.get());
  logger->SetArchiveUploader(&finishing);
  constexpr int kThreads = 4;
  constexpr int kRecords = 3000;
  auto order = ServerRecord(2, 0, 0xFFFFFFFFu);
  order.uMaxFileSize = 64u << 20;  // collects everything, uploads at the end
  mgr->AddSvrStrategy(order);
  lmtest::LoggingThreads writers(logger.get(), kThreads, kRecords);
  // Meanwhile configured strategies (lower priority) are offered and refused, and key-string
  // strategies of the server come and go, each taking both locks.
  int rounds = 0;
  while (writers.running()) {
    auto configured = ServerRecord(3, 0, 0xFFFFFFFFu);
    configured.nSource = 1;
    mgr->AddSvrStrategy(configured);
    clock.setMonotonicMs(clock.MonotonicMs() + 10000);
    NOVA::LMRunLoop::GetInstance()->RunTimers();
    ++rounds;
    std::this_thread::yield();
  }
  writers.join();
  logger->FlushLog();
  EXPECT_GT(rounds, 0);
  ASSERT_EQ(mgr->StrategyCount(), 1u);  // every configured one was refused

  // Ask for the upload and hand one more record to the writer to trigger it.
  NOVA::BaseUploadStrategy* s = mgr->StrategyAt(0);
  ASSERT_EQ(s->GetState(), NOVA::BaseUploadStrategy::kWorking);
  clock.advance(300000);
  NOVA::LMRunLoop::GetInstance()->RunTimers();
  logger->Log(1, "m.cpp", 1, "GAME", "last");
  logger->FlushLog();
  // The upload task queued by that write runs at the next flush.
  logger->FlushLog();
  logger->SetArchiveUploader(&uploads);  // the fixture's, for the tasks of shut-down
  ASSERT_GT(finishing.m_archives, 0);
  std::istringstream in(finishing.m_lines);
  std::vector<int> next(kThreads, 0);
  std::string line;
  while (std::getline(in, line)) {
    const size_t at = line.find("|GAME|");
    if (at == std::string::npos) continue;
    int t = -1, i = -1;
    if (std::sscanf(line.c_str() + at + 6, "thread %d record %d", &t, &i) != 2) continue;
    ASSERT_GE(t, 0);
    ASSERT_LT(t, kThreads);
    ASSERT_EQ(i, next[t]) << "thread " << t;
    ++next[t];
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kRecords) << "thread " << t;
}

}  // namespace
