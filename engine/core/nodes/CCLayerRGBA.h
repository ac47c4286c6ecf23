// A layer with colour and opacity, passed down to its children when cascading is on.
#pragma once

#include "engine/core/base/CCProtocols.h"
#include "engine/core/tree/CCLayer.h"

namespace cocos2d {

// Keeps two values each for colour and opacity: the real one, as set on this layer, and the
// displayed one, after the parent's share. The setters write both, while the updateDisplayed
// methods recompute only the displayed one, so a parent can change repeatedly without wearing down
// the real value.
class CCLayerRGBA : public CCLayer, public CCRGBAProtocol {
public:
  void setColor(const ccColor3B& color) override;
  const ccColor3B& getColor() override { return m_realColor; }
  const ccColor3B& getDisplayedColor() override { return m_displayedColor; }
  GLubyte getDisplayedOpacity() override { return m_displayedOpacity; }
  GLubyte getOpacity() override { return m_realOpacity; }
  void setOpacity(GLubyte opacity) override;
  void setOpacityModifyRGB(bool value) override { CC_UNUSED_PARAM(value); }
  bool isOpacityModifyRGB() override { return false; }
  bool isCascadeColorEnabled() override { return m_cascadeColor; }
  // Only the flag changes; displayed values stay as they are until the next setColor or
  // updateDisplayedColor.
  void setCascadeColorEnabled(bool enabled) override { m_cascadeColor = enabled; }
  void updateDisplayedColor(const ccColor3B& parentColor) override;
  bool isCascadeOpacityEnabled() override { return m_cascadeOpacity; }
  void setCascadeOpacityEnabled(bool enabled) override { m_cascadeOpacity = enabled; }
  void updateDisplayedOpacity(GLubyte parentOpacity) override;

protected:
  GLubyte m_displayedOpacity = 255, m_realOpacity = 255;
  ccColor3B m_displayedColor = ccWHITE, m_realColor = ccWHITE;
  bool m_cascadeColor = false, m_cascadeOpacity = false;
};

}  // namespace cocos2d
