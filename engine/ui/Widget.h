// The GUI widget base: a coloured node with a size, touch handling that reports event
// kinds to a listener, press and hover states with hooks for subclasses, sizes and
// positions relative to the parent, layout parameters, and cloning that keeps the class.
// Where children stand: a widget's children (child widgets, plain nodes and extra nodes)
// count their positions from its anchor point, a panel's (Layout and its kinds) from its
// lower-left corner; the widget's own renderers fill its box from the corner. Drawing, hit
// tests, clipping, bounding boxes and space conversions all follow the child's transform, so
// a place read back in world units is the drawn one; a position itself (getPosition) is in
// the parent's child space (see getChildSpaceCorner).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/tree/CCNodeRGBA.h"

namespace cocos2d {

class CCEvent;
class CCTouch;

namespace ui {

class LayoutParameter;

// Touch event kinds reported to a widget's listener.
// What a container hears through checkChildInfo about the input on one of its children.
// The engine sends press, move, release and cancel; hover comes from the program's widgets.
enum TouchHandleState {
  TOUCH_HANDLE_PRESS = 0,
  TOUCH_HANDLE_MOVE = 1,
  TOUCH_HANDLE_RELEASE = 2,
  TOUCH_HANDLE_CANCEL = 3,
  TOUCH_HANDLE_HOVER = 4,
};

enum TouchEventType {
  TOUCH_EVENT_BEGAN = 0,
  TOUCH_EVENT_MOVED = 1,
  TOUCH_EVENT_ENDED = 2,           // a click: released on the widget
  TOUCH_EVENT_CANCELED = 3,        // released off the widget
  TOUCH_EVENT_RIGHT_RELEASED = 4,  // the right button released on the widget
  TOUCH_EVENT_CANCEL = 5,          // the press was cancelled by the system
  TOUCH_EVENT_HOVER_IN = 6,
  TOUCH_EVENT_HOVER_OUT = 7,
  TOUCH_EVENT_DOUBLE_CLICK = 8,  // a second click at the same place within 0.3 s
};

typedef void (CCObject::*SEL_TouchEvent)(CCObject*, TouchEventType);
#define toucheventselector(_SELECTOR) static_cast<cocos2d::ui::SEL_TouchEvent>(&_SELECTOR)

enum SizeType {
  SIZE_ABSOLUTE = 0,
  SIZE_PERCENT = 1,
  SIZE_WIDTH_PERCENT = 3,   // width follows the parent, height stays
  SIZE_HEIGHT_PERCENT = 4,  // height follows the parent, width stays
};

enum PositionType {
  POSITION_ABSOLUTE = 0,
  POSITION_PERCENT = 1,
};

enum BrightStyle {
  BRIGHT_NONE = -1,
  BRIGHT_NORMAL,
  BRIGHT_HIGHLIGHT,
};

enum LayoutParameterType {
  LAYOUT_PARAMETER_NONE = 0,
  LAYOUT_PARAMETER_LINEAR,
  LAYOUT_PARAMETER_RELATIVE,
};

class Widget : public CCNodeRGBA {
public:
  static Widget* create();
  Widget();
  ~Widget() override;

  bool init() override;

  // --- states
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return m_bEnabled; }
  // A bright widget shows its normal or highlighted look, a dark one the disabled look.
  void setBright(bool bright);
  bool isBright() const { return m_bBright; }
  void setBrightStyle(BrightStyle style);
  BrightStyle getBrightStyle() const { return m_eBrightStyle; }
  virtual void setTouchEnabled(bool enabled) { m_bTouchEnabled = enabled; }
  bool isTouchEnabled() const { return m_bTouchEnabled; }
  void setFocused(bool focused);
  bool isFocused() const { return m_bFocused; }
  // Whether the last press hit this widget.
  bool isHitted() const { return m_bHitted; }
  bool isHovered() const { return m_bHovered; }

