// Network-access facts of the desktop client: the fixed answers its servers expect of a PC
// (Wi-Fi, carrier 3, always reachable); no change is ever reported.
#pragma once

#include "platform/ApnAdapter.h"

namespace NOVA {

class LMApnAdapter : public IApnAdapter {
public:
  void SetObserver(IApnAdapterObserver* observer) override;
  int GetApnType() override;
  int GetCarrier() override;
  bool StartReachabilityCheck(const std::string& host) override;
  void OnNetworkTypeChanged() override;
  std::string GetSSID() override;
  std::string GetBSSID() override;
  bool IsNetworkAvailable() override;
};

}  // namespace NOVA
