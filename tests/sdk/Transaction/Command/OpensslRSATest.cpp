// The public-key helper and the Base64 coder: real OpenSSL keys made by the test, raw RSA
// checked by deciphering with the private key, and the coder's bounds.
#include <gtest/gtest.h>
#include <openssl/encoder.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sdk/Log/SymmetryCrypt.h"
#include "sdk/Transaction/Command/Base64.h"
#include "sdk/Transaction/Command/OpensslRSA.h"
#include "support/TempDir.h"

namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Writes the public half of key as a PKCS#1 PEM file and returns its text.
std::string PublicPem(EVP_PKEY* key) {
  OSSL_ENCODER_CTX* enc = OSSL_ENCODER_CTX_new_for_pkey(key, EVP_PKEY_PUBLIC_KEY, "PEM", "type-specific", nullptr);
  unsigned char* data = nullptr;
  size_t len = 0;
  EXPECT_EQ(1, OSSL_ENCODER_to_data(enc, &data, &len));
  OSSL_ENCODER_CTX_free(enc);
  std::string pem(reinterpret_cast<char*>(data), len);
  OPENSSL_free(data);
  return pem;
}

std::vector<unsigned char> RawPrivateDecrypt(EVP_PKEY* key, const std::vector<unsigned char>& in) {
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr);
  std::vector<unsigned char> out(static_cast<size_t>(EVP_PKEY_get_size(key)));
  size_t outLen = out.size();
  EXPECT_EQ(1, EVP_PKEY_decrypt_init(ctx));
  EXPECT_EQ(1, EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_NO_PADDING));
  EXPECT_EQ(1, EVP_PKEY_decrypt(ctx, out.data(), &outLen, in.data(), in.size()));
  EVP_PKEY_CTX_free(ctx);
  out.resize(outLen);
  return out;
}

std::vector<unsigned char> Decode(const std::string& text, int capacity = 8192) {
  std::vector<unsigned char> out(static_cast<size_t>(capacity));
  int len = capacity;
  NOVA::Base64Decode(text.data(), static_cast<int>(text.size()), out.data(), &len);
  out.resize(static_cast<size_t>(len));
  return out;
}

class OpensslRSATest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_key = EVP_RSA_gen(2048); }
  static void TearDownTestSuite() {
    EVP_PKEY_free(s_key);
    s_key = nullptr;
  }
  static EVP_PKEY* s_key;
  lmtest::TempDir m_dir;
};
EVP_PKEY* OpensslRSATest::s_key = nullptr;

TEST_F(OpensslRSATest, TextDecryptsRawToItselfFollowedByZeros) {
  ASSERT_NE(nullptr, s_key);
  OpensslRSA rsa;
  rsa.SetPublicKeyPath(m_dir.write("NOVAConfig/pubkey.key", PublicPem(s_key)));
  for (const std::string& text : {std::string("p"), std::string("uin=10001&pw=hunter2"), std::string(256, 'x')}) {
    int length = -1;
    OpensslRSA::Base64Text b64 = rsa.EncryptToBase64(text.c_str(), &length);
    ASSERT_TRUE(b64) << rsa.GetErrorText();
    EXPECT_EQ(344, length);  // 4 * ceil(256 / 3)
    EXPECT_EQ(344u, std::strlen(b64.get()));
    const std::vector<unsigned char> cipher = Decode(b64.get());
    ASSERT_EQ(256u, cipher.size());
    const std::vector<unsigned char> plain = RawPrivateDecrypt(s_key, cipher);
    ASSERT_EQ(256u, plain.size());
    std::vector<unsigned char> expected(256, 0);
    std::memcpy(expected.data(), text.data(), text.size());
    EXPECT_EQ(expected, plain) << text;
  }
}

TEST_F(OpensslRSATest, RefusalsSetTheErrorText) {
  ASSERT_NE(nullptr, s_key);
  OpensslRSA rsa;
  int length = 7;

  const std::string missing = m_dir.file("NOVAConfig/none.key");
  rsa.SetPublicKeyPath(missing);
  EXPECT_FALSE(rsa.EncryptToBase64("abc", &length));
  EXPECT_EQ("open public key file error, path is " + missing, rsa.GetErrorText());
  EXPECT_EQ(0, length);

  rsa.SetPublicKeyPath(m_dir.write("bad.key", "-----BEGIN RSA PUBLIC KEY-----\nAAAA\n"));
  EXPECT_FALSE(rsa.EncryptToBase64("abc", &length));
  EXPECT_EQ("PEM_read_RSAPublicKey failed", rsa.GetErrorText());

  rsa.SetPublicKeyPath(m_dir.write("good.key", PublicPem(s_key)));
  const std::string tooLong(257, 'a');
  EXPECT_FALSE(rsa.EncryptToBase64(tooLong.c_str(), &length));
  EXPECT_NE(std::string::npos, rsa.GetErrorText().find("does not fit"));
}

