// Colour layers.
#include "engine/core/nodes/CCLayerColor.h"

#include "engine/core/base/CCCreate.h"
#include "engine/core/runtime/CCDirector.h"
#include "engine/core/runtime/CCNodeRGBA.h"

namespace cocos2d {

void CCLayerRGBA::setOpacity(GLubyte opacity) {
  m_displayedOpacity = m_realOpacity = opacity;
  if (m_cascadeOpacity) updateDisplayedOpacity(CCNodeRGBA::cascadedOpacityOfParent(this));
}

void CCLayerRGBA::updateDisplayedOpacity(GLubyte parentOpacity) {
  m_displayedOpacity = static_cast<GLubyte>(m_realOpacity * parentOpacity / 255);
  if (m_cascadeOpacity) CCNodeRGBA::passOpacityToChildren(this, m_displayedOpacity);
}

void CCLayerRGBA::setColor(const ccColor3B& color) {
  m_displayedColor = m_realColor = color;
  if (m_cascadeColor) updateDisplayedColor(CCNodeRGBA::cascadedColorOfParent(this));
}

void CCLayerRGBA::updateDisplayedColor(const ccColor3B& parentColor) {
  m_displayedColor = CCNodeRGBA::multiply(m_realColor, parentColor);
  if (m_cascadeColor) CCNodeRGBA::passColorToChildren(this, m_displayedColor);
}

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
  m_displayedColor = m_realColor = ccc3(color.r, color.g, color.b);
  m_displayedOpacity = m_realOpacity = color.a;
  setContentSize(CCSize(width, height));
  return true;
}

}  // namespace cocos2d
