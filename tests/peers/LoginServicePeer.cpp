// Loopback login web service; see LoginServicePeer.h.
#include "peers/LoginServicePeer.h"

#include <openssl/bio.h>
#include <openssl/encoder.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <stdexcept>

#include "sdk/Log/SymmetryCrypt.h"
#include "sdk/Transaction/Command/Base64.h"

namespace peers {

namespace {

// Deleter that lets unique_ptr hand the key back to OpenSSL on every way out, the exceptions in
// MakeRsaTestKey included.
struct PkeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Copies the text out, because the pointer BIO_get_mem_data gives belongs to the BIO and dies with
// it; call this before BIO_free.
std::string BioText(BIO* bio) {
  char* data = nullptr;
  const long len = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<size_t>(len));
}

std::string Unbase64(const std::string& text) {
  std::string out(text.size() + 1, '\0');
  // Goes in as the buffer's capacity and comes back as the decoded length; a negative length ends
  // as an empty string.
  int len = static_cast<int>(out.size());
  NOVA::Base64Decode(text.data(), static_cast<int>(text.size()), reinterpret_cast<unsigned char*>(&out[0]), &len);
  out.resize(static_cast<size_t>(len < 0 ? 0 : len));
  return out;
}

// The string value of "key" in a flat JSON text (the login bodies hold no escapes).
std::string JsonText(const std::string& json, const std::string& key) {
  // The marker takes in the value's opening quote, so {"a0":"xyz"} gives xyz, while a number or a
  // blank after the colon counts as not found and gives an empty string.
  const std::string marker = "\"" + key + "\":\"";
  const size_t at = json.find(marker);
  if (at == std::string::npos) return std::string();
  const size_t begin = at + marker.size();
  const size_t end = json.find('"', begin);
  return end == std::string::npos ? std::string() : json.substr(begin, end - begin);
}

// Each extra header must bring its own CRLF, since Content-Length follows directly. The length
// counts bytes, not characters.
std::string HttpReply(const std::string& body, const std::string& extraHeaders = std::string()) {
  return "HTTP/1.1 200 OK\r\n" + extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

RsaTestKey MakeRsaTestKey(int bits) {
  Pkey key(EVP_RSA_gen(static_cast<unsigned>(bits)));
  if (!key) throw std::runtime_error("RSA key generation failed");
  RsaTestKey out;
  // For an RSA key "type-specific" selects the PKCS#1 form, whose PEM header reads BEGIN RSA
  // PUBLIC KEY, not the general BEGIN PUBLIC KEY form.
  OSSL_ENCODER_CTX* encoder =
      OSSL_ENCODER_CTX_new_for_pkey(key.get(), EVP_PKEY_PUBLIC_KEY, "PEM", "type-specific", nullptr);
  BIO* bio = BIO_new(BIO_s_mem());
  if (!encoder || OSSL_ENCODER_to_bio(encoder, bio) != 1) throw std::runtime_error("public key encoding failed");
  out.publicPem = BioText(bio);
  BIO_free(bio);
  OSSL_ENCODER_CTX_free(encoder);
  bio = BIO_new(BIO_s_mem());
  // The null cipher and passphrase leave the PEM unencrypted, so RsaDecryptBase64 can load it
  // without a password.
  PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  out.privatePem = BioText(bio);
  BIO_free(bio);
  return out;
}

const RsaTestKey& SharedRsaTestKey() {
  // Generated on the first call and kept for the rest of the process, as making an RSA key is
  // slow.
  static const RsaTestKey key = MakeRsaTestKey();
  return key;
}

std::string RsaDecryptBase64(const std::string& privatePem, const std::string& base64) {
  BIO* bio = BIO_new_mem_buf(privatePem.data(), static_cast<int>(privatePem.size()));
  Pkey key(PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr));
  BIO_free(bio);
  if (!key) return std::string();
  const std::string block = Unbase64(base64);
  // Without padding the cipher block must be exactly as long as the modulus, for example 256 bytes
  // for a 2048-bit key; other lengths give an empty string.
  if (block.size() != static_cast<size_t>(EVP_PKEY_get_size(key.get()))) return std::string();
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr);
  std::string plain(block.size(), '\0');
  size_t plainLen = plain.size();
  // With RSA_NO_PADDING the result is the whole block, fill included, so the zero bytes at its end
  // are stripped below. A text that itself ended in zero bytes would lose them.
  const bool ok = ctx && EVP_PKEY_decrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_NO_PADDING) == 1 &&
                  EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(&plain[0]), &plainLen,
                                   reinterpret_cast<const unsigned char*>(block.data()), block.size()) == 1;
  EVP_PKEY_CTX_free(ctx);
  if (!ok) return std::string();
  plain.resize(plainLen);
  while (!plain.empty() && plain.back() == '\0') plain.pop_back();
  return plain;
}

