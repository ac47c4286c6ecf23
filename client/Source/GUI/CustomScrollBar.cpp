// Scroll bars and translucent borders of the desktop scroll views.
#include "Source/GUI/CustomScrollBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCTexture2D.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace lmgui {

namespace {
// Keeps a scroll bar in step with a view's content and builds the faded borders laid over a view's
// ends. The bar measures the container's position as a ratio, sizes and places the thumb from it,
// and sorts presses into thumb, page or miss. The view turns thumb distances back into content
// distances with contentPerThumb(). For the borders, due() must be asked first; capture() then
// reads the screen, fades the rows and adds the result as a sprite.
const float kChannelGlobalZ = 1000000.f;
const float kThumbGlobalZ = 1000001.f;
const float kBorderGlobalZ = 1000002.f;
const int kBarZ = -1;
const int kBorderZ = 100;

// Nine-slice sprites and widgets have size setters of their own, so the node's real type decides
// which is called.
void setNodeSize(CCNode* node, const CCSize& size) {
  if (CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(node))
    s9->setPreferredSize(size);
  else if (Widget* w = dynamic_cast<Widget*>(node))
    w->setSize(size);
  else
    node->setContentSize(size);
}

CCSize nodeSize(CCNode* node) {
  if (Widget* w = dynamic_cast<Widget*>(node)) return w->getSize();
  return node->getContentSize();
}
}  // namespace

void ScrollBar::set(Layout* view, CCNode* newThumb, CCNode* newChannel, int ox, int oy, float factor, bool globalZ) {
  offsetX = ox;
  offsetY = oy;
  lengthFactor = factor;
  // The offsets and factor are stored even without a new thumb, in which case the present thumb
  // and channel stay.
  if (!newThumb) return;
  const CCSize v = view->getSize();
  if (newChannel) {
    if (channel) view->Layout::removeChild(channel, true);
    channel = newChannel;
    channel->setVisible(true);
    channel->setAnchorPoint(CCPoint(0.f, 0.5f));
    channel->setPosition(CCPoint(v.width - nodeSize(channel).width + ox, v.height * 0.5f + oy));
    setNodeSize(channel, CCSize(nodeSize(channel).width, factor * v.height));
    // The qualified call bypasses the view's own addChild(), so the bar becomes a direct child
    // instead of going where the view puts its items.
    view->Layout::addChild(channel, kBarZ, -1);
    if (globalZ) channel->setGlobalZOrder(kChannelGlobalZ);
  }
  if (thumb) view->Layout::removeChild(thumb, true);
  thumb = newThumb;
  // The channel has to be in place first, because the thumb takes its width. A null new channel
  // keeps the earlier one.
  if (channel) setNodeSize(thumb, CCSize(nodeSize(channel).width, nodeSize(thumb).height));
  thumb->setVisible(true);
  // With this anchor the thumb's position is its lower left corner, which update(), thumbHit() and
  // the drag offset rely on.
  thumb->setAnchorPoint(CCPointZero);
  thumb->setPosition(CCPoint(v.width - nodeSize(thumb).width + ox, v.height - nodeSize(thumb).height + oy));
  view->Layout::addChild(thumb, kBarZ, -1);
  if (globalZ) thumb->setGlobalZOrder(kThumbGlobalZ);
}

void ScrollBar::remove(Layout* view) {
  if (channel) view->Layout::removeChild(channel, true);
  if (thumb) view->Layout::removeChild(thumb, true);
  channel = thumb = nullptr;
  dragging = false;
}

float ScrollBar::thumbLength() const { return thumb ? nodeSize(thumb).height : 0.f; }
float ScrollBar::thumbWidth() const { return thumb ? nodeSize(thumb).width : 0.f; }

void ScrollBar::update(const CCSize& v, Layout* inner, SCROLLVIEW_DIR direction) {
  const CCSize in = inner->getSize();
  measured = direction;
  if (direction == SCROLLVIEW_DIR_HORIZONTAL) {
    // Both terms are negative while scrolling: x -150 with a view of 100 and content of 400 gives
    // 0.5. A horizontal view gets its ratio only; the thumb is not moved.
    ratio = v.width < in.width ? inner->getPositionX() / (v.width - in.width) : 0.f;
    return;
  }
  // The content's position is tracked with or without a bar, so that resizes keep it; content
  // that does not scroll shows its top.
  const bool scrollable = v.height < in.height;
  ratio = scrollable ? inner->getPositionY() / (v.height - in.height) : 1.f;
  if (!thumb) return;
  thumb->setVisible(scrollable);
  if (channel) channel->setVisible(scrollable);
  if (!scrollable) return;
  const float track = lengthFactor * v.height;
  // The thumb covers the same share of the track as the view does of the content, but at least a
  // fifth so that it can still be grabbed. A track of 100 gives 25 for content four times the
  // view, and 20 instead of 10 for ten times.
  const float length = std::max(track * v.height / in.height, track / 5.f);
  setNodeSize(thumb, CCSize(nodeSize(thumb).width, length));
  // The track is centred on the view. For a view of 100, factor 0.8 and a thumb of 20, it starts
  // at y 10, and ratio 1 puts the thumb at 70, its top at the track's end.
  thumb->setPositionY(v.height * 0.5f - track * 0.5f + offsetY + (track - length) * ratio);
}

bool ScrollBar::thumbHit(const CCPoint& p) const {
  if (!thumb) return false;
  const CCSize s = nodeSize(thumb);
  const CCPoint o = thumb->getPosition();
  return CCRect(o.x - 2, o.y - 2, s.width + 4, s.height + 4).containsPoint(p);
}

