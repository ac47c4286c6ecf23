// The TCP connector of a server connection.
#include "sdk/Network/Socket/TCPConnector.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Network/Socket/SocketUtil.h"

namespace NOVA {

namespace {

// Drives one TCP connection through resolving, connecting and connected, with each step triggered
// from outside. Connect asks the name cache, OnDNSResult opens the socket, and IsConnectingEnd
// judges the select sets and moves the state to connected, which RecvData and SendData require.
// Received bytes lie between the read and write offsets until ConsumeRecv drops them; unsent bytes
// lie between the send start and end until a later SendData flushes them. Close returns to idle
// from any state but keeps received bytes and the last error.
constexpr const char* kTCPConnectorTag = "NOVA::TCPCONNECT_LOG";

bool WouldBlock(int err) { return err == EWOULDBLOCK || err == EAGAIN; }

// One send call that never raises SIGPIPE; -1 with errno on failure.
ssize_t SendSome(int fd, const char* bytes, int length) {
  ssize_t n;
  // EINTR means a signal arrived before any byte was taken, so the same call can simply be
  // repeated.
  do {
    n = send(fd, bytes, static_cast<size_t>(length), MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return n;
}

}  // namespace

// Both buffers are allocated once and live as long as the connector; Close and reconnects only
// move offsets.
CTCPConnector::CTCPConnector()
    : m_pRecvBuf(new char[kBufferSize]),
      m_nRecvBufSize(kBufferSize),
      m_pSendBuf(new char[kBufferSize]),
      m_nSendBufSize(kBufferSize) {}

CTCPConnector::~CTCPConnector() { Close(); }

void CTCPConnector::ResetOffsets() {
  m_nReadOffset = m_nWriteOffset = 0;
  m_nSendStart = m_nSendEnd = 0;
}

int CTCPConnector::Connect(const char* host, uint16_t port) {
  if (host == nullptr || host[0] == '\0' || port == 0) {
    m_nLastError = TCP_CONNECTOR_NULL_ARGUMENT;
    return TCP_CONNECTOR_NULL_ARGUMENT;
  }
  // IsConnectingEnd overwrites these fields with the sizes the system reports, so each connect
  // puts the original wish back first.
  m_nRecvBufWish = kSocketBufWish;
  m_nSendBufWish = kSocketBufWish;
  ResetOffsets();
  m_strServerURL = host;
  m_ushServerPort = port;
  Close();
  if (SocketUtil::StartupWinsock() != 0) return SOCK_STARTUP_FAILED;

  // The state must be set before the result is handled, since OnDNSResult accepts an answer only
  // while resolving.
  m_nState = TCP_STATE_RESOLVING;
  CDNSCache* cache = CDNSCache::GetInstance();
  TDNSResolveResult result;
  const int rc =
      cache ? cache->Resolve(m_strServerURL, this, &m_unDnsRequestId, &result) : static_cast<int>(DNS_NOT_RUNNING);
  if (rc == DNS_PENDING) return 0;
  if (rc == 0) {
    // A cached answer runs the connect step inside this call. The return is 0 even if that step
    // fails; the failure shows in the state and the last error.
    OnDNSResult(result);
    return 0;
  }
  m_nState = TCP_STATE_IDLE;
  m_nLastError = rc;
  return rc;
}

void CTCPConnector::OnDNSResult(const TDNSResolveResult& result) {
  if (m_nState != TCP_STATE_RESOLVING) {
    m_nState = TCP_STATE_FAILED;
    m_nLastError = TCP_DNS_FOR_CLOSED;
    return;
  }
  // An answer for another host is ignored, and the connector goes on waiting for its own.
  if (result.strDomain != m_strServerURL) return;
  m_unDnsRequestId = 0;
  m_nState = TCP_STATE_CONNECTING;
  const int rc = SocketUtil::ConnectIPAddr(result, m_ushServerPort, m_nSendBufWish, m_nRecvBufWish, &m_nSocket);
  NOVA_LOG(LOG_DEBUG, kTCPConnectorTag,
           "ServerURL=%s,m_ushServerPort=%d,FD=%d,Type=%d,IP=%s,OutAddrNum=%d,ConnectIPAddrRet=%d",
           m_strServerURL.c_str(), m_ushServerPort, m_nSocket, result.nAddrType, result.strFirstAddr.c_str(),
           result.addrList.nCount, rc);
  // Close also releases a socket that ConnectByHostname left behind after a failed connect. It
  // sets the state to idle, so the failed state has to be assigned after it.
  if (rc != 0) {
    // Failed rather than idle, so the connection ends its attempt now, not at the time-out.
    Close();
    m_nState = TCP_STATE_FAILED;
    m_nLastError = SOCK_CONNECT_FAILED;
  }
}

// A false result with *error 0 means keep waiting. On a failure the socket and state stay as they
// are, so ending the attempt is left to the caller.
bool CTCPConnector::IsConnectingEnd(int* error, fd_set* writeSet, fd_set* exceptSet) {
  int dummy = 0;
  if (error == nullptr) error = &dummy;
  *error = 0;
  if (m_nState != TCP_STATE_CONNECTING || m_nSocket < 0) {
    *error = TCP_NOT_CONNECTING;
    return false;
  }
  bool failed = exceptSet && FD_ISSET(m_nSocket, exceptSet);
  if (!failed) {
    if (writeSet == nullptr || !FD_ISSET(m_nSocket, writeSet)) return false;
    // A refused connect also turns the socket writable; SO_ERROR tells the two apart.
    int soError = 0;
    socklen_t len = sizeof soError;
    failed = getsockopt(m_nSocket, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0;
  }
  if (failed) {
    m_nLastError = SOCK_CONNECT_FAILED;
    *error = SOCK_CONNECT_FAILED;
    return false;
  }
  NOVA_LOG(LOG_DEBUG, kTCPConnectorTag, "IsConnectingEnd True");
  SocketUtil::SetNonBlocking(m_nSocket);
  SocketUtil::SetRecvBufSize(m_nSocket, &m_nRecvBufWish);
  SocketUtil::SetSendBufSize(m_nSocket, &m_nSendBufWish);
  ResetOffsets();
  m_nState = TCP_STATE_CONNECTED;
  return true;
}

int CTCPConnector::RecvData() {
  if (m_nReadOffset == m_nWriteOffset) m_nReadOffset = m_nWriteOffset = 0;
  if (m_nSocket < 0 || m_nState != TCP_STATE_CONNECTED) {
    m_nLastError = TCP_CONNECTOR_NO_SOCKET;
    return TCP_CONNECTOR_NO_SOCKET;
  }
  if (m_nRecvBufSize == 0 || !m_pRecvBuf) return TCP_NO_BUFFER;
  for (;;) {
    // Compacting makes room at the end: with read offset 1000 and write offset 1048576, 1047576
    // bytes move to the front and 1000 become free. This also keeps recv from being called with
    // length 0, whose result of 0 would look like a closed peer.
    if (m_nWriteOffset >= m_nRecvBufSize) {
      if (m_nReadOffset == 0) {
        m_nLastError = TCP_RECV_BUFFER_FULL;
        return TCP_RECV_BUFFER_FULL;
      }
      const int kept = m_nWriteOffset - m_nReadOffset;
      std::memmove(m_pRecvBuf.get(), m_pRecvBuf.get() + m_nReadOffset, static_cast<size_t>(kept));
      m_nReadOffset = 0;
      m_nWriteOffset = kept;
    }
    ssize_t n;
    do {
      n = recv(m_nSocket, m_pRecvBuf.get() + m_nWriteOffset, static_cast<size_t>(m_nRecvBufSize - m_nWriteOffset), 0);
    } while (n < 0 && errno == EINTR);
    // errno is saved before the log call, which could change it.
    const int err = n < 0 ? errno : 0;
    NOVA_LOG(LOG_DEBUG, kTCPConnectorTag, "RecvData recveBytes: %d, readEnd: %d, recveBuf: %d, errno: %d",
             static_cast<int>(n), m_nWriteOffset, m_nRecvBufSize, err);
    if (n > 0) {
      m_nWriteOffset += static_cast<int>(n);
      continue;
    }
    if (n == 0) {
      Close();
      m_nLastError = TCP_PEER_CLOSED;
      return TCP_PEER_CLOSED;
    }
    // An empty socket is the normal way out of the loop; bytes gathered in earlier rounds are
    // already counted in the write offset.
    if (WouldBlock(err)) return 0;
    Close();
    m_nLastError = TCP_RECV_FAILED;
    return TCP_RECV_FAILED;
  }
}

int CTCPConnector::GetRecvBuffer(const char** data, int* length) {
  if (!m_pRecvBuf || m_nRecvBufSize == 0) {
    m_nLastError = TCP_NO_BUFFER;
    return TCP_NO_BUFFER;
  }
  // The pointer leads straight into the receive buffer. A later RecvData may move or overwrite
  // those bytes, so use them before reading again.
  if (data) *data = m_pRecvBuf.get() + m_nReadOffset;
  if (length) *length = m_nWriteOffset - m_nReadOffset;
  return 0;
}

void CTCPConnector::ConsumeRecv(int n) {
  if (!m_pRecvBuf || m_nRecvBufSize == 0) {
    m_nLastError = TCP_NO_BUFFER;
    return;
  }
  const int unconsumed = m_nWriteOffset - m_nReadOffset;
  // Any negative or too large count means all: with 300 bytes unconsumed, both -1 and 500 drop
  // 300.
  if (n < 0 || n > unconsumed) n = unconsumed;
  m_nReadOffset += n;
  if (m_nReadOffset == m_nWriteOffset) m_nReadOffset = m_nWriteOffset = 0;
}

int CTCPConnector::SendData(const char* bytes, int length) {
  if (bytes == nullptr || length < 0) length = 0;
  if (bytes == nullptr && m_nSendEnd == m_nSendStart) {
    m_nLastError = TCP_CONNECTOR_NULL_ARGUMENT;
    return TCP_CONNECTOR_NULL_ARGUMENT;
  }
  if (m_nSocket < 0 || m_nState != TCP_STATE_CONNECTED) {
    m_nLastError = TCP_CONNECTOR_NO_SOCKET;
    return TCP_CONNECTOR_NO_SOCKET;
  }
  if (!m_pSendBuf || m_nSendBufSize == 0) return TCP_NO_BUFFER;

  // Older bytes go out first, because new ones sent ahead of them would break the order of the
  // stream.
  while (m_nSendEnd > m_nSendStart) {
    const ssize_t n = SendSome(m_nSocket, m_pSendBuf.get() + m_nSendStart, m_nSendEnd - m_nSendStart);
    if (n > 0) {
      m_nSendStart += static_cast<int>(n);
      continue;
    }
    if (n < 0 && WouldBlock(errno)) {
      m_nLastError = TCP_SEND_WOULD_BLOCK;
      break;
    }
    m_nLastError = TCP_SEND_FAILED;
    return TCP_SEND_FAILED;
  }
  if (m_nSendEnd == m_nSendStart) m_nSendStart = m_nSendEnd = 0;
  // A flush returns 0 even when the socket took only part; PendingSendBytes tells what is left.
  if (bytes == nullptr || length == 0) return 0;

  const int pending = m_nSendEnd - m_nSendStart;
  // With nothing pending the packet goes straight from the caller's memory, and only the part the
  // socket refused is copied.
  if (pending == 0) {
    int sent = 0;
    while (sent < length) {
      const ssize_t n = SendSome(m_nSocket, bytes + sent, length - sent);
      if (n > 0) {
        sent += static_cast<int>(n);
        continue;
      }
      if (n < 0 && WouldBlock(errno)) break;
      m_nLastError = TCP_SEND_FAILED;
      return TCP_SEND_FAILED;
    }
    const int rest = length - sent;
    if (rest == 0) return 0;
    // For a packet of 1500000 bytes with 300000 sent, the remaining 1200000 exceed the 1048576 of
    // the buffer and the send fails. With none sent, the result is buffer full and the stream is
    // still intact.
    if (rest > m_nSendBufSize) {
      // A packet begun on the wire cannot be finished: the stream is out of step.
      m_nLastError = sent > 0 ? TCP_SEND_FAILED : TCP_SEND_BUFFER_FULL;
      return m_nLastError;
    }
    std::memcpy(m_pSendBuf.get(), bytes + sent, static_cast<size_t>(rest));
    m_nSendStart = 0;
    m_nSendEnd = rest;
    return 0;
  }

  // The packet is queued whole or refused whole; bytes already pending are unaffected by a
  // refusal.
  if (length > m_nSendBufSize - pending) {
    m_nLastError = TCP_SEND_BUFFER_FULL;
    return TCP_SEND_BUFFER_FULL;
  }
  // The total fits but the tail may not. With start 600000, end 1000000 and a packet of 100000,
  // only 48576 bytes are free at the end, so the 400000 pending bytes move to the front and the
  // end becomes 500000.
  if (length > m_nSendBufSize - m_nSendEnd) {
    std::memmove(m_pSendBuf.get(), m_pSendBuf.get() + m_nSendStart, static_cast<size_t>(pending));
    m_nSendStart = 0;
    m_nSendEnd = pending;
  }
  std::memcpy(m_pSendBuf.get() + m_nSendEnd, bytes, static_cast<size_t>(length));
  m_nSendEnd += length;
  return 0;
}

void CTCPConnector::Close() {
  // The lookup is cancelled first, while the state and request id still identify it; both are
  // reset below.
  if (m_nState == TCP_STATE_RESOLVING && m_unDnsRequestId != 0) {
    if (CDNSCache* cache = CDNSCache::PeekInstance()) cache->Cancel(m_unDnsRequestId, this);
  }
  if (m_nSocket >= 0) close(m_nSocket);
  // Clearing the handle makes a repeated Close harmless, as the system may already have given that
  // number to another socket.
  m_nSocket = -1;
  m_nState = TCP_STATE_IDLE;
  m_unDnsRequestId = 0;
  m_nSendStart = m_nSendEnd = 0;
}

void CTCPConnector::AttachConnectedSocket(int fd) {
  Close();
  ResetOffsets();
  m_nSocket = fd;
  m_nState = fd >= 0 ? TCP_STATE_CONNECTED : TCP_STATE_IDLE;
  if (fd >= 0) SocketUtil::SetNonBlocking(fd);
}

int CTCPConnector::CloseAndForgetHost() {
  Close();
  CDNSCache* cache = CDNSCache::PeekInstance();
  // Close leaves the host name in place, so it can still serve as the key here.
  return cache ? cache->EraseHost(m_strServerURL) : static_cast<int>(DNS_NOT_RUNNING);
}

}  // namespace NOVA
