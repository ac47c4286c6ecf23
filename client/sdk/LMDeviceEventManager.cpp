// Device events from the platform to the SDK's observers.
#include "sdk/LMDeviceEventManager.h"

#include <vector>

#include "sdk/AdapterFactory.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/Log/LMMutex.h"

namespace NOVA {

LMDeviceEventManager::LMDeviceEventManager() : m_pMutex(std::make_unique<LMMutex>()) {
  LMAutoLock lock(m_pMutex.get());
  m_pAdapter = LMAdapterFactory::GetInstance()->CreateDeviceEventAdapter();
}

LMDeviceEventManager::LMDeviceEventManager(std::unique_ptr<IDeviceEventAdapter> adapter)
    : m_pMutex(std::make_unique<LMMutex>()) {
  LMAutoLock lock(m_pMutex.get());
  m_pAdapter = std::move(adapter);
}

LMDeviceEventManager::~LMDeviceEventManager() {
  // The adapter goes first: it may still report while it stops.
  m_pAdapter.reset();
}

void LMDeviceEventManager::AddObserver(IDeviceEventObserver* observer) {
  if (observer == nullptr) return;
  m_observers.insert(observer);
  if (m_pAdapter) m_pAdapter->Start(this);
}

void LMDeviceEventManager::RemoveObserver(IDeviceEventObserver* observer) { m_observers.erase(observer); }

void LMDeviceEventManager::OnBatteryChanged(int level) {
  LMAutoLock lock(m_pMutex.get());
  m_unPending |= kBatteryChanged;
  m_nValue = level;
}

void LMDeviceEventManager::DispatchEvents() {
  if (m_pAdapter) m_pAdapter->Update();
  int level = 0;
  {
    LMAutoLock lock(m_pMutex.get());
    if ((m_unPending & kBatteryChanged) == 0) return;
    m_unPending &= ~kBatteryChanged;
    level = m_nValue;
  }
  // A copy lets an observer remove itself while it is told.
  const std::vector<IDeviceEventObserver*> observers(m_observers.begin(), m_observers.end());
  for (IDeviceEventObserver* o : observers) {
    if (m_observers.count(o) != 0) o->OnBetteryChange(level);
  }
}

}  // namespace NOVA
