// Writes small JSON request bodies as the login web services read them: one object, members in
// the order they are added, no white space, numbers bare and texts escaped.
#pragma once

#include <string>

namespace NOVA {

// The JSON string literal of a text (quotes, backslashes and control characters escaped).
std::string JsonString(const std::string& text);

class JsonObjectText {
public:
  JsonObjectText& Text(const char* key, const std::string& value) { return Raw(key, JsonString(value)); }
  JsonObjectText& Number(const char* key, long long value) { return Raw(key, std::to_string(value)); }
  // A member whose value is already JSON text.
  JsonObjectText& Raw(const char* key, const std::string& json);
  std::string Close() const { return m_text + "}"; }

private:
  std::string m_text = "{";
};

}  // namespace NOVA
