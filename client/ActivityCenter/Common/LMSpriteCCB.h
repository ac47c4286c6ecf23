// A small sprite that carries one timeline document (".ccbi") and plays its named timelines on
// demand: the activity modules' click effect and the running highlight of the prize ring. The
// effect is hidden while it does not play; after a timeline ran once the sprite hides it again
// and tells its listener.
#pragma once

#include <string>

#include "engine/core/sprites/CCSprite.h"

namespace cocos2d {
namespace extension {
class CCBAnimationManager;
class CCBReader;
}  // namespace extension
}  // namespace cocos2d

class LMSpriteCCB;
// The listener: a member function of the target, called with (the sprite, 0).
typedef void (cocos2d::CCObject::*SEL_SpriteCCBCallback)(LMSpriteCCB* pSprite, int nData);
#define spriteccb_selector(_SELECTOR) (SEL_SpriteCCBCallback)(&_SELECTOR)

class LMSpriteCCB : public cocos2d::CCSprite {
public:
  // Autoreleased, or null when the document cannot be read.
  static LMSpriteCCB* createByCcbi(const char* szPath);

  LMSpriteCCB() = default;
  ~LMSpriteCCB() override;

  bool initWithCcbi(const char* szPath);
  // Shows the effect and runs the named timeline; with loop it starts again after each pass.
  void runAnimation(const char* szName, bool bLoop);
  // Both null clear the listener.
  void setAnimationCallback(cocos2d::CCObject* pTarget, SEL_SpriteCCBCallback pfnCallback);
  void onExit() override;

  // Read access for the users and the tests.
  cocos2d::CCNode* getRootNode() const { return m_pRootNode; }
  cocos2d::extension::CCBReader* getReader() const { return m_pReader; }
  cocos2d::extension::CCBAnimationManager* getAnimationManager() const;
  bool isPlaying() const { return m_bPlaying; }
  const std::string& getCcbiPath() const { return m_strCcbiPath; }
  const std::string& getLastAnimation() const { return m_strLastAnimation; }
  void setTweenDuration(float fDuration) { m_fTweenDuration = fDuration; }

private:
  // The animation manager's completion callback.
  void onAnimComplete();
  void runCurrent();

  cocos2d::extension::CCBReader* m_pReader = nullptr;  // owned
  cocos2d::CCNode* m_pRootNode = nullptr;              // a child of the sprite
  bool m_bPlaying = false;
  bool m_bLoop = false;
  bool m_bHideWhenDone = true;
  std::string m_strCcbiPath;
  std::string m_strLastAnimation;
  cocos2d::CCObject* m_pListener = nullptr;  // not retained; the user clears it before it goes
  SEL_SpriteCCBCallback m_pfnListener = nullptr;
  float m_fTweenDuration = 0.f;
};
