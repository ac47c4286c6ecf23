// Touch dispatch.
#include "engine/core/director/CCTouchDispatcher.h"

#include <algorithm>
#include <functional>

#include "engine/core/base/CCSet.h"
#include "engine/core/input/CCEvent.h"
#include "engine/core/input/CCTouch.h"

namespace cocos2d {

// Delivers one press at a time: touchBegan asks the targeted delegates in order and marks those
// that claim it, and forClaimed sends the moves, release or cancel to the marked ones. Each phase
// then goes on to the standard delegates unless m_bSwallowed is set. While m_nLocked is above
// zero, m_handlers neither grows nor shrinks, so loops by index stay valid: removals only set a
// flag, and additions wait in m_toAdd for flushPending. Delegates are plain pointers that are not
// owned, so one must be removed before it is destroyed; the hover touch is owned and released
// here.
CCTouchDispatcher::~CCTouchDispatcher() {
  if (m_pHoverTouch) m_pHoverTouch->release();
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches) {
  insert(Handler{delegate, priority, swallowsTouches, false, false, false});
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority) {
  insert(Handler{delegate, priority, false, false, false, true});
}

void CCTouchDispatcher::insert(const Handler& handler) {
  if (!handler.delegate || hasDelegate(handler.delegate)) return;
  if (m_nLocked) {
    m_toAdd.push_back(handler);
    return;
  }
  // upper_bound puts an equal priority after the existing ones: adding 0 to 0, 0, 5 gives index 2.
  // The index is saved because the insertion invalidates pos.
  auto pos = std::upper_bound(m_handlers.begin(), m_handlers.end(), handler.priority,
                              [](int p, const Handler& h) { return p < h.priority; });
  const size_t index = static_cast<size_t>(pos - m_handlers.begin());
  m_handlers.insert(pos, handler);
  // A dialog opening under the pointer puts out what it covers, without waiting for a move.
  if (handler.swallows && !handler.standard && m_pHoverTouch && handler.delegate->ccTouchCovers(m_pHoverTouch))
    hoverLostAfter(index, m_pHoverTouch);
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
  // A waiting addition is dropped as well, or the next flush would bring the delegate back.
  m_toAdd.erase(
      std::remove_if(m_toAdd.begin(), m_toAdd.end(), [delegate](const Handler& h) { return h.delegate == delegate; }),
      m_toAdd.end());
  for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
    if (it->delegate != delegate || it->removed) continue;
    if (m_nLocked) {
      it->removed = true;  // swept after the dispatch
    } else {
      m_handlers.erase(it);
    }
    // Erasing invalidates the iterator, so the loop has to end here; a delegate has at most one
    // live entry.
    return;
  }
}

void CCTouchDispatcher::removeAllDelegates() {
  m_toAdd.clear();
  if (!m_nLocked) {
    m_handlers.clear();
    return;
  }
  for (Handler& h : m_handlers) h.removed = true;
}

void CCTouchDispatcher::setPriority(int priority, CCTouchDelegate* delegate) {
  for (const Handler& h : m_handlers) {
    if (h.delegate != delegate || h.removed) continue;
    // Copied first, because removeDelegate may erase the entry that h refers to.
    Handler moved{delegate, priority, h.swallows, false, false, h.standard};
    removeDelegate(delegate);
    if (m_nLocked) {
      m_toAdd.push_back(moved);
    } else {
      insert(moved);
    }
    return;
  }
}

bool CCTouchDispatcher::hasDelegate(CCTouchDelegate* delegate) const {
  // A flagged entry counts as absent, so a delegate can be removed and added again within one
  // dispatch.
  for (const Handler& h : m_handlers)
    if (h.delegate == delegate && !h.removed) return true;
  for (const Handler& h : m_toAdd)
    if (h.delegate == delegate) return true;
  return false;
}

void CCTouchDispatcher::flushPending() {
  // In a nested dispatch the outer one is still walking m_handlers, so the sweep is left to the
  // flush at its end.
  if (m_nLocked) return;
  m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return h.removed; }),
                   m_handlers.end());
  std::vector<Handler> toAdd;
  // insert ignores a delegate it finds in m_toAdd, so the list must be emptied before the loop or
  // each waiting entry would be dropped as a duplicate.
  toAdd.swap(m_toAdd);
  for (const Handler& h : toAdd) insert(h);
}

void CCTouchDispatcher::touchBegan(CCTouch* touch, int button) {
  if (!accepting() || !touch) return;
  ++m_nLocked;
  CCEvent event;
  // Clears claims left from an earlier press, such as one whose release came while dispatching was
  // switched off.
  for (size_t i = 0; i < m_handlers.size(); ++i) {
    m_handlers[i].claimed = false;
  }
  m_bSwallowed = false;
  for (size_t i = 0; i < m_handlers.size(); ++i) {
    if (m_handlers[i].removed || m_handlers[i].standard) continue;
    if (m_handlers[i].delegate->ccTouchBegan(touch, &event, button)) {
      // A delegate that removed itself inside ccTouchBegan gets no claim, though if it swallows,
      // the walk still ends with it.
      m_handlers[i].claimed = !m_handlers[i].removed;
      if (m_handlers[i].swallows) {
        m_bSwallowed = true;
        break;
      }
    }
  }
  --m_nLocked;
  toStandard(touch, kBegan);
  flushPending();
}

