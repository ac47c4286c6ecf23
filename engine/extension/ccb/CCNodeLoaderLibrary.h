// The node loaders by class name that the timeline document reader makes nodes with: the
// engine's own classes, and those the program registers.
#pragma once

#include <map>
#include <string>

#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace extension {

class CCNodeLoader;

class CCNodeLoaderLibrary : public CCObject {
public:
  static CCNodeLoaderLibrary* sharedCCNodeLoaderLibrary();
  static void purgeSharedCCNodeLoaderLibrary();
  // A library with the engine's own classes.
  static CCNodeLoaderLibrary* newDefaultCCNodeLoaderLibrary();
  void registerDefaultCCNodeLoaders();
  // Retained; replaces a loader of the same class.
  void registerCCNodeLoader(const char* className, CCNodeLoader* loader);
  void unregisterCCNodeLoader(const char* className);
  CCNodeLoader* getCCNodeLoader(const char* className) const;

  ~CCNodeLoaderLibrary() override;

private:
  std::map<std::string, CCNodeLoader*> m_loaders;
};

}  // namespace extension
}  // namespace cocos2d
