// The tick adapter widens the 32-bit tick past 0xFFFFFFFF by counting wrap-arounds.
#include <gtest/gtest.h>

#include "platform/LMTimerAdapter.h"
#include "support/SettableClock.h"

namespace {

TEST(LMTimerAdapter, CarriesPastTheThirtyTwoBitTick) {
  lmtest::ScopedClock clock;
  NOVA::LMTimerAdapter::ResetWrapState();
  NOVA::LMTimerAdapter adapter;
  clock.setMonotonicMs(0xFFFFFF00u);
  EXPECT_EQ(adapter.GetTickCountMs(), 0xFFFFFF00u);
  clock.setMonotonicMs(0x100000005ull);  // the 32-bit tick reads 5
  EXPECT_EQ(adapter.GetTickCountMs(), 0x100000005ull);
  clock.setMonotonicMs(0x100000010ull);
  EXPECT_EQ(adapter.GetTickCountMs(), 0x100000010ull);
  // The count is shared by every adapter of the process.
  NOVA::LMTimerAdapter other;
  EXPECT_EQ(other.GetTickCountMs(), 0x100000010ull);
  clock.setMonotonicMs(0x200000001ull);
  EXPECT_EQ(other.GetTickCountMs(), 0x200000001ull);
  NOVA::LMTimerAdapter::ResetWrapState();
}

TEST(LMTimerAdapter, WallClockJumpsDoNotMoveTheTick) {
  lmtest::ScopedClock clock;
  NOVA::LMTimerAdapter::ResetWrapState();
  NOVA::LMTimerAdapter adapter;
  uint64_t before = adapter.GetTickCountMs();
  clock.jumpWall(-86400000);
  EXPECT_EQ(adapter.GetTickCountMs(), before);
  clock.advance(250);
  EXPECT_EQ(adapter.GetTickCountMs(), before + 250);
  NOVA::LMTimerAdapter::ResetWrapState();
}

}  // namespace
