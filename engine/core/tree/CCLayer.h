// A layer: a full-window node that groups a scene's content (and, with the input module,
// receives touches and keys).
#pragma once

#include "engine/core/tree/CCNode.h"

namespace cocos2d {

class CCLayer : public CCNode {
public:
  static CCLayer* create();

  CCLayer();
  bool init() override;
};

}  // namespace cocos2d
