// Instant actions.
#include "engine/core/actions/CCActionInstant.h"

#include "engine/core/actions/ActionSupport.h"
#include "engine/core/tree/CCNode.h"

namespace cocos2d {

namespace {
// Performs an action's whole effect in a single update, whose progress value is ignored. The
// visibility and removal actions work on m_pTarget there, while the callback actions go on to
// execute, which the variants with arguments override to pass them through the invoke helper.
// Their create functions store the selector and any extra data, then retain the receiver through
// initWithTarget. The same update serves an action that is stepped directly and one driven by a
// parent such as CCSequence.
template <typename Selector, typename... Args>
void invoke(CCObject* target, Selector selector, Args... args) {
  (target->*selector)(args...);
}
}  // namespace

// Reports full progress whatever dt is, so a direct step has the same effect as a parent's final
// update(1).
void CCActionInstant::step(float dt) {
  CC_UNUSED_PARAM(dt);
  update(1.f);
}

CCShow* CCShow::create() { return autoreleasedAction(new CCShow(), true); }

void CCShow::update(float t) {
  CC_UNUSED_PARAM(t);
  if (m_pTarget) m_pTarget->setVisible(true);
}

CCFiniteTimeAction* CCShow::reverse() { return CCHide::create(); }

CCHide* CCHide::create() { return autoreleasedAction(new CCHide(), true); }

void CCHide::update(float t) {
  CC_UNUSED_PARAM(t);
  if (m_pTarget) m_pTarget->setVisible(false);
}

CCFiniteTimeAction* CCHide::reverse() { return CCShow::create(); }

CCRemoveSelf* CCRemoveSelf::create(bool isNeedCleanUp) {
  CCRemoveSelf* action = new CCRemoveSelf();
  return autoreleasedAction(action, action->init(isNeedCleanUp));
}

bool CCRemoveSelf::init(bool isNeedCleanUp) {
  m_bIsNeedCleanUp = isNeedCleanUp;
  return true;
}

// Nothing is read after the removal, because taking the node away may stop this action and clear
// m_pTarget.
void CCRemoveSelf::update(float t) {
  CC_UNUSED_PARAM(t);
  if (m_pTarget) m_pTarget->removeFromParentAndCleanup(m_bIsNeedCleanUp);
}

CCCallFunc* CCCallFunc::create(CCObject* selectorTarget, SEL_CallFunc selector) {
  CCCallFunc* action = new CCCallFunc();
  action->m_pCallFunc = selector;
  return autoreleasedAction(action, action->initWithTarget(selectorTarget));
}

CCCallFunc::~CCCallFunc() { CC_SAFE_RELEASE(m_pSelectorTarget); }

bool CCCallFunc::initWithTarget(CCObject* selectorTarget) {
  setTargetCallback(selectorTarget);
  return true;
}

// The new target is retained before the old one is released, in case the old one holds the last
// reference to the new. Null is accepted and leaves the action without a receiver, so execute does
// nothing.
void CCCallFunc::setTargetCallback(CCObject* selectorTarget) {
  if (selectorTarget == m_pSelectorTarget) return;
  CC_SAFE_RETAIN(selectorTarget);
  CC_SAFE_RELEASE(m_pSelectorTarget);
  m_pSelectorTarget = selectorTarget;
}

void CCCallFunc::update(float t) {
  CC_UNUSED_PARAM(t);
  execute();
}

void CCCallFunc::execute() {
  if (m_pSelectorTarget && m_pCallFunc) (m_pSelectorTarget->*m_pCallFunc)();
}

CCCallFuncN* CCCallFuncN::create(CCObject* selectorTarget, SEL_CallFuncN selector) {
  CCCallFuncN* action = new CCCallFuncN();
  action->m_pCallFuncN = selector;
  return autoreleasedAction(action, action->initWithTarget(selectorTarget));
}

// Tests its own selector: create leaves the inherited m_pCallFunc null, so the base execute would
// call nothing.
void CCCallFuncN::execute() {
  if (m_pSelectorTarget && m_pCallFuncN) invoke(m_pSelectorTarget, m_pCallFuncN, m_pTarget);
}

// The data pointer is stored as it is, neither retained nor freed, so the caller must keep it
// valid for as long as the action can run.
CCCallFuncND* CCCallFuncND::create(CCObject* selectorTarget, SEL_CallFuncND selector, void* data) {
  CCCallFuncND* action = new CCCallFuncND();
  action->m_pCallFuncND = selector;
  action->m_pData = data;
  return autoreleasedAction(action, action->initWithTarget(selectorTarget));
}

void CCCallFuncND::execute() {
  if (m_pSelectorTarget && m_pCallFuncND) invoke(m_pSelectorTarget, m_pCallFuncND, m_pTarget, m_pData);
}

// The object may be null, in which case the selector receives null. Otherwise the reference taken
// here is dropped in the destructor.
CCCallFuncO* CCCallFuncO::create(CCObject* selectorTarget, SEL_CallFuncO selector, CCObject* object) {
  CCCallFuncO* action = new CCCallFuncO();
  action->m_pCallFuncO = selector;
  CC_SAFE_RETAIN(object);
  action->m_pObject = object;
  return autoreleasedAction(action, action->initWithTarget(selectorTarget));
}

CCCallFuncO::~CCCallFuncO() { CC_SAFE_RELEASE(m_pObject); }

void CCCallFuncO::execute() {
  if (m_pSelectorTarget && m_pCallFuncO) invoke(m_pSelectorTarget, m_pCallFuncO, m_pObject);
}

CCCallFuncNI* CCCallFuncNI::create(CCObject* selectorTarget, SEL_CallFuncNI selector, int value) {
  CCCallFuncNI* action = new CCCallFuncNI();
  action->m_pCallFuncNI = selector;
  action->m_nValue = value;
  return autoreleasedAction(action, action->initWithTarget(selectorTarget));
}

void CCCallFuncNI::execute() {
  if (m_pSelectorTarget && m_pCallFuncNI) invoke(m_pSelectorTarget, m_pCallFuncNI, m_pTarget, m_nValue);
}

}  // namespace cocos2d
