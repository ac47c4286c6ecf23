// The login's public-key helper: enciphers a short text with the server's RSA public key (a
// PKCS#1 PEM file) into Base64, and deciphers Base64 answers with the SDK's symmetric cipher.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

struct OpensslRSAFree {
  void operator()(char* p) const { std::free(p); }
};

class OpensslRSA {
public:
  static constexpr int kBase64Capacity = 10240;
  static constexpr int kDecodeCapacity = 4096;
  static constexpr size_t kErrorTextMax = 1023;

  // A Base64 text in a malloc'd buffer of kBase64Capacity bytes.
  using Base64Text = std::unique_ptr<char, OpensslRSAFree>;

  // Set by the owner before each use.
  void SetPublicKeyPath(const std::string& path) { m_strPubKeyPath = path; }
  const std::string& GetPublicKeyPath() const { return m_strPubKeyPath; }
  // A second path that the owner empties; nothing here reads it.
  void SetSecondPath(const std::string& path) { m_strSecondPath = path; }

  // Raw RSA (no padding) of the text followed by zeros up to the key size, in Base64. Null,
  // with the error text set, when the key cannot be read, the text does not fit one key-size
  // block or the encryption fails. *length (may be null) receives the Base64 length.
  Base64Text EncryptToBase64(const char* text, int* length);

  // 0; -1 when the text does not decode; -2 when the decoded bytes do not decipher.
  // *outLen: the output capacity in (at most 32767 counts), the plain length out.
  int DecryptFromBase64(const char* text, int textLen, unsigned char* out, int* outLen, const char* key);

  // 0; -1 for a missing argument or a length or capacity of 0 or less; -2 when the capacity
  // is below the data length (nothing written); -3 when deciphering fails (*outLen = 0).
  static int DecryptData(const char* key, const unsigned char* data, int16_t dataLen, unsigned char* out,
                         int16_t* outLen);

  // The text of the last failure.
  const std::string& GetErrorText() const { return m_strError; }

private:
  void SetError(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

  std::string m_strError;
  std::string m_strPubKeyPath;
  std::string m_strSecondPath;
};
