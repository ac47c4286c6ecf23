// Runs of adjacent integer fields of one width, 16 wire bytes at a time: four 32-bit or eight
// 16-bit fields that follow one another in a structure (so in memory too, with no padding
// between) are swapped in one vector register on x86-64 (SSE2, which every such machine has),
// field by field elsewhere (GetLanesPlain, PutLanesPlain); and counted arrays of such fields.
// Only the generated codecs include it.
#pragma once

#include <cstdint>
#include <cstring>

#include "sdk/NewMsgPara/BigEndian.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nrxwire {

// Set by the byte shuffles' start-up check (WireShuffle.h), false until it has run: whether
// this processor has SSSE3's byte shuffle, which also swaps a block's four 32-bit fields here,
// in one instruction instead of five.
extern bool gShuffles;

#if defined(__SSE2__)
inline __m128i SwapLanes16(__m128i v) { return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8)); }

// Each 32-bit field's bytes reversed, as a byte shuffle's mask.
alignas(16) inline constexpr uint8_t kSwap32Mask[16] = {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12};

template <int W>
inline __m128i SwapLanes(__m128i v) {
  static_assert(W == 2 || W == 4, "16- or 32-bit lanes");
  if constexpr (W == 4) {
#if defined(__GNUC__)
    if (__builtin_expect(gShuffles, true)) {
      // Written out: the program is not built for SSSE3, and the check above found it.
      __asm__("pshufb %1, %0" : "+x"(v) : "x"(_mm_load_si128(reinterpret_cast<const __m128i*>(kSwap32Mask))));
      return v;
    }
#endif
    v = SwapLanes16(v);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xB1), 0xB1);
  }
  return SwapLanes16(v);
}
#endif

// The first field's address stands for all of them; it is hidden from the optimiser, which
// would otherwise take the 16-byte access for one past the bounds of that first field.
inline char* Fields(void* first) {
  char* p = static_cast<char*>(first);
#if defined(__GNUC__)
  __asm__("" : "+r"(p));
#endif
  return p;
}

// `count` fields of W bytes each (W 2 or 4) at d from the wire bytes at p, one at a time.
template <int W>
inline void GetFields(char* d, const char* p, int count) {
  static_assert(W == 2 || W == 4, "16- or 32-bit lanes");
  for (int i = 0; i < count * W; i += W) {
    if constexpr (W == 2) {
      const uint16_t v = Get16(p + i);
      std::memcpy(d + i, &v, W);
    } else {
      const uint32_t v = Get32(p + i);
      std::memcpy(d + i, &v, W);
    }
  }
}

// The same fields at s written to the wire at p, one at a time.
template <int W>
inline void PutFields(char* p, const char* s, int count) {
  static_assert(W == 2 || W == 4, "16- or 32-bit lanes");
  for (int i = 0; i < count * W; i += W) {
    if constexpr (W == 2) {
      uint16_t v;
      std::memcpy(&v, s + i, W);
      Put16(p + i, v);
    } else {
      uint32_t v;
      std::memcpy(&v, s + i, W);
      Put32(p + i, v);
    }
  }
}

// 16 / W fields of W bytes each (W 2 or 4), the first at `first`, from the wire bytes at p, one
// field at a time: the form taken where SSE2 is missing, and the reference for the other.
template <int W>
inline void GetLanesPlain(void* first, const char* p) {
  GetFields<W>(Fields(first), p, 16 / W);
}

// The same fields written to the wire at p, one at a time.
template <int W>
inline void PutLanesPlain(char* p, const void* first) {
  PutFields<W>(p, Fields(const_cast<void*>(first)), 16 / W);
}

// GetLanesPlain in one 16-byte register where there is SSE2.
template <int W>
[[gnu::always_inline]] inline void GetLanes(void* first, const char* p) {
#if defined(__SSE2__)
  _mm_storeu_si128(reinterpret_cast<__m128i*>(Fields(first)),
                   SwapLanes<W>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
#else
  GetLanesPlain<W>(first, p);
#endif
}

// PutLanesPlain in one 16-byte register where there is SSE2.
template <int W>
[[gnu::always_inline]] inline void PutLanes(char* p, const void* first) {
#if defined(__SSE2__)
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                   SwapLanes<W>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Fields(const_cast<void*>(first))))));
#else
  PutLanesPlain<W>(p, first);
#endif
}

// A counted array's first `count` fields of W bytes (W 2 or 4) from the wire bytes at p: 16
// bytes at a time where there are that many, the last block ending at the last field (over
// fields already read, which it reads again alike), one at a time below that. Nothing past the
// count is read or written on either side.
template <int W>
inline void GetLanesCounted(void* first, const char* p, int count) {
  constexpr int kPer = 16 / W;
  char* d = Fields(first);
  if (count < kPer) {
    GetFields<W>(d, p, count);
    return;
  }
  int i = 0;
  for (; i + kPer <= count; i += kPer) GetLanes<W>(d + W * i, p + W * i);
  if (i < count) GetLanes<W>(d + W * (count - kPer), p + W * (count - kPer));
}

// The same fields written to the wire at p.
template <int W>
inline void PutLanesCounted(char* p, const void* first, int count) {
  constexpr int kPer = 16 / W;
  const char* s = Fields(const_cast<void*>(first));
  if (count < kPer) {
    PutFields<W>(p, s, count);
    return;
  }
  int i = 0;
  for (; i + kPer <= count; i += kPer) PutLanes<W>(p + W * i, s + W * i);
  if (i < count) PutLanes<W>(p + W * (count - kPer), s + W * (count - kPer));
}

}  // namespace nrxwire
