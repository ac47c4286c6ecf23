// UTF-8 reading and writing.
#include "engine/core/base/ccUTF8.h"

namespace cocos2d {
namespace utf8 {

namespace {
// Decodes and encodes UTF-8 on top of one reader, readAt, which decides where each character ends
// and what it is worth. Counting, cutting and decoding all step through the text by the byte
// length it returns, so they agree on character boundaries even in malformed text. Encoding
// replaces code points that have no UTF-8 form with the same replacement value.
const uint32_t kReplacement = 0xFFFD;

// The character at `pos`: its length in bytes and its code point.
struct Character {
  size_t bytes;
  uint32_t codePoint;
};

// Inside the text it returns at least one byte, which is what lets the loops below end. E2 82 AC
// is read as 0x2, then 0x82, then 0x20AC, with a length of 3.
Character readAt(const std::string& text, size_t pos) {
  const size_t n = text.size();
  if (pos >= n) return {0, 0};
  const unsigned char lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {1, lead};
  size_t len;
  uint32_t cp, lowest;
  // C0 and C1 are left out because they could only begin overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2, cp = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3, cp = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4, cp = lead & 0x07, lowest = 0x10000;
  } else {
    return {1, kReplacement};
  }
  if (pos + len > n) return {1, kReplacement};
  for (size_t k = 1; k < len; ++k) {
    const unsigned char b = static_cast<unsigned char>(text[pos + k]);
    // Only the lead byte is consumed on failure, so the byte that broke the sequence is read again
    // as a possible start: E2 41 gives U+FFFD and then 'A'.
    if ((b & 0xC0) != 0x80) return {1, kReplacement};
    cp = (cp << 6) | (b & 0x3F);
  }
  // The lowest value for the length exposes overlong forms: E0 80 80 decodes to 0, below 0x800.
  if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {1, kReplacement};
  return {len, cp};
}
}  // namespace

size_t characterBytes(const std::string& text, size_t pos) { return readAt(text, pos).bytes; }

std::vector<uint32_t> decode(const std::string& text) {
  std::vector<uint32_t> out;
  // Each character takes at least one byte, so the byte count is enough room for the result.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const Character c = readAt(text, i);
    out.push_back(c.codePoint);
    i += c.bytes;
  }
  return out;
}

size_t length(const std::string& text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); i += readAt(text, i).bytes) ++count;
  return count;
}

std::string prefix(const std::string& text, size_t count) {
  size_t bytes = 0;
  // A count beyond the end stops at the text's size and gives the whole text.
  for (size_t n = 0; n < count && bytes < text.size(); ++n) bytes += readAt(text, bytes).bytes;
  return text.substr(0, bytes);
}

size_t lastCharacterStart(const std::string& text) {
  // Forward: a backward walk could not tell a cut sequence from a whole one.
  size_t last = 0;
  for (size_t i = 0; i < text.size(); i += readAt(text, i).bytes) last = i;
  return last;
}

void append(std::string* out, uint32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace utf8
}  // namespace cocos2d
