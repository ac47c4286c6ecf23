// Device facts of the desktop client: the fixed PC answers, the version text and the
// choice of the Ethernet address.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/LMApnAdapter.h"
#include "platform/LMDeviceInfoAdapter.h"

namespace {

using NOVA::NetAdapterRecord;

TEST(LMDeviceInfoAdapter, FixedAnswersOfThePc) {
  NOVA::LMDeviceInfoAdapter a;
  EXPECT_EQ(a.GetPlatform(), 1);
  EXPECT_EQ(a.GetSystemVersion(), "Windows 7");
  EXPECT_EQ(a.GetDeviceModel(), "PC");
  EXPECT_EQ(a.GetCpuName(), "Intel Core i5");
  EXPECT_EQ(a.GetClientType(), 32);
  EXPECT_FALSE(a.QueryCapability(1));
  EXPECT_EQ(a.GetIntProperty1(), 0);
  EXPECT_EQ(a.GetIntProperty2(), 0);
  EXPECT_EQ(a.GetFloatProperty(), 0.0f);
  EXPECT_EQ(static_cast<uint32_t>(a.GetIntProperty3()), 0x80000000u);
  EXPECT_EQ(a.GetDeviceId(), a.GetMacAddress());
  std::string mac = a.GetMacAddress();
  if (!mac.empty()) {
    EXPECT_EQ(mac.size(), 17u);
    EXPECT_EQ(mac[2], '-');
  }
}

TEST(LMDeviceInfoAdapter, VersionTextKeepsThreeNumbers) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case kCases[] = {
      {"2.17.2.15", "2.17.2"}, {"2.17.2", "2.17.2"}, {"3", "3.0.0"}, {"3.4", "3.4.0"}, {"", ""}, {"x.1", ""}};
  for (const auto& c : kCases) {
    EXPECT_EQ(NOVA::LMDeviceInfoAdapter::FormatAppVersion(c.in), c.out) << c.in;
  }
  EXPECT_FALSE(NOVA::LMDeviceInfoAdapter().GetAppVersion().empty());
}

TEST(LMDeviceInfoAdapter, FirstWiredEthernetAddressIsChosen) {
  const NetAdapterRecord lo{"lo", false, false, {0, 0, 0, 0, 0, 0}};
  const NetAdapterRecord wifi{"wlan0", true, true, {0xAA, 1, 2, 3, 4, 5}};
  const NetAdapterRecord eth{"eth0", true, false, {0x0c, 0xd2, 0x92, 0xab, 0x01, 0xff}};
  const NetAdapterRecord eth2{"eth1", true, false, {1, 1, 1, 1, 1, 1}};
  const NetAdapterRecord longAddr{"ib0", true, false, {1, 2, 3, 4, 5, 6, 7, 8}};
  struct Case {
    std::vector<NetAdapterRecord> list;
    const char* mac;
  };
  const Case kCases[] = {
      {{wifi, eth, eth2}, "0C-D2-92-AB-01-FF"},
      {{lo, eth2, eth}, "01-01-01-01-01-01"},
      {{lo, wifi}, ""},
      {{longAddr}, ""},
      {{}, ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(NOVA::LMDeviceInfoAdapter::ChooseMacAddress(c.list), c.mac);
  }
}

TEST(LMApnAdapter, FixedAnswersOfThePc) {
  NOVA::LMApnAdapter a;
  a.SetObserver(nullptr);
  EXPECT_EQ(a.GetApnType(), 1);
  EXPECT_EQ(a.GetCarrier(), 3);
  EXPECT_TRUE(a.StartReachabilityCheck("example.invalid"));
  EXPECT_EQ(a.GetSSID(), "SSID");
  EXPECT_EQ(a.GetBSSID(), "BSSID");
  EXPECT_TRUE(a.IsNetworkAvailable());
}

}  // namespace
