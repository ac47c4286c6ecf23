// The scalar of a server-access entry: a value text travels as the narrowest integer that holds
// it when it is a decimal number, and as text otherwise.
#pragma once

#include <cstdint>
#include <string>

struct ServerAccessTlvValue {
  enum Kind : uint8_t { kUnset = 0, kInt8 = 1, kInt32 = 2, kInt64 = 3, kText = 4 };
  // Longest text a value holds: its size (length + 1) must fit the size byte.
  static constexpr uint32_t kMaxTextLength = 254;

  uint8_t kind = kUnset;
  // Bytes of the value: 1, 4, 8, or the text length + 1.
  uint8_t size = 0;
  union {
    int8_t i8;
    int32_t i32;
    int64_t i64;
    struct {
      uint8_t length;
      char bytes[255];
    } text;
  } value{};

  // 0, or -3 for a text longer than kMaxTextLength (the value is then unset), -8 for missing
  // bytes of a non-empty text.
  int FromText(const char* bytes, uint32_t length);
  // The integer in decimal, the stored text, or an empty text when the value is unset.
  std::string ToText() const;
};
