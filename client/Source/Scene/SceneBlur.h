// The blurred snapshot a scene shows under what is added after it: the scene drawn at an
// eighth of its size, blurred both ways and scaled back up to cover it.
#pragma once

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d

namespace LMSceneBlur {

constexpr float kFactor = 0.125f;
constexpr float kBlurSize = 3.0f;

// Draws the scene reduced and returns the blurred sprite, not yet added; null when the scene
// cannot be drawn.
cocos2d::CCNode* takeSnapshot(cocos2d::CCScene* pScene);

}  // namespace LMSceneBlur
