// A named window/server event handler: registration with the manager and its own sends.
#include "framework/Event/LMEventHandler.h"

#include "framework/Event/LMEventManager.h"

namespace LMFramework {

LMEventHandler::LMEventHandler(bool bRegisterNow) {
  if (!bRegisterNow) return;
  // m_strName is still empty here, so the handler gets a slot but no name that GetHandlerByName
  // could find.
  if (LMEventManager* pManager = LMEventManager::GetInstancePtr())
    m_handle = pManager->RegisterHandler(this, m_strName);
}

LMEventHandler::~LMEventHandler() {
  LMEventManager* pManager = LMEventManager::GetInstancePtr();
  if (pManager == nullptr) return;
  pManager->UnRegisterHandler(m_handle, m_strName);
  // Also names of earlier registrations (reRegister keeps them while the handler lives).
  pManager->ForgetHandler(this);
}

bool LMEventHandler::EventProc(int nType, int nEventID, LMEventParam* pParam, LMEventHandle sender) {
  (void)nType;
  (void)nEventID;
  (void)pParam;
  (void)sender;
  return false;
}

bool LMEventHandler::sendEvent(int nType, int nEventID, LMEventParam* pParam, const LMEventHandle& target) {
  LMEventManager* pManager = LMEventManager::GetInstancePtr();
  if (pManager == nullptr) return false;
  // False can mean no manager, a target that has gone, or an EventProc that did not handle the
  // event.
  return pManager->SendEventToHandler(nType, nEventID, pParam, target, m_handle);
}

void LMEventHandler::reRegister() {
  LMEventManager* pManager = LMEventManager::GetInstancePtr();
  if (pManager == nullptr) return;
  // The empty name leaves the name map alone, so earlier names still lead here. Freeing the slot
  // first lets RegisterHandler reuse it, but under a new serial: handles others kept from before
  // no longer match.
  pManager->UnRegisterHandler(m_handle, std::string());
  m_handle = pManager->RegisterHandler(this, m_strName);
}

void LMEventHandler::ensureRegistered() {
  LMEventManager* pManager = LMEventManager::GetInstancePtr();
  // An empty name is never mapped, so an unnamed handler registers again on every call.
  if (pManager && pManager->GetHandlerByName(m_strName).pHandler != this) reRegister();
}

void LMEventHandler::unRegister() {
  if (LMEventManager* pManager = LMEventManager::GetInstancePtr()) pManager->UnRegisterHandler(m_handle, m_strName);
  // A lookup through an earlier name still mapped here now yields (0, 0).
  m_handle = LMEventHandle::None();
}

}  // namespace LMFramework
