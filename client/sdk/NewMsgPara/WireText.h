// The text fields of the generated codecs' fast forms: on the wire a 4-byte byte count, then
// the text and its NUL. A text is found and copied in one pass, 16 or 32 bytes a step where
// there is SSE2 (64 where the processor has AVX2), instead of a scan for the NUL and then a
// copy (two library calls, each dearer than the whole text when it is short).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sdk/NewMsgPara/BigEndian.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
// The longer texts' 32-byte steps (AVX2) are built here, in functions of their own, and taken
// only where the processor has them.
#define LM_WIDE_TEXT 1
#endif

namespace nrxwire {

// Copies the text held in a field of `cap` bytes, with its NUL, to d: the bytes written
// (length + 1). The field's last byte counts as NUL and is set to NUL, so a text that fills
// the field is cut before it. Where the bytes exceed `room`, 0 and nothing written; no byte
// past the ones reported is ever written.
uint32_t PutText(char* d, char* field, uint32_t cap, size_t room);

// PutText a byte at a time: the form taken where SSE2 is missing and for the shortest fields.
uint32_t PutTextPlain(char* d, char* field, uint32_t cap, size_t room);

// Whether this processor takes the 32-byte steps (AVX2) of the longer texts' loops. They run
// only after the start-up check has found them; before it and elsewhere the 16-byte steps do.
bool WideTextAvailable();

// Turns the 32-byte steps off, or back on where the processor has them (for the tests of the
// 16-byte steps on a processor that would not take them): what is now in force.
bool UseWideText(bool on);

// Whether the 32-byte steps are taken: set by the start-up check, false until it has run.
extern bool gWideText;

// The whole field at p, its byte count first, no further than end: the end of its bytes, or
// null with nothing written where they do not fit. (A pack with room for the field's largest
// encoding passes p + 4 + cap.) Out of line: every field.
char* PutTextFieldRest(char* p, char* end, char* field, uint32_t cap);

#if defined(LM_WIDE_TEXT)
// PutTextFieldRest 64 bytes a step, for a field of at least 32 bytes with room for its largest
// encoding (p + 4 + cap): count, text and end in one function. Only where gWideText.
[[gnu::target("avx2")]] char* PutTextFieldWide(char* p, char* field, uint32_t cap);
#endif

#if defined(__SSE2__)
// The high bit of each NUL byte of w (and perhaps of bytes above one), so that the lowest set
// bit marks w's first NUL in memory order (x86-64 is little-endian).
inline uint64_t WordNuls(uint64_t w) { return (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull; }

// The text's bytes with its NUL in a field of 8 to 16 bytes, its last byte read as NUL: a field
// of 8 or 16 bytes in one block, another the word at its start, then the one ending at its end
// (the bytes they share hold no NUL there).
inline uint32_t ShortTextBytes(const char* field, uint32_t cap) {
  if (cap == 8 || cap == 16) {
    const __m128i block = cap == 8 ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(field))
                                   : _mm_loadu_si128(reinterpret_cast<const __m128i*>(field));
    // A bit per NUL (the 8-byte load's upper half is NUL too), the field's last byte's set.
    const unsigned nuls = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128())));
    return static_cast<uint32_t>(__builtin_ctz(nuls | 1u << (cap - 1))) + 1;
  }
  uint64_t head, tail;
  std::memcpy(&head, field, sizeof head);
  std::memcpy(&tail, field + cap - 8, sizeof tail);
  head = WordNuls(head);
  tail = WordNuls(tail) | (0x80ull << 56);
  return head != 0 ? static_cast<uint32_t>(__builtin_ctzll(head)) / 8 + 1
                   : cap - 8 + static_cast<uint32_t>(__builtin_ctzll(tail)) / 8 + 1;
}
#endif

