// The display framework's effect-sprite service over CCSpriteCCB: widgets below this area
// (the toolkit's buttons) play timeline documents through it. Registered when the area is
// linked (before main); tests may register their own in its place.
#pragma once

#include "Display/Logic/DisplayServices.h"

class CEffectSprites : public NDisplay::IEffectSprites {
public:
  // The process's service, the one registered at start.
  static CEffectSprites& instance();

  // Null when the document does not load (no node).
  cocos2d::CCNode* createByCcbi(const std::string& path) override;
  void runAnimation(cocos2d::CCNode* pSprite, const std::string& timeline, bool bHoldLast, bool bLoop) override;
  bool hasAnimation(cocos2d::CCNode* pSprite, const std::string& timeline) override;
  void stopAnimation(cocos2d::CCNode* pSprite) override;
  void setCompletedListener(cocos2d::CCNode* pSprite, std::function<void()> listener) override;
};
