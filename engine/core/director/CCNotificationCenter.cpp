// Named notifications.
#include "engine/core/director/CCNotificationCenter.h"

#include <algorithm>

namespace cocos2d {

namespace {
// Delivers named posts synchronously to target and selector pairs kept in one vector in
// registration order. While m_nPosting is above zero a removal only flags its entry, because
// erasing would shift entries under the running loop. The outermost post erases flagged entries
// when it ends, and a removal outside a post erases them at once. Targets are held as plain
// pointers without a retain, so each must be removed before it is destroyed.
CCNotificationCenter* g_center = nullptr;
}

CCNotificationCenter* CCNotificationCenter::sharedNotificationCenter() {
  if (!g_center) g_center = new CCNotificationCenter();
  return g_center;
}

void CCNotificationCenter::purgeNotificationCenter() { CC_SAFE_RELEASE_NULL(g_center); }

CCNotificationCenter::CCNotificationCenter() = default;

CCNotificationCenter::~CCNotificationCenter() = default;

bool CCNotificationCenter::hasObserver(CCObject* target, const char* name) const {
  if (!name) return false;
  for (const Observer& o : m_observers)
    if (!o.removed && o.target == target && o.name == name) return true;
  return false;
}

void CCNotificationCenter::addObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* sender) {
  // A repeat of the same target and name is ignored even with another selector or sender; the
  // first registration stays.
  if (!target || !selector || !name || hasObserver(target, name)) return;
  m_observers.push_back(Observer{target, selector, name, sender, false, m_uNextSerial++});
}

void CCNotificationCenter::removeObserver(CCObject* target, const char* name) {
  if (!name) return;
  for (Observer& o : m_observers)
    if (!o.removed && o.target == target && o.name == name) o.removed = true;
  if (m_nPosting == 0)
    m_observers.erase(
        std::remove_if(m_observers.begin(), m_observers.end(), [](const Observer& o) { return o.removed; }),
        m_observers.end());
}

int CCNotificationCenter::removeAllObservers(CCObject* target) {
  int count = 0;
  for (Observer& o : m_observers)
    if (!o.removed && o.target == target) {
      o.removed = true;
      ++count;
    }
  if (m_nPosting == 0)
    m_observers.erase(
        std::remove_if(m_observers.begin(), m_observers.end(), [](const Observer& o) { return o.removed; }),
        m_observers.end());
  return count;
}

void CCNotificationCenter::postNotification(const char* name) { postNotification(name, nullptr); }

void CCNotificationCenter::postNotification(const char* name, CCObject* object) {
  if (!name) return;
  ++m_nPosting;
  // With m_uNextSerial at 5, an observer added by a callback gets serial 5 and is passed over in
  // this post.
  const unsigned int lastSerial = m_uNextSerial;
  // Index loop: observers added meanwhile are appended and skipped by their serial.
  for (size_t i = 0; i < m_observers.size(); ++i) {
    Observer o = m_observers[i];
    if (o.removed || o.serial >= lastSerial || o.name != name) continue;
    if (o.sender && object && o.sender != object) continue;
    (o.target->*o.selector)(object);
  }
  // A nested post only brings the count from 2 to 1, so the outer loop's index stays valid.
  if (--m_nPosting == 0)
    m_observers.erase(
        std::remove_if(m_observers.begin(), m_observers.end(), [](const Observer& o) { return o.removed; }),
        m_observers.end());
}

}  // namespace cocos2d
