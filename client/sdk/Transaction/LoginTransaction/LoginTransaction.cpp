// The login's entries, its time-out and its end; the web-service leg is in SafeLoginCgi.cpp.
#include "sdk/Transaction/LoginTransaction/LoginTransaction.h"

#include <algorithm>
#include <cstring>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LogSecret.h"
#include "sdk/Log/UploadStrategyMgr.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/Svr/NOVANetManager.h"
#include "sdk/Transaction/Command/OpensslRSA.h"
#include "sdk/Transaction/Command/PlatRealNameStateCommand.h"
#include "sdk/Transaction/Interface/BatchReportSnsTransaction.h"
#include "sdk/Transaction/Interface/MonitorTransaction.h"
#include "sdk/Transaction/LookoutEyeTransaction.h"
#include "sdk/Transaction/OtherTransaction/FetchSelfInfoTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/Transaction/TransactionProvider.h"

namespace NOVA {

namespace {

constexpr const char* kLoginTransactionTag = "NOVA::LOGIN_LOG";
constexpr int kMonitorLogin = 2000;
constexpr int kMonitorWholeLogin = 20099;
constexpr int kMonitorSafeLogin = 20002;
constexpr int kMonitorPlatformFail = 20007;
constexpr uint32_t kIntervalConfigured = 0xFFFFFFFFu;
constexpr uint32_t kIntervalOfConfigured = 60000;
constexpr size_t kSessionKeyMax = 512;

CNovaDataMgr* Data() { return CNovaDataMgr::GetInstance(); }
CTransactionManager* Manager() { return CTransactionManager::GetInstance(); }

int& HallStatus() { return Data()->m_userInfo.nLoginStage; }
int& AccountType() { return Data()->m_loginResult.nAccountType; }

void RebuildCookie() {
  if (CCurlHttpManager* http = CCurlHttpManager::GetInstance()) http->StartUp();
}

INOVASnsEventHandler* SnsHandler() { return Manager()->GetSnsEventHandler(); }

}  // namespace

void CLoginTransaction::RefreshUploadStrategies() {
  LMLoggerService* logger = LMLoggerService::PeekInstance();
  if (logger == nullptr) return;
  if (UploadStrategyMgr* strategies = logger->GetUploadStrategyMgr()) {
    strategies->RefreshStrategy(Data()->m_userInfo.wGameId, Data()->m_loginResult.dwUin);
  }
}

CLoginTransaction::CLoginTransaction() : m_pRsaCtx(std::make_unique<OpensslRSA>()) {}

CLoginTransaction::~CLoginTransaction() {
  // Peeks only: the objects this one uses may be going too.
  if (LMRunLoop* loop = LMRunLoop::PeekInstance(); loop && m_unTimerID != 0) loop->RemoveTimer(m_unTimerID);
  CTransactionManager* manager = CTransactionManager::PeekInstance();
  if (ISnsAdapter* sns = manager ? manager->GetSnsAdapter() : nullptr) sns->SetObserver(nullptr);
  DropHttpRequests();
}

bool CLoginTransaction::OnRecvMsg(int result, CMsg* msg) {
  (void)result, (void)msg;
  return true;
}

std::unique_ptr<CMsgPara> CLoginTransaction::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  return nullptr;
}

int CLoginTransaction::SetInterval(uint32_t interval) {
  if (interval == 0) {
    NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "unInterval Err. unInterval = %d", 0);
    return LOGIN_BAD_ARGUMENT;
  }
  if (HallStatus() >= HALL_LOGGING_IN) {
    NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "HallStatus Err. HallStatus = %d", HallStatus());
    return LOGIN_BUSY;
  }
  m_unInterval = interval == kIntervalConfigured ? kIntervalOfConfigured : interval;
  return 0;
}

void CLoginTransaction::DropHttpRequests() {
  // PeekInstance: the destructor may run after the HTTP manager is gone.
  CCurlHttpManager* http = CCurlHttpManager::PeekInstance();
  ICurlHttpClient* client = http ? http->GetClient(0) : nullptr;
  if (client && m_unCgiSeqId >= 0) client->RemoveObserver(m_unCgiSeqId);
  m_unCgiSeqId = -1;
}

void CLoginTransaction::StopLoginRequests() {
  Data()->m_loginResult.bSafeLoginFinished = 0;
  if (m_unTimerID != 0) LMRunLoop::GetInstance()->RemoveTimer(m_unTimerID);
  m_unTimerID = 0;
  // The real-name command sends nothing on this platform, so only the CGI request is dropped.
  DropHttpRequests();
  DropProfileFetch();
  if (ISnsAdapter* sns = Manager()->GetSnsAdapter()) sns->Logout(0);
}

