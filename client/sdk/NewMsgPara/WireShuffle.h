// Structures of fixed fields of mixed widths (a byte, two 16-bit, two 32-bit and two 64-bit
// fields, say) coded 16 bytes at a time: one load, one byte shuffle (SSSE3's pshufb) and one
// store per block, instead of a load, swap and store per field. A block's mask gives, for each
// of the 16 bytes it writes, which of the 16 bytes it read goes there (0x80: a zero, where the
// structure has padding); the generated codecs hold the masks, worked out from the structure's
// layout, which they check at compile time.
//
// The blocks are taken only where ShufflesOn(): on a processor with SSSE3, once the start-up
// check has run. Before it and elsewhere the codecs take their field-by-field code, so no
// processor meets an instruction it lacks. Only the generated codecs include it.
#pragma once

#include <cstdint>

#include "sdk/NewMsgPara/WireLanes.h"

namespace nrxwire {

// Whether the blocks are taken: gShuffles (WireLanes.h), set by the start-up check and false
// until it has run (the codecs' field-by-field code is as right, only slower).
inline bool ShufflesOn() { return __builtin_expect(gShuffles, true); }

// Whether this processor can take the blocks.
bool ShufflesAvailable();

// Turns the blocks off, or back on where the processor has them: for the tests of the
// field-by-field code on a processor that would not take it. What is now in force.
bool UseShuffles(bool on);

// One block a byte at a time: the reference for Shuffle's tests.
void ShufflePlain(char* to, const char* from, const uint8_t* mask);

// The 16 bytes at `to` from the 16 at `from` as `mask` (16-byte aligned) says. Only where
// ShufflesOn().
[[gnu::always_inline]] inline void Shuffle(char* to, const char* from, const uint8_t* mask) {
#if defined(__SSE2__) && defined(__GNUC__)
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i m = _mm_load_si128(reinterpret_cast<const __m128i*>(mask));
  // The instruction is written out: the build's baseline (SSE2) has no intrinsic for it, and a
  // function built for SSSE3 could not be inlined here. Only run where the processor has it.
  __asm__("pshufb %1, %0" : "+x"(v) : "x"(m));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
#else
  ShufflePlain(to, from, mask);
#endif
}

}  // namespace nrxwire
