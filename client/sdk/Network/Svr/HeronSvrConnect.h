// NOVA::CHeronSvrConnect: the connection to the directory server (index 0). Alternates the
// configured domain entry and the address list between attempts, waits longer before each
// further retry, queues requests while it connects and reports every attempt to the monitor.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/Network/Svr/TcpSvrConnect.h"

namespace NOVA {

class CHeronSvrConnect : public CTcpSvrConnect {
public:
  CHeronSvrConnect() = default;

  int RefreshCipherKey() override;
  int SendMsg(CMsg* msg, bool withTicket) override;
  int ConnectSvr() override;
  int ReconnectSvr(bool force) override;

  int DoConnect(bool firstAttempt);
  int CheckAndReconnect(bool firstAttempt);

  int GetRetryCount() const { return m_nRetryCount; }
  bool UsedDomain() const { return m_bUsedDomain; }

protected:
  void OnConnected(int errorCode) override;
  void OnDisconnected(int errorCode) override;
  void OnRecvPacket(int result, CCSPacket* packet) override;
  void OnRetryDue() override;

private:
  // Retries used up or an attempt that could not start: the transaction manager hears it.
  void GiveUp(int rc);

  // The monitor's (type, id) of a connect attempt: during login, or in the background.
  static void ReportIds(int* type, int* id);

  int m_nRetryCount = 0;
  bool m_bUsedDomain = false;
  bool m_bRetryFirst = false;  // the kind of attempt a waiting retry makes
  std::string m_strHost;
  uint16_t m_ushPort = 0;
  bool m_bFromVireo = false;
};

}  // namespace NOVA
