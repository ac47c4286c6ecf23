// A map of retained engine objects.
#include "engine/core/base/CCDictionary.h"

#include <string>

#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/base/CCString.h"

namespace cocos2d {

// Holds objects under text or integer keys in two ordered maps, of which at most one is ever
// filled. The first accepted insertion fixes the key kind through acceptKey; both setObject
// overloads then store through storeRetained, and single removals go through removeRetained. The
// dictionary owns one reference per entry and gives it back on replacement, removal or
// destruction. Lookups return the held pointer without an extra retain.
CCDictionary* CCDictionary::create() {
  CCDictionary* d = new CCDictionary();
  d->autorelease();
  return d;
}

CCDictionary::~CCDictionary() { removeAllObjects(); }

unsigned int CCDictionary::count() const {
  // Before the first insertion the kind is unknown, and the empty text map gives 0.
  return static_cast<unsigned int>(m_keyType == kCCDictInt ? m_byInt.size() : m_byText.size());
}

CCArray* CCDictionary::allKeys() const {
  CCArray* keys = CCArray::create();
  for (const auto& entry : m_byText) keys->addObject(CCString::create(entry.first));
  for (const auto& entry : m_byInt) keys->addObject(CCString::create(std::to_string(entry.first)));
  return keys;
}

// The kind is never reset, so a text dictionary emptied by removeAllObjects still refuses integer
// keys.
bool CCDictionary::acceptKey(KeyType type) {
  if (m_keyType == kCCDictUnknown) m_keyType = type;
  if (m_keyType == type) return true;
  CCLog("CCDictionary: a dictionary with %s keys refuses a %s key", m_keyType == kCCDictStr ? "text" : "integer",
        type == kCCDictStr ? "text" : "integer");
  return false;
}

namespace {
// Stores a retained object under the key, releasing the one it replaces.
template <typename Map, typename Key>
void storeRetained(Map& map, const Key& key, CCObject* object) {
  // Retaining before the old object is released keeps a re-stored object alive: with its only
  // reference held here, its count goes 1, 2, 1 instead of touching zero.
  object->retain();
  auto it = map.find(key);
  if (it == map.end()) {
    map.emplace(key, object);
    return;
  }
  CCObject* old = it->second;
  it->second = object;
  old->release();
}

template <typename Map, typename Key>
void removeRetained(Map& map, const Key& key) {
  auto it = map.find(key);
  if (it == map.end()) return;
  CCObject* object = it->second;
  // The entry goes before the release, so a destructor run by that release finds no dangling
  // pointer in the map.
  map.erase(it);
  object->release();
}
}  // namespace

void CCDictionary::setObject(CCObject* object, const std::string& key) {
  if (object && acceptKey(kCCDictStr)) storeRetained(m_byText, key, object);
}

void CCDictionary::setObject(CCObject* object, intptr_t key) {
  if (object && acceptKey(kCCDictInt)) storeRetained(m_byInt, key, object);
}

CCObject* CCDictionary::objectForKey(const std::string& key) const {
  auto it = m_byText.find(key);
  return it == m_byText.end() ? nullptr : it->second;
}

CCObject* CCDictionary::objectForKey(intptr_t key) const {
  auto it = m_byInt.find(key);
  return it == m_byInt.end() ? nullptr : it->second;
}

const CCString* CCDictionary::valueForKey(const std::string& key) const {
  const CCString* value = dynamic_cast<const CCString*>(objectForKey(key));
  if (value) return value;
  static CCString* empty = new CCString();  // shared, never released
  return empty;
}

void CCDictionary::removeObjectForKey(const std::string& key) { removeRetained(m_byText, key); }

void CCDictionary::removeObjectForKey(intptr_t key) { removeRetained(m_byInt, key); }

void CCDictionary::removeAllObjects() {
  std::map<std::string, CCObject*> text;
  std::map<intptr_t, CCObject*> ints;
  // Both maps are emptied before any release, so destructors that reach back here never see
  // released entries.
  text.swap(m_byText);
  ints.swap(m_byInt);
  for (auto& entry : text) entry.second->release();
  for (auto& entry : ints) entry.second->release();
}

}  // namespace cocos2d
