// Form encoding and log masking of web-request texts.
#include "sdk/Network/CurlHttp/HttpFormText.h"

#include <cctype>
#include <cstddef>

#include "sdk/Log/LogSecret.h"

namespace NOVA {

namespace {

const char* const kSecretKeys[] = {"openkey", "skey", "webskey", "accesstoken", "paytoken"};
// Personal values of JSON requests (the feedback's): masked as JSON members only.
const char* const kPersonalJsonKeys[] = {"deviceid", "author", "uin"};
// Personal values masked in forms and JSON alike: the account's open id, and the register-info
// service's winner details (Base64 JSON, trivially read back).
const char* const kPersonalKeys[] = {"openid", "info"};

template <size_t N>
bool IsKeyOf(const char* const (&keys)[N], const std::string& key) {
  for (const char* secret : keys) {
    if (key.size() != std::char_traits<char>::length(secret)) continue;
    bool same = true;
    for (size_t i = 0; i < key.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(key[i])) == secret[i];
    }
    if (same) return true;
  }
  return false;
}

bool IsSecretKey(const std::string& key) { return IsKeyOf(kSecretKeys, key) || IsKeyOf(kPersonalKeys, key); }

bool IsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

std::string PercentEncode(const std::string& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string MaskSecretValues(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (!IsKeyChar(text[i]) || (i > 0 && IsKeyChar(text[i - 1]))) {
      out += text[i++];
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsKeyChar(text[end])) ++end;
    const std::string key = text.substr(i, end - i);
    out += key;
    i = end;
    const bool secret = IsSecretKey(key);
    if (!secret && !IsKeyOf(kPersonalJsonKeys, key)) continue;
    // "key=value" in a form or cookie, or "key":"value" in JSON.
    size_t valueBegin;
    const char* stops;
    if (secret && i < text.size() && text[i] == '=') {
      valueBegin = i + 1;
      stops = "&; \r\n";
    } else if (i + 2 < text.size() && text[i] == '"' && text[i + 1] == ':' && text[i + 2] == '"') {
      valueBegin = i + 3;
      stops = "\"";
    } else {
      continue;
    }
    size_t valueEnd = text.find_first_of(stops, valueBegin);
    if (valueEnd == std::string::npos) valueEnd = text.size();
    out.append(text, i, valueBegin - i);
    out += LogSecret(text.substr(valueBegin, valueEnd - valueBegin));
    i = valueEnd;
  }
  return out;
}

}  // namespace NOVA
