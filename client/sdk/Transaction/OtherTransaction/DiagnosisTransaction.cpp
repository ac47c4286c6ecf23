// Reachability probes of the web portal, the safe-login server and the directory server.
#include "sdk/Transaction/OtherTransaction/DiagnosisTransaction.h"

#include "platform/Clock.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Svr/DiagnosisSvrConnect.h"
#include "sdk/Network/Svr/NOVANetManager.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kDiagnosisTransactionTag = "NOVA::DIAGNOSIS_LOG";

CDiagnosisSvrConnect* DiagnosisConnection() {
  return dynamic_cast<CDiagnosisSvrConnect*>(CNOVANetManager::GetInstance()->GetSvrConnect(SVR_KIND_DIAGNOSIS));
}

// The safe-login address of the account's family (account types 1 and 3, or the others).
const std::string& SafeLoginAddress() {
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const int type = data->m_loginResult.nAccountType;
  return type == 1 || type == 3 ? data->m_userInfo.strNtLoginHost : data->m_userInfo.strPingoLoginHost;
}

}  // namespace

std::string CDiagnosisTransaction::HostOf(const std::string& address) {
  size_t start = address.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  const size_t end = address.find_first_of(":/?#", start);
  return address.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void CDiagnosisTransaction::BeginDiagnosis(int interval, int unused) {
  (void)unused;
  NOVA_LOG(LOG_EVENT, kDiagnosisTransactionTag, "Request Begain Diagnosis network unInterval=%d", interval);
  EndDiagnosis();
  for (Result& r : m_results) r = Result();
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  m_probes.clear();
  m_probes.push_back(Probe{m_strPortalHost, m_wWebPort, kWebPortal});
  m_probes.push_back(Probe{HostOf(SafeLoginAddress()), m_wWebPort, kSafeLogin});
  m_probes.push_back(Probe{data->m_svrAddr.strHeronIp, data->m_svrAddr.wHeronPort, kHeron});
  m_nInterval = interval;
  StartNextProbe();
}

void CDiagnosisTransaction::StartNextProbe() {
  if (m_probes.empty()) return;
  const Probe& probe = m_probes.front();
  m_results[probe.nKind - 1].llTimeMs = lm::WallMs();
  CDiagnosisSvrConnect* connect = DiagnosisConnection();
  if (connect == nullptr) {
    // Without the probe connection every place counts as unreachable at once.
    OnConnected(-1, probe.strHost);
    return;
  }
  connect->StartConnect(probe.strHost.c_str(), static_cast<uint16_t>(probe.nPort), m_nInterval);
}

void CDiagnosisTransaction::OnConnected(int errorCode, const std::string& address) {
  NOVA_LOG(LOG_EVENT, kDiagnosisTransactionTag, "OnConnected eErrorCode=%d,svrAddress=%s", errorCode, address.c_str());
  if (m_probes.empty()) return;  // no diagnosis runs
  auto it = m_probes.begin();
  if (address.empty()) {
    NOVA_LOG(LOG_EVENT, kDiagnosisTransactionTag, "SetResult found error");
    it = m_probes.end();
  }
  while (it != m_probes.end() && it->strHost != address) ++it;
  if (it == m_probes.end()) {
    // Starting the next probe would only start the same one again: the round ends with
    // what was measured, the probes that never answered unreachable.
    NOVA_LOG(LOG_EVENT, kDiagnosisTransactionTag, "OnConnected result matches no probe, diagnosis ends.");
    for (const Probe& left : m_probes) m_results[left.nKind - 1] = Result();
    m_probes.clear();
  } else {
    Result& r = m_results[it->nKind - 1];
    r.bReachable = errorCode == 0;
    r.llTimeMs = lm::WallMs() - r.llTimeMs;
    m_probes.erase(it);
  }
  if (!m_probes.empty()) {
    StartNextProbe();
    return;
  }
  Report();
  EndDiagnosis();
}

void CDiagnosisTransaction::Report() {
  const Result& web = m_results[kWebPortal - 1];
  const Result& login = m_results[kSafeLogin - 1];
  const Result& heron = m_results[kHeron - 1];
  if (INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler()) {
    handler->OnDiagnosisResult(web.bReachable, static_cast<int>(web.llTimeMs), login.bReachable,
                               static_cast<int>(login.llTimeMs), heron.bReachable, static_cast<int>(heron.llTimeMs), 0,
                               0);
  }
  NOVA_LOG(LOG_EVENT, kDiagnosisTransactionTag,
           "Diagnosis result:bCorvaneWebSiteCanConnect=%d,nWebSiteTimeCost=%d,bSafeLoginCanConnect=%d,"
           "nSafeLoginCost=%d,bHeronCanConnect=%d,nHeronTimeCost=%d",
           web.bReachable ? 1 : 0, static_cast<int>(web.llTimeMs), login.bReachable ? 1 : 0,
           static_cast<int>(login.llTimeMs), heron.bReachable ? 1 : 0, static_cast<int>(heron.llTimeMs));
}

int CDiagnosisTransaction::EndDiagnosis() {
  NOVA_LOG(LOG_EVENT, kDiagnosisTransactionTag, "Request end  Diagnosis network");
  CDiagnosisSvrConnect* connect = DiagnosisConnection();
  const int rc = connect ? connect->Close() : 0;
  for (Result& r : m_results) r = Result();
  return rc;
}

}  // namespace NOVA
