// Byte strings for tests: written out from numbers, shown as hex and compressed, so
// expectations can be given byte for byte.
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace lmtest {

// The bytes of the values, each cut to its low eight bits: Bytes({0x4E, 0x20}) is "\x4E\x20".
std::string Bytes(std::initializer_list<int> values);
// Two lower-case hex digits per byte, without separators: "4e20".
std::string Hex(std::string_view bytes);
// The reverse of Hex; a trailing odd digit is ignored.
std::string Unhex(std::string_view hex);
// The bytes compressed as one zlib stream at the default level.
std::string Deflate(std::string_view bytes);

// Writes the text into a fixed character field of a record: cut to the field, zeros behind it.
template <size_t N>
void PutText(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

// The same for a field with its own length: the length is the text's (it may claim more than
// the field holds, for the readers' bounds), the bytes are cut to the field.
template <typename Length, size_t N>
void PutText(Length& length, char (&field)[N], std::string_view text) {
  length = static_cast<Length>(text.size());
  PutText(field, text);
}

}  // namespace lmtest
