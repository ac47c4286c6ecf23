// The blurred snapshot of a scene.
#include "Source/Scene/SceneBlur.h"

#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/tree/CCScene.h"
#include "engine/extension/filters/CCFilter.h"
#include "engine/extension/filters/CCFilteredSpriteWithMulti.h"
#include "framework/Frame/LMSceneSnapshot.h"

namespace LMSceneBlur {

// Captures the scene into a texture at kFactor of the visible size, wraps it in a sprite with a
// horizontal and a vertical Gaussian pass, and enlarges that sprite to full size. Blurring the
// small picture keeps the filters cheap, and the enlargement softens it further. A null scene, a
// failed capture or a failed sprite gives null, so the caller must test the result before adding
// it. The caller holds no reference of its own until it retains the sprite or adds it to a parent.
cocos2d::CCNode* takeSnapshot(cocos2d::CCScene* pScene) {
  if (!pScene) return nullptr;
  const cocos2d::CCSize visible = cocos2d::CCDirector::sharedDirector()->getVisibleSize();
  cocos2d::CCTexture2D* texture =
      LMSceneSnapshot::GetInstance()->captureSceneTexture(visible.width, visible.height, pScene, kFactor);
  if (!texture) return nullptr;
  auto* sprite = cocos2d::extension::CCFilteredSpriteWithMulti::createWithTexture(texture);
  if (!sprite) return nullptr;
  cocos2d::CCArray* filters = cocos2d::CCArray::create();
  filters->addObject(cocos2d::extension::CCGaussianHBlurFilter::create(kBlurSize));
  filters->addObject(cocos2d::extension::CCGaussianVBlurFilter::create(kBlurSize));
  sprite->setFilters(filters);
  // Dividing by 0.125 multiplies the scale by 8: a 1280-wide view drawn 160 wide covers 1280
  // again.
  sprite->setScaleX(sprite->getScaleX() / kFactor);
  sprite->setScaleY(sprite->getScaleY() / kFactor);
  // With anchor and position both at the origin the sprite grows up and right over the scene; a
  // centre anchor would leave only a quarter of it in view.
  sprite->setAnchorPoint(cocos2d::CCPoint(0, 0));
  sprite->setPosition(cocos2d::CCPoint(0, 0));
  return sprite;
}

}  // namespace LMSceneBlur
