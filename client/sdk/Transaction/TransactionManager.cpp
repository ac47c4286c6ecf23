// Request, reply and notification routing of the SDK.
#include "sdk/Transaction/TransactionManager.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/ApnAdapter.h"
#include "platform/Clock.h"
#include "sdk/AdapterFactory.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/Network/Svr/NOVANetManager.h"
#include "sdk/SnsAdapter.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/Command/VireoConfigParser.h"
#include "sdk/Transaction/Interface/AppStatusTransaction.h"
#include "sdk/Transaction/Interface/DiagnosisTransaction.h"
#include "sdk/Transaction/Interface/DownloadCfgTransaction.h"
#include "sdk/Transaction/Interface/EnterRoomByQuickTransaction.h"
#include "sdk/Transaction/Interface/EnterRoomDirectTransaction.h"
#include "sdk/Transaction/Interface/GameSvrConnectWaiter.h"
#include "sdk/Transaction/Interface/GameSvrHelloTransaction.h"
#include "sdk/Transaction/Interface/LoginTransaction.h"
#include "sdk/Transaction/Interface/MissionLoginTransaction.h"
#include "sdk/Transaction/Interface/MonitorTransaction.h"
#include "sdk/Transaction/Interface/ReportService.h"
#include "sdk/Transaction/Interface/SvrInfoSyncTransaction.h"
#include "sdk/Transaction/Interface/SvrRSSITransaction.h"
#include "sdk/Transaction/OtherTransaction/NetTransaction.h"
#include "sdk/Transaction/TransactionProvider.h"

