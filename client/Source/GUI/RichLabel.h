// The display nodes of a rich text's text and link runs: a rich label holds one text label and
// one underline, remembers the element it shows (its rich index; -1 for plain text) and
// carries the hover and press marks of the pointer handling.
#pragma once

#include <string>

#include "engine/core/base/ccTypes.h"
#include "engine/core/tree/CCNode.h"

namespace cocos2d {

class CCEvent;
class CCLabelFreeType;
class CCTouch;

namespace ui {

// One horizontal line from (0, 0) to (width, 0).
class UnderlineNode : public CCNode {
public:
  static const int kTag = 0x123ABCD;

  static UnderlineNode* createUnderlineNode(float width);
  UnderlineNode();

  void draw() override;

  void setTouchColor(const ccColor3B& color) { m_color = color; }
  const ccColor3B& getTouchColor() const { return m_color; }
  void setNodeWidth(float width) { m_width = width; }
  float getNodeWidth() const { return m_width; }
  void setUnderLineSize(float size) { m_lineSize = size; }
  float getUnderLineSize() const { return m_lineSize; }

private:
  float m_width = 0.f;
  ccColor3B m_color = {0, 255, 0};
  float m_lineSize = 1.f;
};

class RichLabel : public CCNode {
public:
  // Null when the text label cannot be made.
  static RichLabel* createLabel(const std::string& text, const std::string& fontFile, float fontSize, int richIndex,
                                const CCSize& dimensions);

  virtual bool init(const std::string& text, const std::string& fontFile, float fontSize, int richIndex,
                    const CCSize& dimensions);

  void setTextColor(const ccColor4B& color);
  void enableOutline(const ccColor4B& color, int size);
  // Shows the underline with the size as its width and the colour's red, green and blue; a
  // size of 0 or less hides it.
  void enableUnderLine(const ccColor4B& color, int size);
  void setUnderLine(bool underline);
  bool isUnderLine() const { return m_underLine; }
  void setOpacity(GLubyte opacity);
  // -1 when the text fits into the width, else the 1-based position of the first character
  // that does not.
  int getStringLenWithDimensionWidth(float width) const;
  void setRichIndex(int index) { m_richIndex = index; }
  int getRichIndex() const { return m_richIndex; }

  // The world point lies in the label (edges included).
  bool hitTest(const CCPoint& worldPoint) const;
  // Marks the label pressed, hit or not; true when the touch hits it.
  bool onTouchBegan(CCTouch* touch, CCEvent* event);
  bool onTouchHover(CCTouch* touch, CCEvent* event);
  // Whether the label was pressed; clears the mark.
  bool onTouchEnded(CCTouch* touch, CCEvent* event);
  bool IsHoverd() const { return m_hovered; }
  void setHovered(bool hovered) { m_hovered = hovered; }
  bool isPressed() const { return m_pressed; }
  void onStateChangedToHoverIn() {}
  void onStateChangedToHoverOut() {}
  void onStateChangedToPress() {}

  CCLabelFreeType* getTextLabel() const { return m_label; }
  UnderlineNode* getUnderlineNode() const { return m_underline; }

private:
  CCLabelFreeType* m_label = nullptr;    // a child
  UnderlineNode* m_underline = nullptr;  // a child
  int m_richIndex = -1;
  bool m_hovered = false;
  bool m_pressed = false;
  bool m_underLine = false;
};

}  // namespace ui
}  // namespace cocos2d
