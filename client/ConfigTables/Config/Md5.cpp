// MD5 message digest (RFC 1321) and file digests.
#include "ConfigTables/Config/Md5.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Valid for c from 1 to 31 only, since a shift by 32 is undefined. The shift table stays between 4
// and 23.
uint32_t rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

// Per-step shift amounts and the constants floor(abs(sin(i + 1)) * 2^32).
const int kShift[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                        14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                        4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

}  // namespace

// Zeroing the bit count also moves the next write to the start of the buffer, because update
// derives its position from that count.
void Md5::reset() {
  m_state[0] = 0x67452301;
  m_state[1] = 0xefcdab89;
  m_state[2] = 0x98badcfe;
  m_state[3] = 0x10325476;
  m_bitCount = 0;
  std::memset(m_buffer, 0, sizeof m_buffer);
}

// Folds one full 64-byte block into the four state words. The byte count is not touched here;
// update keeps it.
void Md5::transform(const unsigned char block[64]) {
  uint32_t m[16];
  // Words are put together byte by byte, lowest byte first, so the host's byte order and the
  // block's alignment do not matter: bytes 01 02 03 04 give 0x04030201.
  for (int i = 0; i < 16; ++i)
    m[i] = uint32_t{block[i * 4]} | (uint32_t{block[i * 4 + 1]} << 8) | (uint32_t{block[i * 4 + 2]} << 16) |
           (uint32_t{block[i * 4 + 3]} << 24);
  uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
  // Four rounds of 16 steps, each with its own mixing function f and its own order g of message
  // words. Step 16 takes word (5 * 16 + 1) % 16 = 1, step 32 word 5, step 48 word 0.
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    // Worked out before the rotation of a to d below, since it needs the old a and b. The sums
    // wrap modulo 2^32, as MD5 requires.
    const uint32_t next = b + rotl(a + f + kSine[i] + m[g], kShift[i]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  m_state[0] += a;
  m_state[1] += b;
  m_state[2] += c;
  m_state[3] += d;
}

void Md5::update(const void* data, size_t length) {
  const auto* p = static_cast<const unsigned char*>(data);
  // The bytes already waiting in the buffer, taken from the count before this call's length is
  // added to it.
  size_t used = static_cast<size_t>((m_bitCount / 8) % 64);
  m_bitCount += static_cast<uint64_t>(length) * 8;
  // Input may come in pieces of any size. With 60 bytes waiting and 10 given, the first pass takes
  // 4 and transforms the block, the second keeps the other 6 for later.
  while (length > 0) {
    const size_t take = length < 64 - used ? length : 64 - used;
    std::memcpy(m_buffer + used, p, take);
    used += take;
    p += take;
    length -= take;
    if (used == 64) {
      transform(m_buffer);
      used = 0;
    }
  }
}

void Md5::finish(unsigned char digest[16]) {
  // Saved before padding, because the update calls below also raise m_bitCount and the trailer
  // must hold the message length alone.
  const uint64_t bits = m_bitCount;
  unsigned char pad[72] = {0x80};
  const size_t used = static_cast<size_t>((bits / 8) % 64);
  // Pads up to byte 56 of a block, leaving 8 for the length. With 10 bytes used that is 46; with
  // 60 used it is 60, which runs into the next block. At least one byte is added, and at most 64,
  // so pad is large enough.
  const size_t padLen = used < 56 ? 56 - used : 120 - used;
  update(pad, padLen);
  unsigned char length[8];
  for (int i = 0; i < 8; ++i) length[i] = static_cast<unsigned char>(bits >> (8 * i));
  // These 8 bytes complete the block, so the last transform happens inside this call and m_state
  // is final afterwards.
  update(length, 8);
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) digest[i * 4 + k] = static_cast<unsigned char>(m_state[i] >> (8 * k));
}

std::string Md5::toHex(const unsigned char digest[16]) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    // High half first, so byte 0xa3 becomes "a3".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

int getFileMd5(const std::string& path, unsigned char digest[16]) {
  std::memset(digest, 0, 16);
  struct stat st;
  // Directories and other special files count as missing. An empty regular file still succeeds,
  // with the digest of no input.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return 0;
  Md5 md5;
  unsigned char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) md5.update(chunk, got);
  md5.finish(digest);
  return 1;
}
