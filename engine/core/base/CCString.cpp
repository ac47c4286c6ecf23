// A byte string as an engine object.
#include "engine/core/base/CCString.h"

#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/platform/CCFileUtils.h"

namespace cocos2d {

namespace {
// Wraps a std::string as a reference-counted object. The create functions all end in `create`,
// which returns the result autoreleased, so a caller that keeps it must retain it. Formatted text
// is built by formatV, which measures first and cuts the result at 102400 bytes.
const size_t kMaxFormatted = 100 * 1024;

std::string formatV(const char* format, va_list args) {
  if (!format) return std::string();
  va_list copy;
  // The measuring pass consumes its argument list, so it works on a copy and leaves `args` for the
  // second pass.
  va_copy(copy, args);
  int needed = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // Negative means a formatting error, zero an empty result; both give an empty string.
  if (needed <= 0) return std::string();
  size_t size = std::min(static_cast<size_t>(needed), kMaxFormatted);
  // One extra byte for the terminator that vsnprintf writes; it is left out of the returned
  // string.
  std::vector<char> buffer(size + 1);
  vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), size);
}
}  // namespace

CCString* CCString::create(const std::string& text) {
  CCString* s = new CCString(text);
  s->autorelease();
  return s;
}

CCString* CCString::createWithFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CCString* s = create(formatV(format, args));
  va_end(args);
  return s;
}

CCString* CCString::createWithData(const unsigned char* data, unsigned long length) {
  if (!data) return create(std::string());
  // The explicit length keeps embedded zero bytes.
  return create(std::string(reinterpret_cast<const char*>(data), length));
}

CCString* CCString::createWithContentsOfFile(const char* fileName) {
  return create(CCFileUtils::sharedFileUtils()->getStringFromFile(fileName ? fileName : ""));
}

bool CCString::initWithFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  m_sString = formatV(format, args);
  va_end(args);
  return true;
}

// Parsing stops at the first character that does not fit: "42px" gives 42 and "abc" gives 0.
int CCString::intValue() const { return static_cast<int>(strtol(m_sString.c_str(), nullptr, 10)); }

unsigned int CCString::uintValue() const { return static_cast<unsigned int>(strtoul(m_sString.c_str(), nullptr, 10)); }

float CCString::floatValue() const { return strtof(m_sString.c_str(), nullptr); }

double CCString::doubleValue() const { return strtod(m_sString.c_str(), nullptr); }

// Only these exact spellings are false; "0.0" and "FALSE" count as true.
bool CCString::boolValue() const { return !(m_sString.empty() || m_sString == "0" || m_sString == "false"); }

bool CCString::isEqual(const CCObject* object) const {
  // The cast gives null for a null object or another class, and both compare unequal.
  const CCString* other = dynamic_cast<const CCString*>(object);
  return other && other->m_sString == m_sString;
}

}  // namespace cocos2d
