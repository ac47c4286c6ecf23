// The atlas label widget.
#include "engine/ui/LabelAtlas.h"

#include "engine/core/base/CCCreate.h"
#include "engine/core/label/CCLabelAtlas.h"

namespace cocos2d {
namespace ui {

namespace {
const int kAtlasRendererZ = -1;
}  // namespace

LabelAtlas* LabelAtlas::create() {
  return ccCreateAutoreleased<LabelAtlas>([](LabelAtlas* l) { return l->init(); });
}

// Replaces the whole label in one go. Item sizes of 0 or less, or an empty startCharMap, return
// before anything changes; a negative size must not reach the unsigned casts, where it would wrap
// to a huge value.
void LabelAtlas::setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
  // Only the first byte of startCharMap reaches the renderer ("0" gives 48), but the full string
  // is kept for clones.
  if (itemWidth <= 0 || itemHeight <= 0 || startCharMap.empty()) return;
  CCLabelAtlas* renderer =
      CCLabelAtlas::create(stringValue.c_str(), charMapFile.c_str(), static_cast<unsigned int>(itemWidth),
                           static_cast<unsigned int>(itemHeight), static_cast<unsigned char>(startCharMap[0]));
  // The old renderer, text and fields stay as they were when the new one can't be made.
  if (!renderer) return;
  replaceRenderer(m_pRenderer, renderer, kAtlasRendererZ);
  m_pRenderer = renderer;
  m_charMapFile = charMapFile;
  m_startChar = startCharMap;
  m_itemWidth = itemWidth;
  m_itemHeight = itemHeight;
  // Runs after m_pRenderer is switched, so the size is taken from the new renderer.
  setStringValue(stringValue);
}

void LabelAtlas::setStringValue(const std::string& value) {
  m_text = value;
  if (!m_pRenderer) return;
  m_pRenderer->setString(value.c_str());
  if (m_bIgnoreSize) setSize(m_pRenderer->getContentSize());
  // Also needed when the widget keeps its own size: the renderer is centred again after each text
  // change.
  onSizeChanged();
}

const CCSize& LabelAtlas::getContentSizeForAdapt() const {
  return m_pRenderer ? m_pRenderer->getContentSize() : m_size;
}

void LabelAtlas::onSizeChanged() {
  Widget::onSizeChanged();
  centreRenderer(m_pRenderer);
}

Widget* LabelAtlas::createCloneInstance() { return LabelAtlas::create(); }

void LabelAtlas::copySpecialProperties(Widget* model) {
  LabelAtlas* label = dynamic_cast<LabelAtlas*>(model);
  // A model never given a picture has item sizes of 0, so setProperty returns at once and the
  // clone has no renderer either.
  if (label)
    setProperty(label->m_text, label->m_charMapFile, label->m_itemWidth, label->m_itemHeight, label->m_startChar);
}

}  // namespace ui
}  // namespace cocos2d
