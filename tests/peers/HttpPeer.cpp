// Loopback HTTP/HTTPS peer; see HttpPeer.h.
#include "peers/HttpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace peers {

namespace {

// Copies the text out, because BIO_get_mem_data only lends a pointer into the BIO's own buffer:
// the string has to exist before the caller frees the BIO.
std::string ToPem(BIO* bio) {
  char* data = nullptr;
  const long len = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<size_t>(len));
}

// Builds and signs one certificate, which the caller must free. Without an issuer it is
// self-signed: its own name becomes the issuer name and its own key signs. The alternative name is
// used only when `ca` is false.
X509* NewCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, bool ca, long serial,
              const std::string& altName) {
  X509* cert = X509_new();
  // The version field counts from zero, so 2 means X.509 v3, the version that may carry the
  // extensions added below.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  // Valid from an hour ago until a day ahead, which tolerates a client clock slightly behind this
  // one.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
  const char* exts[][2] = {
      {"basicConstraints", ca ? "critical,CA:TRUE" : "CA:FALSE"},
      {"keyUsage", ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature"},
      {"subjectAltName", ca ? nullptr : altName.c_str()},
      {"extendedKeyUsage", ca ? nullptr : "serverAuth"},
  };
  for (auto& e : exts) {
    // A null value marks an extension this kind of certificate does not carry: an authority gets
    // the first two, a server certificate gets four.
    if (!e[1]) continue;
    X509_EXTENSION* ext = X509V3_EXT_conf(nullptr, &ctx, e[0], e[1]);
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  // Signing comes last, since the signature covers the names, dates, key and extensions set above;
  // a later change would invalidate it.
  X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
  return cert;
}

std::string CertPem(X509* cert) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  std::string pem = ToPem(bio);
  BIO_free(bio);
  return pem;
}

}  // namespace

TestCertificates MakeTestCertificates(const std::string& serverName) {
  EVP_PKEY* caKey = EVP_EC_gen("P-256");
  EVP_PKEY* key = EVP_EC_gen("P-256");
  if (!caKey || !key) throw std::runtime_error("key generation failed");
  // The authority comes first: the server certificate takes its issuer name from it and is signed
  // with its key. That key is not part of the result, so nothing more can be signed by this
  // authority afterwards.
  X509* ca = NewCert(caKey, "loopback test CA", nullptr, nullptr, true, 1, "");
  const bool address = serverName.find_first_not_of("0123456789.") == std::string::npos;
  X509* cert = NewCert(key, serverName.c_str(), ca, caKey, false, 2, (address ? "IP:" : "DNS:") + serverName);
  TestCertificates out;
  out.caPem = CertPem(ca);
  out.certPem = CertPem(cert);
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
  out.keyPem = ToPem(bio);
  BIO_free(bio);
  X509_free(cert);
  X509_free(ca);
  EVP_PKEY_free(key);
  EVP_PKEY_free(caKey);
  return out;
}

const TestCertificates& SharedTestCertificates() {
  // A function-local static is initialised once even when several threads arrive together; if
  // making the set throws, the next call tries again.
  static const TestCertificates certs = MakeTestCertificates();
  return certs;
}

// The length announced is that of the whole body, whatever is sent: body "hello" with `sent` 2
// gives "Content-Length: 5" followed by "he". A `sent` beyond the body's size sends all of it.
std::string ClosingReply(const std::string& contentType, const std::string& body, size_t sent) {
  const std::string type = contentType.empty() ? "" : "Content-Type: " + contentType + "\r\n";
  return "HTTP/1.1 200 OK\r\n" + type + "Content-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body.substr(0, sent);
}

struct CHttpPeer::Tls {
  SSL_CTX* ctx = nullptr;
  ~Tls() { SSL_CTX_free(ctx); }
};

