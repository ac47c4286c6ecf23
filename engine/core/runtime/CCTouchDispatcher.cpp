// Touch dispatch.
#include "engine/core/runtime/CCTouchDispatcher.h"

#include <algorithm>
#include <functional>

#include "engine/core/input/CCTouch.h"

namespace cocos2d {

CCTouchDispatcher::~CCTouchDispatcher() = default;

// Handlers stay sorted by ascending priority, and each delegate is registered at most once,
// counting those still waiting in m_toAdd. During a dispatch the handler is parked there, because
// an insertion would shift the indexes and references the running loop uses.
void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (!delegate || hasDelegate(delegate)) return;
  Handler handler{delegate, priority, swallowsTouches, false, false};
  if (m_nLocked) {
    m_toAdd.push_back(handler);
    return;
  }
  // upper_bound places the handler after those of equal priority, so equals are served in the
  // order they were added: adding 0 to priorities -1, 0, 5 puts it at index 2.
  auto pos = std::upper_bound(m_handlers.begin(), m_handlers.end(), priority,
                              [](int p, const Handler& h) { return p < h.priority; });
  m_handlers.insert(pos, handler);
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
  m_toAdd.erase(
      std::remove_if(m_toAdd.begin(), m_toAdd.end(), [delegate](const Handler& h) { return h.delegate == delegate; }),
      m_toAdd.end());
  for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
    // An entry already marked as removed is passed over; the same delegate may have been removed
    // and added again within one dispatch.
    if (it->delegate != delegate || it->removed) continue;
    if (m_nLocked) {
      it->removed = true;  // swept after the dispatch
    } else {
      m_handlers.erase(it);
    }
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
    const bool swallows = h.swallows;
    // The swallow flag was copied above because this call may erase the handler that h refers to.
    // Returning straight afterwards also keeps the loop from using an invalid iterator.
    removeDelegate(delegate);
    if (m_nLocked) {
      m_toAdd.push_back(Handler{delegate, priority, swallows, false, false});
    } else {
      addTargetedDelegate(delegate, priority, swallows);
    }
    return;
  }
}

bool CCTouchDispatcher::hasDelegate(CCTouchDelegate* delegate) const {
  for (const Handler& h : m_handlers)
    if (h.delegate == delegate && !h.removed) return true;
  for (const Handler& h : m_toAdd)
    if (h.delegate == delegate) return true;
  return false;
}

// Applies the changes held back during a dispatch. Nested dispatches each call this, but only the
// outermost one, which brings the lock count to 0, gets past the check.
void CCTouchDispatcher::flushPending() {
  if (m_nLocked) return;
  m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return h.removed; }),
                   m_handlers.end());
  std::vector<Handler> toAdd;
  // The waiting list must be emptied before the additions: hasDelegate also searches m_toAdd, so
  // each delegate would otherwise be found there and refused.
  toAdd.swap(m_toAdd);
  for (const Handler& h : toAdd) addTargetedDelegate(h.delegate, h.priority, h.swallows);
}

void CCTouchDispatcher::touchBegan(CCTouch* touch, int button) {
  if (!accepting() || !touch) return;
  ++m_nLocked;
  CCEvent event;
  for (size_t i = 0; i < m_handlers.size(); ++i) {
    // Claims belong to a handler, not to a touch, so each new touch starts by clearing the claims
    // of the one before.
    m_handlers[i].claimed = false;
  }
  for (size_t i = 0; i < m_handlers.size(); ++i) {
    if (m_handlers[i].removed) continue;
    if (m_handlers[i].delegate->ccTouchBegan(touch, &event, button)) {
      // A delegate that removed itself inside the callback gets no claim, though its true answer
      // still swallows the touch.
      m_handlers[i].claimed = !m_handlers[i].removed;
      if (m_handlers[i].swallows) break;
    }
  }
  --m_nLocked;
  flushPending();
}

// Delivers a later phase only to handlers that answered true in touchBegan. Ending or cancelling
// consumes the claim; moving keeps it for the next event.
void CCTouchDispatcher::forClaimed(CCTouch* touch, Phase phase, int button) {
  ++m_nLocked;
  CCEvent event;
  for (size_t i = 0; i < m_handlers.size(); ++i) {
    Handler& h = m_handlers[i];
    if (h.removed || !h.claimed) continue;
    const bool swallows = h.swallows;
    CCTouchDelegate* delegate = h.delegate;
    // The claim is dropped before the callback runs, so a dispatch started from inside it cannot
    // deliver the end of the touch to this handler twice.
    if (phase != kMoved) h.claimed = false;
    if (phase == kMoved) delegate->ccTouchMoved(touch, &event);
    if (phase == kEnded) delegate->ccTouchEnded(touch, &event, button);
    if (phase == kCancelled) delegate->ccTouchCancelled(touch, &event);
    if (swallows) break;
  }
  --m_nLocked;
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

// Hover and wheel events need no earlier claim: each live handler is asked in priority order until
// one that swallows answers true.
void CCTouchDispatcher::offerInOrder(const std::function<bool(CCTouchDelegate*, CCEvent*)>& offer) {
  ++m_nLocked;
  CCEvent event;
  for (size_t i = 0; i < m_handlers.size(); ++i) {
    if (m_handlers[i].removed) continue;
    const bool swallows = m_handlers[i].swallows;
    if (offer(m_handlers[i].delegate, &event) && swallows) break;
  }
  --m_nLocked;
  flushPending();
}

void CCTouchDispatcher::touchHover(CCTouch* touch) {
  if (!accepting() || !touch) return;
  offerInOrder([touch](CCTouchDelegate* d, CCEvent* event) { return d->ccTouchHover(touch, event); });
}

void CCTouchDispatcher::touchWheel(CCTouch* touch, float delta) {
  if (!accepting() || !touch) return;
  offerInOrder([touch, delta](CCTouchDelegate* d, CCEvent* event) { return d->ccTouchWheel(touch, event, delta); });
}

}  // namespace cocos2d