// PutTextFieldRest with fields of 8 to 16 bytes inline, where the call and its way to the
// field's size cost more than the text: their usual texts are a few letters.
inline char* PutTextField(char* p, char* end, char* field, uint32_t cap) {
#if defined(__SSE2__)
  if (cap - 8 <= 8 && end - p >= static_cast<ptrdiff_t>(cap) + 4) {
    const uint32_t bytes = ShortTextBytes(field, cap);
    // Within the field (the optimiser cannot tell from the bit scan): the copy takes no branch
    // for lengths the field cannot hold.
    if (bytes > cap) __builtin_unreachable();
    Put32(p, bytes);
    Copy(p + 4, field, bytes);
    // The last byte copied is the NUL found, or the field's last byte, read as NUL.
    p[3 + bytes] = '\0';
    // Stored only where it is not NUL yet: a store there would stand in the way of the field's
    // next wide load (the next pack of the same message) until it has left the store queue.
    if (field[cap - 1] != '\0') field[cap - 1] = '\0';
    return p + 4 + bytes;
  }
#endif
#if defined(LM_WIDE_TEXT)
  // A longer field, where the 64-byte steps run: straight to them (one call, not two).
  if (cap >= 32 && gWideText && end - p >= static_cast<ptrdiff_t>(cap) + 4) return PutTextFieldWide(p, field, cap);
#endif
  return PutTextFieldRest(p, end, field, cap);
}

// Reads a text field of `cap` bytes from the wire at p, no further than end: the end of its
// bytes, or null where the count is 0, above cap or past end, or the text's only NUL is not
// its last byte. After null the field may hold some of the bytes read (the checked reader,
// which reads them again, decides what it keeps); nothing past the count's bytes is written.
// Out of line: every text.
const char* GetTextRest(char* field, uint32_t cap, const char* p, const char* end);

#if defined(__SSE2__)
// A text of more than 16 bytes at s, its count `bytes` checked against the field and the
// input: copied to field, the end of its bytes, or null where its only NUL is not its last
// byte. Out of line: every such text.
const char* GetLongText(char* field, const char* s, uint32_t bytes);
#endif

#if defined(LM_WIDE_TEXT)
// GetLongText 64 bytes a step. Only where gWideText.
[[gnu::target("avx2")]] const char* GetLongTextWide(char* field, const char* s, uint32_t bytes);
#endif

#if defined(__SSE2__)
// A text of `bytes` bytes (1 to 16, within its field) at the count p, at least a block of input
// after the count: checked against that one block and copied to field; the end of its bytes,
// taken from `low`, the count's last byte (the count is below 256 here): a byte load is ready
// sooner than the swapped count, and every later field's place waits on it.
[[gnu::always_inline]] inline const char* GetTextInBlock(char* field, const char* p, uint32_t bytes, size_t low) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
  // A bit per NUL of the block, and bit 16 for none there: the lowest is the first NUL.
  const unsigned nuls = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128())));
  if (static_cast<uint32_t>(__builtin_ctz(nuls | 0x10000u)) != bytes - 1) return nullptr;
  Copy(field, p + 4, bytes);
  return p + 4 + low;
}
#endif

// GetTextRest for a field of at most 16 bytes, where at least 20 bytes of input follow p (its
// count and a block): the form an array of such texts takes after one check of its room.
inline const char* GetShortText(char* field, uint32_t cap, const char* p) {
#if defined(__SSE2__)
  const uint32_t bytes = Get32(p);
  const size_t low = static_cast<uint8_t>(p[3]);
  // A count of 0 or above the field (so above 16) is refused, as GetTextRest refuses it.
  if (bytes - 1 >= cap) return nullptr;
  return GetTextInBlock(field, p, bytes, low);
#else
  // The field's largest encoding lies within the input.
  return GetTextRest(field, cap, p, p + 4 + cap);
#endif
}

// GetTextRest with its usual case inline, where a call and the count's checks cost as much as
// the text: up to 16 bytes, with at least a block of input after the count, checked against
// that one block; a longer text goes straight to its copy once its count is checked.
inline const char* GetText(char* field, uint32_t cap, const char* p, const char* end) {
#if defined(__SSE2__)
  if (!Lacks(p, end, 20)) {
    if (cap <= 16) return GetShortText(field, cap, p);
    const uint32_t bytes = Get32(p);
    const size_t low = static_cast<uint8_t>(p[3]);
    if (bytes - 1 < 16) return GetTextInBlock(field, p, bytes, low);
    if (bytes - 17 <= cap - 17 && !Lacks(p + 4, end, bytes)) {
#if defined(LM_WIDE_TEXT)
      if (gWideText) return GetLongTextWide(field, p + 4, bytes);
#endif
      return GetLongText(field, p + 4, bytes);
    }
  }
#endif
  return GetTextRest(field, cap, p, end);
}

// GetTextRest a byte at a time: the form taken where SSE2 is missing and for a short text at
// the input's end.
const char* GetTextPlain(char* field, uint32_t cap, const char* p, const char* end);

}  // namespace nrxwire
