// The plain colour layer: a rectangle of one colour, the window's size unless given one.
#pragma once

#include "engine/core/nodes/CCLayerRGBA.h"

namespace cocos2d {

class CCLayerColor : public CCLayerRGBA {
public:
  static CCLayerColor* create();
  static CCLayerColor* create(const ccColor4B& color);
  static CCLayerColor* create(const ccColor4B& color, float width, float height);

  bool init() override;
  virtual bool initWithColor(const ccColor4B& color);
  virtual bool initWithColor(const ccColor4B& color, float width, float height);
  void changeWidth(float width) { setContentSize(CCSize(width, m_obContentSize.height)); }
  void changeHeight(float height) { setContentSize(CCSize(m_obContentSize.width, height)); }
  void changeWidthAndHeight(float width, float height) { setContentSize(CCSize(width, height)); }
  void draw() override;
};

}  // namespace cocos2d
