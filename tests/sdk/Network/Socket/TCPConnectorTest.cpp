// TCP connector on real loopback sockets: connect through the name cache, receive into the
// 1 MiB buffer, send with the 1 MiB send buffer, close and forget, and the socket handle bound.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "sdk/Network/NetFixture.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Network/Socket/SocketUtil.h"
#include "sdk/Network/Socket/TCPConnector.h"

namespace {

using NOVA::CTCPConnector;

class ConnectorTest : public nettest::NetFixture {
protected:
  // Resolves and completes a connect: 0 when connected, else the failure.
  int Open(CTCPConnector& c, uint16_t port, const char* host = "127.0.0.1") {
    // A refusal comes back at once. Zero means under way, not connected: the state is then
    // RESOLVING, or CONNECTING if the host is in the cache.
    int rc = c.Connect(host, port);
    if (rc != 0) return rc;
    int error = 0;
    PumpUntil([&] {
      // While the name is being resolved there is no socket to poll, so the rounds just pump until
      // the answer moves the connector on.
      if (c.GetState() == NOVA::TCP_STATE_CONNECTING) {
        fd_set w;
        // Rebuilt in each round, because select overwrites the set with the sockets that are
        // ready. IsConnectingEnd then reads what select left in it.
        FD_ZERO(&w);
        FD_SET(c.GetSocket(), &w);
        // 1000 microseconds, so a round blocks for 1 ms at most and the pump keeps turning.
        timeval tv{0, 1000};
        select(c.GetSocket() + 1, nullptr, &w, nullptr, &tv);
        c.IsConnectingEnd(&error, &w, nullptr);
      }
      return error != 0 || c.GetState() == NOVA::TCP_STATE_CONNECTED || c.GetState() == NOVA::TCP_STATE_FAILED ||
             c.GetState() == NOVA::TCP_STATE_IDLE;
    });
    if (error != 0) return error;
    return c.GetState() == NOVA::TCP_STATE_CONNECTED ? 0 : c.GetLastError();
  }
  // Reads until the connector holds at least n unconsumed bytes or gives a non-zero result.
  int ReadUntil(CTCPConnector& c, int n) {
    int rc = 0;
    PumpUntil([&] {
      rc = c.RecvData();
      int length = 0;
      // The length is the whole unconsumed content, not what this one RecvData added, so n is a
      // total.
      c.GetRecvBuffer(nullptr, &length);
      return rc != 0 || length >= n;
    });
    return rc;
  }
  // Sends chunks to a peer that does not read until the connector keeps bytes pending.
  void FillUntilPending(CTCPConnector& c) {
    const std::string chunk(64 * 1024, '\0');
    // The kernel's own buffers must fill before bytes stay with the connector. 400 chunks of 64
    // KiB, 25 MiB in all, is the limit that ends the loop if they never do.
    for (int i = 0; i < 400 && c.PendingSendBytes() == 0; ++i) {
      // SendData also returns 0 when the socket takes part of the bytes or none and the rest is
      // kept, so the pending count is what to watch.
      ASSERT_EQ(c.SendData(chunk.data(), static_cast<int>(chunk.size())), 0);
    }
    ASSERT_GT(c.PendingSendBytes(), 0);
  }

