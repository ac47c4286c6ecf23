// A named receiver of window/server events, registered with the window/server event manager.
#pragma once

#include <string>

#include "framework/Event/LMEventHandle.h"
#include "framework/Event/Param/LMEventParam.h"

namespace LMFramework {

class LMEventHandler {
public:
  // With bRegisterNow the handler registers at once under the empty name; an owner that wants
  // a name sets it and calls reRegister.
  explicit LMEventHandler(bool bRegisterNow = false);
  LMEventHandler(const LMEventHandler&) = delete;
  LMEventHandler& operator=(const LMEventHandler&) = delete;
  // Unregisters while the manager still exists.
  virtual ~LMEventHandler();

  // The event procedure: true for an event handled. Overrides handle theirs and call the base
  // for the rest; the base handles nothing.
  virtual bool EventProc(int nType, int nEventID, LMEventParam* pParam, LMEventHandle sender);
  // Subclasses that also take part in the local event bus subscribe their local events here;
  // the owner calls it right after construction.
  virtual void init() {}

  // SendEventToHandler with this handler's own handle as sender; false without a manager.
  bool sendEvent(int nType, int nEventID, LMEventParam* pParam, const LMEventHandle& target);
  // Registers again under the current name, keeping the new handle.
  void reRegister();
  // Registers again only when the manager does not map the name to this handler (a handler that
  // outlives its manager, made before it or made anew).
  void ensureRegistered();
  // Unregisters; the own handle becomes (0, 0).
  void unRegister();

  void setName(const std::string& strName) { m_strName = strName; }
  const std::string& getName() const { return m_strName; }
  const LMEventHandle& getHandle() const { return m_handle; }
  // For owners that register the handler themselves with RegisterHandler.
  void setHandle(const LMEventHandle& handle) { m_handle = handle; }

protected:
  std::string m_strName;
  LMEventHandle m_handle;
};

}  // namespace LMFramework
