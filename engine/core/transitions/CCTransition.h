// Scene transitions: a scene that stands in for the incoming one while the switch plays, then
// hands over. Run one with `replaceScene(CCTransitionFade::create(1.f, next))`: the transition
// becomes the running scene, counts engine time from its first step, and once its duration has
// passed asks the director for the incoming scene, which runs from the next frame on. Meanwhile
// it draws the two scenes as they stand (the outgoing one has left, the incoming one has not
// entered yet): the kinds that slide move them across the window; every other kind fades the
// outgoing scene out to a colour over the first half and the incoming one in from it over the
// second.
#pragma once

#include "engine/core/base/ccTypes.h"
#include "engine/core/tree/CCScene.h"

namespace cocos2d {

class CCTransitionScene : public CCScene {
public:
  static CCTransitionScene* create(float duration, CCScene* scene);
  ~CCTransitionScene() override;

  // False without an incoming scene, or with the transition itself as one.
  virtual bool initWithDuration(float duration, CCScene* scene);
  float getDuration() const { return m_fDuration; }
  CCScene* getInScene() const { return m_pInScene; }
  // The scene that was running when the transition was made (null once the transition left).
  CCScene* getOutScene() const { return m_pOutScene; }
  // 0 at the start, 1 once the duration has passed.
  float getProgress() const;
  // Whether the scenes slide across the window rather than fade.
  virtual bool slides() const { return false; }
  // Hands over to the incoming scene (the director swaps at the next frame).
  void finish();

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit() override;

protected:
  // The colour the fading kinds pass through.
  virtual ccColor3B throughColor() const { return ccBLACK; }
  // For the kinds that slide: how far the outgoing and the incoming scene stand to the right of
  // their place (negative: to the left) at a progress, for a window `width` points wide.
  virtual void slideOffsets(float progress, float width, float* outgoing, float* incoming) const {
    (void)progress, (void)width;
    *outgoing = *incoming = 0.f;
  }

  CCScene* m_pInScene = nullptr;   // retained
  CCScene* m_pOutScene = nullptr;  // retained from onEnter
  float m_fDuration = 0.f;
  double m_dElapsed = 0.0;
  bool m_bFinished = false;
};

// The kinds the program names. Each is made with a duration and the incoming scene.
class CCTransitionFade : public CCTransitionScene {
public:
  static CCTransitionFade* create(float duration, CCScene* scene);
  // Through the colour (black by default).
  static CCTransitionFade* create(float duration, CCScene* scene, const ccColor3B& color);
  const ccColor3B& getColor() const { return m_color; }

protected:
  ccColor3B throughColor() const override { return m_color; }

private:
  ccColor3B m_color = ccBLACK;
};

class CCTransitionCrossFade : public CCTransitionScene {
public:
  static CCTransitionCrossFade* create(float duration, CCScene* scene);
};

class CCTransitionFadeTR : public CCTransitionScene {
public:
  static CCTransitionFadeTR* create(float duration, CCScene* scene);
};

class CCTransitionJumpZoom : public CCTransitionScene {
public:
  static CCTransitionJumpZoom* create(float duration, CCScene* scene);
};

// The incoming scene moves in from the left over the outgoing one.
class CCTransitionMoveInL : public CCTransitionScene {
public:
  static CCTransitionMoveInL* create(float duration, CCScene* scene);
  bool slides() const override { return true; }

protected:
  void slideOffsets(float progress, float width, float* outgoing, float* incoming) const override;
};

class CCTransitionPageTurn : public CCTransitionScene {
public:
  // Backwards: the page turns back onto the incoming scene.
  static CCTransitionPageTurn* create(float duration, CCScene* scene, bool backwards);
  bool isBackwards() const { return m_bBackwards; }

private:
  bool m_bBackwards = false;
};

class CCTransitionProgress : public CCTransitionScene {
public:
  static CCTransitionProgress* create(float duration, CCScene* scene);
};

class CCTransitionRotoZoom : public CCTransitionScene {
public:
  static CCTransitionRotoZoom* create(float duration, CCScene* scene);
};

// Which scene goes over the other.
enum tOrientation {
  kCCTransitionOrientationLeftOver = 0,
  kCCTransitionOrientationRightOver = 1,
  kCCTransitionOrientationUpOver = 0,
  kCCTransitionOrientationDownOver = 1,
};

class CCTransitionSceneOriented : public CCTransitionScene {
public:
  static CCTransitionSceneOriented* create(float duration, CCScene* scene, tOrientation orientation);
  tOrientation getOrientation() const { return m_eOrientation; }

private:
  tOrientation m_eOrientation = kCCTransitionOrientationLeftOver;
};

class CCTransitionShrinkGrow : public CCTransitionScene {
public:
  static CCTransitionShrinkGrow* create(float duration, CCScene* scene);
};

// The incoming scene slides in from the left, pushing the outgoing one out to the right.
class CCTransitionSlideInL : public CCTransitionScene {
public:
  static CCTransitionSlideInL* create(float duration, CCScene* scene);
  bool slides() const override { return true; }

protected:
  void slideOffsets(float progress, float width, float* outgoing, float* incoming) const override;
};

// The incoming scene slides in from the right, pushing the outgoing one out to the left.
class CCTransitionSlideInR : public CCTransitionScene {
public:
  static CCTransitionSlideInR* create(float duration, CCScene* scene);
  bool slides() const override { return true; }

protected:
  void slideOffsets(float progress, float width, float* outgoing, float* incoming) const override;
};

class CCTransitionSplitCols : public CCTransitionScene {
public:
  static CCTransitionSplitCols* create(float duration, CCScene* scene);
};

class CCTransitionTurnOffTiles : public CCTransitionScene {
public:
  static CCTransitionTurnOffTiles* create(float duration, CCScene* scene);
};

}  // namespace cocos2d
