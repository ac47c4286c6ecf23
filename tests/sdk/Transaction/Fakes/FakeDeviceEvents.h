// Recording fakes of the device-event observer and manager.
#pragma once

#include "CallLog.h"
#include "sdk/Transaction/Interface/DeviceEventManager.h"
#include "sdk/Transaction/Interface/DeviceEventTransaction.h"

namespace sdktest {

class FakeDeviceEvent : public NOVA::IDeviceEventTransaction {
public:
  explicit FakeDeviceEvent(CallLog* log) : m_log(log) {}
  void Register() override { m_log->Note("DeviceEvent.Register"); }

private:
  CallLog* m_log;
};

class FakeDeviceEventManager : public NOVA::IDeviceEventManager {
public:
  explicit FakeDeviceEventManager(CallLog* log) : m_log(log) {}
  void Update() override { m_log->Note("DeviceEventManager.Update"); }

private:
  CallLog* m_log;
};

}  // namespace sdktest
