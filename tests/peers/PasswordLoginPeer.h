// The login component's account-and-password service on a loopback HTTPS peer. A POST to
// kPath with {"account":...,"password":...} is answered 200 with the account's game user
// number, ticket (Base64) and login key when the password is the account's, else 403 with a
// reason; other paths get the plain peer's answers. The next posts can be made to answer 503 (a service not up yet), and every post can
// be given one answer of the test's (a broken service). Certificates: the program's shared
// ones unless others are given.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "peers/HttpPeer.h"

namespace peers {

struct PasswordAccount {
  std::string password;
  uint32_t uin = 0;
  std::string ticket;  // raw bytes, sent as Base64
  std::string key;
};

class CPasswordLoginPeer {
public:
  static constexpr const char* kPath = "/keygate/login";
  static constexpr const char* kRefusedReason = "wrong account or password";

  CPasswordLoginPeer();
  explicit CPasswordLoginPeer(const TestCertificates& certs);
  ~CPasswordLoginPeer();
  CPasswordLoginPeer(const CPasswordLoginPeer&) = delete;
  CPasswordLoginPeer& operator=(const CPasswordLoginPeer&) = delete;

  std::string Base() const { return m_http.Base(); }
  // The service's address: Base() followed by kPath.
  std::string Url() const { return Base() + kPath; }
  // The authority that signed the peer's certificate.
  const std::string& CaPem() const { return m_certs.caPem; }
  void AddAccount(const std::string& account, const PasswordAccount& entry);
  // The next n posts are answered 503.
  void SetUnavailable(int posts);
  // Every post is answered with this status and body from now on.
  void SetAnswer(int status, const std::string& body);
  // The accounts of the posts that reached the service, in order.
  std::vector<std::string> PostedAccounts() const;
  std::vector<HttpPeerRequest> Requests() const { return m_http.Requests(); }
  void Stop() { m_http.Stop(); }

  // Base64 of the bytes, as the service sends a ticket.
  static std::string Base64(const std::string& bytes);

private:
  std::string Answer(const HttpPeerRequest& request, const std::string& path);

  TestCertificates m_certs;
  CHttpPeer m_http;
  mutable std::mutex m_mutex;
  std::map<std::string, PasswordAccount> m_accounts;
  int m_unavailable = 0;
  bool m_scripted = false;
  int m_status = 0;
  std::string m_body;
  std::vector<std::string> m_posted;
};

}  // namespace peers
