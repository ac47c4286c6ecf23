// The timeline-document sprite.
#include "Source/ResManager/SpriteCCB.h"

#include "engine/core/base/CCCreate.h"
#include "engine/core/base/CCProtocols.h"
#include "engine/core/script/CCScriptSupport.h"
#include "engine/extension/ccb/CCBAnimationManager.h"
#include "engine/extension/ccb/CCBReader.h"
#include "engine/extension/ccb/CCNodeLoaderLibrary.h"
#include "engine/lua/CCLuaEngine.h"
#include "engine/lua/CCLuaStack.h"

using namespace cocos2d;
using cocos2d::extension::CCBAnimationManager;

namespace {

// Plays the timelines of one document node held as a hidden child and reports the end of a pass.
// Loading hooks onTimelineEnd into the document's animation manager; runAnimation stores the name
// and flags that onTimelineEnd later reads to loop, hide or keep the node. One native listener is
// called first, then the Lua handlers that are registered. Leaving the scene or destruction
// unhooks the manager, after which no pass is reported.
CCLuaStack* luaStack() {
  auto* engine = dynamic_cast<CCLuaEngine*>(CCScriptEngineManager::sharedManager()->getScriptEngine());
  return engine ? engine->getLuaStack() : nullptr;
}

// Zero means no handler. The id is cleared even when no script engine is left to remove it from,
// so a second call does nothing.
void forgetHandler(int& nHandler) {
  if (nHandler == 0) return;
  if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
    engine->removeScriptHandler(nHandler);
  nHandler = 0;
}

}  // namespace

CCSpriteCCB* CCSpriteCCB::createByCcbi(const char* szPath) {
  auto* sprite = new CCSpriteCCB();
  if (!sprite->initWithCcbi(szPath)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

bool CCSpriteCCB::initWithCcbi(const char* szPath) {
  if (!CCSprite::init()) return false;
  // The new reader starts with one reference, which the destructor gives back.
  m_pReader = new extension::CCBReader(extension::CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
  const std::string path = szPath ? szPath : "";
  // The reader reads its root path + the file name: the folder goes to the root path.
  const size_t slash = path.find_last_of("\\/");
  std::string file = path;
  // For "ui/a/b.ccbi" the last slash is at 4, so the root path becomes "ui/a/" and the file
  // "b.ccbi". A path without a slash leaves the root path alone.
  if (slash != std::string::npos) {
    m_pReader->setCCBRootPath(path.substr(0, slash + 1).c_str());
    file = path.substr(slash + 1);
  }
  m_pCCBNode = szPath ? m_pReader->readNodeGraphFromFile(file.c_str()) : nullptr;
  // The manager is reached through m_pCCBNode, so this has to come after the read; without a node
  // there is nothing to hook.
  if (CCBAnimationManager* manager = getAnimationManager())
    manager->setAnimationCompletedCallback(this, callfunc_selector(CCSpriteCCB::onTimelineEnd));
  if (m_pCCBNode) {
    // Stays hidden until runAnimation or setCCBSpriteVisible shows it.
    m_pCCBNode->setVisible(false);
    addChild(m_pCCBNode);
  }
  return true;
}

CCSpriteCCB::~CCSpriteCCB() {
  // The child node is still there at this point, since the base destructor, which lets the
  // children go, runs after this body.
  detach();
  forgetHandler(m_nScriptHandler);
  forgetHandler(m_nScriptHandlerP);
  if (m_pCallFunc) m_pCallFunc->release();
  if (m_pReader) m_pReader->release();
}

void CCSpriteCCB::setAnimationCompletedCallback(CCCallFunc* pCallback) {
  // Retained before the old one is released: handing in the object already held would otherwise be
  // able to destroy it.
  if (pCallback) pCallback->retain();
  if (m_pCallFunc) m_pCallFunc->release();
  m_pCallFunc = pCallback;
}

CCBAnimationManager* CCSpriteCCB::getAnimationManager() const {
  // The document's manager lives as its root node's user object.
  return m_pCCBNode ? dynamic_cast<CCBAnimationManager*>(m_pCCBNode->getUserObject()) : nullptr;
}

void CCSpriteCCB::detach() {
  if (CCBAnimationManager* manager = getAnimationManager()) manager->setAnimationCompletedCallback(nullptr, nullptr);
}

// The name comes back even when nothing was started, so the result does not tell whether a
// timeline runs; hasAnimation does tell whether the name exists.
const char* CCSpriteCCB::runAnimation(const char* szName, bool bKeepVisible, bool bLoop, bool bStartFlag) {
  if (!m_pCCBNode || !szName) return szName;
  m_pCCBNode->setVisible(true);
  // The flags and the name are stored before the manager starts, since onTimelineEnd works from
  // them when the pass ends.
  m_bKeepVisible = bKeepVisible;
  m_bLoop = bLoop;
  m_bStartFlag = bStartFlag;
  m_strCurrent = szName;
  if (CCBAnimationManager* manager = getAnimationManager()) manager->runAnimationsForSequenceNamed(szName, bStartFlag);
  return szName;
}

bool CCSpriteCCB::hasAnimation(const char* szName) const {
  CCBAnimationManager* manager = getAnimationManager();
  // Sequence ids start at 0, and a negative id stands for an unknown name.
  return manager && szName && manager->getSequenceId(szName) >= 0;
}

// The stored name and flags are kept, so getCurrentAnimation still gives the stopped timeline.
void CCSpriteCCB::stopAnimation() {
  if (!m_pCCBNode) return;
  m_pCCBNode->setVisible(false);
  if (CCBAnimationManager* manager = getAnimationManager()) manager->stop();
  m_pCCBNode->stopAllActions();
}

void CCSpriteCCB::setCCBSpriteVisible(bool bVisible) {
  if (m_pCCBNode) m_pCCBNode->setVisible(bVisible);
}

void CCSpriteCCB::setCompletedListener(CCObject* pTarget, SEL_CallFunc pfnCallback) {
  m_pTarget = pTarget;
  m_pfnCompleted = pfnCallback;
}

void CCSpriteCCB::setCompletedListenerData(CCObject* pTarget, SEL_CompletedData pfnCallback) {
  m_pTarget = pTarget;
  m_pfnCompletedData = pfnCallback;
}

void CCSpriteCCB::registerScriptCompletedCallback(int nHandler) {
  unregisterScriptCompletedCallback();
  m_nScriptHandler = nHandler;
}

void CCSpriteCCB::unregisterScriptCompletedCallback() { forgetHandler(m_nScriptHandler); }

void CCSpriteCCB::registerScriptCompletedCallbackP(int nHandler) {
  unregisterScriptCompletedCallbackP();
  m_nScriptHandlerP = nHandler;
}

void CCSpriteCCB::unregisterScriptCompletedCallbackP() { forgetHandler(m_nScriptHandlerP); }

void CCSpriteCCB::setKeyFrameCallback(const char* szName, CCCallFunc* pCallback) {
  CCBAnimationManager* manager = getAnimationManager();
  if (!manager || !szName || !pCallback) return;
  manager->setCallFunc(pCallback, std::string("0:") + szName);
}

void CCSpriteCCB::setKeyFrameCallback(const char* szName, CCObject* pTarget, SEL_CallFuncNI pfnSelector, int nData) {
  if (!pTarget || !pfnSelector) return;
  setKeyFrameCallback(szName, CCCallFuncNI::create(pTarget, pfnSelector, nData));
}

void CCSpriteCCB::setOpacity(GLubyte opacity) {
  CCSprite::setOpacity(opacity);
  // The cast yields null both for a missing node and for one without colour support, so either is
  // skipped.
  if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pCCBNode)) rgba->setOpacity(opacity);
}

void CCSpriteCCB::updateDisplayedOpacity(GLubyte parentOpacity) {
  if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pCCBNode)) rgba->updateDisplayedOpacity(parentOpacity);
}

