// NOVA::CTCPConnector: the socket end of one server connection. Resolves the host through the
// name cache, opens a non-blocking socket, completes the connect when the socket turns
// writable, drains the socket into a 1 MiB receive buffer and keeps in a 1 MiB send buffer
// what the socket would not take. It never blocks: the network manager's select drives it.
#pragma once

#include <sys/select.h>

#include <cstdint>
#include <memory>
#include <string>

#include "sdk/Network/Socket/DNSCache.h"

namespace NOVA {

enum ETcpConnectorState : int {
  TCP_STATE_IDLE = 0,
  TCP_STATE_CONNECTED = 1,
  TCP_STATE_FAILED = 2,
  TCP_STATE_CONNECTING = 3,
  TCP_STATE_RESOLVING = 4,
};

enum ETcpConnectorResult : int {
  TCP_SEND_FAILED = 123050024,
  TCP_RECV_FAILED = 123050025,
  TCP_NO_BUFFER = 123050029,
  TCP_RECV_BUFFER_FULL = 123050030,
  TCP_PEER_CLOSED = 123050031,
  TCP_SEND_WOULD_BLOCK = 123050032,
  TCP_SEND_BUFFER_FULL = 123050033,
  TCP_NOT_CONNECTING = 123050034,
  TCP_DNS_FOR_CLOSED = 123050040,
};

class CTCPConnector : public IDNSCacheEvent {
public:
  static constexpr int kBufferSize = 0x100000;     // 1 MiB each way
  static constexpr int kSocketBufWish = 0x200000;  // SO_SNDBUF / SO_RCVBUF asked for

  CTCPConnector();
  virtual ~CTCPConnector();
  CTCPConnector(const CTCPConnector&) = delete;
  CTCPConnector& operator=(const CTCPConnector&) = delete;

  // Starts a connection: 0 (the result comes later, or at once from the cache) or a code.
  int Connect(const char* host, uint16_t port);
  void OnDNSResult(const TDNSResolveResult& result) override;
  // True when the connect completed now; *error is the failure (0 while still connecting).
  bool IsConnectingEnd(int* error, fd_set* writeSet, fd_set* exceptSet);
  // Reads everything the socket has; 0, 123050030 buffer full, 123050031 peer closed, or a
  // failure. Bytes received before a close stay readable.
  int RecvData();
  int GetRecvBuffer(const char** data, int* length);
  // Drops n bytes (-1: all) from the front of the unconsumed bytes.
  void ConsumeRecv(int n);
  // Sends, or flushes what is pending when bytes is null. A packet is never left half on the
  // wire: when part of it went out and the rest can be neither sent nor kept, 123050024.
  int SendData(const char* bytes, int length);
  void Close();
  // Close, then the host is forgotten by the name cache so the next connect resolves afresh.
  int CloseAndForgetHost();

  // Takes a socket that is connected already (one end of a socket pair, for the stream tests
  // and the fuzzer); the connector owns it from here.
  void AttachConnectedSocket(int fd);

  std::string GetServerURL() const { return m_strServerURL; }
  uint16_t GetServerPort() const { return m_ushServerPort; }
  int GetSocket() const { return m_nSocket; }
  int GetState() const { return m_nState; }
  int GetLastError() const { return m_nLastError; }
  int PendingSendBytes() const { return m_nSendEnd - m_nSendStart; }
  uint32_t GetDnsRequestId() const { return m_unDnsRequestId; }

private:
  void ResetOffsets();

  int m_nSocket = -1;
  int m_nState = TCP_STATE_IDLE;
  int m_nLastError = 0;
  int m_nRecvBufWish = kSocketBufWish;
  int m_nSendBufWish = kSocketBufWish;
  std::unique_ptr<char[]> m_pRecvBuf;
  int m_nRecvBufSize = 0;
  int m_nReadOffset = 0;
  int m_nWriteOffset = 0;
  std::unique_ptr<char[]> m_pSendBuf;
  int m_nSendBufSize = 0;
  int m_nSendStart = 0;
  int m_nSendEnd = 0;
  std::string m_strServerURL;
  uint16_t m_ushServerPort = 0;
  uint32_t m_unDnsRequestId = 0;
};

}  // namespace NOVA
