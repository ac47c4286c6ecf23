// The activity centre's effect sprite.
#include "ActivityCenter/Common/LMSpriteCCB.h"

#include "engine/extension/ccb/CCBAnimationManager.h"
#include "engine/extension/ccb/CCBReader.h"
#include "engine/extension/ccb/CCNodeLoaderLibrary.h"
#include "sdk/Log/LMLog.h"

using cocos2d::extension::CCBAnimationManager;
using cocos2d::extension::CCBReader;
using cocos2d::extension::CCNodeLoaderLibrary;

namespace {
// Loads one timeline document through a CCBReader, hangs its node graph under the sprite and plays
// named timelines through the document's animation manager. runAnimation stores the name and the
// loop flag and runCurrent starts the stored timeline. The manager's completion callback then
// leads to onAnimComplete, which either restarts the loop or hides the root and calls the
// listener. The manager is reachable only while both the reader and the root node are set.
constexpr char kSpriteTag[] = "LMSpriteCCB";
}

LMSpriteCCB* LMSpriteCCB::createByCcbi(const char* szPath) {
  LM_LOG(NOVA::LOG_DEBUG, kSpriteTag, "createByCcbi %s", szPath != nullptr ? szPath : "");
  auto* sprite = new LMSpriteCCB();
  // The sprite is not autoreleased yet, so a failure deletes it directly. The destructor copes
  // with a half-made sprite and releases the reader if one was made.
  if (!sprite->initWithCcbi(szPath)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

bool LMSpriteCCB::initWithCcbi(const char* szPath) {
  if (!cocos2d::CCSprite::init()) return false;
  m_strCcbiPath = szPath != nullptr ? szPath : "";
  m_pReader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
  // The engine's reader reads its root path followed by the name: the folder goes to the root
  // path, the rest is the name.
  std::string file = m_strCcbiPath;
  // For "fx/ring/a.ccbi" the root path becomes "fx/ring/" and the name "a.ccbi"; without a slash
  // or backslash the whole path is the name.
  const size_t slash = m_strCcbiPath.find_last_of("\\/");
  if (slash != std::string::npos) {
    m_pReader->setCCBRootPath(m_strCcbiPath.substr(0, slash + 1).c_str());
    file = m_strCcbiPath.substr(slash + 1);
  }
  cocos2d::CCNode* node = m_pReader->readNodeGraphFromFile(file.c_str());
  if (node == nullptr) return false;
  // The document's animation manager exists once it was read.
  if (CCBAnimationManager* manager = m_pReader->getAnimationManager())
    manager->setAnimationCompletedCallback(this, callfunc_selector(LMSpriteCCB::onAnimComplete));
  node->setVisible(false);
  addChild(node);
  m_pRootNode = node;
  return true;
}

LMSpriteCCB::~LMSpriteCCB() {
  if (m_pRootNode != nullptr) m_pRootNode->cleanup();
  if (m_pReader != nullptr) {
    // The base destructor has not run yet, so the root is still a child and the manager can be
    // reached. The callback must go before the reader is released, as it points at this dying
    // sprite.
    if (CCBAnimationManager* manager = getAnimationManager()) manager->setAnimationCompletedCallback(nullptr, nullptr);
    m_pReader->release();
  }
}

CCBAnimationManager* LMSpriteCCB::getAnimationManager() const {
  // The manager lives as the document root's user object, so it is only asked for while the
  // root exists.
  return m_pReader != nullptr && m_pRootNode != nullptr ? m_pReader->getAnimationManager() : nullptr;
}

void LMSpriteCCB::runAnimation(const char* szName, bool bLoop) {
  LM_LOG(NOVA::LOG_DEBUG, kSpriteTag, "LMSpriteCCB::runAnimation %s %s", m_strCcbiPath.c_str(),
         m_strLastAnimation.c_str());
  if (m_pRootNode != nullptr) m_pRootNode->setVisible(true);
  m_strLastAnimation = szName != nullptr ? szName : "";
  m_bPlaying = true;
  m_bLoop = bLoop;
  runCurrent();
}

void LMSpriteCCB::runCurrent() {
  CCBAnimationManager* manager = getAnimationManager();
  if (manager == nullptr) return;
  manager->runAnimationsForSequenceIdTweenDuration(manager->getSequenceId(m_strLastAnimation.c_str()),
                                                   m_fTweenDuration);
}

void LMSpriteCCB::setAnimationCallback(cocos2d::CCObject* pTarget, SEL_SpriteCCBCallback pfnCallback) {
  m_pListener = pTarget;
  m_pfnListener = pfnCallback;
}

void LMSpriteCCB::onExit() {
  cocos2d::CCSprite::onExit();
  if (CCBAnimationManager* manager = getAnimationManager()) manager->setAnimationCompletedCallback(nullptr, nullptr);
}

// A looping timeline restarts here and never reaches the listener. Otherwise the listener is
// called last, after the playing flag and the visibility are settled, so it can start the next
// timeline from its callback without having that undone.
void LMSpriteCCB::onAnimComplete() {
  m_bPlaying = false;
  if (m_bLoop) {
    m_bPlaying = true;
    runCurrent();
    return;
  }
  if (m_bHideWhenDone && m_pRootNode != nullptr) m_pRootNode->setVisible(false);
  if (m_pListener != nullptr && m_pfnListener != nullptr) (m_pListener->*m_pfnListener)(this, 0);
}