namespace NOVA {

namespace {

constexpr const char* kTransactionManagerTag = "NOVA::TRANSMGR_LOG";
constexpr int kApnUnreachable = 0;
constexpr int kApnUnknown = 5;

ISvrConnect* Connection(int svrKind) { return CNOVANetManager::GetInstance()->GetSvrConnect(svrKind); }

}  // namespace

CTransactionManager::CTransactionManager() : m_pSnsAdapter(LMAdapterFactory::GetInstance()->CreateSnsAdapter()) {}

void CTransactionManager::SetSnsAdapter(std::unique_ptr<ISnsAdapter> adapter) { m_pSnsAdapter = std::move(adapter); }

CTransactionManager::~CTransactionManager() = default;

int CTransactionManager::SvrKindOfMsgId(uint16_t msgId) {
  if ((msgId >= 15800 && msgId <= 15899) || msgId == 7601) return 1;
  if (msgId >= 20400 && msgId <= 20499) return 2;
  return 0;
}

bool CTransactionManager::IsReconnecting(int svrKind) const {
  return svrKind >= 0 && svrKind < 3 && m_reconnecting[svrKind] != 0;
}

int CTransactionManager::SendMsg2Svr(int svrKind, IBaseTransaction* callback, CMsg* msg, int timeoutMs,
                                     uint32_t* sequenceOut) {
  if (msg == nullptr) return TRANS_NULL_MSG;
  if (CNetTransaction::GetInstance()->IsInterrupted()) return TRANS_INTERRUPTED;

  msg->m_stHead.unSequence = m_unNextSequence++;
  const uint16_t msgId = msg->m_stHead.shMsgID;
  static const char* const kSendTexts[] = {"SendMsg2HeronSvr MsgId is:%u.", "SendMsg2GameSvr MsgId is:%u.",
                                           "SendMsg2LookoutEyeSvr MsgId is:%u."};
  if (svrKind >= 0 && svrKind < 3) NOVA_LOG(LOG_INFO, kTransactionManagerTag, kSendTexts[svrKind], msgId);

  ISvrConnect* connect = Connection(svrKind);
  // Without a connection of that kind nothing can go out, as for a closed link.
  const int ret = connect ? connect->SendMsg(msg, true) : TRANS_CONNECTION_CLOSED;
  if (ret != 0) return ret;
  if (sequenceOut) *sequenceOut = msg->m_stHead.unSequence;
  if (callback == nullptr || timeoutMs == 0) return 0;

  Pending entry;
  entry.request.shMsgID = msgId;
  entry.request.unSequence = msg->m_stHead.unSequence;
  entry.request.llSendTimeMs = lm::WallMs();
  entry.request.pCallback = callback;
  entry.svrKind = svrKind;
  const uint64_t key = Key(msgId, entry.request.unSequence);
  if (m_pending.count(key) != 0) return 0;  // the earlier entry stays as it was
  entry.request.unTimerID = LMRunLoop::GetInstance()->AddTimer(static_cast<uint32_t>(timeoutMs), false, this);
  m_pending.emplace(key, entry);
  m_timerIndex[entry.request.unTimerID] = key;
  return 0;
}

int CTransactionManager::SendMsg2Heron(IBaseTransaction* callback, CMsg* msg, int timeoutMs, uint32_t* sequenceOut,
                                       bool force) {
  if (CNovaDataMgr::GetInstance()->m_userInfo.nLoginStage == HALL_LOGGED_IN || force) {
    return SendMsg2Svr(0, callback, msg, timeoutMs, sequenceOut);
  }
  NOVA_LOG(LOG_INFO, kTransactionManagerTag, "SendMsg2Heron in error stage.");
  return TRANS_HERON_NOT_LOGGED_IN;
}

int CTransactionManager::RegisterNotifyMsgID(IBaseTransaction* handler, uint16_t msgId) {
  if (handler == nullptr) return TRANS_NULL_MSG;
  if (m_notify.emplace(msgId, handler).second) return 0;
  NOVA_LOG(LOG_INFO, kTransactionManagerTag, "RegisterNotifyMsgID failed! MsgId is:%d.", msgId);
  return TRANS_NOTIFY_REGISTERED;
}

void CTransactionManager::UnregisterNotifyHandler(const IBaseTransaction* handler) {
  for (auto it = m_notify.begin(); it != m_notify.end();) {
    if (it->second == handler)
      it = m_notify.erase(it);
    else
      ++it;
  }
}

void CTransactionManager::RemovePendingMessagePacket(uint16_t msgId) {
  auto it = m_pending.lower_bound(Key(msgId, 0));
  if (it == m_pending.end() || it->second.request.shMsgID != msgId) return;
  NOVA_LOG(LOG_INFO, kTransactionManagerTag, "RemovePendingMessagePacket msg=%d,timerID=%d", msgId,
           static_cast<int>(it->second.request.unTimerID));
  // The timer stays; when it fires it finds no index entry.
  m_timerIndex.erase(it->second.request.unTimerID);
  m_pending.erase(it);
}

void CTransactionManager::ForgetPendingRequest(uint16_t msgId, uint32_t sequence) {
  const uint64_t key = Key(msgId, sequence);
  auto it = m_pending.find(key);
  if (it == m_pending.end()) return;
  if (ISvrConnect* connect = Connection(it->second.svrKind)) connect->RemovePendingMsg(msgId, sequence);
  DeactivateTimer(it->second.request.unTimerID);
  ErasePending(key);
}

void CTransactionManager::ErasePending(uint64_t key) {
  auto it = m_pending.find(key);
  if (it == m_pending.end()) return;
  auto t = m_timerIndex.find(it->second.request.unTimerID);
  if (t != m_timerIndex.end() && t->second == key) m_timerIndex.erase(t);
  m_pending.erase(it);
}

void CTransactionManager::DeactivateTimer(uint32_t timerId) {
  if (LMRunLoop* loop = LMRunLoop::PeekInstance()) loop->RemoveTimer(timerId);
}

std::unique_ptr<CMsgPara> CTransactionManager::CreateMsgPara(uint16_t msgId) {
  auto it = m_pending.lower_bound(Key(msgId, 0));
  if (it != m_pending.end() && it->second.request.shMsgID == msgId) {
    IBaseTransaction* callback = it->second.request.pCallback;
    return callback ? callback->CreateMsgPara(msgId) : nullptr;
  }
  auto n = m_notify.find(msgId);
  return n != m_notify.end() ? n->second->CreateMsgPara(msgId) : nullptr;
}

void CTransactionManager::OnSvrRecvMsg(int svrKind, int result, CMsg* msg) {
  if (msg == nullptr) return;
  const uint16_t msgId = msg->m_stHead.shMsgID;
  NOVA_LOG(LOG_EVENT, kTransactionManagerTag, "OnSvrRecvMsg MsgID: %d.Type: %d. svrType:%d.ret=%d", msgId,
           static_cast<int16_t>(msg->m_stHead.shMsgType), svrKind, result);

  if (msg->m_stHead.shMsgType == MSG_TYPE_NOTIFY) {
    auto n = m_notify.find(msgId);
    if (n != m_notify.end()) n->second->OnRecvMsg(result, msg);
    return;
  }

  // The oldest pending request of the id that went out on this connection; the reply's own
  // sequence is not used.
  uint32_t sequence = 0;
  const Pending* found = nullptr;
  for (auto it = m_pending.lower_bound(Key(msgId, 0)); it != m_pending.end() && it->second.request.shMsgID == msgId;
       ++it) {
    if (it->second.svrKind == svrKind) {
      found = &it->second;
      sequence = it->second.request.unSequence;
      break;
    }
  }
  msg->m_stHead.unSequence = sequence;
  const uint64_t key = Key(msgId, sequence);
  if (found) {
    const PendingRequest request = found->request;
    CorrectNetworkType(result, request.llSendTimeMs);
    if (!CompletePending(svrKind, result, msg, request)) return;
  } else {
    auto n = m_notify.find(msgId);
    if (n != m_notify.end()) n->second->OnRecvMsg(result, msg);
  }
  if (found) ErasePending(key);
}

bool CTransactionManager::CompletePending(int svrKind, int result, CMsg* msg, const PendingRequest& request) {
  const uint64_t key = Key(msg->m_stHead.shMsgID, msg->m_stHead.unSequence);
  if (m_bGuardSet && m_guardKey == key) return false;  // its callback is running already

  const bool outerGuardSet = m_bGuardSet;
  const uint64_t outerGuard = m_guardKey;
  m_bGuardSet = true;
  m_guardKey = key;
  const bool done = request.pCallback ? request.pCallback->OnRecvMsg(result, msg) : true;
  m_bGuardSet = outerGuardSet;
  m_guardKey = outerGuard;

  const int64_t elapsed = lm::WallMs() - request.llSendTimeMs;
  const uint16_t msgId = msg->m_stHead.shMsgID;
  if (svrKind == 1 && (msgId == 15812 || msgId == 15813)) {
    if (ISvrRSSITransaction* rssi = Transactions().SvrRSSI()) {
      rssi->AddSample(1, elapsed > 0 ? static_cast<uint64_t>(elapsed) : 0);
    }
  }

  if (done) DeactivateTimer(request.unTimerID);
  return done;
}

void CTransactionManager::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  auto t = m_timerIndex.find(timerId);
  if (t == m_timerIndex.end()) return;
  const uint64_t key = t->second;
  auto it = m_pending.find(key);
  if (it == m_pending.end()) {
    m_timerIndex.erase(t);
    return;
  }
  const Pending entry = it->second;
  // The request will not be answered: drop a copy still queued on its own connection.
  if (ISvrConnect* connect = Connection(entry.svrKind)) {
    connect->RemovePendingMsg(entry.request.shMsgID, entry.request.unSequence);
  }
  NOVA_LOG(LOG_INFO, kTransactionManagerTag, "shMessageId=%d,unSequenceId=%d timeout.", entry.request.shMsgID,
           static_cast<int>(entry.request.unSequence));
  ErasePending(key);
  if (entry.request.pCallback == nullptr) return;
  CMsg reply;
  reply.m_stHead.shMsgID = entry.request.shMsgID;
  reply.m_stHead.shMsgType = MSG_TYPE_TIMEOUT_REPLY;
  reply.m_stHead.unSequence = entry.request.unSequence;
  CompletePending(-1, TRANS_TIMEOUT, &reply, entry.request);
}

