/*
 * Parses two inputs from outside the program without trusting their lengths. Both readers return a
 * struct by value and report bad or short input as its default values.
 */
#include "Display/InGameMain/InRoomInputs.h"

#include <cctype>
#include <cstring>

#include "framework/StringUtil.h"

namespace NDisplay {
namespace inroominputs {

TesterSwitches ReadTesterSwitches(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  size_t end = at;
  while (end < text.size() && end - at < kSwitchWordMax && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
  const std::string_view word = text.substr(at, end - at);
  TesterSwitches switches;
  size_t start = 0;
  // The bound includes word.size() so that an empty last piece ends the loop normally. For
  // "a,ConfigCard" the first piece ends at 1, start becomes 2, and the second piece matches.
  while (start <= word.size()) {
    size_t comma = word.find(',', start);
    if (comma == std::string_view::npos) comma = word.size();
    const std::string_view piece = word.substr(start, comma - start);
    if (piece == "ConfigCard") {
      switches.bConfigCard = true;
      break;
    }
    if (piece == "CheckNoType") {
      switches.bCheckNoType = true;
      break;
    }
    start = comma + 1;
  }
  return switches;
}

CallPlayerMessage ReadCallPlayerMessage(const unsigned char* buffer, size_t size) {
  CallPlayerMessage message;
  // The UTF-8 flag at byte 1042 is the last field read, so at least 1043 bytes are needed.
  if (!buffer || size <= kCallUtf8At) return message;
  const char* text = reinterpret_cast<const char*>(buffer + kCallTextAt);
  // Text filling all 1024 bytes may have no zero, so the length then falls back to the full field.
  const void* zero = std::memchr(text, 0, kCallTextMax);
  const std::string raw(text, zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : kCallTextMax);
  std::memcpy(&message.nKind, buffer + kCallKindAt, sizeof message.nKind);
  message.strText = buffer[kCallUtf8At] != 0 ? raw : StringUtil::gbkToUtf8(raw);
  return message;
}

}  // namespace inroominputs
}  // namespace NDisplay
