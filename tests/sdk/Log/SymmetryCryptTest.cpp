// The SDK cipher: length rule, round trips, refusals and the plain layout peers expect.
// The random-source test swaps OpenSSL's random method, which OpenSSL 3 keeps but deprecates.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <gtest/gtest.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "sdk/Log/SymmetryCrypt.h"

namespace {

using Bytes = std::vector<unsigned char>;
// Fifteen characters, one short of the cipher's 16 key bytes, so the last key byte is the zero
// padding.
const char kKey[] = "plumtreeorchard";

// The buffer is sized by GetEncryptedLength and len starts at -1, so a call that leaves len alone
// or reports another length fails the test that uses this helper.
Bytes Encrypt(const Bytes& plain, const char* key = kKey) {
  NOVA::CSymmetryCrypt c;
  Bytes out(c.GetEncryptedLength(static_cast<int>(plain.size())));
  int len = -1;
  c.Encrypt(plain.data(), static_cast<int>(plain.size()), key, out.data(), &len);
  EXPECT_EQ(len, static_cast<int>(out.size()));
  return out;
}

// Byte values wrap modulo 256: index 0 gives 11, index 7 gives 270 - 256 = 14. The first zero byte
// comes at index 145, so the short texts used here cannot be mistaken for the zero tail.
Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(i * 37 + 11);
  return b;
}

// Independent TEA decipher (16 cycles, big-endian words) and chaining, written from the
// format description, to show the plain sequence peers read: header, pad, salt, data, tail.
Bytes ReferencePlainSequence(const Bytes& enc, const char* keyText) {
  auto be = [](const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
  };
  unsigned char kb[16] = {};
  // The key text may be at most 16 characters, as the copy has no bound of its own; the zeroed
  // rest of kb is the padding.
  std::memcpy(kb, keyText, std::strlen(keyText));
  uint32_t k[4] = {be(kb), be(kb + 4), be(kb + 8), be(kb + 12)};
  Bytes seq;
  unsigned char prevT[8] = {}, prevO[8] = {};
  // Undoes the chaining: a block is XORed with the previous deciphered block, deciphered, then
  // XORed with the previous enciphered block. Both are zero for the first block. The length must
  // be a multiple of 8.
  for (size_t off = 0; off < enc.size(); off += 8) {
    unsigned char x[8];
    for (int i = 0; i < 8; ++i) x[i] = enc[off + i] ^ prevT[i];
    // The rounds run backwards, so sum starts at 16 times the constant, wrapped to 0xE3779B90, and
    // z is undone before y.
    uint32_t y = be(x), z = be(x + 4), sum = 0x9E3779B9u * 16;
    for (int r = 0; r < 16; ++r) {
      z -= ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
      y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
      sum -= 0x9E3779B9u;
    }
    unsigned char t[8] = {uint8_t(y >> 24), uint8_t(y >> 16), uint8_t(y >> 8), uint8_t(y),
                          uint8_t(z >> 24), uint8_t(z >> 16), uint8_t(z >> 8), uint8_t(z)};
    for (int i = 0; i < 8; ++i) seq.push_back(t[i] ^ prevO[i]);
    std::memcpy(prevT, t, 8);
    std::memcpy(prevO, &enc[off], 8);
  }
  return seq;
}

// One header byte, two salt bytes and seven tail bytes add 10 to the plain length, and the pad
// rounds the sum up to a multiple of 8. So 6 gives 16 with no pad, while 7 gives 17 and needs 24.
TEST(SymmetryCrypt, EncryptedLengthRule) {
  struct Case {
    int plain;
    int enciphered;
  };
  const Case kCases[] = {{0, 16}, {6, 16}, {7, 24}, {14, 24}, {15, 32}, {22, 32}, {1000, 1016}};
  NOVA::CSymmetryCrypt c;
  for (const auto& tc : kCases) EXPECT_EQ(c.GetEncryptedLength(tc.plain), tc.enciphered) << tc.plain;
}

TEST(SymmetryCrypt, RoundTripsEveryLengthAndDiffersEachTime) {
  NOVA::CSymmetryCrypt c;
  for (size_t n = 0; n <= 40; ++n) {
    Bytes plain = Pattern(n);
    Bytes a = Encrypt(plain), b = Encrypt(plain);
    EXPECT_NE(a, b) << n;  // random header, pad and salt
    for (const Bytes* enc : {&a, &b}) {
      // The spare byte makes the capacity differ from the plain length, so len must really be
      // rewritten, and keeps the output pointer non-null for length 0.
      Bytes out(n + 1, 0xEE);
      int len = static_cast<int>(out.size());
      ASSERT_TRUE(c.Decrypt(enc->data(), static_cast<int>(enc->size()), kKey, out.data(), &len)) << n;
      ASSERT_EQ(len, static_cast<int>(n));
      EXPECT_TRUE(std::equal(plain.begin(), plain.end(), out.begin())) << n;
    }
  }
}

TEST(SymmetryCrypt, PlainSequenceHasTheAgreedLayout) {
  for (size_t n : {0u, 5u, 6u, 7u, 30u}) {
    Bytes plain = Pattern(n);
    Bytes enc = Encrypt(plain);
    Bytes seq = ReferencePlainSequence(enc, kKey);
    // The low three bits of the header hold the pad length. For n = 7 the pad is 7, and 1 + 7 + 2
    // + 7 + 7 makes 24.
    int pad = seq[0] & 7;
    ASSERT_EQ(seq.size(), 1 + pad + 2 + n + 7) << n;
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), seq.begin() + 1 + pad + 2)) << n;
    for (size_t i = seq.size() - 7; i < seq.size(); ++i) EXPECT_EQ(seq[i], 0) << n;
  }
}

