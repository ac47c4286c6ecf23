// NOVA::CGameSvrConnect: the connection to the game server of the room being entered or held
// (index 1). Walks the untried addresses of the target server, never queues game messages and
// unwraps the server's wrapper messages into their carried messages.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/Network/Svr/TcpSvrConnect.h"

namespace NOVA {

class CMsg;

class CGameSvrConnect : public CTcpSvrConnect {
public:
  CGameSvrConnect() = default;

  int RefreshCipherKey() override;
  int SendMsg(CMsg* msg, bool withTicket) override;
  int ConnectSvr() override;
  void ResetRetryCount() override { m_nRetryCount = 0; }
  int ReconnectSvr(bool force) override;

  int ConnectGameSvr(bool firstAttempt);
  int CheckAndReconnect(bool firstAttempt);

  int GetRetryCount() const { return m_nRetryCount; }
  const std::string& GetHost() const { return m_strHost; }
  uint16_t GetPort() const { return m_ushPort; }

protected:
  void OnConnected(int errorCode) override;
  void OnDisconnected(int errorCode) override;
  void OnRecvPacket(int result, CCSPacket* packet) override;

private:
  // Replies go past the keep-alive first, then to the transaction manager.
  static void Deliver(int result, CMsg* msg);

  int m_nRetryCount = 0;
  std::string m_strHost;
  uint16_t m_ushPort = 0;
  bool m_bFromVireo = false;
};

}  // namespace NOVA
