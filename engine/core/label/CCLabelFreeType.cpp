// The FreeType text label.
#include "engine/core/label/CCLabelFreeType.h"

#include <algorithm>

#include "engine/core/base/ccUTF8.h"

namespace cocos2d {

// Every setter here that affects layout stores its value and then calls relayout(), which decodes
// the UTF-8 text, measures each character, breaks the lines and sets the content size. The line
// and width queries read the results of that last pass, so they do no layout themselves. Text
// colour and outline leave the layout alone. Installing other font metrics does not reach an
// existing label until something lays it out again, for which updateTexture() is enough.
CCLabelFreeType* CCLabelFreeType::create() { return createWithTTF("", "", 12.f); }

CCLabelFreeType* CCLabelFreeType::createWithTTF(const char* text, const char* fontFile, float fontSize,
                                                const CCSize& dimensions, CCTextAlignment hAlignment,
                                                CCVerticalTextAlignment vAlignment) {
  CCLabelFreeType* label = new CCLabelFreeType();
  if (!label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment)) {
    // The label still holds the reference from new, so this release frees it; autorelease() is
    // reached only on success.
    label->release();
    return nullptr;
  }
  label->autorelease();
  return label;
}

bool CCLabelFreeType::initWithTTF(const char* text, const char* fontFile, float fontSize, const CCSize& dimensions,
                                  CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment) {
  if (!CCSprite::init()) return false;
  m_fontName = fontFile ? fontFile : "";
  m_fontSize = fontSize > 0 ? fontSize : 0.f;
  m_dimensions = dimensions;
  m_hAlignment = hAlignment;
  m_vAlignment = vAlignment;
  m_string = text ? text : "";
  // The fields are set directly instead of through the setters, so the text is laid out once, with
  // all of them in place.
  relayout();
  return true;
}

void CCLabelFreeType::setString(const char* text) {
  const std::string value = text ? text : "";
  // Unchanged text skips the layout, so setting the same string again does not pick up new
  // metrics.
  if (value == m_string) return;
  m_string = value;
  relayout();
}

void CCLabelFreeType::setFontName(const char* fontFile) {
  m_fontName = fontFile ? fontFile : "";
  relayout();
}

void CCLabelFreeType::setFontSize(float size) {
  m_fontSize = size > 0 ? size : 0.f;
  relayout();
}

void CCLabelFreeType::setDimensions(const CCSize& dimensions) {
  m_dimensions = dimensions;
  relayout();
}

float CCLabelFreeType::getLineHeight() const {
  return m_lineHeight > 0 ? m_lineHeight : currentFontMetrics()->lineHeight(m_fontName, m_fontSize);
}

void CCLabelFreeType::setLineHeight(float lineHeight) {
  m_lineHeight = lineHeight > 0 ? lineHeight : 0.f;
  relayout();
}

void CCLabelFreeType::setLineBreakWithoutSpace(bool enable) {
  m_bLineBreakWithoutSpace = enable;
  relayout();
}

// Adds up the advances from the start of the text, ignoring the wrapped lines. With four advances
// of 6 and a width of 15, the sum reaches 18 at index 2 and the result is 3: two characters fit.
int CCLabelFreeType::getStringLenWithDimensionWidth(float width) const {
  float used = 0;
  for (size_t i = 0; i < m_chars.size(); ++i) {
    used += m_advances[i];
    if (used > width) return static_cast<int>(i) + 1;
  }
  return -1;
}

// Line ranges index the decoded characters, not bytes, so each is encoded back to UTF-8. Line
// breaks and spaces trimmed at wraps are absent from the result.
std::vector<std::string> CCLabelFreeType::getLines() const {
  std::vector<std::string> lines;
  for (const auto& line : m_lines) {
    std::string text;
    for (size_t i = line.begin; i < line.end; ++i) utf8::append(&text, m_chars[i]);
    lines.push_back(text);
  }
  return lines;
}

float CCLabelFreeType::getLineWidth(unsigned int line) const {
  return line < m_lines.size() ? m_lines[line].width : 0.f;
}

void CCLabelFreeType::setTextColor(const ccColor4B& color) {
  m_textColor = color;
  setColor(ccc3(color.r, color.g, color.b));
}

void CCLabelFreeType::enableOutline(const ccColor4B& color, float size) {
  m_outlineColor = color;
  m_outlineSize = size > 0 ? size : 0.f;
}

void CCLabelFreeType::updateTexture() { relayout(); }

void CCLabelFreeType::relayout() {
  CCFontMetrics* metrics = currentFontMetrics();
  m_chars = utf8::decode(m_string);
  // m_advances runs parallel to m_chars; both must be rebuilt together, before the layout reads
  // them by index.
  m_advances.resize(m_chars.size());
  for (size_t i = 0; i < m_chars.size(); ++i) m_advances[i] = metrics->advance(m_chars[i], m_fontName, m_fontSize);
  m_lines = textlayout::layout(m_chars, m_advances, m_dimensions.width, m_bLineBreakWithoutSpace);
  float widest = 0;
  for (const auto& line : m_lines) widest = std::max(widest, line.width);
  const float textHeight = getLineHeight() * static_cast<float>(m_lines.size());
  setContentSize(CCSize(m_dimensions.width > 0 ? m_dimensions.width : widest,
                        m_dimensions.height > 0 ? m_dimensions.height : textHeight));
}

}  // namespace cocos2d
