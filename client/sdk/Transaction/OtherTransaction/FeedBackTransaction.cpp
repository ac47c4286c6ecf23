// The feedback transaction.
#include "sdk/Transaction/OtherTransaction/FeedBackTransaction.h"

#include <string>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogSecret.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"
#include "sdk/Transaction/OtherTransaction/AppCgiUrl.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kFeedBackTransactionTag = "NOVA::FEED_BACK";
constexpr int kFeedbackClient = 2;
constexpr int kFeedbackIndex = 7;
constexpr int kFeedBackConnectTimeoutSec = 60;

const char* AccountLine(int accountType) {
  switch (accountType) {
    case 1: return "Natter \n";
    case 2: return "Pingo \n";
    case 3: return "Guest \n";
    case 4: return "Pingo_PC \n";
    default: return "None \n";
  }
}

}  // namespace

std::string CFeedBackTransaction::SupportUrl() { return AppCgiBaseUrl() + "/cgi-bin/support/support_interface"; }

std::string CFeedBackTransaction::BuildPostData(const std::string& content, const std::string& feedbackId,
                                                const std::string& ip, const std::string& info, bool forLog) {
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  LMDeviceInfo* device = LMDeviceInfo::GetInstance();
  const std::string gameId = std::to_string(data->m_userInfo.wGameId);
  const std::string platform = device->GetPlatformName();
  const std::string version = device->GetClientVersion();
  const LoginResult& login = data->m_loginResult;
  const std::string uin = std::to_string(login.dwUin);
  const std::string title = gameId + "_" + platform + "_" + version;
  const std::string text = std::string(AccountLine(login.nAccountType)) + "Uin:" + uin + "\n" +
                           "Openid:" + login.strAccountTexts[0] + "\n" + "Content:" + content + "\n" +
                           "GameVersion:" + version + "\n" + "Platform:" + platform + "\n" + "GameID:" + gameId + "\n";
  // Typed content is encoded so an "&" or "=" in it cannot add or change a field.
  return "pingo=" + uin + "&title=" + PercentEncode(title) +
         "&text=" + (forLog ? LogSecret(text) : PercentEncode(text)) + "&fid=" + PercentEncode(feedbackId) + "&yk=0" +
         "&ip=" + PercentEncode(ip) + "&info=" + PercentEncode(info) +
         "&LoginType=" + std::to_string(login.nAccountType);
}

void CFeedBackTransaction::SendFeedBack(const std::string& content, const std::string& feedbackId,
                                        const std::string& ip, const std::string& info, int timeoutSec) {
  NOVA_LOG(LOG_EVENT, kFeedBackTransactionTag, "SendFeedBack content:%s, fid:%s, ip:%s, info:%s.",
           MaskSecretValues(content).c_str(), feedbackId.c_str(), ip.c_str(), MaskSecretValues(info).c_str());
  CurlHttpRequest request;
  request.nIndex = kFeedbackIndex;
  request.nTaskType = CURL_TASK_POST;
  request.nConnectTimeoutSec = kFeedBackConnectTimeoutSec;
  request.nTimeoutSec = timeoutSec;
  request.strUrl = SupportUrl();
  request.strPostData = BuildPostData(content, feedbackId, ip, info);
  NOVA_LOG(LOG_EVENT, kFeedBackTransactionTag, "SendFeedBack ssContent: %s.",
           MaskSecretValues(BuildPostData(content, feedbackId, ip, info, true)).c_str());
  CCurlHttpManager::GetInstance()->SendCgiReq(kFeedbackClient, request, this);
}

void CFeedBackTransaction::OnCurlHttpResponse(const CurlHttpResponse* response) {
  if (response == nullptr) {
    ReportMissingHttpResponse("FeedBackTransaction_curl_response_null.");
    return;
  }
  response->ReportToMonitor();
  if (INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler()) {
    handler->OnFeedBackRsp(response->m_bSuccess);
  }
}

}  // namespace NOVA
