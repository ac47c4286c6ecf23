// NOVA::LMDeviceEventManager: device events (the battery level) that the platform's adapter
// reports from its own thread, handed to the registered observers on the main thread by the
// SDK pump.
#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "platform/DeviceEventAdapter.h"
#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/Interface/DeviceEventManager.h"

namespace NOVA {

class LMMutex;

class IDeviceEventObserver {
public:
  virtual void OnBetteryChange(int level) = 0;

protected:
  ~IDeviceEventObserver() = default;
};

class LMDeviceEventManager : public IDeviceEventManager,
                             public IDeviceEventAdapterObserver,
                             public NOVASingleton<LMDeviceEventManager> {
public:
  static constexpr uint32_t kBatteryChanged = 2;

  // Takes the adapter of the SDK's adapter factory.
  LMDeviceEventManager();
  // Takes the given adapter (null: none).
  explicit LMDeviceEventManager(std::unique_ptr<IDeviceEventAdapter> adapter);
  ~LMDeviceEventManager() override;

  // Main thread. Adding also starts the adapter.
  void AddObserver(IDeviceEventObserver* observer);
  void RemoveObserver(IDeviceEventObserver* observer);

  // Main thread, once per frame: a reported change reaches every observer, outside the lock.
  void DispatchEvents();
  void Update() override { DispatchEvents(); }

  // Any thread: the adapter's report.
  void OnBatteryChanged(int level) override;

private:
  std::unique_ptr<LMMutex> m_pMutex;
  std::set<IDeviceEventObserver*> m_observers;
  uint32_t m_unPending = 0;  // guarded by m_pMutex
  int m_nValue = -1;         // guarded by m_pMutex
  std::unique_ptr<IDeviceEventAdapter> m_pAdapter;
};

}  // namespace NOVA
