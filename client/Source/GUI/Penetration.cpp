// The touch penetration notifier.
#include "Source/GUI/Penetration.h"

#include <algorithm>

#include "Source/GUI/ToolkitContext.h"
#include "engine/core/director/CCDirector.h"

ILMPenetrationCallback::~ILMPenetrationCallback() {
  if (LMPenetration* notifier = LMPenetration::peekInstance()) notifier->removeWidget(this);
}

namespace {
using PenetrationSlot = ToolkitSlot<LMPenetration, &LMPenetration::makeInstance>;
}  // namespace

LMPenetration* LMPenetration::makeInstance() {
  auto* notifier = new LMPenetration();
  notifier->init();
  return notifier;
}

LMPenetration* LMPenetration::getInstance() {
  LMPenetration* notifier = PenetrationSlot::Get();
  if (notifier) notifier->registerWithDispatcher();
  return notifier;
}

LMPenetration* LMPenetration::peekInstance() { return PenetrationSlot::Peek(); }

LMPenetration::~LMPenetration() {
  m_vecCallbacks.clear();
  if (m_pDispatcher) {
    m_pDispatcher->removeDelegate(this);
    m_pDispatcher->release();
    m_pDispatcher = nullptr;
  }
}

bool LMPenetration::init() { return Layout::init(); }

// Done on every getInstance, not at init: the context makes the instance at start, before the
// director may exist, and a director made anew (tests, an engine restart) has a dispatcher that
// does not know the notifier yet.
void LMPenetration::registerWithDispatcher() {
  cocos2d::CCTouchDispatcher* dispatcher = cocos2d::CCDirector::sharedDirector()->getTouchDispatcher();
  if (!dispatcher || dispatcher == m_pDispatcher) return;
  if (m_pDispatcher) {
    m_pDispatcher->removeDelegate(this);
    m_pDispatcher->release();
  }
  m_pDispatcher = dispatcher;
  m_pDispatcher->retain();
  m_pDispatcher->addTargetedDelegate(this, kTouchPriority, false);
}

void LMPenetration::addWidget(ILMPenetrationCallback* pCallback) {
  if (!pCallback || hasWidget(pCallback)) return;
  m_vecCallbacks.push_back(pCallback);
}

void LMPenetration::removeWidget(ILMPenetrationCallback* pCallback) {
  if (!pCallback || m_vecCallbacks.empty()) return;
  m_vecCallbacks.erase(std::remove(m_vecCallbacks.begin(), m_vecCallbacks.end(), pCallback), m_vecCallbacks.end());
}

bool LMPenetration::hasWidget(ILMPenetrationCallback* pCallback) const {
  return std::find(m_vecCallbacks.begin(), m_vecCallbacks.end(), pCallback) != m_vecCallbacks.end();
}

bool LMPenetration::ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent*, int) {
  // A callback may close a panel that takes itself or another off the list: the walk goes over
  // a copy and skips whatever has left the list since.
  const std::vector<ILMPenetrationCallback*> callbacks = m_vecCallbacks;
  for (ILMPenetrationCallback* callback : callbacks)
    if (hasWidget(callback)) callback->onPenetration(pTouch);
  return false;
}
