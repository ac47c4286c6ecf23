// Reduced pictures of a scene: the scene is drawn with its top-level nodes scaled down into a
// render target, and the result becomes a texture (the scene base's blurred backdrop is made
// from it).
#pragma once

namespace cocos2d {
class CCScene;
class CCTexture2D;
}  // namespace cocos2d

class LMSceneSnapshot {
public:
  // The one helper of the process, made on first use. It keeps no state.
  static LMSceneSnapshot* GetInstance();

  // Draws `scene` into a target of (width x scale) by (height x scale) pixels, each truncated,
  // with the x and y scale of each of the scene's direct children multiplied by `scale` for
  // the drawing and set back to their exact earlier values afterwards. Returns the picture as
  // an autoreleased texture, or null (nothing changed) when the scene is null, the scale is
  // not a positive number or the target size is not at least one pixel each way (nor above
  // the engine's largest target).
  cocos2d::CCTexture2D* captureSceneTexture(float width, float height, cocos2d::CCScene* scene, float scale);
};
