// Creating and connecting the non-blocking IPv4 sockets of the server connections.
#pragma once

#include <cstdint>

namespace NOVA {

struct TDNSResolveResult;

enum ESocketUtilResult : int {
  SOCK_NULL_ARGUMENT = 123050010,
  SOCK_CREATE_FAILED = 123050012,
  SOCK_SET_SNDBUF_FAILED = 123050014,
  SOCK_SET_RCVBUF_FAILED = 123050015,
  SOCK_GET_SNDBUF_FAILED = 123050016,
  SOCK_GET_RCVBUF_FAILED = 123050017,
  SOCK_NONBLOCK_FAILED = 123050022,
  SOCK_CONNECT_FAILED = 123050023,
  SOCK_NO_ADDRESS = 123050041,
  SOCK_ADDRESS_LIST = 123050042,
  SOCK_STARTUP_FAILED = 123050043,
};

namespace SocketUtil {

// Kind 1 connects to the dotted address; kind 2 gives 123050042, any other 123050041.
int ConnectIPAddr(const TDNSResolveResult& result, uint16_t port, int sendBufSize, int recvBufSize, int* sock);
// Starts a non-blocking connect; 0 also while it is in progress. On 123050023 the socket
// stays in *sock for the caller to close.
int ConnectByHostname(const char* ip, uint16_t port, int sendBufSize, int recvBufSize, int* sock);
int CreateNonBlockingSocket(int sendBufSize, int recvBufSize, int* sock);
// An IPv4 stream socket that select can watch; 123050012 otherwise.
int CreateSocket(int* sock);
// Keeps fd when select can watch it (below FD_SETSIZE); closes it and gives 123050012 else.
int AcceptSocketHandle(int fd, int* sock);
int SetNonBlocking(int sock);
// A size above 0 is requested first; the size in force is read back into *size.
int SetRecvBufSize(int sock, int* size);
int SetSendBufSize(int sock, int* size);
// Nothing to start on POSIX sockets; kept so the connect sequence reads the same everywhere.
int StartupWinsock();

}  // namespace SocketUtil
}  // namespace NOVA
