// The engine's reference-counted base object and the member-function selector types.
#pragma once

#include "engine/core/base/CCCopying.h"
#include "engine/core/base/ccMacros.h"

namespace cocos2d {

class CCNode;
class CCEvent;

// Reference counting: an object starts with one reference owned by its creator; `release`
// deletes it when the count reaches zero; `autorelease` hands one reference to the current
// autorelease pool, which gives it back at the end of the frame. Classes that can be copied
// say how in copyWithZone (CCCopying.h).
class CCObject : public CCCopying {
public:
  CCObject();
  virtual ~CCObject();

  CCObject(const CCObject&) = delete;
  CCObject& operator=(const CCObject&) = delete;

  void retain();
  void release();
  CCObject* autorelease();

  unsigned int retainCount() const { return m_uReference; }
  bool isSingleReference() const { return m_uReference == 1; }
  // How many pending autoreleases the object has in pools.
  unsigned int autoreleaseCount() const { return m_uAutoReleaseCount; }

  virtual bool isEqual(const CCObject* object) const { return this == object; }
  // A copy owned by the caller (copyWithZone without a zone); null when the class has none.
  CCObject* copy() { return copyWithZone(nullptr); }

  // The per-frame slot called by the scheduler for targets scheduled with
  // `scheduleUpdateForTarget`.
  virtual void update(float dt) { CC_UNUSED_PARAM(dt); }

  // Process-unique id of the object, and the id under which a script engine knows it
  // (0 when no script holds it).
  unsigned int m_uID;
  int m_nLuaID;

protected:
  unsigned int m_uReference;
  unsigned int m_uAutoReleaseCount;

  friend class CCAutoreleasePool;
};

typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncND)(CCNode*, void*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
typedef void (CCObject::*SEL_EventHandler)(CCEvent*);
typedef int (CCObject::*SEL_Compare)(CCObject*);

}  // namespace cocos2d

#define schedule_selector(_SELECTOR) static_cast<cocos2d::SEL_SCHEDULE>(&_SELECTOR)
#define callfunc_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncN>(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncND>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncO>(&_SELECTOR)
#define menu_selector(_SELECTOR) static_cast<cocos2d::SEL_MenuHandler>(&_SELECTOR)
#define event_selector(_SELECTOR) static_cast<cocos2d::SEL_EventHandler>(&_SELECTOR)
