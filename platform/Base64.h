// Base64 (standard alphabet, "=" padding): the coder, a strict reader for texts that must be
// whole, and a lenient one that takes what a text holds up to its first stray character.
#pragma once

#include <cstddef>
#include <string>

namespace lm {

// The bytes' Base64 text, padded to whole groups of four.
std::string EncodeBase64(const void* data, size_t size);

// Strict: whole groups of four characters of the alphabet, "=" only as the last one or two
// characters of the last group. False, with out unchanged, on anything else.
bool DecodeBase64(const std::string& text, std::string* out);

// Lenient: reads up to the first "=" or character outside the alphabet (or the end); a final
// group of two or three characters gives one or two bytes, a single leftover character nothing.
// Stops once maxBytes bytes are out.
std::string DecodeBase64Prefix(const char* text, size_t size, size_t maxBytes = static_cast<size_t>(-1));

}  // namespace lm