void CTransactionManager::FailPendingRequests(int svrKind, int errorCode) {
  const bool all = svrKind < 0 || svrKind > 2;
  std::vector<Pending> failed;
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    // A request belongs to the connection it went out on.
    if (!all && it->second.svrKind != svrKind) {
      ++it;
      continue;
    }
    if (it->second.request.pCallback) failed.push_back(it->second);
    // Failed now, so never sent later: a copy queued on its connection while it was being
    // opened would go out on the next link and be carried out with nobody waiting.
    if (ISvrConnect* connect = Connection(it->second.svrKind)) {
      connect->RemovePendingMsg(it->second.request.shMsgID, it->second.request.unSequence);
    }
    DeactivateTimer(it->second.request.unTimerID);
    m_timerIndex.erase(it->second.request.unTimerID);
    it = m_pending.erase(it);
  }
  for (const Pending& entry : failed) {
    CMsg msg;
    msg.m_stHead.shMsgID = entry.request.shMsgID;
    msg.m_stHead.unSequence = entry.request.unSequence;
    CompletePending(svrKind, errorCode, &msg, entry.request);
  }
}

int CTransactionManager::CloseHeronSvr() {
  FailPendingRequests(0, TRANS_CONNECTION_CLOSED);
  ISvrConnect* connect = Connection(0);
  return connect ? connect->Close() : 0;
}

