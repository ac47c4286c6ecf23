// A layer node.
#include "engine/core/tree/CCLayer.h"

#include "engine/core/director/CCDirector.h"

namespace cocos2d {

CCLayer* CCLayer::create() {
  CCLayer* layer = new CCLayer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

CCLayer::CCLayer() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
}

bool CCLayer::init() {
  setContentSize(CCDirector::sharedDirector()->getWinSize());
  return true;
}

}  // namespace cocos2d
