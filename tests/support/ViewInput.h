// Pointer input through the engine's GL view as a window hands it over: the window point (y
// down, through the view's port and scale) of a point of a node, and a left click there; and
// where a widget lies in the scene's own (world) coordinates.
#pragma once

#include "engine/core/director/CCEGLView.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/tree/CCNode.h"
#include "engine/ui/Widget.h"

namespace viewinput {

inline cocos2d::CCPoint WindowPoint(cocos2d::CCNode* node, float x, float y) {
  const cocos2d::CCPoint at = node->convertToWorldSpace(cocos2d::CCPoint(x, y));
  const cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  const cocos2d::CCRect& port = view->getViewPortRect();
  return cocos2d::CCPoint(port.origin.x + at.x * view->getScaleX(),
                          view->getFrameSize().height - (port.origin.y + at.y * view->getScaleY()));
}

// The window point of a fraction of the widget (0.5, 0.5: its middle).
inline cocos2d::CCPoint PointOf(cocos2d::ui::Widget* widget, float fx = 0.5f, float fy = 0.5f) {
  const cocos2d::CCSize size = widget->getSize();
  return WindowPoint(widget, size.width * fx, size.height * fy);
}

// The widget's box in world coordinates (y up, the scene's units).
inline cocos2d::CCRect WorldBox(cocos2d::ui::Widget* widget) {
  const cocos2d::CCPoint low = widget->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  const cocos2d::CCPoint high =
      widget->convertToWorldSpace(cocos2d::CCPoint(widget->getSize().width, widget->getSize().height));
  return cocos2d::CCRect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// The left button pressed and released at the window point.
inline void ClickAt(const cocos2d::CCPoint& at) {
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  view->handleMouseDown(cocos2d::kCCMouseButtonLeft, at.x, at.y);
  view->handleMouseUp(cocos2d::kCCMouseButtonLeft, at.x, at.y);
}

}  // namespace viewinput
