// Name cache with its real resolver thread: answers in a later pump and then from the cache,
// one store per network, cancels before and after the look-up, the shut-down's made-up
// answers, and the wrap of the request ids.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ApnAdapter.h"
#include "sdk/FreshSdk.h"
#include "sdk/Network/Socket/DNSCache.h"
#include "sdk/Network/Socket/LMApnManager.h"

namespace {

using NOVA::CDNSCache;
using NOVA::TDNSResolveResult;

// While set, the resolver holds every look-up until the cache stops running.
std::atomic<bool> gHold{false};
// Counted after the hold, so a look-up still being held is not in the number; a request cancelled
// in the queue never adds to it. Written on the worker thread and read by the tests, hence atomic.
std::atomic<int> gLookups{0};
// Set on entry, before the hold. It tells a test that the worker is already inside a look-up,
// which gLookups cannot tell while the hold lasts.
std::atomic<bool> gEntered{false};

// Stands in for the cache's resolver function and runs on the worker thread. Once let go it hands
// over to the real ResolveDomain, so the answers are genuine and only their timing is controlled.
int HeldResolver(const std::string& host, TDNSResolveResult& result) {
  gEntered = true;
  // The running flag is a second way out: SetRunning(false) joins the worker, and with gHold still
  // set the join would never end if this loop watched gHold alone. The instance is checked first
  // because the flag is read through it.
  while (gHold.load() && CDNSCache::PeekInstance() && CDNSCache::PeekInstance()->IsRunningFlag()) {
    usleep(200);
  }
  ++gLookups;
  return CDNSCache::ResolveDomain(host, result);
}

// Keeps a copy of each result, since the reference is just good for the call. Tests read the
// vector without a lock because the callbacks come from DispatchResults, which the test thread
// itself calls.
class DnsRecorder : public NOVA::IDNSCacheEvent {
public:
  void OnDNSResult(const TDNSResolveResult& result) override { got.push_back(result); }
  std::vector<TDNSResolveResult> got;
};

class CarrierApn : public NOVA::IApnAdapter {
public:
  // Holds a pointer to the fixture's carrier, so a test changes network by assigning to that
  // member. The network type stays 4G throughout, which leaves the carrier as the one thing that
  // tells two networks apart.
  explicit CarrierApn(std::atomic<int>* carrier) : m_carrier(carrier) {}
  void SetObserver(NOVA::IApnAdapterObserver*) override {}
  int GetApnType() override { return NOVA::LM_APN_4G; }
  int GetCarrier() override { return m_carrier->load(); }
  bool StartReachabilityCheck(const std::string&) override { return false; }
  void OnNetworkTypeChanged() override {}
  std::string GetSSID() override { return "ap"; }
  std::string GetBSSID() override { return "bssid"; }
  bool IsNetworkAvailable() override { return true; }

private:
  std::atomic<int>* m_carrier;
};

class DNSCacheThreadsTest : public testing::Test {
protected:
  DNSCacheThreadsTest() {
    // These globals outlive a test, so a value left by the previous one would hold the new worker
    // or spoil its counts. They are reset before the worker can run.
    gHold = false;
    gLookups = 0;
    gEntered = false;
    NOVA::LMApnManager::ReplaceInstance(new NOVA::LMApnManager(std::make_unique<CarrierApn>(&carrier)));
    // Installed before SetRunning(true), so no look-up of this fixture can reach a resolver that
    // neither holds nor counts.
    Cache()->SetResolver(&HeldResolver);
    Cache()->SetRunning(true);
  }
  // The body runs before the members are destroyed, so a worker still held when a test stopped
  // early at an ASSERT is let go before the teardown of sdk.
  ~DNSCacheThreadsTest() override { gHold = false; }

  CDNSCache* Cache() { return CDNSCache::GetInstance(); }
  // Pumps until done() holds, at most 5 s.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      Cache()->DispatchResults();
      if (done()) return true;
      usleep(200);
    }
    return false;
  }
  // Waits, without pumping, until the worker has queued n answers.
  bool WaitAnswers(size_t n) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      // DispatchResults is left out on purpose: the answer has to stay in the result queue, the
      // state between look-up and delivery that the cancel test needs.
      if (Cache()->PendingAnswerCount() >= n) return true;
      usleep(200);
    }
    return false;
  }

  sdktest::FreshSdk sdk;
  std::atomic<int> carrier{NOVA::LM_CARRIER_CHINA_MOBILE};
  DnsRecorder requester;
};

