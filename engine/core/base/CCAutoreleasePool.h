// Autorelease pools: references handed over with `autorelease` are given back when the pool
// is drained; the director drains the current pool once per frame.
#pragma once

#include <cstddef>
#include <vector>

namespace cocos2d {

class CCObject;

class CCAutoreleasePool {
public:
  CCAutoreleasePool();
  ~CCAutoreleasePool();
  CCAutoreleasePool(const CCAutoreleasePool&) = delete;
  CCAutoreleasePool& operator=(const CCAutoreleasePool&) = delete;

  void addObject(CCObject* object);
  // Forgets every pending autorelease of the object (used when it is deleted early).
  // Returns true when the object was in this pool.
  bool removeObject(CCObject* object);
  // Releases every object once per autorelease, including objects autoreleased while
  // draining.
  void clear();
  size_t count() const { return m_objects.size(); }

private:
  std::vector<CCObject*> m_objects;
};

}  // namespace cocos2d
