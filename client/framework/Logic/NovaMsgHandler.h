// The receiver of server messages and CGI replies that a behaviour registered by id with the
// game side's message registry.
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {
class CMsgHead;
class CUnknowMsgPara;
}  // namespace NOVA

class NovaMsgHandler {
public:
  // A server message of a registered id: the SDK's result (0 for a normal message), its head
  // and its body undecoded. The body is null for a failed or timed-out request.
  virtual void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) = 0;
  // The reply of a CGI request of a registered id.
  virtual void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) = 0;
  // The same reply with the tag its request was sent with. A handler that keeps several
  // requests of one id in flight overrides this to tell their replies apart; others take it as
  // OnCgiRsp.
  virtual void OnCgiRspOfRequest(int nCgiId, uint32_t uRequestTag, int bSuccess, int nResponseCode,
                                 const std::string& strResponse) {
    (void)uRequestTag;
    OnCgiRsp(nCgiId, bSuccess, nResponseCode, strResponse);
  }

protected:
  ~NovaMsgHandler() = default;
};
