// The GUI widget base.
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/LayoutParameter.h"

namespace cocos2d {
namespace ui {

namespace {
// A second click within this much engine time, at (about) the same place, is a double click.
const double kDoubleClickSeconds = 0.3;
// Measured from where the last click was released to where the new press lands. A release at (10,
// 10) and a press at (11, 11) are about 1.41 apart and count; a press at (13, 10) is 3 away and
// does not.
const float kDoubleClickDistance = 2.f;

double engineTime() { return CCDirector::sharedDirector()->getEngineTime(); }

// Visits direct children only and skips nodes that are not widgets. The count is read again on
// each pass, so an fn that removes the current child makes the loop miss the one after it.
template <typename Fn>
void forEachChildWidget(CCNode* node, Fn fn) {
  CCArray* children = node->getChildren();
  if (!children) return;
  for (unsigned int i = 0; i < children->count(); ++i)
    if (Widget* w = dynamic_cast<Widget*>(children->objectAtIndex(i))) fn(w);
}
}  // namespace

Widget* Widget::create() {
  return ccCreateAutoreleased<Widget>([](Widget* w) { return w->init(); });
}

Widget::Widget() = default;

// Gives back the references taken by setLayoutParameter and addNode. Renderers are listed without
// a reference of their own, so they are not released here.
Widget::~Widget() {
  for (auto& entry : m_layoutParameters) entry.second->release();
  for (CCNode* node : m_nodes) node->release();
}

void Widget::addNode(CCNode* node, int zOrder, int tag) {
  if (!node || std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end()) return;
  // A plain child of the node tree: containers that place child widgets elsewhere keep
  // extra nodes on the widget itself.
  CCNode::addChild(node, zOrder, tag);
  // The base may have left the node without this parent; it is then neither listed nor retained,
  // so the list and the references stay in step.
  if (node->getParent() != this) return;
  node->retain();
  m_nodes.push_back(node);
}

CCNode* Widget::getNodeByTag(int tag) const {
  for (CCNode* node : m_nodes)
    if (node->getTag() == tag) return node;
  return nullptr;
}

// Drops the list entry but not the reference: a caller that gets true must release the node. As
// the entry goes first, a second removal of the same node finds nothing and cannot release it
// twice.
bool Widget::forgetNode(CCNode* node) {
  auto found = std::find(m_nodes.begin(), m_nodes.end(), node);
  if (found == m_nodes.end()) return false;
  m_nodes.erase(found);
  return true;
}

void Widget::removeNode(CCNode* node) {
  if (!forgetNode(node)) return;
  // The node may already have left this widget or moved to another parent. It is then left where
  // it is, and only the reference held here is dropped.
  if (node->getParent() == this) CCNode::removeChild(node, true);
  node->release();
}

void Widget::removeNodeByTag(int tag) { removeNode(getNodeByTag(tag)); }

void Widget::removeAllNodes() {
  while (!m_nodes.empty()) removeNode(m_nodes.back());
}

void Widget::addRenderer(CCNode* renderer, int zOrder) {
  if (!renderer) return;
  // Listed first: the node tree asks whether the child counts from the anchor point.
  m_renderers.push_back(renderer);
  CCNode::addChild(renderer, zOrder, -1);
  // A renderer that was not taken as a child must not stay listed, since the list holds bare
  // pointers.
  if (renderer->getParent() != this) m_renderers.pop_back();
}

// The old renderer is taken off with cleanup before the new one goes in, so nothing but another
// reference keeps it alive afterwards. A null `fresh` just leaves the widget without that
// renderer, and null is returned for the caller to store.
CCNode* Widget::replaceRenderer(CCNode* old, CCNode* fresh, int zOrder) {
  if (old) Widget::removeChild(old, true);
  addRenderer(fresh, zOrder);
  return fresh;
}

bool Widget::isRenderer(const CCNode* node) const {
  return std::find(m_renderers.begin(), m_renderers.end(), node) != m_renderers.end();
}

void Widget::removeChild(CCNode* child, bool cleanup) {
  // Unlisted before the node tree lets go of the child, because that may free it and leave a
  // dangling pointer in the list.
  m_renderers.erase(std::remove(m_renderers.begin(), m_renderers.end(), child), m_renderers.end());
  // An extra node taken off through the node tree (its own removeFromParent, an action that
  // removes it) is let go as by removeNode.
  const bool held = forgetNode(child);
  CCNodeRGBA::removeChild(child, cleanup);
  if (held) child->release();
}

// Removes the ordinary children only; renderers and nodes from addNode stay. With five children,
// one of them a renderer and one an extra node, three are collected and removed one by one. The
// bulk removal of the base is used only when there is nothing to keep.
void Widget::removeAllChildrenWithCleanup(bool cleanup) {
  CCArray* children = getChildren();
  if (!children) return;
  std::vector<CCNode*> going;
  for (CCObject* object : children->data()) {
    CCNode* child = static_cast<CCNode*>(object);
    if (!isRenderer(child) && std::find(m_nodes.begin(), m_nodes.end(), child) == m_nodes.end()) going.push_back(child);
  }
  if (going.size() == children->count()) {
    CCNodeRGBA::removeAllChildrenWithCleanup(cleanup);
    return;
  }
  // Held through the removals: a child's exit handler may take a sibling with it.
  for (CCNode* child : going) child->retain();
  for (CCNode* child : going) CCNodeRGBA::removeChild(child, cleanup);
  for (CCNode* child : going) child->release();
}

bool Widget::init() {
  // Comes first so that the state and size hooks reached by the next calls find the renderers
  // already made.
  initRenderer();
  setBright(true);
  ignoreContentAdaptWithSize(true);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  return true;
}

void Widget::onEnter() {
  // Percentages set while the widget was off the scene were only stored; here they take effect. It
  // runs before the base enters the children, so they measure themselves against a parent of final
  // size.
  updateSizeAndPosition();
  CCNodeRGBA::onEnter();
}

void Widget::visit() {
  if (!m_bVisible) return;
  if (m_bResizeCompensation) {
    const float resize = CCEGLView::sharedOpenGLView()->getResizeScale();
    // Cancels the window's resize factor: at a factor of 2 the scale becomes 0.5. This overwrites,
    // on every visit, any scale set elsewhere; the check keeps a zero factor from being divided
    // by.
    if (resize > 0.f) setScale(1.f / resize);
  }
  // Nothing is drawn at the widget's usual turn. The parent's world transform is recorded and the
  // drawing left to visitDelayed.
  if (m_bDelayDraw) {
    m_delayParentTransform = m_pParent ? m_pParent->nodeToWorldTransform() : CCAffineTransformIdentity;
    m_bDelayPending = true;
    return;
  }
  CCNodeRGBA::visit();
}

// Draws once for each visit that postponed it; a second call finds the flag cleared and does
// nothing. The recorded parent transform is not applied here.
void Widget::visitDelayed() {
  if (!m_bVisible || !m_bDelayPending) return;
  m_bDelayPending = false;
  CCNodeRGBA::visit();
}

// --- states

void Widget::setEnabled(bool enabled) {
  m_bEnabled = enabled;
  // Goes down the whole widget subtree, because each child does the same. It overwrites the
  // children's own settings: enabling a parent also enables a child that was disabled separately.
  forEachChildWidget(this, [enabled](Widget* child) { child->setEnabled(enabled); });
}

void Widget::setBright(bool bright) {
  m_bBright = bright;
  if (bright) {
    // setBrightStyle ignores a style that is already set. Going dark does not change the style, so
    // without this reset a widget that was normal before would keep its disabled look.
    m_eBrightStyle = BRIGHT_NONE;
    setBrightStyle(BRIGHT_NORMAL);
  } else {
    onPressStateChangedToDisabled();
  }
}

void Widget::setBrightStyle(BrightStyle style) {
  if (m_eBrightStyle == style) return;
  m_eBrightStyle = style;
  if (style == BRIGHT_NORMAL) onPressStateChangedToNormal();
  if (style == BRIGHT_HIGHLIGHT) onPressStateChangedToPressed();
}

void Widget::setFocused(bool focused) {
  if (focused == m_bFocused) return;
  m_bFocused = focused;
  // A widget that is not bright keeps its disabled look whatever the focus; the focus itself is
  // still recorded, and onTouchEnded relies on it.
  if (m_bBright)
    setBrightStyle(focused ? BRIGHT_HIGHLIGHT : BRIGHT_NORMAL);
  else
    onPressStateChangedToDisabled();
}

// --- size and position

void Widget::setSize(const CCSize& size) {
  // m_customSize keeps the size asked for, m_size the one in effect. They differ when the widget
  // follows its content.
  m_customSize = size;
  m_size = m_bIgnoreSize ? getContentSizeForAdapt() : size;
  // Content with no extent in either direction cannot give a size, so the requested one is used.
  if (m_bIgnoreSize && m_size.width <= 0 && m_size.height <= 0) m_size = size;
  if (m_bRunning) {
    Widget* parent = getWidgetParent();
    const CCSize parentSize = parent ? parent->getSize() : CCSizeZero;
    // Keeps the percentages in line with the new size: 50 x 20 in a parent of 200 x 100 gives 0.25
    // and 0.2. A parent side of zero gives 0 instead of a division by zero.
    m_sizePercent = CCPoint(parentSize.width > 0 ? m_customSize.width / parentSize.width : 0.f,
                            parentSize.height > 0 ? m_customSize.height / parentSize.height : 0.f);
  }
  onSizeChanged();
}

void Widget::setSizePercent(const CCPoint& percent) {
  m_sizePercent = percent;
  if (m_bRunning) updateSizeAndPosition();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  m_bIgnoreSize = ignore;
  const CCSize content = getContentSizeForAdapt();
  // One positive content side is enough to adopt the content size. m_customSize is untouched, so
  // turning this off brings the requested size back.
  m_size = ignore && (content.width > 0 || content.height > 0) ? content : m_customSize;
  onSizeChanged();
}

void Widget::setPosition(const CCPoint& position) {
  if (m_bRunning) {
    if (Widget* parent = getWidgetParent()) {
      const CCSize parentSize = parent->getSize();
      // Without this a percent-positioned widget would jump back at the next layout. x = 50 in a
      // parent 200 wide is stored as 0.25, and comes out as 100 if the parent grows to 400.
      m_positionPercent = CCPoint(parentSize.width > 0 ? position.x / parentSize.width : 0.f,
                                  parentSize.height > 0 ? position.y / parentSize.height : 0.f);
    }
  }
  CCNodeRGBA::setPosition(position);
}

void Widget::setPositionPercent(const CCPoint& percent) {
  m_positionPercent = percent;
  if (m_bRunning) updateSizeAndPosition();
}

void Widget::updateSizeAndPosition() {
  CCSize parentSize;
  // The reference size is that of the parent widget, else the content size of a plain parent node,
  // else the window.
  if (Widget* parent = getWidgetParent())
    parentSize = parent->getSize();
  else if (m_pParent)
    parentSize = m_pParent->getContentSize();
  else
    parentSize = CCDirector::sharedDirector()->getWinSize();
  updateSizeAndPosition(parentSize);
}

void Widget::updateSizeAndPosition(const CCSize& parentSize) {
  CCSize size = m_customSize;
  switch (m_eSizeType) {
    case SIZE_ABSOLUTE:
      // An absolute size stays as it is and the percentages are derived from it. The other cases
      // work the opposite way: (0.5, 0.25) in a parent of 400 x 300 gives 200 x 75.
      m_sizePercent = CCPoint(parentSize.width > 0 ? m_customSize.width / parentSize.width : 0.f,
                              parentSize.height > 0 ? m_customSize.height / parentSize.height : 0.f);
      break;
    case SIZE_PERCENT: size = CCSize(parentSize.width * m_sizePercent.x, parentSize.height * m_sizePercent.y); break;
    case SIZE_WIDTH_PERCENT: size = CCSize(parentSize.width * m_sizePercent.x, m_customSize.height); break;
    case SIZE_HEIGHT_PERCENT: size = CCSize(m_customSize.width, parentSize.height * m_sizePercent.y); break;
  }
  // The computed size becomes the requested one, so a later switch to an absolute size starts from
  // what is in effect now.
  m_customSize = size;
  const CCSize content = getContentSizeForAdapt();
  m_size = m_bIgnoreSize && (content.width > 0 || content.height > 0) ? content : size;
  onSizeChanged();
  if (m_ePositionType == POSITION_PERCENT) {
    // Calls the base directly: Widget::setPosition would work the percentage out again from the
    // result, and would lose it for a parent side of zero.
    CCNodeRGBA::setPosition(CCPoint(parentSize.width * m_positionPercent.x, parentSize.height * m_positionPercent.y));
  } else {
    m_positionPercent = CCPoint(parentSize.width > 0 ? m_obPosition.x / parentSize.width : 0.f,
                                parentSize.height > 0 ? m_obPosition.y / parentSize.height : 0.f);
  }
}

void Widget::onSizeChanged() {
  CCNodeRGBA::setContentSize(m_size);
  // Each child's update ends in its own onSizeChanged, so one size change lays out the whole
  // subtree. m_size must be final before this is called, as the children read it.
  forEachChildWidget(this, [](Widget* child) { child->updateSizeAndPosition(); });
}

void Widget::centreRenderer(CCNode* renderer) const {
  if (renderer) renderer->setPosition(CCPoint(m_size.width / 2, m_size.height / 2));
}

// Edges in the parent's space, with scale but without rotation. At x = 100, anchor 0.5, width 80
// and scale 0.5, left is 100 - 20 = 80 and right is 80 + 40 = 120.
float Widget::getLeftInParent() const { return m_obPosition.x - m_obAnchorPoint.x * m_size.width * m_fScaleX; }
float Widget::getBottomInParent() const { return m_obPosition.y - m_obAnchorPoint.y * m_size.height * m_fScaleY; }
float Widget::getRightInParent() const { return getLeftInParent() + m_size.width * m_fScaleX; }
float Widget::getTopInParent() const { return getBottomInParent() + m_size.height * m_fScaleY; }

// --- hit testing

bool Widget::hitTest(const CCPoint& worldPoint) {
  // In the widget's own space its scale and rotation are already undone, so the plain unscaled
  // size is the right bound. Points on the edges count as inside.
  const CCPoint p = convertToNodeSpace(worldPoint);
  return p.x >= 0 && p.y >= 0 && p.x <= m_size.width && p.y <= m_size.height;
}

// Checks every clipping widget up to the root, not just the nearest, so a part scrolled out of an
// outer container cannot be hit. Plain nodes on the way are passed over.
bool Widget::clippingParentAreaContainPoint(const CCPoint& worldPoint) {
  for (CCNode* node = m_pParent; node; node = node->getParent()) {
    Widget* widget = dynamic_cast<Widget*>(node);
    if (widget && widget->isClippingEnabled() && !widget->hitTest(worldPoint)) return false;
  }
  return true;
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(m_pParent); }

// --- touches

bool Widget::onTouchBegan(CCTouch* touch, CCEvent* event) {
  (void)event;
  m_bHitted = false;
  m_touchStartPos = touch->getLocation();
  if (m_bEnabled && m_bTouchEnabled && !m_bTouchChildrenOnly && !m_bIgnoreInput && hitTest(m_touchStartPos) &&
      clippingParentAreaContainPoint(m_touchStartPos))
    m_bHitted = true;
  if (!m_bHitted) return false;
  setFocused(true);
  if (Widget* parent = getWidgetParent()) parent->checkChildInfo(TOUCH_HANDLE_PRESS, this, m_touchStartPos);
  // Decided at the press but reported at the release. After a click released at 10.0 s, a press at
  // 10.2 s nearby qualifies and one at 10.4 s does not. A negative time means there is no click to
  // pair with.
  m_bDoubleClickPending = m_lastClickTime >= 0 && engineTime() - m_lastClickTime <= kDoubleClickSeconds &&
                          m_touchStartPos.getDistance(m_lastClickPos) <= kDoubleClickDistance;
  onStateChangedToPress();
  reportTouchEvent(TOUCH_EVENT_BEGAN);
  return true;
}

void Widget::onTouchMoved(CCTouch* touch, CCEvent* event) {
  (void)event;
  m_touchMovePos = touch->getLocation();
  // Sliding off the widget drops the pressed look and sliding back restores it, so a release after
  // coming back still counts as a click.
  setFocused(hitTest(m_touchMovePos));
  if (Widget* parent = getWidgetParent()) parent->checkChildInfo(TOUCH_HANDLE_MOVE, this, m_touchMovePos);
  reportTouchEvent(TOUCH_EVENT_MOVED);
}

void Widget::onTouchEnded(CCTouch* touch, CCEvent* event, int button) {
  (void)event;
  m_touchEndPos = touch->getLocation();
  // Read before the next line clears it: the focus left by the press or the last move decides
  // between a click and a cancelled release.
  const bool focused = m_bFocused;
  setFocused(false);
  if (Widget* parent = getWidgetParent()) parent->checkChildInfo(TOUCH_HANDLE_RELEASE, this, m_touchEndPos);
  if (!focused) {
    cancelUpEvent();
  } else if (button == kCCMouseButtonRight) {
    reportTouchEvent(TOUCH_EVENT_RIGHT_RELEASED);
  } else {
    releaseUpEvent();
  }
}

void Widget::onTouchCancelled(CCTouch* touch, CCEvent* event) {
  (void)event;
  setFocused(false);
  if (Widget* parent = getWidgetParent()) parent->checkChildInfo(TOUCH_HANDLE_CANCEL, this, touch->getLocation());
  // The touch itself was cancelled; a release away from the widget goes through cancelUpEvent and
  // reports TOUCH_EVENT_CANCELED instead.
  reportTouchEvent(TOUCH_EVENT_CANCEL);
}

void Widget::releaseUpEvent() {
  if (m_bDoubleClickPending) {
    m_bDoubleClickPending = false;
    // Forgets the click so that a third quick one starts a new pair: three fast clicks report
    // ENDED, DOUBLE_CLICK, ENDED. The double click replaces the second ENDED.
    m_lastClickTime = -1;
    reportTouchEvent(TOUCH_EVENT_DOUBLE_CLICK);
    return;
  }
  m_lastClickTime = engineTime();
  m_lastClickPos = m_touchEndPos;
  reportTouchEvent(TOUCH_EVENT_ENDED);
}

void Widget::cancelUpEvent() { reportTouchEvent(TOUCH_EVENT_CANCELED); }

bool Widget::onTouchHover(CCTouch* touch, CCEvent* event) {
  (void)event;
  const CCPoint p = touch->getLocation();
  const bool hit = m_bEnabled && m_bTouchEnabled && !m_bIgnoreInput && hitTest(p) && clippingParentAreaContainPoint(p);
  // The pointer's last position over the widget, as a move during a touch keeps it.
  if (hit) m_touchMovePos = p;
  return hit;
}

bool Widget::onTouchWheel(const CCPoint& first, const CCPoint& second) {
  (void)first, (void)second;
  // Not taking the step lets the layer's walk go on to the widgets behind this one and to its
  // parents.
  return false;
}

void Widget::setHovered(bool hovered) {
  if (hovered == m_bHovered) return;
  m_bHovered = hovered;
  if (hovered) {
    onStateChangedToHoverIn();
    reportTouchEvent(TOUCH_EVENT_HOVER_IN);
  } else {
    onStateChangedToHoverOut();
    reportTouchEvent(TOUCH_EVENT_HOVER_OUT);
  }
}

// Also clears the flag, so the next setHovered(true) is seen as a change and reported again.
void Widget::resetHover() {
  if (!m_bHovered) return;
  m_bHovered = false;
  onStateChangedToHoverOut();
}

void Widget::addTouchEventListener(CCObject* target, SEL_TouchEvent selector) {
  // The target is not retained and a new one replaces the old. It has to outlive its use here or
  // be cleared by passing null.
  m_pTouchEventListener = target;
  m_pfnTouchEventSelector = selector;
}

void Widget::reportTouchEvent(TouchEventType type) {
  if (!m_pTouchEventListener || !m_pfnTouchEventSelector) return;
  // The listener may remove this widget.
  retain();
  (m_pTouchEventListener->*m_pfnTouchEventSelector)(this, type);
  // This may destroy the widget, so no member may be touched after it, nor by a caller once
  // reportTouchEvent returns, unless something else holds the widget.
  release();
}

void Widget::checkChildInfo(int handleState, Widget* sender, const CCPoint& touchPoint) {
  // The base only hands the message up, with the original sender, until a parent is not a widget.
  // Containers react by overriding this.
  if (Widget* parent = getWidgetParent()) parent->checkChildInfo(handleState, sender, touchPoint);
}

// --- children

Widget* Widget::getChildByName(const char* name) {
  if (!name) return nullptr;
  Widget* found = nullptr;
  forEachChildWidget(this, [&found, name](Widget* child) {
    if (!found && child->getName() == name) found = child;
  });
  return found;
}

Widget* Widget::getOffspringByName(const char* name) {
  if (!name) return nullptr;
  CCArray* children = getChildren();
  if (!children) return nullptr;
  for (unsigned int i = 0; i < children->count(); ++i) {
    auto* node = static_cast<CCNode*>(children->objectAtIndex(i));
    if (!node) continue;
    // Only widgets are found and searched. A leaf of another name cannot be the one, whatever
    // it is: its type is not asked (a type check walks the class names, and most of a layout's
    // nodes are leaves that screens look past many times a frame).
    const bool named = node->getName() == name;
    if (!named && node->getChildrenCount() == 0) continue;
    Widget* child = dynamic_cast<Widget*>(node);
    if (!child) continue;
    if (named) return child;
    // Depth first: everything below one child is searched before its next sibling, so a deep match
    // in an earlier branch wins over a direct child that comes later.
    if (Widget* below = child->getOffspringByName(name)) return below;
  }
  return nullptr;
}

void Widget::setLayoutParameter(LayoutParameter* parameter) {
  if (!parameter) return;
  // Retained before the old one is released, so that setting the same parameter again cannot free
  // it in between. One parameter is kept per layout type.
  parameter->retain();
  auto it = m_layoutParameters.find(parameter->getLayoutType());
  if (it != m_layoutParameters.end()) {
    it->second->release();
    it->second = parameter;
  } else {
    m_layoutParameters[parameter->getLayoutType()] = parameter;
  }
}

LayoutParameter* Widget::getLayoutParameter(LayoutParameterType type) const {
  auto it = m_layoutParameters.find(type);
  return it == m_layoutParameters.end() ? nullptr : it->second;
}

// --- cloning

Widget* Widget::createCloneInstance() { return Widget::create(); }

Widget* Widget::clone() {
  Widget* copy = createCloneInstance();
  if (!copy) return nullptr;
  // Properties go before children, so the children are added to a copy that already has its size.
  copy->copyProperties(this);
  copy->copyClonedWidgetChildren(this);
  return copy;
}

void Widget::copyClonedWidgetChildren(Widget* model) {
  forEachChildWidget(model, [this](Widget* child) {
    if (Widget* copy = child->clone()) addChild(copy, child->getZOrder(), child->getTag());
  });
}

void Widget::copyProperties(Widget* model) {
  setEnabled(model->isEnabled());
  setVisible(model->isVisible());
  setBright(model->isBright());
  setTouchEnabled(model->isTouchEnabled());
  setZOrder(model->getZOrder());
  setTag(model->getTag());
  setName(model->getName());
  m_nActionTag = model->m_nActionTag;
  m_bIgnoreSize = model->m_bIgnoreSize;
  m_size = model->m_size;
  m_customSize = model->m_customSize;
  // Runs once the basic state and size are in place; the fields and setters below then override
  // whatever it changed among them.
  copySpecialProperties(model);
  m_eSizeType = model->m_eSizeType;
  m_sizePercent = model->m_sizePercent;
  m_ePositionType = model->m_ePositionType;
  m_positionPercent = model->m_positionPercent;
  m_bDelayDraw = model->m_bDelayDraw;
  m_bTouchChildrenOnly = model->m_bTouchChildrenOnly;
  m_bResizeCompensation = model->m_bResizeCompensation;
  m_bWheelPassThrough = model->m_bWheelPassThrough;
  m_bIgnoreInput = model->m_bIgnoreInput;
  // A fresh copy is not running, so this leaves the percentage copied above as it is.
  setPosition(model->getPosition());
  setAnchorPoint(model->getAnchorPoint());
  setScaleX(model->getScaleX());
  setScaleY(model->getScaleY());
  setRotation(model->getRotation());
  setFlipX(model->isFlipX());
  setFlipY(model->isFlipY());
  setCascadeColorEnabled(model->isCascadeColorEnabled());
  setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
  setColor(model->getColor());
  setOpacity(model->getOpacity());
  setUserDataInt(model->getUserDataInt());
  // The size fields were written directly; this passes the result on to the node's content size.
  onSizeChanged();
  // Cloned, so that changing the layout of one widget does not move the other.
  for (auto& entry : model->m_layoutParameters) setLayoutParameter(entry.second->clone());
}

// --- looks

void Widget::setColor(const ccColor3B& color) {
  CCNodeRGBA::setColor(color);
  // Subclasses pass the colour on to their renderers in this hook, so it must follow the base call
  // that stores the new value.
  updateTextureColor();
}

void Widget::setOpacity(GLubyte opacity) {
  CCNodeRGBA::setOpacity(opacity);
  updateTextureOpacity();
}

void Widget::setFlipX(bool flipX) {
  m_bFlipX = flipX;
  updateFlippedX();
}

void Widget::setFlipY(bool flipY) {
  m_bFlipY = flipY;
  updateFlippedY();
}

}  // namespace ui
}  // namespace cocos2d
