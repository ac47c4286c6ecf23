// The guard every test program links (tests/support/LoopbackOnly.cpp): a look-up of an outside
// name or a connect outside the loopback is refused and fails the test that asked, from any
// thread (the SDK's name cache, libcurl's resolver); the loopback goes through.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "sdk/Network/Socket/DNSCache.h"

namespace {

// The statements checked for a failure may name no local variable: the case under test sits here.
const char* g_loopbackOnlyName = nullptr;
int g_loopbackOnlyResult = 0;

int LoopbackOnlyLookUp(const char* name) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  const int rc = getaddrinfo(name, "80", &hints, &list);
  if (list != nullptr) freeaddrinfo(list);
  return rc;
}

// Connects a fresh socket to the address; 0 or the errno of the refusal.
int LoopbackOnlyConnect(const char* text, uint16_t port) {
  sockaddr_storage address{};
  socklen_t length = 0;
  int family = AF_INET;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
  if (inet_pton(AF_INET, text, &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    length = sizeof *v4;
  } else {
    EXPECT_EQ(1, inet_pton(AF_INET6, text, &v6->sin6_addr)) << text;
    family = AF_INET6;
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    length = sizeof *v6;
  }
  const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  EXPECT_GE(fd, 0);
  const int rc = connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 ? 0 : errno;
  close(fd);
  return rc;
}

TEST(LoopbackOnly, OutsideNamesAreNotLookedUpAndFailTheTest) {
  const char* const kOutside[] = {"login.example.net", "LOGIN.Example.NET.", "203.0.113.7", "2001:db8::1",
                                  "0.0.0.0",           "localhost.example"};
  for (const char* name : kOutside) {
    g_loopbackOnlyName = name;
    EXPECT_NONFATAL_FAILURE(g_loopbackOnlyResult = LoopbackOnlyLookUp(g_loopbackOnlyName), "looked up");
    EXPECT_EQ(EAI_NONAME, g_loopbackOnlyResult) << name;
  }
  // The loopback resolves; a name that never resolves anywhere is refused without a failure.
  for (const char* name : {"127.0.0.1", "127.8.9.10", "::1", "localhost", "LocalHost"})
    EXPECT_EQ(0, LoopbackOnlyLookUp(name)) << name;
  for (const char* name : {"upload.invalid", "example.INVALID"})
    EXPECT_EQ(EAI_NONAME, LoopbackOnlyLookUp(name)) << name;
}

TEST(LoopbackOnly, ConnectsOutsideTheLoopbackAreRefusedAndFailTheTest) {
  for (const char* address : {"192.0.2.1", "10.0.0.1", "2001:db8::1", "::ffff:192.0.2.1"}) {
    g_loopbackOnlyName = address;
    EXPECT_NONFATAL_FAILURE(g_loopbackOnlyResult = LoopbackOnlyConnect(g_loopbackOnlyName, 9), "connect to");
    EXPECT_EQ(ENETUNREACH, g_loopbackOnlyResult) << address;
  }
  // A listener on the loopback is reached, as an IPv4 address and mapped into IPv6.
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in bound{};
  bound.sin_family = AF_INET;
  bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof bound;
  ASSERT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&bound), sizeof bound));
  ASSERT_EQ(0, listen(listener, 4));
  ASSERT_EQ(0, getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length));
  EXPECT_EQ(0, LoopbackOnlyConnect("127.0.0.1", ntohs(bound.sin_port)));
  close(listener);
}

// Look-ups made on other threads: the SDK's name-cache worker and libcurl's resolver thread.
TEST(LoopbackOnly, LookUpsOfOtherThreadsFailTheTest) {
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
      {
        std::thread worker([] {
          NOVA::TDNSResolveResult result;
          g_loopbackOnlyResult = NOVA::CDNSCache::ResolveDomain("svr.example.com", result);
        });
        worker.join();
      },
      "looked up \"svr.example.com\"");
  EXPECT_NE(0, g_loopbackOnlyResult);

  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
      {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, "http://cdn.example.net:8080/pack.7z");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        g_loopbackOnlyResult = static_cast<int>(curl_easy_perform(easy));
        curl_easy_cleanup(easy);
      },
      "looked up \"cdn.example.net\"");
  EXPECT_EQ(CURLE_COULDNT_RESOLVE_HOST, g_loopbackOnlyResult);
}

}  // namespace
