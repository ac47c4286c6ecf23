// The login's web-service leg: the server's public key (download, renewal from a reply), the
// enciphered login text, the four safe-login CGIs and their reply.
#include <openssl/crypto.h>
#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "sdk/JsonObject.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/FileReplace.h"
#include "sdk/InputLimits.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogSecret.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/TextSplit.h"
#include "sdk/Transaction/Command/Base64.h"
#include "sdk/Transaction/Command/OpensslRSA.h"
#include "sdk/Transaction/Interface/SvrInfoSyncTransaction.h"
#include "sdk/Transaction/LoginTransaction/JsonObjectText.h"
#include "sdk/Transaction/LoginTransaction/LoginTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/Transaction/TransactionProvider.h"

namespace NOVA {

namespace {

constexpr const char* kSafeLoginCgiTag = "NOVA::LOGIN_LOG";
constexpr int kCgiMonitorLogin = 2000;
constexpr int kMonitorKeyDownload = 20001;
constexpr int kCgiMonitorSafeLogin = 20002;
constexpr int kConnectTimeoutSec = 60;
constexpr int kKeyDownloadTimeoutSec = 60;
constexpr size_t kRandomKeyLength = 16;
constexpr size_t kKeyBufferBytes = 512;
constexpr size_t kIdentityBytes = 20;
// Key files are a few hundred bytes; anything far larger is not one.
constexpr size_t kMaxKeyFileBytes = 16 * 1024;
constexpr const char* kKeysNotDeciphered = "Rsp Key Decrypt Failed";

CNovaDataMgr* CgiData() { return CNovaDataMgr::GetInstance(); }
CTransactionManager* CgiManager() { return CTransactionManager::GetInstance(); }

bool IsHttpsCgiUrl(const std::string& url) {
  static const char kScheme[] = "https://";
  if (url.size() < sizeof(kScheme) - 1) return false;
  for (size_t i = 0; i + 1 < sizeof(kScheme); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  }
  return true;
}

// Where a reply really came from: the address its transfer ended on after redirects.
const std::string& EndUrl(const CurlHttpResponse& response) {
  return response.m_strEffectiveUrl.empty() ? response.m_request.strUrl : response.m_strEffectiveUrl;
}

// The Chirp family serves account types 1 and 3, the Pingo family 2 and 4.
std::string LoginHostOf(int accountType) {
  const UserInfo& user = CgiData()->m_userInfo;
  switch (accountType) {
    case 1:
    case 3: return user.strNtLoginHost;
    case 2:
    case 4: return user.strPingoLoginHost;
    default: return std::string();
  }
}

// Deciphers a Base64 member with the key into a 512-byte buffer: at most 511 bytes kept and a
// zero byte after them. False when the text does not decode or decipher.
bool DecipherMember(OpensslRSA& rsa, const std::string& text, const char* key, unsigned char* out, int* outLen) {
  std::memset(out, 0, kKeyBufferBytes);
  int length = static_cast<int>(kKeyBufferBytes);
  if (rsa.DecryptFromBase64(text.data(), static_cast<int>(std::min<size_t>(text.size(), 1u << 20)), out, &length,
                            key) != 0) {
    NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "decipher failed: %s", rsa.GetErrorText().c_str());
    return false;
  }
  length = std::clamp(length, 0, static_cast<int>(kKeyBufferBytes) - 1);
  out[length] = 0;
  *outLen = length;
  return true;
}

}  // namespace

