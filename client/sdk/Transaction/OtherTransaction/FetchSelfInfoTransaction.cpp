// The player's own profile after the safe login.
#include "sdk/Transaction/OtherTransaction/FetchSelfInfoTransaction.h"

#include <rapidjson/document.h>

#include <cstdio>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/InputLimits.h"
#include "sdk/JsonObject.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogSecret.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Transaction/LoginTransaction/JsonObjectText.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kFetchSelfInfoTransactionTag = "NOVA::FETCH_SELFINFO";
// "女", female, as UTF-8.
constexpr char kFemale[] = "\xE5\xA5\xB3";

CNovaDataMgr* SelfInfoData() { return CNovaDataMgr::GetInstance(); }

// Form-value encoding: everything but unreserved characters as %XX, so a value cannot add
// fields to the forwarder's body.
std::string EncodeFormValue(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof(hex), "%%%02X", u);
      out += hex;
    }
  }
  return out;
}

// Parsed without recursion and only when shallow: freeing a deep document recurses too.
bool ParseObject(const std::string& body, rapidjson::Document* doc) {
  return JsonDepthWithin(body.data(), body.size(), kMaxJsonDepth) && ParseJsonObject(body.data(), body.size(), doc);
}

}  // namespace

// A reply after the transaction went must find no observer.
CFetchSelfInfoTransaction::~CFetchSelfInfoTransaction() { CancelFetch(); }

void CFetchSelfInfoTransaction::CancelFetch() {
  CCurlHttpManager* http = CCurlHttpManager::PeekInstance();
  ICurlHttpClient* client = http ? http->GetClient(0) : nullptr;
  if (client && m_nSequence >= 0) client->RemoveObserver(m_nSequence);
  m_nSequence = -1;
}

void CFetchSelfInfoTransaction::FetchSelfInfo() {
  const CNovaDataMgr* data = SelfInfoData();
  m_nAccountType = data->m_loginResult.nAccountType;
  NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "FetchSelfInfo accountType is :%d.", m_nAccountType);
  switch (m_nAccountType) {
    case 0:
      if (INovaKeyEventHandler* key = CTransactionManager::GetInstance()->GetKeyEventHandler()) {
        key->OnFetchSelfInfo(kNoProfileService, "", 0, "");
      }
      break;
    case 1: FetchNTSelfInfo(data->m_userInfo.strNtProfileHost); break;
    case 2:
    case 4: FetchPingoSelfInfo(data->m_userInfo.strPingoProfileHost); break;
    default: break;
  }
}

std::string CFetchSelfInfoTransaction::PingoBody(const std::string& appId, const std::string& openId,
                                                 const std::string& accessToken) {
  return JsonObjectText().Text("appid", appId).Text("openid", openId).Text("accessToken", accessToken).Close();
}

std::string CFetchSelfInfoTransaction::NTBody(const std::string& openId, const std::string& accessToken,
                                              int loginSource) {
  const std::string list = "[" + JsonObjectText().Text("openid", openId).Close() + "]";
  const std::string query = JsonObjectText().Raw("openidlist", list).Close();
  return "urlindex=1&getparastart&access_token=" + EncodeFormValue(accessToken) + "&getparaend&postparastart&" + query +
         "&postparaend&loginsource=" + std::to_string(loginSource);
}

bool CFetchSelfInfoTransaction::FetchPingoSelfInfo(const std::string& baseUrl) {
  const LoginResult& login = SelfInfoData()->m_loginResult;
  const std::string url = baseUrl +
                          "/cgi-bin/CommonMobileCGI/Common_MobileOpenPingo_FetchProfile?fetchtype=100&loginsource=" +
                          std::to_string(login.nLoginSource);
  const std::string body =
      PingoBody(SelfInfoData()->m_userInfo.strAccount, login.strAccountTexts[0], login.strAccountTexts[1]);
  NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "FetchPingoSelfInfo Url is :%s.", url.c_str());
  // The body carries the access token: its size only.
  NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "FetchPingoSelfInfo postData is :%s.", LogSecret(body).c_str());
  return Send(url, body);
}