void CLoginTransaction::SetAccountType(int accountType, int simulator) {
  AccountType() = accountType;
  int clientType;
  switch (simulator) {
    case 1: clientType = 13; break;
    case 2: clientType = 9; break;
    case 3: clientType = 64; break;
    case 4: clientType = 32; break;
    case 5: clientType = 19; break;
    default: clientType = LMDeviceInfo::GetInstance()->GetClientType(); break;
  }
  Data()->m_userInfo.dwClientType = static_cast<uint32_t>(clientType);
}

int CLoginTransaction::Login(int accountType, int simulator, int interval) {
  const uint32_t unInterval = static_cast<uint32_t>(interval);
  if (int ret = SetInterval(unInterval); ret != 0) return ret;
  if (accountType == 0 || accountType == -1) {
    NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "invalid accType %d,please check wiki interface description",
             accountType);
    return LOGIN_BAD_ARGUMENT;
  }
  StopLoginRequests();
  if (INOVASnsEventHandler* sns = SnsHandler()) sns->OnSnsLoginBegin();
  NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "Login gameID:%d,  accountType:%d, simulator:%d,unInterval:%d",
           Data()->m_userInfo.wGameId, accountType, simulator, interval);
  SetAccountType(accountType, simulator);
  HallStatus() = HALL_LOGGING_IN;
  if (ISnsAdapter* service = Manager()->GetSnsAdapter()) {
    service->SetObserver(this);
    service->Login(GetSocialLoginKind(accountType));
  } else {
    NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "No SocialPlatform");
  }
  return 0;
}

int CLoginTransaction::LoginWithToken(int accountType, int simulator, const PlatformAccountData& account,
                                      int interval) {
  NOVA_LOG(LOG_EVENT, kLoginTransactionTag,
           "Login gameID:%d,  accountType:%d, simulator:%d,unInterval:%ddesc=%s,platform=%d,opend_id=%s"
           "m_strAccessToken=%s,m_strPayToken=%s,user_id=%spf=%s,pf_key=%s",
           Data()->m_userInfo.wGameId, accountType, simulator, interval, account.strDesc.c_str(), account.nPlatform,
           LogSecret(account.strOpenId, 4).c_str(), LogSecret(account.strAccessToken).c_str(),
           LogSecret(account.strPayToken).c_str(), LogSecret(account.strUserId).c_str(), account.strPf.c_str(),
           LogSecret(account.strPfKey).c_str());
  if (int ret = SetInterval(static_cast<uint32_t>(interval)); ret != 0) return ret;
  if (accountType == 0 || accountType == -1) {
    NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "invalid accType %d,please check wiki interface description",
             accountType);
    return LOGIN_BAD_ARGUMENT;
  }
  StopLoginRequests();
  HallStatus() = HALL_LOGGING_IN;
  SetAccountType(accountType, simulator);
  if (INOVASnsEventHandler* sns = SnsHandler()) sns->OnSnsLoginBegin();
  OnPlatformLoginSucess(account);
  return 0;
}

int CLoginTransaction::LoginWithGameUin(int accountType, int simulator, uint32_t gameUin, const std::string& sessionKey,
                                        const std::string& packetKey, int interval) {
  NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "Login gameID:%d,  accountType:%d, simulator:%d,gameUin:%d,unInterval:%d",
           Data()->m_userInfo.wGameId, accountType, simulator, static_cast<int>(gameUin), interval);
  if (accountType != 0) return LOGIN_NOT_GAME_UIN;
  if (int ret = SetInterval(static_cast<uint32_t>(interval)); ret != 0) return ret;
  StopLoginRequests();
  SetAccountType(0, simulator);
  HallStatus() = HALL_LOGGING_IN;

  LoginResult& login = Data()->m_loginResult;
  login.dwUin = gameUin;
  const size_t keyLen = std::min(sessionKey.size(), kSessionKeyMax);
  std::memset(login.connKey, 0, sizeof(login.connKey));
  std::memcpy(login.connKey, sessionKey.data(), keyLen);
  login.nConnKeyLen = static_cast<int32_t>(keyLen);
  login.PacketKey() = packetKey;

  if (INOVASnsEventHandler* sns = SnsHandler()) sns->OnSnsLoginBegin();
  RebuildCookie();
  Manager()->RefreshSvrConfig();    // both connections take the packet key
  Manager()->PrepareVireoConfig();  // and the hand-over configuration is asked again
  OnAuthEnd(0, "", "", "");
  return 0;
}

