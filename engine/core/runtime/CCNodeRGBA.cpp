// Colour and opacity with cascading.
#include "engine/core/runtime/CCNodeRGBA.h"

#include <cmath>

#include "engine/core/base/CCArray.h"

namespace cocos2d {

namespace {
// The parent's displayed value when it cascades, white / opaque otherwise.
CCRGBAProtocol* cascadingParent(CCNode* node) { return dynamic_cast<CCRGBAProtocol*>(node->getParent()); }
}  // namespace

CCNodeRGBA* CCNodeRGBA::create() {
  CCNodeRGBA* node = new CCNodeRGBA();
  node->autorelease();
  return node;
}

CCNodeRGBA::CCNodeRGBA() = default;

// The real opacity is what was asked for; the displayed one is that value scaled by the ancestors.
// With this node's cascade flag off, the two stay equal and neither parent nor children are
// consulted. A missing parent, one without the colour protocol, or one that does not cascade
// counts as fully opaque (255).
void CCNodeRGBA::setOpacity(GLubyte opacity) {
  m_cDisplayedOpacity = m_cRealOpacity = opacity;
  if (!m_bCascadeOpacityEnabled) return;
  GLubyte parentOpacity = 255;
  CCRGBAProtocol* parent = cascadingParent(this);
  if (parent && parent->isCascadeOpacityEnabled()) parentOpacity = parent->getDisplayedOpacity();
  updateDisplayedOpacity(parentOpacity);
}

void CCNodeRGBA::updateDisplayedOpacity(GLubyte parentOpacity) {
  // Computed from the real value, never from the last displayed one, so repeated updates do not
  // compound. The product is an int: 128 under a parent of 128 gives 16384 / 255 = 64, and a
  // parent of 255 leaves the value unchanged.
  m_cDisplayedOpacity = static_cast<GLubyte>(m_cRealOpacity * parentOpacity / 255);
  if (!m_bCascadeOpacityEnabled || !m_pChildren) return;
  for (CCObject* object : m_pChildren->data()) {
    // A child without the colour protocol is skipped, so the update does not reach the nodes below
    // it either.
    CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(object);
    if (child) child->updateDisplayedOpacity(m_cDisplayedOpacity);
  }
}

void CCNodeRGBA::setColor(const ccColor3B& color) {
  m_tDisplayedColor = m_tRealColor = color;
  if (!m_bCascadeColorEnabled) return;
  ccColor3B parentColor = ccWHITE;
  CCRGBAProtocol* parent = cascadingParent(this);
  if (parent && parent->isCascadeColorEnabled()) parentColor = parent->getDisplayedColor();
  updateDisplayedColor(parentColor);
}

void CCNodeRGBA::updateDisplayedColor(const ccColor3B& parentColor) {
  m_tDisplayedColor.r = static_cast<GLubyte>(m_tRealColor.r * parentColor.r / 255);
  m_tDisplayedColor.g = static_cast<GLubyte>(m_tRealColor.g * parentColor.g / 255);
  m_tDisplayedColor.b = static_cast<GLubyte>(m_tRealColor.b * parentColor.b / 255);
  if (!m_bCascadeColorEnabled || !m_pChildren) return;
  for (CCObject* object : m_pChildren->data()) {
    CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(object);
    if (child) child->updateDisplayedColor(m_tDisplayedColor);
  }
}

void CCNodeRGBA::setEnableCeilPositionWithTextureName(bool enable, const std::string& textureName) {
  m_bCeilPosition = enable;
  m_strCeilTextureName = enable ? textureName : std::string();
}

// Rounds up for drawing only and leaves the stored position alone: (1.2, -1.5) is drawn at (2,
// -1).
CCPoint CCNodeRGBA::getPositionForDraw() const {
  if (!m_bCeilPosition) return m_obPosition;
  return CCPoint(std::ceil(m_obPosition.x), std::ceil(m_obPosition.y));
}

}  // namespace cocos2d
