// A device whose client version a test names, installed as the SDK's device store for the
// test's lifetime (the store made on first use comes back afterwards).
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/DeviceInfoAdapter.h"
#include "sdk/LMDeviceInfo.h"

namespace lmtest {

// Swaps the SDK's device store for one that reports a chosen client version, Windows as the
// platform and 32 as the client type, and gives empty, zero or false answers to everything else.
// ScopedDeviceVersion hands a new Device to LMDeviceInfo at construction and at each later set(),
// and each Device brings its own adapter holding the version. The scope keeps no pointer to what
// it installed.
class VersionOnlyAdapter : public NOVA::IDeviceInfoAdapter {
public:
  explicit VersionOnlyAdapter(std::string version) : m_version(std::move(version)) {}
  int GetPlatform() override { return NOVA::LM_PLATFORM_WINDOWS; }
  std::string GetAppVersion() override { return m_version; }
  std::string GetSystemVersion() override { return std::string(); }
  std::string GetDeviceModel() override { return std::string(); }
  bool QueryCapability(int) override { return false; }
  int GetIntProperty1() override { return 0; }
  int GetIntProperty2() override { return 0; }
  float GetFloatProperty() override { return 0.0f; }
  std::string GetMacAddress() override { return std::string(); }
  std::string GetCpuName() override { return std::string(); }
  int GetIntProperty3() override { return 0; }
  std::string GetDeviceId() override { return std::string(); }
  int GetClientType() override { return 32; }
  void InstallPackage(const std::string&, const std::string&, const std::string&) override {}

private:
  std::string m_version;
};

class ScopedDeviceVersion {
public:
  explicit ScopedDeviceVersion(const std::string& version) { set(version); }
  // The store found at construction is not remembered, so of two overlapping scopes the first to
  // end also removes the other's version.
  ~ScopedDeviceVersion() { NOVA::LMDeviceInfo::DestroyInstance(); }
  ScopedDeviceVersion(const ScopedDeviceVersion&) = delete;
  ScopedDeviceVersion& operator=(const ScopedDeviceVersion&) = delete;

  // A change of version means a new Device, so code under test has to ask LMDeviceInfo again to
  // see it.
  void set(const std::string& version) { NOVA::LMDeviceInfo::ReplaceInstance(new Device(version)); }

private:
  class Device : public NOVA::LMDeviceInfo {
  public:
    explicit Device(const std::string& version) : NOVA::LMDeviceInfo(std::make_unique<VersionOnlyAdapter>(version)) {}
  };
};

}  // namespace lmtest
