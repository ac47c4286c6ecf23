// The reachability probe.
#include "sdk/Network/Svr/DiagnosisSvrConnect.h"

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/Socket/TCPConnector.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

// Starts a TCP connect to a given host and port and hands the outcome to the transaction manager.
// A start that fails is reported from inside StartConnect, while later results arrive through
// OnConnected and OnDisconnected; all of them go through Report, which adds the connector's server
// URL. Sending and reconnecting do nothing and return 0, and received packets are dropped.
constexpr const char* kDiagnosisSvrConnectTag = "NOVA::DIAG_CONNECT";

void Report(int code, const CTCPConnector* connector) {
  CTransactionManager::GetInstance()->OnDiagnosisConnected(code, connector ? connector->GetServerURL() : std::string());
}

}  // namespace

int CDiagnosisSvrConnect::SendMsg(CMsg* msg, bool withTicket) {
  (void)msg;
  (void)withTicket;
  return 0;
}

int CDiagnosisSvrConnect::ReconnectSvr(bool force) {
  (void)force;
  NOVA_LOG(LOG_EVENT, kDiagnosisSvrConnectTag, "UnSupport Operation");
  return 0;
}

int CDiagnosisSvrConnect::StartConnect(const char* host, uint16_t port, int intervalMs) {
  Close();
  // A null host is replaced for the log lines only, since passing null to %s is undefined; Connect
  // still gets the pointer as it came.
  const char* shown = host ? host : "";
  NOVA_LOG(LOG_EVENT, kDiagnosisSvrConnectTag, "Start Connect to (%s:%d),nInterval=%d", shown, port, intervalMs);
  const int rc =
      Connect(host, port, intervalMs, static_cast<int>(CNovaDataMgr::GetInstance()->m_svrConfig.dwConnectInterval));
  if (rc != 0) {
    NOVA_LOG(LOG_EVENT, kDiagnosisSvrConnectTag, "Connect to (%s:%d) failed,nInterval=%d", shown, port, intervalMs);
    Report(rc, GetConnector());
  }
  return rc;
}

void CDiagnosisSvrConnect::OnConnected(int errorCode) { Report(errorCode, GetConnector()); }

void CDiagnosisSvrConnect::OnDisconnected(int errorCode) { Report(errorCode, GetConnector()); }

void CDiagnosisSvrConnect::OnRecvPacket(int result, CCSPacket* packet) {
  (void)result;
  (void)packet;
}

}  // namespace NOVA
