// The tick adapter read from several threads while the tick moves: no false wrap-around.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/LMTimerAdapter.h"
#include "support/SettableClock.h"

namespace {

TEST(LMTimerAdapterThreads, ReadersWhileTheTickMovesSeeNoWrapAround) {
  lmtest::ScopedClock clock;
  NOVA::LMTimerAdapter::ResetWrapState();
  std::atomic<bool> stop{false};
  // The tick moves far faster than a real millisecond clock, so stale reads are common.
  std::thread ticker([&] {
    while (!stop) clock.advance(1);
  });
  std::atomic<int> outside{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 6; ++t) {
    readers.emplace_back([&] {
      NOVA::LMTimerAdapter adapter;
      for (int i = 0; i < 20000; ++i) {
        const uint64_t before = clock.MonotonicMs();
        const uint64_t tick = adapter.GetTickCountMs();
        const uint64_t after = clock.MonotonicMs();
        if (tick < before || tick > after) ++outside;
      }
    });
  }
  for (auto& r : readers) r.join();
  stop = true;
  ticker.join();
  EXPECT_EQ(outside.load(), 0);
  NOVA::LMTimerAdapter::ResetWrapState();
}

}  // namespace