int CTransactionManager::CloseGameSvr() {
  FailPendingRequests(1, TRANS_CONNECTION_CLOSED);
  ISvrConnect* connect = Connection(1);
  return connect ? connect->Close() : 0;
}

int CTransactionManager::CloseLookoutEyeSvr() {
  FailPendingRequests(2, TRANS_CONNECTION_CLOSED);
  ISvrConnect* connect = Connection(2);
  return connect ? connect->Close() : 0;
}

int CTransactionManager::ConnectGameSvr() {
  ISvrConnect* connect = Connection(1);
  return connect ? connect->ConnectSvr() : 0;
}

int CTransactionManager::ReconnectSvr(int svrKind) { return CNOVANetManager::GetInstance()->ReconnectSvr(svrKind); }

int CTransactionManager::RefreshSvrConfig() {
  // The packet key a login brings is the cipher key of both connections from now on; a login
  // without one (the plain key login) keeps the key it stored itself.
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const std::string& packetKey = data->m_loginResult.PacketKey();
  if (!packetKey.empty()) data->m_userInfo.strKey = packetKey;
  if (ISvrConnect* heron = Connection(0)) heron->RefreshCipherKey();
  ISvrConnect* game = Connection(1);
  return game ? game->RefreshCipherKey() : 0;
}

void CTransactionManager::ResetHeronSvrState(int flag) {
  if (flag != 0) return;
  if (ISvrConnect* heron = Connection(0)) heron->ResetRetryCount();
}

void CTransactionManager::OnHeronSvrConnected(int errorCode) {
  NOVA_LOG(LOG_INFO, kTransactionManagerTag, "OnHeronSvrConnected eErrorCode=%d.", errorCode);
  if (m_reconnecting[0]) {
    if (m_pComHandler) m_pComHandler->OnSvrReConnectEnd(0, errorCode == 0);
    m_reconnecting[0] = 0;
  }
  ITransactionProvider& transactions = Transactions();
  if (errorCode == 0) {
    if (IDownloadCfgTransaction* download = transactions.DownloadCfg()) {
      download->OnHeronSvrConnected(0);
    }
  }
  if (ILoginTransaction* login = transactions.Login()) login->OnHeronSvrConnected(errorCode);
  if (errorCode != 0) return;
  if (CNovaDataMgr::GetInstance()->m_userInfo.nLoginStage == HALL_LOGGED_IN) {
    if (ISvrInfoSyncTransaction* sync = transactions.SvrInfoSync()) sync->RequestSvrInfoSync();
  }
  if (IAppStatusTransaction* status = transactions.AppStatus()) status->NotifyLogin();
  if (IMissionLoginTransaction* mission = transactions.MissionLogin()) mission->MissionLogin();
}

void CTransactionManager::OnGameSvrConnected(int errorCode) {
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  NOVA_LOG(LOG_INFO, kTransactionManagerTag, "OnGameSvrConnected eErrorCode=(%d),roomStatus=(%d),m_unSceneID=(%d).",
           errorCode, data->m_userInfo.nRoomStatus, static_cast<int>(data->m_userInfo.dwSceneId));
  ITransactionProvider& transactions = Transactions();
  IGameSvrConnectWaiter* waiter = nullptr;
  if (data->m_userInfo.nRoomStatus >= ROOM_IN_ROOM) {
    waiter = transactions.ReconnectRoom();
  } else if (data->m_userInfo.dwSceneId != 0) {
    waiter = transactions.EnterRoomByQuick();
  } else {
    waiter = transactions.EnterRoomDirect();
  }
  if (waiter) {
    waiter->OnGameSvrConnected(errorCode);
  } else {
    NOVA_LOG(LOG_ERROR, kTransactionManagerTag, "OnGameSvrConnected: no room transaction waits.");
  }
}

