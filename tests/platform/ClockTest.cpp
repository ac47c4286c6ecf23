// The program clock and the shared test support (settable clock, temporary folders,
// allocation counter, log capture).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "support/AllocCounter.h"
#include "support/LogCapture.h"
#include "support/SettableClock.h"
#include "support/TempDir.h"

namespace {

TEST(Clock, SystemClockIsMonotonicAndNearWallTime) {
  uint64_t a = lm::MonotonicMs();
  uint64_t b = lm::MonotonicMs();
  EXPECT_LE(a, b);
  EXPECT_GT(lm::WallMs(), 1700000000000LL);  // after 2023
}

TEST(Clock, SettableClockRoutesEveryReaderAndRestores) {
  int64_t before = lm::WallMs();
  {
    lmtest::ScopedClock clock;
    EXPECT_EQ(lm::MonotonicMs(), 1000000u);
    EXPECT_EQ(lm::WallMs(), lmtest::SettableClock::kDefaultWallMs);
    clock.advance(250);
    EXPECT_EQ(lm::MonotonicMs(), 1000250u);
    EXPECT_EQ(lm::WallMs(), lmtest::SettableClock::kDefaultWallMs + 250);
    clock.jumpWall(-3600000);  // the wall clock goes back an hour; the tick does not
    EXPECT_EQ(lm::MonotonicMs(), 1000250u);
    EXPECT_EQ(lm::WallMs(), lmtest::SettableClock::kDefaultWallMs + 250 - 3600000);
  }
  EXPECT_GE(lm::WallMs(), before);
}

TEST(TestSupport, TempDirIsRemovedWithItsContents) {
  std::string path;
  {
    lmtest::TempDir dir;
    path = dir.path();
    dir.write("a/b/c.txt", "xyz");
    EXPECT_EQ(dir.read("a/b/c.txt"), "xyz");
    EXPECT_EQ(dir.read("missing"), "");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TestSupport, AllocCounterSeesHeapUseOnItsThreadOnly) {
  lmtest::AllocCounter count;
  int local = 3;
  (void)local;
  EXPECT_EQ(count.allocations(), 0u);
  auto p = std::make_unique<int>(4);
  EXPECT_EQ(count.allocations(), 1u);
  std::thread([] { std::vector<int> v(100); }).join();
  // The worker's vector is not counted; the thread object itself may allocate here.
  size_t afterThread = count.allocations();
  std::vector<int> v(10);
  EXPECT_EQ(count.allocations(), afterThread + 1);
}

TEST(TestSupport, AllocCounterKeepsTheLargestAllocation) {
  lmtest::AllocCounter outer;
  std::vector<char> big(5000);
  {
    lmtest::AllocCounter inner;
    std::vector<char> small(300);
    EXPECT_EQ(inner.largest(), 300u);
  }
  EXPECT_EQ(outer.largest(), 5000u);
}

#if defined(__SANITIZE_ADDRESS__)
// The counter leaves operator new and delete to the sanitizer, whose checks stay on.
void FreeAsSingle(int* p) { delete p; }
TEST(TestSupportDeathTest, AddressSanitizerStillSeesNewDeleteMismatches) {
  EXPECT_DEATH(FreeAsSingle(new int[4]), "alloc-dealloc-mismatch");
}
#endif

TEST(TestSupport, LogCapturesNestAndCount) {
  EXPECT_EQ(lmtest::LogCapture::current(), nullptr);
  lmtest::LogCapture outer;
  {
    lmtest::LogCapture inner;
    EXPECT_EQ(lmtest::LogCapture::current(), &inner);
    inner.add({3, "f.cpp", 7, "GAME", "hello world"});
    inner.add({1, "f.cpp", 8, "GAME", "hello again"});
    EXPECT_EQ(inner.count("hello"), 2u);
    EXPECT_FALSE(inner.contains("secret"));
  }
  EXPECT_EQ(lmtest::LogCapture::current(), &outer);
  EXPECT_TRUE(outer.records().empty());
}

}  // namespace
