// GBK (code page 936) <-> UTF-8 over raw bytes. The code page's tables are built once, on
// first use, from the C library's converter.
#pragma once

#include <cstddef>
#include <string>

namespace GbkCodec {

inline bool isLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline bool isTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE); }

// True when the bytes at i and i + 1 form a GBK double-byte character.
inline bool isPair(const unsigned char* p, size_t n, size_t i) {
  return i + 1 < n && isLead(p[i]) && isTrail(p[i + 1]);
}

// Double-byte characters become UTF-8; every other byte, stray high bytes included, is copied
// unchanged.
std::string toUtf8(const unsigned char* p, size_t n);
// Complete, well-formed UTF-8 sequences become GBK, "?" when the code page has no code for the
// character; every other byte is copied unchanged.
std::string fromUtf8(const unsigned char* p, size_t n);

}  // namespace GbkCodec
