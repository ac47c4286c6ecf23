// Small macros the engine API offers its users: namespaces, safe retain/release, creation helpers.
#pragma once

#include <cassert>

// Supplies the engine's shared macros: namespace wrappers, retain, release and delete helpers, an
// assertion, a factory generator and angle conversion. The retain, release and delete helpers are
// wrapped in do/while (0), so each expands to a single statement and can be the body of an if.
// They expand their argument more than once, so pass a plain variable and not an expression with
// side effects.
#define NS_CC_BEGIN namespace cocos2d {
#define NS_CC_END }
#define USING_NS_CC using namespace cocos2d

#define CC_UNUSED_PARAM(unusedparam) (void)(unusedparam)

#define CC_SAFE_DELETE(p) \
  do {                    \
    delete (p);           \
    (p) = nullptr;        \
  } while (0)
#define CC_SAFE_DELETE_ARRAY(p) \
  do {                          \
    delete[](p);                \
    (p) = nullptr;              \
  } while (0)
// Leaves the pointer unchanged, so it suits a variable that is reassigned or goes away next.
#define CC_SAFE_RELEASE(p) \
  do {                     \
    if (p) (p)->release(); \
  } while (0)
#define CC_SAFE_RELEASE_NULL(p) \
  do {                          \
    if (p) {                    \
      (p)->release();           \
      (p) = nullptr;            \
    }                           \
  } while (0)
#define CC_SAFE_RETAIN(p) \
  do {                    \
    if (p) (p)->retain(); \
  } while (0)
// A bare if, because inside a do/while wrapper the break would leave the wrapper instead of the
// caller's loop.
#define CC_BREAK_IF(cond) \
  if (cond) break

// With NDEBUG defined, assert evaluates neither argument, so the condition must not do needed
// work.
#define CCAssert(cond, msg) assert((cond) && (msg))

// `static T* create()`: new, init, autorelease; null when init fails.
#define CREATE_FUNC(__TYPE__)        \
  static __TYPE__* create() {        \
    __TYPE__* pRet = new __TYPE__(); \
    if (pRet->init()) {              \
      pRet->autorelease();           \
      return pRet;                   \
    }                                \
    delete pRet;                     \
    return nullptr;                  \
  }

#define CC_DEGREES_TO_RADIANS(__ANGLE__) ((__ANGLE__)*0.01745329252f)
#define CC_RADIANS_TO_DEGREES(__ANGLE__) ((__ANGLE__)*57.29577951f)

#define CC_CONTENT_SCALE_FACTOR() 1.0f
