// Worker-thread base: start, signals counted once, join rules, main-thread record; mutex
// exclusion between threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sdk/Log/LMMutex.h"
#include "sdk/Log/LMThread.h"

namespace {

// Waits twice; counts how often its waits returned.
class TwoWaits : public NOVA::LMThread {
public:
  explicit TwoWaits(int result) : m_result(result) {}
  std::atomic<int> waits{0};
  std::atomic<bool> wasMain{true};

protected:
  int Run() override {
    wasMain = NOVA::IsMainThread();
    WaitForSignal();  // returns at once: no wait before
    ++waits;
    WaitForSignal();
    ++waits;
    return m_result;
  }

private:
  int m_result;
};

TEST(Thread, JoinOfNeverStartedThreadIsFalse) {
  TwoWaits t(-1);
  EXPECT_FALSE(t.Join());
  EXPECT_FALSE(t.IsRunning());
}

// Waits three times; between the first and the second wait it stays busy until released.
class ThreeWaits : public NOVA::LMThread {
public:
  std::atomic<int> waits{0};
  std::atomic<bool> release{false};

protected:
  int Run() override {
    WaitForSignal();  // returns at once: no wait before
    ++waits;
    while (!release.load()) std::this_thread::yield();
    WaitForSignal();
    ++waits;
    WaitForSignal();
    ++waits;
    return -1;
  }
};

TEST(Thread, SignalsWhileBusyCountOnce) {
  ThreeWaits t;
  ASSERT_TRUE(t.Start());
  EXPECT_TRUE(t.IsRunning());
  while (t.waits.load() < 1) std::this_thread::yield();
  // Two signals while the thread is busy: its next wait returns at once, the one after blocks.
  t.Signal();
  t.Signal();
  t.release = true;
  while (t.waits.load() < 2) std::this_thread::yield();
  for (int i = 0; i < 2000; ++i) std::this_thread::yield();
  EXPECT_EQ(t.waits.load(), 2);
  EXPECT_TRUE(t.IsWaiting());
  t.Signal();
  EXPECT_TRUE(t.Join());
  EXPECT_EQ(t.waits.load(), 3);
  EXPECT_FALSE(t.IsRunning());
  EXPECT_FALSE(t.Join());  // already joined
}

TEST(Thread, WorkerIsNotMain) {
  TwoWaits t(-1);
  ASSERT_TRUE(t.Start());
  while (!t.IsWaiting()) std::this_thread::yield();
  t.Signal();
  EXPECT_TRUE(t.Join());
  EXPECT_FALSE(t.wasMain.load());
}

TEST(Thread, RunReturningZeroDetaches) {
  TwoWaits t(0);
  ASSERT_TRUE(t.Start());
  while (!t.IsWaiting()) std::this_thread::yield();
  t.Signal();
  while (t.IsRunning()) std::this_thread::yield();
  EXPECT_FALSE(t.Join());
}

TEST(Thread, MainThreadIsRecorded) {
  EXPECT_TRUE(NOVA::IsMainThread());
  bool onWorker = true;
  std::thread worker([&] { onWorker = NOVA::IsMainThread(); });
  worker.join();
  EXPECT_FALSE(onWorker);
}

// The SDK pump records the main thread again while worker threads log and ask whether they are
// on it: the record is shared without a race (the threads pass sees one at once).
TEST(Thread, MainThreadRecordedAgainWhileWorkersAsk) {
  std::atomic<bool> stop{false};
  std::atomic<int> wrongAnswers{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < 3; ++i) {
    workers.emplace_back([&] {
      while (!stop.load()) {
        if (NOVA::IsMainThread()) ++wrongAnswers;
      }
    });
  }
  for (int i = 0; i < 2000; ++i) {
    NOVA::RecordMainThread();
    EXPECT_TRUE(NOVA::IsMainThread());
  }
  stop = true;
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(0, wrongAnswers.load());
}

TEST(Mutex, ExcludesOtherThreads) {
  NOVA::LMMutex m;
  long counter = 0;
  auto work = [&] {
    for (int i = 0; i < 20000; ++i) {
      NOVA::LMAutoLock lock(m);
      NOVA::LMAutoLock again(m);
      ++counter;
    }
  };
  std::thread a(work), b(work);
  a.join();
  b.join();
  EXPECT_EQ(counter, 40000);
}

}  // namespace
