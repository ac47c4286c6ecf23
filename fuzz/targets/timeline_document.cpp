// The timeline document (.ccbi) reader takes any bytes: malformed JSON, unknown classes,
// odd values, huge counts and deep nesting are refused, never a crash.
#include <string>

#include "FuzzTarget.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/tree/CCNode.h"
#include "engine/extension/ccb/CCBAnimationManager.h"
#include "engine/extension/ccb/CCBReader.h"

LM_FUZZ_TARGET(timeline_document) {
  using namespace cocos2d;
  extension::CCBReader* reader = new extension::CCBReader(nullptr);
  CCNode* root = reader->readNodeGraphFromString(std::string(reinterpret_cast<const char*>(data), size), "fuzz.ccbi");
  if (root) {
    root->retain();  // across the frame below, which drains the autorelease pool
    extension::CCBAnimationManager* manager = reader->getAnimationManager();
    for (const auto& s : manager->getSequences()) manager->runAnimationsForSequenceNamed(s.name.c_str(), true);
    CCDirector::sharedDirector()->mainLoop(0.1f);
    manager->stop();
    root->release();
  }
  reader->release();
  CCPoolManager::sharedPoolManager()->pop();
  return 0;
}