const char* ParseSafeLoginReply(const std::string& body, SafeLoginReply* reply) {
  static const char kNotDocument[] = "Json Document construct Failed";
  // Parsed without recursion and only when shallow: freeing a deep document recurses too.
  if (!JsonDepthWithin(body.data(), body.size(), kMaxJsonDepth)) return kNotDocument;
  rapidjson::Document doc;
  if (!ParseJsonObject(body.data(), body.size(), &doc)) return kNotDocument;
  // A fraction or an overflowing code is never read as success (0).
  int32_t code = 0;
  if (!JsonAnyNumber(doc, "result", &code)) return "Json result Ger Failed";
  *reply = SafeLoginReply();
  reply->nResult = code;
  reply->resultStr = JsonStringMember(doc, "resultstr");
  auto uin = doc.FindMember("myuin");
  if (uin != doc.MemberEnd() && uin->value.IsUint()) reply->uin = uin->value.GetUint();
  if (uin != doc.MemberEnd() && uin->value.IsInt() && !uin->value.IsUint()) {
    reply->uin = static_cast<uint32_t>(uin->value.GetInt());
  }
  reply->pubKey = JsonStringMember(doc, "pubkey");
  auto keyLen = doc.FindMember("pubkeylen");
  if (keyLen != doc.MemberEnd() && keyLen->value.IsInt64()) reply->pubKeyLen = keyLen->value.GetInt64();
  reply->skey = JsonStringMember(doc, "skey");
  reply->customer = JsonStringMember(doc, "EncryptCutomer");
  reply->encKey = JsonStringMember(doc, "enckey");
  reply->webSkey = JsonStringMember(doc, "webskey");
  reply->identity = JsonStringMember(doc, "IndentBuf");
  reply->custom = JsonStringMember(doc, "custom");
  return nullptr;
}

std::string CLoginTransaction::GetPubKeyFilePath(bool fallback) {
  return fallback ? DirUtil::getDocumentDir() + "NOVAConfig/pubkey.key" : DirUtil::getResourceDir() + "pubkey.key";
}

bool CLoginTransaction::IsRsaPublicKey(const std::string& pem) {
  if (pem.empty() || pem.size() > kMaxKeyFileBytes) return false;
  EVP_PKEY* key = nullptr;
  OSSL_DECODER_CTX* decoder =
      OSSL_DECODER_CTX_new_for_pkey(&key, "PEM", "type-specific", "RSA", EVP_PKEY_PUBLIC_KEY, nullptr, nullptr);
  const auto* data = reinterpret_cast<const unsigned char*>(pem.data());
  size_t left = pem.size();
  const bool ok = decoder && OSSL_DECODER_from_data(decoder, &data, &left) == 1 && key != nullptr &&
                  EVP_PKEY_is_a(key, "RSA") && EVP_PKEY_get_size(key) > 0;
  EVP_PKEY_free(key);
  OSSL_DECODER_CTX_free(decoder);
  ERR_clear_error();  // a refused text leaves nothing for the next OpenSSL user to report
  return ok;
}

bool CLoginTransaction::SavePrimaryKey(const std::string& pem) {
  return ReplaceFileContents(GetPubKeyFilePath(false), pem.data(), pem.size()) == FileReplaceResult::kOk;
}

uint32_t CLoginTransaction::SafeLoginTimeoutSec() const {
  const uint32_t seconds = m_unInterval / 1000;
  return seconds < 6 ? 60 : seconds - 2;
}

void CLoginTransaction::ResetLoginControllParam(bool forbiddenDirect) {
  NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "ResetLoginControllParam bForbiddenDire=%d", forbiddenDirect ? 1 : 0);
  m_bForbiddenDire = forbiddenDirect;
  m_unTryCounter = 0;
}

void CLoginTransaction::ReqPubKeyCgi() {
  NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "ReqPubKeyCgi");
  const std::string host = LoginHostOf(CgiData()->m_loginResult.nAccountType);
  CurlHttpRequest request;
  request.nIndex = LOGIN_REQ_PUBKEY;
  request.nTaskType = CURL_TASK_GET;
  request.nConnectTimeoutSec = kConnectTimeoutSec;
  request.nTimeoutSec = kKeyDownloadTimeoutSec;
  if (!host.empty()) {
    request.strUrl =
        host + (CgiData()->m_userInfo.bHttps ? "/cgi-bin/CommonMobileCGI/GetPublicKey" : "/safelogin/pubkey.key");
  }
  // No file name: the key is checked before it replaces the primary key file.
  request.strFilePath = DirUtil::getResourceDir();
  CgiManager()->StartMonitor(kCgiMonitorLogin, kMonitorKeyDownload, "", (60 + 60) * 1000);
  int32_t sequence = -1;
  if (!CCurlHttpManager::GetInstance()->SendCgiReq(0, request, this, &sequence)) {
    CgiManager()->EndMonitorFormat(kCgiMonitorLogin, kMonitorKeyDownload, LOGIN_KEY_OR_ENCRYPT_FAILED,
                                   "Http Send Failed!", nullptr, "A0=%s", request.strUrl.c_str());
    OnLoginEnd(LOGIN_KEY_OR_ENCRYPT_FAILED);
    return;
  }
  m_unCgiSeqId = sequence;
}