std::string Base64(const std::string& bytes) {
  // Base64 needs 4 characters for every 3 bytes begun, so twice the size plus 8 leaves spare room
  // even for tiny inputs: 1 byte needs 4 and gets 10.
  std::string out(bytes.size() * 2 + 8, '\0');
  int len = static_cast<int>(out.size());
  NOVA::Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &out[0],
                     &len);
  out.resize(static_cast<size_t>(len < 0 ? 0 : len));
  return out;
}

std::string SymEncryptBase64(const std::string& key, const std::string& bytes) {
  NOVA::CSymmetryCrypt crypt;
  // The buffer is sized by the cipher's own estimate, then cut to the length Encrypt reports.
  std::string cipher(static_cast<size_t>(crypt.GetEncryptedLength(static_cast<int>(bytes.size()))), '\0');
  int len = 0;
  crypt.Encrypt(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), key.c_str(),
                reinterpret_cast<unsigned char*>(&cipher[0]), &len);
  cipher.resize(static_cast<size_t>(len));
  return Base64(cipher);
}

std::string FormField(const std::string& form, const std::string& name) {
  const std::string marker = name + "=";
  size_t at = 0;
  while (at < form.size()) {
    const size_t end = form.find('&', at);
    const std::string field = form.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Compared only at the start of a field, so "a3" doesn't match inside "ba3=k". In "a1=x&a3=k"
    // the first field ends at 4, the search resumes at 5 and returns "k". Values come back as they
    // stand, with no percent-decoding; a missing field and an empty one look alike.
    if (field.compare(0, marker.size(), marker) == 0) return field.substr(marker.size());
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return std::string();
}

// The program's shared certificates and starting key: made once, they stay the same for every
// peer (each test still writes the authority into its own folder for the client to trust).
CLoginServicePeer::CLoginServicePeer()
    : m_certs(SharedTestCertificates()), m_http(&m_certs), m_key(SharedRsaTestKey()) {
  // The responder captures this and shares the members with the test's own calls, hence the mutex
  // in Answer and the accessors.
  m_http.SetResponder(
      [this](const HttpPeerRequest& request, const std::string& path) { return Answer(request, path); });
}

// Stops the server while the key, session and mutex its responder uses still exist.
CLoginServicePeer::~CLoginServicePeer() { m_http.Stop(); }

// Gives the key in force now; a renewal in Answer replaces it, so a text fetched earlier may be
// outdated.
std::string CLoginServicePeer::PublicPem() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_key.publicPem;
}

void CLoginServicePeer::SetSession(const LoginServiceSession& session) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_session = session;
}

void CLoginServicePeer::SetKeyRenewals(int n) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_renewals = n;
}

std::vector<std::string> CLoginServicePeer::LoginTexts() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_texts;
}

std::string CLoginServicePeer::Answer(const HttpPeerRequest& request, const std::string& path) {
  // Held for the whole answer, key generation included. Calling PublicPem or LoginTexts from here
  // would deadlock, so the members are read directly.
  std::lock_guard<std::mutex> lock(m_mutex);
  if (path == "/cgi-bin/CommonMobileCGI/GetPublicKey" || path == "/safelogin/pubkey.key") {
    return HttpReply(m_key.publicPem);
  }
  if (path.find("SafeLogin") == std::string::npos) return std::string();
  const std::string text = RsaDecryptBase64(m_key.privatePem, JsonText(request.body, "a0"));
  // Recorded before any check, so LoginTexts also holds logins answered with a renewal, and an
  // empty entry for each that could not be deciphered.
  m_texts.push_back(text);
  if (text.empty()) return HttpReply("{\"result\":-1,\"resultstr\":\"a0 not deciphered\"}");
  // After SetKeyRenewals(2) the first two readable logins each get result 100010 and a new key,
  // and the third gets the session. Unreadable logins use up no renewal.
  if (m_renewals > 0) {
    --m_renewals;
    // Replaces this peer's copy only, leaving the shared key as it was. Later logins must be
    // encrypted with the key sent in this reply.
    m_key = MakeRsaTestKey();
    return HttpReply("{\"result\":100010,\"resultstr\":\"key outdated\",\"pubkey\":\"" + Base64(m_key.publicPem) +
                     "\",\"pubkeylen\":" + std::to_string(m_key.publicPem.size()) + "}");
  }
  // The client picks this key and sends it inside the RSA block; skey and enckey go back encrypted
  // under it, while webskey is sent as it is and IndentBuf only in Base64.
  const std::string randomKey = FormField(text, "a3");
  const LoginServiceSession& s = m_session;
  const std::string body = "{\"result\":0,\"resultstr\":\"ok\",\"myuin\":" + std::to_string(s.uin) + ",\"skey\":\"" +
                           SymEncryptBase64(randomKey, s.sessionKey) + "\",\"enckey\":\"" +
                           SymEncryptBase64(randomKey, s.packetKey) + "\",\"webskey\":\"" + s.webKey +
                           "\",\"IndentBuf\":\"" + Base64(s.identity) + "\"}";
  return HttpReply(body, "Date: " + s.date + "\r\n");
}

}  // namespace peers
