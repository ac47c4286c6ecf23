// Autorelease pools: references handed over with `autorelease` are given back when the pool
// is drained; the director drains the current pool once per frame.
#pragma once

#include <memory>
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

class CCPoolManager {
public:
  static CCPoolManager* sharedPoolManager();
  // Drains every pool and forgets the manager (tests, shut-down).
  static void purgePoolManager();

  // Opens a nested pool; autoreleases go to it until `pop`.
  void push();
  // Drains the current pool; a nested pool is closed, the outermost one stays.
  void pop();
  // Drains every pool, innermost first.
  void finalize();

  void addObject(CCObject* object);
  void removeObject(CCObject* object);
  CCAutoreleasePool* getCurReleasePool();
  size_t poolDepth() const { return m_pools.size(); }

  CCPoolManager();
  ~CCPoolManager();

private:
  std::vector<std::unique_ptr<CCAutoreleasePool>> m_pools;
};

}  // namespace cocos2d