bool CFetchSelfInfoTransaction::FetchNTSelfInfo(const std::string& baseUrl) {
  const LoginResult& login = SelfInfoData()->m_loginResult;
  const std::string url = baseUrl + "/cgi-bin/CommonMobileCGI/Common_Chirp_TransferHttpReqForFetchProfiles";
  const std::string body = NTBody(login.strAccountTexts[0], login.strAccountTexts[1], login.nLoginSource);
  NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "FetchNTSelfInfo url is :%s.", url.c_str());
  NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "FetchNTSelfInfo postData is :%s.", LogSecret(body).c_str());
  return Send(url, body);
}

bool CFetchSelfInfoTransaction::Send(const std::string& url, const std::string& body) {
  CurlHttpRequest request;
  request.nIndex = kRequestKind;
  request.nTaskType = CURL_TASK_POST;
  request.nConnectTimeoutSec = kTimeoutSec;
  request.nTimeoutSec = kTimeoutSec;
  request.strUrl = url;
  request.strPostData = body;
  int32_t sequence = -1;
  if (!CCurlHttpManager::GetInstance()->SendCgiReq(0, request, this, &sequence)) {
    NOVA_LOG(LOG_ERROR, kFetchSelfInfoTransactionTag, "FetchSelfInfo request not taken by the HTTP client.");
    return false;
  }
  m_nSequence = sequence;
  return true;
}

void CFetchSelfInfoTransaction::OnCurlHttpResponse(const CurlHttpResponse* response) {
  if (response == nullptr) {
    ReportMissingHttpResponse("FetchSelfInfoTransaction_curl_response_null.");
    NOVA_LOG(LOG_DEBUG, kFetchSelfInfoTransactionTag, "HTTP response is NULL.");
    return;
  }
  response->ReportToMonitor();
  if (response->m_request.nSequence == m_nSequence) m_nSequence = -1;
  if (!response->m_bSuccess) {
    NOVA_LOG(LOG_DEBUG, kFetchSelfInfoTransactionTag, "HTTP response is error :%s.", response->m_strErrorMsg.c_str());
    return;
  }
  NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "HTTP response is Success.");
  if (m_nAccountType == 1) {
    OnFetchNTSelfInfo(response->m_strRspData);
  } else {
    OnFetchPingoSelfInfo(response->m_strRspData);
  }
}

void CFetchSelfInfoTransaction::Report(int result) {
  INovaKeyEventHandler* key = CTransactionManager::GetInstance()->GetKeyEventHandler();
  if (key == nullptr) return;
  if (result != 0) {
    key->OnFetchSelfInfo(result, "", 0, "");
    return;
  }
  const SelfProfile& profile = SelfInfoData()->m_loginResult.profile;
  key->OnFetchSelfInfo(0, profile.strNickName, profile.cSex, profile.strAvatar);
}

int CFetchSelfInfoTransaction::OnFetchPingoSelfInfo(const std::string& body) {
  // Profiles are personal: the body by its size only.
  NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchPingoSelfInfo data is :%s.", LogSecret(body).c_str());
  if (body.empty()) {
    NOVA_LOG(LOG_DEBUG, kFetchSelfInfoTransactionTag, "OnFetchPingoSelfInfo ret is NULL.");
    Report(kFetchFailed);
    return kFetchFailed;
  }
  rapidjson::Document doc;
  if (!ParseObject(body, &doc)) {
    NOVA_LOG(LOG_DEBUG, kFetchSelfInfoTransactionTag, "OnFetchPingoSelfInfo ret parse error.");
    Report(kFetchFailed);
    return kFetchFailed;
  }
  int32_t ret = 0;
  if (JsonInt(doc, "ret", &ret) && ret != 0) {
    NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchPingoSelfInfo retValue error is :%d.", ret);
    Report(kFetchFailed);
    return kFetchFailed;
  }
  SelfProfile& profile = SelfInfoData()->m_loginResult.profile;
  std::string text;
  if (JsonString(doc, "nickName", &profile.strNickName)) {
    NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchPingoSelfInfo nickName is :%s.",
             profile.strNickName.c_str());
  }
  if (JsonString(doc, "gender", &text)) {
    const bool female = text.compare(0, sizeof(kFemale) - 1, kFemale) == 0;
    profile.cSex = female ? 'F' : 'M';
    NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "%s",
             female ? "OnFetchPingoSelfInfo gender is :Female." : "OnFetchPingoSelfInfo gender is :Male.");
  }
  // The picture is always replaced: the 100-pixel one, else the 40-pixel one, else none.
  std::string picture40;
  std::string picture100;
  if (JsonString(doc, "picture40", &picture40)) {
    NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchPingoSelfInfo picture40 is :%s.", picture40.c_str());
  }
  const bool has100 = JsonString(doc, "picture100", &picture100);
  if (has100)
    NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchPingoSelfInfo picture100 is :%s.", picture100.c_str());
  profile.strAvatar = has100 ? picture100 : picture40;
  if (JsonInt(doc, "saffron_vip", &profile.saffron_vip)) {
    NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchPingoSelfInfo saffron_vip is :%d.", profile.saffron_vip);
  }
  if (JsonInt(doc, "saffron_vip_level", &profile.saffron_vip_level)) {
    NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchPingoSelfInfo saffron_vip_level is :%d.",
             profile.saffron_vip_level);
  }
  if (JsonInt(doc, "saffron_year_vip", &profile.saffron_year_vip)) {
    NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchPingoSelfInfo saffron_year_vip is :%d.",
             profile.saffron_year_vip);
  }
  if (JsonString(doc, "is_lost", &text))
    NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchPingoSelfInfo is_lost is :%s.", text.c_str());
  Report(0);
  return 0;
}

