// A reader for XML property lists (the sprite-sheet format): dictionaries, arrays, strings,
// integers, reals and booleans. Internal to the engine's caches.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/CCGeometry.h"

namespace cocos2d {
namespace plist {

struct Value {
  enum Kind { kString, kNumber, kBool, kDict, kArray };
  Kind kind = kString;
  std::string text;  // strings; numbers as written
  double number = 0;
  bool flag = false;
  std::map<std::string, Value, std::less<>> dict;
  std::vector<Value> array;

  // Look-ups that give null / defaults for a missing key or another kind (the text is the
  // value's own, or an empty string, valid while the value lives).
  const Value* find(std::string_view key) const;
  const std::string& string(std::string_view key) const;
  double real(std::string_view key, double fallback = 0) const;
  bool boolean(std::string_view key) const;
};

// Parses the document's top-level value. False (with `error` set when given) for text that
// is not a property list, or nests deeper than 32 levels.
bool parse(const char* data, size_t size, Value* out, std::string* error = nullptr);

// The geometry strings of sheets: "{x,y}", "{w,h}", "{{x,y},{w,h}}". Missing or malformed
// parts read as 0.
CCPoint pointFromString(const std::string& text);
CCSize sizeFromString(const std::string& text);
CCRect rectFromString(const std::string& text);

}  // namespace plist
}  // namespace cocos2d
