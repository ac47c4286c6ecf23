// The local event bus: subscriptions, deferred changes, synchronous and queued delivery.
#include "framework/Event/EventManager.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "framework/Event/Delegate.h"

CEventManager* CEventManager::GetInstancePtr() {
  // Never destroyed: handlers unsubscribe from their destructors, also during static teardown.
  static CEventManager* s_pInstance = new CEventManager();
  return s_pInstance;
}

CEventManager::CEventManager() : m_nInsertPos(0), m_bDraining(false) {}

CEventManager::~CEventManager() = default;

int CEventManager::RegisterEvent(int nEventID, int nHandlerID, IDelegate* pDelegate) {
  if (pDelegate == nullptr || nEventID == 0) return -1;
  if (isBeingDelivered(nEventID)) {
    deferChange(nEventID, nHandlerID, pDelegate);
    return 0;
  }
  auto it = m_mapEvents.find(nEventID);
  const bool newId = it == m_mapEvents.end();
  if (newId) it = m_mapEvents.emplace(nEventID, DelegateMap()).first;
  it->second[nHandlerID].reset(pDelegate);
  if (newId) rebuildIndex();
  return nHandlerID;
}

bool CEventManager::isBeingDelivered(int nEventID) const {
  return std::find(m_vecDelivering.begin(), m_vecDelivering.end(), nEventID) != m_vecDelivering.end();
}

namespace {

uint32_t IndexHash(int nEventID, int shift) {
  return static_cast<uint32_t>(static_cast<uint32_t>(nEventID) * 2654435761u) >> shift;
}

}  // namespace

void CEventManager::rebuildIndex() {
  // At least twice as many slots as ids, so a probe ends at a free slot soon.
  size_t size = 8;
  int bits = 3;
  while (size < m_mapEvents.size() * 2) {
    size *= 2;
    ++bits;
  }
  m_vecIndex.assign(size, IndexSlot{0, nullptr});
  m_nIndexShift = 32 - bits;
  for (auto& entry : m_mapEvents) {
    uint32_t slot = IndexHash(entry.first, m_nIndexShift);
    while (m_vecIndex[slot].nEventID != 0) slot = (slot + 1) & static_cast<uint32_t>(size - 1);
    m_vecIndex[slot] = IndexSlot{entry.first, &entry.second};
  }
}

CEventManager::DelegateMap* CEventManager::findDelegates(int nEventID) const {
  if (m_vecIndex.empty()) return nullptr;
  const uint32_t mask = static_cast<uint32_t>(m_vecIndex.size() - 1);
  for (uint32_t slot = IndexHash(nEventID, m_nIndexShift);; slot = (slot + 1) & mask) {
    const IndexSlot& s = m_vecIndex[slot];
    if (s.nEventID == nEventID) return s.pDelegates;
    if (s.nEventID == 0) return nullptr;
  }
}

void CEventManager::UnRegisterEvent(int nHandlerID, int nEventID) {
  if (nEventID == 0) return;
  if (isBeingDelivered(nEventID)) {
    deferChange(nEventID, nHandlerID, nullptr);
    return;
  }
  auto it = m_mapEvents.find(nEventID);
  if (it == m_mapEvents.end()) return;
  it->second.erase(nHandlerID);
  if (!it->second.empty()) return;
  m_mapEvents.erase(it);
  rebuildIndex();
}

void CEventManager::deferChange(int nEventID, int nHandlerID, IDelegate* pDelegate) {
  // The last request for a key during one delivery wins; a delegate it replaces is deleted.
  m_mapDeferred[nEventID][nHandlerID].reset(pDelegate);
}

bool CEventManager::hasDeferredRemoval(int nEventID, int nHandlerID) const {
  auto it = m_mapDeferred.find(nEventID);
  if (it == m_mapDeferred.end()) return false;
  auto entry = it->second.find(nHandlerID);
  return entry != it->second.end() && entry->second == nullptr;
}

void CEventManager::SendEvent(int nEventID, LMFramework::LMEventParam* pParam) {
  if (nEventID == 0) return;
  deliver(nEventID, pParam);
}

void CEventManager::DispatchEvent(int nEventID, LMFramework::LMEventParam* pParam) { SendEvent(nEventID, pParam); }

void CEventManager::PostEvent(int nEventID, LMFramework::LMEventParam* pParam) {
  if (nEventID == 0) return;
  if (IsDelivering()) {
    PendingEvent entry{nEventID, std::unique_ptr<LMFramework::LMEventParam>(pParam ? pParam->Clone() : nullptr)};
    auto pos = m_listPending.begin();
    std::advance(pos, std::min(m_nInsertPos, m_listPending.size()));
    m_listPending.insert(pos, std::move(entry));
    ++m_nInsertPos;
    return;
  }
  m_nInsertPos = 0;
  deliver(nEventID, pParam);
}

void CEventManager::deliver(int nEventID, LMFramework::LMEventParam* pParam) {
  m_vecDelivering.push_back(nEventID);

  // While the id is being delivered its delegate map does not change (changes are deferred),
  // so the walk's iterators stay valid through nested deliveries of any id; the map itself
  // is a node of m_mapEvents that stays where it is while other ids come and go.
  if (DelegateMap* delegates = findDelegates(nEventID)) {
    // The usual lone subscriber is called without stepping a tree iterator.
    const bool lone = delegates->size() == 1;
    for (auto cur = delegates->begin(); cur != delegates->end();) {
      auto entry = lone ? cur : cur++;
      if (!(!m_mapDeferred.empty() && hasDeferredRemoval(nEventID, entry->first)) && entry->second) {
        entry->second->call(nEventID, pParam);
      }
      if (lone) break;
    }
  }

  m_vecDelivering.pop_back();
  // The outermost delivery of the id applies what was deferred for it.
  if (!m_mapDeferred.empty() && !isBeingDelivered(nEventID)) applyDeferred(nEventID);
  // Events posted during a delivery follow it at once, also when it was a send.
  if (m_vecDelivering.empty() && !m_bDraining && !m_listPending.empty()) drainPending();
}

void CEventManager::applyDeferred(int nEventID) {
  auto it = m_mapDeferred.find(nEventID);
  if (it == m_mapDeferred.end()) return;
  DelegateMap changes = std::move(it->second);
  m_mapDeferred.erase(it);
  // The id is idle now, so these take effect at once, in ascending key.
  for (auto& change : changes) {
    if (change.second) {
      RegisterEvent(nEventID, change.first, change.second.release());
    } else {
      UnRegisterEvent(change.first, nEventID);
    }
  }
}

void CEventManager::drainPending() {
  m_bDraining = true;
  while (!m_listPending.empty()) {
    // The entry stays at the front while it is delivered; what it posts goes right behind it.
    m_nInsertPos = 1;
    PendingEvent& front = m_listPending.front();
    deliver(front.nEventID, front.pParam.get());
    m_listPending.pop_front();
  }
  m_nInsertPos = 0;
  m_bDraining = false;
}

bool CEventManager::HasEvent(int nEventID) const { return m_mapEvents.count(nEventID) != 0; }

size_t CEventManager::GetSubscriberCount(int nEventID) const {
  auto it = m_mapEvents.find(nEventID);
  return it == m_mapEvents.end() ? 0 : it->second.size();
}