void CLoginTransaction::OnCurlHttpResponse(const CurlHttpResponse* response) {
  if (response == nullptr) {
    ReportMissingHttpResponse("LoginTransaction_curl_response_null.");
  } else {
    response->ReportToMonitor();
  }
  if (CgiData()->m_userInfo.nLoginStage != HALL_LOGGING_IN) return;
  if (response == nullptr) {
    OnLoginEnd(LOGIN_NO_RESPONSE);
    return;
  }
  if (response->m_request.nSequence == m_unCgiSeqId) m_unCgiSeqId = -1;  // delivered: nothing left to drop
  NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "OnCurlHttpResponse IndexId: %d", response->m_request.nIndex);
  if (response->m_request.nIndex == LOGIN_REQ_PUBKEY) {
    OnRspPubKeyCgi(*response);
  } else if (response->m_request.nIndex >= LOGIN_REQ_NT && response->m_request.nIndex <= LOGIN_REQ_PC) {
    OnRspSafeLoginCgi(response);
  }
}

void CLoginTransaction::OnRspPubKeyCgi(const CurlHttpResponse& response) {
  const std::string keyFilePath = GetPubKeyFilePath(false);
  NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "OnRspPubKeyCgi success: %d, rspCode: %ld, keyFilePath: %s",
           response.m_bSuccess ? 1 : 0, static_cast<long>(response.m_nRspCode), keyFilePath.c_str());
  if (response.m_bSuccess) {
    // Only a key that came over a verified channel and reads as one replaces the file.
    if (!IsHttpsCgiUrl(EndUrl(response))) {
      NOVA_LOG(LOG_ERROR, kSafeLoginCgiTag, "PublicKey from a plain http reply refused; the key file stays.");
    } else if (!IsRsaPublicKey(response.m_strRspData)) {
      NOVA_LOG(LOG_ERROR, kSafeLoginCgiTag, "PublicKey reply (%d bytes) is no RSA public key; the key file stays.",
               static_cast<int>(response.m_strRspData.size()));
    } else if (!SavePrimaryKey(response.m_strRspData)) {
      NOVA_LOG(LOG_ERROR, kSafeLoginCgiTag, "PublicKey could not be saved to %s.", keyFilePath.c_str());
    }
  }
  std::string errorText;
  const int ret = SendSafeLogin(errorText);
  CgiManager()->EndMonitorFormat(kCgiMonitorLogin, kMonitorKeyDownload, ret, errorText.c_str(), nullptr, "A0=%s",
                                 response.m_request.strUrl.c_str());
  if (ret != 0) OnLoginEnd(ret);
}

bool CLoginTransaction::CanDirectLogin() {
  if (!DirUtil::isPathExist(GetPubKeyFilePath(false)) && !DirUtil::isPathExist(GetPubKeyFilePath(true))) {
    NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "PublicKey file is not found");
    return false;
  }
  if (m_bForbiddenDire) {
    NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "DirectLogin is forbidden");
    return false;
  }
  return true;
}

int CLoginTransaction::SendSafeLogin(std::string& errorText) {
  std::string a0;
  if (EncryptLoginData(a0, GetPubKeyFilePath(false), errorText) != 0) {
    a0.clear();
    if (int ret = EncryptLoginData(a0, GetPubKeyFilePath(true), errorText); ret != 0) return ret;
  }
  RequestSafeLoginCgi(a0);
  return 0;
}

