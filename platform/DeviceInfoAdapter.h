// The SDK's interface to device facts: platform, versions, model, network address.
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {

// Platform values of GetPlatform.
enum : int { LM_PLATFORM_WINDOWS = 1, LM_PLATFORM_IOS = 2, LM_PLATFORM_ANDROID = 3 };

class IDeviceInfoAdapter {
public:
  virtual int GetPlatform() = 0;
  // The client version "major.minor.build"; empty when unknown.
  virtual std::string GetAppVersion() = 0;
  virtual std::string GetSystemVersion() = 0;
  virtual std::string GetDeviceModel() = 0;
  virtual bool QueryCapability(int what) = 0;
  virtual int GetIntProperty1() = 0;
  virtual int GetIntProperty2() = 0;
  virtual float GetFloatProperty() = 0;
  // "%02X-%02X-%02X-%02X-%02X-%02X" of the first Ethernet adapter; empty when there is none.
  virtual std::string GetMacAddress() = 0;
  virtual std::string GetCpuName() = 0;
  virtual int GetIntProperty3() = 0;
  virtual std::string GetDeviceId() = 0;
  // The client type the SDK reports to its servers.
  virtual int GetClientType() = 0;
  // Hands a downloaded package to the platform's installer.
  virtual void InstallPackage(const std::string& path, const std::string& extra, const std::string& kind) = 0;
  virtual ~IDeviceInfoAdapter() = default;
};

}  // namespace NOVA
