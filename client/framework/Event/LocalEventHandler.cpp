// The local-event handler base: the default event hook and forwarding to the owner.
#include "framework/Event/LocalEventHandler.h"

namespace LMFramework {

bool CLocalEventHandler::onEvent(int nType, int nEventID, LMEventParam* pParam) {
  (void)nType;
  (void)nEventID;
  (void)pParam;
  return true;
}

bool CLocalEventHandler::sendLocalEvent(int nEventID, LMEventParam* pParam) {
  if (m_pLocalEventSender) m_pLocalEventSender->sendLocalEvent(nEventID, pParam);
  return true;
}

bool CLocalEventHandler::sendGlobalEvent(int nType, int nEventID, LMEventParam* pParam, const std::string& strTarget) {
  if (m_pLocalEventSender) m_pLocalEventSender->sendGlobalEvent(nType, nEventID, pParam, strTarget);
  return true;
}

}  // namespace LMFramework
