// Fields of the configuration tables as their parsers read them: little-endian integers of a
// packed binary record at any offset, a record's text by its text index, and numbers of text
// cells as atoi reads them without its undefined overflow.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ConfigTables/ResTable/RecordTable.h"

namespace NLogic {

inline int32_t RecordInt32(const char* record, int offset) {
  int32_t value = 0;
  std::memcpy(&value, record + offset, sizeof(value));
  return value;
}

// The text a record's text index names; a negative index or one the table refuses reads as "".
inline std::string RecordText(const IRecordTable& table, const char* record, int offset) {
  const int32_t index = RecordInt32(record, offset);
  if (index < 0) return std::string();
  const char* text = table.stringAt(index);
  return text != nullptr ? std::string(text) : std::string();
}

// Values beyond the 32-bit range are clamped.
inline int32_t ClampedAtoi(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace NLogic
