// Sprites.
#include "engine/core/sprites/CCSprite.h"

#include "engine/core/base/CCCreate.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/textures/CCTextureCache.h"

namespace cocos2d {

CCSprite* CCSprite::create() {
  return ccCreateAutoreleased<CCSprite>([](CCSprite* s) { return s->init(); });
}

CCSprite* CCSprite::create(const char* fileName) {
  return ccCreateAutoreleased<CCSprite>([fileName](CCSprite* s) { return s->initWithFile(fileName); });
}

CCSprite* CCSprite::create(const char* fileName, const CCRect& rect) {
  return ccCreateAutoreleased<CCSprite>([fileName, &rect](CCSprite* s) { return s->initWithFile(fileName, rect); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture) {
  return ccCreateAutoreleased<CCSprite>([texture](CCSprite* s) { return s->initWithTexture(texture); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
  return ccCreateAutoreleased<CCSprite>([texture, &rect](CCSprite* s) { return s->initWithTexture(texture, rect); });
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* frame) {
  return ccCreateAutoreleased<CCSprite>([frame](CCSprite* s) { return s->initWithSpriteFrame(frame); });
}

CCSprite* CCSprite::createWithSpriteFrameName(const char* frameName) {
  return ccCreateAutoreleased<CCSprite>([frameName](CCSprite* s) { return s->initWithSpriteFrameName(frameName); });
}

// Sprites are anchored at their centre; initWithTexture sets this again, so initialising a sprite
// a second time discards an anchor set in between.
CCSprite::CCSprite() { setAnchorPoint(CCPoint(0.5f, 0.5f)); }

// Releases the reference that setTexture holds.
CCSprite::~CCSprite() { CC_SAFE_RELEASE(m_pobTexture); }

// The two-argument form accepts a null texture, which the one-argument form refuses, so a sprite
// can start out with no picture and an empty rectangle.
bool CCSprite::init() { return initWithTexture(nullptr, CCRectZero); }

bool CCSprite::initWithTexture(CCTexture2D* texture) {
  if (!texture) return false;
  CCRect rect;
  rect.size = texture->getContentSize();
  return initWithTexture(texture, rect);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
  return initWithTexture(texture, rect, false);
}

// The other init functions all end here. It clears both flips and treats the rectangle as
// untrimmed, so the content size becomes the rectangle's own size.
bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated) {
  m_bFlipX = m_bFlipY = false;
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  setTexture(texture);
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* frame) {
  if (!frame) return false;
  if (!initWithTexture(frame->getTexture(), frame->getRect())) return false;
  // The call above set the rectangle as unrotated and untrimmed; this one applies the frame's
  // offset, rotation and original size on top.
  setDisplayFrame(frame);
  return true;
}

bool CCSprite::initWithSpriteFrameName(const char* frameName) {
  // A name that yields no frame fails in initWithSpriteFrame's null check.
  return initWithSpriteFrame(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName));
}

bool CCSprite::initWithFile(const char* fileName) {
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
  return texture && initWithTexture(texture);
}

bool CCSprite::initWithFile(const char* fileName, const CCRect& rect) {
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
  return texture && initWithTexture(texture, rect);
}

// Only swaps the reference: the rectangle and content size keep describing the old picture until
// setTextureRect is called. Null drops the texture.
void CCSprite::setTexture(CCTexture2D* texture) {
  if (texture == m_pobTexture) return;
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(m_pobTexture);
  m_pobTexture = texture;
}

void CCSprite::setTextureRect(const CCRect& rect) { setTextureRect(rect, false, rect.size); }

// The content size is the untrimmed size, so trimming a picture does not move its anchor or
// layout. A 40 x 30 rectangle from a 50 x 40 original with a frame offset of (2, -3) lands at (2 +
// 5, -3 + 5) = (7, 2).
void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) {
  m_bRectRotated = rotated;
  m_obRect = rect;
  setContentSize(untrimmedSize);
  // The trimmed rectangle centred in the untrimmed size, moved by the frame's offset.
  m_obOffsetPosition = CCPoint(m_obUnflippedOffsetPositionFromCenter.x + (untrimmedSize.width - rect.size.width) / 2,
                               m_obUnflippedOffsetPositionFromCenter.y + (untrimmedSize.height - rect.size.height) / 2);
}

void CCSprite::setDisplayFrame(CCSpriteFrame* frame) {
  if (!frame) return;
  // Must be stored before setTextureRect, which computes the offset position from it.
  m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
  setTexture(frame->getTexture());
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Builds a new frame on each call rather than returning the one that was set. The content size
// serves as the original size, since setTextureRect put the untrimmed size there.
CCSpriteFrame* CCSprite::displayFrame() {
  return CCSpriteFrame::createWithTexture(m_pobTexture, m_obRect, m_bRectRotated, m_obUnflippedOffsetPositionFromCenter,
                                          m_obContentSize);
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame) const {
  // Compares the texture and rectangle, not the frame object, so a separate frame showing the same
  // part of the texture counts as displayed. Offset, rotation and original size play no part.
  return frame && frame->getTexture() == m_pobTexture && frame->getRect().equals(m_obRect);
}

}  // namespace cocos2d
