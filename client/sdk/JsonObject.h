// Reading server answers that are one JSON object: parsed iteratively, so a deeply nested answer
// cannot exhaust the stack, and members looked up by name.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>

namespace NOVA {

// True when the text parsed and is an object.
inline bool ParseJsonObject(const char* text, size_t size, rapidjson::Document* doc) {
  doc->Parse<rapidjson::kParseIterativeFlag>(text, size);
  return !doc->HasParseError() && doc->IsObject();
}

// The member of that name; null when the object has none.
inline const rapidjson::Value* JsonMember(const rapidjson::Value& object, const char* name) {
  const auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

}  // namespace NOVA
