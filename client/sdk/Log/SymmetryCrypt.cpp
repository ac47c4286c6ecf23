// TEA in the SDK's padded chaining mode (header with pad count, random pad and salt, data,
// seven zero bytes; each block chained with the previous output and the previous input).
#include "sdk/Log/SymmetryCrypt.h"

#include <cstdint>
#include <openssl/rand.h>

#include <cstring>

namespace NOVA {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 16;
constexpr int kSaltBytes = 2;
constexpr int kTailBytes = 7;

struct TeaKey {
  uint32_t k[4];
};

uint32_t LoadBe32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void StoreBe32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

// Never reads past the key text's terminator.
TeaKey MakeKey(const char* text) {
  unsigned char raw[CSymmetryCrypt::kKeyBytes] = {};
  for (int i = 0; i < CSymmetryCrypt::kKeyBytes && text[i] != '\0'; ++i) raw[i] = static_cast<unsigned char>(text[i]);
  TeaKey key;
  for (int i = 0; i < 4; ++i) key.k[i] = LoadBe32(raw + 4 * i);
  return key;
}

void TeaEncipher(const TeaKey& key, const unsigned char in[8], unsigned char out[8]) {
  uint32_t y = LoadBe32(in), z = LoadBe32(in + 4), sum = 0;
  for (int i = 0; i < kCycles; ++i) {
    sum += kDelta;
    y += ((z << 4) + key.k[0]) ^ (z + sum) ^ ((z >> 5) + key.k[1]);
    z += ((y << 4) + key.k[2]) ^ (y + sum) ^ ((y >> 5) + key.k[3]);
  }
  StoreBe32(out, y);
  StoreBe32(out + 4, z);
}

void TeaDecipher(const TeaKey& key, const unsigned char in[8], unsigned char out[8]) {
  uint32_t y = LoadBe32(in), z = LoadBe32(in + 4), sum = kDelta * kCycles;
  for (int i = 0; i < kCycles; ++i) {
    z -= ((y << 4) + key.k[2]) ^ (y + sum) ^ ((y >> 5) + key.k[3]);
    y -= ((z << 4) + key.k[0]) ^ (z + sum) ^ ((z >> 5) + key.k[1]);
    sum -= kDelta;
  }
  StoreBe32(out, y);
  StoreBe32(out + 4, z);
}

int PadCount(int n) {
  int rest = (n + 1 + kSaltBytes + kTailBytes) % 8;
  return rest == 0 ? 0 : 8 - rest;
}

}  // namespace

int CSymmetryCrypt::GetEncryptedLength(int n) {
  if (n < 0) return 0;
  return n + 1 + kSaltBytes + kTailBytes + PadCount(n);
}

void CSymmetryCrypt::Encrypt(const unsigned char* in, int n, const char* key, unsigned char* out, int* outLen) {
  if (outLen) *outLen = 0;
  // No plain bytes need no source.
  if ((!in && n != 0) || !key || !out || !outLen || n < 0) return;
  const TeaKey teaKey = MakeKey(key);
  const int pad = PadCount(n);
  const int total = GetEncryptedLength(n);
  // Header bits, pad and salt come from the one random source the SDK trusts for keys and
  // nonces; without it nothing is enciphered.
  unsigned char noise[1 + 7 + kSaltBytes];
  if (RAND_bytes(noise, 1 + pad + kSaltBytes) != 1) return;

  // The plain sequence is produced block by block so no buffer of the whole is needed.
  auto plainByte = [&](int pos) -> unsigned char {
    if (pos == 0) return static_cast<unsigned char>((noise[0] & 0xF8) | pad);
    if (pos < 1 + pad + kSaltBytes) return noise[pos];
    pos -= 1 + pad + kSaltBytes;
    if (pos < n) return in[pos];
    return 0;
  };

  unsigned char prevOut[8] = {};
  unsigned char prevIn[8] = {};
  for (int off = 0; off < total; off += 8) {
    unsigned char t[8], o[8];
    for (int i = 0; i < 8; ++i) t[i] = plainByte(off + i) ^ prevOut[i];
    TeaEncipher(teaKey, t, o);
    for (int i = 0; i < 8; ++i) o[i] ^= prevIn[i];
    std::memcpy(out + off, o, 8);
    std::memcpy(prevOut, o, 8);
    std::memcpy(prevIn, t, 8);
  }
  *outLen = total;
}

bool CSymmetryCrypt::Decrypt(const unsigned char* in, int m, const char* key, unsigned char* out, int* outLen) {
  if (!in || !key || !out || !outLen) return false;
  if (m < 16 || m % 8 != 0) return false;
  const TeaKey teaKey = MakeKey(key);

  unsigned char prevIn[8] = {};   // previous cipher input T
  unsigned char prevOut[8] = {};  // previous enciphered block O
  auto nextBlock = [&](int off, unsigned char plain[8]) {
    unsigned char x[8], t[8];
    for (int i = 0; i < 8; ++i) x[i] = in[off + i] ^ prevIn[i];
    TeaDecipher(teaKey, x, t);
    for (int i = 0; i < 8; ++i) plain[i] = t[i] ^ prevOut[i];
    std::memcpy(prevIn, t, 8);
    std::memcpy(prevOut, in + off, 8);
  };

  unsigned char block[8];
  nextBlock(0, block);
  const int pad = block[0] & 7;
  const int plainLen = m - pad - 1 - kSaltBytes - kTailBytes;
  if (plainLen < 0 || plainLen > *outLen) return false;

  // Walk the plain sequence: header, pad, salt, data, tail.
  const int dataStart = 1 + pad + kSaltBytes;
  const int tailStart = dataStart + plainLen;
  for (int off = 0; off < m; off += 8) {
    if (off > 0) nextBlock(off, block);
    for (int i = 0; i < 8; ++i) {
      const int pos = off + i;
      if (pos >= tailStart) {
        if (block[i] != 0) return false;
      } else if (pos >= dataStart) {
        out[pos - dataStart] = block[i];
      }
    }
  }
  *outLen = plainLen;
  return true;
}

}  // namespace NOVA
