// The effect animation bases.
#include "Source/ResManager/Animation.h"

#include "Source/ResManager/AnimationManager.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Widget.h"

namespace {
const char kEffectFolder[] = "image/CCB/CCBEffect/";
const char kFallbackFolder[] = "image/CCB/main_ccb/";
}  // namespace

// A sprite may outlive this object in its parent widget, so both listeners are cleared before the
// reference from startSprite is released; otherwise its end would call a destroyed animation.
LMCCBAnimation::~LMCCBAnimation() {
  for (CCSpriteCCB* sprite : m_sprites) {
    sprite->setCompletedListener(nullptr, nullptr);
    sprite->setCompletedListenerData(nullptr, nullptr);
    sprite->release();
  }
}

// Ends only the scheduled callbacks; sprites already started stay where they are.
bool LMCCBAnimation::stop() {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
  return true;
}

// Tries the effect folder first and the fallback folder when the sprite has no document. A
// negative nZOrder keeps the sprite's own order. The result is null only without a parent or a
// sprite.
CCSpriteCCB* LMCCBAnimation::startSprite(cocos2d::ui::Widget* pParent, const std::string& strName, int nTag,
                                         const cocos2d::CCPoint& pos, int nZOrder, cocos2d::SEL_CallFunc pfnEnd) {
  if (!pParent) return nullptr;
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi((kEffectFolder + strName + ".ccbi").c_str());
  if (sprite && !sprite->getCCBNode())
    sprite = CCSpriteCCB::createByCcbi((kFallbackFolder + strName + ".ccbi").c_str());
  if (!sprite) return nullptr;
  // Without a document the sprite still goes on the table; it shows nothing and never ends.
  pParent->addNode(sprite, nZOrder < 0 ? sprite->getZOrder() : nZOrder, nTag);
  sprite->setTag(nTag);
  sprite->setPosition(pos);
  sprite->runAnimation(strName.c_str(), false, false, true);
  sprite->setCompletedListener(this, pfnEnd);
  // Balanced by the release in the destructor, so entries of m_sprites stay valid even after the
  // parent drops them.
  sprite->retain();
  m_sprites.push_back(sprite);
  return sprite;
}

// Repeats the lookup because several nodes can share a tag.
void LMCCBAnimation::removeNodesWithTag(cocos2d::ui::Widget* pParent, int nTag) {
  if (!pParent) return;
  while (cocos2d::CCNode* node = pParent->getNodeByTag(nTag)) pParent->removeNode(node);
}

cocos2d::ui::Widget* LMCCBAnimation::root() const { return m_pManager ? m_pManager->getRootWidget() : nullptr; }

cocos2d::ui::Widget* LMCCBAnimation::findUnderRoot(const char* szName) const {
  cocos2d::ui::Widget* pRoot = root();
  return pRoot ? pRoot->getOffspringByName(szName) : nullptr;
}

// Without a manager nobody is told.
void LMCCBAnimation::reportEnd(LMAnimationInfo* pInfo) {
  if (m_pManager) m_pManager->notifyAnimationCompleted(m_nAnimationID, getTypeName(), pInfo);
}
