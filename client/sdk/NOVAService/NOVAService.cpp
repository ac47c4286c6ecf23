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
#include "sdk/SnsAdapter.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/OtherTransaction/NetTransaction.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kTag = "NOVA::SERVICE_LOG";

std::atomic<void*> gConfigSource{nullptr};
std::atomic<bool> gPumpRecordedMainThread{false};

}  // namespace

void* NOVAService::GetConfigSource() { return gConfigSource.load(); }

bool NOVAService::IsMainThread() { return NOVA::IsMainThread(); }

int NOVAService::Init(uint16_t gameId, bool forceLogOutput, INOVASnsEventHandler* snsHandler,
                      uint8_t combinedConfig, void* configSource) {
  gConfigSource.store(configSource);
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  data->m_userInfo.wGameId = gameId;
  data->m_userInfo.bZeroConfig = combinedConfig;
  LMLoggerService::GetLoggerService()->Startup(kLatestLogCache, gameId, forceLogOutput);
  CNOVANetManager::GetInstance();
  data->m_userInfo.dwClientType = static_cast<uint32_t>(LMDeviceInfo::GetInstance()->GetClientType());
  CCurlHttpManager::GetInstance()->SetClientsRunning(true);
  if (snsHandler) SetSnsEventHandler(snsHandler);
  NOVA_LOG(LOG_EVENT, kTag, "NOVA Version : %s", GetVersion().c_str());
  return 1;
}

void NOVAService::UnInit() {
  CTransactionManager::DestroyInstance();  // pending requests go without callbacks
  if (CNovaDataMgr* data = CNovaDataMgr::PeekInstance()) {
    data->m_userInfo.Reset();
    data->m_loginResult.Reset();
    data->m_svrConfig.Reset();
  }
  CNovaDataMgr::DestroyInstance();
  CTransactionManager::GetInstance()->FailPendingRequests(SVR_KIND_LOOKOUTEYE,
                                                         TRANS_CONNECTION_CLOSED);
  if (ISvrConnect* report = CNOVANetManager::GetInstance()->GetSvrConnect(SVR_KIND_LOOKOUTEYE)) {
    report->Close();
  }
  LMLoggerService::GetLoggerService()->Stop();
  LMRunLoop::DestroyInstance();
}

void NOVAService::SetEventHandler(INovaKeyEventHandler* keyHandler,
                                  INovaComEventHandler* comHandler) {
  CTransactionManager* manager = CTransactionManager::GetInstance();
  manager->SetKeyEventHandler(keyHandler);
  manager->SetComEventHandler(comHandler);
}

void NOVAService::SetEventHandlers(INovaKeyEventHandler* keyHandler,
                                   INovaComEventHandler* comHandler,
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
  CCurlHttpManager::GetInstance()->DispatchClients();
  if (ISnsAdapter* sns = CTransactionManager::GetInstance()->GetSnsAdapter()) sns->Update();
  LMRunLoop::GetInstance()->RunTimers();
  LMApnManager::GetInstance()->DispatchChanges();
}

int NOVAService::EnterInterrupt(uint64_t secondsUntilClose) {
  return CNetTransaction::GetInstance()->EnterInterrupt(secondsUntilClose);
}

int NOVAService::LeaveInterrupt() { return CNetTransaction::GetInstance()->LeaveInterrupt(); }

bool NOVAService::IsNetInterrupted() { return CNetTransaction::GetInstance()->IsInterrupted(); }

std::string NOVAService::GetHttpCookie() { return CCurlHttpManager::GetInstance()->GetCookie(); }

LoginResult& NOVAService::QueryLoginResult() {
  return CNovaDataMgr::GetInstance()->m_loginResult;
}

UserInfo& NOVAService::GetUserInfo() { return CNovaDataMgr::GetInstance()->m_userInfo; }

SvrAddrInfo& NOVAService::GetSvrAddrInfo() { return CNovaDataMgr::GetInstance()->m_svrAddr; }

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

void NOVAService::SetNickName(const std::string& nickName) {
  CNovaDataMgr::GetInstance()->m_loginResult.profile.strNickName = nickName;
}

int NOVAService::SendGameDataEx(const char* data, int flag) {
  (void)data;
  return flag == 0 ? SERVICE_PARAM_ERROR : SERVICE_GAME_DATA_EX;
}

void NOVAService::ReportMonitorFormat(int eventType, int eventId, int result, const char* extra,
                                      const char* text) {
  // The caller's text is a format of the monitor's; it is never used as ours.
  CTransactionManager::GetInstance()->ReportMonitorFormat(eventType, eventId, result, extra, "%s",
                                                          text ? text : "");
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

void NOVAService::SetHttpDnsEnabled(uint8_t enabled) {
  CNovaDataMgr::GetInstance()->m_bHttpDns = enabled;
}

void NOVAService::SetSocketReuseCheck(uint8_t enabled) {
  CNovaDataMgr::GetInstance()->m_userInfo.bSocketReuseCheck = enabled;
}

}  // namespace NOVA
