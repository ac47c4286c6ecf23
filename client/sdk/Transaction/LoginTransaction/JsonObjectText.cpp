// JSON request bodies of the login web services.
#include "sdk/Transaction/LoginTransaction/JsonObjectText.h"

#include <cstdio>

namespace NOVA {

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

JsonObjectText& JsonObjectText::Raw(const char* key, const std::string& json) {
  if (m_text.size() > 1) m_text += ',';
  m_text += JsonString(key) + ":" + json;
  return *this;
}

}  // namespace NOVA