std::string CLoginTransaction::GenRandomKey() {
  unsigned char bytes[kRandomKeyLength];
  if (RAND_bytes(bytes, sizeof(bytes)) != 1) return std::string();
  std::string key(kRandomKeyLength, '_');
  for (size_t i = 0; i < kRandomKeyLength; ++i) key[i] = kRandomKeyTable[bytes[i] & 0x3F];
  return key;
}

std::string CLoginTransaction::BuildLoginPlainText() {
  LoginResult& login = CgiData()->m_loginResult;
  if (login.RandomKey().empty()) login.RandomKey() = GenRandomKey();
  return "a1=" + login.OpenId() + "&a2=" + login.AccessToken() + "&a3=" + login.RandomKey();
}

int CLoginTransaction::EncryptLoginData(std::string& out, const std::string& keyPath, std::string& errorText) {
  if (!m_pRsaCtx) {
    errorText = "OpensslRSA module NULL";
    return LOGIN_NO_RSA;
  }
  const std::string plain = BuildLoginPlainText();
  m_pRsaCtx->SetPublicKeyPath(keyPath.substr(0, 255));
  m_pRsaCtx->SetSecondPath("");
  int length = 0;
  // Without a random key the reply's keys could not be deciphered: nothing is sent.
  OpensslRSA::Base64Text text;
  if (!CgiData()->m_loginResult.RandomKey().empty()) text = m_pRsaCtx->EncryptToBase64(plain.c_str(), &length);
  if (text && length > 0) {
    out.assign(text.get(), static_cast<size_t>(length));
    return 0;
  }
  NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "encrypt failed! Err=%s",
           CgiData()->m_loginResult.RandomKey().empty() ? "no random key" : m_pRsaCtx->GetErrorText().c_str());
  std::ifstream file(keyPath, std::ios::binary);
  if (file) {
    std::string contents(kMaxKeyFileBytes, '\0');
    file.read(&contents[0], static_cast<std::streamsize>(contents.size()));
    contents.resize(static_cast<size_t>(file.gcount()));
    if (!contents.empty()) {
      NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "file(s:%d)date: %s", static_cast<int>(contents.size()), contents.c_str());
    }
  } else {
    NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "open file failed! filename = %s", keyPath.c_str());
  }
  errorText = "en_openid encrypt failed";
  return LOGIN_KEY_OR_ENCRYPT_FAILED;
}

std::string CLoginTransaction::BuildNTBody(const std::string& a0) const {
  const CNovaDataMgr* data = CgiData();
  return JsonObjectText()
      .Text("a0", a0)
      .Number("plattype", data->m_loginResult.nAccountType)
      .Number("terminaltype", data->m_userInfo.dwClientType)
      .Number("retry", m_unTryCounter)
      .Number("version", 2)
      .Number("clientip", 0)
      .Close();
}

std::string CLoginTransaction::BuildPingoBody(const std::string& a0) const {
  const CNovaDataMgr* data = CgiData();
  return JsonObjectText()
      .Text("a0", a0)
      .Number("retry", m_unTryCounter)
      .Number("version", 2)
      .Number("accounttype", data->m_loginResult.nAccountType)
      .Number("clienttype", data->m_userInfo.dwClientType)
      .Close();
}

std::string CLoginTransaction::BuildGuestBody(const std::string& a0) const {
  const CNovaDataMgr* data = CgiData();
  return JsonObjectText()
      .Text("a0", a0)
      .Number("accounttype", data->m_loginResult.nAccountType)
      .Number("clienttype", data->m_userInfo.dwClientType)
      .Number("gameid", data->m_userInfo.wGameId)
      .Number("retry", m_unTryCounter)
      .Number("version", 2)
      .Text("systemversion", std::to_string(LMDeviceInfo::GetInstance()->GetClientVersionNumber()))
      .Close();
}

std::string CLoginTransaction::BuildPCBody(const std::string& a0) const {
  const CNovaDataMgr* data = CgiData();
  return JsonObjectText()
      .Text("a0", a0)
      .Number("plattype", data->m_loginResult.nAccountType)
      .Number("terminaltype", data->m_userInfo.dwClientType)
      .Number("retry", m_unTryCounter)
      .Number("version", 2)
      .Number("gameid", data->m_userInfo.wGameId)
      .Close();
}

