// Device information: packed version numbers, the caching rule and the platform names.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "gen/lm_version.h"
#include "platform/DeviceInfoAdapter.h"
#include "sdk/LMDeviceInfo.h"

namespace {

TEST(StrToInt, PacksDottedVersions) {
  struct Case {
    const char* text;
    uint32_t packed;
  };
  const Case kCases[] = {
      {"3", 0x03000000u},     {"3.4", 0x03040000u},       {"1.2.3.4", 0x01020003u},
      {"1.2.3", 0x01020003u}, {"2.17.2", 0x02110002u},    {"", 0u},
      {"2.x.7", 0x02000007u}, {"1.0.65535", 0x0100FFFFu}, {"1.2.70000", 0x01031170u},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(static_cast<uint32_t>(NOVA::StrToInt(c.text)), c.packed) << c.text;
  }
}

TEST(StrToInt, BuildVersionPacksToItsParts) {
  int a = 0, b = 0, c = 0;
  ASSERT_GE(std::sscanf(LM_CLIENT_VERSION_TEXT, "%d.%d.%d", &a, &b, &c), 1);
  std::string text = NOVA::LMDeviceInfo::GetInstance()->GetClientVersion();
  EXPECT_EQ(text, std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c));
  EXPECT_EQ(NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber(),
            static_cast<int>((uint32_t(a) << 24) | (uint32_t(b) << 16) | uint32_t(c)));
}

// An adapter whose answers and call counts the test controls.
class FakeAdapter : public NOVA::IDeviceInfoAdapter {
public:
  int platform = 1;
  std::string version;
  std::string mac;
  int versionCalls = 0;
  int macCalls = 0;
  int cpuCalls = 0;
  std::string installed;

  int GetPlatform() override { return platform; }
  std::string GetAppVersion() override {
    ++versionCalls;
    return version;
  }
  std::string GetSystemVersion() override { return "sys"; }
  std::string GetDeviceModel() override { return "model"; }
  bool QueryCapability(int) override { return false; }
  int GetIntProperty1() override { return 7; }
  int GetIntProperty2() override { return 0; }
  float GetFloatProperty() override { return 1.5f; }
  std::string GetMacAddress() override {
    ++macCalls;
    return mac;
  }
  std::string GetCpuName() override {
    ++cpuCalls;
    return "cpu";
  }
  int GetIntProperty3() override { return -5; }
  std::string GetDeviceId() override { return mac; }
  int GetClientType() override { return 99; }
  void InstallPackage(const std::string& p, const std::string& e, const std::string& k) override {
    installed = p + "|" + e + "|" + k;
  }
};

class TestDeviceInfo : public NOVA::LMDeviceInfo {
public:
  explicit TestDeviceInfo(std::unique_ptr<NOVA::IDeviceInfoAdapter> a) : NOVA::LMDeviceInfo(std::move(a)) {}
};

TEST(LMDeviceInfo, EmptyAnswersAreAskedAgainAndOthersKept) {
  auto owned = std::make_unique<FakeAdapter>();
  FakeAdapter* fake = owned.get();
  TestDeviceInfo info(std::move(owned));

  EXPECT_EQ(info.GetClientVersion(), "");
  EXPECT_EQ(info.GetClientVersionNumber(), 0);
  EXPECT_EQ(fake->versionCalls, 2);
  fake->version = "2.17.2";
  EXPECT_EQ(info.GetClientVersionNumber(), 0x02110002);
  fake->version = "9.9.9";
  EXPECT_EQ(info.GetClientVersion(), "2.17.2");
  EXPECT_EQ(info.GetClientVersionNumber(), 0x02110002);
  EXPECT_EQ(fake->versionCalls, 3);
  EXPECT_EQ(info.GetFileVersion(), "9.9.9") << "the file version is asked every time";
  EXPECT_EQ(fake->versionCalls, 4);

  EXPECT_EQ(info.GetMacAddress(), "");
  fake->mac = "0C-D2-92-AB-01-FF";
  EXPECT_EQ(info.GetMacAddress(), "0C-D2-92-AB-01-FF");
  fake->mac = "other";
  EXPECT_EQ(info.GetMacAddress(), "0C-D2-92-AB-01-FF");
  EXPECT_EQ(fake->macCalls, 2);

  info.GetCpuName();
  info.GetCpuName();
  EXPECT_EQ(fake->cpuCalls, 2);
  EXPECT_EQ(info.GetSystemVersion(), "sys");
  EXPECT_EQ(info.GetDeviceModel(), "model");
  EXPECT_EQ(info.GetDeviceProperty1(), 7);
  EXPECT_EQ(info.GetDeviceProperty3(), 1.5f);
  EXPECT_EQ(info.GetDeviceProperty4(), -5);
  EXPECT_EQ(info.GetClientType(), 99);
  info.InstallPackage("p", "e", "full");
  EXPECT_EQ(fake->installed, "p|e|full");
  EXPECT_EQ(info.QuerySdkVersion(), "3.04.300");
}

TEST(LMDeviceInfo, PlatformNames) {
  struct Case {
    int platform;
    const char* name;
  };
  const Case kCases[] = {{1, "Windows"}, {2, "iOS"}, {3, "Android"}, {0, "Unknown"}, {4, "Unknown"}};
  for (const auto& c : kCases) {
    auto fake = std::make_unique<FakeAdapter>();
    fake->platform = c.platform;
    TestDeviceInfo info(std::move(fake));
    EXPECT_EQ(info.GetPlatformName(), c.name);
  }
}

TEST(LMDeviceInfo, WithoutAnAdapter) {
  TestDeviceInfo info(nullptr);
  EXPECT_EQ(info.GetPlatformName(), "Unknown");
  EXPECT_EQ(info.GetClientVersion(), "");
  EXPECT_EQ(info.GetFileVersion(), "");
  EXPECT_EQ(info.GetClientVersionNumber(), 0);
  EXPECT_EQ(info.GetMacAddress(), "");
  EXPECT_EQ(info.GetDeviceId(), "");
  EXPECT_EQ(info.GetCpuName(), "");
  EXPECT_EQ(info.GetClientType(), 32);
  info.InstallPackage("p", "e", "k");
  EXPECT_EQ(info.QuerySdkVersion(), "3.04.300");
}

TEST(LMDeviceInfo, ThePcAnswers) {
  NOVA::LMDeviceInfo* info = NOVA::LMDeviceInfo::GetInstance();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(NOVA::LMDeviceInfo::GetInstance(), info);
  EXPECT_EQ(info->GetPlatformName(), "Windows");
  EXPECT_EQ(info->GetClientType(), 32);
  EXPECT_EQ(info->GetDeviceId(), info->GetMacAddress());
  EXPECT_EQ(info->GetSystemVersion(), "Windows 7");
}

}  // namespace
