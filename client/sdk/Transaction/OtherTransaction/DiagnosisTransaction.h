// NOVA::CDiagnosisTransaction: which of three places the machine reaches over TCP and how
// long each connection takes — the operator's web portal, the safe-login web server and the
// directory server, probed one after the other on the SDK's diagnosis connection. Nothing is
// sent: reaching the port is the measurement.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/DiagnosisTransaction.h"

namespace NOVA {

class CDiagnosisTransaction : public IDiagnosisTransaction,
                              public IBaseTransaction,
                              public NOVASingleton<CDiagnosisTransaction> {
public:
  enum { kWebPortal = 1, kSafeLogin = 2, kHeron = 3 };

  struct Probe {
    std::string strHost;
    int32_t nPort = 0;
    int nKind = 0;
  };
  struct Result {
    bool bReachable = false;
    int64_t llTimeMs = 0;  // the start while probing, the cost once answered
  };

  // Ends a running diagnosis and starts again with the web portal.
  void BeginDiagnosis(int interval, int unused) override;
  // Closes the diagnosis connection and clears the results; the disconnect's result.
  int EndDiagnosis() override;
  // A probe's connection result, matched to the probe by its host text.
  void OnConnected(int errorCode, const std::string& address) override;

  // The portal probed first and the port of both web probes (80): deployment settings.
  void SetWebPortalHost(const std::string& host) { m_strPortalHost = host; }
  void SetWebProbePort(uint16_t port) { m_wWebPort = port; }
  // The host part of an address: no scheme, no port, no path.
  static std::string HostOf(const std::string& address);

  const std::list<Probe>& Probes() const { return m_probes; }
  const Result& ResultOf(int kind) const { return m_results[kind - 1]; }

private:
  void StartNextProbe();
  void Report();

  std::list<Probe> m_probes;
  int m_nInterval = 0;
  Result m_results[3];
  std::string m_strPortalHost = "www.example.com";
  uint16_t m_wWebPort = 80;
};

}  // namespace NOVA