void CTransactionManager::ProtoclStatusOnGameSvrLink(int errorCode) {
  NOVA_LOG(LOG_INFO, kTransactionManagerTag, "ProtoclStatusOnGameSvrLink nErrorCode: %d, bReconneted: %d.", errorCode,
           m_reconnecting[1]);
  if (errorCode == 0) {
    if (IGameSvrHelloTransaction* hello = Transactions().GameSvrHello()) hello->StartHello();
    if (ISvrConnect* game = Connection(1)) game->ResetRetryCount();
  }
  m_reconnecting[1] = 0;
}

void CTransactionManager::OnLookoutEyeSvrConnected(int errorCode) {
  NOVA_LOG(LOG_INFO, kTransactionManagerTag, "LookoutEyeSvr connextr=%d,updateFlag=%d", errorCode,
           CNovaDataMgr::GetInstance()->m_vireoData.updateFlag ? 1 : 0);
  if (errorCode == 0) {
    if (IReportService* report = Transactions().ReportService()) {
      report->SendHello(0);
      report->RequestVireoConfig();
    }
  }
  if (m_reconnecting[2]) {
    if (m_pComHandler) m_pComHandler->OnSvrReConnectEnd(2, errorCode == 0);
    m_reconnecting[2] = 0;
  }
}

void CTransactionManager::OnSvrReconnecting(int svrKind) {
  if (svrKind >= 0 && svrKind < 3) m_reconnecting[svrKind] = 1;
  // The room reconnection must exist before the game server comes back.
  if (svrKind == 1) Transactions().ReconnectRoom();
  if (m_pComHandler) m_pComHandler->OnSvrReConnectStart(svrKind);
}

void CTransactionManager::OnDiagnosisConnected(int errorCode, const std::string& address) {
  if (IDiagnosisTransaction* diagnosis = Transactions().Diagnosis()) {
    diagnosis->OnConnected(errorCode, address);
  }
}

void CTransactionManager::PrepareVireoConfig() {
  CVireoConfigParser::GetInstance();
  CNovaDataMgr::GetInstance()->m_vireoData.ResetData();
  if (IReportService* report = Transactions().ReportService()) report->RequestVireoConfig();
}

void CTransactionManager::SetNetworkType(int reason, int networkType) {
  CNovaDataMgr::GetInstance()->m_userInfo.nNetworkType = networkType;
  if (m_pComHandler) m_pComHandler->OnNetworkChanged(reason, networkType);
}

void CTransactionManager::CorrectNetworkType(int result, int64_t sendTimeMs) {
  if (result != 0) return;
  if (CNovaDataMgr::GetInstance()->m_userInfo.nNetworkType != kApnUnreachable) return;
  if (static_cast<uint64_t>(sendTimeMs) <= m_u64InterruptMark) return;
  IApnAdapter* adapter = LMApnManager::GetInstance()->GetAdapter();
  const int type = adapter ? adapter->GetApnType() : kApnUnknown;
  SetNetworkType(0, type);
  NOVA_LOG(LOG_EVENT, kTransactionManagerTag, "Error correction network type from E_APN_UNREACHABLE to %d", type);
}

void CTransactionManager::StartMonitor(int eventType, int eventId, const std::string& extra, int timeoutMs) {
  if (IMonitorTransaction* monitor = Transactions().Monitor()) {
    monitor->StartMonitor(eventType, eventId, extra, timeoutMs);
  }
}

namespace {

void EndMonitorText(int eventType, int eventId, int result, const char* extra, uint32_t* costOut, const char* fmt,
                    va_list args) {
  char text[2048] = {};
  if (fmt) std::vsnprintf(text, sizeof(text), fmt, args);
  if (IMonitorTransaction* monitor = Transactions().Monitor()) {
    monitor->EndMonitor(eventType, eventId, result, extra ? extra : "", text, costOut);
  }
}

}  // namespace

void CTransactionManager::ReportMonitorFormat(int eventType, int eventId, int result, const char* extra,
                                              const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  EndMonitorText(eventType, eventId, result, extra, nullptr, fmt, args);
  va_end(args);
}

void CTransactionManager::EndMonitorFormat(int eventType, int eventId, int result, const char* extra, uint32_t* costOut,
                                           const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  EndMonitorText(eventType, eventId, result, extra, costOut, fmt, args);
  va_end(args);
}

}  // namespace NOVA
