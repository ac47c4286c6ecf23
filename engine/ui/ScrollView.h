// A scroll view: a clipping layout whose children live in an inner container that the
// user drags, flings (it keeps moving and slows down) and wheels, with optional bounce past
// the edges. Presses that start on a child widget still reach it; once the pointer moves
// farther than a few points, the child's press is cancelled and the view scrolls instead.
// Scrolling is timed by engine time through the view's update slot.
#pragma once

#include <vector>

#include "engine/ui/Layout.h"

namespace cocos2d {
namespace ui {

enum SCROLLVIEW_DIR {
  SCROLLVIEW_DIR_NONE = 0,
  SCROLLVIEW_DIR_VERTICAL = 1,
  SCROLLVIEW_DIR_HORIZONTAL = 2,
  SCROLLVIEW_DIR_BOTH = 3,
};

enum ScrollviewEventType {
  SCROLLVIEW_EVENT_SCROLL_TO_TOP = 0,
  SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM,
  SCROLLVIEW_EVENT_SCROLL_TO_LEFT,
  SCROLLVIEW_EVENT_SCROLL_TO_RIGHT,
  SCROLLVIEW_EVENT_SCROLLING,
  SCROLLVIEW_EVENT_BOUNCE_TOP,
  SCROLLVIEW_EVENT_BOUNCE_BOTTOM,
  SCROLLVIEW_EVENT_BOUNCE_LEFT,
  SCROLLVIEW_EVENT_BOUNCE_RIGHT,
};
typedef void (CCObject::*SEL_ScrollViewEvent)(CCObject*, ScrollviewEventType);
#define scrollvieweventselector(_SELECTOR) static_cast<cocos2d::ui::SEL_ScrollViewEvent>(&_SELECTOR)

// The scrolling operations every scrolling widget offers.
class UIScrollInterface {
public:
  virtual ~UIScrollInterface() = default;

protected:
  virtual void handlePressLogic(const CCPoint& touchPoint) = 0;
  virtual void handleMoveLogic(const CCPoint& touchPoint) = 0;
  virtual void handleReleaseLogic(const CCPoint& touchPoint) = 0;
  virtual void interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) = 0;
};

class ScrollView : public Layout, public UIScrollInterface {
public:
  static ScrollView* create();
  ScrollView();
  ~ScrollView() override;

  bool init() override;
  void onEnter() override;

  void setDirection(SCROLLVIEW_DIR direction) { m_eDirection = direction; }
  SCROLLVIEW_DIR getDirection() const { return m_eDirection; }
  Layout* getInnerContainer() const { return m_pInnerContainer; }
  // At least the view's size.
  virtual void setInnerContainerSize(const CCSize& size);
  const CCSize& getInnerContainerSize() const;
  void setBounceEnabled(bool enabled) { m_bBounceEnabled = enabled; }
  bool isBounceEnabled() const { return m_bBounceEnabled; }
  void setInertiaScrollEnabled(bool enabled) { m_bInertiaScrollEnabled = enabled; }
  bool isInertiaScrollEnabled() const { return m_bInertiaScrollEnabled; }
  void addEventListenerScrollView(CCObject* target, SEL_ScrollViewEvent selector);

  // Animated over `time` seconds (eased out when `attenuated`).
  void scrollToTop(float time, bool attenuated);
  void scrollToBottom(float time, bool attenuated);
  void scrollToLeft(float time, bool attenuated);
  void scrollToRight(float time, bool attenuated);
  // 0: the top (left), 100: the bottom (right).
  void scrollToPercentVertical(float percent, float time, bool attenuated);
  void scrollToPercentHorizontal(float percent, float time, bool attenuated);
  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  // Moves the content by `distance` along the direction (positive: towards the bottom or
  // the right end), within the edges (an addition of this engine build).
  virtual void scroll(float distance);
  // Moves the content by the offset (x positive: towards the left end shown, y positive:
  // towards the bottom end), along the view's direction and within the edges; true when it
  // moved.
  bool scrollChildren(float touchOffsetX, float touchOffsetY);
  bool isAutoScrolling() const { return m_bAutoScroll; }
  // A press, move, release or cancel on a child drives the view like one on the view itself;
  // a hover leaves it alone.
  void checkChildInfo(int handleState, Widget* sender, const CCPoint& touchPoint) override;

  // The inner container places the children, so its layout type is the one set here.
  void setLayoutType(LayoutType type) override;
  LayoutType getLayoutType() const override;

  // Children go into the inner container.
  void addChild(CCNode* child) override;
  void addChild(CCNode* child, int zOrder) override;
  void addChild(CCNode* child, int zOrder, int tag) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void removeChild(CCNode* child, bool cleanup) override;
  using Layout::removeChild;
  CCArray* getInnerChildren() const;
  Widget* getChildByName(const char* name) override;

  bool onTouchBegan(CCTouch* touch, CCEvent* event) override;
  void onTouchMoved(CCTouch* touch, CCEvent* event) override;
  void onTouchEnded(CCTouch* touch, CCEvent* event, int button) override;
  using Widget::onTouchEnded;
  void onTouchCancelled(CCTouch* touch, CCEvent* event) override;
  // One wheel step: a fixed distance towards the side the step points to.
  bool onTouchWheel(const CCPoint& first, const CCPoint& second) override;
  void update(float dt) override;
  std::string getDescription() const override { return "ScrollView"; }

  // Points the pointer must move before a child's press turns into scrolling.
  static constexpr float kChildFocusCancelOffset = 5.f;
  // Distance of one wheel step.
  static constexpr float kWheelStep = 40.f;

protected:
  void handlePressLogic(const CCPoint& touchPoint) override;
  void handleMoveLogic(const CCPoint& touchPoint) override;
  void handleReleaseLogic(const CCPoint& touchPoint) override;
  void interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) override;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;
  void copyClonedWidgetChildren(Widget* model) override;
  void reportScrollEvent(ScrollviewEventType type);

  // The lowest and highest inner-container positions (content inside the view).
  CCPoint minPosition() const;
  CCPoint maxPosition() const;
  // Moves the content, clamped to the edges unless bouncing is on and `free` is set.
  void moveInnerTo(CCPoint position, bool free);
  void startAutoScroll(const CCPoint& destination, float time, bool attenuated);
  // Called before every scroll or jump: a view whose content waits to be laid out lays it out
  // first, so the destination is measured on the content as it will be shown.
  virtual void layoutBeforeScrolling() {}
  void stopAutoScroll();

  Layout* m_pInnerContainer = nullptr;  // a child
  SCROLLVIEW_DIR m_eDirection = SCROLLVIEW_DIR_VERTICAL;
  bool m_bBounceEnabled = false;
  bool m_bInertiaScrollEnabled = true;
  bool m_bPressed = false;
  CCPoint m_touchBeganPoint, m_touchMovedPoint, m_touchEndedPoint, m_touchLastPoint;
  // Recent pointer samples for the release speed: (engine time, point).
  std::vector<std::pair<double, CCPoint>> m_slide;

  // Automatic movement: to a destination over a time, or a fling that slows down.
  bool m_bAutoScroll = false;
  bool m_bFling = false;
  CCPoint m_autoStart, m_autoDestination;
  float m_fAutoTime = 0.f, m_fAutoElapsed = 0.f;
  bool m_bAutoAttenuated = false;
  CCPoint m_flingVelocity;

  CCObject* m_pEventListener = nullptr;
  SEL_ScrollViewEvent m_pfnEventSelector = nullptr;
};

}  // namespace ui
}  // namespace cocos2d
