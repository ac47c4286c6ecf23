// The CGI transaction.
#include "sdk/Transaction/OtherTransaction/CgiTransaction.h"

#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kCgiTransactionTag = "NOVA::CGI_REQ";
constexpr int kCgiClient = 1;
constexpr int kCgiConnectTimeoutSec = 60;

}  // namespace

void CCgiTransaction::SendCgiRequest(int cgiId, const std::string& url, const std::string& requestData, int requestType,
                                     int timeoutSec, bool httpsCompatible, uint32_t requestTag) {
  NOVA_LOG(LOG_EVENT, kCgiTransactionTag,
           "SendCgiRequset index:%d, url:%s, reqData:%s, httpsCompatible: %d,requestType=%d,timeOut=%d.", cgiId,
           MaskSecretValues(url).c_str(), MaskSecretValues(requestData).c_str(), httpsCompatible ? 1 : 0, requestType,
           timeoutSec);
  CurlHttpRequest request;
  request.nIndex = cgiId;
  request.uTag = requestTag;
  request.nTaskType = requestType;
  request.strPostData = requestData;
  request.nConnectTimeoutSec = kCgiConnectTimeoutSec;
  request.nTimeoutSec = timeoutSec;
  // The gateway reads the caller's URL as it stands, scheme included.
  request.strUrl = httpsCompatible ? m_strGatePrefix + url : url;
  // A client that is not running drops the request; no reply will come.
  CCurlHttpManager::GetInstance()->SendCgiReq(kCgiClient, request, this);
}

void CCgiTransaction::OnCurlHttpResponse(const CurlHttpResponse* response) {
  NOVA_LOG(LOG_DEBUG, kCgiTransactionTag, "OnCurlHttpResponse called.");
  if (response == nullptr) {
    ReportMissingHttpResponse("CgiTransaction_curl_response_null.");
    NOVA_LOG(LOG_EVENT, kCgiTransactionTag, "OnCurlHttpResponse lpStResponse null.");
    return;
  }
  response->ReportToMonitor();
  NOVA_LOG(LOG_EVENT, kCgiTransactionTag, "OnCurlHttpResponse index:%d, rspCode:%d, rspData:%s.",
           response->m_request.nIndex, response->m_nRspCode, MaskSecretValues(response->m_strRspData).c_str());
  if (INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler()) {
    handler->OnCgiRsp(response->m_request.nIndex, response->m_request.uTag, response->m_bSuccess, response->m_nRspCode,
                      response->m_strRspData);
  }
}

}  // namespace NOVA
