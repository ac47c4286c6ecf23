// The daily reward mission transaction.
#include "sdk/Transaction/OtherTransaction/DailyRewardMissionTransaction.h"

#include <rapidjson/document.h>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/JsonObject.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"
#include "sdk/Transaction/OtherTransaction/AppCgiUrl.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kDailyRewardMissionTransactionTag = "NOVA::DAILYREWARD_MISSION";
constexpr int kMissionClient = 1;
constexpr int kMissionIndex = 8;
constexpr int kDailyRewardConnectTimeoutSec = 60;

}  // namespace

bool ReadDailyRewardReply(const std::string& body, DailyRewardReply* reply) {
  *reply = DailyRewardReply();
  rapidjson::Document doc;
  if (!ParseJsonObject(body.data(), body.size(), &doc)) return false;
  JsonInt(doc, "result", &reply->nResult);
  JsonString(doc, "resultstr", &reply->strResult);
  JsonUint(doc, "uin", &reply->dwUin);
  JsonInt(doc, "RewardGotStatus", &reply->nRewardGotStatus);
  return true;
}

void CDailyRewardMissionTransaction::SendDailyRewardMission(uint32_t timeoutSec) {
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const LoginResult& login = data->m_loginResult;
  CurlHttpRequest request;
  request.nIndex = kMissionIndex;
  request.nTaskType = CURL_TASK_POST;
  request.nConnectTimeoutSec = kDailyRewardConnectTimeoutSec;
  request.nTimeoutSec = static_cast<int32_t>(timeoutSec);
  request.strUrl = AppCgiBaseUrl() + "/cgi-bin/CommonMobileCGI/Common_ReloginMission";
  request.strPostData = "AccountType=" + std::to_string(login.nAccountType) + "&uin=" + std::to_string(login.dwUin) +
                        "&skey=" + PercentEncode(login.strAccountTexts[7]) +
                        "&ClientType=" + std::to_string(data->m_userInfo.dwClientType);
  NOVA_LOG(LOG_EVENT, kDailyRewardMissionTransactionTag, "SendDailyRewardMission url is: %s, postData is: %s.",
           request.strUrl.c_str(), MaskSecretValues(request.strPostData).c_str());
  CCurlHttpManager::GetInstance()->SendCgiReq(kMissionClient, request, this);
}

void CDailyRewardMissionTransaction::OnCurlHttpResponse(const CurlHttpResponse* response) {
  if (response == nullptr) {
    ReportMissingHttpResponse("DailyRewardMissionTransaction_curl_response_null.");
    NOVA_LOG(LOG_DEBUG, kDailyRewardMissionTransactionTag, "HTTP response is NULL.");
    return;
  }
  response->ReportToMonitor();
  if (!response->m_bSuccess) {
    NOVA_LOG(LOG_DEBUG, kDailyRewardMissionTransactionTag, "HTTP response is error: %s.",
             response->m_strErrorMsg.c_str());
    return;
  }
  NOVA_LOG(LOG_EVENT, kDailyRewardMissionTransactionTag, "HTTP response is success.");
  if (response->m_strRspData.empty()) {
    NOVA_LOG(LOG_EVENT, kDailyRewardMissionTransactionTag, "HTTP response data is empty.");
    return;
  }
  DailyRewardReply reply;
  if (!ReadDailyRewardReply(response->m_strRspData, &reply)) {
    NOVA_LOG(LOG_EVENT, kDailyRewardMissionTransactionTag, "HTTP response data parse Error.");
  }
  if (INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler()) {
    handler->OnDailyRewardMissionRsp(reply.nResult, reply.dwUin, reply.nRewardGotStatus, reply.strResult);
  }
}

}  // namespace NOVA
