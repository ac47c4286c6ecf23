// A node with colour and opacity; with cascading on, it passes its displayed colour and
// opacity down to its coloured children, whose own values are kept.
#pragma once

#include <string>

#include "engine/core/base/CCProtocols.h"
#include "engine/core/tree/CCNode.h"

namespace cocos2d {

class CCNodeRGBA : public CCNode, public CCRGBAProtocol {
public:
  static CCNodeRGBA* create();

  CCNodeRGBA();

  void setColor(const ccColor3B& color) override;
  const ccColor3B& getColor() override { return m_tRealColor; }
  const ccColor3B& getDisplayedColor() override { return m_tDisplayedColor; }
  GLubyte getDisplayedOpacity() override { return m_cDisplayedOpacity; }
  GLubyte getOpacity() override { return m_cRealOpacity; }
  void setOpacity(GLubyte opacity) override;
  void setOpacityModifyRGB(bool value) override { CC_UNUSED_PARAM(value); }
  bool isOpacityModifyRGB() override { return false; }
  bool isCascadeColorEnabled() override { return m_bCascadeColorEnabled; }
  void setCascadeColorEnabled(bool enabled) override { m_bCascadeColorEnabled = enabled; }
  void updateDisplayedColor(const ccColor3B& parentColor) override;
  bool isCascadeOpacityEnabled() override { return m_bCascadeOpacityEnabled; }
  void setCascadeOpacityEnabled(bool enabled) override { m_bCascadeOpacityEnabled = enabled; }
  void updateDisplayedOpacity(GLubyte parentOpacity) override;

  // Additions of this engine build: the node is drawn at whole-point positions (rounded up)
  // so thin artwork does not blur between pixels. The texture form names the image the
  // rounding is meant for; headless drawing only keeps it.
  void setEnableCeilPosition(bool enable) { m_bCeilPosition = enable; }
  void setEnableCeilPositionWithTextureName(bool enable, const std::string& textureName);
  bool isEnableCeilPosition() const { return m_bCeilPosition; }
  const std::string& getCeilPositionTextureName() const { return m_strCeilTextureName; }
  // Where the node is drawn: its position, rounded up when ceil positioning is on.
  CCPoint getPositionForDraw() const;

  // The cascading rules, shared with the other coloured node kinds: what a node's parent
  // passes down, handing a displayed value on to the coloured children, and colour product.
  static GLubyte cascadedOpacityOfParent(CCNode* node);
  static ccColor3B cascadedColorOfParent(CCNode* node);
  static void passOpacityToChildren(CCNode* node, GLubyte opacity);
  static void passColorToChildren(CCNode* node, const ccColor3B& color);
  static ccColor3B multiply(const ccColor3B& a, const ccColor3B& b);

protected:
  GLubyte m_cDisplayedOpacity = 255;
  GLubyte m_cRealOpacity = 255;
  ccColor3B m_tDisplayedColor = ccWHITE;
  ccColor3B m_tRealColor = ccWHITE;
  bool m_bCascadeColorEnabled = false;
  bool m_bCascadeOpacityEnabled = false;
  bool m_bCeilPosition = false;
  std::string m_strCeilTextureName;
};

}  // namespace cocos2d
