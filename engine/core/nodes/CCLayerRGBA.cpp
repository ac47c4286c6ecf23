// Colour and opacity of a layer.
#include "engine/core/nodes/CCLayerRGBA.h"

#include "engine/core/tree/CCNodeRGBA.h"

namespace cocos2d {

// Blends a layer's own (real) colour and opacity with its parent's into the displayed values. With
// cascading on, a setter fetches the parent's value and passes the result on to the children.
void CCLayerRGBA::setOpacity(GLubyte opacity) {
  m_displayedOpacity = m_realOpacity = opacity;
  if (m_cascadeOpacity) updateDisplayedOpacity(CCNodeRGBA::cascadedOpacityOfParent(this));
}

void CCLayerRGBA::updateDisplayedOpacity(GLubyte parentOpacity) {
  // Multiplied as int, so nothing wraps: 128 under 128 gives 16384 / 255 = 64.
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

}  // namespace cocos2d
