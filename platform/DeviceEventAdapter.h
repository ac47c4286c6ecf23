// The SDK's interface to device events (battery, memory warnings and the like on phones).
#pragma once

namespace NOVA {

class IDeviceEventAdapter {
public:
  // Called by the device-event manager every frame.
  virtual void Update() = 0;
  virtual ~IDeviceEventAdapter() = default;
};

}  // namespace NOVA