namespace {

// A certificate and its key as OpenSSL holds them, read once per set of PEM texts in a program
// and kept to its end (they never change once read): a program's peers mostly serve with the
// same set, and reading it is a good part of a peer's start.
struct ServedIdentity {
  X509* cert = nullptr;
  EVP_PKEY* key = nullptr;
};

ServedIdentity ReadIdentity(const TestCertificates& tls) {
  // The lock is held while the PEM texts are parsed too, so peers starting together with the same
  // set parse it once.
  static std::mutex mutex;
  // Allocated and never deleted, so the map stays usable while other static objects are destroyed
  // at program exit.
  static std::map<std::pair<std::string, std::string>, ServedIdentity>* read =
      new std::map<std::pair<std::string, std::string>, ServedIdentity>();
  std::lock_guard<std::mutex> lock(mutex);
  const auto key = std::make_pair(tls.certPem, tls.keyPem);
  const auto found = read->find(key);
  if (found != read->end()) return found->second;
  ServedIdentity identity;
  BIO* certBio = BIO_new_mem_buf(tls.certPem.data(), static_cast<int>(tls.certPem.size()));
  identity.cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
  BIO* keyBio = BIO_new_mem_buf(tls.keyPem.data(), static_cast<int>(tls.keyPem.size()));
  identity.key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
  BIO_free(certBio);
  BIO_free(keyBio);
  // A half-read identity is released and not stored; the caller recognises the failure by the null
  // pointers. Both free functions accept null.
  if (!identity.cert || !identity.key) {
    X509_free(identity.cert);
    EVP_PKEY_free(identity.key);
    return ServedIdentity();
  }
  (*read)[key] = identity;
  return identity;
}

}  // namespace

CHttpPeer::CHttpPeer(const TestCertificates* tls) {
  // TLS writes go through plain write(): a client that hung up must not kill the test program.
  std::signal(SIGPIPE, SIG_IGN);
  if (tls) {
    m_tls = std::make_unique<Tls>();
    m_tls->ctx = SSL_CTX_new(TLS_server_method());
    // The context takes its own references to the certificate and the key.
    const ServedIdentity identity = ReadIdentity(*tls);
    const bool ok = identity.cert && identity.key && SSL_CTX_use_certificate(m_tls->ctx, identity.cert) == 1 &&
                    SSL_CTX_use_PrivateKey(m_tls->ctx, identity.key) == 1;
    if (!ok) throw std::runtime_error("peer certificate refused");
  }
  if (pipe(m_wakeFds) != 0) throw std::runtime_error("pipe failed");
  m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(addr);
  // The port was left at zero, so bind lets the system choose one, and getsockname then reports
  // which it chose.
  if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(m_listenFd, 32) != 0 ||
      getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    throw std::runtime_error("loopback listen failed");
  }
  m_port = ntohs(addr.sin_port);
  // Started last, because AcceptLoop uses the listening socket and the wake pipe without a lock
  // and needs both in place.
  m_acceptor = std::thread([this] { AcceptLoop(); });
}

CHttpPeer::~CHttpPeer() {
  // Stop joins the threads that poll the wake pipe, so its ends may be closed only afterwards.
  Stop();
  close(m_wakeFds[0]);
  close(m_wakeFds[1]);
}

std::string CHttpPeer::Base() const {
  return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
}

std::vector<HttpPeerRequest> CHttpPeer::Requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

void CHttpPeer::SetAnswer(const std::string& path, int status, const std::string& body) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_answers[path] = {status, body};
}

void CHttpPeer::SetResponder(Responder responder) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_responder = std::move(responder);
}

void CHttpPeer::Stop() {
  // Only the first call does the work, so the destructor may follow an explicit Stop.
  if (m_stopping.exchange(true)) return;
  // This byte is never read back. The pipe therefore stays readable, and a single write wakes the
  // acceptor and every connection that polls it.
  const char byte = 1;
  (void)!write(m_wakeFds[1], &byte, 1);
  // Once the acceptor has ended, no connection can be added to the list and the listening socket
  // is no longer polled.
  if (m_acceptor.joinable()) m_acceptor.join();
  close(m_listenFd);
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The threads are taken out under the lock but joined without it: Serve locks the same mutex,
    // so joining while holding it could deadlock.
    threads.swap(m_connections);
  }
  for (auto& t : threads) t.join();
}

