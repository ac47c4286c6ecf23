// The signal-strength ring and its levels as the common event handler sees them, and the
// server-time offset under a settable clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/FreshSdk.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/OtherTransaction/SvrRSSITransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/Transaction/TransactionProvider.h"
#include "support/SettableClock.h"

namespace {

using NOVA::CSvrRSSITransaction;

// Joins the three values into one string, so that a table row can check server kind, level and
// average with a single comparison.
class RssiHandler : public NOVA::INovaComEventHandler {
public:
  void OnSvrRSSI(int svrKind, int level, uint64_t averageMs) override {
    reports.push_back(std::to_string(svrKind) + ":" + std::to_string(level) + ":" + std::to_string(averageMs));
  }
  std::vector<std::string> reports;
};

// The members are built before the constructor body, so the handler is attached to the manager of
// the fresh SDK. The destructor detaches it while both still exist.
class SvrRSSITest : public ::testing::Test {
protected:
  SvrRSSITest() { NOVA::CTransactionManager::GetInstance()->SetComEventHandler(&handler); }
  ~SvrRSSITest() override { NOVA::CTransactionManager::GetInstance()->SetComEventHandler(nullptr); }
  // The last report, "kind:level:average".
  std::string Last() const { return handler.reports.empty() ? "<none>" : handler.reports.back(); }

  sdktest::FreshSdk sdk;
  RssiHandler handler;
};

TEST_F(SvrRSSITest, SamplesAreAveragedOverTenSlotsThatStartAt200) {
  // With one sample of 0, nine slots still hold 200: 1800 / 10 = 180, level 3. In the
  // eleven-sample row the 1000 replaces the first 0, giving 1000 / 10 = 100, level 4. Averages of
  // exactly 100, 200, 350 and 500 belong to the better level; 351 and 510 already fall to the next
  // one.
  struct Case {
    const char* name;
    std::vector<uint64_t> samples;
    std::string last;
  } const kCases[] = {
      {"one 0 ms sample", {0}, "1:3:180"},
      {"ten 6000 ms samples are clamped to 5000", std::vector<uint64_t>(10, 6000), "1:0:5000"},
      {"eleven samples: the first slot is overwritten", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000}, "1:4:100"},
      {"average of exactly 100", std::vector<uint64_t>(10, 100), "1:4:100"},
      {"average of exactly 200", std::vector<uint64_t>(10, 200), "1:3:200"},
      {"average of exactly 350", std::vector<uint64_t>(10, 350), "1:2:350"},
      {"average of exactly 500", std::vector<uint64_t>(10, 500), "1:1:500"},
      {"one above 500", {510, 510, 510, 510, 510, 510, 510, 510, 510, 510}, "1:0:510"},
      {"one above 350", {351, 351, 351, 351, 351, 351, 351, 351, 351, 351}, "1:1:351"},
      {"remainder dropped", {1, 0, 0, 0, 0, 0, 0, 0, 0, 9}, "1:4:1"},
  };
  for (const Case& c : kCases) {
    // The ring lives in the singleton, so without this a case would start from the samples of the
    // one before it.
    CSvrRSSITransaction::DestroyInstance();  // a fresh ring of 200s
    handler.reports.clear();
    for (uint64_t ms : c.samples) CSvrRSSITransaction::GetInstance()->AddSample(1, ms);
    // Each sample produces a report at once; the handler does not wait for ten real samples.
    EXPECT_EQ(c.samples.size(), handler.reports.size()) << c.name;
    EXPECT_EQ(c.last, Last()) << c.name;
  }
}

TEST_F(SvrRSSITest, OnlyTheGameServerFeedsTheRing) {
  CSvrRSSITransaction* rssi = CSvrRSSITransaction::GetInstance();
  // Had even one of these 5000s entered the ring, the average checked below would be 660 or more
  // and not 180.
  for (int kind : {0, 2, 3, -1}) rssi->AddSample(kind, 5000);
  EXPECT_TRUE(handler.reports.empty());
  rssi->AddSample(1, 0);  // the others left the ring at its start
  EXPECT_EQ("1:3:180", Last());
  // The report alone maps any value; what does not fit 32 bits is level 0.
  rssi->ReportRSSI(1, 0x100000000ULL + 50);
  // The value is 2^32 + 50. Cut to 32 bits it would be 50 and earn the best level, so level 0
  // shows that the full value is looked at. The average is passed on unclamped.
  EXPECT_EQ("1:0:4294967346", Last());
}

TEST_F(SvrRSSITest, TheDefaultProviderHandsOutTheRealTransaction) {
  NOVA::SetTransactionProvider(nullptr);
  // The cast gives both sides the interface type, so the comparison is between the same kind of
  // pointer.
  EXPECT_EQ(static_cast<NOVA::ISvrRSSITransaction*>(CSvrRSSITransaction::GetInstance()),
            NOVA::Transactions().SvrRSSI());
}

TEST(SvrTimeOffsetTest, OnlyAServerTimeAheadOfTheLocalClockIsStored) {
  sdktest::FreshSdk sdk;
  // Holds the wall clock still, so the local time read once below stays valid for the exact
  // one-millisecond cases.
  lmtest::ScopedClock clock;
  const uint64_t local = static_cast<uint64_t>(clock.WallMs());
  int64_t& stored = NOVA::CNovaDataMgr::GetInstance()->m_llSvrTimeOffsetMs;
  stored = 77;

  // The rows build on each other because the stored offset carries over: the last refusal must
  // keep the 3600000 of the row before it, not the initial 77.
  struct Case {
    uint64_t serverMs;
    bool accepted;
    int64_t offsetAfter;
  } const kCases[] = {
      {local, false, 77},                // equal: refused, the old offset kept
      {local - 1, false, 77},            // behind
      {0, false, 77},                    //
      {UINT64_MAX, false, 77},           // beyond any signed offset
      {local + 1, true, 1},              // one millisecond ahead
      {local + 3600000, true, 3600000},  // an hour ahead
      {local - 5000, false, 3600000},    // a refusal keeps the last stored offset
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.accepted, NOVA::SetSvrTimeOffset(c.serverMs)) << c.serverMs;
    EXPECT_EQ(c.offsetAfter, stored) << c.serverMs;
  }
}

}  // namespace
