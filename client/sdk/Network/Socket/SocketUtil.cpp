// POSIX sockets of the server connections.
#include "sdk/Network/Socket/SocketUtil.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/Socket/DNSCache.h"

namespace NOVA {
namespace SocketUtil {

namespace {

// Creates, tunes and connects the IPv4 sockets that a select loop later watches. ConnectIPAddr
// passes a single resolved address to ConnectByHostname, which obtains a socket from
// CreateNonBlockingSocket and starts the connect without waiting for it. Each new handle goes
// through AcceptSocketHandle, so one that select cannot watch never reaches a caller. The
// functions share one piece of state, the handle given out last, which is used to avoid giving out
// the same number twice running.
constexpr const char* kSocketUtilTag = "Network";
int gLastCreated = -1;  // main thread: the handle CreateNonBlockingSocket gave last

}  // namespace

int ConnectIPAddr(const TDNSResolveResult& result, uint16_t port, int sendBufSize, int recvBufSize, int* sock) {
  NOVA_LOG(LOG_INFO, kSocketUtilTag, "ConnectIPAddr addType:%d", result.nAddrType);
  if (result.nAddrType == DNS_ADDR_IPV4) {
    return ConnectByHostname(result.strFirstAddr.c_str(), port, sendBufSize, recvBufSize, sock);
  }
  return result.nAddrType == DNS_ADDR_LIST ? SOCK_ADDRESS_LIST : SOCK_NO_ADDRESS;
}

int ConnectByHostname(const char* ip, uint16_t port, int sendBufSize, int recvBufSize, int* sock) {
  if (ip == nullptr || sock == nullptr) return SOCK_NULL_ARGUMENT;
  NOVA_LOG(LOG_INFO, kSocketUtilTag, "ConnectByHostname, pszServerIP=%s, port=%d\n", ip, port);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  // inet_pton takes numeric addresses only, so a host name such as "localhost" ends here, before a
  // socket exists and with *sock unchanged.
  if (inet_pton(AF_INET, ip, &addr.sin_addr) != 1) {
    NOVA_LOG(LOG_INFO, kSocketUtilTag, "ConnectByHostname, connect error. nLastErrno=%d\n", EINVAL);
    return SOCK_CONNECT_FAILED;
  }
  const int rc = CreateNonBlockingSocket(sendBufSize, recvBufSize, sock);
  if (rc != 0) return rc;
  if (connect(*sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return 0;
  // A non-blocking connect normally reports EINPROGRESS; 0 therefore means started, and the
  // outcome shows later when the socket turns writable.
  if (errno == EINPROGRESS || errno == EWOULDBLOCK || errno == EAGAIN) return 0;
  NOVA_LOG(LOG_INFO, kSocketUtilTag, "ConnectByHostname, connect error. nLastErrno=%d\n", errno);
  return SOCK_CONNECT_FAILED;
}

int CreateNonBlockingSocket(int sendBufSize, int recvBufSize, int* sock) {
  if (sock == nullptr) return SOCK_NULL_ARGUMENT;
  int fd = -1;
  int rc = CreateSocket(&fd);
  if (rc != 0) return rc;
  const CNovaDataMgr* data = CNovaDataMgr::PeekInstance();
  // The second socket is opened while the first is still held, which forces a different number. If
  // 40 was given last and comes back, the second may be 41; 40 is then closed and 41 is kept.
  if (data && data->m_userInfo.bSocketReuseCheck && fd == gLastCreated) {
    // A handle that comes back at once may still be named by a stale select set.
    int second = -1;
    rc = CreateSocket(&second);
    close(fd);
    if (rc != 0) return rc;
    fd = second;
  }
  gLastCreated = fd;
  SetNonBlocking(fd);
  // Sizes are set before connect because TCP settles its window scaling in the opening handshake.
  // The values read back land in this function's own copies, not in the caller's variables.
  SetSendBufSize(fd, &sendBufSize);
  SetRecvBufSize(fd, &recvBufSize);
  *sock = fd;
  return 0;
}

int CreateSocket(int* sock) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return SOCK_CREATE_FAILED;
  return AcceptSocketHandle(fd, sock);
}

int AcceptSocketHandle(int fd, int* sock) {
  if (fd < 0) return SOCK_CREATE_FAILED;
  // An fd_set has room for handles 0 to FD_SETSIZE - 1; FD_SET on a larger one would write outside
  // it.
  if (fd >= FD_SETSIZE) {
    NOVA_LOG(LOG_INFO, kSocketUtilTag, "create socketfd(%d) bigger than FD_SETSIZE(%d), now close it!!\n", fd,
             FD_SETSIZE);
    close(fd);
    return SOCK_CREATE_FAILED;
  }
  if (sock) *sock = fd;
  return 0;
}

int SetNonBlocking(int sock) {
  const int flags = fcntl(sock, F_GETFL, 0);
  if (flags < 0 || fcntl(sock, F_SETFL, flags | O_NONBLOCK) < 0) return SOCK_NONBLOCK_FAILED;
  return 0;
}

namespace {

int SetBufSize(int sock, int option, int* size, int setFailed, int getFailed) {
  if (size == nullptr) return SOCK_NULL_ARGUMENT;
  // A size of 0 or less skips the request and only queries. The size read back can differ from the
  // one asked for: Linux reports double the requested value.
  if (*size > 0 && setsockopt(sock, SOL_SOCKET, option, size, sizeof *size) != 0) return setFailed;
  socklen_t len = sizeof *size;
  if (getsockopt(sock, SOL_SOCKET, option, size, &len) != 0) return getFailed;
  return 0;
}

}  // namespace

int SetRecvBufSize(int sock, int* size) {
  return SetBufSize(sock, SO_RCVBUF, size, SOCK_SET_RCVBUF_FAILED, SOCK_GET_RCVBUF_FAILED);
}

int SetSendBufSize(int sock, int* size) {
  return SetBufSize(sock, SO_SNDBUF, size, SOCK_SET_SNDBUF_FAILED, SOCK_GET_SNDBUF_FAILED);
}

int StartupWinsock() { return 0; }

}  // namespace SocketUtil
}  // namespace NOVA
