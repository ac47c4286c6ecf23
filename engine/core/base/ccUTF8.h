// UTF-8 as every text of the engine reads it. A well-formed sequence is one character; every
// other byte (a stray continuation byte, a lead byte whose sequence is cut short or broken,
// an overlong form, a surrogate or a value past U+10FFFF) is one character of its own, read
// as U+FFFD. Counting, cutting and laying out text all follow this one rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
namespace utf8 {

// Bytes of the character that starts at `pos`: 1 to 4, or 0 at or past the end.
size_t characterBytes(const std::string& text, size_t pos);
// The code points of the text.
std::vector<uint32_t> decode(const std::string& text);
// The number of characters.
size_t length(const std::string& text);
// The first `count` characters, never cutting one.
std::string prefix(const std::string& text, size_t count);
// The byte offset where the last character starts (0 for an empty text).
size_t lastCharacterStart(const std::string& text);
// Appends the encoding of a code point (U+FFFD for one that has none).
void append(std::string* out, uint32_t codePoint);

}  // namespace utf8
}  // namespace cocos2d
