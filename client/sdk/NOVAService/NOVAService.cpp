// The SDK service: start-up, shut-down, the per-frame pump and the forwarding operations.
#include "sdk/NOVAService/NOVAService.h"

#include <atomic>

#include "platform/ApnAdapter.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LMThread.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/Network/Svr/NOVANetManager.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/SnsAdapter.h"
#include "sdk/Transaction/Command/ServerEnviromentCommand.h"
#include "sdk/Transaction/Interface/AppStatusTransaction.h"
#include "sdk/Transaction/Interface/BatchReportSnsTransaction.h"
#include "sdk/Transaction/Interface/CgiTransaction.h"
#include "sdk/Transaction/Interface/ChatTransaction.h"
#include "sdk/Transaction/Interface/DailyRewardMissionTransaction.h"
#include "sdk/Transaction/Interface/DeviceEventManager.h"
#include "sdk/Transaction/Interface/DeviceEventTransaction.h"
#include "sdk/Transaction/Interface/DiagnosisTransaction.h"
#include "sdk/Transaction/Interface/DownloadCfgTransaction.h"
#include "sdk/Transaction/Interface/EnterRoomByQuickTransaction.h"
#include "sdk/Transaction/Interface/EnterRoomDirectTransaction.h"
#include "sdk/Transaction/Interface/FeedBackTransaction.h"
#include "sdk/Transaction/Interface/GameSvrInfoTransaction.h"
#include "sdk/Transaction/Interface/GamesvrActiveTransaction.h"
#include "sdk/Transaction/Interface/LeaveRoomTransaction.h"
#include "sdk/Transaction/Interface/LoginTransaction.h"
#include "sdk/Transaction/Interface/LogoutTransaction.h"
#include "sdk/Transaction/Interface/MonitorTransaction.h"
#include "sdk/Transaction/Interface/QuickSvrTransaction.h"
#include "sdk/Transaction/Interface/ReportService.h"
#include "sdk/Transaction/Interface/ResDownloadTransaction.h"
#include "sdk/Transaction/Interface/SceneOnlineTransaction.h"
#include "sdk/Transaction/Interface/SoMsgTransaction.h"
#include "sdk/Transaction/Interface/TransparentMsgTransaction.h"
#include "sdk/Transaction/Interface/VersionUpdateTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/OtherTransaction/NetTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/Transaction/TransactionProvider.h"

