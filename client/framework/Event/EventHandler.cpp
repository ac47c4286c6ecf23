// The subscriber base: handler keys from the process-wide counter and the subscription record.
#include "framework/Event/EventHandler.h"

#include <climits>

namespace {

// Main thread only, like the bus itself.
int g_nNextHandlerKey = 0;

int TakeHandlerKey() {
  const int nKey = g_nNextHandlerKey;
  g_nNextHandlerKey = (nKey == INT_MAX) ? 0 : nKey + 1;
  return nKey;
}

}  // namespace

IEventHandler::IEventHandler() : m_pEventManager(CEventManager::GetInstancePtr()), m_nHandlerID(TakeHandlerKey()) {}

IEventHandler::~IEventHandler() { unRegisterAllEvents(); }

void IEventHandler::addRegisteredEvent(int nEventID) { m_mapRegistered[nEventID] = m_pEventManager; }

void IEventHandler::unRegisterAllEvents() {
  // Taken out first: an unsubscription never calls back into this handler, but the record must
  // be empty even if it did.
  std::map<int, CEventManager*> mapRegistered;
  mapRegistered.swap(m_mapRegistered);
  for (const auto& entry : mapRegistered) {
    if (entry.second) entry.second->UnRegisterEvent(m_nHandlerID, entry.first);
  }
}

int IEventHandler::peekNextHandlerKey() { return g_nNextHandlerKey; }

void IEventHandler::setNextHandlerKey(int nKey) { g_nNextHandlerKey = nKey < 0 ? 0 : nKey; }