  // --- flags of this engine build
  // A flagged widget is not drawn by its parent's walk: the walk only records the parent's
  // transform and marks it pending; visitDelayed draws it later (visible and pending) with
  // that transform and clears the mark.
  void setDelayDraw(bool delay) { m_bDelayDraw = delay; }
  bool isDelayDraw() const { return m_bDelayDraw; }
  bool isDelayDrawPending() const { return m_bDelayPending; }
  const CCAffineTransform& getDelayedParentTransform() const { return m_delayParentTransform; }
  void visitDelayed();
  // The widget itself takes no touch; its children still do.
  void setTouchChildrenOnly(bool only) { m_bTouchChildrenOnly = only; }
  bool isTouchChildrenOnly() const { return m_bTouchChildrenOnly; }
  // Keeps the widget at its pixel size when the window is scaled: drawn at the scale
  // 1 / the window's resize scale.
  void setResizeCompensation(bool compensate) { m_bResizeCompensation = compensate; }
  bool isResizeCompensation() const { return m_bResizeCompensation; }
  // True for every widget: the wheel passes through it to those below. A widget whose flag
  // is false receives wheel steps from the touch group.
  void setWheelPassThrough(bool passThrough) { m_bWheelPassThrough = passThrough; }
  bool isWheelPassThrough() const { return m_bWheelPassThrough; }
  // Ignored by hit tests, hover and wheel, with its whole subtree.
  void setIgnoreInput(bool ignore) { m_bIgnoreInput = ignore; }
  bool isIgnoreInput() const { return m_bIgnoreInput; }

  // --- size and position
  virtual void setSize(const CCSize& size);
  const CCSize& getSize() const { return m_size; }
  const CCSize& getCustomSize() const { return m_customSize; }
  void setSizePercent(const CCPoint& percent);
  const CCPoint& getSizePercent() const { return m_sizePercent; }
  void setSizeType(SizeType type) { m_eSizeType = type; }
  SizeType getSizeType() const { return m_eSizeType; }
  // When set, the widget's size is its content's (a picture's or a text's) and not the one
  // given; off, the given size wins.
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return m_bIgnoreSize; }
  void setPosition(const CCPoint& position) override;
  using CCNode::setPosition;
  void setPositionPercent(const CCPoint& percent);
  const CCPoint& getPositionPercent() const { return m_positionPercent; }
  void setPositionType(PositionType type) { m_ePositionType = type; }
  PositionType getPositionType() const { return m_ePositionType; }
  // Sizes and positions given in percent follow the parent's size.
  void updateSizeAndPosition();
  void updateSizeAndPosition(const CCSize& parentSize);
  float getLeftInParent() const;
  float getBottomInParent() const;
  float getRightInParent() const;
  float getTopInParent() const;
  CCSize getContentSizeOf() const { return m_size; }

  // --- hit testing
  // Whether the world point lies in the widget's size (edges included).
  virtual bool hitTest(const CCPoint& worldPoint);
  // Containers that clip what lies outside them say so.
  virtual bool isClippingEnabled() const { return false; }
  // Whether every clipping ancestor contains the point.
  bool clippingParentAreaContainPoint(const CCPoint& worldPoint);
  // The nearest ancestor that is a widget, or null.
  Widget* getWidgetParent() const;

  // --- touch handling, called by the touch group
  virtual bool onTouchBegan(CCTouch* touch, CCEvent* event);
  virtual void onTouchMoved(CCTouch* touch, CCEvent* event);
  // `button` is kCCMouseButton...; the right button reports 4 instead of 2.
  virtual void onTouchEnded(CCTouch* touch, CCEvent* event, int button);
  void onTouchEnded(CCTouch* touch, CCEvent* event) { onTouchEnded(touch, event, 0); }
  virtual void onTouchCancelled(CCTouch* touch, CCEvent* event);
  // Whether the pointer is over the widget (enabled and touch-enabled, or already hovered).
  virtual bool onTouchHover(CCTouch* touch, CCEvent* event);
  // One wheel step from `first` towards `second`; true when used.
  virtual bool onTouchWheel(const CCPoint& first, const CCPoint& second);
  // The touch group's hover bookkeeping: 6 when the pointer enters, 7 when it leaves.
  void setHovered(bool hovered);
  // The widget's layer left the scene while the pointer was over it: the look goes back
  // without an event, since the listener may have gone before the scene.
  void resetHover();
  // A child tells its container about its input (TouchHandleState); containers that
  // scroll act on it, the others pass it up.
  virtual void checkChildInfo(int handleState, Widget* sender, const CCPoint& touchPoint);

