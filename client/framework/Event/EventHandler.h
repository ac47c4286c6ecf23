// The subscriber base of the local event bus: a handler key and the record of its
// subscriptions, all removed when the handler goes.
#pragma once

#include <map>

#include "framework/Event/Delegate.h"
#include "framework/Event/EventManager.h"

class IEventHandler {
public:
  // Takes the bus and the next handler key. Keys grow with construction order, and the
  // subscribers of one event are called in ascending key order.
  IEventHandler();
  IEventHandler(const IEventHandler&) = delete;
  IEventHandler& operator=(const IEventHandler&) = delete;
  // Unsubscribes every recorded event.
  virtual ~IEventHandler();

  int getHandlerID() const { return m_nHandlerID; }
  // Records that this handler subscribed nEventID on its bus.
  void addRegisteredEvent(int nEventID);
  // Unsubscribes every recorded event and empties the record.
  void unRegisterAllEvents();
  bool isRegisteredEvent(int nEventID) const { return m_mapRegistered.count(nEventID) != 0; }

  // Subscribes pObject's member function to nEventID under this handler's key. -1 for a null
  // object or a null member function, else 0 (also when the bus defers the subscription because
  // nEventID is being delivered). A second subscription of the same id replaces the first.
  // nFlag is accepted for callers that pass one; no value changes the subscription.
  template <class TObject, class TClass, class R>
  int subscribeEvent(int nEventID, TObject* pObject, R (TClass::*pfnHandler)(int, LMFramework::LMEventParam*),
                     int nFlag = 0) {
    (void)nFlag;
    if (pObject == nullptr || pfnHandler == nullptr) return -1;
    auto* pDelegate = new CDelegate<TClass, R>(static_cast<TClass*>(pObject), pfnHandler);
    addRegisteredEvent(nEventID);
    // The bus takes the delegate, or deletes nothing and refuses it for id 0.
    if (m_pEventManager->RegisterEvent(nEventID, m_nHandlerID, pDelegate) == -1) delete pDelegate;
    return 0;
  }

  // The key the next handler will take. Test hooks: the counter is process-wide.
  static int peekNextHandlerKey();
  // A negative key restarts the counter at 0.
  static void setNextHandlerKey(int nKey);

protected:
  CEventManager* m_pEventManager;

private:
  int m_nHandlerID;
  std::map<int, CEventManager*> m_mapRegistered;
};
