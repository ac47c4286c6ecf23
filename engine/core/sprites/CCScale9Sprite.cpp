// Nine-slice sprites.
#include "engine/core/sprites/CCScale9Sprite.h"

#include <algorithm>

#include "engine/core/base/CCCreate.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/textures/CCTextureCache.h"

namespace cocos2d {
namespace extension {

namespace {
// Splits `total` into (start, middle, end) lengths for a target length: the ends keep
// their size while they fit, else they share the target in proportion and the middle is 0.
void split(float start, float end, float target, float* outStart, float* outMiddle, float* outEnd) {
  // With ends of 10 and 20, a target of 100 gives 10, 70, 20, while a target of 15 scales both
  // ends by 0.5 and gives 5, 0, 10.
  if (start + end <= target) {
    *outStart = start;
    *outEnd = end;
    *outMiddle = target - start - end;
    return;
  }
  // Ends that add up to 0 come here only for a negative target; the check then gives three zeros
  // instead of dividing by zero.
  const float scale = start + end > 0 ? target / (start + end) : 0.f;
  *outStart = start * scale;
  *outEnd = end * scale;
  *outMiddle = 0.f;
}
}  // namespace

CCScale9Sprite* CCScale9Sprite::create() {
  return ccCreateAutoreleased<CCScale9Sprite>([](CCScale9Sprite* s) { return s->init(); });
}

CCScale9Sprite* CCScale9Sprite::create(const char* file) {
  return ccCreateAutoreleased<CCScale9Sprite>(
      [file](CCScale9Sprite* s) { return s->initWithFile(file, CCRectZero, CCRectZero); });
}

CCScale9Sprite* CCScale9Sprite::create(const char* file, const CCRect& rect, const CCRect& capInsets) {
  return ccCreateAutoreleased<CCScale9Sprite>(
      [file, &rect, &capInsets](CCScale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

// The empty rectangle selects the whole texture, see initWithFile.
CCScale9Sprite* CCScale9Sprite::create(const CCRect& capInsets, const char* file) {
  return create(file, CCRectZero, capInsets);
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* frame, const CCRect& capInsets) {
  return ccCreateAutoreleased<CCScale9Sprite>(
      [frame, &capInsets](CCScale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* frameName, const CCRect& capInsets) {
  return ccCreateAutoreleased<CCScale9Sprite>(
      [frameName, &capInsets](CCScale9Sprite* s) { return s->initWithSpriteFrameName(frameName, capInsets); });
}

CCScale9Sprite::CCScale9Sprite() { setAnchorPoint(CCPoint(0.5f, 0.5f)); }

CCScale9Sprite::~CCScale9Sprite() { CC_SAFE_RELEASE(m_pTexture); }

// Sets up a sprite without a picture; the texture stays null until updateWithFrame supplies one.
bool CCScale9Sprite::init() {
  layoutPatches();
  return true;
}

bool CCScale9Sprite::initWithFile(const char* file, const CCRect& rect, const CCRect& capInsets) {
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
  if (!texture) return false;
  CCRect r = rect;
  // A rectangle without a positive width and height stands for the whole texture, which is how the
  // file-only create functions ask for it.
  if (r.size.width <= 0 || r.size.height <= 0)
    r = CCRect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
  CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, r);
  return initWithSpriteFrame(frame, capInsets);
}

// The insets are stored first because updateWithFrame already lays out the patches with them. The
// preferred size comes last, as it starts out as the picture size that updateWithFrame has just
// recorded.
bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* frame, const CCRect& capInsets) {
  if (!frame) return false;
  m_capInsets = capInsets;
  if (!updateWithFrame(frame)) return false;
  setPreferredSize(m_originalSize);
  return true;
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* frameName, const CCRect& capInsets) {
  return initWithSpriteFrame(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName), capInsets);
}

bool CCScale9Sprite::updateWithFrame(CCSpriteFrame* frame) {
  if (!frame) return false;
  CCTexture2D* texture = frame->getTexture();
  // The new texture is retained before the old one is released, since both may be the same object,
  // for instance when two frames share a sheet.
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(m_pTexture);
  m_pTexture = texture;
  m_spriteRect = frame->getRect();
  m_originalSize = frame->getRect().size;
  layoutPatches();
  return true;
}

void CCScale9Sprite::setCapInsets(const CCRect& capInsets) {
  m_capInsets = capInsets;
  layoutPatches();
}

void CCScale9Sprite::setPreferredSize(const CCSize& size) {
  m_preferredSize = size;
  // The qualified call is needed: this class's setContentSize forwards here, so an unqualified one
  // would recurse without end.
  CCNodeRGBA::setContentSize(size);
  layoutPatches();
}

void CCScale9Sprite::setContentSize(const CCSize& size) { setPreferredSize(size); }

// Recomputes all nine patches from the picture's rectangle, the insets and the preferred size, so
// every setter that changes one of these ends here. A 30 x 30 picture without insets is cut at 10
// and 20 on both axes; at a preferred size of 100 x 50 its columns become 10, 80, 10 wide and its
// rows 10, 30, 10 high.
void CCScale9Sprite::layoutPatches() {
  const float w = m_originalSize.width;
  const float h = m_originalSize.height;
  CCRect insets = m_capInsets;
  // No insets: the middle third stretches.
  if (insets.size.width <= 0 && insets.size.height <= 0 && insets.origin.x == 0 && insets.origin.y == 0)
    insets = CCRect(w / 3, h / 3, w / 3, h / 3);
  // Keep the centre inside the picture.
  const float left = std::min(std::max(insets.origin.x, 0.f), w);
  const float top = std::min(std::max(insets.origin.y, 0.f), h);
  // The centre is limited to what the left cap leaves, and the right cap takes the rest, so the
  // three widths are never negative and add up to the picture's. With a width of 30, an inset at
  // 25 that is 20 wide becomes 25, 5, 0.
  const float centreW = std::min(std::max(insets.size.width, 0.f), w - left);
  const float centreH = std::min(std::max(insets.size.height, 0.f), h - top);
  const float right = w - left - centreW;
  const float bottom = h - top - centreH;

  // Offset by the rectangle's origin, because the picture may be only a part of its texture.
  const float srcX[3] = {m_spriteRect.origin.x, m_spriteRect.origin.x + left, m_spriteRect.origin.x + left + centreW};
  const float srcW[3] = {left, centreW, right};
  const float srcY[3] = {m_spriteRect.origin.y, m_spriteRect.origin.y + top, m_spriteRect.origin.y + top + centreH};
  const float srcH[3] = {top, centreH, bottom};

  float dl, dc, dr, dt, dm, db;
  // Only the caps are passed in: the centre's own width does not matter, as it takes whatever the
  // target leaves over.
  split(left, right, m_preferredSize.width, &dl, &dc, &dr);
  split(top, bottom, m_preferredSize.height, &dt, &dm, &db);
  const float dstX[3] = {0.f, dl, dl + dc};
  const float dstW[3] = {dl, dc, dr};
  // The top row sits above the other two. With row heights of 10, 30, 10 the rows start at 40, 10
  // and 0.
  const float dstY[3] = {db + dm, db, 0.f};  // rows from the top, node space y up
  const float dstH[3] = {dt, dm, db};

  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Row 0 is the top in both spaces, so one index pairs each source with its destination.
      Patch& p = m_patches[row * 3 + col];
      p.source = CCRect(srcX[col], srcY[row], srcW[col], srcH[row]);
      p.destination = CCRect(dstX[col], dstY[row], dstW[col], dstH[row]);
    }
  }
}

}  // namespace extension
}  // namespace cocos2d