bool CLoginTransaction::SendLoginRequest(int index, const std::string& url, const std::string& body, const char* name) {
  CurlHttpRequest request;
  request.nIndex = index;
  request.nTaskType = CURL_TASK_POST;
  request.nConnectTimeoutSec = kConnectTimeoutSec;
  request.nTimeoutSec = static_cast<int32_t>(SafeLoginTimeoutSec());
  request.strUrl = url;
  request.strPostData = body;
  // The body carries the enciphered account: its size only.
  NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "%s strBody: %s,redTime=%d", name, LogSecret(body).c_str(),
           request.nTimeoutSec);
  int32_t sequence = -1;
  if (!CCurlHttpManager::GetInstance()->SendCgiReq(0, request, this, &sequence)) return false;
  m_unCgiSeqId = sequence;
  return true;
}

bool CLoginTransaction::RequestNTLogin(const std::string& a0, std::string& url) {
  url = CgiData()->m_userInfo.strNtLoginHost + "/cgi-bin/CommonMobileCGI/Common_Chirp_SafeLogin";
  return SendLoginRequest(LOGIN_REQ_NT, url, BuildNTBody(a0), "RequestNTLogin");
}

bool CLoginTransaction::RequestPingoLogin(const std::string& a0, std::string& url) {
  url = CgiData()->m_userInfo.strPingoLoginHost + "/cgi-bin/CommonMobileCGI/Common_MobilePingo_SafeLoginByOpenID";
  return SendLoginRequest(LOGIN_REQ_PINGO, url, BuildPingoBody(a0), "RequestPingoLogin");
}

bool CLoginTransaction::RequestGuestLogin(const std::string& a0, std::string& url) {
  url = CgiData()->m_userInfo.strNtLoginHost + "/cgi-bin/CommonMobileCGI/Common_SafeLoginByGuestID";
  return SendLoginRequest(LOGIN_REQ_GUEST, url, BuildGuestBody(a0), "RequestGuestLogin");
}

bool CLoginTransaction::RequestPCLogin(const std::string& a0, std::string& url) {
  url = CgiData()->m_userInfo.strPingoLoginHost + "/cgi-bin/CommonMobileCGI/Common_MobilePingo_SafeLogin";
  return SendLoginRequest(LOGIN_REQ_PC, url, BuildPCBody(a0), "RequestPCLogin");
}

void CLoginTransaction::RequestSafeLoginCgi(const std::string& a0) {
  const int accountType = CgiData()->m_loginResult.nAccountType;
  NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "RequestSafeLoginCgi accountType: %d", accountType);
  std::string url;
  bool sent = false;
  switch (accountType) {
    case 1: sent = RequestNTLogin(a0, url); break;
    case 2: sent = RequestPingoLogin(a0, url); break;
    case 3: sent = RequestGuestLogin(a0, url); break;
    case 4: sent = RequestPCLogin(a0, url); break;
    default: break;
  }
  CgiManager()->StartMonitor(kCgiMonitorLogin, kCgiMonitorSafeLogin, "", -1);
  if (sent) return;
  CgiManager()->EndMonitorFormat(kCgiMonitorLogin, kCgiMonitorSafeLogin, LOGIN_CGI_FAILED, "HTTP Send Failed", nullptr,
                                 "A0=%s", url.c_str());
  OnLoginEnd(LOGIN_CGI_FAILED);
}

