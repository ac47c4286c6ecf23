// Big-endian fields of the game-server messages the tests build for the loopback game peer.
#pragma once

#include <cstdint>
#include <string>

namespace gamebytes {

inline std::string Be16(size_t v) {
  return std::string{static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}
inline std::string Be32(uint32_t v) { return Be16(v >> 16) + Be16(v & 0xFFFF); }
// A para: the text behind its 2-byte total length.
inline std::string Para(const std::string& text) { return Be16(text.size() + 2) + text; }

}  // namespace gamebytes
