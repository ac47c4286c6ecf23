// The SDK's symmetric cipher: TEA (16 cycles) in a padded chaining mode, used for packet
// bodies, log exports and the public-key routine's data.
#pragma once

namespace NOVA {

class ISymmetryCrypt {
public:
  // Enciphered length of n plain bytes: n + 10 rounded up to a multiple of 8.
  virtual int GetEncryptedLength(int n) = 0;
  // Enciphers n bytes with the key into out (which must hold GetEncryptedLength(n) bytes)
  // and sets *outLen to the bytes written. Does nothing but set *outLen to 0 when the
  // key or output is null, the input is null while n > 0, n is negative or the random
  // source fails.
  virtual void Encrypt(const unsigned char* in, int n, const char* key, unsigned char* out, int* outLen) = 0;
  // Deciphers m bytes; *outLen holds the capacity of out on entry and the plain length on
  // success. False for a null argument, a wrong length, a too small output or damaged data.
  virtual bool Decrypt(const unsigned char* in, int m, const char* key, unsigned char* out, int* outLen) = 0;
  virtual ~ISymmetryCrypt() = default;
};

// The key is a NUL-terminated text; its first 16 bytes are the TEA key, a shorter text is
// padded with zero bytes (so the 15-letter export key and its terminator give the same key).
class CSymmetryCrypt : public ISymmetryCrypt {
public:
  static constexpr int kKeyBytes = 16;

  int GetEncryptedLength(int n) override;
  void Encrypt(const unsigned char* in, int n, const char* key, unsigned char* out, int* outLen) override;
  bool Decrypt(const unsigned char* in, int m, const char* key, unsigned char* out, int* outLen) override;
};

}  // namespace NOVA
