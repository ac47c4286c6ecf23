/*
 * Turns bytes into Base64 text and back, three bytes against four characters, with a 24-bit group
 * held in the low bits of a uint32_t. The strict decoder checks length, padding and characters,
 * then hands the text without its padding to the lenient one, which does all the unpacking.
 */
#include "platform/Base64.h"

#include <cstdint>

namespace lm {

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string EncodeBase64(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::string text;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((size + 2) / 3 * 4);
  for (size_t i = 0; i < size; i += 3) {
    const size_t left = size - i;
    const uint32_t group = (static_cast<uint32_t>(bytes[i]) << 16) |
                           (left > 1 ? static_cast<uint32_t>(bytes[i + 1]) << 8 : 0) |
                           (left > 2 ? static_cast<uint32_t>(bytes[i + 2]) : 0);
    text.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
    text.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
    text.push_back(left > 1 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=');
    text.push_back(left > 2 ? kBase64Alphabet[group & 0x3F] : '=');
  }
  return text;
}

std::string DecodeBase64Prefix(const char* text, size_t size, size_t maxBytes) {
  std::string bytes;
  uint32_t group = 0;
  int count = 0;
  for (size_t i = 0; i < size && bytes.size() < maxBytes; ++i) {
    const int value = Base64Value(static_cast<unsigned char>(text[i]));
    if (value < 0) break;  // "=", a blank or anything else ends the text
    group = (group << 6) | static_cast<uint32_t>(value);
    if (++count == 4) {
      bytes.push_back(static_cast<char>((group >> 16) & 0xFF));
      bytes.push_back(static_cast<char>((group >> 8) & 0xFF));
      bytes.push_back(static_cast<char>(group & 0xFF));
      group = 0;
      count = 0;
    }
  }
  // Two characters hold 12 bits, one byte and 4 spare bits: "TQ" is 19 and 16, so group is 1232
  // and 1232 >> 4 is 77, "M".
  if (count == 2) {
    bytes.push_back(static_cast<char>((group >> 4) & 0xFF));
  } else if (count == 3) {
    bytes.push_back(static_cast<char>((group >> 10) & 0xFF));
    bytes.push_back(static_cast<char>((group >> 2) & 0xFF));
  }
  // The loop adds three bytes at a time, so with maxBytes 4 it stops at 6 and the surplus goes
  // here.
  if (bytes.size() > maxBytes) bytes.resize(maxBytes);
  return bytes;
}

bool DecodeBase64(const std::string& text, std::string* out) {
  if (text.size() % 4 != 0) return false;
  // Padding only at the very end: "xx==" or "xxx=".
  size_t pads = 0;
  // The length check above leaves at least four characters here, so size() - 2 is in range.
  if (!text.empty() && text.back() == '=') pads = text[text.size() - 2] == '=' ? 2 : 1;
  const size_t length = text.size() - pads;
  for (size_t i = 0; i < length; ++i) {
    if (Base64Value(static_cast<unsigned char>(text[i])) < 0) return false;
  }
  *out = DecodeBase64Prefix(text.data(), length);
  return true;
}

}  // namespace lm
