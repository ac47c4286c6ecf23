// Pointer input through the engine's GL view as a window hands it over: the window point (y
// down, through the view's port and scale) of a point of a node, a press, release, move, wheel
// turn and left click there; and where a widget lies in the scene's own (world) coordinates,
// and whether one box lies within another.
//
// A window reports a press, a wheel turn and a move with no button held only where the pointer
// is over it: a point outside the view's frame fails the test (naming what was aimed at) and
// reaches no widget. With a button held the window keeps the pointer, so a drag may move and
// release beyond its edges.
#pragma once

#include <gtest/gtest.h>

#include <string>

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

// The world point a node stands on: where its position puts its anchor point, as drawn.
inline cocos2d::CCPoint DrawnAt(cocos2d::CCNode* node) {
  return node->convertToWorldSpace(node->getAnchorPointInPoints());
}

// The world box a plain node (an effect, a sprite) is drawn in.
inline cocos2d::CCRect NodeWorldBox(cocos2d::CCNode* node) {
  const cocos2d::CCSize& size = node->getContentSize();
  return cocos2d::CCRectApplyAffineTransform(cocos2d::CCRect(0, 0, size.width, size.height),
                                             node->nodeToWorldTransform());
}

// True when the inner box lies within the outer one (half a unit of rounding allowed).
inline ::testing::AssertionResult Within(const cocos2d::CCRect& inner, const cocos2d::CCRect& outer) {
  if (inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
      inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << inner.getMinX() << "," << inner.getMinY() << ")-(" << inner.getMaxX()
                                       << "," << inner.getMaxY() << ") leaves (" << outer.getMinX() << ","
                                       << outer.getMinY() << ")-(" << outer.getMaxX() << "," << outer.getMaxY() << ")";
}

// Whether the window point lies in the view's frame, the failure naming `what` (the widget or
// gesture aimed at), the point and the frame.
inline ::testing::AssertionResult InFrame(const cocos2d::CCPoint& at, const std::string& what = std::string()) {
  const cocos2d::CCSize frame = cocos2d::CCEGLView::sharedOpenGLView()->getFrameSize();
  if (at.x >= 0 && at.y >= 0 && at.x < frame.width && at.y < frame.height) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << (what.empty() ? std::string("the pointer") : what)
                                       << " lies outside the window: at (" << at.x << ", " << at.y << ") of a "
                                       << frame.width << " x " << frame.height << " frame";
}
// What a widget is called in a failure: its name, or its kind when it has none.
inline std::string NameOf(cocos2d::ui::Widget* widget) {
  if (!widget) return "no widget";
  return widget->getName().empty() ? std::string("an unnamed ") + widget->getDescription() : widget->getName();
}

// A button pressed at the window point, which must lie in the frame.
inline void Press(const cocos2d::CCPoint& at, const std::string& what = std::string(),
                  int button = cocos2d::kCCMouseButtonLeft) {
  ASSERT_TRUE(InFrame(at, what)) << " (press)";
  cocos2d::CCEGLView::sharedOpenGLView()->handleMouseDown(button, at.x, at.y);
}
// The button released at the window point: in the frame, or anywhere while a button is held.
inline void Release(const cocos2d::CCPoint& at, const std::string& what = std::string(),
                    int button = cocos2d::kCCMouseButtonLeft) {
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  if (!view->isMouseDown()) {
    ASSERT_TRUE(InFrame(at, what)) << " (release with no button held)";
  }
  view->handleMouseUp(button, at.x, at.y);
}
// The pointer moved to the window point: in the frame, or anywhere while a button is held.
inline void Move(const cocos2d::CCPoint& at, const std::string& what = std::string()) {
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  if (!view->isMouseDown()) {
    ASSERT_TRUE(InFrame(at, what)) << " (move with no button held)";
  }
  view->handleMouseMove(at.x, at.y);
}
// A wheel turn over the window point, which must lie in the frame.
inline void Wheel(float delta, const cocos2d::CCPoint& at, const std::string& what = std::string()) {
  ASSERT_TRUE(InFrame(at, what)) << " (wheel)";
  cocos2d::CCEGLView::sharedOpenGLView()->handleMouseWheel(delta, at.x, at.y);
}

// The button pressed and released at the window point, which must lie in the frame.
inline void ClickAt(const cocos2d::CCPoint& at, const std::string& what = std::string(),
                    int button = cocos2d::kCCMouseButtonLeft) {
  ASSERT_TRUE(InFrame(at, what)) << " (click)";
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  view->handleMouseDown(button, at.x, at.y);
  view->handleMouseUp(button, at.x, at.y);
}
// A click at a fraction of the widget (0.5, 0.5: its middle), the failure naming it.
inline void ClickOn(cocos2d::ui::Widget* widget, float fx = 0.5f, float fy = 0.5f,
                    int button = cocos2d::kCCMouseButtonLeft) {
  ASSERT_NE(widget, nullptr);
  ClickAt(PointOf(widget, fx, fy), NameOf(widget), button);
}
// The pointer moved over a fraction of the widget.
inline void MoveOnto(cocos2d::ui::Widget* widget, float fx = 0.5f, float fy = 0.5f) {
  ASSERT_NE(widget, nullptr);
  Move(PointOf(widget, fx, fy), NameOf(widget));
}

}  // namespace viewinput
