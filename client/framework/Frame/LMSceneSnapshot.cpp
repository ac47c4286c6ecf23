// Reduced pictures of a scene.
#include "framework/Frame/LMSceneSnapshot.h"

#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/base/CCArray.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCRenderTexture.h"
#include "engine/core/textures/CCTexture2D.h"
#include "sdk/Log/LMLog.h"

using namespace cocos2d;

namespace {

// A side of the target: the product truncated; 0 when it is no usable pixel count.
int TargetSide(float side, float scale) {
  const double pixels = std::trunc(static_cast<double>(side) * static_cast<double>(scale));
  if (!(pixels >= 1.0 && pixels <= static_cast<double>(INT_MAX))) return 0;
  return static_cast<int>(pixels);
}

struct ScaledChild {
  CCNode* node;
  float scaleX;
  float scaleY;
};

}  // namespace

LMSceneSnapshot* LMSceneSnapshot::GetInstance() {
  static LMSceneSnapshot s_helper;
  return &s_helper;
}

CCTexture2D* LMSceneSnapshot::captureSceneTexture(float width, float height, CCScene* scene, float scale) {
  // A zero or invalid scale would leave every child with an infinite or undefined scale.
  if (!scene || !std::isfinite(scale) || scale <= 0.f) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSceneSnapshot::captureSceneTexture: no scene or invalid scale %f",
           static_cast<double>(scale));
    return nullptr;
  }
  const int pixelsWide = TargetSide(width, scale);
  const int pixelsHigh = TargetSide(height, scale);
  CCRenderTexture* target =
      pixelsWide > 0 && pixelsHigh > 0 ? CCRenderTexture::create(pixelsWide, pixelsHigh) : nullptr;
  if (!target) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSceneSnapshot::captureSceneTexture: no target for %f x %f at scale %f",
           static_cast<double>(width), static_cast<double>(height), static_cast<double>(scale));
    return nullptr;
  }
  target->begin();

  // Each child is held while scaled, so one removed during the drawing still gets its scale
  // back and is not freed under us.
  std::vector<ScaledChild> scaled;
  if (CCArray* children = scene->getChildren()) {
    scaled.reserve(children->count());
    for (unsigned int i = 0; i < children->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
      if (!child) break;
      child->retain();
      scaled.push_back({child, child->getScaleX(), child->getScaleY()});
      child->setScaleX(child->getScaleX() * scale);
      child->setScaleY(child->getScaleY() * scale);
    }
  }
  scene->visit();
  // The kept values, not a multiplication by 1 / scale: that need not give the same float.
  for (const ScaledChild& child : scaled) {
    child.node->setScaleX(child.scaleX);
    child.node->setScaleY(child.scaleY);
    child.node->release();
  }
  target->end();

  CCImage* image = target->newCCImage(true);
  if (!image) return nullptr;
  CCTexture2D* texture = new CCTexture2D();
  const bool made = texture->initWithImage(image);
  image->release();
  if (!made) {
    texture->release();
    return nullptr;
  }
  texture->autorelease();
  return texture;
}