  peers::CDirectoryPeer peer{""};
};

TEST_F(ConnectorTest, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  // The cases share the fixture's peer and the name cache, so their order matters: a host learnt
  // in one case is still known in the next.
  const Case kCases[] = {
      {"empty host or port 0 is refused and stays idle",
       [&] {
         CTCPConnector c;
         EXPECT_EQ(c.Connect("", 80), NOVA::TCP_CONNECTOR_NULL_ARGUMENT);
         EXPECT_EQ(c.Connect(nullptr, 80), NOVA::TCP_CONNECTOR_NULL_ARGUMENT);
         EXPECT_EQ(c.Connect("127.0.0.1", 0), NOVA::TCP_CONNECTOR_NULL_ARGUMENT);
         EXPECT_EQ(c.GetState(), NOVA::TCP_STATE_IDLE);
       }},
      {"a cached host connects inside Connect without waiting for the resolver",
       [&] {
         CTCPConnector c;
         ASSERT_EQ(Open(c, peer.Port()), 0);
         c.Close();
         ASSERT_EQ(c.Connect("127.0.0.1", peer.Port()), 0);
         EXPECT_EQ(c.GetState(), NOVA::TCP_STATE_CONNECTING) << "answered from the cache";
       }},
      {"closing while resolving cancels; a late answer marks the connector failed",
       [&] {
         CTCPConnector c;
         ASSERT_EQ(c.Connect("localhost", peer.Port()), 0);
         // Holds because no earlier case has resolved "localhost"; they use 127.0.0.1. If one did,
         // Connect would go straight to CONNECTING and there would be no request to cancel.
         ASSERT_EQ(c.GetState(), NOVA::TCP_STATE_RESOLVING);
         c.Close();
         EXPECT_EQ(c.GetState(), NOVA::TCP_STATE_IDLE);
         NOVA::TDNSResolveResult late;
         late.strDomain = "localhost";
         late.nAddrType = NOVA::DNS_ADDR_IPV4;
         late.strFirstAddr = "127.0.0.1";
         // Delivered by hand, since Close cancelled the real request. An answer to an idle
         // connector must not open a socket, so it ends in FAILED with its own error code.
         c.OnDNSResult(late);
         EXPECT_EQ(c.GetState(), NOVA::TCP_STATE_FAILED);
         EXPECT_EQ(c.GetLastError(), NOVA::TCP_DNS_FOR_CLOSED);
       }},
      {"a full receive buffer gives 123050030 and reads nothing more",
       [&] {
         CTCPConnector c;
         ASSERT_EQ(Open(c, peer.Port()), 0);
         peer.Step();
         // 100 bytes more than the buffer holds, so they stay in the socket. Consuming 10 later
         // lets 10 of them in, and the buffer is exactly full again.
         peer.SendRaw(std::string(CTCPConnector::kBufferSize + 100, 'x'));
         EXPECT_EQ(ReadUntil(c, CTCPConnector::kBufferSize), NOVA::TCP_RECV_BUFFER_FULL);
         int length = 0;
         c.GetRecvBuffer(nullptr, &length);
         EXPECT_EQ(length, CTCPConnector::kBufferSize);
         c.ConsumeRecv(10);
         EXPECT_EQ(ReadUntil(c, CTCPConnector::kBufferSize), NOVA::TCP_RECV_BUFFER_FULL)
             << "compacted: ten more bytes fit";
         c.GetRecvBuffer(nullptr, &length);
         EXPECT_EQ(length, CTCPConnector::kBufferSize);
       }},
      {"a peer close after some bytes: 123050031, idle, the bytes still readable",
       [&] {
         CTCPConnector c;
         ASSERT_EQ(Open(c, peer.Port()), 0);
         peer.Step();
         peer.SendRaw("hello");
         peer.CloseClients();
         // 1 << 30 is far above the 1 MiB buffer, so the length can never end the read; only a
         // non-zero result does.
         EXPECT_EQ(ReadUntil(c, 1 << 30), NOVA::TCP_PEER_CLOSED);
         EXPECT_EQ(c.GetState(), NOVA::TCP_STATE_IDLE);
         const char* data = nullptr;
         int length = 0;
         ASSERT_EQ(c.GetRecvBuffer(&data, &length), 0);
         EXPECT_EQ(std::string(data, static_cast<size_t>(length)), "hello");
       }},
      {"bytes the socket refuses stay pending; the next flush sends them",
       [&] {
         CTCPConnector c;
         ASSERT_EQ(Open(c, peer.Port()), 0);
         // The helper doesn't pump, so the peer reads nothing meanwhile and the bytes pile up. The
         // PumpUntil below is what lets it read again.
         FillUntilPending(c);
         EXPECT_TRUE(PumpUntil([&] {
           c.SendData(nullptr, 0);  // the flush of a writable poll
           return c.PendingSendBytes() == 0;
         })) << "the peer reads in every pump";
       }},
      {"new bytes that do not fit beside the pending ones: 123050033, the pending kept",
       [&] {
         peers::CSilentPeer silent;
         CTCPConnector c;
         ASSERT_EQ(Open(c, silent.Port()), 0);
         FillUntilPending(c);
         const std::string big(CTCPConnector::kBufferSize, 'b');
         int pending = c.PendingSendBytes();
         int rc = 0;
         for (int i = 0; i < 100 && rc == 0; ++i) {
           // Noted before each send, so after the loop it is the count from just before the
           // refused call, to compare with the count after it.
           pending = c.PendingSendBytes();
           rc = c.SendData(big.data(), 200 * 1024);
         }
         EXPECT_EQ(rc, NOVA::TCP_SEND_BUFFER_FULL);
         EXPECT_EQ(c.PendingSendBytes(), pending) << "the refused bytes were dropped whole";
         // 200 KiB did not fit, so more than 1048576 - 204800 = 843776 bytes must have been
         // pending. That shows the refusal came from a lack of room.
         EXPECT_GT(pending, CTCPConnector::kBufferSize - 200 * 1024);
       }},
      {"sending to a closed peer fails with 123050024 and the process lives on",
       [&] {
         CTCPConnector c;
         ASSERT_EQ(Open(c, peer.Port()), 0);
         peer.Step();
         peer.CloseClients();
         int rc = 0;
         // The first send after the peer's close may still succeed, because the kernel takes the
         // bytes before the reset comes back; so it is repeated until one fails. By default a
         // write to such a socket also raises SIGPIPE, which would end the process.
         PumpUntil([&] {
           rc = c.SendData("ping", 4);
           return rc != 0;
         });
         EXPECT_EQ(rc, NOVA::TCP_SEND_FAILED);
       }},
      {"a refused port fails at the writable poll, SO_ERROR telling",
       [&] {
         peers::CRefusedPort refused;
         CTCPConnector c;
         EXPECT_EQ(Open(c, refused.Port()), NOVA::SOCK_CONNECT_FAILED);
       }},
      {"close and forget: the next connect resolves afresh",
       [&] {
         CTCPConnector c;
         ASSERT_EQ(Open(c, peer.Port(), "localhost"), 0);
         EXPECT_EQ(c.CloseAndForgetHost(), 0);
         // DNS_PENDING from Lookup means that the store has no answer for the host, so the
         // following Connect has to resolve it again.
         EXPECT_EQ(NOVA::CDNSCache::GetInstance()->Lookup("localhost", nullptr), NOVA::DNS_PENDING);
         ASSERT_EQ(c.Connect("localhost", peer.Port()), 0);
         EXPECT_EQ(c.GetState(), NOVA::TCP_STATE_RESOLVING);
       }},
  };
  pumped = {&peer};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // An ASSERT inside a case leaves just its lambda, so the remaining cases still run; the trace
    // names the case that failed.
    c.run();
    // Drops the connections a case left behind, so the next one starts with a peer without old
    // clients.
    peer.CloseClients();
  }
}