TEST(SymmetryCrypt, DecryptRefusesBadInput) {
  NOVA::CSymmetryCrypt c;
  Bytes plain = Pattern(12);
  Bytes enc = Encrypt(plain);
  Bytes out(64);
  struct Case {
    const char* what;
    int length;
    const char* key;
    int capacity;
  };
  // Twelve plain bytes encipher to 24. The cases break one rule at a time: 8 is below the 16-byte
  // minimum, 20 is no multiple of 8, capacity 11 is one short of 12, and the last key differs in
  // one letter.
  const Case kCases[] = {
      {"8 bytes", 8, kKey, 64},
      {"20 bytes", 20, kKey, 64},
      {"capacity one short", static_cast<int>(enc.size()), kKey, 11},
      {"wrong key", static_cast<int>(enc.size()), "plumtreeorcharD", 64},
  };
  for (const auto& tc : kCases) {
    Bytes padded = enc;
    padded.resize(32, 0);
    int len = tc.capacity;
    EXPECT_FALSE(c.Decrypt(padded.data(), tc.length, tc.key, out.data(), &len)) << tc.what;
  }
  int len = 64;
  EXPECT_FALSE(c.Decrypt(nullptr, 24, kKey, out.data(), &len));
  EXPECT_FALSE(c.Decrypt(enc.data(), 24, nullptr, out.data(), &len));
  EXPECT_FALSE(c.Decrypt(enc.data(), 24, kKey, nullptr, &len));
  // Exactly the plain length as capacity is enough.
  len = 12;
  EXPECT_TRUE(c.Decrypt(enc.data(), static_cast<int>(enc.size()), kKey, out.data(), &len));
  // A damaged last block breaks the zero tail.
  Bytes damaged = enc;
  // The last block holds the final data byte and the seven zeros, so one flipped bit scrambles
  // them together.
  damaged.back() ^= 0x01;
  len = 64;
  EXPECT_FALSE(c.Decrypt(damaged.data(), static_cast<int>(damaged.size()), kKey, out.data(), &len));
}

TEST(SymmetryCrypt, EncryptWithNullArgumentsWritesNothing) {
  NOVA::CSymmetryCrypt c;
  unsigned char in[4] = {1, 2, 3, 4};
  unsigned char out[16];
  // The fill value and len = 99 show both halves of a refusal: the output stays untouched and the
  // length is set to 0.
  std::memset(out, 0xAB, sizeof out);
  int len = 99;
  c.Encrypt(nullptr, 4, kKey, out, &len);
  EXPECT_EQ(len, 0);
  len = 99;
  c.Encrypt(in, 4, nullptr, out, &len);
  EXPECT_EQ(len, 0);
  len = 99;
  c.Encrypt(in, -1, kKey, out, &len);
  EXPECT_EQ(len, 0);
  for (unsigned char b : out) EXPECT_EQ(b, 0xAB);
}

TEST(SymmetryCrypt, ShortKeyTextIsZeroPadded) {
  // A key text shorter than 16 bytes never reads past its terminator and equals the same
  // text padded with zero bytes.
  NOVA::CSymmetryCrypt c;
  Bytes plain = Pattern(9);
  Bytes enc = Encrypt(plain, "abc");
  Bytes seq = ReferencePlainSequence(enc, "abc");
  int pad = seq[0] & 7;
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), seq.begin() + 1 + pad + 2));
}

// OpenSSL's random source replaced by a counter, to see where the header, pad and salt come from.
unsigned char g_nextRandom = 0;
int CountingBytes(unsigned char* buf, int num) {
  for (int i = 0; i < num; ++i) buf[i] = g_nextRandom++;
  return 1;
}
int FailingBytes(unsigned char*, int) { return 0; }
int RandStatus() { return 1; }

// Installs a random method for the whole process and puts the former one back on destruction.
// OpenSSL keeps the pointer to m_method, so the object must outlive its use.
class RandomSource {
public:
  explicit RandomSource(int (*bytes)(unsigned char*, int)) : m_saved(RAND_get_rand_method()) {
    m_method.bytes = bytes;
    m_method.pseudorand = bytes;
    m_method.status = RandStatus;
    RAND_set_rand_method(&m_method);
  }
  ~RandomSource() { RAND_set_rand_method(m_saved); }

private:
  const RAND_METHOD* m_saved;
  RAND_METHOD m_method{};
};

TEST(SymmetryCrypt, HeaderPadAndSaltComeFromOpenSslsRandomSource) {
  for (size_t n : {0u, 6u, 7u}) {
    Bytes seq;
    {
      RandomSource source(CountingBytes);
      // 0xC0 has its low three bits clear, so the header keeps 0xC0 in its upper five bits and
      // takes the pad length below. The next random bytes then count on from 0xC1 through pad and
      // salt.
      g_nextRandom = 0xC0;
      seq = ReferencePlainSequence(Encrypt(Pattern(n)), kKey);
    }
    const int pad = seq[0] & 7;
    EXPECT_EQ(seq[0] & 0xF8, 0xC0) << n;
    for (int i = 1; i < 1 + pad + 2; ++i) EXPECT_EQ(seq[i], 0xC0 + i) << n << " byte " << i;
  }
  // Without a random source nothing is enciphered.
  RandomSource source(FailingBytes);
  NOVA::CSymmetryCrypt c;
  Bytes out(16, 0xAB);
  int len = 99;
  c.Encrypt(Pattern(4).data(), 4, kKey, out.data(), &len);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(out, Bytes(16, 0xAB));
}

}  // namespace
