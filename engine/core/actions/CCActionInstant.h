// Actions without duration: they act once, in the frame they are reached.
#pragma once

#include "engine/core/actions/CCAction.h"

namespace cocos2d {

typedef void (CCObject::*SEL_CallFuncNI)(CCNode*, int);

class CCActionInstant : public CCFiniteTimeAction {
public:
  bool isDone() override { return true; }
  void step(float dt) override;
  void update(float t) override { CC_UNUSED_PARAM(t); }
};

class CCShow : public CCActionInstant {
public:
  static CCShow* create();
  void update(float t) override;
  CCFiniteTimeAction* reverse() override;
};

class CCHide : public CCActionInstant {
public:
  static CCHide* create();
  void update(float t) override;
  CCFiniteTimeAction* reverse() override;
};

// Removes the target from its parent (with clean-up unless told otherwise).
class CCRemoveSelf : public CCActionInstant {
public:
  static CCRemoveSelf* create(bool isNeedCleanUp = true);
  bool init(bool isNeedCleanUp);
  void update(float t) override;

private:
  bool m_bIsNeedCleanUp = true;
};

// Calls `selectorTarget->*selector()`. The selector target is retained until the action
// goes. Subclasses pass more arguments in `execute`.
class CCCallFunc : public CCActionInstant {
public:
  static CCCallFunc* create(CCObject* selectorTarget, SEL_CallFunc selector);
  ~CCCallFunc() override;

  virtual bool initWithTarget(CCObject* selectorTarget);
  void update(float t) override;
  virtual void execute();

  CCObject* getTargetCallback() const { return m_pSelectorTarget; }
  void setTargetCallback(CCObject* selectorTarget);

protected:
  CCObject* m_pSelectorTarget = nullptr;
  SEL_CallFunc m_pCallFunc = nullptr;
};

// Calls `selector(node)` with the node running the action.
class CCCallFuncN : public CCCallFunc {
public:
  static CCCallFuncN* create(CCObject* selectorTarget, SEL_CallFuncN selector);
  void execute() override;

private:
  SEL_CallFuncN m_pCallFuncN = nullptr;
};

// Calls `selector(node, data)`.
class CCCallFuncND : public CCCallFunc {
public:
  static CCCallFuncND* create(CCObject* selectorTarget, SEL_CallFuncND selector, void* data);
  void execute() override;

private:
  SEL_CallFuncND m_pCallFuncND = nullptr;
  void* m_pData = nullptr;
};

// Calls `selector(object)` with an object retained by the action.
class CCCallFuncO : public CCCallFunc {
public:
  static CCCallFuncO* create(CCObject* selectorTarget, SEL_CallFuncO selector, CCObject* object);
  ~CCCallFuncO() override;
  void execute() override;
  CCObject* getObject() const { return m_pObject; }

private:
  SEL_CallFuncO m_pCallFuncO = nullptr;
  CCObject* m_pObject = nullptr;
};

// Calls `selector(node, value)` with a stored integer (an addition of this engine build).
class CCCallFuncNI : public CCCallFunc {
public:
  static CCCallFuncNI* create(CCObject* selectorTarget, SEL_CallFuncNI selector, int value);
  void execute() override;
  int getValue() const { return m_nValue; }

private:
  SEL_CallFuncNI m_pCallFuncNI = nullptr;
  int m_nValue = 0;
};

}  // namespace cocos2d

#define callfuncNI_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncNI>(&_SELECTOR)
