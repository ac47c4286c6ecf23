// The filtered copy of the frame behind a panel.
#include "Display/Logic/FrameFilterNode.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/actions/CCAction.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/extension/filters/CCFilteredSpriteWithMulti.h"
#include "engine/ui/Widget.h"
#include "sdk/Log/LMLog.h"

// Copies the part of the frame already drawn and shows it again through filters. create stores the
// mode, retains the filters and actions, and marks a copy as pending; refreshCapture sets the area
// and asks for another. The copy is made in visit, where captureAndRebuild replaces the children
// with sprites of the new texture and starts the show action. removeAnimated plays the hide action
// before detaching the node, or detaches it at once when there is none to play.
LMFrameFilterNode* LMFrameFilterNode::create(cocos2d::CCArray* pFilters, int nMode, cocos2d::CCAction* pShowAction,
                                             cocos2d::CCAction* pHideAction) {
  auto* node = new LMFrameFilterNode();
  if (!node->init()) {
    node->release();
    return nullptr;
  }
  node->m_nMode = nMode;
  node->m_bCapturePending = true;
  if (pFilters) pFilters->retain();
  node->m_pFilters = pFilters;
  if (pShowAction) pShowAction->retain();
  node->m_pShowAction = pShowAction;
  if (pHideAction) pHideAction->retain();
  node->m_pHideAction = pHideAction;
  node->autorelease();
  return node;
}

LMFrameFilterNode::~LMFrameFilterNode() {
  if (m_pFilters) m_pFilters->release();
  if (m_pShowAction) m_pShowAction->release();
  if (m_pHideAction) m_pHideAction->release();
}

void LMFrameFilterNode::refreshCapture(const cocos2d::CCRect& rect, float scale) {
  m_captureRect = rect;
  // The scale is later divided by, so zero or less becomes 1.
  m_fScale = scale > 0.f ? scale : 1.f;
  m_bCapturePending = true;
}

void LMFrameFilterNode::visit() {
  const bool due =
      m_nMode == kCopyEveryFrame || (m_bCapturePending && (m_nMode == kCopyOnce || m_nMode == kCopyOnceWithPlain));
  if (due) {
    // Copying before the base visit keeps this node's new sprites out of the copy, yet draws them
    // in the same frame.
    captureAndRebuild();
    // Cleared even when the copy failed: the copy-once modes do not try again until refreshCapture
    // is called.
    m_bCapturePending = false;
  }
  cocos2d::CCNodeRGBA::visit();
}

void LMFrameFilterNode::captureAndRebuild() {
  // The old sprites go first, so they are not left showing if the copy fails.
  removeAllChildren();
  FlushDraw();
  // Truncated to whole pixels: a width of 101 at scale 0.5 copies 50 pixels, which the inverse
  // scale shows 100 wide.
  const int w = static_cast<int>(m_captureRect.size.width * m_fScale);
  const int h = static_cast<int>(m_captureRect.size.height * m_fScale);
  std::vector<unsigned char> pixels;
  // Counts attempts, including those that fail below.
  ++m_nCaptureCount;
  if (w <= 0 || h <= 0 ||
      !cocos2d::CCEGLView::sharedOpenGLView()->readPixels(static_cast<int>(m_captureRect.origin.x),
                                                          static_cast<int>(m_captureRect.origin.y), w, h, &pixels)) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMFrameFilterNode: no copy of %d x %d pixels", w, h);
    return;
  }
  // The frame buffer's rows run bottom up; a picture's top down. The rows are turned over in
  // place, a row at a time through one spare row, and the pixels handed on, not copied: a panel
  // may copy the frame every frame.
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<unsigned char> spare(row);
  // Half the rows suffice, as each step swaps a pair. With 5 rows, 0 swaps with 4 and 1 with 3,
  // and row 2 stays.
  for (int y = 0; y < h / 2; ++y) {
    unsigned char* upper = pixels.data() + row * static_cast<size_t>(y);
    unsigned char* lower = pixels.data() + row * static_cast<size_t>(h - 1 - y);
    std::memcpy(spare.data(), upper, row);
    std::memcpy(upper, lower, row);
    std::memcpy(lower, spare.data(), row);
  }
  cocos2d::CCImage image;
  if (!image.initWithSharedData(std::make_shared<const std::vector<unsigned char>>(std::move(pixels)), w, h, true))
    return;
  auto* texture = new cocos2d::CCTexture2D();
  const bool made = texture->initWithImageTakingData(&image);
  // Comes before the check, so a texture that failed to initialise is freed as well.
  texture->autorelease();
  if (!made) return;
  const float inverse = 1.f / m_fScale;
  if (m_nMode == kCopyOnceWithPlain) {
    cocos2d::CCSprite* plain = cocos2d::CCSprite::createWithTexture(texture);
    plain->setScale(inverse);
    plain->setAnchorPoint(cocos2d::CCPoint(0, 0));
    plain->setPosition(cocos2d::CCPoint(0, 0));
    // Drawn beneath the filtered sprite at 0, from the same texture.
    addChild(plain, -1);
  }
  auto* filtered = cocos2d::extension::CCFilteredSpriteWithMulti::createWithTexture(texture);
  if (filtered) {
    filtered->setFilters(m_pFilters);
    filtered->setScale(inverse);
    filtered->setAnchorPoint(cocos2d::CCPoint(0, 0));
    filtered->setPosition(cocos2d::CCPoint(0, 0));
    addChild(filtered, 0);
  }
  // Lets a fade run on this node reach the sprites.
  setCascadeOpacityEnabled(true);
  // The same show action object is reused for each copy, so it must be stopped before it runs
  // again.
  stopAllActions();
  if (m_pShowAction) runAction(m_pShowAction);
}

void LMFrameFilterNode::removeFromOwner() {
  if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(getParent())) {
    // A widget keeps plain nodes apart from its child widgets, so they leave through removeNode.
    // This may drop the last reference, so nothing may touch the node afterwards.
    widget->removeNode(this);
  } else if (getParent()) {
    removeFromParent();
  }
}

void LMFrameFilterNode::removeAnimated() {
  // A null action, or one without a finite duration, gives null here; a sequence could not wait
  // for its end.
  auto* hide = dynamic_cast<cocos2d::CCFiniteTimeAction*>(m_pHideAction);
  if (!hide) {
    removeFromOwner();
    return;
  }
  // A show action still running would work against the hide action.
  stopAllActions();
  runAction(cocos2d::CCSequence::create(
      hide, cocos2d::CCCallFuncN::create(this, callfuncN_selector(LMFrameFilterNode::onHideDone)), nullptr));
}

void LMFrameFilterNode::onHideDone(cocos2d::CCNode* pNode) {
  (void)pNode;
  removeFromOwner();
}
