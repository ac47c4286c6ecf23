// Routes pointer input to touch delegates. Targeted delegates are served in priority order
// (lower value first, then in order of adding); one that claims a press gets its moves and
// release, and a swallowing one hides them from those after it. Hover and wheel steps go
// down the same order until a swallowing delegate takes them.
// Hover under a modal dialog: a swallowing delegate that covers the pointer (ccTouchCovers,
// as a dialog's dimmed area covers the window) ends the hover walk even where it takes no
// hover itself, so nothing under the dialog lights up. Every targeted delegate after the one
// that ended the walk is told its hover is lost (ccTouchHoverLost), so what was lit there goes
// out; the same happens at once when a swallowing delegate that covers the last hover point is
// added (a dialog opening under a still pointer). Delegates may be added or
// removed while input is dispatched: removal takes effect at once, addition after.
// Standard delegates come after every targeted one, in their own priority order; each gets
// every touch no targeted delegate swallowed, as a set, and claims nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCEvent;
class CCSet;
class CCTouch;

// The receiving side. The button argument (kCCMouseButton...) and the hover and wheel
// handlers are additions of this engine build.
class CCTouchDelegate {
public:
  virtual ~CCTouchDelegate() = default;
  virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event, int button) {
    (void)touch, (void)event, (void)button;
    return false;
  }
  virtual void ccTouchMoved(CCTouch* touch, CCEvent* event) { (void)touch, (void)event; }
  virtual void ccTouchEnded(CCTouch* touch, CCEvent* event, int button) { (void)touch, (void)event, (void)button; }
  virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event) { (void)touch, (void)event; }
  // The standard delegate's side: all touches of a phase at once.
  virtual void ccTouchesBegan(CCSet* touches, CCEvent* event) { (void)touches, (void)event; }
  virtual void ccTouchesMoved(CCSet* touches, CCEvent* event) { (void)touches, (void)event; }
  virtual void ccTouchesEnded(CCSet* touches, CCEvent* event) { (void)touches, (void)event; }
  virtual void ccTouchesCancelled(CCSet* touches, CCEvent* event) { (void)touches, (void)event; }
  // The pointer moved without a press; true when the delegate is under it.
  virtual bool ccTouchHover(CCTouch* touch, CCEvent* event) {
    (void)touch, (void)event;
    return false;
  }
  // The hover went to a delegate before this one, or one came to cover the pointer: whatever
  // is lit here goes out.
  virtual void ccTouchHoverLost(CCTouch* touch, CCEvent* event) { (void)touch, (void)event; }
  // Whether the delegate covers the point for the pointer, as a modal dialog's dimmed area
  // does: a swallowing delegate that covers it keeps hover from the delegates after it.
  virtual bool ccTouchCovers(CCTouch* touch) {
    (void)touch;
    return false;
  }
  // One wheel step at the pointer: `touch` is at the pointer, `delta` positive away from
  // the user. True when the delegate used it.
  virtual bool ccTouchWheel(CCTouch* touch, CCEvent* event, float delta) {
    (void)touch, (void)event, (void)delta;
    return false;
  }
};

class CCTouchDispatcher : public CCObject {
public:
  CCTouchDispatcher() = default;
  ~CCTouchDispatcher() override;

  bool init() { return true; }

  // A delegate already added keeps its first priority and swallowing.
  void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
  void addStandardDelegate(CCTouchDelegate* delegate, int priority);
  void removeDelegate(CCTouchDelegate* delegate);
  void removeAllDelegates();
  void setPriority(int priority, CCTouchDelegate* delegate);
  bool hasDelegate(CCTouchDelegate* delegate) const;

  // Set while the operations library is in use. Its dialogs are windows of their own above the
  // game window: the pointer over one of them is the dialog's and never reaches this window,
  // and the game keeps the mouse everywhere else, so dispatching goes on as without it.
  void setMouseCassia(bool enabled) { m_bMouseCassia = enabled; }
  bool isMouseCassia() const { return m_bMouseCassia; }
  void setDispatchEvents(bool dispatch) { m_bDispatchEvents = dispatch; }
  bool isDispatchEvents() const { return m_bDispatchEvents; }

  // Input from the view, in design coordinates.
  void touchBegan(CCTouch* touch, int button);
  void touchMoved(CCTouch* touch);
  void touchEnded(CCTouch* touch, int button);
  void touchCancelled(CCTouch* touch);
  void touchHover(CCTouch* touch);
  void touchWheel(CCTouch* touch, float delta);

private:
  struct Handler {
    CCTouchDelegate* delegate;
    int priority;
    bool swallows;
    bool claimed;  // took the current press
    bool removed;
    bool standard;
  };
  enum Phase { kBegan, kMoved, kEnded, kCancelled };

  bool accepting() const { return m_bDispatchEvents; }
  void insert(const Handler& handler);
  void forClaimed(CCTouch* touch, Phase phase, int button);
  // Hands a touch no targeted delegate swallowed to the standard delegates.
  void toStandard(CCTouch* touch, Phase phase);
  void flushPending();
  // Offers hover or wheel input down the order until a swallowing delegate takes it.
  // Returns the index of the delegate that took the input, or the count when none did.
  size_t offerInOrder(const std::function<bool(CCTouchDelegate*, CCEvent*)>& offer);
  // Tells the targeted delegates after `index` that the hover is lost.
  void hoverLostAfter(size_t index, CCTouch* touch);

  std::vector<Handler> m_handlers;  // sorted by priority, stable
  std::vector<Handler> m_toAdd;
  int m_nLocked = 0;
  CCTouch* m_pHoverTouch = nullptr;  // where the pointer last hovered; owned
  bool m_bSwallowed = false;         // the current press was swallowed by a targeted delegate
  bool m_bMouseCassia = false;
  bool m_bDispatchEvents = true;
};

}  // namespace cocos2d
