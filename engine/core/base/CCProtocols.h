// Colour and opacity of a drawable node, as actions and cascading parents see it.
#pragma once

#include "engine/core/base/ccTypes.h"

namespace cocos2d {

// The "real" colour and opacity are the node's own; the "displayed" ones include what a
// cascading parent passes down.
class CCRGBAProtocol {
public:
  virtual ~CCRGBAProtocol() = default;

  virtual void setColor(const ccColor3B& color) = 0;
  virtual const ccColor3B& getColor() = 0;
  virtual const ccColor3B& getDisplayedColor() = 0;
  virtual GLubyte getDisplayedOpacity() = 0;
  virtual GLubyte getOpacity() = 0;
  virtual void setOpacity(GLubyte opacity) = 0;
  virtual void setOpacityModifyRGB(bool value) = 0;
  virtual bool isOpacityModifyRGB() = 0;
  virtual bool isCascadeColorEnabled() = 0;
  virtual void setCascadeColorEnabled(bool enabled) = 0;
  virtual void updateDisplayedColor(const ccColor3B& parentColor) = 0;
  virtual bool isCascadeOpacityEnabled() = 0;
  virtual void setCascadeOpacityEnabled(bool enabled) = 0;
  virtual void updateDisplayedOpacity(GLubyte parentOpacity) = 0;
};

}  // namespace cocos2d
