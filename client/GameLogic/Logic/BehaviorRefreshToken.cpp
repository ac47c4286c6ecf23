// The login check and the delayed log upload.
#include "GameLogic/Logic/BehaviorRefreshToken.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"

namespace NLogic {

namespace {

constexpr const char* kRefreshTokenTag = "LMRefreshModule";

// Gives 0 when there is no data store, and the login check is then sent with that game id.
int StoreGameId() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store != nullptr ? store->getOuterGameData()->m_nGameID : 0;
}

}  // namespace

// The run loop was given this object as the timers' observer, so a timer that outlived it would
// call OnTimer on a destroyed object.
CBehaviorRefreshToken::~CBehaviorRefreshToken() {
  NOVA::LMRunLoop::DropTimer(m_uRefreshTimerId);
  NOVA::LMRunLoop::DropTimer(m_uUploadTimerId);
}

// Only forgets the ids and stops nothing. It has to run before a timer is started, because a
// running timer whose id is zeroed here can no longer be dropped.
void CBehaviorRefreshToken::init() {
  m_uUploadTimerId = 0;
  m_uRefreshTimerId = 0;
}

void CBehaviorRefreshToken::registerEvents() { NovaMsgManager::GetInstance()->registerCgiHandler(kIsLoginCgiId, this); }

void CBehaviorRefreshToken::startRefresh() {
  // Dropping the old timer first keeps a single repeating timer when startRefresh is called again.
  // The request below is sent directly because the first tick comes only after a full interval.
  NOVA::LMRunLoop::DropTimer(m_uRefreshTimerId);
  m_uRefreshTimerId = NOVA::LMRunLoop::GetInstance()->AddTimer(kRefreshIntervalMs, true, this);
  requestIsLogin();
}

void CBehaviorRefreshToken::stopRefresh() { NOVA::LMRunLoop::DropTimer(m_uRefreshTimerId); }

void CBehaviorRefreshToken::startUploadTimer() {
  // A further call within the delay starts the second anew, so several quick calls end in one
  // upload. The timer is added as non-repeating, unlike the refresh timer.
  NOVA::LMRunLoop::DropTimer(m_uUploadTimerId);
  m_uUploadTimerId = NOVA::LMRunLoop::GetInstance()->AddTimer(kUploadDelayMs, false, this);
}

std::string CBehaviorRefreshToken::makeIsLoginData(const std::string& openId, const std::string& openKey,
                                                   const std::string& pf, int gameId, int clientType, int accountType) {
  // An open id of "a&b" is sent as openid=a%26b, so its ampersand cannot start a new field. The
  // three numbers need no encoding, being only digits and perhaps a minus sign.
  std::string data = "openid=" + NOVA::PercentEncode(openId);
  data += "&openkey=" + NOVA::PercentEncode(openKey);
  data += "&pf=" + NOVA::PercentEncode(pf);
  data += "&gameid=" + std::to_string(gameId);
  data += "&clienttype=" + std::to_string(clientType);
  data += "&accounttype=" + std::to_string(accountType);
  return data;
}

void CBehaviorRefreshToken::requestIsLogin() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  const NOVA::UserInfo* user = facade->GetUserInfo();
  const NOVA::LoginResult* account = facade->GetAccountInfo();
  // Missing user or account information does not hold the check back; the client type or account
  // type is then sent as 0.
  const int clientType = user != nullptr ? static_cast<int>(user->dwClientType) : 0;
  const int accountType = account != nullptr ? account->nAccountType : 0;
  const std::string data = makeIsLoginData(facade->getOpenId(), facade->getOpenKey(), facade->getPf(), StoreGameId(),
                                           clientType, accountType);
  facade->SendCgiRequest(kIsLoginCgiId, facade->getCgiBaseUrl() + kIsLoginPath, data, kCgiRequestType, kCgiTimeoutSec,
                         0);
}

void CBehaviorRefreshToken::uploadLog() {
  const bool uploaded = NOVA::LMLoggerService::GetLoggerService()->UploadCurrFile(nullptr);
  LM_LOG(NOVA::LOG_EVENT, kRefreshTokenTag, "LMRefreshModule UploadCurrFile =%d", uploaded ? 1 : 0);
  // The timer is dropped whether or not the upload succeeded, and the result is only logged, so a
  // failed upload is not repeated until startUploadTimer is called again.
  NOVA::LMRunLoop::DropTimer(m_uUploadTimerId);
}

void CBehaviorRefreshToken::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  // An id of 0 means that no timer is set. Without this test a 0 would match an unset
  // m_uRefreshTimerId and send a request.
  if (timerId == 0) return;
  if (timerId == m_uRefreshTimerId) {
    requestIsLogin();
  } else if (timerId == m_uUploadTimerId) {
    uploadLog();
  }
}

}  // namespace NLogic
