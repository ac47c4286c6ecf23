// The stack of autorelease pools: `autorelease` adds to the innermost one, which the director
// drains once per frame.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/base/CCAutoreleasePool.h"

namespace cocos2d {

class CCObject;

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
