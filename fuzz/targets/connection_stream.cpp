// Fuzz target: a server connection cutting whatever a peer sends into packets. The bytes go
// through a socket pair into the connection's own receive path (select sets, receive buffer,
// packet cutting); then the peer closes. Every received packet is handed on before the loss
// is reported, and the connection never reads past what arrived.
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "FuzzTarget.h"
#include "NrxPick.h"
#include "sdk/Network/Socket/TCPConnector.h"
#include "sdk/Network/Svr/TcpSvrConnect.h"
#include "sdk/Transaction/Msg.h"

namespace {

class FuzzConnect : public NOVA::CTcpSvrConnect {
public:
  int RefreshCipherKey() override {
    RecvPacket().SetKey("0123456789abcdef");
    return 0;
  }
  int SendMsg(NOVA::CMsg*, bool) override { return 0; }
  int ConnectSvr() override { return 0; }
  int ReconnectSvr(bool) override { return 0; }
  int packets = 0;
  int losses = 0;

protected:
  void OnConnected(int) override {}
  void OnDisconnected(int) override { ++losses; }
  void OnRecvPacket(int result, NOVA::CCSPacket* packet) override {
    if (losses != 0 || packet == nullptr) __builtin_trap();  // packets come before the loss
    if (result == 0 && packet->GetMsg() == nullptr) __builtin_trap();
    ++packets;
  }
};

// One poll of the connection's socket, as the network manager makes it.
void Poll(FuzzConnect& connect) {
  fd_set readSet, writeSet, exceptSet;
  FD_ZERO(&readSet);
  FD_ZERO(&writeSet);
  FD_ZERO(&exceptSet);
  const int fd = connect.FillFdSets(&readSet, &writeSet);
  if (fd < 0) return;
  timeval timeout{0, 0};
  if (select(fd + 1, &readSet, &writeSet, nullptr, &timeout) < 0) return;
  connect.ProcessEvents(&readSet, &writeSet, &exceptSet);
}

}  // namespace

LM_FUZZ_TARGET(connection_stream) {
  lmfuzz::NrxMessageMaker::Install();
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return 0;
  if (pair[0] >= FD_SETSIZE) {
    close(pair[0]);
    close(pair[1]);
    return 0;
  }
  // One connection for the whole run: a new one per input costs its two 1 MiB buffers, which
  // the sanitizer maps and unmaps each time (most of an input's time). Attaching the socket
  // closes what the last input left and resets the receive buffer, so every input still starts
  // from an empty stream; the counters start again too.
  static FuzzConnect& connect = *new FuzzConnect;
  connect.packets = 0;
  connect.losses = 0;
  NOVA::CCSPacket::SetMsgFactory(&NOVA::CMsg::MakeForPacket);
  connect.RefreshCipherKey();
  connect.GetConnector()->AttachConnectedSocket(pair[0]);
  // Fed in pieces of up to 4 KiB, polling between them, so packets also arrive cut.
  size_t offset = 0;
  while (offset < size) {
    const size_t piece = size - offset < 4096 ? size - offset : 4096;
    const ssize_t n = send(pair[1], data + offset, piece, MSG_NOSIGNAL);
    if (n <= 0) break;
    offset += static_cast<size_t>(n);
    Poll(connect);
  }
  close(pair[1]);
  for (int i = 0; i < 4 && connect.IsConnected(); ++i) Poll(connect);
  if (connect.IsConnected() || connect.losses != 1) __builtin_trap();
  NOVA::CCSPacket::SetMsgFactory(nullptr);
  return 0;
}
