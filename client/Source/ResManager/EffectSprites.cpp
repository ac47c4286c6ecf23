// The effect-sprite service.
#include "Source/ResManager/EffectSprites.h"

#include "Source/ResManager/SpriteCCB.h"

namespace {

// Holds a listener for the engine callback object that calls it.
class ListenerHolder : public cocos2d::CCObject {
public:
  explicit ListenerHolder(std::function<void()> listener) : m_listener(std::move(listener)) { autorelease(); }
  void call() {
    // The listener may replace itself (and so release this holder): it runs from a copy.
    std::function<void()> listener = m_listener;
    listener();
  }

private:
  std::function<void()> m_listener;
};

CCSpriteCCB* asSprite(cocos2d::CCNode* pSprite) { return dynamic_cast<CCSpriteCCB*>(pSprite); }

// Registered before main, so every widget finds the service from the start.
const bool kRegistered = [] {
  if (!NDisplay::DisplayServices::effectSprites) NDisplay::DisplayServices::effectSprites = &CEffectSprites::instance();
  return true;
}();

}  // namespace

CEffectSprites& CEffectSprites::instance() {
  static CEffectSprites s_service;
  return s_service;
}

cocos2d::CCNode* CEffectSprites::createByCcbi(const std::string& path) {
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi(path.c_str());
  return sprite && sprite->getCCBNode() ? sprite : nullptr;
}

void CEffectSprites::runAnimation(cocos2d::CCNode* pSprite, const std::string& timeline, bool bHoldLast, bool bLoop) {
  if (CCSpriteCCB* sprite = asSprite(pSprite)) sprite->runAnimation(timeline.c_str(), bHoldLast, bLoop, true);
}

bool CEffectSprites::hasAnimation(cocos2d::CCNode* pSprite, const std::string& timeline) {
  CCSpriteCCB* sprite = asSprite(pSprite);
  return sprite && sprite->hasAnimation(timeline.c_str());
}

void CEffectSprites::stopAnimation(cocos2d::CCNode* pSprite) {
  if (CCSpriteCCB* sprite = asSprite(pSprite)) sprite->stopAnimation();
}

void CEffectSprites::setCompletedListener(cocos2d::CCNode* pSprite, std::function<void()> listener) {
  CCSpriteCCB* sprite = asSprite(pSprite);
  if (!sprite) return;
  if (!listener) {
    sprite->setAnimationCompletedCallback(nullptr);
    return;
  }
  auto* holder = new ListenerHolder(std::move(listener));
  sprite->setAnimationCompletedCallback(cocos2d::CCCallFunc::create(holder, callfunc_selector(ListenerHolder::call)));
}