void CHttpPeer::AcceptLoop() {
  for (;;) {
    pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFds[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A finished thread stays in this list until Stop joins it.
    m_connections.emplace_back([this, fd] { Serve(fd); });
  }
}

namespace {

// One connection's byte stream, plain or TLS; reads give up when the peer stops.
class Stream {
public:
  Stream(int fd, SSL_CTX* ctx, int wakeFd) : m_fd(fd), m_wake(wakeFd) {
    if (ctx) {
      m_ssl = SSL_new(ctx);
      SSL_set_fd(m_ssl, fd);
      if (SSL_accept(m_ssl) != 1) m_ok = false;  // e.g. the client refused our certificate
    }
  }
  ~Stream() {
    // SSL_set_fd leaves the descriptor in our ownership, so it is closed separately once the SSL
    // object is gone.
    if (m_ssl) SSL_free(m_ssl);
    close(m_fd);
  }
  bool Ok() const { return m_ok; }
  // Appends what arrives; false on end, error or stop.
  bool Read(std::string* into) {
    // OpenSSL may already hold decrypted bytes while the socket is silent. After a 6000-byte
    // record, the first read takes 4096 and 1904 wait inside; polling then could stall for data
    // that has already come.
    if (!m_ssl || SSL_pending(m_ssl) == 0) {
      pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake, POLLIN, 0}};
      // Five seconds without data count as an end, which also closes an idle kept-alive
      // connection.
      if (poll(fds, 2, 5000) <= 0 || fds[1].revents) return false;
    }
    char buf[4096];
    const int n = m_ssl ? SSL_read(m_ssl, buf, sizeof(buf)) : static_cast<int>(recv(m_fd, buf, sizeof(buf), 0));
    if (n <= 0) return false;
    into->append(buf, static_cast<size_t>(n));
    return true;
  }
  // False once the client is gone.
  bool Write(const std::string& bytes) {
    if (m_ssl) return SSL_write(m_ssl, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
    return send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  bool Stopping() const {
    pollfd fd = {m_wake, POLLIN, 0};
    return poll(&fd, 1, 0) > 0;
  }
  // Sends the piece again and again until the client goes or the peer stops.
  void Endless(const std::string& piece) {
    while (!Stopping() && Write(piece)) {
    }
  }
  // Blocks until the peer stops or the client goes.
  void Hang() {
    pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake, POLLIN, 0}};
    // Whatever the client still sends is read and dropped, otherwise poll would return at once
    // forever; a failed Read means the client has gone.
    while (poll(fds, 2, -1) > 0 && !fds[1].revents) {
      std::string ignored;
      if (!Read(&ignored)) return;
    }
  }

private:
  int m_fd;
  int m_wake;
  SSL* m_ssl = nullptr;
  bool m_ok = true;
};

// Finds a header whatever its case; the first one wins and a missing one gives "". The leading
// line break ties the name to the start of a line, so "Cookie" does not match inside "X-Cookie:".
std::string HeaderValue(const std::string& head, const char* name) {
  const std::string key = std::string("\r\n") + name + ":";
  size_t at = 0;
  std::string lower = head;
  // Lowering changes no offsets, so a position found in the copy also holds in `head`, whose value
  // keeps its own case.
  for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  std::string lowerKey = key;
  for (char& c : lowerKey) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  at = lower.find(lowerKey);
  if (at == std::string::npos) return std::string();
  size_t begin = at + key.size();
  while (begin < head.size() && head[begin] == ' ') ++begin;
  // When the value ends the text without a line break, `end` is npos and substr takes the rest.
  // This happens with a responder's reply head, which is cut just before its blank line.
  const size_t end = head.find("\r\n", begin);
  return head.substr(begin, end - begin);
}

}  // namespace