int CFetchSelfInfoTransaction::OnFetchNTSelfInfo(const std::string& body) {
  NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchNTSelfInfo data is :%s.", LogSecret(body).c_str());
  if (body.empty()) {
    NOVA_LOG(LOG_DEBUG, kFetchSelfInfoTransactionTag, "OnFetchNTSelfInfo ret is NULL!");
    Report(kFetchFailed);
    return kFetchFailed;
  }
  rapidjson::Document doc;
  if (!ParseObject(body, &doc)) {
    NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchNTSelfInfo ret parse error.");
    Report(kFetchFailed);
    return kFetchFailed;
  }
  const rapidjson::Value* list = JsonMember(doc, "profilelist");
  if (list == nullptr || !list->IsArray()) {
    uint32_t code = 0;
    JsonUint(doc, "errcode", &code);
    std::string message;
    JsonString(doc, "errmsg", &message);
    NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag,
             "OnFetchNTSelfInfo profilelist is not Array: errCode: %d, errMsg: %s.", static_cast<int>(code),
             message.c_str());
    Report(kFetchFailed);
    return kFetchFailed;
  }
  NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchNTSelfInfo array size: %d.",
           static_cast<int>(list->Size()));
  if (list->Empty()) {
    NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchNTSelfInfo array size < 0.");
    Report(kFetchFailed);
    return kFetchFailed;
  }
  const rapidjson::Value& first = (*list)[0];
  if (first.IsObject()) {
    SelfProfile& profile = SelfInfoData()->m_loginResult.profile;
    std::string text;
    int32_t number = 0;
    if (JsonString(first, "openid", &text)) {
      NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchNTSelfInfo openId is: %s.", LogSecret(text, 4).c_str());
    }
    if (JsonInt(first, "authorize", &number))
      NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchNTSelfInfo authorizesNum is: %d.", number);
    if (JsonString(first, "nickname", &profile.strNickName)) {
      NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchNTSelfInfo nickname is: %s.",
               profile.strNickName.c_str());
    }
    if (JsonInt(first, "sex", &number)) {
      profile.cSex = number == 1 ? 'M' : number == 2 ? 'F' : 'N';
      NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "%s",
               number == 1   ? "OnFetchNTSelfInfo sex is Male."
               : number == 2 ? "OnFetchNTSelfInfo sex is Female."
                             : "OnFetchNTSelfInfo sex is unknown.");
    }
    if (JsonString(first, "province", &text))
      NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchNTSelfInfo province is %s.", text.c_str());
    if (JsonString(first, "city", &text))
      NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchNTSelfInfo city is %s.", text.c_str());
    if (JsonString(first, "picture", &text)) {
      profile.strAvatar = text + "/96";
      NOVA_LOG(LOG_EVENT, kFetchSelfInfoTransactionTag, "OnFetchNTSelfInfo picture is %s.", profile.strAvatar.c_str());
    }
  }
  Report(0);
  return 0;
}

}  // namespace NOVA
