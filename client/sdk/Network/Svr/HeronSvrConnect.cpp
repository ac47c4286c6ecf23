// The directory-server connection.
#include "sdk/Network/Svr/HeronSvrConnect.h"

#include <cstdlib>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/Network/SvrConfigParse/SvrAddress.h"
#include "sdk/Transaction/Interface/MonitorTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/Transaction/TransactionProvider.h"

namespace NOVA {

namespace {

// Keeps the link to the directory server, switching between a configured domain entry and the
// address list from one attempt to the next. DoConnect chooses the address and starts the attempt;
// failures and drops reach CheckAndReconnect, which retries at once or schedules a delayed retry
// that comes back through OnRetryDue. When the retries run out or an attempt cannot start, GiveUp
// tells the transaction manager. The retry count survives a successful connect and is cleared on a
// drop only if the link had been stable.
constexpr const char* kHeronSvrConnectTag = "NOVA::HERON_CONNECT";
constexpr size_t kMaxHeronDiagnostic = 500;

// The configuration-download part of a failure diagnostic.
std::string DownloadSummary() { return Transactions().DownloadCfg() ? "DownloadCfg=ready" : "DownloadCfg=none"; }

}  // namespace

void CHeronSvrConnect::ReportIds(int* type, int* id) {
  // Any stage other than HALL_LOGGING_IN counts as background, including the time before a login
  // starts.
  const bool loggingIn = CNovaDataMgr::GetInstance()->m_userInfo.nLoginStage == HALL_LOGGING_IN;
  *type = loggingIn ? 2000 : 7000;
  *id = loggingIn ? 20003 : 70001;
}

int CHeronSvrConnect::RefreshCipherKey() {
  // Sets the key for received packets; SendMsg takes strKey itself for each packet.
  RecvPacket().SetKey(CNovaDataMgr::GetInstance()->m_userInfo.strKey);
  return 0;
}

int CHeronSvrConnect::SendMsg(CMsg* msg, bool withTicket) {
  (void)withTicket;  // the directory head carries the ticket whenever it fits
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  CCSPacket packet;
  packet.SetKey(data->m_userInfo.strKey);
  CSHeadInputs in;
  in.accountType = data->m_loginResult.nAccountType;
  in.uin = data->m_loginResult.dwUin;
  in.ticket = reinterpret_cast<const char*>(data->m_loginResult.connKey);
  in.ticketLen = data->m_loginResult.nConnKeyLen;
  FillCSHead(packet.Head(), CS_CONN_HERON, in);
  packet.SetMsg(msg);
  // There is no check for an open link here: the second argument lets the packet be queued while
  // the connection is being made, where the game connection passes false.
  const int rc = SendPacket(&packet, true);
  NOVA_LOG(LOG_EVENT, kHeronSvrConnectTag, "SendMsg eRet:%d.", rc);
  return rc;
}

// Starts one attempt without touching the retry count. A failed start is told only by the return
// value.
int CHeronSvrConnect::ConnectSvr() {
  NOVA_LOG(LOG_EVENT, kHeronSvrConnectTag, "ConnectHeronSvr.");
  return DoConnect(true);
}

int CHeronSvrConnect::DoConnect(bool firstAttempt) {
  Close();  // also cancels a retry that waits
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  bool useDomain;
  if (firstAttempt) {
    // The parser decides the kind of address for a first attempt. Each later attempt takes the
    // opposite of the one before: a start with the domain is followed by the address list, then
    // the domain again.
    useDomain = CHeronSvrConfigParser::GetInstance()->ShouldUseHeronDomain();
    NOVA_LOG(LOG_EVENT, kHeronSvrConnectTag,
             useDomain ? "ConnectHeronSvr using Domain." : "ConnectHeronSvr using IP and Port.");
  } else {
    useDomain = !m_bUsedDomain;
  }
  m_bUsedDomain = useDomain;

  uint8_t fromVireo = 0;
  if (useDomain) {
    const int type = data->m_loginResult.nAccountType;
    // Account types 1 and 3 use the ntHeronDomain entry; every other type uses pingoHeronDomain.
    const SvrAddress& entry =
        (type == 1 || type == 3) ? data->m_svrConfig.ntHeronDomain : data->m_svrConfig.pingoHeronDomain;
    m_strHost = entry.ip;
    const long port = std::atol(entry.port);
    // The port is stored as text. "443" gives 443, while "70000" is out of range and text without
    // a leading number reads as 0, so both end as port 0 instead of a truncated value.
    m_ushPort = port > 0 && port <= 0xFFFF ? static_cast<uint16_t>(port) : 0;
    fromVireo = entry.m_bFromVireo;
  } else {
    uint16_t port = 443;
    if (!CHeronSvrConfigParser::GetInstance()->GetHeronSvrAddress(m_strHost, port, fromVireo)) {
      // Clearing the host keeps a failed lookup from reusing the address of the previous attempt.
      m_strHost.clear();
    }
    m_ushPort = port;
  }
  m_bFromVireo = fromVireo != 0;

  // Filled before the connect starts, because OnConnected reads the source and note of the attempt
  // from this record.
  SvrAddrInfo& current = data->m_svrAddr;
  current.strHeronIp = m_strHost;
  current.wHeronPort = m_ushPort;
  current.cHeronConnectSource = fromVireo;
  current.strHeronConnectNote = data->m_vireoData.GetHeronCountQuery();
  NOVA_LOG(LOG_EVENT, kHeronSvrConnectTag, "ConnectHeronSvr IP is : %s, PORT is : %d,m_bUsedDomain=%d,m_bFromVireo=%d.",
           m_strHost.c_str(), m_ushPort, m_bUsedDomain ? 1 : 0, m_bFromVireo ? 1 : 0);

  int type = 0;
  int id = 0;
  ReportIds(&type, &id);
  const int timeoutMs = static_cast<int>(data->m_svrConfig.dwHeronTimeout);
  const int rc = ConnectMonitored(type, id, m_strHost, m_ushPort, timeoutMs,
                                  static_cast<int>(data->m_svrConfig.dwConnectInterval));
  if (rc == 0) return 0;
  // Only this start error adds the parser and download state to the monitor; other codes are just
  // returned.
  if (rc == TCP_CONNECTOR_NULL_ARGUMENT) {
    std::string diagnostic =
        CHeronSvrConfigParser::GetInstance()->GetDiagnosticString() + "&&" + "" + "&&" + DownloadSummary();
    if (diagnostic.size() > kMaxHeronDiagnostic) diagnostic.resize(kMaxHeronDiagnostic);
    if (IMonitorTransaction* monitor = Transactions().Monitor()) {
      monitor->ReportMonitor(8000, 80006, 0, 0, rc, "", diagnostic, "");
    }
  }
  return rc;
}

int CHeronSvrConnect::CheckAndReconnect(bool firstAttempt) {
  const int maximum = static_cast<int>(CNovaDataMgr::GetInstance()->m_svrConfig.dwHeronRetryCount);
  NOVA_LOG(LOG_DEBUG, kHeronSvrConnectTag, "CheckAndReconnect retry(%d / %d)", m_nRetryCount, maximum);
  AnnounceReconnect(SVR_KIND_HERON, m_nRetryCount, maximum);
  int rc = SVR_RETRIES_USED_UP;
  if (m_nRetryCount < maximum) {
    // Later retries wait, doubling: a server that accepts and drops is not hammered.
    const uint32_t delay = RetryDelayMs(m_nRetryCount);
    // Counted before the wait, so OnRetryDue does not count the attempt again.
    ++m_nRetryCount;
    if (delay > 0) {
      // Close must come before ScheduleRetry, because it cancels a waiting retry and would
      // otherwise remove the one just set.
      Close();
      m_bRetryFirst = firstAttempt;
      ScheduleRetry(delay);
      // Here 0 means that a retry is waiting, not that a connect has begun.
      return 0;
    }
    rc = DoConnect(firstAttempt);
    if (rc == 0) return 0;
  }
  GiveUp(rc);
  return rc;
}

void CHeronSvrConnect::GiveUp(int rc) {
  NOVA_LOG(LOG_DEBUG, kHeronSvrConnectTag, "HeronSvrConnect Failed eRet = %d.", rc);
  // Reached from CheckAndReconnect and from OnRetryDue, so the transaction manager hears of a
  // failure in both the immediate and the delayed case.
  CTransactionManager::GetInstance()->OnHeronSvrConnected(rc);
  m_nRetryCount = 0;
}

void CHeronSvrConnect::OnRetryDue() {
  const int rc = DoConnect(m_bRetryFirst);
  // A delayed attempt that cannot start ends the series, even if retries are left.
  if (rc != 0) GiveUp(rc);
}

int CHeronSvrConnect::ReconnectSvr(bool force) {
  NOVA_LOG(LOG_INFO, kHeronSvrConnectTag, "ReconnectSvr Called .");
  if (IsConnected() && !force) return 0;
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const int hall = data->m_userInfo.nLoginStage;
  const int safeLogin = data->m_loginResult.bSafeLoginFinished;
  NOVA_LOG(LOG_INFO, kHeronSvrConnectTag, "ReconnectSvr bForceReconnect = %d,m_bFinishSafLogin=%d,enmHallStatus=%d",
           force ? 1 : 0, safeLogin, hall);
  // Only a logged-in client reconnects here, with a fresh retry count. In the other stages the
  // call returns 0 without connecting, so 0 does not prove that an attempt was started.
  if (hall == HALL_LOGGED_IN) {
    m_nRetryCount = 0;
    return CheckAndReconnect(true);
  }
  // During a login whose safe-login step is done, the request is only noted with the monitor.
  if (safeLogin && hall == HALL_LOGGING_IN) {
    if (IMonitorTransaction* monitor = Transactions().Monitor()) {
      monitor->ReportMonitor(8000, 80005, 0, 0, 0, "", "", "");
    }
  }
  return 0;
}

void CHeronSvrConnect::OnConnected(int errorCode) {
  NOVA_LOG(LOG_EVENT, kHeronSvrConnectTag, "HeronSvr OnConnected errorCode : %d.", errorCode);
  const SvrAddrInfo& current = CNovaDataMgr::GetInstance()->m_svrAddr;
  int type = 0;
  int id = 0;
  ReportIds(&type, &id);
  // Must run before CheckAndReconnect, which changes the count and may replace the address record
  // this report describes.
  ReportConnectResult(type, id, errorCode, current.cHeronConnectSource, m_nRetryCount, current.strHeronConnectNote);
  if (errorCode != 0) {
    CheckAndReconnect(false);
    return;
  }
  // The retry count starts again only once the link has stayed up (OnDisconnected).
  NoteLinkUp();
  CTransactionManager::GetInstance()->OnHeronSvrConnected(0);
}

void CHeronSvrConnect::OnDisconnected(int errorCode) {
  // Decided before the reconnect below uses the count. A link that drops too soon keeps its count,
  // so repeated short connections move on to longer waits and finally to the limit.
  if (TakeLinkWasStable()) m_nRetryCount = 0;
  // Requests waiting on the lost link are failed before a new one is tried.
  CTransactionManager::GetInstance()->FailPendingRequests(SVR_KIND_HERON, errorCode);
  CheckAndReconnect(false);
}

void CHeronSvrConnect::OnRecvPacket(int result, CCSPacket* packet) {
  if (packet == nullptr || packet->GetMsg() == nullptr) return;
  CTransactionManager::GetInstance()->OnSvrRecvMsg(SVR_KIND_HERON, result, static_cast<CMsg*>(packet->GetMsg()));
}

}  // namespace NOVA
