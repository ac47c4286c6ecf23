// The dialog base: showing, hiding, animations and the dialog's own touch and hover dispatch.
#include "Source/GUI/DialogBase.h"

#include <algorithm>

#include "Source/GUI/DialogManager.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/input/CCTouch.h"
#include "engine/ui/reader/ActionManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"

namespace cocos2d {
namespace ui {

namespace {

const char* const kShowAction = "Panel_chuxian";
const char* const kHideAction = "Panel_xiaoshi";

// Calls `fn` on the child widgets from the top-most (drawn last) to the bottom-most until it
// answers true, without a copy of the list: the walks run on every pointer move. A listener
// called from `fn` may remove children, so the index is checked against the count each time.
template <class Fn>
bool anyChildTopFirst(Widget* widget, Fn fn) {
  // Puts the array into drawing order, so that walking it backwards meets the top-most child
  // first.
  widget->sortAllChildren();
  CCArray* children = widget->getChildren();
  if (!children) return false;
  for (unsigned int i = children->count(); i > 0; --i) {
    // If the call for child 5 of 5 leaves two children, the indexes 4 and 3 are skipped and the
    // walk goes on with child 2.
    if (i > children->count()) continue;
    if (Widget* w = dynamic_cast<Widget*>(children->objectAtIndex(i - 1)))
      if (fn(w)) return true;
  }
  return false;
}

// Gives null for an owner that is not a widget. A "Panel_body_5" that is missing or not a layout
// falls back to the owner itself.
Widget* attachWidgetOf(CCObject* owner) {
  Widget* widget = dynamic_cast<Widget*>(owner);
  if (!widget) return nullptr;
  Widget* body = widget->getChildByName("Panel_body_5");
  return dynamic_cast<Layout*>(body) ? body : widget;
}

}  // namespace

LMDialogBase::LMDialogBase(CCObject* pOwner)
    : m_eventHandler(this), m_pOwner(pOwner), m_pAttachWidget(attachWidgetOf(pOwner)) {}

LMDialogBase::~LMDialogBase() {
  // Set before the actions are stopped, so that a late report to onActionFinished does nothing on
  // a dialog being destroyed.
  m_bExiting = true;
  stopActions();
  m_bHidden = true;
  unregisterTouch();
  clearSelected();
  // Released without resetHover, unlike in clearHovered: no hover look needs restoring at this
  // point.
  for (Widget* w : m_hovered) w->release();
  m_hovered.clear();
  removeFullScreenWidget(this);
  if (m_pRootWidget) removeFullScreenWidget(m_pRootWidget);
}

bool LMDialogBase::init() {
  const bool ok = Layout::init();
  setSize(CCSize(kDesignWidth, kDesignHeight));
  setZOrder(100);
  // Runs last, so that the derived class finds the size and z-order already set.
  initBackground();
  return ok;
}

void LMDialogBase::setDialogCallbacks(CCObject* pTarget, SEL_DialogCallback confirm, SEL_DialogCallback cancel) {
  m_pTargetCallback = pTarget;
  m_pfnConfirm = confirm;
  m_pfnCancel = cancel;
}

void LMDialogBase::setKeepHover(Widget* pWidget, bool bKeep) {
  // The entries are only compared by address. Adding one twice or removing an unknown one changes
  // nothing, and null is not stored.
  auto it = std::find(m_keepHover.begin(), m_keepHover.end(), pWidget);
  if (bKeep && pWidget && it == m_keepHover.end()) m_keepHover.push_back(pWidget);
  if (!bKeep && it != m_keepHover.end()) m_keepHover.erase(it);
}

bool LMDialogBase::isKeepHover(Widget* pWidget) const {
  return std::find(m_keepHover.begin(), m_keepHover.end(), pWidget) != m_keepHover.end();
}

void LMDialogBase::show() {
  if (m_bAnimating) return;
  if (LMDialogManager* manager = LMDialogManager::getInstance()) manager->showDialog(getDialogObject());
}

void LMDialogBase::hide(bool bStopActions) {
  // Stopping clears the animating flag, so hide(true) gets through even while the appear action is
  // running, where hide(false) would be ignored.
  if (bStopActions) stopActions();
  if (m_bAnimating || m_bHidden) return;
  const std::string key = getActionFileKey();
  extension::ActionObject* action = nullptr;
  if (isAnimated() && !key.empty())
    action = extension::ActionManager::shareManager()->playActionByName(
        key.c_str(), kHideAction, this, actionobjecteventselector(LMDialogBase::onActionFinished));
  // Touches end here and not after the animation, so a dialog that is fading out can't be pressed.
  unregisterTouch();
  // Hidden before the manager hears of it: the manager may show this very dialog again at once
  // (asked for twice), and that show must stand.
  onHide();
  if (action) {
    // Retained before the old pointer is released, since both may be the same action object. With
    // an action running, the manager hears of the end from onActionFinished; without one, right
    // away below.
    action->retain();
    if (m_pHideAction) m_pHideAction->release();
    m_pHideAction = action;
    m_bAnimating = true;
  } else {
    reportDisappeared();
  }
}

void LMDialogBase::reportDisappeared() {
  LMDialogManager* manager = LMDialogManager::getInstance();
  if (!manager) return;
  if (isShownAtOnce())
    manager->onDialogAtOnceHidden(getDialogObject(), false);
  else
    manager->onDialogHidden(getDialogObject(), false);
}

void LMDialogBase::onShow() {
  // Cleared first: touch and hover handling refuse a hidden dialog, and onHide would skip its
  // report.
  m_bHidden = false;
  addFullScreenWidget(this);
  // Both widgets are registered before onResize, so that the sizing covers them.
  if (m_pRootWidget) addFullScreenWidget(m_pRootWidget);
  onResize();
  if (isAnimated()) {
    const std::string key = getActionFileKey();
    extension::ActionObject* action = extension::ActionManager::shareManager()->playActionByName(
        key.c_str(), kShowAction, this, actionobjecteventselector(LMDialogBase::onActionFinished));
    if (action) {
      action->retain();
      if (m_pShowAction) m_pShowAction->release();
      m_pShowAction = action;
      m_bAnimating = true;
    } else {
      // With no appear action found the dialog counts as fully shown at once, and hide is accepted
      // immediately.
      m_bAnimating = false;
    }
  }
  notifyShow(kModalLevel, nullptr);
}

void LMDialogBase::onHide() {
  // hide and onExit both come through here; the flag makes the second call do nothing, so each
  // showing is reported as ended once.
  if (m_bHidden) return;
  notifyHide(kModalLevel, nullptr);
  m_bHidden = true;
}

void LMDialogBase::stopActions() {
  for (extension::ActionObject** action : {&m_pShowAction, &m_pHideAction}) {
    if (!*action) continue;
    (*action)->stop();  // also forgets the listener
    (*action)->release();
    *action = nullptr;
  }
  // A stopped action has forgotten its listener, so onActionFinished won't clear the flag.
  m_bAnimating = false;
}

void LMDialogBase::onActionFinished(extension::ActionObject* pAction, CCNode* pNode, bool bNodeDone) {
  (void)pNode;
  if (m_bExiting) return;
  m_bAnimating = false;
  // The name tells which action ended: the end of the appear action needs no report to the
  // manager.
  if (!bNodeDone && pAction && std::string(pAction->getName()) == kHideAction) reportDisappeared();
}

void LMDialogBase::registerTouch() {
  // The flag keeps the dialog registered at most once. Only onEnter registers, so a dialog whose
  // touches were ended by hide must enter the scene again to get them back.
  if (m_bTouchRegistered) return;
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
  m_bTouchRegistered = true;
}

void LMDialogBase::unregisterTouch() {
  if (!m_bTouchRegistered) return;
  // Cleared first, so that a nested call finds nothing left to remove.
  m_bTouchRegistered = false;
  CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void LMDialogBase::onEnter() {
  Layout::onEnter();
  registerTouch();
}

void LMDialogBase::onExit() {
  m_bExiting = true;
  stopActions();
  // Covers a dialog taken from the scene without hide; after a normal hide it does nothing.
  onHide();
  unregisterTouch();
  clearSelected();
  clearHovered();
  Layout::onExit();
  disableResize();
}

bool LMDialogBase::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                             LMFramework::LMEventHandle sender) {
  (void)sender;
  if (nType == LM_EV_TP_CLIENT_INNER && nEventID == LM_EV_LOCAL_UI_RESIZE) return onWindowResize(pParam);
  return false;
}

bool LMDialogBase::onWindowResize(LMFramework::LMEventParam* pParam) {
  (void)pParam;
  return true;
}

// ---- touches

bool LMDialogBase::pressWalk(Widget* pWidget, CCTouch* touch, CCEvent* event) {
  // A hidden or input-ignoring widget shuts out its whole subtree.
  if (!pWidget->isVisible() || pWidget->isIgnoreInput()) return false;
  // Children are asked before their parent, and the first taker ends the walk, so one press
  // selects at most one widget.
  if (anyChildTopFirst(pWidget, [&](Widget* child) { return pressWalk(child, touch, event); })) return true;
  if (!pWidget->onTouchBegan(touch, event) || !pWidget->isHitted()) return false;
  pWidget->retain();
  m_selected.push_back(pWidget);
  return true;
}

bool LMDialogBase::ccTouchBegan(CCTouch* touch, CCEvent* event, int button) {
  (void)button;
  clearSelected();
  if (m_bHidden || !isVisible()) return false;
  pressWalk(this, touch, event);
  // A press that selects nothing goes on to the layers below only when pass-through is on; with it
  // off the dialog takes every press while visible.
  return !m_selected.empty() || !m_bPassThrough;
}

void LMDialogBase::ccTouchMoved(CCTouch* touch, CCEvent* event) {
  const std::vector<Widget*> selected = m_selected;
  for (Widget* w : selected) w->onTouchMoved(touch, event);
}

void LMDialogBase::ccTouchEnded(CCTouch* touch, CCEvent* event, int button) {
  // A handler may close or destroy the dialog: hold it until the selection is worked off.
  retain();
  while (!m_selected.empty()) {
    Widget* w = m_selected.front();
    // Taken off the list before the handler runs: if the handler closes the dialog, clearSelected
    // releases only what is still listed, and this widget keeps its reference until the release
    // below.
    m_selected.erase(m_selected.begin());
    w->onTouchEnded(touch, event, button);
    w->release();
  }
  clearHovered();
  release();
}

void LMDialogBase::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
  retain();
  // Worked off one by one as in ccTouchEnded, because a cancel handler may clear the selection
  // too.
  while (!m_selected.empty()) {
    Widget* w = m_selected.front();
    m_selected.erase(m_selected.begin());
    w->onTouchCancelled(touch, event);
    w->release();
  }
  clearHovered();
  release();
}

void LMDialogBase::clearSelected() {
  std::vector<Widget*> selected;
  // Swapped out first, so that a release that leads back here finds an empty list.
  selected.swap(m_selected);
  for (Widget* w : selected) w->release();
}

void LMDialogBase::clearHovered() {
  // The widgets drop their hover look without an event; the next move enters again.
  std::vector<Widget*> hovered;
  hovered.swap(m_hovered);
  for (Widget* w : hovered) {
    w->resetHover();
    w->release();
  }
}

// ---- hover

bool LMDialogBase::hoverWalk(Widget* pWidget, CCTouch* touch, CCEvent* event, bool bInsideClip) {
  // Whether every clipping ancestor holds the point comes down the walk, not up from each widget.
  const CCPoint p = touch->getLocation();
  bool hit = false;
  if (bInsideClip && pWidget->isVisible() && !pWidget->isIgnoreInput()) {
    // A clipping widget that doesn't hold the point passes false down, so its children can't be
    // hit by parts that are cut off.
    const bool childrenInside = !pWidget->isClippingEnabled() || pWidget->hitTest(p);
    if (anyChildTopFirst(pWidget, [&](Widget* child) { return hoverWalk(child, touch, event, childrenInside); }))
      return true;
    hit = pWidget->onTouchHover(touch, event);
  }
  if (hit) {
    // A copy, because onHoverLeave erases from m_hovered.
    const std::vector<Widget*> others = m_hovered;
    for (Widget* w : others)
      if (w != pWidget) onHoverLeave(w, touch);
    if (std::find(m_hovered.begin(), m_hovered.end(), pWidget) == m_hovered.end()) onHoverEnter(pWidget, touch);
  } else if (!m_hovered.empty()) {
    // A widget that misses the pointer ends its own hover; onHoverLeave ignores one that isn't
    // listed.
    onHoverLeave(pWidget, touch);
  }
  return hit;
}

bool LMDialogBase::ccTouchHover(CCTouch* touch, CCEvent* event) {
  if (m_bHidden || !isVisible()) return false;
  retain();  // a hover listener may close the dialog
  // The walk starts with the clipping of the dialog's own ancestors, which it doesn't visit
  // itself.
  const bool hit = hoverWalk(this, touch, event, clippingParentAreaContainPoint(touch->getLocation()));
  release();
  return hit;
}

bool LMDialogBase::ccTouchCovers(CCTouch* touch) {
  (void)touch;
  return !m_bPassThrough && !m_bHidden && isVisible();
}

void LMDialogBase::onHoverEnter(Widget* pWidget, CCTouch* touch) {
  pWidget->retain();
  // Listed before the listener is told, so that a listener closing the dialog lets clearHovered
  // find and release it.
  m_hovered.push_back(pWidget);
  if (Widget* parent = pWidget->getWidgetParent())
    parent->checkChildInfo(TOUCH_HANDLE_HOVER, pWidget, touch->getLocation());
  pWidget->setHovered(true);  // the hover-in hook, then the listener hears 6
}

void LMDialogBase::onHoverLeave(Widget* pWidget, CCTouch* touch) {
  auto it = std::find(m_hovered.begin(), m_hovered.end(), pWidget);
  if (it == m_hovered.end()) return;
  // A keep-hover widget stays listed while the point is inside it, for instance when its child
  // becomes the hovered one. clearHovered doesn't ask this and drops it anyway.
  if (isKeepHover(pWidget) && pWidget->hitTest(touch->getLocation())) return;
  // Erased before the hook, so that a nested leave can't release it twice; the list's reference is
  // given up only after the listener has run.
  m_hovered.erase(it);
  pWidget->setHovered(false);  // the hover-out hook, then the listener hears 7
  pWidget->release();
}

}  // namespace ui
}  // namespace cocos2d
