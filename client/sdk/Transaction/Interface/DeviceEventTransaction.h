// The observer of device events.
#pragma once

namespace NOVA {

class IDeviceEventTransaction {
public:
  // Becomes an observer of the device-event manager.
  virtual void Register() = 0;

protected:
  ~IDeviceEventTransaction() = default;
};

}  // namespace NOVA
