// Atlas labels.
#include "engine/core/label/CCLabelAtlas.h"

#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/textures/CCTextureCache.h"

namespace cocos2d {

// Builds a label whose size follows from its text and a fixed cell size, and maps characters to
// cells of the texture. initWithString must succeed first, as it stores the cell size that
// setString and cellFor use.
CCLabelAtlas* CCLabelAtlas::create(const char* text, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap) {
  CCLabelAtlas* label = new CCLabelAtlas();
  if (!label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap)) {
    label->release();
    return nullptr;
  }
  label->autorelease();
  return label;
}

bool CCLabelAtlas::initWithString(const char* text, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
  // cellFor divides by both sizes, so zero is refused here.
  if (itemWidth == 0 || itemHeight == 0) return false;
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(charMapFile);
  if (!texture || !CCSprite::initWithTexture(texture)) return false;
  m_itemWidth = itemWidth;
  m_itemHeight = itemHeight;
  m_startChar = startCharMap;
  // Comes after the cell size is stored, because the content size is computed from it.
  setString(text);
  return true;
}

void CCLabelAtlas::setString(const char* text) {
  m_string = text ? text : "";
  // Counts bytes, one cell each; null text gives width 0 but keeps the cell height.
  setContentSize(CCSize(static_cast<float>(m_string.size() * m_itemWidth), static_cast<float>(m_itemHeight)));
}

bool CCLabelAtlas::cellFor(unsigned char c, CCRect* cell) const {
  if (!m_pobTexture || c < m_startChar) return false;
  const unsigned int columns = m_pobTexture->getPixelsWide() / m_itemWidth;
  const unsigned int rows = m_pobTexture->getPixelsHigh() / m_itemHeight;
  // In a 160 by 32 picture of 16-pixel cells starting at 48, code 60 has index 12: column 2, row
  // 1, so the cell begins at (32, 16).
  const unsigned int index = c - m_startChar;
  if (columns == 0 || index / columns >= rows) return false;
  if (cell)
    *cell = CCRect(static_cast<float>((index % columns) * m_itemWidth),
                   static_cast<float>((index / columns) * m_itemHeight), static_cast<float>(m_itemWidth),
                   static_cast<float>(m_itemHeight));
  return true;
}

}  // namespace cocos2d