  void addTouchEventListener(CCObject* target, SEL_TouchEvent selector);
  CCObject* getTouchEventTarget() const { return m_pTouchEventListener; }
  SEL_TouchEvent getTouchEventSelector() const { return m_pfnTouchEventSelector; }

  const CCPoint& getTouchStartPos() const { return m_touchStartPos; }
  const CCPoint& getTouchMovePos() const { return m_touchMovePos; }
  const CCPoint& getTouchEndPos() const { return m_touchEndPos; }

  // The number UI actions of a layout know this widget by.
  void setActionTag(int tag) { m_nActionTag = tag; }
  int getActionTag() const { return m_nActionTag; }

  // --- children
  // The first direct child widget with the name (virtual: containers look into their
  // inner parts).
  virtual Widget* getChildByName(const char* name);
  // The first widget with the name below this one, depth first, parents before children.
  Widget* getOffspringByName(const char* name);
  void setLayoutParameter(LayoutParameter* parameter);
  LayoutParameter* getLayoutParameter(LayoutParameterType type) const;

  // --- extra nodes: plain engine nodes (effect sprites and the like) shown as children of
  // the widget and kept apart from its child widgets; the widget holds a reference to each.
  // Like a child widget or a plain child, an extra node's position counts from the widget's
  // anchor point (see placesNodesFromAnchor). A node that already has a parent is refused.
  void addNode(CCNode* node) { addNode(node, node ? node->getZOrder() : 0, node ? node->getTag() : -1); }
  void addNode(CCNode* node, int zOrder) { addNode(node, zOrder, node ? node->getTag() : -1); }
  void addNode(CCNode* node, int zOrder, int tag);
  // Whether the widget's children (child widgets, plain children and extra nodes, not its
  // renderers) count their positions from its anchor point: a child at (0, 0) of a centred
  // picture, button or label lies on its middle, one at (-w/2, -h/2) on its lower-left corner.
  // False for a panel (Layout and its kinds): its children count from its lower-left corner.
  // Percent positions, hit tests and clipping use the same origin. The mark is the child's
  // (CCNode::isPlacedFromParentAnchor) and ends when it changes parent.
  virtual bool placesNodesFromAnchor() const { return true; }
  // Where the widget's lower-left corner lies in the space its children are placed in: (0, 0)
  // for a panel, minus the anchor point in points for any other widget. Its middle is this plus
  // half its size.
  CCPoint getChildSpaceCorner() const {
    return placesNodesFromAnchor() ? CCPoint(-m_obAnchorPointInPoints.x, -m_obAnchorPointInPoints.y) : CCPoint(0, 0);
  }
  // The first extra node with the tag, or null.
  CCNode* getNodeByTag(int tag) const;
  const std::vector<CCNode*>& getNodes() const { return m_nodes; }
  // Takes the node off the widget with cleanup (its actions and schedules end). An extra node
  // removed through the node tree (removeChild, removeFromParent) is let go the same way.
  void removeNode(CCNode* node);
  void removeNodeByTag(int tag);
  void removeAllNodes();

  // Removes the widget's children: child widgets and plain nodes added as children. The
  // widget's own renderers (its picture, title or bar) and its extra nodes stay: they are
  // not children to the program, and removeAllNodes takes the extra nodes.
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void removeChild(CCNode* child, bool cleanup) override;
  using CCNodeRGBA::removeChild;

  // --- cloning: the clone is made by createCloneInstance (a subclass returns its own
  // class), takes the common properties, the special ones (copySpecialProperties) and
  // clones of the child widgets.
  Widget* clone();
  virtual std::string getDescription() const { return "Widget"; }