TEST(OpensslRSADecrypt, DecryptFromBase64RoundTripsTheSymmetricCipher) {
  const char* key = "0123456789abcdef";
  const std::string plain = "{\"ret\":0,\"skey\":\"@abcdefg\"}";
  NOVA::CSymmetryCrypt crypt;
  std::vector<unsigned char> cipher(static_cast<size_t>(crypt.GetEncryptedLength(static_cast<int>(plain.size()))));
  int cipherLen = 0;
  crypt.Encrypt(reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()), key,
                cipher.data(), &cipherLen);
  char b64[512];
  int b64Len = sizeof(b64);
  NOVA::Base64Encode(cipher.data(), cipherLen, b64, &b64Len);

  OpensslRSA rsa;
  unsigned char out[512] = {};
  int outLen = sizeof(out);
  ASSERT_EQ(0, rsa.DecryptFromBase64(b64, b64Len, out, &outLen, key));
  EXPECT_EQ(plain, std::string(reinterpret_cast<char*>(out), static_cast<size_t>(outLen)));

  outLen = sizeof(out);
  EXPECT_EQ(-2, rsa.DecryptFromBase64(b64, b64Len, out, &outLen, "another key 1234"));
  EXPECT_EQ("DecryptData error!iRet = -3", rsa.GetErrorText());
  EXPECT_EQ(0, outLen);

  outLen = sizeof(out);
  EXPECT_EQ(-1, rsa.DecryptFromBase64("=abc", 4, out, &outLen, key));
  EXPECT_EQ("base64_decode failed!", rsa.GetErrorText());
}

TEST(OpensslRSADecrypt, DecryptDataArgumentChecks) {
  unsigned char data[32] = {1};
  unsigned char out[64];
  struct Case {
    const char* name;
    const char* key;
    const unsigned char* data;
    int16_t dataLen;
    unsigned char* out;
    int16_t capacity;
    bool withLen;
    int expected;
  };
  const Case kCases[] = {
      {"no key", nullptr, data, 32, out, 64, true, -1},
      {"no data", "k", nullptr, 32, out, 64, true, -1},
      {"no output", "k", data, 32, nullptr, 64, true, -1},
      {"no output length", "k", data, 32, out, 64, false, -1},
      {"empty data", "k", data, 0, out, 64, true, -1},
      {"zero capacity", "k", data, 32, out, 0, true, -1},
      {"capacity below data", "k", data, 32, out, 16, true, -2},
      {"undecipherable", "k", data, 32, out, 64, true, -3},
  };
  for (const auto& c : kCases) {
    std::memset(out, 0xAB, sizeof(out));
    int16_t len = c.capacity;
    EXPECT_EQ(c.expected, OpensslRSA::DecryptData(c.key, c.data, c.dataLen, c.out, c.withLen ? &len : nullptr))
        << c.name;
    if (c.expected == -2) {
      EXPECT_EQ(16, len) << c.name;
      EXPECT_EQ(0xAB, out[0]) << c.name;  // untouched
    }
    if (c.expected == -3) {
      EXPECT_EQ(0, len) << c.name;
    }
  }
}

TEST(Base64, EncodeAndDecodeFollowRfc4648WithTheirBounds) {
  struct Case {
    std::string plain;
    std::string text;
  };
  const Case kCases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xFB\xFF\x00", 3), "+/8A"},
  };
  for (const auto& c : kCases) {
    char out[64];
    std::memset(out, 0x5A, sizeof(out));  // the terminator must be written, also for no data
    int len = sizeof(out);
    NOVA::Base64Encode(reinterpret_cast<const unsigned char*>(c.plain.data()), static_cast<int>(c.plain.size()), out,
                       &len);
    EXPECT_EQ(c.text, std::string(out, static_cast<size_t>(len))) << c.plain;
    EXPECT_EQ('\0', out[len]);
    const std::vector<unsigned char> back = Decode(c.text);
    EXPECT_EQ(c.plain, std::string(back.begin(), back.end())) << c.text;
  }

  // The encoder keeps one byte for the terminator.
  char small[5];
  int len = sizeof(small);
  NOVA::Base64Encode(reinterpret_cast<const unsigned char*>("foobar"), 6, small, &len);
  EXPECT_EQ(4, len);
  EXPECT_STREQ("Zm9v", small);
  len = 0;
  NOVA::Base64Encode(reinterpret_cast<const unsigned char*>("f"), 1, small, &len);
  EXPECT_EQ(0, len);
}

TEST(Base64, DecodeStopsWhereTheTextEnds) {
  struct Case {
    const char* name;
    std::string text;
    int textLen;
    int capacity;
    std::string plain;
  };
  const Case kCases[] = {
      {"embedded space", "Zm9v YmFy", 9, 64, "foo"},
      {"first padding", "Zg==Zm9v", 8, 64, "f"},
      {"outside the alphabet", "Zm9v*mFy", 8, 64, "foo"},
      {"given length only", "Zm9vYmFy", 4, 64, "foo"},
      {"single leftover character", "Zm9vY", 5, 64, "foo"},
      {"two leftover characters", "Zm9vYm", 6, 64, "foob"},
      {"three leftover characters", "Zm9vYmE", 7, 64, "fooba"},
      {"capacity minus one", "Zm9vYmFy", 8, 4, "foo"},
      {"nothing", "", 0, 64, ""},
  };
  for (const auto& c : kCases) {
    std::vector<unsigned char> out(static_cast<size_t>(c.capacity), 0xEE);
    int len = c.capacity;
    NOVA::Base64Decode(c.text.data(), c.textLen, out.data(), &len);
    EXPECT_EQ(c.plain, std::string(out.begin(), out.begin() + len)) << c.name;
    if (len < c.capacity) {
      EXPECT_EQ(0xEE, out[static_cast<size_t>(len)]) << c.name;  // no terminator
    }
  }
}

}  // namespace