void CLoginTransaction::OnRspSafeLoginCgi(const CurlHttpResponse* response) {
  if (response == nullptr) {
    NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "OnRspSafeLoginCgi recv null response!");
    return;
  }
  // The body carries session keys: its size only.
  NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "OnRspSafeLoginCgi success: %d, rspCode: %ld, rspData: %s",
           response->m_bSuccess ? 1 : 0, static_cast<long>(response->m_nRspCode),
           LogSecret(response->m_strRspData).c_str());
  std::string errorText;
  int code = response->m_nRspCode != 0 ? response->m_nRspCode : LOGIN_CGI_FAILED;
  SafeLoginReply reply;
  const char* failure = nullptr;
  if (!response->m_bSuccess || !m_pRsaCtx) {
    errorText = "HTTP Rsp Error";
  } else if ((failure = ParseSafeLoginReply(response->m_strRspData, &reply)) != nullptr) {
    errorText = failure;
  } else {
    LoginResult& login = CgiData()->m_loginResult;
    code = reply.nResult;
    login.nResultCode = code;
    if (reply.resultStr) {
      login.strResultText = *reply.resultStr;
      errorText = *reply.resultStr;
    }
    // A success is one only with both keys: the account (uin included) is taken with them.
    if (reply.uin && code != 0) login.dwUin = *reply.uin;
    if (HandleServerPubKey(reply, IsHttpsCgiUrl(EndUrl(*response)))) return;
    if (code == 0 && !StoreReplyKeys(reply, *response)) {
      code = LOGIN_CGI_FAILED;
      errorText = kKeysNotDeciphered;
    }
  }
  errorText += response->m_strErrorMsg;
  OnAuthEnd(code, errorText, response->m_request.strUrl, response->m_strServerIp);
}

bool CLoginTransaction::StoreReplyKeys(const SafeLoginReply& reply, const CurlHttpResponse& response) {
  LoginResult& login = CgiData()->m_loginResult;
  const std::string randomKey = login.RandomKey();
  // Both keys must be there and decipher to something before anything is stored: a reply
  // without one, or with one that does not decipher, leaves the account as it was.
  if (!reply.skey || !reply.encKey) {
    NOVA_LOG(LOG_ERROR, kSafeLoginCgiTag, "SafeLogin reply without %s", reply.skey ? "packet key" : "session key");
    return false;
  }
  unsigned char session[kKeyBufferBytes];
  int sessionLen = 0;
  if (!DecipherMember(*m_pRsaCtx, *reply.skey, randomKey.c_str(), session, &sessionLen) || sessionLen <= 0) {
    return false;
  }
  unsigned char packet[kKeyBufferBytes];
  int packetLen = 0;
  if (!DecipherMember(*m_pRsaCtx, *reply.encKey, randomKey.c_str(), packet, &packetLen) || packet[0] == 0) {
    OPENSSL_cleanse(session, sizeof(session));
    return false;
  }

  if (reply.uin) login.dwUin = *reply.uin;
  login.ReceivedSkey() = *reply.skey;
  std::memset(login.connKey, 0, sizeof(login.connKey));
  std::memcpy(login.connKey, session, static_cast<size_t>(sessionLen));
  login.nConnKeyLen = sessionLen;
  if (reply.customer) {
    // The session key as the cipher's key text: its bytes up to the first zero.
    char sessionKeyText[kKeyBufferBytes + 1] = {};
    std::memcpy(sessionKeyText, login.connKey, std::min<size_t>(login.nConnKeyLen, kKeyBufferBytes));
    unsigned char customer[kKeyBufferBytes];
    int customerLen = 0;
    if (DecipherMember(*m_pRsaCtx, *reply.customer, sessionKeyText, customer, &customerLen)) {
      if (INovaComEventHandler* com = CgiManager()->GetComEventHandler()) {
        com->OnSafeLoginCustom(reinterpret_cast<const char*>(customer), customerLen);
      }
    }
  }
  login.PacketKey() = std::string(reinterpret_cast<const char*>(packet));
  OPENSSL_cleanse(session, sizeof(session));
  OPENSSL_cleanse(packet, sizeof(packet));
  if (reply.webSkey) login.WebKey() = *reply.webSkey;
  if (reply.identity) {
    unsigned char decoded[kIdentityBytes] = {};
    int decodedLen = static_cast<int>(kIdentityBytes);
    Base64Decode(reply.identity->data(), static_cast<int>(std::min<size_t>(reply.identity->size(), 1u << 20)), decoded,
                 &decodedLen);
    decodedLen = std::clamp(decodedLen, 0, static_cast<int>(kIdentityBytes) - 1);
    IdentityRecord& identity = login.identity;
    std::memset(identity.data, 0, sizeof(identity.data));
    std::memcpy(identity.data, decoded, static_cast<size_t>(decodedLen));
    identity.nLen = decodedLen;
    if (decodedLen > 0) identity.data[decodedLen - 1] = 0;
    identity.cFirst = decoded[0];
    identity.cSecond = decoded[1];
    login.cIdentityKind = static_cast<uint8_t>((decoded[1] >> 2) & 0x0F);
  }
  if (reply.custom) login.identity.strCustom = *reply.custom;

  CgiManager()->RefreshSvrConfig();  // both connections take the new packet key
  if (CCurlHttpManager* http = CCurlHttpManager::GetInstance()) http->StartUp();
  ResetLoginControllParam(false);
  RefreshUploadStrategies();

  const int64_t serverTime = ParseHttpDate(response.m_strRspHeader);
  if (serverTime > 0 && serverTime <= std::numeric_limits<int32_t>::max()) {
    if (ISvrInfoSyncTransaction* sync = Transactions().SvrInfoSync()) {
      sync->OnNotifySvrTime(static_cast<int32_t>(serverTime));
    }
    if (INovaComEventHandler* com = CgiManager()->GetComEventHandler()) {
      com->OnSynSvrTime(0, static_cast<uint32_t>(serverTime));
    }
  }
  return true;
}