TEST_F(DNSCacheThreadsTest, FirstAnswerComesInALaterPumpTheSecondFromTheCache) {
  uint32_t id = 0;
  TDNSResolveResult result;
  ASSERT_EQ(Cache()->Resolve("127.0.0.1", &requester, &id, &result), NOVA::DNS_PENDING);
  EXPECT_EQ(id, 1u);
  EXPECT_TRUE(requester.got.empty()) << "never inside Resolve";
  ASSERT_TRUE(PumpUntil([&] { return !requester.got.empty(); }));
  EXPECT_EQ(requester.got[0].nAddrType, NOVA::DNS_ADDR_IPV4);
  EXPECT_EQ(requester.got[0].strFirstAddr, "127.0.0.1");

  // 77 is a marker no request here would get: with an answer from the cache, Resolve returns 0,
  // fills the result and leaves the id alone.
  uint32_t second = 77;
  ASSERT_EQ(Cache()->Resolve("127.0.0.1", &requester, &second, &result), 0);
  EXPECT_EQ(second, 77u) << "no request made";
  EXPECT_EQ(result.strFirstAddr, "127.0.0.1");
  int family = 0;
  std::string address;
  EXPECT_EQ(Cache()->ResolveHost("127.0.0.1", nullptr, &family, address), 0);
  EXPECT_EQ(family, 2);
  EXPECT_EQ(address, "127.0.0.1");
  // Three questions, one look-up: the second Resolve and ResolveHost were both served from the
  // store.
  EXPECT_EQ(gLookups.load(), 1);
}

TEST_F(DNSCacheThreadsTest, TwoNetworksAreStoredApart) {
  uint32_t id = 0;
  ASSERT_EQ(Cache()->Resolve("localhost", &requester, &id, nullptr), NOVA::DNS_PENDING);
  ASSERT_TRUE(PumpUntil([&] { return requester.got.size() == 1; }));
  carrier = NOVA::LM_CARRIER_CHINA_UNICOM;
  ASSERT_EQ(Cache()->Resolve("localhost", &requester, &id, nullptr), NOVA::DNS_PENDING)
      << "learnt on the other network";
  ASSERT_TRUE(PumpUntil([&] { return requester.got.size() == 2; }));
  EXPECT_EQ(Cache()->CachedHostCount("China Mobile"), 1u);
  EXPECT_EQ(Cache()->CachedHostCount("China Unicom"), 1u);
  EXPECT_EQ(gLookups.load(), 2);
  // Erasing the last host of a network removes that network's entry.
  EXPECT_EQ(Cache()->EraseHost("localhost"), 0);
  // The current network is China Unicom by now, so the erase also reached the entry learnt on
  // China Mobile; it is not limited to the network in use.
  EXPECT_EQ(Cache()->CachedHostCount("China Mobile"), 0u);
}

TEST_F(DNSCacheThreadsTest, CancelBeforeOrAfterTheLookUpGivesNoCallbackAndNoMark) {
  // Before: the worker is held on a first request while the second is cancelled.
  gHold = true;
  uint32_t first = 0, second = 0;
  DnsRecorder other;
  ASSERT_EQ(Cache()->Resolve("127.0.0.1", &other, &first, nullptr), NOVA::DNS_PENDING);
  ASSERT_EQ(Cache()->Resolve("localhost", &requester, &second, nullptr), NOVA::DNS_PENDING);
  // The worker can't get past the first request, so the second is certain to be still queued here.
  // Without the hold it might already be looked up, and the cancel would take the other path, the
  // one with a mark.
  EXPECT_EQ(Cache()->Cancel(second, &requester), 0);
  gHold = false;
  // Both conditions are needed: the first answer shows that the worker went on, and zero
  // outstanding shows that nothing is left that could still call back or raise the look-up count.
  ASSERT_TRUE(PumpUntil([&] { return !other.got.empty() && Cache()->OutstandingCount() == 0; }));
  EXPECT_TRUE(requester.got.empty());
  EXPECT_EQ(gLookups.load(), 1) << "the cancelled request was never looked up";
  EXPECT_EQ(Cache()->CancelMarkCount(), 0u);

  // After: the answer waits in the result queue when the cancel comes.
  uint32_t third = 0;
  ASSERT_EQ(Cache()->Resolve("localhost", &requester, &third, nullptr), NOVA::DNS_PENDING);
  ASSERT_TRUE(WaitAnswers(1));
  EXPECT_EQ(Cache()->CancelMarkCount(), 0u);
  EXPECT_EQ(Cache()->Cancel(third, &requester), 0);
  // The answer is already queued, so the cancel can just leave a mark for its id. The next
  // dispatch meets the mark, drops the answer and uses the mark up, so the count goes from 1 back
  // to 0.
  EXPECT_EQ(Cache()->CancelMarkCount(), 1u);
  Cache()->DispatchResults();
  EXPECT_TRUE(requester.got.empty());
  EXPECT_EQ(Cache()->CancelMarkCount(), 0u);
  EXPECT_EQ(Cache()->Lookup("localhost", nullptr), NOVA::DNS_PENDING) << "not stored either";

  // A cancel of an id already answered leaves no mark.
  EXPECT_EQ(Cache()->Cancel(first, &other), 0);
  // No answer for this id will come any more, so nothing would use such a mark up and it would
  // stay in the set.
  EXPECT_EQ(Cache()->CancelMarkCount(), 0u);
}

