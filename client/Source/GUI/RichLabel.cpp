// Rich labels and their underlines.
#include "Source/GUI/RichLabel.h"

#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichTextFont.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/nodes/CCDrawNode.h"
#include "engine/core/shaders/CCGLProgram.h"
#include "engine/core/shaders/CCShaderCache.h"

namespace cocos2d {
namespace ui {

// --- UnderlineNode

UnderlineNode* UnderlineNode::createUnderlineNode(float width) {
  // The anchor at zero makes the line start at the node's own origin. After autorelease the node
  // lives on only if a parent retains it, as addChild does in RichLabel::init.
  UnderlineNode* node = new UnderlineNode();
  node->m_width = width;
  node->setAnchorPoint(CCPointZero);
  node->setTag(kTag);
  node->autorelease();
  return node;
}

UnderlineNode::UnderlineNode() {
  setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
}

// Draws along y = 0, the bottom edge of the label, and at full alpha whatever the colour passed to
// the label had.
void UnderlineNode::draw() {
  ccDrawColor4B(m_color.r, m_color.g, m_color.b, 255);
  ccLineWidth(m_lineSize);
  ccDrawLine(CCPointZero, CCPoint(m_width, 0));
}

// --- RichLabel

RichLabel* RichLabel::createLabel(const std::string& text, const std::string& fontFile, float fontSize, int richIndex,
                                  const CCSize& dimensions) {
  return ccCreateAutoreleased<RichLabel>(
      [&](RichLabel* label) { return label->init(text, fontFile, fontSize, richIndex, dimensions); });
}

// A second call is refused and leaves the label as it is. When the font label cannot be made,
// m_label stays null, so init may be tried again.
bool RichLabel::init(const std::string& text, const std::string& fontFile, float fontSize, int richIndex,
                     const CCSize& dimensions) {
  if (m_label) return false;  // made once
  m_richIndex = richIndex;
  const std::string font = richTextFontFile(fontFile);
  m_label = CCLabelFreeType::createWithTTF(text.c_str(), font.c_str(), fontSize, dimensions, kCCTextAlignmentLeft,
                                           kCCVerticalTextAlignmentTop);
  if (!m_label) return false;
  addChild(m_label, -1, -1);
  m_label->setAnchorPoint(CCPointZero);
  // Must come before the underline is made, which takes its width from this size. That width is
  // not updated afterwards.
  setContentSize(m_label->getContentSize());
  setAnchorPoint(m_label->getAnchorPoint());
  m_underline = UnderlineNode::createUnderlineNode(getContentSize().width);
  addChild(m_underline, -1, -1);
  m_underline->setVisible(false);
  // Replaces the anchor set above, so the finished label is placed by its centre.
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  return true;
}

// Recolours the underline as well, so an underline colour of its own has to be set after this,
// through enableUnderLine.
void RichLabel::setTextColor(const ccColor4B& color) {
  if (m_label) m_label->setTextColor(color);
  if (m_underline) m_underline->setTouchColor(ccc3(color.r, color.g, color.b));
}

// The content size taken in init is not refreshed for the outline.
void RichLabel::enableOutline(const ccColor4B& color, int size) {
  if (!m_label) return;
  m_label->enableOutline(color, static_cast<float>(size));
  m_label->updateTexture();
}

// Zero or a negative size, such as the elements' default of -1, hides the line.
void RichLabel::enableUnderLine(const ccColor4B& color, int size) {
  if (!m_underline) return;
  if (size > 0) {
    m_underline->setVisible(true);
    m_underline->setUnderLineSize(static_cast<float>(size));
    m_underline->setTouchColor(ccc3(color.r, color.g, color.b));
  } else {
    m_underline->setVisible(false);
  }
}

void RichLabel::setUnderLine(bool underline) {
  if (underline == m_underLine) return;
  m_underLine = underline;
  if (m_underline) m_underline->setVisible(underline);
}

// Reaches the text only; the underline is still drawn opaque.
void RichLabel::setOpacity(GLubyte opacity) {
  if (m_label) m_label->setOpacity(opacity);
}

// Gives -1 while there is no inner label.
int RichLabel::getStringLenWithDimensionWidth(float width) const {
  return m_label ? m_label->getStringLenWithDimensionWidth(width) : -1;
}

// The edges count as inside: on a label 100 wide, x = 0 and x = 100 hit and 101 misses.
bool RichLabel::hitTest(const CCPoint& worldPoint) const {
  const CCPoint p = convertToNodeSpace(worldPoint);
  return p.x >= 0 && p.x <= m_obContentSize.width && p.y >= 0 && p.y <= m_obContentSize.height;
}

bool RichLabel::onTouchBegan(CCTouch* touch, CCEvent* event) {
  (void)event;
  m_pressed = true;
  return touch && hitTest(touch->getLocation());
}

bool RichLabel::onTouchHover(CCTouch* touch, CCEvent* event) {
  (void)event;
  return touch && hitTest(touch->getLocation());
}

// True once after a began touch, then false until the next one, because the flag is cleared here.
// The position is not tested, so a finger lifted outside the label still counts.
bool RichLabel::onTouchEnded(CCTouch* touch, CCEvent* event) {
  (void)touch, (void)event;
  const bool pressed = m_pressed;
  m_pressed = false;
  return pressed;
}

}  // namespace ui
}  // namespace cocos2d
