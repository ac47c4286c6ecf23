// Text widgets.
#include "engine/ui/Label.h"

#include "engine/core/base/CCCreate.h"
#include "engine/core/label/CCLabelAtlas.h"
#include "engine/core/label/CCLabelBMFont.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/label/TextLayout.h"

namespace cocos2d {
namespace ui {

namespace {
const int kRendererZ = -1;
const float kPressedScaleGain = 0.2f;

// Centres a renderer in the widget.
void centre(CCNode* renderer, const CCSize& size) {
  if (renderer) renderer->setPosition(CCPoint(size.width / 2, size.height / 2));
}
}  // namespace

// --- Label

Label* Label::create() {
  return ccCreateAutoreleased<Label>([](Label* l) { return l->init(); });
}

void Label::initRenderer() {
  m_pLabelRenderer = CCLabelFreeType::createWithTTF("", m_fontName.c_str(), m_fontSize);
  addChild(m_pLabelRenderer, kRendererZ, -1);
}

void Label::setText(const std::string& text) {
  m_text = text;
  m_pLabelRenderer->setString(text.c_str());
  labelChanged();
}

size_t Label::getStringLength() const { return textlayout::decodeUtf8(m_text).size(); }

void Label::setFontSize(float size) {
  m_fontSize = size;
  m_pLabelRenderer->setFontSize(size);
  labelChanged();
}

void Label::setFontName(const std::string& name) {
  m_fontName = name;
  m_pLabelRenderer->setFontName(name.c_str());
  labelChanged();
}

void Label::setTextAreaSize(const CCSize& size) {
  m_pLabelRenderer->setDimensions(size);
  labelChanged();
}

void Label::setTextHorizontalAlignment(CCTextAlignment alignment) {
  m_pLabelRenderer->setHorizontalAlignment(alignment);
  labelChanged();
}

void Label::setTextVerticalAlignment(CCVerticalTextAlignment alignment) {
  m_pLabelRenderer->setVerticalAlignment(alignment);
  labelChanged();
}

void Label::labelChanged() {
  if (m_bIgnoreSize) setSize(m_pLabelRenderer->getContentSize());
  onSizeChanged();
}

const CCSize& Label::getContentSizeForAdapt() const { return m_pLabelRenderer->getContentSize(); }

void Label::onSizeChanged() {
  Widget::onSizeChanged();
  centre(m_pLabelRenderer, m_size);
}

void Label::onPressStateChangedToNormal() {
  if (m_bTouchScaleChangeEnabled) m_pLabelRenderer->setScale(m_fNormalScale);
}

void Label::onPressStateChangedToPressed() {
  if (!m_bTouchScaleChangeEnabled) return;
  m_fNormalScale = m_pLabelRenderer->getScale();
  m_pLabelRenderer->setScale(m_fNormalScale + kPressedScaleGain);
}

void Label::updateTextureColor() { m_pLabelRenderer->setColor(getColor()); }

void Label::updateTextureOpacity() { m_pLabelRenderer->setOpacity(getOpacity()); }

Widget* Label::createCloneInstance() { return Label::create(); }

void Label::copySpecialProperties(Widget* model) {
  Label* label = dynamic_cast<Label*>(model);
  if (!label) return;
  setFontName(label->m_fontName);
  setFontSize(label->m_fontSize);
  setTextAreaSize(label->m_pLabelRenderer->getDimensions());
  setTextHorizontalAlignment(label->m_pLabelRenderer->getHorizontalAlignment());
  setTextVerticalAlignment(label->m_pLabelRenderer->getVerticalAlignment());
  m_pLabelRenderer->setLineBreakWithoutSpace(label->m_pLabelRenderer->isLineBreakWithoutSpace());
  setText(label->m_text);
  m_bTouchScaleChangeEnabled = label->m_bTouchScaleChangeEnabled;
}

// --- LabelBMFont

LabelBMFont* LabelBMFont::create() {
  return ccCreateAutoreleased<LabelBMFont>([](LabelBMFont* l) { return l->init(); });
}

void LabelBMFont::setFntFile(const char* fileName) {
  if (!fileName || !*fileName) return;
  CCLabelBMFont* renderer = CCLabelBMFont::create(m_text.c_str(), fileName);
  if (!renderer) return;
  if (m_pRenderer) removeChild(m_pRenderer, true);
  m_pRenderer = renderer;
  m_fntFile = fileName;
  addChild(renderer, kRendererZ, -1);
  setText(m_text.c_str());
}

void LabelBMFont::setText(const char* text) {
  m_text = text ? text : "";
  if (!m_pRenderer) return;
  m_pRenderer->setString(m_text.c_str());
  if (m_bIgnoreSize) setSize(m_pRenderer->getContentSize());
  onSizeChanged();
}

const CCSize& LabelBMFont::getContentSizeForAdapt() const {
  return m_pRenderer ? m_pRenderer->getContentSize() : m_size;
}

void LabelBMFont::onSizeChanged() {
  Widget::onSizeChanged();
  centre(m_pRenderer, m_size);
}

Widget* LabelBMFont::createCloneInstance() { return LabelBMFont::create(); }

void LabelBMFont::copySpecialProperties(Widget* model) {
  LabelBMFont* label = dynamic_cast<LabelBMFont*>(model);
  if (!label) return;
  m_text = label->m_text;
  setFntFile(label->m_fntFile.c_str());
}

// --- LabelAtlas

LabelAtlas* LabelAtlas::create() {
  return ccCreateAutoreleased<LabelAtlas>([](LabelAtlas* l) { return l->init(); });
}

void LabelAtlas::setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
  if (itemWidth <= 0 || itemHeight <= 0 || startCharMap.empty()) return;
  CCLabelAtlas* renderer =
      CCLabelAtlas::create(stringValue.c_str(), charMapFile.c_str(), static_cast<unsigned int>(itemWidth),
                           static_cast<unsigned int>(itemHeight), static_cast<unsigned char>(startCharMap[0]));
  if (!renderer) return;
  if (m_pRenderer) removeChild(m_pRenderer, true);
  m_pRenderer = renderer;
  addChild(renderer, kRendererZ, -1);
  m_charMapFile = charMapFile;
  m_startChar = startCharMap;
  m_itemWidth = itemWidth;
  m_itemHeight = itemHeight;
  setStringValue(stringValue);
}

void LabelAtlas::setStringValue(const std::string& value) {
  m_text = value;
  if (!m_pRenderer) return;
  m_pRenderer->setString(value.c_str());
  if (m_bIgnoreSize) setSize(m_pRenderer->getContentSize());
  onSizeChanged();
}

const CCSize& LabelAtlas::getContentSizeForAdapt() const {
  return m_pRenderer ? m_pRenderer->getContentSize() : m_size;
}

void LabelAtlas::onSizeChanged() {
  Widget::onSizeChanged();
  centre(m_pRenderer, m_size);
}

Widget* LabelAtlas::createCloneInstance() { return LabelAtlas::create(); }

void LabelAtlas::copySpecialProperties(Widget* model) {
  LabelAtlas* label = dynamic_cast<LabelAtlas*>(model);
  if (label)
    setProperty(label->m_text, label->m_charMapFile, label->m_itemWidth, label->m_itemHeight, label->m_startChar);
}

}  // namespace ui
}  // namespace cocos2d
