// Each thread keeps its own zone bias; an announced zone change reaches every one of them.
#include <gtest/gtest.h>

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

}  // namespace
