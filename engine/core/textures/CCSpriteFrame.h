// A rectangle of a texture shown by a sprite: the rectangle in the texture, whether it is
// stored rotated, and the trim offset and untrimmed size of the original image.
#pragma once

#include <string>

#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCTexture2D;

class CCSpriteFrame : public CCObject {
public:
  static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect);
  static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated, const CCPoint& offset,
                                          const CCSize& originalSize);
  ~CCSpriteFrame() override;

  bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated, const CCPoint& offset,
                       const CCSize& originalSize);

  // Retained.
  CCTexture2D* getTexture() const { return m_pTexture; }
  void setTexture(CCTexture2D* texture);
  const CCRect& getRect() const { return m_obRect; }
  void setRect(const CCRect& rect) { m_obRect = rect; }
  bool isRotated() const { return m_bRotated; }
  void setRotated(bool rotated) { m_bRotated = rotated; }
  const CCPoint& getOffset() const { return m_obOffset; }
  void setOffset(const CCPoint& offset) { m_obOffset = offset; }
  const CCSize& getOriginalSize() const { return m_obOriginalSize; }
  void setOriginalSize(const CCSize& size) { m_obOriginalSize = size; }
  // The name the frame has in the sprite-frame cache (an addition of this engine build).
  const std::string& getFrameName() const { return m_strFrameName; }
  void setFrameName(const std::string& name) { m_strFrameName = name; }

private:
  CCTexture2D* m_pTexture = nullptr;
  CCRect m_obRect;
  bool m_bRotated = false;
  CCPoint m_obOffset;
  CCSize m_obOriginalSize;
  std::string m_strFrameName;
};

}  // namespace cocos2d
