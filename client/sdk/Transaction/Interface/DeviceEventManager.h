// The device-event manager the SDK pump drives.
#pragma once

namespace NOVA {

// Device events (battery and the like) reported from another thread, passed to the
// observers on the main thread by the SDK pump.
class IDeviceEventManager {
public:
  virtual void Update() = 0;

protected:
  ~IDeviceEventManager() = default;
};

}  // namespace NOVA
