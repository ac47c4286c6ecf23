// Referer, session cookie and the HTTP clients of the SDK.
#include "sdk/Network/CurlHttp/CurlHttpManager.h"

#include <string>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogSecret.h"

namespace NOVA {

namespace {

constexpr const char* kCurlHttpManagerTag = "NOVA::CURL_LOG";

struct CookieEntry {
  const char* key;
  std::string value;
  bool secret;  // shown in the log by its length only
};

// A value that could end its cookie pair (";") or the header line (a line break or another
// control byte) would let the account texts, which come from the launcher and the login
// server, add cookies or headers of their own to every request: such a value is not sent.
bool FitsCookie(const std::string& value) {
  for (unsigned char c : value) {
    if (c < 0x20 || c == 0x7F || c == ';') return false;
  }
  return true;
}

}  // namespace

CCurlHttpManager::~CCurlHttpManager() {
  for (auto& client : m_clients) client.reset();  // in index order
}

void CCurlHttpManager::StartUp() {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  LMDeviceInfo* device = LMDeviceInfo::GetInstance();
  const UserInfo& user = data->m_userInfo;
  const LoginResult& login = data->m_loginResult;

  const std::string referer = " " + m_strRefererHost + "/client/" + std::to_string(user.wGameId) + "/" +
                              std::to_string(user.dwClientType) + "/0";
  const std::string version = std::to_string(static_cast<uint32_t>(StrToInt(device->GetClientVersion())));
  const CookieEntry entries[] = {
      {"openid=", login.strAccountTexts[0], true},
      {";accesstoken=", login.strAccountTexts[1], true},
      {";uin=", std::to_string(login.dwUin), false},
      {";webskey=", login.strAccountTexts[7], true},
      {";accounttype=", std::to_string(login.nAccountType), false},
      {";clienttype=", std::to_string(user.dwClientType), false},
      {";clientip=", "", false},
      {";gameid=", std::to_string(user.wGameId), false},
      {";appid=", user.strAccount, false},
      {";channelid=", user.strChannelId, false},
      {";osversion=", device->GetSystemVersion(), false},
      {";gameversion=", version, false},
      {";systemversion=", version, false},
      {";pfkey=pfkey", "", false},
      {";pf=", login.strAccountTexts[2], false},
      {";openkey=", login.strAccountTexts[1], true},
      {";paytoken=", login.strAccountTexts[4], true},
  };
  std::string cookie;
  std::string shown;  // the same text with the session values masked
  for (const CookieEntry& e : entries) {
    const bool fits = FitsCookie(e.value);
    if (!fits) {
      NOVA_LOG(LOG_ERROR, kCurlHttpManagerTag, "CCurlHttpClient::StartUp %s value refused: a separator or control byte",
               e.key);
    }
    const std::string value = fits ? e.value : std::string();
    cookie += e.key;
    cookie += value;
    shown += e.key;
    shown += e.secret ? LogSecret(value) : value;
  }
  {
    LMAutoLock lock(m_mutex);
    m_strReferer = referer;
    m_strCookie = cookie;
  }
  NOVA_LOG(LOG_EVENT, kCurlHttpManagerTag, "CCurlHttpClient::StartUp cookie is %s", shown.c_str());
}

bool CCurlHttpManager::SendCgiReq(int index, const CurlHttpRequest& request, ICurlHttpEvent* handler,
                                  int32_t* sequenceOut) {
  ICurlHttpClient* client = GetClient(index);
  if (index < 0 || index >= kClientCount) {
    NOVA_LOG(LOG_EVENT, kCurlHttpManagerTag, "Send Cgi Req type is invalid %d", index);
    return false;
  }
  if (client == nullptr) return false;
  CurlHttpRequest copy = request;
  copy.pObserver = handler;
  return client->SendRequest(sequenceOut, copy);
}

std::string CCurlHttpManager::GetCookie() const {
  LMAutoLock lock(m_mutex);
  return m_strCookie;
}

std::string CCurlHttpManager::GetReferer() const {
  LMAutoLock lock(m_mutex);
  return m_strReferer;
}

ICurlHttpClient* CCurlHttpManager::GetClient(int index) const {
  if (index < 0 || index >= kClientCount) return nullptr;
  return m_clients[static_cast<size_t>(index)].get();
}

void CCurlHttpManager::SetClient(int index, std::unique_ptr<ICurlHttpClient> client) {
  if (index < 0 || index >= kClientCount) return;
  m_clients[static_cast<size_t>(index)] = std::move(client);
}

void CCurlHttpManager::SetClientsRunning(bool running) {
  for (auto& client : m_clients) {
    if (client) client->SetRunning(running);
  }
}

void CCurlHttpManager::DispatchClients() {
  for (auto& client : m_clients) {
    if (!client) continue;
    client->DispatchProgress();
    client->DispatchResponses();
  }
}

}  // namespace NOVA
