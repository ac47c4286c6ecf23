// The SDK's store of device facts: asks the device-information adapter and keeps the texts
// it answers for the login and status reports and the version checks.
#pragma once

#include <memory>
#include <string>

#include "sdk/NOVASingleton.h"

namespace NOVA {

class IDeviceInfoAdapter;

// The packed number of a dotted version text: (major << 24) | (minor << 16) | build, each
// part read as a leading decimal integer, a missing part counting 0, a fourth part ignored.
int StrToInt(std::string version);

class LMDeviceInfo : public NOVASingleton<LMDeviceInfo> {
public:
  ~LMDeviceInfo() override;

  // "Windows", "iOS" or "Android" by the adapter's platform; "Unknown" otherwise.
  std::string GetPlatformName();
  // The client version "major.minor.build"; asked again while empty.
  std::string GetClientVersion();
  // The running program's file version "major.minor.build", asked every time; "" without an
  // adapter.
  std::string GetFileVersion();
  // StrToInt of the client version; computed again while 0.
  int GetClientVersionNumber();
  std::string GetSystemVersion();
  std::string GetDeviceModel();
  std::string GetMacAddress();
  // Asked every time.
  std::string GetCpuName();
  // On this platform the MAC address.
  std::string GetDeviceId();
  // The adapter's integer and real device properties, kept once they are not zero.
  int GetDeviceProperty1();
  int GetDeviceProperty2();
  float GetDeviceProperty3();
  // The adapter's third integer property, asked every time.
  int GetDeviceProperty4();
  // The client type of the platform (32 here, also without an adapter).
  virtual int GetClientType();
  // Hands a package to the platform's installer; nothing without an adapter.
  virtual void InstallPackage(const std::string& path, const std::string& extra, const std::string& kind);
  // The SDK's own version text.
  std::string QuerySdkVersion() const;

  static constexpr const char* kSdkVersion = "3.04.300";

protected:
  // Builds the store over a given adapter (null for none).
  explicit LMDeviceInfo(std::unique_ptr<IDeviceInfoAdapter> adapter);

private:
  friend class NOVASingleton<LMDeviceInfo>;
  LMDeviceInfo();

  std::unique_ptr<IDeviceInfoAdapter> m_pAdapter;
  std::string m_strClientVersion;
  int m_nClientVersionNumber = 0;
  int m_nReserved = 0;
  std::string m_strSystemVersion;
  std::string m_strDeviceModel;
  int m_nDeviceProperty1 = 0;
  int m_nDeviceProperty2 = 0;
  float m_fDeviceProperty3 = 0.0f;
  std::string m_strMacAddress;
  std::string m_strDeviceId;
};

}  // namespace NOVA
