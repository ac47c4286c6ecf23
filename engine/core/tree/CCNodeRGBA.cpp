// Colour and opacity with cascading.
#include "engine/core/tree/CCNodeRGBA.h"

#include <cmath>

#include "engine/core/base/CCArray.h"

namespace cocos2d {

// Each node keeps a real colour and opacity and a displayed one, which is the real value scaled by
// what the parent passes down. With cascading on, a setter fetches the parent's displayed value,
// recomputes its own and hands the result to its coloured children, which repeat the step. A child
// without the colour protocol ends the descent, and a parent without it counts as opaque white.
GLubyte CCNodeRGBA::cascadedOpacityOfParent(CCNode* node) {
  CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(node->getParent());
  return parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
}

ccColor3B CCNodeRGBA::cascadedColorOfParent(CCNode* node) {
  CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(node->getParent());
  return parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : ccWHITE;
}

void CCNodeRGBA::passOpacityToChildren(CCNode* node, GLubyte opacity) {
  if (!node->getChildren()) return;
  for (CCObject* object : node->getChildren()->data())
    if (CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(object)) child->updateDisplayedOpacity(opacity);
}

void CCNodeRGBA::passColorToChildren(CCNode* node, const ccColor3B& color) {
  if (!node->getChildren()) return;
  for (CCObject* object : node->getChildren()->data())
    if (CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(object)) child->updateDisplayedColor(color);
}

// Integer division rounds down: 200 times 128 is 25600, and over 255 gives 100. White leaves the
// other colour as it is.
ccColor3B CCNodeRGBA::multiply(const ccColor3B& a, const ccColor3B& b) {
  return ccc3(static_cast<GLubyte>(a.r * b.r / 255), static_cast<GLubyte>(a.g * b.g / 255),
              static_cast<GLubyte>(a.b * b.b / 255));
}

CCNodeRGBA* CCNodeRGBA::create() {
  CCNodeRGBA* node = new CCNodeRGBA();
  node->autorelease();
  return node;
}

CCNodeRGBA::CCNodeRGBA() = default;

void CCNodeRGBA::setOpacity(GLubyte opacity) {
  m_cDisplayedOpacity = m_cRealOpacity = opacity;
  if (m_bCascadeOpacityEnabled) updateDisplayedOpacity(cascadedOpacityOfParent(this));
}

// Starts from the real value, not the displayed one, so repeated calls do not darken the node
// further. With cascading off the children keep the value they last received.
void CCNodeRGBA::updateDisplayedOpacity(GLubyte parentOpacity) {
  m_cDisplayedOpacity = static_cast<GLubyte>(m_cRealOpacity * parentOpacity / 255);
  if (m_bCascadeOpacityEnabled) passOpacityToChildren(this, m_cDisplayedOpacity);
}

void CCNodeRGBA::setColor(const ccColor3B& color) {
  m_tDisplayedColor = m_tRealColor = color;
  if (m_bCascadeColorEnabled) updateDisplayedColor(cascadedColorOfParent(this));
}

void CCNodeRGBA::updateDisplayedColor(const ccColor3B& parentColor) {
  m_tDisplayedColor = multiply(m_tRealColor, parentColor);
  if (m_bCascadeColorEnabled) passColorToChildren(this, m_tDisplayedColor);
}

void CCNodeRGBA::setEnableCeilPositionWithTextureName(bool enable, const std::string& textureName) {
  m_bCeilPosition = enable;
  m_strCeilTextureName = enable ? textureName : std::string();
}

CCPoint CCNodeRGBA::getPositionForDraw() const {
  if (!m_bCeilPosition) return m_obPosition;
  return CCPoint(std::ceil(m_obPosition.x), std::ceil(m_obPosition.y));
}

}  // namespace cocos2d