  void setColor(const ccColor3B& color) override;
  void setOpacity(GLubyte opacity) override;
  void setFlipX(bool flipX);
  void setFlipY(bool flipY);
  bool isFlipX() const { return m_bFlipX; }
  bool isFlipY() const { return m_bFlipY; }

  void onEnter() override;
  void visit() override;

protected:
  // Set-up hooks: renderers are made once, at init.
  virtual void initRenderer() {}
  virtual void onSizeChanged();
  bool placesChildFromAnchor(const CCNode* child) const override {
    return placesNodesFromAnchor() && !isRenderer(child);
  }
  // Renderers: nodes the widget draws itself with, kept on the node tree below its children;
  // they count from the widget's lower-left corner.
  void addRenderer(CCNode* renderer, int zOrder);
  // Puts `fresh` in the place of `old` (either may be null) and returns it.
  CCNode* replaceRenderer(CCNode* old, CCNode* fresh, int zOrder);
  bool isRenderer(const CCNode* node) const;
  // Puts a renderer child at the widget's centre (null: nothing).
  void centreRenderer(CCNode* renderer) const;
  // The size the widget would have from its content; its size when it has none.
  virtual const CCSize& getContentSizeForAdapt() const { return m_size; }
  virtual void onPressStateChangedToNormal() {}
  virtual void onPressStateChangedToPressed() {}
  virtual void onPressStateChangedToDisabled() {}
  virtual void onStateChangedToHoverIn() {}
  virtual void onStateChangedToHoverOut() {}
  virtual void onStateChangedToPress() {}
  virtual void updateTextureColor() {}
  virtual void updateTextureOpacity() {}
  virtual void updateFlippedX() {}
  virtual void updateFlippedY() {}
  virtual Widget* createCloneInstance();
  virtual void copySpecialProperties(Widget* model) { (void)model; }
  virtual void copyClonedWidgetChildren(Widget* model);
  void copyProperties(Widget* model);
  // Reports an event kind to the listener.
  void reportTouchEvent(TouchEventType type);
  virtual void releaseUpEvent();
  virtual void cancelUpEvent();

  int m_nActionTag = 0;
  bool m_bEnabled = true;
  bool m_bBright = true;
  bool m_bTouchEnabled = false;
  bool m_bFocused = false;
  bool m_bHitted = false;
  bool m_bHovered = false;
  BrightStyle m_eBrightStyle = BRIGHT_NONE;
  bool m_bDelayDraw = false;
  bool m_bDelayPending = false;
  CCAffineTransform m_delayParentTransform = CCAffineTransformIdentity;
  bool m_bTouchChildrenOnly = false;
  bool m_bResizeCompensation = false;
  bool m_bWheelPassThrough = true;
  bool m_bIgnoreInput = false;
  bool m_bIgnoreSize = false;
  bool m_bFlipX = false;
  bool m_bFlipY = false;

  CCSize m_size;
  CCSize m_customSize;
  CCPoint m_sizePercent;
  SizeType m_eSizeType = SIZE_ABSOLUTE;
  CCPoint m_positionPercent;
  PositionType m_ePositionType = POSITION_ABSOLUTE;

  CCPoint m_touchStartPos, m_touchMovePos, m_touchEndPos;
  CCObject* m_pTouchEventListener = nullptr;  // not retained
  SEL_TouchEvent m_pfnTouchEventSelector = nullptr;
  // The last click's release: a second press there within 0.3 s is a double click.
  double m_lastClickTime = -1;
  CCPoint m_lastClickPos;
  bool m_bDoubleClickPending = false;
  std::map<int, LayoutParameter*> m_layoutParameters;  // retained
  std::vector<CCNode*> m_nodes;                        // retained
  std::vector<CCNode*> m_renderers;                    // children, held by the node tree

private:
  // Drops the node from the extra-node list (its reference stays with the caller to let go).
  bool forgetNode(CCNode* node);
};

}  // namespace ui
}  // namespace cocos2d
