// The text label every GUI label renders with (an addition of this engine build). Its
// layout comes from the current font metrics (label/TextLayout.h): lines wrap at the
// dimension width, and the content size is the text's size (dimensions zero: one line per
// "\n", as wide as the widest), or the dimensions where they are given.
#pragma once

#include <string>
#include <vector>

#include "engine/core/label/TextLayout.h"
#include "engine/core/sprites/CCSprite.h"

namespace cocos2d {

class CCLabelFreeType : public CCSprite {
public:
  static CCLabelFreeType* create();
  static CCLabelFreeType* createWithTTF(const char* text, const char* fontFile, float fontSize,
                                        const CCSize& dimensions = CCSizeZero,
                                        CCTextAlignment hAlignment = kCCTextAlignmentLeft,
                                        CCVerticalTextAlignment vAlignment = kCCVerticalTextAlignmentTop);

  bool initWithTTF(const char* text, const char* fontFile, float fontSize, const CCSize& dimensions,
                   CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);

  void setString(const char* text);
  const char* getString() const { return m_string.c_str(); }
  void setFontName(const char* fontFile);
  const char* getFontName() const { return m_fontName.c_str(); }
  void setFontSize(float size);
  float getFontSize() const { return m_fontSize; }
  // Height 0 leaves the height to the text; width 0 does not wrap.
  void setDimensions(const CCSize& dimensions);
  const CCSize& getDimensions() const { return m_dimensions; }
  void setHorizontalAlignment(CCTextAlignment alignment) { m_hAlignment = alignment; }
  CCTextAlignment getHorizontalAlignment() const { return m_hAlignment; }
  void setVerticalAlignment(CCVerticalTextAlignment alignment) { m_vAlignment = alignment; }
  CCVerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }

  // Distance between base lines; the font's own until set (0 puts it back).
  float getLineHeight() const;
  void setLineHeight(float lineHeight);
  unsigned int getStringNumLines() const { return static_cast<unsigned int>(m_lines.size()); }
  // Wrapping may break between any two characters, not only at spaces.
  void setLineBreakWithoutSpace(bool enable);
  bool isLineBreakWithoutSpace() const { return m_bLineBreakWithoutSpace; }
  // -1 when the whole text fits on one line of `width`; otherwise the 1-based position N of
  // the first character that does not, so that the N - 1 characters before it fit.
  int getStringLenWithDimensionWidth(float width) const;
  // The lines as laid out, in UTF-8, and their widths.
  std::vector<std::string> getLines() const;
  float getLineWidth(unsigned int line) const;

  // The characters' colour with its own alpha (the node's colour takes its red, green and
  // blue; its opacity stays separate).
  void setTextColor(const ccColor4B& color);
  const ccColor4B& getTextColor() const { return m_textColor; }

  void enableOutline(const ccColor4B& color, float size);
  void disableOutline() { m_outlineSize = 0.f; }
  bool isOutlineEnabled() const { return m_outlineSize > 0.f; }
  const ccColor4B& getOutlineColor() const { return m_outlineColor; }
  float getOutlineSize() const { return m_outlineSize; }
  // Lays the text out again (after an outline or metrics change).
  void updateTexture();
  // The glyphs from the shared glyph atlas; nothing without one.
  void draw() override;

private:
  void relayout();

  std::string m_string;
  std::string m_fontName;
  float m_fontSize = 12.f;
  CCSize m_dimensions;
  CCTextAlignment m_hAlignment = kCCTextAlignmentLeft;
  CCVerticalTextAlignment m_vAlignment = kCCVerticalTextAlignmentTop;
  float m_lineHeight = 0.f;  // 0: the font's
  bool m_bLineBreakWithoutSpace = false;
  ccColor4B m_textColor = {255, 255, 255, 255};
  ccColor4B m_outlineColor = {0, 0, 0, 255};
  float m_outlineSize = 0.f;
  std::vector<uint32_t> m_chars;
  std::vector<float> m_advances;
  std::vector<textlayout::Line> m_lines;
};

}  // namespace cocos2d
