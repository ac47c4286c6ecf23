// Reference counting of engine objects.
#include "engine/core/base/CCObject.h"

#include "engine/core/base/CCPoolManager.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/script/CCScriptSupport.h"

namespace cocos2d {

namespace {
unsigned int g_nextObjectId = 0;
}

CCObject::CCObject() : m_uID(++g_nextObjectId), m_nLuaID(0), m_uReference(1), m_uAutoReleaseCount(0) {}

CCObject::~CCObject() {
  // A pending autorelease of a deleted object would free it a second time.
  if (m_uAutoReleaseCount > 0) CCPoolManager::sharedPoolManager()->removeObject(this);
  // A script holding this object must not reach it any more.
  if (m_nLuaID != 0) {
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (engine) engine->removeScriptObjectByCCObject(this);
  }
}

void CCObject::retain() {
  CCAssert(m_uReference > 0, "retain of a freed object");
  ++m_uReference;
}

void CCObject::release() {
  if (m_uReference == 0) {
    CCLog("CCObject::release: object %u released more often than retained", m_uID);
    CCAssert(false, "release of a freed object");
    return;
  }
  if (--m_uReference == 0) delete this;
}

CCObject* CCObject::autorelease() {
  CCPoolManager::sharedPoolManager()->addObject(this);
  return this;
}

}  // namespace cocos2d
