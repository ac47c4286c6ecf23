// The usual subscriber base of behaviours, recipients and controllers: local-event subscriber
// with an owner to raise events through.
#pragma once

#include <string>

#include "framework/Event/EventHandler.h"
#include "framework/Event/LocalEventSender.h"

namespace LMFramework {

class CLocalEventHandler : public IEventHandler {
public:
  CLocalEventHandler() = default;
  ~CLocalEventHandler() override = default;

  virtual void setLocalEventSender(ILocalEventSender* pSender) { m_pLocalEventSender = pSender; }
  // A window/server event offered to the handler; false means consumed. The base consumes
  // nothing.
  virtual bool onEvent(int nType, int nEventID, LMEventParam* pParam);
  // Subclasses subscribe their events here (subscribeEvent).
  virtual void registerEvents() {}
  // Unsubscribes every recorded event.
  virtual void onClear() { unRegisterAllEvents(); }

  // Forward to the sender when one is set; true in any case.
  bool sendLocalEvent(int nEventID, LMEventParam* pParam);
  bool sendGlobalEvent(int nType, int nEventID, LMEventParam* pParam, const std::string& strTarget);

  ILocalEventSender* getLocalEventSender() const { return m_pLocalEventSender; }

protected:
  ILocalEventSender* m_pLocalEventSender = nullptr;
};

}  // namespace LMFramework
