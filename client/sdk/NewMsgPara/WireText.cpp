// One pass per text: 16 or 32 bytes at a time on x86-64 (SSE2, which every such machine has),
// the last block overlapping the one before instead of reaching past the text; a byte at a
// time (the *Plain forms) elsewhere and for the shortest texts. The longer texts' loops take
// 32-byte steps (AVX2) where the start-up check finds them: functions built for it, called
// only then.
//
// Packing, a text field's last byte is read as NUL and only set once the field has been read:
// a store of that byte just before a wide load over it would stall the load until the store
// is done.
#include "sdk/NewMsgPara/WireText.h"

#include <cstring>

#include "sdk/NewMsgPara/BigEndian.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(LM_WIDE_TEXT)
#include <immintrin.h>
#endif

namespace nrxwire {

namespace {

#if defined(__SSE2__)
__m128i Load16(const char* s) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)); }
void Store16(char* d, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v); }
// A bit per byte of v that is NUL.
unsigned Nuls(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))); }
// Whether either of two blocks holds a NUL: their bytewise minimum does.
bool AnyNul(__m128i v, __m128i w) { return Nuls(_mm_min_epu8(v, w)) != 0; }

#endif

#if defined(LM_WIDE_TEXT)
#define LM_WIDE [[gnu::target("avx2")]]
LM_WIDE __m256i Load32(const char* s) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)); }
LM_WIDE void Store32(char* d, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), v); }
LM_WIDE unsigned Nuls32(__m256i v) {
  return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())));
}
#endif

// The text's bytes with its NUL, the field's last byte read as NUL.
uint32_t TextBytes(const char* field, uint32_t cap) {
  uint32_t n = 0;
  while (n + 1 < cap && field[n] != '\0') ++n;
  return n + 1;
}

// The text's `bytes` are at d: the field's last byte, if copied, was copied as it was. That
// byte is stored only where it is not NUL yet (see PutTextField).
uint32_t Ended(char* d, char* field, uint32_t cap, uint32_t bytes) {
  if (bytes == cap) d[bytes - 1] = '\0';
  if (field[cap - 1] != '\0') field[cap - 1] = '\0';
  return bytes;
}

// A refused text's null, reached by a branch: were the result selected from the check instead
// (as the optimiser likes to), the caller's next field would wait for the text's whole check to
// learn where it starts. The empty statement keeps the branch.
[[gnu::always_inline]] inline const char* Refused() {
#if defined(__GNUC__)
  __asm__ volatile("");
#endif
  return nullptr;
}

// A read text's byte count at p, or 0 where it is 0, above cap or past end.
uint32_t CountedText(const char* p, const char* end, uint32_t cap) {
  if (end - p < 4) return 0;
  const uint32_t bytes = Get32(p);
  if (bytes > cap || static_cast<size_t>(end - p - 4) < bytes) return 0;
  return bytes;
}

}  // namespace

#if defined(LM_WIDE_TEXT)
bool gWideText = WideTextAvailable();
#else
bool gWideText = false;
#endif

bool WideTextAvailable() {
#if defined(LM_WIDE_TEXT)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
#else
  return false;
#endif
}

bool UseWideText(bool on) {
  gWideText = on && WideTextAvailable();
  return gWideText;
}

#if defined(__SSE2__)
// Above this many bytes a read text is checked and copied by the library's scan and copy,
// whose wider steps then win over the blocks below.
constexpr uint32_t kLibraryText = 256;

namespace {

// GetLongText above kLibraryText bytes. Its own function: the library calls would make the
// blocks' path save and restore registers.
[[gnu::noinline]] const char* GetLibraryText(char* field, const char* s, uint32_t bytes) {
  if (s[bytes - 1] != '\0' || std::strlen(s) + 1 != bytes) return nullptr;
  std::memcpy(field, s, bytes);
  return s + bytes;
}

}  // namespace

