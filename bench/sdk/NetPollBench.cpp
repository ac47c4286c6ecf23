// One frame's socket poll of the network manager: idle, and with 100 packets arriving on one
// connection (read, cut into packets and handed on). The peer is the other end of a socket
// pair; its writing is not timed.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "sdk/Network/Socket/TCPConnector.h"
#include "sdk/Network/Svr/NOVANetManager.h"
#include "sdk/Network/Svr/TcpSvrConnect.h"
#include "sdk/SdkContext.h"
#include "sdk/Transaction/Msg.h"

namespace {

// The sending, connecting and key calls are stubs that report 0, so only the receiving side does
// real work: bytes from the socket are cut into packets, and each one ends in OnRecvPacket.
class CountingConnect : public NOVA::CTcpSvrConnect {
public:
  int RefreshCipherKey() override { return 0; }
  int SendMsg(NOVA::CMsg*, bool) override { return 0; }
  int ConnectSvr() override { return 0; }
  int ReconnectSvr(bool) override { return 0; }
  int64_t packets = 0;

protected:
  void OnConnected(int) override {}
  void OnDisconnected(int) override {}
  void OnRecvPacket(int, NOVA::CCSPacket*) override { ++packets; }
};

// A plain notification packet of about 60 bytes, framed as the servers frame it.
std::string Packet(uint16_t id) {
  // The length 00 20 is 32 and counts its own two bytes plus the 30 'p'. The explicit 2 is needed
  // because the literal begins with a zero byte.
  const std::string para = std::string("\x00\x20", 2) + std::string(30, 'p');
  std::string body;
  // The id leads in big-endian order: 20400 gives 4F B0.
  const unsigned char head[14] = {
      static_cast<unsigned char>(id >> 8), static_cast<unsigned char>(id), 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
  body.append(reinterpret_cast<const char*>(head), sizeof head);
  body += para;
  // The total includes the 16-byte header itself: 16 + 14 + 32 = 62, so the packet starts with 00
  // 3E.
  const size_t total = 16 + body.size();
  const unsigned char cs[16] = {static_cast<unsigned char>(total >> 8),
                                static_cast<unsigned char>(total),
                                0,
                                0,
                                0xFF,
                                0xFF,
                                0xFF,
                                0xFF,
                                0xFF,
                                0xFF,
                                0,
                                0,
                                0,
                                7,
                                0x10,
                                0};
  return std::string(reinterpret_cast<const char*>(cs), sizeof cs) + body;
}

struct Setup {
  Setup() {
    context.Start();
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair);
    auto made = std::make_unique<CountingConnect>();
    // Kept before the move below empties made; the network manager then owns the connection and
    // this pointer only observes it.
    connect = made.get();
    // pair[0] now belongs to the connector, so the destructor closes pair[1] alone.
    connect->GetConnector()->AttachConnectedSocket(pair[0]);
    NOVA::CNOVANetManager::GetInstance()->SetSvrConnect(NOVA::SVR_KIND_HERON, std::move(made));
  }
  ~Setup() {
    // The peer's end stays open until the context has stopped, so no hang-up reaches the
    // connection while it is in use.
    context.Stop();
    close(pair[1]);
  }
  NOVA::CSdkContext context;
  int pair[2] = {-1, -1};
  CountingConnect* connect = nullptr;
};

void BM_PollIdle(benchmark::State& state) {
  Setup setup;
  NOVA::CNOVANetManager* net = NOVA::CNOVANetManager::GetInstance();
  for (auto _ : state) benchmark::DoNotOptimize(net->pollSockets());
  if (setup.connect->packets != 0) state.SkipWithError("a packet arrived on an idle socket");
}
BENCHMARK(BM_PollIdle);

void BM_PollHundredPackets(benchmark::State& state) {
  Setup setup;
  std::string burst;
  // Ids run from 20400 to 20449, each used twice; the burst is 100 * 62 = 6200 bytes.
  for (int i = 0; i < 100; ++i) burst += Packet(static_cast<uint16_t>(20400 + i % 50));
  NOVA::CNOVANetManager* net = NOVA::CNOVANetManager::GetInstance();
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The burst must go into the socket in a single write, since nobody reads the other end until
    // the poll below.
    if (write(setup.pair[1], burst.data(), burst.size()) != static_cast<ssize_t>(burst.size())) {
      state.SkipWithError("the peer could not write");
      break;
    }
    state.ResumeTiming();
    net->pollSockets();
    ++frames;
  }
  // Each burst gets a single poll, so packets still waiting after the last one would show up here
  // as missing.
  if (setup.connect->packets != frames * 100) state.SkipWithError("packets were lost");
  state.SetItemsProcessed(setup.connect->packets);
}
BENCHMARK(BM_PollHundredPackets);

}  // namespace
