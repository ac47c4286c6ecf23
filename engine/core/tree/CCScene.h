// A scene: the root node that the director runs, sized to the window and anchored at its
// centre.
#pragma once

#include "engine/core/tree/CCNode.h"

namespace cocos2d {

class CCScene : public CCNode {
public:
  static CCScene* create();

  CCScene();
  bool init() override;
};

}  // namespace cocos2d