TEST_F(DNSCacheThreadsTest, ShutDownAnswersQueuedRequestsEmptyAndRefusesNewOnes) {
  gHold = true;
  DnsRecorder held;
  uint32_t id = 0;
  // A recorder of its own, because this look-up is under way at the shut-down and its outcome is
  // not what is tested; requester then counts just the two queued requests.
  ASSERT_EQ(Cache()->Resolve("127.0.0.1", &held, &id, nullptr), NOVA::DNS_PENDING);
  // The worker holds the first look-up; these two stay queued.
  ASSERT_EQ(Cache()->Resolve("localhost", &requester, &id, nullptr), NOVA::DNS_PENDING);
  ASSERT_EQ(Cache()->Resolve("a.invalid", &requester, &id, nullptr), NOVA::DNS_PENDING);
  while (!gEntered.load()) usleep(100);
  // gHold is still true here: the held resolver leaves its loop because the running flag falls.
  // The wait above makes sure that the worker is really inside the look-up at this point.
  Cache()->SetRunning(false);  // wakes and joins the worker
  EXPECT_FALSE(Cache()->IsWorkerStarted());
  // The made-up answers go through the result queue like real ones, so they arrive in a dispatch
  // after the shut-down and not inside SetRunning.
  Cache()->DispatchResults();
  ASSERT_EQ(requester.got.size(), 2u);
  for (const TDNSResolveResult& r : requester.got) {
    EXPECT_EQ(r.nAddrType, NOVA::DNS_ADDR_NONE);
    // The domain is empty as well, so a receiver cannot tell by name which of its requests such an
    // answer belongs to.
    EXPECT_EQ(r.strDomain, "");
  }
  uint32_t refused = 5;
  EXPECT_EQ(Cache()->Resolve("127.0.0.1", &requester, &refused, nullptr), NOVA::DNS_NOT_RUNNING);
  EXPECT_EQ(Cache()->Cancel(1, &requester), NOVA::DNS_NOT_RUNNING);
  EXPECT_EQ(Cache()->EraseHost("x"), NOVA::DNS_NOT_RUNNING);
  // A refused Resolve leaves the caller's id as it was, just as an answer from the cache does.
  EXPECT_EQ(refused, 5u);
}

TEST_F(DNSCacheThreadsTest, RequestIdsWrapToOne) {
  // One below the largest 32-bit value: the next id is 4294967295, and the one after it would
  // overflow to 0. The cache gives 1 instead, so 0 is never handed out as an id here.
  Cache()->SetLastRequestIdForTest(4294967294u);
  uint32_t a = 0, b = 0;
  ASSERT_EQ(Cache()->Resolve("127.0.0.1", &requester, &a, nullptr), NOVA::DNS_PENDING);
  ASSERT_EQ(Cache()->Resolve("localhost", &requester, &b, nullptr), NOVA::DNS_PENDING);
  EXPECT_EQ(a, 4294967295u);
  EXPECT_EQ(b, 1u);
  ASSERT_TRUE(PumpUntil([&] { return requester.got.size() == 2; }));
}

TEST(DNSCachePickTest, AddressKinds) {
  struct Case {
    int kind;
    std::vector<std::pair<int, std::string>> list;
    bool found;
    int family;
    std::string address;
  };
  // In a list, an entry of family 2 wins even behind one of family 23, as in the third row; 23 is
  // taken when there is no 2, and a 7 is passed over. A list with nothing usable counts as not
  // found.
  const Case kCases[] = {
      {NOVA::DNS_ADDR_IPV4, {}, true, 2, "127.0.0.1"},
      {NOVA::DNS_ADDR_NONE, {}, false, 0, ""},
      {NOVA::DNS_ADDR_LIST, {{23, "::1"}, {2, "127.0.0.2"}}, true, 2, "127.0.0.2"},
      {NOVA::DNS_ADDR_LIST, {{7, "x"}, {23, "::1"}}, true, 23, "::1"},
      {NOVA::DNS_ADDR_LIST, {{7, "x"}}, false, 0, ""},
  };
  for (const Case& c : kCases) {
    TDNSResolveResult r;
    r.nAddrType = c.kind;
    // Set for every kind, so the NONE and LIST rows also prove that the single address is not used
    // as a fallback for them.
    r.strFirstAddr = "127.0.0.1";
    for (const auto& entry : c.list) {
      r.addrList.families[r.addrList.nCount] = entry.first;
      // The count goes up in this second statement, so the family above and the address here land
      // at the same index.
      r.addrList.addrs[r.addrList.nCount++] = entry.second;
    }
    // Start values that no row expects: when nothing is found, PickAddress must overwrite them
    // with 0 and an empty string, not leave them as they were.
    int family = -1;
    std::string address = "old";
    EXPECT_EQ(CDNSCache::PickAddress(r, &family, address), c.found) << c.kind;
    EXPECT_EQ(family, c.family);
    EXPECT_EQ(address, c.address);
  }
}

}  // namespace
