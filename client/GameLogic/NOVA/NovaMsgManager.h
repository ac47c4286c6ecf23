// The game side's registry of server messages: which behaviour handles a server message id
// and which one the reply of a CGI request id. The SDK event handler and the HTTP-to-CS bridge
// hand every such message here; unregistered ids are logged and dropped. The registry neither
// subscribes ids at the SDK nor sends: a behaviour registers here, then subscribes the id
// through the game service. Handlers are not owned and stay registered until clearHandlers.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class NovaMsgHandler;

namespace NOVA {
class CMsgHead;
class CUnknowMsgPara;
}  // namespace NOVA

class NovaMsgManager {
public:
  // The registry, made on first call and kept to the exit.
  static NovaMsgManager* GetInstance();

  // The last registration of an id wins; a null handler is ignored.
  void registerMsgHandler(int nMsgId, NovaMsgHandler* pHandler);
  void registerCgiHandler(int nCgiId, NovaMsgHandler* pHandler);
  // Empties both maps; the unit manager's exit does this after its units left.
  void clearHandlers();

  NovaMsgHandler* findMsgHandler(int nMsgId) const;
  NovaMsgHandler* findCgiHandler(int nCgiId) const;

  // A server message: a null head or a body whose length is 0 or less is logged and dropped; a
  // null body (a failed or timed-out request) is delivered as null.
  virtual void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg);
  // A CGI reply with the tag of its request (0 for none), passed on unchanged.
  virtual void OnCgiRsp(int nCgiId, uint32_t uRequestTag, int bSuccess, int nResponseCode,
                        const std::string& strResponse);

protected:
  NovaMsgManager() = default;
  ~NovaMsgManager() = default;

private:
  std::map<int, NovaMsgHandler*> m_mapMsgHandlers;
  std::map<int, NovaMsgHandler*> m_mapCgiHandlers;
};
