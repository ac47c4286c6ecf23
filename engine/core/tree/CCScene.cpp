// A scene node.
#include "engine/core/tree/CCScene.h"

#include "engine/core/director/CCDirector.h"

namespace cocos2d {

// Builds an autoreleased scene as large as the director's window; its position is its lower-left
// corner, while scale and rotation work about its centre.
CCScene* CCScene::create() {
  CCScene* scene = new CCScene();
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

CCScene::CCScene() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
}

bool CCScene::init() {
  setContentSize(CCDirector::sharedDirector()->getWinSize());
  return true;
}

}  // namespace cocos2d
