// The SDK's interface to the network-access facts: type, carrier, reachability, access point.
#pragma once

#include <string>

namespace NOVA {

// Network types of GetApnType.
enum : int {
  LM_APN_UNREACHABLE = 0,
  LM_APN_WIFI = 1,
  LM_APN_2G = 2,
  LM_APN_3G = 3,
  LM_APN_4G = 4,
  LM_APN_UNKNOWN = 5,
};

// Carriers of GetCarrier.
enum : int {
  LM_CARRIER_CHINA_MOBILE = 1,
  LM_CARRIER_CHINA_UNICOM = 2,
  LM_CARRIER_CHINA_TELECOM = 3,
  LM_CARRIER_CHINA_TIETONG = 4,
};

// The network-access manager's side of an adapter: told of changes, possibly from a
// platform thread.
class IApnAdapterObserver {
public:
  // The network type changed from `previous` to `current` (or the access point changed).
  virtual void OnApnChanged(int previous, int current) = 0;
  // The reachability check after a switch to Wi-Fi has finished.
  virtual void OnApnProbed(int result) = 0;
  virtual ~IApnAdapterObserver() = default;
};

class IApnAdapter {
public:
  virtual void SetObserver(IApnAdapterObserver* observer) = 0;
  virtual int GetApnType() = 0;
  virtual int GetCarrier() = 0;
  virtual bool StartReachabilityCheck(const std::string& host) = 0;
  // Called on every change of the network type, before StartReachabilityCheck.
  virtual void OnNetworkTypeChanged() = 0;
  virtual std::string GetSSID() = 0;
  virtual std::string GetBSSID() = 0;
  virtual bool IsNetworkAvailable() = 0;
  virtual ~IApnAdapter() = default;
};

}  // namespace NOVA