void CLoginTransaction::OnPlatformLoginSucess(const PlatformAccountData& account) {
  LoginResult& login = Data()->m_loginResult;
  if (login.nAccountType == -1 || login.nAccountType == 0 || HallStatus() < HALL_LOGGING_IN) {
    NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "stPlayerBaseInfo.m_eAccountType is %d or HallStatus=%d",
             login.nAccountType, HallStatus());
    return;
  }
  struct Field {
    const std::string& given;
    std::string& stored;
    const char* emptyLog;  // null: an empty value is kept quietly
  };
  const Field fields[] = {
      {account.strAccessToken, login.AccessToken(), "Platform AccessToken occur empty"},
      {account.strPayToken, login.PayToken(), "Platform PayToken occur empty"},
      {account.strPf, login.Pf(), "Platform Pf occur empty"},
      {account.strPfKey, login.PfKey(), nullptr},
      {account.strOpenId, login.OpenId(), "Platform open_id occur empty"},
  };
  bool anyEmpty = false;
  for (const Field& f : fields) {
    if (!f.given.empty()) {
      f.stored = f.given;
      continue;
    }
    anyEmpty = true;
    if (f.emptyLog) NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "%s", f.emptyLog);
  }
  NOVA_LOG(LOG_EVENT, kLoginTransactionTag,
           "OnPlatformLoginSucess channelID:%s, accountType:%d, loginSource:%d, openID: %s, accessToken: %s, pf: %s, "
           "pfKey: %s, payToken: %s,m_eHallStatus=%d",
           Data()->m_userInfo.strChannelId.c_str(), login.nAccountType, login.nLoginSource,
           LogSecret(login.OpenId(), 4).c_str(), LogSecret(login.AccessToken()).c_str(), login.Pf().c_str(),
           LogSecret(login.PfKey()).c_str(), LogSecret(login.PayToken()).c_str(), HallStatus());
  if (HallStatus() == HALL_LOGGING_IN) {
    StartLogin(m_unInterval);
  } else if (HallStatus() == HALL_LOGGED_IN) {
    RebuildCookie();  // a ticket refresh while logged in
  }
  NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "Call OnRefreshTicketSuccess");
  INOVASnsEventHandler* sns = SnsHandler();
  if (sns == nullptr) return;
  if (!anyEmpty) {
    sns->OnRefreshTicketSuccess(account);
    return;
  }
  PlatformAccountData rebuilt;
  rebuilt.strDesc = account.strDesc;
  rebuilt.nPlatform = account.nPlatform;
  rebuilt.strOpenId = login.OpenId();
  rebuilt.strAccessToken = login.AccessToken();
  rebuilt.strPayToken = login.PayToken();
  rebuilt.strPf = login.Pf();
  rebuilt.strPfKey = login.PfKey();
  sns->OnRefreshTicketSuccess(rebuilt);
}

int CLoginTransaction::StartLogin(uint32_t interval) {
  RebuildCookie();
  Manager()->PrepareVireoConfig();
  const uint32_t timeout = interval == kIntervalConfigured ? Data()->m_svrConfig.dwSdkLoginTimeout : interval;
  m_unTimerID = LMRunLoop::GetInstance()->AddTimer(timeout, false, this);
  Manager()->StartMonitor(kMonitorLogin, kMonitorWholeLogin, "", -1);
  DropHttpRequests();
  RefreshUploadStrategies();
  std::string errorText;
  if (CanDirectLogin() && SendSafeLogin(errorText) == 0) return 0;
  ReqPubKeyCgi();
  return 0;
}

void CLoginTransaction::OnAuthEnd(int result, const std::string& errorText, const std::string& url,
                                  const std::string& serverIp) {
  uint32_t cost = 0;
  Manager()->EndMonitorFormat(kMonitorLogin, kMonitorSafeLogin, result, errorText.c_str(), &cost, "A0=%s&A1=%u&A2=%s",
                              url.c_str(), Data()->m_loginResult.dwUin, serverIp.c_str());
  if (result != 0) {
    NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "OnAuthEnd Failed result: %d,costTime=%u.", result, cost);
    OnLoginEnd(result);
    return;
  }
  if (CFetchSelfInfoTransaction* fetch = CFetchSelfInfoTransaction::GetInstance()) fetch->FetchSelfInfo();
  LoginResult& login = Data()->m_loginResult;
  login.bSafeLoginFinished = 1;
  if (CLookoutEyeTransaction* report = CLookoutEyeTransaction::GetInstance()) {
    report->SetLookoutEyeAccountInfo(login.dwUin, login.OpenId(), login.nAccountType);
  }
  NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "OnAuthEnd success,costTime=%u.", cost);
  StartHeronLogin();
}

void CLoginTransaction::StartHeronLogin() {
  ISvrConnect* heron = CNOVANetManager::GetInstance()->GetSvrConnect(SVR_KIND_HERON);
  NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "ConnectHeronSvr.");
  // Without a directory connection the attempt cannot go on: reported like a failed connect.
  const int ret = heron ? heron->ConnectSvr() : LOGIN_CGI_FAILED;
  if (ret != 0) OnLoginEnd(ret);
}

