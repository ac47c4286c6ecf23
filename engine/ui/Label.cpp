// Text widgets.
#include "engine/ui/Label.h"

#include "engine/core/base/CCCreate.h"
#include "engine/core/base/ccUTF8.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/ui/TextureLoading.h"

namespace cocos2d {
namespace ui {

namespace {
// Wraps a text renderer as a widget whose size can follow the text. Setters that affect the layout
// pass their value to the renderer and end in labelChanged, which takes over the new size and
// centres the text. The renderer is made in initRenderer and used elsewhere without a null check,
// so that has to run first. An optional press effect enlarges the renderer and restores its scale
// afterwards.
const int kLabelRendererZ = -1;
const float kPressedScaleGain = 0.2f;
}  // namespace

// --- Label

Label* Label::create() {
  return ccCreateAutoreleased<Label>([](Label* l) { return l->init(); });
}

void Label::initRenderer() {
  m_pLabelRenderer = CCLabelFreeType::createWithTTF("", m_fontName.c_str(), m_fontSize);
  addRenderer(m_pLabelRenderer, kLabelRendererZ);
}

void Label::setText(const std::string& text) {
  m_text = text;
  m_pLabelRenderer->setString(text.c_str());
  labelChanged();
}

// Counts characters, not bytes: "é" takes two bytes in UTF-8 but adds one to the length.
size_t Label::getStringLength() const { return utf8::length(m_text); }

void Label::setFontSize(float size) {
  m_fontSize = size;
  m_pLabelRenderer->setFontSize(size);
  labelChanged();
}

void Label::setFontName(const std::string& name) {
  checkFontFile(name);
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

void Label::enableOutline(const ccColor4B& color, int size) {
  // A size of zero or less means no outline, so it takes the same path as disableOutline.
  if (size <= 0) {
    disableOutline();
    return;
  }
  m_pLabelRenderer->enableOutline(color, static_cast<float>(size));
  // The texture is rebuilt before labelChanged, which reads the content size from the renderer.
  m_pLabelRenderer->updateTexture();
  labelChanged();
}

void Label::disableOutline() {
  m_pLabelRenderer->disableOutline();
  m_pLabelRenderer->updateTexture();
  labelChanged();
}

bool Label::isOutlineEnabled() const { return m_pLabelRenderer->isOutlineEnabled(); }

ccColor4B Label::getOutlineColor() const { return m_pLabelRenderer->getOutlineColor(); }

// Sizes set through enableOutline are whole numbers held as float, so the cast gives them back
// unchanged: 2 becomes 2.0 and then 2.
int Label::getOutlineSize() const { return static_cast<int>(m_pLabelRenderer->getOutlineSize()); }

void Label::labelChanged() {
  if (m_bIgnoreSize) setSize(m_pLabelRenderer->getContentSize());
  // Also called when the size is fixed, since the text may have changed its extent and must be
  // centred again.
  onSizeChanged();
}

const CCSize& Label::getContentSizeForAdapt() const { return m_pLabelRenderer->getContentSize(); }

void Label::onSizeChanged() {
  Widget::onSizeChanged();
  centreRenderer(m_pLabelRenderer);
}

void Label::onPressStateChangedToNormal() {
  if (m_bTouchScaleChangeEnabled) m_pLabelRenderer->setScale(m_fNormalScale);
}

void Label::onPressStateChangedToPressed() {
  if (!m_bTouchScaleChangeEnabled) return;
  // The scale before the press is saved for the release. The gain is added, not multiplied: 1.5
  // grows to 1.7 and returns to 1.5.
  m_fNormalScale = m_pLabelRenderer->getScale();
  m_pLabelRenderer->setScale(m_fNormalScale + kPressedScaleGain);
}

void Label::updateTextureColor() { m_pLabelRenderer->setColor(getColor()); }

void Label::updateTextureOpacity() { m_pLabelRenderer->setOpacity(getOpacity()); }

Widget* Label::createCloneInstance() { return Label::create(); }

void Label::copySpecialProperties(Widget* model) {
  Label* label = dynamic_cast<Label*>(model);
  if (!label) return;
  // The setters are used instead of plain member copies, so the clone's renderer receives each
  // value too.
  setFontName(label->m_fontName);
  setFontSize(label->m_fontSize);
  setTextAreaSize(label->m_pLabelRenderer->getDimensions());
  setTextHorizontalAlignment(label->m_pLabelRenderer->getHorizontalAlignment());
  setTextVerticalAlignment(label->m_pLabelRenderer->getVerticalAlignment());
  // Goes straight to the renderer without labelChanged; the setText call below brings the size and
  // position up to date.
  m_pLabelRenderer->setLineBreakWithoutSpace(label->m_pLabelRenderer->isLineBreakWithoutSpace());
  if (label->isOutlineEnabled())
    enableOutline(label->getOutlineColor(), label->getOutlineSize());
  else
    disableOutline();
  // Comes after the font, area, alignment and outline, so the final measurement covers all of
  // them.
  setText(label->m_text);
  m_bTouchScaleChangeEnabled = label->m_bTouchScaleChangeEnabled;
}

}  // namespace ui
}  // namespace cocos2d
