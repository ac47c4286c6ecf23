// Test programs look up and reach nothing but the loopback. Every name look-up of the process
// (the SDK's name cache, libcurl's resolver thread, the peers) and every connect passes through
// these two functions, which stand before the C library's: a name other than the loopback's is
// answered "no such name" without a look-up, an address outside 127.0.0.0/8 and ::1 is refused
// without a packet, and either fails the running test with what was asked. A configuration that
// points a test at an outside host is caught wherever it hides.
//
// Names under ".invalid" never resolve anywhere; they are answered "no such name" here too,
// without a failure, so a test may use one for an unreachable host.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace loopback_only {

bool EndsWith(const std::string& text, const char* tail) {
  const size_t n = std::strlen(tail);
  return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

std::string Lower(const char* text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  while (!out.empty() && out.back() == '.') out.pop_back();  // a fully qualified name's dot
  return out;
}

bool IsLoopbackV4(const in_addr& address) { return (ntohl(address.s_addr) >> 24) == 127; }

bool IsLoopbackV6(const in6_addr& address) {
  if (IN6_IS_ADDR_LOOPBACK(&address)) return true;
  if (!IN6_IS_ADDR_V4MAPPED(&address)) return false;
  in_addr v4;
  std::memcpy(&v4, &address.s6_addr[12], sizeof v4);
  return IsLoopbackV4(v4);
}

bool IsLoopbackName(const std::string& name) {
  if (name == "localhost" || EndsWith(name, ".localhost")) return true;
  in_addr v4;
  if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return IsLoopbackV4(v4);
  in6_addr v6;
  if (inet_pton(AF_INET6, name.c_str(), &v6) == 1) return IsLoopbackV6(v6);
  return false;
}

void Report(const std::string& what) {
  // Also on stderr: a call from a thread the test no longer waits for still shows.
  std::fprintf(stderr, "LoopbackOnly: %s\n", what.c_str());
  ADD_FAILURE() << "tests reach only the loopback: " << what;
}

// An IPv4 or IPv6 address outside the loopback, written to *text; other families (local
// sockets) are never outside.
bool OutsideAddress(const sockaddr* address, socklen_t length, std::string* text) {
  char buffer[INET6_ADDRSTRLEN] = "?";
  if (address != nullptr && address->sa_family == AF_INET && length >= sizeof(sockaddr_in)) {
    sockaddr_in v4;
    std::memcpy(&v4, address, sizeof v4);
    if (IsLoopbackV4(v4.sin_addr)) return false;
    inet_ntop(AF_INET, &v4.sin_addr, buffer, sizeof buffer);
  } else if (address != nullptr && address->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
    sockaddr_in6 v6;
    std::memcpy(&v6, address, sizeof v6);
    if (IsLoopbackV6(v6.sin6_addr)) return false;
    inet_ntop(AF_INET6, &v6.sin6_addr, buffer, sizeof buffer);
  } else {
    return false;
  }
  *text = buffer;
  return true;
}

template <typename Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace loopback_only

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints, struct addrinfo** res) {
  using Fn = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
  static const Fn next = loopback_only::Next<Fn>("getaddrinfo");
  if (node != nullptr) {
    const std::string name = loopback_only::Lower(node);
    if (!loopback_only::IsLoopbackName(name)) {
      if (name != "invalid" && !loopback_only::EndsWith(name, ".invalid"))
        loopback_only::Report(std::string("looked up \"") + node + "\"");
      return EAI_NONAME;
    }
  }
  return next(node, service, hints, res);
}

extern "C" int connect(int fd, const struct sockaddr* address, socklen_t length) {
  using Fn = int (*)(int, const struct sockaddr*, socklen_t);
  static const Fn next = loopback_only::Next<Fn>("connect");
  std::string outside;
  if (loopback_only::OutsideAddress(address, length, &outside)) {
    loopback_only::Report("connect to " + outside);
    errno = ENETUNREACH;
    return -1;
  }
  return next(fd, address, length);
}
