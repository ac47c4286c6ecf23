// Reading server answers that are one JSON object: parsed by the bounded iterative reader, so a
// deeply nested answer cannot exhaust the stack, and members looked up by name and type. A getter leaves its output
// as it was when the member is missing or of another type, so a reply keeps its default.
#pragma once

#include <rapidjson/document.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/JsonRead.h"

namespace NOVA {

// True when the text parsed and is an object (one nesting deeper than kMaxJsonDepth is refused).
inline bool ParseJsonObject(const char* text, size_t size, rapidjson::Document* doc) {
  lm::ReadJson(doc, text, size);
  return !doc->HasParseError() && doc->IsObject();
}

// The member of that name; null when the object has none.
inline const rapidjson::Value* JsonMember(const rapidjson::Value& object, const char* name) {
  const auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// True and *out set when the member is a number that fits an int without a fraction.
inline bool JsonInt(const rapidjson::Value& object, const char* name, int32_t* out) {
  const rapidjson::Value* v = JsonMember(object, name);
  if (v == nullptr || !v->IsInt()) return false;
  *out = v->GetInt();
  return true;
}

// True and *out set when the member is a number that fits an unsigned int.
inline bool JsonUint(const rapidjson::Value& object, const char* name, uint32_t* out) {
  const rapidjson::Value* v = JsonMember(object, name);
  if (v == nullptr || !v->IsUint()) return false;
  *out = v->GetUint();
  return true;
}

// True and *out set when the member is any number. One that is no int becomes the nearest int
// towards zero, clamped, and never 0: a fraction or an overflowing code is not read as success.
inline bool JsonAnyNumber(const rapidjson::Value& object, const char* name, int32_t* out) {
  const rapidjson::Value* v = JsonMember(object, name);
  if (v == nullptr || !v->IsNumber()) return false;
  if (v->IsInt()) {
    *out = v->GetInt();
    return true;
  }
  const double value = v->GetDouble();
  if (std::isnan(value)) return false;
  if (value >= std::numeric_limits<int32_t>::max()) {
    *out = std::numeric_limits<int32_t>::max();
  } else if (value <= std::numeric_limits<int32_t>::min()) {
    *out = std::numeric_limits<int32_t>::min();
  } else {
    const int32_t truncated = static_cast<int32_t>(value);
    *out = truncated != 0 ? truncated : (value < 0 ? -1 : 1);
  }
  return true;
}

// True and *out set when the member is a string (zero bytes inside it kept).
inline bool JsonString(const rapidjson::Value& object, const char* name, std::string* out) {
  const rapidjson::Value* v = JsonMember(object, name);
  if (v == nullptr || !v->IsString()) return false;
  out->assign(v->GetString(), v->GetStringLength());
  return true;
}

// The member's text, or nothing when it is missing or no string.
inline std::optional<std::string> JsonStringMember(const rapidjson::Value& object, const char* name) {
  std::string text;
  if (!JsonString(object, name, &text)) return std::nullopt;
  return text;
}

}  // namespace NOVA
