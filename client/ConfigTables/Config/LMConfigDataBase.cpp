// Typed accessors of configuration data.
#include "ConfigTables/Config/LMConfigDataBase.h"

#include <cstdlib>
#include <limits>

#include "framework/StringUtil.h"

namespace {

// Leading white space, optional sign, digits up to the first other character; saturates at
// the limits of the type instead of overflowing.
template <typename T>
T parseLeadingInteger(const std::string& text) {
  const char* p = text.c_str();
  char* end = nullptr;
  const long long v = std::strtoll(p, &end, 10);
  if (v > static_cast<long long>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (v < static_cast<long long>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(v);
}

}  // namespace

void LMConfigDataBase::setOption(bool writable) {
  m_writable = writable;
  applyOption();
}

void LMConfigDataBase::setIntValue(const std::string& section, const std::string& key, int value, bool flushNow) {
  setString(section, key, StringUtil::intToString(value), flushNow, false);
}

int LMConfigDataBase::getIntValue(const std::string& section, const std::string& key, bool remember, int defaultValue) {
  const std::string text = getString(section, key, remember);
  if (text.empty()) return defaultValue;
  return parseLeadingInteger<int>(text);
}

int64_t LMConfigDataBase::getInt64Value(const std::string& section, const std::string& key) {
  const std::string text = getString(section, key, false);
  if (text.empty()) return 0;
  return parseLeadingInteger<int64_t>(text);
}
