// Sprite frames.
#include "engine/core/textures/CCSpriteFrame.h"

#include "engine/core/textures/CCTexture2D.h"

namespace cocos2d {

// Holds a texture reference together with the rectangle, rotation, offset and untrimmed size that
// describe a picture in it. The short factory passes no rotation, no offset and the rectangle's
// own size to the full one, which returns an autoreleased frame. The texture is retained through
// setTexture and released on destruction.
CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
  return createWithTexture(texture, rect, false, CCPointZero, rect.size);
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                                const CCPoint& offset, const CCSize& originalSize) {
  CCSpriteFrame* frame = new CCSpriteFrame();
  frame->initWithTexture(texture, rect, rotated, offset, originalSize);
  frame->autorelease();
  return frame;
}

CCSpriteFrame::~CCSpriteFrame() { CC_SAFE_RELEASE(m_pTexture); }

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated, const CCPoint& offset,
                                    const CCSize& originalSize) {
  setTexture(texture);
  m_obRect = rect;
  m_bRotated = rotated;
  m_obOffset = offset;
  m_obOriginalSize = originalSize;
  return true;
}

void CCSpriteFrame::setTexture(CCTexture2D* texture) {
  if (texture == m_pTexture) return;
  // Retaining the new texture first keeps it alive should releasing the old one drop its last
  // other reference.
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(m_pTexture);
  m_pTexture = texture;
}

}  // namespace cocos2d
