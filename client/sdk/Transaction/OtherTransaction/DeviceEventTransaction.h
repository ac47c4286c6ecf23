// NOVA::CDeviceEventTransaction: passes the device's battery level changes to the game side.
#pragma once

#include "sdk/LMDeviceEventManager.h"
#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/Interface/DeviceEventTransaction.h"

namespace NOVA {

class CDeviceEventTransaction : public IDeviceEventTransaction,
                                public IDeviceEventObserver,
                                public NOVASingleton<CDeviceEventTransaction> {
public:
  ~CDeviceEventTransaction() override;

  // Observes the device-event manager and starts its adapter; once at start-up.
  void Register() override;
  void OnBetteryChange(int level) override;
};

}  // namespace NOVA
