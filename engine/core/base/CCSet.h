// An unordered set of retained engine objects: the touches handed to standard touch
// delegates.
#pragma once

#include <set>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCSet : public CCObject {
public:
  typedef std::set<CCObject*>::const_iterator const_iterator;

  static CCSet* create();

  CCSet() = default;
  ~CCSet() override;
  CCSet(const CCSet&) = delete;
  CCSet& operator=(const CCSet&) = delete;

  // Null objects are refused; an object already held is kept once.
  void addObject(CCObject* object);
  void removeObject(CCObject* object);
  void removeAllObjects();
  bool containsObject(CCObject* object) const { return m_objects.count(object) != 0; }
  int count() const { return static_cast<int>(m_objects.size()); }
  // Any one of the objects, null when empty.
  CCObject* anyObject() const { return m_objects.empty() ? nullptr : *m_objects.begin(); }

  const_iterator begin() const { return m_objects.begin(); }
  const_iterator end() const { return m_objects.end(); }

private:
  std::set<CCObject*> m_objects;
};

}  // namespace cocos2d
