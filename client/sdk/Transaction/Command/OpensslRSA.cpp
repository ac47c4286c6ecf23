// Public-key helper of the login, through OpenSSL 3's EVP interface.
#include "sdk/Transaction/Command/OpensslRSA.h"

#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "sdk/Log/SymmetryCrypt.h"
#include "sdk/Transaction/Command/Base64.h"

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
struct PkeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
};
struct DecoderFree {
  void operator()(OSSL_DECODER_CTX* p) const { OSSL_DECODER_CTX_free(p); }
};

// Reads one PKCS#1 ("RSA PUBLIC KEY") PEM public key.
std::unique_ptr<EVP_PKEY, PkeyFree> ReadPublicKey(FILE* file) {
  EVP_PKEY* key = nullptr;
  std::unique_ptr<OSSL_DECODER_CTX, DecoderFree> decoder(
      OSSL_DECODER_CTX_new_for_pkey(&key, "PEM", "type-specific", "RSA", EVP_PKEY_PUBLIC_KEY, nullptr, nullptr));
  if (!decoder || OSSL_DECODER_from_fp(decoder.get(), file) != 1) {
    EVP_PKEY_free(key);
    return nullptr;
  }
  return std::unique_ptr<EVP_PKEY, PkeyFree>(key);
}

}  // namespace

void OpensslRSA::SetError(const char* fmt, ...) {
  char text[kErrorTextMax + 1];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof(text), fmt, args);
  va_end(args);
  m_strError = text;
}

OpensslRSA::Base64Text OpensslRSA::EncryptToBase64(const char* text, int* length) {
  if (length) *length = 0;
  std::unique_ptr<FILE, FileCloser> file(std::fopen(m_strPubKeyPath.c_str(), "r"));
  if (!file) {
    SetError("open public key file error, path is %s", m_strPubKeyPath.c_str());
    return nullptr;
  }
  auto key = ReadPublicKey(file.get());
  if (!key) {
    SetError("PEM_read_RSAPublicKey failed");
    ERR_print_errors_fp(stderr);
    return nullptr;
  }
  const int k = EVP_PKEY_get_size(key.get());
  const size_t textLen = text ? std::strlen(text) : 0;
  if (k <= 0 || textLen > static_cast<size_t>(k)) {
    // Raw RSA takes one block; a longer text would be cut, so it is refused.
    SetError("text of %zu bytes does not fit the key size %d", textLen, k);
    return nullptr;
  }

  std::vector<unsigned char> plain(static_cast<size_t>(k) + 1, 0);
  if (textLen > 0) std::memcpy(plain.data(), text, textLen);
  std::vector<unsigned char> cipher(static_cast<size_t>(k), 0);
  size_t cipherLen = cipher.size();

  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
  const bool ok = ctx && EVP_PKEY_encrypt_init(ctx.get()) == 1 &&
                  EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_NO_PADDING) == 1 &&
                  EVP_PKEY_encrypt(ctx.get(), cipher.data(), &cipherLen, plain.data(), static_cast<size_t>(k)) == 1;
  // No process-wide OpenSSL clean-up here: other threads may be using the library.
  ERR_print_errors_fp(stderr);
  if (!ok || cipherLen == 0) {
    SetError("RSA public encrypt failed");
    return nullptr;
  }

  Base64Text out(static_cast<char*>(std::calloc(kBase64Capacity, 1)));
  if (!out) {
    SetError("out of memory for the Base64 text");
    return nullptr;
  }
  int outLen = kBase64Capacity;
  NOVA::Base64Encode(cipher.data(), static_cast<int>(cipherLen), out.get(), &outLen);
  if (length) *length = outLen;
  return out;
}

int OpensslRSA::DecryptFromBase64(const char* text, int textLen, unsigned char* out, int* outLen, const char* key) {
  std::vector<unsigned char> decoded(kDecodeCapacity, 0);
  int decodedLen = kDecodeCapacity;
  NOVA::Base64Decode(text, textLen, decoded.data(), &decodedLen);
  if (decodedLen <= 0) {
    SetError("base64_decode failed!");
    return -1;
  }
  int16_t capacity = 0;
  if (outLen) capacity = static_cast<int16_t>(*outLen > 32767 ? 32767 : (*outLen < 0 ? 0 : *outLen));
  const int ret = DecryptData(key, decoded.data(), static_cast<int16_t>(decodedLen), out, outLen ? &capacity : nullptr);
  if (outLen) *outLen = capacity;
  if (ret != 0) {
    SetError("DecryptData error!iRet = %d", ret);
    return -2;
  }
  return 0;
}

int OpensslRSA::DecryptData(const char* key, const unsigned char* data, int16_t dataLen, unsigned char* out,
                            int16_t* outLen) {
  if (key == nullptr || data == nullptr || out == nullptr || outLen == nullptr || dataLen <= 0 || *outLen <= 0) {
    return -1;
  }
  if (*outLen < dataLen) return -2;
  NOVA::CSymmetryCrypt crypt;
  int plainLen = *outLen;
  if (!crypt.Decrypt(data, dataLen, key, out, &plainLen)) {
    *outLen = 0;
    return -3;
  }
  *outLen = static_cast<int16_t>(plainLen);
  return 0;
}