bool CLoginTransaction::HandleServerPubKey(const SafeLoginReply& reply, bool fromHttps) {
  if (reply.nResult == SAFE_LOGIN_TOO_MANY_TRIES) {
    NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "SafeLogin try time exceed .currentTime=%d",
             static_cast<int>(m_unTryCounter));
    ResetLoginControllParam(true);
    return false;
  }
  if (reply.nResult != SAFE_LOGIN_KEY_OUTDATED) return false;
  if (!reply.pubKey || !reply.pubKeyLen) {
    NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "Cgi ret=%d,but no pubkey", reply.nResult);
    ResetLoginControllParam(true);
    return false;
  }
  if (*reply.pubKeyLen <= 0) {
    NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "Cgi ret=%d,but no pub key len is invalide", reply.nResult);
    ResetLoginControllParam(true);
    return false;
  }
  // The decoding buffer is sized by the text, never by "pubkeylen"; a key is taken only from a
  // verified channel and only when it reads as an RSA public key.
  std::string pem;
  if (fromHttps && reply.pubKey->size() <= kMaxPubKeyBase64) {
    std::vector<unsigned char> decoded(reply.pubKey->size() + 1, 0);
    int decodedLen = static_cast<int>(decoded.size());
    Base64Decode(reply.pubKey->data(), static_cast<int>(reply.pubKey->size()), decoded.data(), &decodedLen);
    pem.assign(reinterpret_cast<const char*>(decoded.data()), static_cast<size_t>(std::max(decodedLen, 0)));
  }
  if (!IsRsaPublicKey(pem) || !SavePrimaryKey(pem)) {
    NOVA_LOG(LOG_ERROR, kSafeLoginCgiTag, "Cgi ret=%d, pubkey refused (%s, %d Base64 characters); the key file stays.",
             reply.nResult, fromHttps ? "https" : "not https", static_cast<int>(reply.pubKey->size()));
    ResetLoginControllParam(true);
    return false;
  }
  NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "receikey %s", pem.c_str());
  ++m_unTryCounter;
  if (m_unTryCounter > m_unMaxTryCount) {
    NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "Try SafeLogin Exceed Local Limit");
    ResetLoginControllParam(true);
    return false;
  }
  std::string text;
  const int ret = SendSafeLogin(text);
  NOVA_LOG(LOG_EVENT, kSafeLoginCgiTag, "receive server pubkey,m_unTryCounter=%d,retMsg=%s,ret=%d",
           static_cast<int>(m_unTryCounter), text.c_str(), ret);
  if (ret == 0) return true;
  ResetLoginControllParam(true);
  return false;
}

}  // namespace NOVA
