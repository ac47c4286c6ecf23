// A map of retained engine objects under text keys or under integer keys (one kind per
// dictionary, fixed by the first insertion).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCArray;
class CCString;

class CCDictionary : public CCObject {
public:
  enum KeyType { kCCDictUnknown = 0, kCCDictStr, kCCDictInt };

  static CCDictionary* create();

  CCDictionary() = default;
  ~CCDictionary() override;

  unsigned int count() const;
  KeyType getKeyType() const { return m_keyType; }
  // Keys as CCString (text keys) or as CCString of the decimal number (integer keys), in
  // ascending key order.
  CCArray* allKeys() const;

  // A key of the other kind than the dictionary's is refused (logged); a null object too.
  void setObject(CCObject* object, const std::string& key);
  void setObject(CCObject* object, intptr_t key);
  CCObject* objectForKey(const std::string& key) const;
  CCObject* objectForKey(intptr_t key) const;
  // The object as a CCString, or an empty string when absent or of another class.
  const CCString* valueForKey(const std::string& key) const;
  void removeObjectForKey(const std::string& key);
  void removeObjectForKey(intptr_t key);
  void removeAllObjects();

private:
  bool acceptKey(KeyType type);

  KeyType m_keyType = kCCDictUnknown;
  std::map<std::string, CCObject*> m_byText;
  std::map<intptr_t, CCObject*> m_byInt;
};

}  // namespace cocos2d