void CLoginTransaction::OnLoginEnd(int result) {
  if (HallStatus() != HALL_LOGGING_IN) return;
  if (m_unTimerID != 0) LMRunLoop::GetInstance()->RemoveTimer(m_unTimerID);
  m_unTimerID = 0;
  Manager()->ReportMonitorFormat(kMonitorLogin, kMonitorWholeLogin, result, "", "%s", "");
  if (result != 0) {
    ResetLoginState();
  } else {
    HallStatus() = HALL_LOGGED_IN;
    if (IBatchReportSnsTransaction* batch = Transactions().BatchReportSns()) batch->AfterLogin();
    if (CPlatRealNameStateCommand* realName = CPlatRealNameStateCommand::GetInstance()) {
      realName->QueryRealNameState();
    }
  }
  if (INovaKeyEventHandler* key = Manager()->GetKeyEventHandler()) key->OnGameLoginEnd(result);
}

void CLoginTransaction::DropProfileFetch() {
  // The profile asked for by an attempt that did not end logged in is no longer the player's:
  // it may come back while the next account logs in.
  if (CFetchSelfInfoTransaction* fetch = CFetchSelfInfoTransaction::PeekInstance()) fetch->CancelFetch();
}

void CLoginTransaction::ResetLoginState() {
  DropProfileFetch();
  HallStatus() = HALL_LOGGED_OUT;
  Data()->m_userInfo.dwClientType = static_cast<uint32_t>(LMDeviceInfo::GetInstance()->GetClientType());
  Data()->m_loginResult.ResetPlayerBaseInfo();
}

int CLoginTransaction::CancelLogin(int result) {
  NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "CancelLogin HallStatus = %d", HallStatus());
  ResetLoginControllParam(false);
  if (HallStatus() != HALL_LOGGING_IN) return LOGIN_NOT_RUNNING;
  Manager()->ReportMonitorFormat(kMonitorLogin, kMonitorWholeLogin, result, "", "%s", "");
  StopLoginRequests();
  ResetLoginState();
  Manager()->FailPendingRequests(SVR_KIND_HERON, TRANS_CONNECTION_CLOSED);
  if (ISvrConnect* heron = CNOVANetManager::GetInstance()->GetSvrConnect(SVR_KIND_HERON)) heron->Close();
  return 0;
}

void CLoginTransaction::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  if (timerId != m_unTimerID || timerId == 0) return;
  NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "NOVALogin timeout ");
  DropHttpRequests();
  // A directory connection still being made ends with the attempt, before the game side hears
  // of the end (it may start the next attempt at once): left alone, a late connect or its
  // retries would bring up a link for a login that is over.
  Manager()->FailPendingRequests(SVR_KIND_HERON, TRANS_CONNECTION_CLOSED);
  if (ISvrConnect* heron = CNOVANetManager::GetInstance()->GetSvrConnect(SVR_KIND_HERON)) heron->Close();
  OnLoginEnd(LOGIN_TIMEOUT);
}

void CLoginTransaction::OnPlatformLoginFail(int platform, int flag, const std::string& desc,
                                            const std::string& userId) {
  NOVA_LOG(LOG_EVENT, kLoginTransactionTag,
           "HallStatus Err. nPLatform = %d,nFlag=%d,desc=%s,userId:%s, account=%d,HalllStatus=%d", platform, flag,
           desc.c_str(), LogSecret(userId).c_str(), AccountType(), HallStatus());
  if (AccountType() == -1 || HallStatus() <= HALL_LOGGED_OUT) return;
  if (HallStatus() == HALL_LOGGING_IN) CancelLogin(LOGIN_PLATFORM_FAILED);
  if (IMonitorTransaction* monitor = Transactions().Monitor()) {
    monitor->ReportMonitor(kMonitorLogin, kMonitorPlatformFail, 0, 0, flag, std::to_string(platform), desc, "");
  }
  if (INOVASnsEventHandler* sns = SnsHandler()) sns->OnPlatformLoginFail(platform, flag, desc, userId);
}

void CLoginTransaction::OnWakeup(bool fromCentre) {
  NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "OnWakeup from center(%d)", fromCentre ? 1 : 0);
  Data()->m_loginResult.nLoginSource = fromCentre ? 1 : 0;
}

void CLoginTransaction::OnPlatformReady(const std::string& channelId, const std::string& version) {
  NOVA_LOG(LOG_EVENT, kLoginTransactionTag, "OnPlatformReady strChannelID(%s),version=%s", channelId.c_str(),
           version.c_str());
  Data()->m_userInfo.strChannelId = channelId.empty() ? "0" : channelId;
}

}  // namespace NOVA
