// One pass per text: 16 bytes at a time on x86-64 (SSE2, which every such machine has), the
// last block overlapping the one before instead of reading past the field; a byte at a time
// (PutTextPlain) elsewhere and for the shortest texts.
//
// A text field's last byte is read as NUL and only set once the field has been read: a store
// of that byte just before a wide load over it would stall the load until the store is done.
#include "sdk/NewMsgPara/WireText.h"

#include <cstring>

#include "sdk/NewMsgPara/BigEndian.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nrxwire {

namespace {

#if defined(__SSE2__)
__m128i Load16(const char* s) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)); }
void Store16(char* d, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v); }
// A bit per byte of v that is NUL.
unsigned Nuls(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))); }

uint64_t Word(const char* s) {
  uint64_t w;
  std::memcpy(&w, s, sizeof w);
  return w;
}
// The high bit of each NUL byte of w (and perhaps of bytes above one), so that the lowest set
// bit marks w's first NUL in memory order (x86-64 is little-endian).
uint64_t WordNuls(uint64_t w) { return (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull; }
#endif

// The text's bytes with its NUL, the field's last byte read as NUL.
uint32_t TextBytes(const char* field, uint32_t cap) {
  uint32_t n = 0;
  while (n + 1 < cap && field[n] != '\0') ++n;
  return n + 1;
}

// The text's `bytes` are at d: the field's last byte, if copied, was copied as it was.
uint32_t Ended(char* d, char* field, uint32_t cap, uint32_t bytes) {
  if (bytes == cap) d[bytes - 1] = '\0';
  field[cap - 1] = '\0';
  return bytes;
}

}  // namespace

uint32_t PutTextPlain(char* d, char* field, uint32_t cap, size_t room) {
  const uint32_t bytes = TextBytes(field, cap);
  if (bytes > room) {
    field[cap - 1] = '\0';
    return 0;
  }
  Copy(d, field, bytes);
  return Ended(d, field, cap, bytes);
}

uint32_t PutText(char* d, char* field, uint32_t cap, size_t room) {
#if defined(__SSE2__)
  if (cap >= 16 && room >= cap) {
    for (uint32_t i = 0;; i += 16) {
      // The last block ends at the field's end; the bytes it shares with the one before hold
      // no NUL, so its first NUL is the text's end.
      const uint32_t at = i + 16 <= cap ? i : cap - 16;
      const __m128i v = Load16(field + at);
      const unsigned nuls = Nuls(v) | (at + 16 == cap ? 0x8000u : 0u);
      if (nuls != 0) {
        const uint32_t bytes = at + static_cast<uint32_t>(__builtin_ctz(nuls)) + 1;
        if (bytes >= 16)
          Store16(d + bytes - 16, Load16(field + bytes - 16));
        else
          Copy(d, field, bytes);
        return Ended(d, field, cap, bytes);
      }
      Store16(d + i, v);
    }
  }
  if (cap >= 8 && room >= cap) {
    const uint64_t head = WordNuls(Word(field));
    const uint64_t tail = WordNuls(Word(field + cap - 8)) | (0x80ull << 56);
    const uint32_t bytes = head != 0 ? static_cast<uint32_t>(__builtin_ctzll(head)) / 8 + 1
                                     : cap - 8 + static_cast<uint32_t>(__builtin_ctzll(tail)) / 8 + 1;
    Copy(d, field, bytes);
    return Ended(d, field, cap, bytes);
  }
#endif
  return PutTextPlain(d, field, cap, room);
}

}  // namespace nrxwire
