// Colour layers.
#include "engine/core/nodes/CCLayerColor.h"

#include "engine/core/base/CCCreate.h"
#include "engine/core/director/CCDirector.h"

namespace cocos2d {

// Builds a rectangle of one colour. The create functions hand an init call to
// ccCreateAutoreleased, and the inits end in the three-argument initWithColor, which sets colour,
// opacity and content size. Without a size the window's is used, and without a colour transparent
// black.
CCLayerColor* CCLayerColor::create() {
  return ccCreateAutoreleased<CCLayerColor>([](CCLayerColor* l) { return l->init(); });
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color) {
  return ccCreateAutoreleased<CCLayerColor>([&color](CCLayerColor* l) { return l->initWithColor(color); });
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, float width, float height) {
  return ccCreateAutoreleased<CCLayerColor>(
      [&color, width, height](CCLayerColor* l) { return l->initWithColor(color, width, height); });
}

bool CCLayerColor::init() { return initWithColor(ccc4(0, 0, 0, 0)); }

bool CCLayerColor::initWithColor(const ccColor4B& color) {
  const CCSize size = CCDirector::sharedDirector()->getWinSize();
  return initWithColor(color, size.width, size.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, float width, float height) {
  if (!CCLayer::init()) return false;
  // Alpha goes to the opacity, not the colour. Displayed and real values start equal.
  m_displayedColor = m_realColor = ccc3(color.r, color.g, color.b);
  m_displayedOpacity = m_realOpacity = color.a;
  setContentSize(CCSize(width, height));
  return true;
}

}  // namespace cocos2d
