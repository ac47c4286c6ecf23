// The local event bus: subscriptions, deferred changes, synchronous and queued delivery.
#include "framework/Event/EventManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "framework/Event/Delegate.h"

CEventManager* CEventManager::GetInstancePtr() {
  // Never destroyed: handlers unsubscribe from their destructors, also during static teardown.
  static CEventManager* s_pInstance = new CEventManager();
  return s_pInstance;
}

// Room for a few nested deliveries from the start; a deeper nesting grows it once.
CEventManager::CEventManager() : m_vecDelivering(8, 0), m_nInsertPos(0), m_bDraining(false) {}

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
  if (newId) {
    rebuildIndex();
  } else {
    refreshLone(nEventID);
  }
  return nHandlerID;
}

bool CEventManager::isBeingDelivered(int nEventID) const {
  const auto end = m_vecDelivering.begin() + static_cast<std::ptrdiff_t>(m_nDepth);
  return std::find(m_vecDelivering.begin(), end, nEventID) != end;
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
  m_vecIndex.assign(size, IndexSlot{0, nullptr, nullptr, nullptr});
  m_nIndexShift = 32 - bits;
  m_nIndexMask = static_cast<uint32_t>(size - 1);
  for (auto& entry : m_mapEvents) {
    uint32_t slot = IndexHash(entry.first, m_nIndexShift);
    while (m_vecIndex[slot].nEventID != 0) slot = (slot + 1) & static_cast<uint32_t>(size - 1);
    IDelegate* lone = entry.second.size() == 1 ? entry.second.begin()->second.get() : nullptr;
    m_vecIndex[slot] = IndexSlot{entry.first, lone, lone != nullptr ? lone->invoker() : nullptr, &entry.second};
  }
}

void CEventManager::refreshLone(int nEventID) {
  const uint32_t mask = m_nIndexMask;
  for (uint32_t slot = IndexHash(nEventID, m_nIndexShift);; slot = (slot + 1) & mask) {
    IndexSlot& s = m_vecIndex[slot];
    if (s.nEventID == 0) return;
    if (s.nEventID != nEventID) continue;
    s.pLone = s.pDelegates->size() == 1 ? s.pDelegates->begin()->second.get() : nullptr;
    s.pfnLone = s.pLone != nullptr ? s.pLone->invoker() : nullptr;
    return;
  }
}

inline const CEventManager::IndexSlot* CEventManager::findSlot(int nEventID) const {
  if (m_vecIndex.empty()) return nullptr;
  // Most ids are in their own slot; the others a step or two on.
  uint32_t slot = IndexHash(nEventID, m_nIndexShift);
  const IndexSlot* s = &m_vecIndex[slot];
  while (s->nEventID != nEventID) {
    if (s->nEventID == 0) return nullptr;
    slot = (slot + 1) & m_nIndexMask;
    s = &m_vecIndex[slot];
  }
  return s;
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
  if (!it->second.empty()) {
    refreshLone(nEventID);
    return;
  }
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

// Inline: the sends and posts of an idle bus run it as their own body.
inline void CEventManager::deliver(int nEventID, LMFramework::LMEventParam* pParam) {
  // The usual case: one subscriber, no change waiting and room on the stack of ids being
  // delivered. Its delegate is read from the index slot, before the call (a subscriber that
  // registers a new id rebuilds the index), and called straight away.
  const IndexSlot* slot = findSlot(nEventID);
  IDelegate* const lone = slot != nullptr ? slot->pLone : nullptr;
  const size_t depth = m_nDepth;
  if (lone == nullptr || !m_mapDeferred.empty() || depth == m_vecDelivering.size()) {
    deliverAll(nEventID, pParam);
    return;
  }
  m_vecDelivering[depth] = nEventID;
  m_nDepth = depth + 1;
  slot->pfnLone(lone, nEventID, pParam);
  // Nested deliveries end where they began.
  m_nDepth = depth;
  if (!m_mapDeferred.empty() || (depth == 0 && !m_bDraining && !m_listPending.empty())) {
    finishDelivery(nEventID);
  }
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

void CEventManager::deliverAll(int nEventID, LMFramework::LMEventParam* pParam) {
  const size_t depth = m_nDepth;
  if (depth == m_vecDelivering.size()) {
    m_vecDelivering.push_back(nEventID);
  } else {
    m_vecDelivering[depth] = nEventID;
  }
  m_nDepth = depth + 1;
  // While the id is being delivered its delegate map does not change (changes are deferred),
  // so the walk's iterators stay valid through nested deliveries of any id; the map itself
  // is a node of m_mapEvents that stays where it is while other ids come and go.
  if (const IndexSlot* slot = findSlot(nEventID)) {
    DelegateMap* const delegates = slot->pDelegates;
    for (auto& entry : *delegates) {
      if (!(!m_mapDeferred.empty() && hasDeferredRemoval(nEventID, entry.first)) && entry.second) {
        entry.second->call(nEventID, pParam);
      }
    }
  }
  m_nDepth = depth;
  finishDelivery(nEventID);
}

void CEventManager::finishDelivery(int nEventID) {
  // The outermost delivery of the id applies what was deferred for it.
  if (!m_mapDeferred.empty() && !isBeingDelivered(nEventID)) applyDeferred(nEventID);
  // Events posted during a delivery follow it at once, also when it was a send.
  if (m_nDepth == 0 && !m_bDraining && !m_listPending.empty()) drainPending();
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