void CHttpPeer::Serve(int fd) {
  Stream stream(fd, m_tls ? m_tls->ctx : nullptr, m_wakeFds[0]);
  if (!stream.Ok()) return;
  // Holds bytes received but not yet used; the start of a following request stays here for the
  // next round.
  std::string in;
  for (;;) {  // requests on a kept-alive connection
    size_t headEnd;
    while ((headEnd = in.find("\r\n\r\n")) == std::string::npos) {
      if (!stream.Read(&in)) return;
    }
    const std::string head = in.substr(0, headEnd + 2);
    HttpPeerRequest req;
    req.line = head.substr(0, head.find("\r\n"));
    req.cookie = HeaderValue(head, "Cookie");
    req.referer = HeaderValue(head, "Referer");
    req.expect = HeaderValue(head, "Expect");
    // A missing Content-Length reads as "", which converts to 0: no body is awaited.
    const size_t length = std::strtoul(HeaderValue(head, "Content-Length").c_str(), nullptr, 10);
    in.erase(0, headEnd + 4);
    while (in.size() < length) {
      if (!stream.Read(&in)) return;
    }
    req.body = in.substr(0, length);
    in.erase(0, length);
    {
      // Recorded before any answer is written, so a test that has its reply finds the request in
      // Requests().
      std::lock_guard<std::mutex> lock(m_mutex);
      m_requests.push_back(req);
    }
    const size_t sp1 = req.line.find(' ');
    // For "GET /status/404?x=1 HTTP/1.1" the spaces at 3 and 19 enclose 15 characters, and cutting
    // at the question mark leaves "/status/404".
    std::string path = req.line.substr(sp1 + 1, req.line.find(' ', sp1 + 1) - sp1 - 1);
    path = path.substr(0, path.find('?'));
    Responder responder;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // Copied under the lock and called outside it, so a responder may itself call SetAnswer or
      // Requests. Connections can run it at the same time, so it must guard any state it shares.
      responder = m_responder;
    }
    if (responder) {
      const std::string reply = responder(req, path);
      if (!reply.empty()) {
        stream.Write(reply);
        // A reply that says so ends the connection: a body cut short is then a peer that closed
        // mid-body, not one that hangs.
        const size_t replyHeadEnd = reply.find("\r\n\r\n");
        std::string connection = HeaderValue(reply.substr(0, replyHeadEnd), "Connection");
        for (char& c : connection) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        if (connection == "close") return;
        continue;
      }
    }
    if (path == "/hang") {
      stream.Hang();
      return;
    }
    if (path == "/cut") {
      stream.Write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
      stream.Hang();
      return;
    }
    if (path == "/endless") {
      // Without a Content-Length, the body lasts until the connection closes.
      stream.Write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
      stream.Endless(std::string(65536, 'e'));
      return;
    }
    if (path == "/endless-head") {
      stream.Write("HTTP/1.1 200 OK\r\n");
      stream.Endless("X-Pad: " + std::string(1000, 'h') + "\r\n");
      return;
    }
    if (path.rfind("/hops/", 0) == 0) {
      // Skips the six characters of "/hops/". A request for "/hops/2" is sent on to "/hops/1",
      // then "/hops/0", which answers 200: three requests in all.
      const int left = std::atoi(path.c_str() + 6);
      if (left > 0) {
        stream.Write("HTTP/1.1 302 X\r\nLocation: /hops/" + std::to_string(left - 1) + "\r\nContent-Length: 0\r\n\r\n");
      } else {
        stream.Write("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nok:");
      }
      continue;
    }
    if (path.rfind("/big/", 0) == 0) {
      const size_t size = std::strtoul(path.c_str() + 5, nullptr, 10);
      stream.Write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n");
      for (size_t sent = 0; sent < size; sent += 4096) {
        // The last piece carries the remainder: 5000 bytes go out as 4096 and 904.
        stream.Write(std::string(std::min<size_t>(4096, size - sent), 'b'));
      }
      continue;
    }
    int status = 200;
    std::string body = "ok:" + req.body;
    std::string extra;
    bool answered = false;
    {
      // Set answers are looked up only here, so they override "/redirect" and "/status/N" but not
      // the paths handled above, nor a responder's non-empty reply.
      std::lock_guard<std::mutex> lock(m_mutex);
      auto it = m_answers.find(path);
      if (it != m_answers.end()) {
        status = it->second.first;
        body = it->second.second;
        answered = true;
      }
    }
    if (answered) {
      // as set by the test
    } else if (path == "/redirect") {
      status = 302;
      body.clear();
      extra = "Location: /ok\r\n";
    } else if (path.rfind("/status/", 0) == 0) {
      status = std::atoi(path.c_str() + 8);
      body = status == 204 ? "" : "status " + std::to_string(status);
    }
    // A 204 has no body and so no length line; for other statuses the length tells the client
    // where the answer ends, as the connection stays open for its next request.
    stream.Write("HTTP/1.1 " + std::to_string(status) + " X\r\n" + extra +
                 (status == 204 ? std::string() : "Content-Length: " + std::to_string(body.size()) + "\r\n") + "\r\n" +
                 body);
  }
}

}  // namespace peers
