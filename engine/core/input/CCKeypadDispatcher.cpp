// Back and menu key dispatch.
#include "engine/core/input/CCKeypadDispatcher.h"

#include <algorithm>

namespace cocos2d {

// Keeps an unowned list of delegates, without duplicates, and tells them of each key press; the
// result says whether any were registered when the press arrived, not whether one used it.
CCKeypadDispatcher* CCKeypadDispatcher::sharedDispatcher() {
  static CCKeypadDispatcher dispatcher;
  return &dispatcher;
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate) {
  if (delegate && std::find(m_delegates.begin(), m_delegates.end(), delegate) == m_delegates.end())
    m_delegates.push_back(delegate);
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate) {
  m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
}

bool CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType msgType) {
  if (m_delegates.empty()) return false;
  // A copy: a delegate may remove itself.
  const std::vector<CCKeypadDelegate*> delegates = m_delegates;
  for (CCKeypadDelegate* d : delegates) {
    // A delegate removed by an earlier one during this press may already be destroyed, so it is
    // skipped; one added meanwhile waits for the next press.
    if (std::find(m_delegates.begin(), m_delegates.end(), d) == m_delegates.end()) continue;
    if (msgType == kTypeBackClicked) d->keyBackClicked();
    if (msgType == kTypeMenuClicked) d->keyMenuClicked();
  }
  return true;
}

}  // namespace cocos2d
