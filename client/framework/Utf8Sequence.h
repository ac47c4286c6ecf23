// Reading UTF-8 byte sequences, shared by the GBK codec and the display-text functions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Utf8 {

// Length of the UTF-8 character a lead byte starts (display rules: 5- and 6-byte forms count).
inline size_t charLength(unsigned char c) {
  if (c < 0xC0) return 1;
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  if (c < 0xF8) return 4;
  if (c < 0xFC) return 5;
  return 6;
}

inline bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the sequence of `len` bytes at p (lead payload, then six bits per following byte).
inline uint32_t decodeSequence(const unsigned char* p, size_t len) {
  static const unsigned char kPayloadMask[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
  uint32_t cp = p[0] & kPayloadMask[len];
  for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (p[k] & 0x3F);
  return cp;
}

inline bool allContinuations(const unsigned char* p, size_t len) {
  for (size_t k = 1; k < len; ++k)
    if (!isContinuation(p[k])) return false;
  return true;
}

}  // namespace Utf8