#if defined(LM_WIDE_TEXT)
// A text of 17 to 32 bytes is its first and last 16 bytes, one of 33 to 64 its first and last
// 32; a longer one is read 64 bytes a step up to its last 64, which end at the text's end (over
// bytes a step before has read, alike). Only the text's last byte may be NUL. Each length takes
// one test to its blocks: the steps' ends are not worked out before them.
[[gnu::noinline]] LM_WIDE const char* GetLongTextWide(char* field, const char* s, uint32_t bytes) {
  if (bytes > kLibraryText) return GetLibraryText(field, s, bytes);
  if (bytes <= 32) {
    const __m128i first = Load16(s);
    const __m128i last = Load16(s + bytes - 16);
    Store16(field, first);
    Store16(field + bytes - 16, last);
    if ((Nuls(first) | (Nuls(last) ^ 0x8000u)) != 0) return Refused();
    return s + bytes;
  }
  if (bytes <= 64) {
    const __m256i first = Load32(s);
    const __m256i last = Load32(s + bytes - 32);
    Store32(field, first);
    Store32(field + bytes - 32, last);
    if ((Nuls32(first) | (Nuls32(last) ^ 0x80000000u)) != 0) return Refused();
    return s + bytes;
  }
  unsigned nuls = 0;
  for (uint32_t i = 0; i + 64 < bytes; i += 64) {
    const __m256i v = Load32(s + i);
    const __m256i w = Load32(s + i + 32);
    nuls |= Nuls32(_mm256_min_epu8(v, w));
    Store32(field + i, v);
    Store32(field + i + 32, w);
  }
  const __m256i before = Load32(s + bytes - 64);
  const __m256i last = Load32(s + bytes - 32);
  Store32(field + bytes - 64, before);
  Store32(field + bytes - 32, last);
  if ((nuls | Nuls32(before) | (Nuls32(last) ^ 0x80000000u)) != 0) return Refused();
  return s + bytes;
}
#endif

// Copied block by block as each is checked: 32 bytes a step up to the text's last 32 (or all of
// a text of 17 to 32 bytes), which end at the text's end, and only its last byte may be NUL
// (the bytes they share with a step before were checked there). A function of its own, so that
// the short texts' path saves no registers.
[[gnu::noinline]] const char* GetLongText(char* field, const char* s, uint32_t bytes) {
  if (bytes > kLibraryText) return GetLibraryText(field, s, bytes);
#if defined(LM_WIDE_TEXT)
  if (gWideText) return GetLongTextWide(field, s, bytes);
#endif
  unsigned nuls = 0;
  const char* before = s;
  if (bytes > 32) {
    for (uint32_t i = 0; i + 32 < bytes; i += 32) {
      const __m128i v = Load16(s + i);
      const __m128i w = Load16(s + i + 16);
      nuls |= Nuls(_mm_min_epu8(v, w));
      Store16(field + i, v);
      Store16(field + i + 16, w);
    }
    before = s + bytes - 32;
  }
  const __m128i head = Load16(before);
  const __m128i last = Load16(s + bytes - 16);
  Store16(field + (before - s), head);
  Store16(field + bytes - 16, last);
  if ((nuls | Nuls(head) | (Nuls(last) ^ 0x8000u)) != 0) return Refused();
  return s + bytes;
}
#endif

uint32_t PutTextPlain(char* d, char* field, uint32_t cap, size_t room) {
  const uint32_t bytes = TextBytes(field, cap);
  if (bytes > room) {
    field[cap - 1] = '\0';
    return 0;
  }
  Copy(d, field, bytes);
  return Ended(d, field, cap, bytes);
}

