// The bitmap-font label widget.
#include "engine/ui/LabelBMFont.h"

#include "engine/core/base/CCCreate.h"
#include "engine/core/label/CCLabelBMFont.h"

namespace cocos2d {
namespace ui {

namespace {
const int kBMFontRendererZ = -1;
}  // namespace

LabelBMFont* LabelBMFont::create() {
  return ccCreateAutoreleased<LabelBMFont>([](LabelBMFont* l) { return l->init(); });
}

// Text and font may be set in either order, as the new renderer is built from the stored text. A
// null or empty name, or a font that fails to load, leaves the previous renderer and file name in
// place.
void LabelBMFont::setFntFile(const char* fileName) {
  if (!fileName || !*fileName) return;
  CCLabelBMFont* renderer = CCLabelBMFont::create(m_text.c_str(), fileName);
  if (!renderer) return;
  replaceRenderer(m_pRenderer, renderer, kBMFontRendererZ);
  m_pRenderer = renderer;
  m_fntFile = fileName;
  // Hands m_text its own buffer, which std::string assignment allows; the call is made for the
  // sizing and centring.
  setText(m_text.c_str());
}

void LabelBMFont::setText(const char* text) {
  // Null counts as empty text, and without a renderer the text is kept for setFntFile.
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
  centreRenderer(m_pRenderer);
}

Widget* LabelBMFont::createCloneInstance() { return LabelBMFont::create(); }

void LabelBMFont::copySpecialProperties(Widget* model) {
  LabelBMFont* label = dynamic_cast<LabelBMFont*>(model);
  if (!label) return;
  // Set before the font, so the text is copied even when the model has no font file and setFntFile
  // returns early.
  m_text = label->m_text;
  setFntFile(label->m_fntFile.c_str());
}

}  // namespace ui
}  // namespace cocos2d
