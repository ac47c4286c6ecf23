// Device facts of the desktop client. The values the servers see are those of the PC client
// (platform 1, client type 32, "Windows 7", "PC"); the device id is the Ethernet address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DeviceInfoAdapter.h"

namespace NOVA {

// One network interface as the system lists it.
struct NetAdapterRecord {
  std::string name;
  bool ethernet = false;  // link type Ethernet
  bool wireless = false;  // a Wi-Fi interface (also reported as Ethernet by Linux)
  std::vector<uint8_t> address;
};

class LMDeviceInfoAdapter : public IDeviceInfoAdapter {
public:
  int GetPlatform() override;
  std::string GetAppVersion() override;
  std::string GetSystemVersion() override;
  std::string GetDeviceModel() override;
  bool QueryCapability(int what) override;
  int GetIntProperty1() override;
  int GetIntProperty2() override;
  float GetFloatProperty() override;
  std::string GetMacAddress() override;
  std::string GetCpuName() override;
  int GetIntProperty3() override;
  std::string GetDeviceId() override;
  int GetClientType() override;
  void InstallPackage(const std::string& path, const std::string& extra, const std::string& kind) override;

  // "%d.%d.%d" of the first three numbers of a dotted version text; empty when it does not
  // start with a number.
  static std::string FormatAppVersion(const std::string& version);
  // The address text of the first wired Ethernet adapter with a six-byte address; empty
  // when there is none.
  static std::string ChooseMacAddress(const std::vector<NetAdapterRecord>& adapters);
  // The system's interfaces in its order (empty when the list cannot be read).
  static std::vector<NetAdapterRecord> ListNetAdapters();
};

}  // namespace NOVA