void CCTouchDispatcher::toStandard(CCTouch* touch, Phase phase) {
  // The flag decides, not the handler, so a swallowed press stays hidden from standard delegates
  // even after its swallower is removed.
  if (m_bSwallowed) return;
  ++m_nLocked;
  CCEvent event;
  CCSet* touches = new CCSet();
  touches->addObject(touch);
  for (size_t i = 0; i < m_handlers.size(); ++i) {
    const Handler& h = m_handlers[i];
    if (h.removed || !h.standard) continue;
    if (phase == kBegan) h.delegate->ccTouchesBegan(touches, &event);
    if (phase == kMoved) h.delegate->ccTouchesMoved(touches, &event);
    if (phase == kEnded) h.delegate->ccTouchesEnded(touches, &event);
    if (phase == kCancelled) h.delegate->ccTouchesCancelled(touches, &event);
  }
  touches->release();
  --m_nLocked;
}

void CCTouchDispatcher::forClaimed(CCTouch* touch, Phase phase, int button) {
  ++m_nLocked;
  CCEvent event;
  for (size_t i = 0; i < m_handlers.size(); ++i) {
    Handler& h = m_handlers[i];
    if (h.removed || h.standard || !h.claimed) continue;
    const bool swallows = h.swallows;
    CCTouchDelegate* delegate = h.delegate;
    // Cleared before the callback, so an end or cancel dispatched from inside it does not reach
    // this delegate a second time.
    if (phase != kMoved) h.claimed = false;
    if (phase == kMoved) delegate->ccTouchMoved(touch, &event);
    if (phase == kEnded) delegate->ccTouchEnded(touch, &event, button);
    if (phase == kCancelled) delegate->ccTouchCancelled(touch, &event);
    // touchBegan stopped at this delegate, so none after it can hold a claim.
    if (swallows) break;
  }
  --m_nLocked;
  toStandard(touch, phase);
  // Reset only after toStandard, which still reads it for the last phase.
  if (phase != kMoved) m_bSwallowed = false;
  flushPending();
}

void CCTouchDispatcher::touchMoved(CCTouch* touch) {
  if (accepting() && touch) forClaimed(touch, kMoved, kCCMouseButtonLeft);
}

void CCTouchDispatcher::touchEnded(CCTouch* touch, int button) {
  if (accepting() && touch) forClaimed(touch, kEnded, button);
}

void CCTouchDispatcher::touchCancelled(CCTouch* touch) {
  if (accepting() && touch) forClaimed(touch, kCancelled, kCCMouseButtonLeft);
}

size_t CCTouchDispatcher::offerInOrder(const std::function<bool(CCTouchDelegate*, CCEvent*)>& offer) {
  ++m_nLocked;
  CCEvent event;
  size_t taken = m_handlers.size();
  for (size_t i = 0; i < m_handlers.size(); ++i) {
    if (m_handlers[i].removed || m_handlers[i].standard) continue;
    const bool swallows = m_handlers[i].swallows;
    // A delegate that does not swallow may use the input and the walk still goes on to the next.
    if (offer(m_handlers[i].delegate, &event) && swallows) {
      taken = i;
      break;
    }
  }
  --m_nLocked;
  return taken;
}

void CCTouchDispatcher::hoverLostAfter(size_t index, CCTouch* touch) {
  ++m_nLocked;
  CCEvent event;
  // With three handlers, index 0 reaches handlers 1 and 2, while index 3, meaning nobody took the
  // hover, starts at 4 and reaches none.
  for (size_t i = index + 1; i < m_handlers.size(); ++i)
    if (!m_handlers[i].removed && !m_handlers[i].standard) m_handlers[i].delegate->ccTouchHoverLost(touch, &event);
  --m_nLocked;
}

void CCTouchDispatcher::touchHover(CCTouch* touch) {
  if (!accepting() || !touch) return;
  if (!m_pHoverTouch) m_pHoverTouch = new CCTouch();
  // The position is kept in a touch of the dispatcher's own because insert tests it later, after
  // this call has ended.
  m_pHoverTouch->setTouchInfo(touch->getID(), touch->getLocation().x, touch->getLocation().y);
  // A delegate that covers the pointer stops the walk as if it had taken the hover.
  const size_t taken = offerInOrder([touch](CCTouchDelegate* d, CCEvent* event) {
    const bool hovered = d->ccTouchHover(touch, event);
    return hovered || d->ccTouchCovers(touch);
  });
  // The index refers to the list as it was walked, so flushPending must not run before this.
  hoverLostAfter(taken, touch);
  flushPending();
}

void CCTouchDispatcher::touchWheel(CCTouch* touch, float delta) {
  if (!accepting() || !touch) return;
  offerInOrder([touch, delta](CCTouchDelegate* d, CCEvent* event) { return d->ccTouchWheel(touch, event, delta); });
  flushPending();
}

}  // namespace cocos2d
