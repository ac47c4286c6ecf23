// Network-access manager: names of the network facts and dispatch of reported changes.
#include "sdk/Network/Socket/LMApnManager.h"

#include <vector>

#include "sdk/AdapterFactory.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/Log/LMMutex.h"

namespace NOVA {

LMApnManager::LMApnManager() : LMApnManager(LMAdapterFactory::GetInstance()->CreateApnAdapter()) {}

LMApnManager::LMApnManager(std::unique_ptr<IApnAdapter> adapter)
    : m_pAdapter(std::move(adapter)), m_pMutex(std::make_unique<LMMutex>()) {
  if (m_pAdapter) m_pAdapter->SetObserver(this);
}

LMApnManager::~LMApnManager() {
  if (m_pAdapter) m_pAdapter->SetObserver(nullptr);
}

std::string LMApnManager::GetApnTypeName() {
  if (!m_pAdapter) return "Unknown";
  switch (m_pAdapter->GetApnType()) {
    case LM_APN_UNREACHABLE: return "Unreachable";
    case LM_APN_WIFI: return "Wifi";
    case LM_APN_2G: return "2G";
    case LM_APN_3G: return "3G";
    case LM_APN_4G: return "4G";
    default: return "Unknown";
  }
}

std::string LMApnManager::GetCarrierName() {
  if (!m_pAdapter) return "Unknown";
  switch (m_pAdapter->GetCarrier()) {
    case LM_CARRIER_CHINA_MOBILE: return "China Mobile";
    case LM_CARRIER_CHINA_UNICOM: return "China Unicom";
    case LM_CARRIER_CHINA_TELECOM: return "China Telecom";
    case LM_CARRIER_CHINA_TIETONG: return "China Tietong";
    default: return "Unknown";
  }
}

std::string LMApnManager::GetSSID() {
  if (!m_pAdapter) return "Unknown";
  if (m_strSSID.empty()) m_strSSID = m_pAdapter->GetSSID();
  return m_strSSID;
}

std::string LMApnManager::GetBSSID() {
  if (!m_pAdapter) return "UnknownBSSID";
  if (m_strBSSID.empty()) m_strBSSID = m_pAdapter->GetBSSID();
  return m_strBSSID;
}

void LMApnManager::AddObserver(IApnObserver* observer) {
  if (observer) m_observers.insert(observer);
}

void LMApnManager::RemoveObserver(IApnObserver* observer) { m_observers.erase(observer); }

void LMApnManager::OnApnChanged(int previous, int current) {
  if (!m_pAdapter) return;
  {
    LMAutoLock lock(m_pMutex.get());
    m_nLastApn = previous;
    m_nCurrentApn = current;
  }
  if (previous != current) {
    m_pAdapter->OnNetworkTypeChanged();
    // A switch to Wi-Fi is passed on only once the reachability check has reported back.
    if (current == LM_APN_WIFI) {
      m_pAdapter->StartReachabilityCheck(kProbeHost);
      return;
    }
  }
  LMAutoLock lock(m_pMutex.get());
  m_bChanged = true;
}

void LMApnManager::OnApnProbed(int) {
  LMAutoLock lock(m_pMutex.get());
  m_bChanged = true;
}

void LMApnManager::DispatchChanges() {
  int last = 0;
  int current = 0;
  {
    LMAutoLock lock(m_pMutex.get());
    if (!m_bChanged) return;
    last = m_nLastApn;
    current = m_nCurrentApn;
    m_nLastApn = m_nCurrentApn;
    m_bChanged = false;
  }
  // A reported change may have moved the device to another access point: the names cached
  // for the old one would key the name cache and the server lists by a network left behind.
  m_strSSID.clear();
  m_strBSSID.clear();
  // Observers run outside the lock; a copy lets one remove itself while being told.
  std::vector<IApnObserver*> observers(m_observers.begin(), m_observers.end());
  for (IApnObserver* o : observers) {
    if (!m_observers.count(o)) continue;
    if (last == current)
      o->OnAccessPointChanged();
    else
      o->OnNetworkChanged(last, current);
  }
}

}  // namespace NOVA
