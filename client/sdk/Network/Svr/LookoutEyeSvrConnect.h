// NOVA::CLookoutEyeSvrConnect: the connection to the report server (index 2). Enciphers with
// a key of its own that travels in the report ticket of every packet; messages sent while it
// is closed are dropped and start a connect.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/Network/Svr/TcpSvrConnect.h"

namespace NOVA {

class CLookoutEyeSvrConnect : public CTcpSvrConnect {
public:
  static constexpr int kKeyLen = 16;
  static constexpr int kTicketLen = 36;

  CLookoutEyeSvrConnect();

  int RefreshCipherKey() override;
  int SendMsg(CMsg* msg, bool withTicket) override;
  int ConnectSvr() override;
  int ReconnectSvr(bool force) override;
  int CheckAndReconnect();

  const char* GetKey() const { return m_szKey; }
  // The ticket of the last send: key, 12 zero bytes, user number and time in seconds (BE).
  const uint8_t* GetTicket() const { return m_ticket; }
  int GetRetryCount() const { return m_nRetryCount; }

  // 16 letters from the system's random source.
  static void MakeKey(char (&key)[kKeyLen + 1]);

protected:
  void OnConnected(int errorCode) override;
  void OnDisconnected(int errorCode) override;
  void OnRecvPacket(int result, CCSPacket* packet) override;
  void OnRetryDue() override;

private:
  // Retries used up or an attempt that could not start: the transaction manager hears it.
  void GiveUp(int rc);
  void BuildTicket(uint32_t uin);

  int m_nRetryCount = 0;
  char m_szKey[kKeyLen + 1] = {};
  uint8_t m_ticket[kTicketLen] = {};
};

}  // namespace NOVA
