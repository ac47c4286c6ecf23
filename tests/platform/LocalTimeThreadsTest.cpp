// Each thread keeps its own zone bias; an announced zone change reaches every one of them.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/LocalTime.h"
#include "support/ScopedTimeZone.h"

namespace {

TEST(LocalTimeThreads, AnnouncedChangeReachesAThreadThatKeptTheOldBias) {
  const int64_t ms = 784887151250LL;  // 1994-11-15 08:12:31.250 UTC
  lmtest::ScopedTimeZone east("CST-8");
  std::mutex mutex;
  std::condition_variable cv;
  int step = 0;  // 1: the worker kept the bias; 2: the zone changed
  int before = -1;
  int after = -1;
  std::thread worker([&] {
    before = lm::LocalAt(ms).hour;
    std::unique_lock<std::mutex> lock(mutex);
    step = 1;
    cv.notify_all();
    cv.wait(lock, [&] { return step == 2; });
    // The same millisecond as before: only the announcement can make it read the zone again.
    after = lm::LocalAt(ms).hour;
  });
  {
    std::unique_lock<std::mutex> lock(mutex);
    cv.wait(lock, [&] { return step == 1; });
  }
  {
    lmtest::ScopedTimeZone utc("UTC0");
    {
      std::lock_guard<std::mutex> lock(mutex);
      step = 2;
    }
    cv.notify_all();
    worker.join();
  }
  EXPECT_EQ(before, 16);
  EXPECT_EQ(after, 8);
}

// A thread converts times with the system's rules (as the logger names its files) while the
// main thread switches the zone back and forth: the switch and the conversions share one lock,
// so the thread checker sees no race on the C library's zone state and every conversion is in
// one of the two zones.
TEST(LocalTimeThreads, ZoneSwitchesWhileAnotherThreadConvertsTimes) {
  const int64_t seconds = 784887151;  // 1994-11-15 08:12:31 UTC
  lmtest::ScopedTimeZone restore("UTC0");
  std::atomic<bool> stop{false};
  std::atomic<int> conversions{0};
  std::atomic<int> strayHours{0};
  std::thread worker([&] {
    while (!stop.load()) {
      const int hour = lm::LocalFromEpochSeconds(seconds).hour;
      if (hour != 8 && hour != 16) strayHours.fetch_add(1);
      conversions.fetch_add(1);
    }
  });
  for (int i = 0; i < 200; ++i) lm::SetTimeZone(i % 2 == 0 ? "CST-8" : "UTC0");
  while (conversions.load() < 100) std::this_thread::yield();
  stop = true;
  worker.join();
  EXPECT_EQ(strayHours.load(), 0);
}

}  // namespace
