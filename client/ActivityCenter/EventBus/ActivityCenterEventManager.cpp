// The activity centre's event bus: subscriptions in the order first made, delivered at once.
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"

void ActivityEventPara::reset() {
  m_nIntValue = 0;
  m_nIntValue2 = 0;
  m_nIntValue3 = 0;
  m_strValue.clear();
  m_strValue2.clear();
  m_strValue3.clear();
  m_bValue = false;
  m_pData = 0;
  m_nIntValue4 = 0;
}

ActivityCenterEventManager* ActivityCenterEventManager::getInstance() {
  ActivityCenterEventManager* bus = GetInstancePtr();
  return bus ? bus : new ActivityCenterEventManager();
}

ActivityCenterEventManager::~ActivityCenterEventManager() { m_vecSubscriptions.clear(); }

bool ActivityCenterEventManager::registerEvent(int nEventId, cocos2d::CCObject* pTarget,
                                               ActivityCenterSubscription::Handler handler) {
  for (ActivityCenterSubscription& sub : m_vecSubscriptions) {
    if (sub.m_nEventId != nEventId || sub.m_bActive) continue;
    sub.m_pTarget = pTarget;
    sub.m_handler = std::move(handler);
    sub.m_bActive = true;
    return true;
  }
  ActivityCenterSubscription sub;
  sub.m_nEventId = nEventId;
  sub.m_pTarget = pTarget;
  sub.m_handler = std::move(handler);
  sub.m_bActive = true;
  m_vecSubscriptions.push_back(std::move(sub));
  return true;
}

bool ActivityCenterEventManager::sendEvent(int nEventId, void* pParam, cocos2d::CCObject* pOnlyTarget) {
  bool bResult = false;
  // By index with the length read at every step: a handler may subscribe (growing the list)
  // or unsubscribe while the send walks it.
  for (size_t i = 0; i < m_vecSubscriptions.size(); ++i) {
    const ActivityCenterSubscription& sub = m_vecSubscriptions[i];
    if (!sub.m_bActive || sub.m_nEventId != nEventId) continue;
    if (pOnlyTarget != nullptr && sub.m_pTarget != pOnlyTarget) continue;
    if (!sub.m_handler) continue;
    // A copy: a subscription made by the handler may move the list under the running call.
    ActivityCenterSubscription::Handler handler = sub.m_handler;
    bResult = handler(pParam);
  }
  return bResult;
}

void ActivityCenterEventManager::unregisterEvent(cocos2d::CCObject* pTarget) {
  for (ActivityCenterSubscription& sub : m_vecSubscriptions) {
    if (sub.m_pTarget == pTarget) sub.m_bActive = false;
  }
}
