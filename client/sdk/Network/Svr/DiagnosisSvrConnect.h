// NOVA::CDiagnosisSvrConnect: the reachability probe (index 3). Opens connections only to see
// whether they open, reports each result with the host to the diagnosis, and sends nothing.
#pragma once

#include <cstdint>

#include "sdk/Network/Svr/TcpSvrConnect.h"

namespace NOVA {

class CDiagnosisSvrConnect : public CTcpSvrConnect {
public:
  int RefreshCipherKey() override { return 0; }
  int SendMsg(CMsg* msg, bool withTicket) override;
  int ConnectSvr() override { return 0; }
  int ReconnectSvr(bool force) override;

  // A failure to start is reported at once, like a failed connect.
  int StartConnect(const char* host, uint16_t port, int intervalMs);

protected:
  void OnConnected(int errorCode) override;
  void OnDisconnected(int errorCode) override;
  void OnRecvPacket(int result, CCSPacket* packet) override;
};

}  // namespace NOVA
