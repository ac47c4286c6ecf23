// The pool stack.
#include "engine/core/base/CCPoolManager.h"

namespace cocos2d {

namespace {
// Keeps one lazily created manager whose pools form a stack, with the innermost at the back. The
// constructor opens the first pool and pop never removes the last one, so autoreleases normally
// find a pool waiting.
CCPoolManager* g_poolManager = nullptr;
}

CCPoolManager* CCPoolManager::sharedPoolManager() {
  if (!g_poolManager) g_poolManager = new CCPoolManager();
  return g_poolManager;
}

void CCPoolManager::purgePoolManager() {
  if (!g_poolManager) return;
  // Drained while the global still points here, so an autorelease made by a dying object reaches
  // this manager instead of creating a second one.
  g_poolManager->finalize();
  delete g_poolManager;
  g_poolManager = nullptr;
}

CCPoolManager::CCPoolManager() { m_pools.push_back(std::make_unique<CCAutoreleasePool>()); }

CCPoolManager::~CCPoolManager() { finalize(); }

void CCPoolManager::push() { m_pools.push_back(std::make_unique<CCAutoreleasePool>()); }

void CCPoolManager::pop() {
  if (m_pools.empty()) return;
  // Cleared while still on the stack, so objects autoreleased during the drain land in this pool
  // and are drained too.
  m_pools.back()->clear();
  if (m_pools.size() > 1) m_pools.pop_back();
}

void CCPoolManager::finalize() {
  for (auto it = m_pools.rbegin(); it != m_pools.rend(); ++it) (*it)->clear();
}

void CCPoolManager::addObject(CCObject* object) { getCurReleasePool()->addObject(object); }

void CCPoolManager::removeObject(CCObject* object) {
  // An object may have pending entries in several nested pools, so the search does not stop at the
  // first match.
  for (auto& pool : m_pools) pool->removeObject(object);
}

CCAutoreleasePool* CCPoolManager::getCurReleasePool() {
  if (m_pools.empty()) push();
  return m_pools.back().get();
}

}  // namespace cocos2d