TEST(SocketUtilTest, HandleSelectCannotWatchIsClosedAndRefused) {
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  // Descriptor numbers end one below the soft limit, so number FD_SETSIZE needs a limit of at
  // least FD_SETSIZE + 1, for example 1025 for 1024. The soft limit can be raised up to the hard
  // one, hence the skip.
  if (limit.rlim_cur <= FD_SETSIZE) {
    if (limit.rlim_max <= FD_SETSIZE) GTEST_SKIP() << "no descriptor at FD_SETSIZE possible";
    rlimit raised = limit;
    raised.rlim_cur = FD_SETSIZE + 1;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &raised), 0);
  }
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  // dup2 gives exactly the asked number, so there is no need to open descriptors until that one is
  // reached.
  const int high = dup2(sock, FD_SETSIZE);
  close(sock);
  ASSERT_EQ(high, FD_SETSIZE);
  int out = -1;
  // An fd_set has room for the numbers 0 to FD_SETSIZE - 1; FD_SET with this handle would write
  // outside it. The function takes over the handle and closes it when refusing, so the caller must
  // not close it again.
  EXPECT_EQ(NOVA::SocketUtil::AcceptSocketHandle(high, &out), NOVA::SOCK_CREATE_FAILED);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(fcntl(high, F_GETFD), -1) << "the handle was closed";
  // The limit belongs to the whole process, so it is put back for the tests that follow.
  setrlimit(RLIMIT_NOFILE, &limit);

  const int low = socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_EQ(NOVA::SocketUtil::AcceptSocketHandle(low, &out), 0);
  EXPECT_EQ(out, low);
  close(low);
}

TEST(SocketUtilTest, AddressKindsOtherThanOneAddressAreRefused) {
  NOVA::TDNSResolveResult result;
  int sock = -1;
  EXPECT_EQ(NOVA::SocketUtil::ConnectIPAddr(result, 80, 0, 0, &sock), NOVA::SOCK_NO_ADDRESS);
  result.nAddrType = NOVA::DNS_ADDR_LIST;
  EXPECT_EQ(NOVA::SocketUtil::ConnectIPAddr(result, 80, 0, 0, &sock), NOVA::SOCK_ADDRESS_LIST);
  // Both refusals come before a socket is handed out, so the caller has nothing to close.
  EXPECT_EQ(sock, -1);
}

}  // namespace
