// Network-access manager: names, access-point caching, and change dispatch once per frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LMApnAdapter.h"
#include "sdk/Network/Socket/LMApnManager.h"

namespace {

// An adapter whose facts the test sets and whose reports it triggers.
class FakeApnAdapter : public NOVA::IApnAdapter {
public:
  // Filled by the manager, which registers itself. Tests report through this pointer in the way a
  // platform adapter would.
  NOVA::IApnAdapterObserver* observer = nullptr;
  int type = 2, carrier = 1;
  std::string ssid = "home-ap";
  std::string bssid = "aa:bb";
  int ssidCalls = 0;
  // One list for both kinds of call, so a test can check their order too.
  std::vector<std::string> calls;

  void SetObserver(NOVA::IApnAdapterObserver* o) override { observer = o; }
  int GetApnType() override { return type; }
  int GetCarrier() override { return carrier; }
  bool StartReachabilityCheck(const std::string& host) override {
    calls.push_back("probe:" + host);
    // True tells the manager that a probe is under way, so it holds the change back until
    // OnApnProbed; the fake never calls that by itself.
    return true;
  }
  void OnNetworkTypeChanged() override { calls.push_back("notify"); }
  std::string GetSSID() override {
    ++ssidCalls;
    return ssid;
  }
  std::string GetBSSID() override { return bssid; }
  bool IsNetworkAvailable() override { return true; }
};

struct Recorder : NOVA::IApnObserver {
  // Both callbacks write into one list, which makes the order between a network change and an
  // access-point change visible.
  std::vector<std::string> events;
  void OnNetworkChanged(int a, int b) override {
    events.push_back("net " + std::to_string(a) + "->" + std::to_string(b));
  }
  void OnAccessPointChanged() override { events.push_back("ap"); }
};

TEST(LMApnManager, NamesFromTheAdapterOrUnknown) {
  struct Case {
    int type, carrier;
    const char* typeName;
    const char* carrierName;
  };
  // Type and carrier are looked up independently, so one row tests one of each. {4, 5} pairs a
  // known type with an unknown carrier; 5, 9 and -1 show that values outside the tables give a
  // name and not a failure.
  const Case kCases[] = {
      {0, 1, "Unreachable", "China Mobile"}, {1, 2, "Wifi", "China Unicom"}, {2, 3, "2G", "China Telecom"},
      {3, 4, "3G", "China Tietong"},         {4, 5, "4G", "Unknown"},        {5, 0, "Unknown", "Unknown"},
      {9, -1, "Unknown", "Unknown"}};
  for (const auto& c : kCases) {
    auto adapter = std::make_unique<FakeApnAdapter>();
    adapter->type = c.type;
    adapter->carrier = c.carrier;
    NOVA::LMApnManager m(std::move(adapter));
    EXPECT_EQ(m.GetApnTypeName(), c.typeName);
    EXPECT_EQ(m.GetCarrierName(), c.carrierName);
  }
  NOVA::LMApnManager none(nullptr);
  EXPECT_EQ(none.GetApnTypeName(), "Unknown");
  EXPECT_EQ(none.GetCarrierName(), "Unknown");
  EXPECT_EQ(none.GetSSID(), "Unknown");
  // Without an adapter the two defaults differ: the SSID is plain "Unknown", the BSSID is not.
  EXPECT_EQ(none.GetBSSID(), "UnknownBSSID");
}

TEST(LMApnManager, DesktopAdapterAnswers) {
  NOVA::LMApnManager m(std::make_unique<NOVA::LMApnAdapter>());
  EXPECT_EQ(m.GetApnTypeName(), "Wifi");
  EXPECT_EQ(m.GetCarrierName(), "China Telecom");
  EXPECT_EQ(m.GetSSID(), "SSID");
  EXPECT_EQ(m.GetBSSID(), "BSSID");
}

TEST(LMApnManager, AccessPointNameIsCachedUnlessEmpty) {
  auto owned = std::make_unique<FakeApnAdapter>();
  // Taken before the move, since owned is empty afterwards. The manager owns the adapter, so the
  // pointer is good for as long as m lives.
  FakeApnAdapter* a = owned.get();
  a->ssid = "";
  NOVA::LMApnManager m(std::move(owned));
  EXPECT_EQ(m.GetSSID(), "");
  a->ssid = "cafe";
  EXPECT_EQ(m.GetSSID(), "cafe") << "an empty answer is asked again";
  a->ssid = "other";
  EXPECT_EQ(m.GetSSID(), "cafe");
  // Three calls but two questions to the adapter: the empty answer was not kept, "cafe" was, and
  // the third call never reached the adapter.
  EXPECT_EQ(a->ssidCalls, 2);
}

TEST(LMApnManager, AReportedChangeForgetsTheCachedAccessPoint) {
  auto owned = std::make_unique<FakeApnAdapter>();
  FakeApnAdapter* a = owned.get();
  NOVA::LMApnManager m(std::move(owned));
  Recorder r;
  m.AddObserver(&r);
  EXPECT_EQ(m.GetSSID(), "home-ap");
  EXPECT_EQ(m.GetBSSID(), "aa:bb");

  // Another access point of the same kind, then another kind of network: each time the names
  // are those of the network the device is on now, also for the observers told of it.
  struct Step {
    int from, to;
    const char* ssid;
    const char* bssid;
  };
  // Equal types, 2 to 2, mean another access point on the same kind of network and give "ap"; 2 to
  // 3 gives "net 2->3". Both must drop the cached names.
  const Step kSteps[] = {{2, 2, "cafe", "cc:dd"}, {2, 3, "office", "ee:ff"}};
  std::string before = "aa:bb";
  for (const Step& s : kSteps) {
    a->ssid = s.ssid;
    a->bssid = s.bssid;
    // The adapter already has the new name, but the cached one is still given. In the second round
    // that is "cc:dd", cached by the check at the end of the first.
    EXPECT_EQ(m.GetBSSID(), before) << "not before the dispatch";
    before = s.bssid;
    a->observer->OnApnChanged(s.from, s.to);
    m.DispatchChanges();
    EXPECT_EQ(m.GetSSID(), s.ssid);
    EXPECT_EQ(m.GetBSSID(), s.bssid);
  }
  // One event per step: a change of type is not reported as a change of access point as well.
  EXPECT_EQ(r.events, (std::vector<std::string>{"ap", "net 2->3"}));

  // Without a reported change the cache stays.
  a->ssid = "elsewhere";
  m.DispatchChanges();
  EXPECT_EQ(m.GetSSID(), "office");
}

TEST(LMApnManager, ChangesReachObserversAtTheNextDispatchOnly) {
  auto owned = std::make_unique<FakeApnAdapter>();
  FakeApnAdapter* a = owned.get();
  NOVA::LMApnManager m(std::move(owned));
  ASSERT_EQ(a->observer, &m);
  Recorder r;
  m.AddObserver(&r);

  // Two reports before a frame: one call with the last report's types.
  a->observer->OnApnChanged(2, 3);
  a->observer->OnApnChanged(3, 4);
  EXPECT_TRUE(r.events.empty());
  m.DispatchChanges();
  // The second dispatch must add nothing, because the first used the change up.
  m.DispatchChanges();
  // The reports are not merged into 2->4: the later pair replaces the earlier one, so the observer
  // never hears of the 2->3 step.
  EXPECT_EQ(r.events, (std::vector<std::string>{"net 3->4"}));

  // Same type: the access point changed.
  a->observer->OnApnChanged(4, 4);
  m.DispatchChanges();
  EXPECT_EQ(r.events.back(), "ap");

  // A switch to Wi-Fi waits for the probe.
  a->calls.clear();
  a->observer->OnApnChanged(4, 1);
  // The adapter is notified before the probe starts, and both happen inside OnApnChanged, without
  // waiting for a dispatch.
  EXPECT_EQ(a->calls, (std::vector<std::string>{"notify", std::string("probe:") + NOVA::LMApnManager::kProbeHost}));
  m.DispatchChanges();
  EXPECT_EQ(r.events.size(), 2u);
  // The probe's result carries no network types, so the manager must have kept 4 and 1 from the
  // report. Even now the observer is told in the dispatch, not in this call.
  a->observer->OnApnProbed(0);
  m.DispatchChanges();
  EXPECT_EQ(r.events.back(), "net 4->1");

  m.RemoveObserver(&r);
  a->observer->OnApnChanged(1, 2);
  m.DispatchChanges();
  // Still the three events from before: net 3->4, ap and net 4->1.
  EXPECT_EQ(r.events.size(), 3u);
}

}  // namespace
