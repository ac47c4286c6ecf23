// The message registry.
#include "GameLogic/NOVA/NovaMsgManager.h"

#include "framework/Logic/NovaMsgHandler.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace {

// The registry's object: the constructor and destructor stay the class's own.
class RegistryInstance : public NovaMsgManager {};

NovaMsgHandler* Find(const std::map<int, NovaMsgHandler*>& handlers, int id) {
  // Uses find because indexing a missing id would insert a null entry.
  const auto it = handlers.find(id);
  return it == handlers.end() ? nullptr : it->second;
}

// A null handler is not stored: delivering to it could only fail.
void Store(std::map<int, NovaMsgHandler*>& handlers, int id, NovaMsgHandler* handler) {
  // Indexing overwrites, so registering an id again replaces its handler, while a null leaves an
  // earlier registration in place.
  if (handler != nullptr) handlers[id] = handler;
}

}  // namespace

NovaMsgManager* NovaMsgManager::GetInstance() {
  static RegistryInstance s_registry;
  return &s_registry;
}

void NovaMsgManager::registerMsgHandler(int nMsgId, NovaMsgHandler* pHandler) {
  Store(m_mapMsgHandlers, nMsgId, pHandler);
}

void NovaMsgManager::registerCgiHandler(int nCgiId, NovaMsgHandler* pHandler) {
  Store(m_mapCgiHandlers, nCgiId, pHandler);
}

void NovaMsgManager::clearHandlers() {
  m_mapMsgHandlers.clear();
  m_mapCgiHandlers.clear();
}

NovaMsgHandler* NovaMsgManager::findMsgHandler(int nMsgId) const { return Find(m_mapMsgHandlers, nMsgId); }

NovaMsgHandler* NovaMsgManager::findCgiHandler(int nCgiId) const { return Find(m_mapCgiHandlers, nCgiId); }

void NovaMsgManager::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  // The head is tested first because the message id that picks the handler is read from it.
  if (pMsgHead == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "[OnRecvMsg]: pMsgHead  error, nResult=%d", nResult);
    return;
  }
  // A null body passes this test, so a handler must check pMsg before reading it.
  if (pMsg != nullptr && pMsg->GetLength() <= 0) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "[OnRecvMsg]: pMsg error, m_shDecodeLen=%d", static_cast<int>(pMsg->GetLength()));
    return;
  }
  const int msgId = static_cast<int>(pMsgHead->shMsgID);
  // The pointer is copied out of the map before the call and no iterator is held, so a handler may
  // register or clear handlers while it runs.
  if (NovaMsgHandler* handler = findMsgHandler(msgId)) {
    handler->OnRecvMsg(nResult, pMsgHead, pMsg);
    return;
  }
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s  cmd:%d nResult:%d", "NovaMsgManager::OnRecvMsg", msgId, nResult);
}

void NovaMsgManager::OnCgiRsp(int nCgiId, uint32_t uRequestTag, int bSuccess, int nResponseCode,
                              const std::string& strResponse) {
  // CGI ids have their own map, so the same number can be a message id and a CGI id with different
  // handlers. bSuccess is not looked at here: a failed reply reaches the handler too, which has to
  // test it.
  if (NovaMsgHandler* handler = findCgiHandler(nCgiId)) {
    handler->OnCgiRspOfRequest(nCgiId, uRequestTag, bSuccess, nResponseCode, strResponse);
    return;
  }
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s  index:%d nResult:%d", "NovaMsgManager::OnCgiRsp", nCgiId, nResponseCode);
}