namespace NOVA {

namespace {

constexpr const char* kTag = "NOVA::SERVICE_LOG";

std::atomic<void*> gConfigSource{nullptr};
std::atomic<bool> gPumpRecordedMainThread{false};

// Logs that a transaction the game asked for cannot be had; its operation then reports
// SERVICE_NO_TRANSACTION (or does nothing when it has no result).
void Missing(const char* transaction) { NOVA_LOG(LOG_ERROR, kTag, "%s transaction unavailable.", transaction); }

// The transaction, or null after logging that it is missing.
template <class T>
T* Need(T* transaction, const char* name) {
  if (!transaction) Missing(name);
  return transaction;
}

// The connections a server-environment change closes: directory, game and report server.
class CServiceConnectionCloser : public IServerConnectionCloser {
public:
  void CloseServerConnections() override {
    CNOVANetManager* net = CNOVANetManager::GetInstance();
    for (int kind : {SVR_KIND_HERON, SVR_KIND_GAMESVR, SVR_KIND_LOOKOUTEYE}) {
      if (ISvrConnect* connect = net->GetSvrConnect(kind)) connect->Close();
    }
  }
};

// The notification handlers every session has, each registered under its id.
void RegisterStandingNotifications() {
  CTransactionManager* manager = CTransactionManager::GetInstance();
  ITransactionProvider& transactions = Transactions();
  const auto registerOne = [manager](IBaseTransaction* handler, uint16_t id, const char* name) {
    if (Need(handler, name)) manager->RegisterNotifyMsgID(handler, id);
  };
  registerOne(transactions.NotifyClientCommand(), 14710, "Client-command notification");
  registerOne(transactions.SoMsg(), 15815, "Game-data");
  registerOne(transactions.GameSvrNotifyEvent(), 15809, "Game-server notification");
  if (IGamesvrActiveTransaction* active = Need(transactions.GamesvrActive(), "Game-server activity")) {
    active->RegisterNotifyIds();
  }
  registerOne(transactions.Chat(), 15822, "Chat");
  registerOne(transactions.LeaveRoom(), 15802, "Leave-room");
}

}  // namespace

NOVAService::~NOVAService() { StopWorkers(); }

void NOVAService::StopWorkers() {
  if (IReportService* report = Transactions().ReportService()) report->StopLookoutEyeService();
  if (CCurlHttpManager* http = CCurlHttpManager::PeekInstance()) http->SetClientsRunning(false);
  if (IDnsCache* dns = NetComponents().DnsCache()) dns->SetRunning(false);
  if (IDownloadMgr* download = NetComponents().DownloadMgr()) download->SetRunning(false);
}

void* NOVAService::GetConfigSource() { return gConfigSource.load(); }

bool NOVAService::IsMainThread() { return NOVA::IsMainThread(); }

int NOVAService::Init(uint16_t gameId, bool forceLogOutput, INOVASnsEventHandler* snsHandler, uint8_t combinedConfig,
                      void* configSource) {
  gConfigSource.store(configSource);
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  data->m_userInfo.wGameId = gameId;
  data->m_userInfo.bZeroConfig = combinedConfig;
  LMLoggerService::GetLoggerService()->Startup(kLatestLogCache, gameId, forceLogOutput);
  CNOVANetManager::GetInstance()->Init();
  data->m_userInfo.dwClientType = static_cast<uint32_t>(LMDeviceInfo::GetInstance()->GetClientType());
  CCurlHttpManager::GetInstance()->SetClientsRunning(true);
  if (IDnsCache* dns = NetComponents().DnsCache()) dns->SetRunning(true);
  if (IDownloadMgr* download = NetComponents().DownloadMgr()) download->SetRunning(true);
  RegisterStandingNotifications();
  if (snsHandler) SetSnsEventHandler(snsHandler);
  if (IDeviceEventTransaction* device = Need(Transactions().DeviceEvent(), "Device-event")) {
    device->Register();
  }
  NOVA_LOG(LOG_EVENT, kTag, "NOVA Version : %s", GetVersion().c_str());
  CHeronSvrConfigParser::GetInstance()->ParsePrivateConfig();
  if (IReportService* report = Need(Transactions().ReportService(), "Report-server")) {
    report->StartLookoutEyeService();
  }
  return 1;
}

void NOVAService::UnInit() {
  Logout(false);
  CTransactionManager::DestroyInstance();  // pending requests go without callbacks
  if (CNovaDataMgr* data = CNovaDataMgr::PeekInstance()) {
    data->m_userInfo.Reset();
    data->m_loginResult.Reset();
    data->m_svrConfig.Reset();
  }
  CNovaDataMgr::DestroyInstance();
  CTransactionManager::GetInstance()->FailPendingRequests(SVR_KIND_LOOKOUTEYE, TRANS_CONNECTION_CLOSED);
  if (ISvrConnect* report = CNOVANetManager::GetInstance()->GetSvrConnect(SVR_KIND_LOOKOUTEYE)) {
    report->Close();
  }
  LMLoggerService::GetLoggerService()->Stop();
  LMRunLoop::DestroyInstance();
}

void NOVAService::SetEventHandler(INovaKeyEventHandler* keyHandler, INovaComEventHandler* comHandler) {
  CTransactionManager* manager = CTransactionManager::GetInstance();
  manager->SetKeyEventHandler(keyHandler);
  manager->SetComEventHandler(comHandler);
}

void NOVAService::SetEventHandlers(INovaKeyEventHandler* keyHandler, INovaComEventHandler* comHandler,
                                   INOVASnsEventHandler* snsHandler) {
  SetEventHandler(keyHandler, comHandler);
  SetSnsEventHandler(snsHandler);
}

void NOVAService::SetSnsEventHandler(INOVASnsEventHandler* snsHandler) {
  // The social-platform service that would also get the handler does not exist on this
  // platform (the adapter factory makes none).
  CTransactionManager::GetInstance()->SetSnsEventHandler(snsHandler);
}

void NOVAService::SetChannelId(int channelId) {
  CNovaDataMgr::GetInstance()->m_userInfo.strChannelId = std::to_string(channelId);
}

void NOVAService::UpdateLoginSource(int loginSource) {
  CNovaDataMgr::GetInstance()->m_loginResult.nLoginSource = loginSource;
}

void NOVAService::update() {
  if (IsNetInterrupted()) return;  // nothing of the SDK runs during an interruption
  if (!gPumpRecordedMainThread.exchange(true)) RecordMainThread();
  CNOVANetManager::GetInstance()->pollSockets();
  if (IDownloadMgr* download = NetComponents().DownloadMgr()) download->DispatchEvents();
  CCurlHttpManager::GetInstance()->DispatchClients();
  if (IDnsCache* dns = NetComponents().DnsCache()) dns->DispatchResults();
  if (ISnsAdapter* sns = CTransactionManager::GetInstance()->GetSnsAdapter()) sns->Update();
  LMRunLoop::GetInstance()->RunTimers();
  LMApnManager::GetInstance()->DispatchChanges();
  if (IDeviceEventManager* device = Transactions().DeviceEventManager()) device->Update();
}

int NOVAService::EnterInterrupt(uint64_t secondsUntilClose) {
  // Records held for the batch would otherwise wait for the whole interruption.
  if (CNovaDataMgr::GetInstance()->m_batchSns.bReportWhileInterrupted) {
    if (IBatchReportSnsTransaction* batch = Need(Transactions().BatchReportSns(), "Batch report")) {
      batch->Flush();
    }
  }
  return CNetTransaction::GetInstance()->EnterInterrupt(secondsUntilClose);
}

int NOVAService::LeaveInterrupt() { return CNetTransaction::GetInstance()->LeaveInterrupt(); }

bool NOVAService::IsNetInterrupted() { return CNetTransaction::GetInstance()->IsInterrupted(); }

std::string NOVAService::GetHttpCookie() { return CCurlHttpManager::GetInstance()->GetCookie(); }

LoginResult& NOVAService::QueryLoginResult() { return CNovaDataMgr::GetInstance()->m_loginResult; }

UserInfo& NOVAService::GetUserInfo() { return CNovaDataMgr::GetInstance()->m_userInfo; }

SvrAddrInfo& NOVAService::GetSvrAddrInfo() { return CNovaDataMgr::GetInstance()->m_svrAddr; }

UpdateInfo& NOVAService::GetUpdateInfo() { return CNovaDataMgr::GetInstance()->m_updateInfo; }

std::string NOVAService::GetVersion() { return LMDeviceInfo::GetInstance()->QuerySdkVersion(); }

bool NOVAService::GetNetworkInfo(NetworkInfo& info) {
  LMApnManager* apn = LMApnManager::GetInstance();
  info.strNetworkType = apn->GetApnTypeName();
  info.strCarrier = apn->GetCarrierName();
  info.strSSID = apn->GetSSID();
  info.strBSSID = apn->GetBSSID();
  info.bReachable = IsNetReachable();
  return info.bReachable;
}

void NOVAService::BeginDiagnosis(int interval) {
  if (IDiagnosisTransaction* diagnosis = Need(Transactions().Diagnosis(), "Diagnosis")) {
    diagnosis->BeginDiagnosis(interval, 0);
  }
}

int NOVAService::EndDiagnosis() {
  IDiagnosisTransaction* diagnosis = Need(Transactions().Diagnosis(), "Diagnosis");
  return diagnosis ? diagnosis->EndDiagnosis() : SERVICE_NO_TRANSACTION;
}

int NOVAService::LoginWithGameUin(const std::string& account, int accountType, int simulator, uint32_t gameUin,
                                  const std::string& sessionKey, const std::string& packetKey, int interval) {
  CNovaDataMgr::GetInstance()->m_userInfo.strAccount = account;
  ILoginTransaction* login = Need(Transactions().Login(), "Login");
  if (!login) return SERVICE_NO_TRANSACTION;
  return login->LoginWithGameUin(accountType, simulator, gameUin, sessionKey, packetKey, interval);
}

int NOVAService::LoginWithToken(const std::string& account, int accountType, int simulator,
                                const PlatformAccountData& platformAccount, int interval) {
  CNovaDataMgr::GetInstance()->m_userInfo.strAccount = account;
  ILoginTransaction* login = Need(Transactions().Login(), "Login");
  if (!login) return SERVICE_NO_TRANSACTION;
  return login->LoginWithToken(accountType, simulator, platformAccount, interval);
}

int NOVAService::Login(const std::string& account, const std::string& key, int accountType, int simulator,
                       int interval) {
  UserInfo& user = CNovaDataMgr::GetInstance()->m_userInfo;
  user.strAccount = account;
  user.strKey = key;
  ILoginTransaction* login = Need(Transactions().Login(), "Login");
  return login ? login->Login(accountType, simulator, interval) : SERVICE_NO_TRANSACTION;
}

int NOVAService::CancelLogin() {
  ILoginTransaction* login = Need(Transactions().Login(), "Login");
  return login ? login->CancelLogin(SERVICE_CANCELLED_BY_GAME) : SERVICE_NO_TRANSACTION;
}

int NOVAService::Logout(bool clearReportAccount) {
  ILogoutTransaction* logout = Need(Transactions().Logout(), "Logout");
  if (!logout) return SERVICE_NO_TRANSACTION;
  logout->Logout(clearReportAccount);
  return 0;
}

void NOVAService::SetNickName(const std::string& nickName) {
  CNovaDataMgr::GetInstance()->m_loginResult.profile.strNickName = nickName;
}

int NOVAService::ReqSceneOnline(int interval, uint32_t* sequenceOut) {
  ISceneOnlineTransaction* scene = Need(Transactions().SceneOnline(), "Scene-online");
  return scene ? scene->ReqSceneOnline(interval, sequenceOut) : SERVICE_NO_TRANSACTION;
}

int NOVAService::QueryLockStatus(uint32_t* sequenceOut) {
  IQuickSvrTransaction* quick = Need(Transactions().QuickSvr(), "Quick-game server");
  return quick ? quick->QueryLockStatus(sequenceOut) : SERVICE_NO_TRANSACTION;
}

int NOVAService::EnterRoomByQuick(uint32_t sceneId, int recommendMode, int value1, int value2, int value3, void* extra,
                                  const char* data, int length, int interval) {
  IEnterRoomByQuickTransaction* quick = Need(Transactions().EnterRoomByQuick(), "Quick room-entry");
  if (!quick) return SERVICE_NO_TRANSACTION;
  return quick->EnterRoomByQuick(sceneId, recommendMode, value1, value2, value3, extra, data, length, interval);
}

int NOVAService::EnterRoomDirect(int svrId, int roomId, int value1, int value2, int value3, void* extra, int interval) {
  IEnterRoomDirectTransaction* direct = Need(Transactions().EnterRoomDirect(), "Direct room-entry");
  if (!direct) return SERVICE_NO_TRANSACTION;
  return direct->EnterRoomDirect(svrId, roomId, value1, value2, value3, extra, interval);
}

int NOVAService::CancelEnterRoom() {
  // Scene 0 means a direct entry, whether one is under way or not.
  if (CNovaDataMgr::GetInstance()->m_userInfo.dwSceneId == 0) {
    IEnterRoomDirectTransaction* direct = Need(Transactions().EnterRoomDirect(), "Direct room-entry");
    return direct ? direct->CancelEnterRoom(SERVICE_CANCELLED_BY_GAME) : SERVICE_NO_TRANSACTION;
  }
  IEnterRoomByQuickTransaction* quick = Need(Transactions().EnterRoomByQuick(), "Quick room-entry");
  return quick ? quick->CancelEnterRoom(SERVICE_CANCELLED_BY_GAME) : SERVICE_NO_TRANSACTION;
}

namespace {

IGamesvrActiveTransaction* GamesvrActive() { return Need(Transactions().GamesvrActive(), "Game-server activity"); }

}  // namespace

int NOVAService::SendSitDown(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) {
  IGamesvrActiveTransaction* active = GamesvrActive();
  return active ? active->SendSitDown(request, timeoutMs, sequenceOut) : SERVICE_NO_TRANSACTION;
}

int NOVAService::SendReady(int timeoutMs, uint32_t* sequenceOut) {
  IGamesvrActiveTransaction* active = GamesvrActive();
  return active ? active->SendReady(timeoutMs, sequenceOut) : SERVICE_NO_TRANSACTION;
}

int NOVAService::SendStandUp(int timeoutMs, uint32_t* sequenceOut) {
  IGamesvrActiveTransaction* active = GamesvrActive();
  return active ? active->SendStandUp(timeoutMs, sequenceOut) : SERVICE_NO_TRANSACTION;
}

int NOVAService::SendViewSeat(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) {
  IGamesvrActiveTransaction* active = GamesvrActive();
  return active ? active->SendViewSeat(request, timeoutMs, sequenceOut) : SERVICE_NO_TRANSACTION;
}

int NOVAService::LeaveRoom() {
  ILeaveRoomTransaction* leave = Need(Transactions().LeaveRoom(), "Leave-room");
  return leave ? leave->LeaveRoom() : SERVICE_NO_TRANSACTION;
}

int NOVAService::RequestGameSvrInfo(int timeoutMs, uint32_t* sequenceOut) {
  IGameSvrInfoTransaction* info = Need(Transactions().GameSvrInfo(), "Game-server information");
  return info ? info->ReqGameSvrInfo(timeoutMs, sequenceOut) : SERVICE_NO_TRANSACTION;
}

void NOVAService::SendCgiRequest(int cgiId, const std::string& url, const std::string& requestData, int requestType,
                                 int timeoutSec, bool httpsCompatible, uint32_t requestTag) {
  if (ICgiTransaction* cgi = Need(Transactions().Cgi(), "CGI")) {
    cgi->SendCgiRequest(cgiId, url, requestData, requestType, timeoutSec, httpsCompatible, requestTag);
  }
}

int NOVAService::SendTransparentMsg(CMsg* msg, int target, uint32_t* sequenceOut) {
  ITransparentMsgTransaction* transparent = Need(Transactions().TransparentMsg(), "Transparent-message");
  if (!transparent) return SERVICE_NO_TRANSACTION;
  return transparent->SendTransparentMsg(msg, target, sequenceOut);
}

int NOVAService::RegisterTransparentNotifyMsgId(uint16_t msgId) {
  ITransparentMsgTransaction* transparent = Need(Transactions().TransparentMsg(), "Transparent-message");
  if (!transparent) return SERVICE_NO_TRANSACTION;
  return CTransactionManager::GetInstance()->RegisterNotifyMsgID(transparent, msgId);
}

int NOVAService::SendGameData(int length, const char* data) {
  ISoMsgTransaction* game = Need(Transactions().SoMsg(), "Game-data");
  return game ? game->SendGameMsg(length, data) : SERVICE_NO_TRANSACTION;
}

int NOVAService::SendGameDataEx(const char* data, int flag) {
  (void)data;
  return flag == 0 ? SERVICE_PARAM_ERROR : SERVICE_GAME_DATA_EX;
}

int NOVAService::SendTableChat(int value1, int value2, const char* data, int length, int value5, int value6,
                               uint32_t* sequenceOut, int value8) {
  IChatTransaction* chat = Need(Transactions().Chat(), "Chat");
  if (!chat) return SERVICE_NO_TRANSACTION;
  return chat->SendTableChat(value1, value2, data, length, value5, value6, sequenceOut, value8);
}

int NOVAService::DownloadCfg(CfgDownloadRequest request) {
  IDownloadCfgTransaction* download = Need(Transactions().DownloadCfg(), "Configuration download");
  return download ? download->DownloadCfg(request) : SERVICE_NO_TRANSACTION;
}

void NOVAService::SendDailyRewardMission(uint32_t value) {
  if (IDailyRewardMissionTransaction* daily = Need(Transactions().DailyRewardMission(), "Daily reward mission")) {
    daily->SendDailyRewardMission(value);
  }
}

void NOVAService::SendFeedBack(const std::string& content, const std::string& feedbackId, const std::string& ip,
                               const std::string& info, int value) {
  if (IFeedBackTransaction* feedback = Need(Transactions().FeedBack(), "Feedback")) {
    feedback->SendFeedBack(content, feedbackId, ip, info, value);
  }
}

int NOVAService::RequestSyncSvrTime() {
  IAppStatusTransaction* status = Need(Transactions().AppStatus(), "Application status");
  return status ? status->RequestSyncSvrTime() : SERVICE_NO_TRANSACTION;
}

namespace {

IVersionUpdateTransaction* VersionUpdate() { return Need(Transactions().VersionUpdate(), "Version update"); }

}  // namespace

int NOVAService::CheckUpdateInfo() {
  // Without the transaction no update can be offered.
  IVersionUpdateTransaction* update = VersionUpdate();
  return update ? update->CheckUpdateInfo() : EUpGrade_None;
}

void NOVAService::ConfirmDownLoadApk() {
  if (IVersionUpdateTransaction* update = VersionUpdate()) update->ConfirmDownLoadApk();
}

void NOVAService::ConfirmInstallApk(std::string text1, std::string text2) {
  if (IVersionUpdateTransaction* update = VersionUpdate()) update->ConfirmInstallApk(text1, text2);
}

void NOVAService::DownloadFullApk() {
  if (IVersionUpdateTransaction* update = VersionUpdate()) update->DownloadFullApk();
}

void NOVAService::InstallFullApk(std::string text1, std::string text2) {
  if (IVersionUpdateTransaction* update = VersionUpdate()) update->InstallFullApk(text1, text2);
}

void NOVAService::DownloadResource(int index, const std::string& url, const std::string& filePath,
                                   const std::string& fileName, int timeoutMs) {
  if (IResDownloadTransaction* download = Need(Transactions().ResDownload(), "Resource download")) {
    download->DownloadResource(index, url, filePath, fileName, timeoutMs);
  }
}

void NOVAService::StartMonitor(int eventType, int eventId, const std::string& extra) {
  if (IMonitorTransaction* monitor = Need(Transactions().Monitor(), "Monitor")) {
    monitor->StartMonitor(eventType, eventId, extra, -1);
  }
}

void NOVAService::ReportMonitor(int eventType, int eventId, uint64_t costMs, int value, int result,
                                const std::string& text1, const std::string& text2, const std::string& text3) {
  if (IMonitorTransaction* monitor = Need(Transactions().Monitor(), "Monitor")) {
    monitor->ReportMonitor(eventType, eventId, costMs, value, result, text1, text2, text3);
  }
}

void NOVAService::ReportMonitorFormat(int eventType, int eventId, int result, const char* extra, const char* text) {
  // The caller's text is a format of the monitor's; it is never used as ours.
  CTransactionManager::GetInstance()->ReportMonitorFormat(eventType, eventId, result, extra, "%s", text ? text : "");
}

int NOVAService::SendPluginMsg(CMsg* msg, IBaseTransaction* callback, int svrKind, int timeoutMs,
                               uint32_t* sequenceOut) {
  if (msg == nullptr || callback == nullptr) {
    NOVA_LOG(LOG_EVENT, kTag, "Send GameSvr Plugin Msg Param Err!.");
    return SERVICE_PARAM_ERROR;
  }
  CTransactionManager* manager = CTransactionManager::GetInstance();
  const SvrConfigInfo& config = CNovaDataMgr::GetInstance()->m_svrConfig;
  if (svrKind < 0 || svrKind > 2) {
    const unsigned id = msg->m_stHead.shMsgID;
    svrKind = CTransactionManager::SvrKindOfMsgId(msg->m_stHead.shMsgID);
    if (svrKind == 1) {
      NOVA_LOG(LOG_EVENT, kTag, "Send GameSvr Plugin MsgId: %u.", id);
    } else if (svrKind == 2) {
      NOVA_LOG(LOG_EVENT, kTag, "Send LookoutEyeSvr Plugin MsgId: %u.", id);
    } else {
      NOVA_LOG(LOG_EVENT, kTag, "Send HeronSvr Plugin MsgId: %u.", id);
    }
  }
  if (svrKind == 0) {
    if (timeoutMs == -1) timeoutMs = static_cast<int>(config.dwHeronProtocolTimeout);
    return manager->SendMsg2Heron(callback, msg, timeoutMs, sequenceOut, false);
  }
  if (svrKind == 1 && timeoutMs == -1) timeoutMs = static_cast<int>(config.dwGameProtocolTimeout);
  return manager->SendMsg2Svr(svrKind, callback, msg, timeoutMs, sequenceOut);
}

int NOVAService::RegisterPluginNotifyMsgId(uint16_t msgId, IBaseTransaction* handler) {
  NOVA_LOG(LOG_EVENT, kTag, "Register Plugin Notify MsgId: %d.", msgId);
  return CTransactionManager::GetInstance()->RegisterNotifyMsgID(handler, msgId);
}

bool NOVAService::IsNetReachable() {
  IApnAdapter* adapter = LMApnManager::GetInstance()->GetAdapter();
  return adapter ? adapter->IsNetworkAvailable() : true;
}

bool NOVAService::IsHeronSvrConnected() {
  ISvrConnect* heron = CNOVANetManager::GetInstance()->GetSvrConnect(SVR_KIND_HERON);
  return heron && heron->IsConnected();
}

int NOVAService::BatchReportSns(const AppStatus::CBatchReportSnsClientInfo& record) {
  IBatchReportSnsTransaction* batch = Need(Transactions().BatchReportSns(), "Batch report");
  return batch ? batch->BatchReportSns(record) : SERVICE_NO_TRANSACTION;
}

bool NOVAService::SetServerEnvironment(const std::string& listFilePath, bool reload) {
  CServiceConnectionCloser closer;
  return CServerEnviromentCommand(&closer).ChangeServerEnvironment(listFilePath, reload);
}

int NOVAService::ResolveDomain(const std::string& domain, int* requestId, int* family, std::string& address) {
  IDnsCache* dns = NetComponents().DnsCache();
  if (!dns) return SERVICE_DNS_NOT_RUNNING;
  return dns->ResolveDomain(domain, requestId, family, address);
}

int NOVAService::ResolveDomainAsync(const DnsResolveRequest& request) {
  IDnsCache* dns = NetComponents().DnsCache();
  if (!dns) return SERVICE_DNS_NOT_RUNNING;
  return dns->ResolveDomainAsync(request);
}

void NOVAService::SetHttpDnsEnabled(uint8_t enabled) { CNovaDataMgr::GetInstance()->m_bHttpDns = enabled; }

void NOVAService::SetSocketReuseCheck(uint8_t enabled) {
  CNovaDataMgr::GetInstance()->m_userInfo.bSocketReuseCheck = enabled;
}

}  // namespace NOVA
