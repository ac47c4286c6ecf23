// What the program's desktop scroll views share: a scroll bar over the view's right edge (a
// thumb on a channel) that shows where the content stands, and the translucent borders, a
// snapshot of what was drawn behind the view laid over it so that the content fades out
// towards the lower and upper edges.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace cocos2d {
class CCSprite;
}

namespace lmgui {

class ScrollBar {
public:
  // Stores the offsets and factor; with a thumb, puts the channel and the thumb over the
  // view's right edge (global z-orders 1000000 and 1000001 when `globalZ`).
  void set(cocos2d::ui::Layout* view, cocos2d::CCNode* thumb, cocos2d::CCNode* channel, int offsetX, int offsetY,
           float lengthFactor, bool globalZ);
  void remove(cocos2d::ui::Layout* view);
  // Sizes and places the thumb for the content's position and updates the ratio.
  void update(const cocos2d::CCSize& view, cocos2d::ui::Layout* inner, cocos2d::ui::SCROLLVIEW_DIR direction);
  // The thumb's rectangle grown by 2 on every side holds the point (view space).
  bool thumbHit(const cocos2d::CCPoint& point) const;
  // The strip of the channel along the right edge holds the point.
  bool channelHit(const cocos2d::CCPoint& point, const cocos2d::CCSize& view) const;
  // What a press at the point (view space) does: grab the thumb (dragging starts, the drag
  // offset is kept), page down (the thumb above the point) or up on the channel, or nothing.
  // With `visibleOnly`, a hidden thumb or channel takes no press.
  enum Press { kMissed, kThumb, kPageDown, kPageUp };
  Press pressAt(const cocos2d::CCPoint& point, const cocos2d::CCSize& view, bool visibleOnly);
  // Converts a thumb distance into a content distance: (inner - view) / (view - thumb) along
  // the length; 1 when the thumb fills its track.
  float contentPerThumb(float viewLength, float innerLength) const;
  float thumbLength() const;
  float thumbWidth() const;

  cocos2d::CCNode* thumb = nullptr;    // a child of the view
  cocos2d::CCNode* channel = nullptr;  // a child of the view
  int offsetX = 0;
  int offsetY = 0;
  float lengthFactor = 1.f;
  float ratio = 0.f;  // 1: the top shown, 0: the bottom (horizontal: 0 the left end)
  // The direction `ratio` was last measured along (none yet): a resize before a measure along
  // the view's direction keeps the content where it is.
  cocos2d::ui::SCROLLVIEW_DIR measured = cocos2d::ui::SCROLLVIEW_DIR_NONE;
  bool dragging = false;
  cocos2d::CCPoint dragOffset;
};

class TranslucentBorder {
public:
  // Stored when within [0, 1]; a new snapshot is due either way.
  void setBottom(float fraction);
  void setTop(float start);
  // Before the view draws: drops the snapshot when it is not wanted; true when a new one is
  // due (the view then flushes its batched drawing and calls capture).
  bool due(cocos2d::ui::Layout* view, bool scrollable);
  // Takes the snapshot of the view's screen rectangle when it lies at least in part in the
  // window (clears the dirty flag either way).
  void capture(cocos2d::ui::Layout* view);
  // Replaces the alpha of the w x h rows (bottom row first): opaque at the edges, fading to
  // transparent at b x h from the bottom and from t x h upwards.
  static void fadeRows(std::vector<unsigned char>& rgba, int w, int h, float b, float t);

  cocos2d::CCSprite* sprite = nullptr;  // a child of the view
  // The pixels read back, kept between snapshots: a fresh buffer of this size costs more in
  // page faults than its reading and fading together.
  std::vector<unsigned char> pixels;
  float bottom = 0.1f;
  float top = 0.9f;
  bool dirty = true;
  bool enabled = false;
};

}  // namespace lmgui