void CCSpriteCCB::onExit() {
  CCSprite::onExit();
  // Cleanup stops the node's actions and schedules. The Lua handlers and the callback object are
  // kept until they are replaced, unregistered or the sprite is destroyed.
  if (m_pCCBNode) m_pCCBNode->cleanup();
  detach();
  m_pTarget = nullptr;
}

void CCSpriteCCB::onTimelineEnd() {
  // A listener may take the sprite off its parent, its last owner.
  retain();
  // The next pass starts before the listeners are told, so a listener that runs another timeline
  // has the last word. Hiding the node ends the loop.
  if (m_bLoop && m_pCCBNode && m_pCCBNode->isVisible()) {
    if (CCBAnimationManager* manager = getAnimationManager())
      manager->runAnimationsForSequenceNamed(m_strCurrent.c_str(), m_bStartFlag);
  } else if (!m_bKeepVisible && m_pCCBNode) {
    m_pCCBNode->setVisible(false);
  }
  // At most one of the three native ways is used, the plain member function first, then the one
  // with data, then the callback object.
  if (m_pTarget && m_pfnCompleted)
    (m_pTarget->*m_pfnCompleted)();
  else if (m_pTarget && m_pfnCompletedData)
    (m_pTarget->*m_pfnCompletedData)(getParent(), getTag());
  else if (CCCallFunc* call = m_pCallFunc) {
    // Also without a target (scripts hand a callback object alone); kept while it runs, as
    // it may replace itself.
    call->retain();
    call->execute();
    call->release();
  }
  if (CCLuaStack* stack = luaStack()) {
    // The ids are read after the native listener ran, so a handler it has unregistered is not
    // called.
    if (m_nScriptHandler) stack->executeFunctionByHandler(m_nScriptHandler, 0);
    if (m_nScriptHandlerP) {
      stack->pushCCObject(getParent(), "CCNode");
      stack->pushInt(getTag());
      stack->executeFunctionByHandler(m_nScriptHandlerP, 2);
    }
  }
  // May destroy the sprite, so no member can be touched after this.
  release();
}
