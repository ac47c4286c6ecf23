// A loopback HTTP or HTTPS server for the SDK's web-request tests: its own thread, 127.0.0.1
// with a port the system picks, one thread per connection so a hanging transfer does not hold
// up the next. The path picks the answer; every request is recorded for the test to read.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace peers {

struct HttpPeerRequest {
  std::string line;  // the request line, e.g. "POST /echo HTTP/1.1"
  std::string cookie;
  std::string referer;
  std::string expect;  // empty when the header was not sent
  std::string body;
};

// A certificate authority and a server certificate signed by it, made now; the server's name
// is 127.0.0.1 unless another one is given (an address or a host name).
struct TestCertificates {
  std::string caPem;
  std::string certPem;
  std::string keyPem;
};
TestCertificates MakeTestCertificates(const std::string& serverName = "127.0.0.1");
// One set made on first use and shared by the whole program: making keys is the slow part.
const TestCertificates& SharedTestCertificates();

// A 200 reply of that content type announcing the whole body, of which only the first `sent`
// bytes follow before the connection ends (for a responder: a peer that closes mid-body).
std::string ClosingReply(const std::string& contentType, const std::string& body, size_t sent);

// Paths: "/redirect" 302 to "/ok"; "/status/N" status N (204, 206, 404, 500, ...) with a
// short body unless 204; "/hang" answers nothing until the peer stops; "/cut" sends a 200
// head promising 100 bytes, then 10 bytes, then nothing; "/big/N" 200 with N bytes sent in
// small pieces; "/endless" a 200 body and "/endless-head" header lines that never end, until
// the client goes; "/hops/N" N redirects in a row, then 200 "ok:"; a path given an answer with SetAnswer that answer; anything else 200 with
// body "ok:" followed by the request body.
class CHttpPeer {
public:
  // Plain HTTP without certificates, else HTTPS with them.
  explicit CHttpPeer(const TestCertificates* tls = nullptr);
  ~CHttpPeer();
  CHttpPeer(const CHttpPeer&) = delete;
  CHttpPeer& operator=(const CHttpPeer&) = delete;

  uint16_t Port() const { return m_port; }
  // "http://127.0.0.1:port" or "https://...".
  std::string Base() const;
  std::vector<HttpPeerRequest> Requests() const;
  // The status and body a path answers from now on (path without the query).
  void SetAnswer(const std::string& path, int status, const std::string& body);
  // A scripted service: given each request and its path, returns the whole HTTP reply, or ""
  // to leave the request to the answers above; a reply with "Connection: close" ends the
  // connection once written. Runs on the connection's thread.
  using Responder = std::function<std::string(const HttpPeerRequest& request, const std::string& path)>;
  void SetResponder(Responder responder);
  // Ends hanging answers, closes the listener and joins every thread.
  void Stop();

private:
  void AcceptLoop();
  void Serve(int fd);

  struct Tls;
  std::unique_ptr<Tls> m_tls;
  int m_listenFd = -1;
  int m_wakeFds[2] = {-1, -1};  // written on stop; hanging answers poll it
  uint16_t m_port = 0;
  std::atomic<bool> m_stopping{false};
  mutable std::mutex m_mutex;
  std::vector<HttpPeerRequest> m_requests;
  Responder m_responder;
  std::map<std::string, std::pair<int, std::string>> m_answers;
  std::vector<std::thread> m_connections;
  std::thread m_acceptor;
};

}  // namespace peers
