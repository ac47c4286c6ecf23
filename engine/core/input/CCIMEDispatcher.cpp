// Text input dispatch.
#include "engine/core/input/CCIMEDispatcher.h"

#include <algorithm>

namespace cocos2d {

// Sends typed text, backspaces and key presses to the one attached delegate, and drops them when
// there is none. Delegates register on construction and leave on destruction, and only a
// registered one can attach. Attaching first asks the current holder to let go, then asks the new
// one whether it accepts.
CCIMEDelegate::CCIMEDelegate() { CCIMEDispatcher::sharedDispatcher()->addDelegate(this); }

CCIMEDelegate::~CCIMEDelegate() { CCIMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool CCIMEDelegate::attachWithIME() { return CCIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool CCIMEDelegate::detachWithIME() { return CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

CCIMEDispatcher* CCIMEDispatcher::sharedDispatcher() {
  static CCIMEDispatcher dispatcher;
  return &dispatcher;
}

void CCIMEDispatcher::addDelegate(CCIMEDelegate* delegate) {
  if (delegate && std::find(m_delegates.begin(), m_delegates.end(), delegate) == m_delegates.end())
    m_delegates.push_back(delegate);
}

void CCIMEDispatcher::removeDelegate(CCIMEDelegate* delegate) {
  m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
  // Detaches without canDetachWithIME or didDetachWithIME: this also runs from the base
  // destructor, when the derived part is already gone.
  if (m_pAttached == delegate) setAttached(nullptr);
}

void CCIMEDispatcher::setAttached(CCIMEDelegate* delegate) {
  const bool was = m_pAttached != nullptr;
  m_pAttached = delegate;
  // The listener hears only changes between none and some, so detaching when nothing is attached
  // stays silent.
  if (m_keyboardListener && was != (delegate != nullptr)) m_keyboardListener(delegate != nullptr);
}

bool CCIMEDispatcher::attachDelegateWithIME(CCIMEDelegate* delegate) {
  if (!delegate || std::find(m_delegates.begin(), m_delegates.end(), delegate) == m_delegates.end()) return false;
  if (m_pAttached == delegate) return true;
  // The one attached now must let go first.
  if (m_pAttached) {
    // A refusal leaves the old delegate attached; the base class refuses by default, so a text
    // field has to override this.
    if (!m_pAttached->canDetachWithIME()) return false;
    CCIMEDelegate* old = m_pAttached;
    setAttached(nullptr);
    // Called once the slot is empty, so the callback already sees no attached delegate.
    old->didDetachWithIME();
  }
  if (!delegate->canAttachWithIME()) return false;
  setAttached(delegate);
  delegate->didAttachWithIME();
  return true;
}

bool CCIMEDispatcher::detachDelegateWithIME(CCIMEDelegate* delegate) {
  if (!delegate || m_pAttached != delegate || !delegate->canDetachWithIME()) return false;
  setAttached(nullptr);
  delegate->didDetachWithIME();
  return true;
}

void CCIMEDispatcher::dispatchInsertText(const char* text, int len) {
  if (m_pAttached && text && len > 0) m_pAttached->insertText(text, len);
}

void CCIMEDispatcher::dispatchDeleteBackward() {
  if (m_pAttached) m_pAttached->deleteBackward();
}

void CCIMEDispatcher::dispatchKeydown(int virtualKey) {
  if (m_pAttached) m_pAttached->keydownEvent(virtualKey);
}

}  // namespace cocos2d