// Tests a strip along the view's right edge over its full height, as wide as the thumb plus 2 on
// either side, not the channel's own rectangle.
bool ScrollBar::channelHit(const CCPoint& p, const CCSize& v) const {
  if (!channel) return false;
  const float w = thumbWidth();
  return CCRect(v.width - w - 2, 0, w + 4, v.height).containsPoint(p);
}

ScrollBar::Press ScrollBar::pressAt(const CCPoint& p, const CCSize& view, bool visibleOnly) {
  // The thumb is tested first because it lies within the channel's strip and would otherwise count
  // as a page click.
  if (thumb && (!visibleOnly || thumb->isVisible()) && thumbHit(p)) {
    dragging = true;
    dragOffset = p - thumb->getPosition();
    return kThumb;
  }
  if (channel && (!visibleOnly || channel->isVisible()) && channelHit(p, view))
    return thumb && thumb->getPositionY() > p.y ? kPageDown : kPageUp;
  return kMissed;
}

// Content distance for one unit of thumb travel: a view of 100, a thumb of 25 and content of 400
// give 300 / 75 = 4.
float ScrollBar::contentPerThumb(float viewLength, float innerLength) const {
  const float free = viewLength - thumbLength();
  // A thumb as long as its track moves nothing: the content moves as given.
  return free > 0.f ? (innerLength - viewLength) / free : 1.f;
}

// --- translucent borders

void TranslucentBorder::setBottom(float fraction) {
  // A value outside 0 to 1 is ignored and the former one kept.
  if (fraction >= 0.f && fraction <= 1.f) bottom = fraction;
  dirty = true;
}

void TranslucentBorder::setTop(float start) {
  if (start >= 0.f && start <= 1.f) top = start;
  dirty = true;
}

// Also drops the present sprite when borders are off or the content fits. The dirty flag is left
// alone, so a capture that is pending waits until the view can scroll.
bool TranslucentBorder::due(Layout* view, bool scrollable) {
  if ((!enabled || !scrollable) && sprite) {
    view->Layout::removeChild(sprite, true);
    sprite = nullptr;
  }
  return enabled && dirty && scrollable;
}

// Writes only the alpha byte, opaque at both ends and clear between. With 100 rows and b 0.2, row
// 0 gets 255, row 10 gets 127 and row 20 gets 0. Limits of b 0 and t 1 never enter their branches,
// so neither divides by zero.
void TranslucentBorder::fadeRows(std::vector<unsigned char>& rgba, int w, int h, float b, float t) {
  for (int i = 0; i < h; ++i) {
    const float at = static_cast<float>(i) / static_cast<float>(h);
    int alpha = 0;
    if (at < b)
      alpha = static_cast<int>(255.f - static_cast<float>(i) * 255.f / (b * static_cast<float>(h)));
    else if (at > t)
      alpha = static_cast<int>(255.f - static_cast<float>(h - i) * 255.f / ((1.f - t) * static_cast<float>(h)));
    alpha = std::max(0, std::min(255, alpha));
    for (int x = 0; x < w; ++x) rgba[(static_cast<size_t>(i) * w + x) * 4 + 3] = static_cast<unsigned char>(alpha);
  }
}

void TranslucentBorder::capture(Layout* view) {
  // Cleared before anything can fail, so an unsuccessful capture is not repeated every frame.
  dirty = false;
  const CCPoint origin = view->convertToWorldSpace(CCPointZero);
  const CCSize size = view->getSize();
  // The picture is 2 units taller than the view and the sprite sits 1 lower, so it reaches past
  // both edges.
  const CCPoint corner = view->convertToWorldSpace(CCPoint(size.width, size.height + 2.f));
  const int x = static_cast<int>(origin.x), y = static_cast<int>(origin.y);
  const int w = static_cast<int>(corner.x - origin.x), h = static_cast<int>(corner.y - origin.y);
  const CCSize win = CCDirector::sharedDirector()->getWinSize();
  if (w <= 0 || h <= 0 || !CCRect(0, 0, win.width, win.height).intersectsRect(CCRect(x, y, w, h))) return;
  if (sprite) {
    view->Layout::removeChild(sprite, true);
    sprite = nullptr;
  }
  if (!CCEGLView::sharedOpenGLView()->readPixels(x, y, w, h, &pixels)) return;
  fadeRows(pixels, w, h, bottom, top);
  // The image holds the top row first.
  const size_t stride = static_cast<size_t>(w) * 4;
  // Rows were faded bottom first, so the flip has to follow fadeRows(). With an odd height the
  // middle row stays in place.
  for (int i = 0; i < h / 2; ++i)
    std::swap_ranges(&pixels[static_cast<size_t>(i) * stride], &pixels[static_cast<size_t>(i + 1) * stride],
                     &pixels[static_cast<size_t>(h - 1 - i) * stride]);
  CCImage picture;
  if (!picture.initWithRawData(pixels.data(), pixels.size(), w, h, true)) return;
  CCTexture2D* texture = new CCTexture2D();
  if (texture->initWithImage(&picture)) {
    sprite = CCSprite::createWithTexture(texture);
    sprite->setPosition(CCPoint(0.f, -1.f));
    sprite->setAnchorPoint(CCPointZero);
    // The pixels were measured in world units; the scale brings them back to the view's own, 2 for
    // a view 200 wide that covers 100.
    sprite->setScale(size.width / static_cast<float>(w));
    view->Layout::addChild(sprite, kBorderZ, -1);
    sprite->setGlobalZOrder(kBorderGlobalZ);
  }
  // Gives up the reference from new; the sprite holds its own, and after a failed init this frees
  // the texture.
  texture->release();
}

}  // namespace lmgui
