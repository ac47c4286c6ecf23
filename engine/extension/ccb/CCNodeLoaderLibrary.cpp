// The loader library.
#include "engine/extension/ccb/CCNodeLoaderLibrary.h"

#include <utility>

#include "engine/core/base/ccMacros.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/tree/CCLayer.h"
#include "engine/core/tree/CCNode.h"
#include "engine/extension/ccb/CCNodeLoader.h"

namespace cocos2d {
namespace extension {

namespace {
// The shared library, made on first use. This pointer owns the reference that new gives, so a
// caller that keeps the library beyond a purge must retain it.
CCNodeLoaderLibrary* g_library = nullptr;

// Wraps T::create() so that its result converts to CCNode*. A function that returns CCSprite* does
// not fit the Creator pointer type by itself.
template <typename T>
CCNode* createNode() {
  return T::create();
}
}  // namespace

CCNodeLoaderLibrary* CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary() {
  if (!g_library) {
    g_library = new CCNodeLoaderLibrary();
    g_library->registerDefaultCCNodeLoaders();
  }
  return g_library;
}

// The pointer is nulled too, so the next shared call builds a fresh library that holds the four
// defaults but none of the loaders registered in between.
void CCNodeLoaderLibrary::purgeSharedCCNodeLoaderLibrary() { CC_SAFE_RELEASE_NULL(g_library); }

// Despite its name the result is autoreleased: a caller that wants to keep it has to retain it.
CCNodeLoaderLibrary* CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary() {
  CCNodeLoaderLibrary* library = new CCNodeLoaderLibrary();
  library->registerDefaultCCNodeLoaders();
  library->autorelease();
  return library;
}

CCNodeLoaderLibrary::~CCNodeLoaderLibrary() {
  for (auto& entry : m_loaders) entry.second->release();
}

void CCNodeLoaderLibrary::registerDefaultCCNodeLoaders() {
  const std::pair<const char*, CCNodeLoader::Creator> kDefaults[] = {
      {"CCNode", &createNode<CCNode>},
      {"CCSprite", &createNode<CCSprite>},
      {"CCLayer", &createNode<CCLayer>},
      {"CCLayerColor", &createNode<CCLayerColor>},
  };
  for (const auto& d : kDefaults) {
    CCNodeLoader* loader = new CCNodeLoader(d.second);
    registerCCNodeLoader(d.first, loader);
    // The map took its own reference in registerCCNodeLoader, so the one from new is given up
    // here.
    loader->release();
  }
}

void CCNodeLoaderLibrary::registerCCNodeLoader(const char* className, CCNodeLoader* loader) {
  if (!className || !loader) return;
  // Retained before the old entry goes: if the same loader is registered again under its name, the
  // release in unregisterCCNodeLoader could otherwise free it.
  loader->retain();
  unregisterCCNodeLoader(className);
  m_loaders[className] = loader;
}

void CCNodeLoaderLibrary::unregisterCCNodeLoader(const char* className) {
  // A null name is looked up as the empty string, because a std::string cannot be built from null.
  auto it = m_loaders.find(className ? className : "");
  if (it == m_loaders.end()) return;
  it->second->release();
  m_loaders.erase(it);
}

CCNodeLoader* CCNodeLoaderLibrary::getCCNodeLoader(const char* className) const {
  auto it = m_loaders.find(className ? className : "");
  return it == m_loaders.end() ? nullptr : it->second;
}

}  // namespace extension
}  // namespace cocos2d
