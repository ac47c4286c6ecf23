// The server-time offset under a settable clock.
#include <gtest/gtest.h>

#include <cstdint>

#include "sdk/FreshSdk.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Transaction/OtherTransaction/SvrRSSITransaction.h"
#include "support/SettableClock.h"

namespace {

TEST(SvrTimeOffsetTest, OnlyAServerTimeAheadOfTheLocalClockIsStored) {
  sdktest::FreshSdk sdk;
  lmtest::ScopedClock clock;
  const uint64_t local = static_cast<uint64_t>(clock.WallMs());
  int64_t& stored = NOVA::CNovaDataMgr::GetInstance()->m_llSvrTimeOffsetMs;
  stored = 77;

  struct Case {
    uint64_t serverMs;
    bool accepted;
    int64_t offsetAfter;
  } const kCases[] = {
      {local, false, 77},                   // equal: refused, the old offset kept
      {local - 1, false, 77},               // behind
      {0, false, 77},                       //
      {UINT64_MAX, false, 77},              // beyond any signed offset
      {local + 1, true, 1},                 // one millisecond ahead
      {local + 3600000, true, 3600000},     // an hour ahead
      {local - 5000, false, 3600000},       // a refusal keeps the last stored offset
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.accepted, NOVA::SetSvrTimeOffset(c.serverMs)) << c.serverMs;
    EXPECT_EQ(c.offsetAfter, stored) << c.serverMs;
  }
}

}  // namespace
