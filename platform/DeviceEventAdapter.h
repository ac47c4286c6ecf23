// The SDK's interface to device events (battery, memory warnings and the like on phones).
#pragma once

namespace NOVA {

// The device-event manager's side of an adapter; told of events from any thread.
class IDeviceEventAdapterObserver {
public:
  virtual void OnBatteryChanged(int level) = 0;

protected:
  ~IDeviceEventAdapterObserver() = default;
};

class IDeviceEventAdapter {
public:
  // Called by the device-event manager every frame.
  virtual void Update() = 0;
  // Begins reporting to the observer, which outlives the adapter.
  virtual void Start(IDeviceEventAdapterObserver* observer) = 0;
  virtual ~IDeviceEventAdapter() = default;
};

}  // namespace NOVA
