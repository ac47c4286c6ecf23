// The library's JSON messages: member look-up without regard to case, and the number fields.
#include "Cassia/CassiaJson.h"

#include "framework/StringUtil.h"

namespace cassiajson {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const rapidjson::Value& name, const char* wanted) {
  const char* have = name.GetString();
  const rapidjson::SizeType length = name.GetStringLength();
  for (rapidjson::SizeType i = 0; i < length; ++i) {
    if (wanted[i] == '\0' || Lower(have[i]) != Lower(wanted[i])) return false;
  }
  return wanted[length] == '\0';
}

}  // namespace

const rapidjson::Value* Member(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject() || name == nullptr) return nullptr;
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    if (SameIgnoringCase(it->name, name)) return &it->value;
  }
  return nullptr;
}

const rapidjson::Value* MemberAt(const rapidjson::Value& object, unsigned index) {
  if (!object.IsObject() || index >= object.MemberCount()) return nullptr;
  return &(object.MemberBegin() + index)->value;
}

std::string Text(const rapidjson::Value& value) {
  return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : std::string();
}

NumberRead Number(const rapidjson::Value* value, int64_t& out) {
  out = 0;
  if (value == nullptr) return NumberRead::kMissing;
  if (value->IsString()) {
    out = static_cast<int32_t>(StringUtil::toUInt(Text(*value)));
    return NumberRead::kRead;
  }
  if (value->IsInt64()) {
    out = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value->GetInt64())));
    return NumberRead::kRead;
  }
  if (value->IsUint64()) {
    out = static_cast<int32_t>(static_cast<uint32_t>(value->GetUint64()));
    return NumberRead::kRead;
  }
  return NumberRead::kWrongKind;
}

}  // namespace cassiajson
