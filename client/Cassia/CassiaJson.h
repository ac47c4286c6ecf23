// Reading the library's JSON messages: members by name without regard to letter case (ASCII)
// and by position, and the number fields the library writes either as integers or as decimal
// texts.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

namespace cassiajson {

// The first member of the object whose name equals `name` ignoring ASCII case; null for none
// or when `object` is not an object.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* name);
// The member at that position; null past the end or when `object` is not an object.
const rapidjson::Value* MemberAt(const rapidjson::Value& object, unsigned index);

// A text's bytes (which may hold zero bytes).
std::string Text(const rapidjson::Value& value);

enum class NumberRead { kMissing, kRead, kWrongKind };
// An integer member, or a text member read as an unsigned decimal number (leading blanks, an
// optional sign, digits up to the first other character; 0 without digits); other kinds are
// the wrong kind. Integers outside 32 bits keep their low 32 bits.
NumberRead Number(const rapidjson::Value* value, int64_t& out);

}  // namespace cassiajson
