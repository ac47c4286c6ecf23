// Device events of the desktop client: a PC raises none.
#pragma once

#include "platform/DeviceEventAdapter.h"

namespace NOVA {

class LMDeviceEventAdapter : public IDeviceEventAdapter {
public:
  void Update() override {}
  void Start(IDeviceEventAdapterObserver*) override {}
};

}  // namespace NOVA