namespace {

#if defined(__SSE2__)
// The text's last 16 bytes (or all of a shorter one) at d, the blocks before them stored
// already, and the field ended.
uint32_t EndedAt(char* d, char* field, uint32_t cap, uint32_t bytes) {
  if (bytes >= 16)
    Store16(d + bytes - 16, Load16(field + bytes - 16));
  else
    Copy(d, field, bytes);
  return Ended(d, field, cap, bytes);
}
#endif

#if defined(LM_WIDE_TEXT)
// EndedAt for the 32-byte steps: the text's last 32 bytes, or its first and last 16 of a
// shorter one.
[[gnu::always_inline]] LM_WIDE inline uint32_t EndedAtWide(char* d, char* field, uint32_t cap, uint32_t bytes) {
  if (bytes >= 32) {
    Store32(d + bytes - 32, Load32(field + bytes - 32));
  } else if (bytes >= 16) {
    Store16(d, Load16(field));
    Store16(d + bytes - 16, Load16(field + bytes - 16));
  } else {
    Copy(d, field, bytes);
  }
  return Ended(d, field, cap, bytes);
}

// PutText's blocks 64 bytes a step, for a field of at least 32 bytes with room for all of it.
[[gnu::always_inline]] LM_WIDE inline uint32_t PutTextWideIn(char* d, char* field, uint32_t cap) {
  uint32_t i = 0;
  for (; i + 64 <= cap; i += 64) {
    const __m256i v = Load32(field + i);
    const __m256i w = Load32(field + i + 32);
    if (Nuls32(_mm256_min_epu8(v, w)) != 0) {
      // The text ends in these 64 bytes: its last 32 bytes, and v where it ends past them.
      const uint64_t nuls = Nuls32(v) | static_cast<uint64_t>(Nuls32(w)) << 32;
      const uint32_t bytes = i + static_cast<uint32_t>(__builtin_ctzll(nuls)) + 1;
      if (bytes > i + 32) Store32(d + i, v);
      return EndedAtWide(d, field, cap, bytes);
    }
    Store32(d + i, v);
    Store32(d + i + 32, w);
  }
  for (;; i += 32) {
    // The last block ends at the field's end; the bytes it shares with the one before hold
    // no NUL, so its first NUL is the text's end.
    const uint32_t at = i + 32 <= cap ? i : cap - 32;
    const __m256i v = Load32(field + at);
    const unsigned nuls = Nuls32(v) | (at + 32 == cap ? 0x80000000u : 0u);
    if (nuls != 0) return EndedAtWide(d, field, cap, at + static_cast<uint32_t>(__builtin_ctz(nuls)) + 1);
    Store32(d + i, v);
  }
}

[[gnu::noinline]] LM_WIDE uint32_t PutTextWide(char* d, char* field, uint32_t cap) {
  return PutTextWideIn(d, field, cap);
}
#endif

// PutText, inlined into both its callers.
[[gnu::always_inline]] inline uint32_t PutTextIn(char* d, char* field, uint32_t cap, size_t room) {
#if defined(LM_WIDE_TEXT)
  if (gWideText && cap >= 32 && room >= cap) return PutTextWide(d, field, cap);
#endif
#if defined(__SSE2__)
  if (cap >= 16 && room >= cap) {
    uint32_t i = 0;
    for (; i + 32 <= cap; i += 32) {
      const __m128i v = Load16(field + i);
      const __m128i w = Load16(field + i + 16);
      if (AnyNul(v, w)) {
        // The text ends in these 32 bytes: its last 16 bytes, and v where it ends past them.
        const unsigned nuls = Nuls(v) | Nuls(w) << 16;
        const uint32_t bytes = i + static_cast<uint32_t>(__builtin_ctz(nuls)) + 1;
        if (bytes > i + 16) Store16(d + i, v);
        return EndedAt(d, field, cap, bytes);
      }
      Store16(d + i, v);
      Store16(d + i + 16, w);
    }
    for (;; i += 16) {
      // The last block ends at the field's end; the bytes it shares with the one before hold
      // no NUL, so its first NUL is the text's end.
      const uint32_t at = i + 16 <= cap ? i : cap - 16;
      const __m128i v = Load16(field + at);
      const unsigned nuls = Nuls(v) | (at + 16 == cap ? 0x8000u : 0u);
      if (nuls != 0) {
        return EndedAt(d, field, cap, at + static_cast<uint32_t>(__builtin_ctz(nuls)) + 1);
      }
      Store16(d + i, v);
    }
  }
  if (cap >= 8 && room >= cap) {
    const uint32_t bytes = ShortTextBytes(field, cap);
    Copy(d, field, bytes);
    return Ended(d, field, cap, bytes);
  }
#endif
  return PutTextPlain(d, field, cap, room);
}

}  // namespace

uint32_t PutText(char* d, char* field, uint32_t cap, size_t room) { return PutTextIn(d, field, cap, room); }

#if defined(LM_WIDE_TEXT)
[[gnu::noinline]] LM_WIDE char* PutTextFieldWide(char* p, char* field, uint32_t cap) {
  const uint32_t bytes = PutTextWideIn(p + 4, field, cap);
  Put32(p, bytes);
  return p + 4 + bytes;
}
#endif

char* PutTextFieldRest(char* p, char* end, char* field, uint32_t cap) {
  if (end - p < 4) return nullptr;
#if defined(LM_WIDE_TEXT)
  if (gWideText && cap >= 32 && static_cast<size_t>(end - p - 4) >= cap) return PutTextFieldWide(p, field, cap);
#endif
  const uint32_t bytes = PutTextIn(p + 4, field, cap, static_cast<size_t>(end - p - 4));
  if (bytes == 0) return nullptr;
  Put32(p, bytes);
  return p + 4 + bytes;
}

// Not inlined into GetTextRest: its copy's library call would make it save registers.
[[gnu::noinline]] const char* GetTextPlain(char* field, uint32_t cap, const char* p, const char* end) {
  const uint32_t bytes = CountedText(p, end, cap);
  if (bytes == 0) return nullptr;
  const char* const s = p + 4;
  for (uint32_t i = 0; i + 1 < bytes; ++i)
    if (s[i] == '\0') return nullptr;
  if (s[bytes - 1] != '\0') return nullptr;
  Copy(field, s, bytes);
  return s + bytes;
}

const char* GetTextRest(char* field, uint32_t cap, const char* p, const char* end) {
#if defined(__SSE2__)
  const uint32_t bytes = CountedText(p, end, cap);
  const char* const s = p + 4;
  // Up to 16 bytes (the usual text), with the block at the text's start within the input (the
  // count below 256, its last byte is the count).
  if (bytes - 1 < 16 && end - s >= 16) return GetTextInBlock(field, p, bytes, bytes);
  if (bytes > 16) return GetLongText(field, s, bytes);
#endif
  return GetTextPlain(field, cap, p, end);
}

}  // namespace nrxwire
