// Safe rendering of secret values for logs.
#include "sdk/Log/LogSecret.h"

namespace NOVA {

std::string LogSecret(const std::string& value, size_t prefixLen) {
  // A prefix longer than a few characters would start to give the value away.
  constexpr size_t kMaxPrefix = 4;
  if (prefixLen > kMaxPrefix) prefixLen = kMaxPrefix;
  // Never show more than half of a short value.
  if (prefixLen > value.size() / 2) prefixLen = value.size() / 2;
  std::string out = "[len=" + std::to_string(value.size());
  if (prefixLen > 0) out += " prefix=" + value.substr(0, prefixLen);
  out += "]";
  return out;
}

std::string LogSecret(const char* value, size_t prefixLen) {
  if (!value) return "[null]";
  return LogSecret(std::string(value), prefixLen);
}

}  // namespace NOVA
