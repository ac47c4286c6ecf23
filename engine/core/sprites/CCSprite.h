// A node that shows a rectangle of a texture. Headless drawing shows nothing, but the
// texture, rectangle, frame, flips and content size are those a window would draw.
#pragma once

#include "engine/core/actions/CCAnimation.h"
#include "engine/core/tree/CCNodeRGBA.h"

namespace cocos2d {

class CCSpriteFrame;
class CCTexture2D;

class CCSprite : public CCNodeRGBA, public CCSpriteFrameDisplay {
public:
  static CCSprite* create();
  // Null when the file (texture cache) or the frame (sprite-frame cache) is missing.
  static CCSprite* create(const char* fileName);
  static CCSprite* create(const char* fileName, const CCRect& rect);
  static CCSprite* createWithTexture(CCTexture2D* texture);
  static CCSprite* createWithTexture(CCTexture2D* texture, const CCRect& rect);
  static CCSprite* createWithSpriteFrame(CCSpriteFrame* frame);
  static CCSprite* createWithSpriteFrameName(const char* frameName);

  CCSprite();
  ~CCSprite() override;

  bool init() override;
  virtual bool initWithTexture(CCTexture2D* texture);
  virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
  virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated);
  virtual bool initWithSpriteFrame(CCSpriteFrame* frame);
  virtual bool initWithSpriteFrameName(const char* frameName);
  virtual bool initWithFile(const char* fileName);
  virtual bool initWithFile(const char* fileName, const CCRect& rect);

  // Retained.
  virtual void setTexture(CCTexture2D* texture);
  CCTexture2D* getTexture() const { return m_pobTexture; }
  // The rectangle in the texture; the content size becomes the untrimmed size.
  virtual void setTextureRect(const CCRect& rect);
  virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
  const CCRect& getTextureRect() const { return m_obRect; }
  bool isTextureRectRotated() const { return m_bRectRotated; }
  // Where the trimmed rectangle sits inside the untrimmed size.
  const CCPoint& getOffsetPosition() const { return m_obOffsetPosition; }

  void setDisplayFrame(CCSpriteFrame* frame) override;
  // A fresh autoreleased frame of what the sprite shows now.
  CCSpriteFrame* displayFrame() override;
  bool isFrameDisplayed(CCSpriteFrame* frame) const;

  void setFlipX(bool flipX) { m_bFlipX = flipX; }
  void setFlipY(bool flipY) { m_bFlipY = flipY; }
  bool isFlipX() const { return m_bFlipX; }
  bool isFlipY() const { return m_bFlipY; }

  // Whether the sprite draws when it has no texture (an addition of this engine build: a
  // widget's renderer draws an empty placeholder until its picture arrives). On by default.
  void setEmptyTex(bool emptyTex) { m_bEmptyTex = emptyTex; }
  bool isEmptyTex() const { return m_bEmptyTex; }

  // The picture's rectangle in the colour and opacity displayed; without a texture, a plain
  // rectangle of the colour.
  void draw() override;

protected:
  CCTexture2D* m_pobTexture = nullptr;
  CCRect m_obRect;
  bool m_bRectRotated = false;
  CCPoint m_obOffsetPosition;
  CCPoint m_obUnflippedOffsetPositionFromCenter;
  bool m_bFlipX = false;
  bool m_bFlipY = false;
  bool m_bEmptyTex = true;
};

}  // namespace cocos2d
