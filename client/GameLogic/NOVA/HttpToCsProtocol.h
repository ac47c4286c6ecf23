// HttpToCsProtocol: carries a CGI request over the directory-server connection instead of
// HTTP. The request data and the session cookie go out in message 15502 (zlib data when the
// configuration asks for compression); the server's answer, a failure or a time-out comes back
// to the CGI's registered handler as the same CGI reply an HTTP request would have produced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "framework/Logic/Behavior.h"

class HttpToCsProtocol : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class HttpToCsProtocol";
  static constexpr uint16_t kMsgId = 15502;
  static constexpr uint8_t kServiceFlag = 155;
  static constexpr int kTimeoutMs = 60000;
  // The rooms of the request's data and cookie fields and of the reply's content.
  static constexpr int kFieldRoom = 10240;
  static constexpr int kContentRoom = 20480;
  // The response code of a request that never left.
  static constexpr int kNotSent = -1;

  // Forgets the requests it sent that are still open.
  ~HttpToCsProtocol() override;

  // Registers the reply id with the message registry and subscribes it at the SDK.
  void registerEvents() override;

  // Sends one request; every outcome reaches the CGI's handler as a CGI reply. Data or a
  // cookie that does not fit its field is refused at once rather than cut.
  void SendHttpRequestCS(const char* pData, int32_t nLength, uint32_t uCgiId);

  // The server's answer (with a body), or the failure or time-out of a request (without).
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override;

  // Requests this bridge sent and that are not yet answered.
  size_t PendingCount() const;

private:
  struct Pending {
    uint32_t cgiId = 0;
    const HttpToCsProtocol* sender = nullptr;
  };
  // Each request sent and not yet answered, by the message's sequence number. Shared by the
  // bridges of all unit managers: the answer or time-out reaches the bridge of the manager that is
  // current then, which need not be the sender's. What a bridge sent goes with it.
  static std::map<uint32_t, Pending>& PendingRequests();
};
