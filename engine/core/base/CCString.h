// A byte string as an engine object.
#pragma once

#include <string>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCString : public CCObject {
public:
  static CCString* create(const std::string& text);
  // printf-style; the result is cut at 100 KiB.
  static CCString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static CCString* createWithData(const unsigned char* data, unsigned long length);
  static CCString* createWithContentsOfFile(const char* fileName);

  CCString() = default;
  explicit CCString(const std::string& text) : m_sString(text) {}
  explicit CCString(const char* text) : m_sString(text ? text : "") {}

  bool initWithFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

  const char* getCString() const { return m_sString.c_str(); }
  unsigned int length() const { return static_cast<unsigned int>(m_sString.size()); }
  int compare(const char* text) const { return m_sString.compare(text ? text : ""); }

  // Leading number of the text as strtol/strtod read it; 0 when there is none.
  int intValue() const;
  unsigned int uintValue() const;
  float floatValue() const;
  double doubleValue() const;
  // False for "", "0", "false"; true otherwise.
  bool boolValue() const;

  bool isEqual(const CCObject* object) const override;

  std::string m_sString;
};

}  // namespace cocos2d
