// The window/server event manager: the handler table, names, synchronous sends and the queue
// that the frame delivers.
#include "framework/Event/LMEventManager.h"

#include <atomic>
#include <utility>

#include "framework/Event/LMEventHandler.h"

namespace LMFramework {

namespace {

// Process-wide, so a handle kept from an earlier manager never matches a later registration.
std::atomic<uint32_t> g_uNextSerial{1};

uint32_t TakeSerial() {
  uint32_t uSerial = g_uNextSerial.fetch_add(1);
  if (uSerial == 0) uSerial = g_uNextSerial.fetch_add(1);  // 0 marks the special handles
  return uSerial;
}

}  // namespace

LMEventManager::LMEventManager()
    : m_vecHandlers(kReservedSlots, nullptr), m_vecSerials(kReservedSlots, 0), m_mutex(NOVA::LMMutex::kRecursive) {}

LMEventManager::~LMEventManager() {
  NOVA::LMAutoLock lock(m_mutex);
  m_vecHandlers.clear();
  m_vecSerials.clear();
  m_mapNames.clear();
  m_listQueue.clear();
}

LMEventHandle LMEventManager::RegisterHandler(LMEventHandler* pHandler, const std::string& strName) {
  if (pHandler == nullptr) return LMEventHandle::None();
  NOVA::LMAutoLock lock(m_mutex);
  if (!strName.empty()) m_mapNames[strName] = pHandler;
  size_t nIndex = 0;
  while (nIndex < m_vecHandlers.size() && m_vecHandlers[nIndex] != nullptr) ++nIndex;
  if (nIndex == m_vecHandlers.size()) {
    m_vecHandlers.push_back(nullptr);
    m_vecSerials.push_back(0);
  }
  m_vecHandlers[nIndex] = pHandler;
  m_vecSerials[nIndex] = TakeSerial();
  LMEventHandle handle;
  handle.pHandler = pHandler;
  handle.nIndex = static_cast<int>(nIndex);
  handle.uSerial = m_vecSerials[nIndex];
  return handle;
}

bool LMEventManager::UnRegisterHandler(const LMEventHandle& handle, const std::string& strName) {
  if (handle.isNone()) return false;
  NOVA::LMAutoLock lock(m_mutex);
  bool bFreed = false;
  if (findTarget(handle) != nullptr) {
    m_vecHandlers[static_cast<size_t>(handle.nIndex)] = nullptr;
    m_vecSerials[static_cast<size_t>(handle.nIndex)] = 0;
    bFreed = true;
  }
  // Only the handler's own entry: the name may have passed to a newer handler meanwhile.
  if (!strName.empty()) {
    auto it = m_mapNames.find(strName);
    if (it != m_mapNames.end() && it->second == handle.pHandler) m_mapNames.erase(it);
  }
  return bFreed;
}

void LMEventManager::ForgetHandler(const LMEventHandler* pHandler) {
  if (pHandler == nullptr) return;
  NOVA::LMAutoLock lock(m_mutex);
  for (size_t i = 0; i < m_vecHandlers.size(); ++i) {
    if (m_vecHandlers[i] == pHandler) {
      m_vecHandlers[i] = nullptr;
      m_vecSerials[i] = 0;
    }
  }
  for (auto it = m_mapNames.begin(); it != m_mapNames.end();) {
    it = (it->second == pHandler) ? m_mapNames.erase(it) : std::next(it);
  }
}

LMEventHandle LMEventManager::GetHandlerByName(const std::string& strName) {
  // Locked although the program looks names up on the main thread only: a worker that posts
  // by name must not read the map while it changes.
  NOVA::LMAutoLock lock(m_mutex);
  auto it = m_mapNames.find(strName);
  if (it == m_mapNames.end() || it->second == nullptr) return LMEventHandle::None();
  return it->second->getHandle();
}

LMEventHandler* LMEventManager::findTarget(const LMEventHandle& handle) const {
  if (handle.pHandler == nullptr || handle.nIndex < 0) return nullptr;
  const auto nIndex = static_cast<size_t>(handle.nIndex);
  if (nIndex >= m_vecHandlers.size()) return nullptr;
  if (m_vecHandlers[nIndex] != handle.pHandler || m_vecSerials[nIndex] != handle.uSerial) return nullptr;
  return m_vecHandlers[nIndex];
}

void LMEventManager::deliver(int nType, int nEventID, LMEventParam* pParam, const LMEventHandle& target,
                             const LMEventHandle& sender) {
  if (target.isAll()) {
    // Size and slots are read afresh each step: a handler may register or leave meanwhile.
    for (size_t i = 0; i < m_vecHandlers.size(); ++i) {
      LMEventHandler* pHandler = m_vecHandlers[i];
      if (pHandler) pHandler->EventProc(nType, nEventID, pParam, sender);
    }
    return;
  }
  if (LMEventHandler* pHandler = findTarget(target)) pHandler->EventProc(nType, nEventID, pParam, sender);
}

bool LMEventManager::SendEventToHandler(int nType, int nEventID, LMEventParam* pParam, const LMEventHandle& target,
                                        const LMEventHandle& sender) {
  if (target.isNone()) return false;
  NOVA::LMAutoLock lock(m_mutex);
  if (target.isAll()) {
    deliver(nType, nEventID, pParam, target, sender);
    return true;
  }
  LMEventHandler* pHandler = findTarget(target);
  if (pHandler == nullptr) return false;
  return pHandler->EventProc(nType, nEventID, pParam, sender);
}

bool LMEventManager::PostEventToHandler(int nType, int nEventID, LMEventParam* pParam, const LMEventHandle& target,
                                        const LMEventHandle& sender) {
  if (target.isNone()) return false;
  QueuedEvent entry{nType, nEventID, std::unique_ptr<LMEventParam>(pParam ? pParam->Clone() : nullptr), target, sender};
  NOVA::LMAutoLock lock(m_mutex);
  m_listQueue.push_back(std::move(entry));
  return true;
}

bool LMEventManager::DispatchQueuedEvents() {
  std::list<QueuedEvent> listDue;
  {
    NOVA::LMAutoLock lock(m_mutex);
    listDue.swap(m_listQueue);
  }
  if (listDue.empty()) return false;
  // Not under the mutex: a worker posting meanwhile is never held up by the handlers.
  while (!listDue.empty()) {
    QueuedEvent entry = std::move(listDue.front());
    listDue.pop_front();
    deliver(entry.nType, entry.nEventID, entry.pParam.get(), entry.target, entry.sender);
  }
  return true;
}

size_t LMEventManager::GetQueuedCount() {
  NOVA::LMAutoLock lock(m_mutex);
  return m_listQueue.size();
}

}  // namespace LMFramework
