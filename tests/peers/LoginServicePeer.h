// The login web service on a loopback HTTPS peer: it serves its RSA public key, deciphers the
// login text "a0" of every safe-login post with the private half, and answers either 100010
// with a new key (as many times as scripted) or success with the session and packet keys
// enciphered under the client's random key "a3", and a Date header. Keys are made at test time,
// once per program (SharedTestCertificates, SharedRsaTestKey); renewed keys afresh.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "peers/HttpPeer.h"

namespace peers {

// An RSA key pair: the public half as PKCS#1 PEM ("RSA PUBLIC KEY"), the private half as PEM.
struct RsaTestKey {
  std::string publicPem;
  std::string privatePem;
};
RsaTestKey MakeRsaTestKey(int bits = 1024);
// One pair made on first use and shared by the whole program.
const RsaTestKey& SharedRsaTestKey();

// Raw RSA (no padding) of a Base64 block with the private key, trailing zero bytes removed;
// "" when it cannot be deciphered.
std::string RsaDecryptBase64(const std::string& privatePem, const std::string& base64);
// The SDK's symmetric cipher of the bytes under a key text, as Base64.
std::string SymEncryptBase64(const std::string& key, const std::string& bytes);
std::string Base64(const std::string& bytes);
// The value of one form field ("a3" of "a1=x&a2=y&a3=z"), "" when absent.
std::string FormField(const std::string& form, const std::string& name);

// What a successful safe login hands back.
struct LoginServiceSession {
  uint32_t uin = 0;
  std::string sessionKey;
  std::string packetKey;
  std::string webKey;
  std::string identity;  // raw bytes, sent as Base64
  std::string date = "Sun, 13 Dec 2026 10:20:30 GMT";
};

class CLoginServicePeer {
public:
  CLoginServicePeer();
  ~CLoginServicePeer();
  CLoginServicePeer(const CLoginServicePeer&) = delete;
  CLoginServicePeer& operator=(const CLoginServicePeer&) = delete;

  std::string Base() const { return m_http.Base(); }
  // The CA the client must trust to reach the peer.
  const std::string& CaPem() const { return m_certs.caPem; }
  // The certificates it serves with; another peer of the same test may serve with them too.
  const TestCertificates& Certificates() const { return m_certs; }
  // The public key the service serves now.
  std::string PublicPem() const;
  void SetSession(const LoginServiceSession& session);
  // The next n safe-login posts are answered 100010 with a freshly made key.
  void SetKeyRenewals(int n);
  // That answer to every request of the path (its query left out) the login itself does not
  // serve, such as the profile service's.
  void SetAnswer(const std::string& path, int status, const std::string& body) { m_http.SetAnswer(path, status, body); }
  std::vector<HttpPeerRequest> Requests() const { return m_http.Requests(); }
  // The deciphered "a0" of each safe-login post, in order ("" when it did not decipher).
  std::vector<std::string> LoginTexts() const;
  void Stop() { m_http.Stop(); }

private:
  std::string Answer(const HttpPeerRequest& request, const std::string& path);

  TestCertificates m_certs;
  CHttpPeer m_http;
  mutable std::mutex m_mutex;
  RsaTestKey m_key;
  int m_renewals = 0;
  LoginServiceSession m_session;
  std::vector<std::string> m_texts;
};

}  // namespace peers
