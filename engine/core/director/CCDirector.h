// The director: owns the scheduler and the touch dispatcher, holds the GL view and the scene
// stack, swaps scenes at the start of a frame and runs the frame step. The step takes its
// time from the caller (the run loop, or a test), so engine time is the sum of the steps.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCAccelerometer;
class CCActionManager;
class CCKeypadDispatcher;
class CCEGLView;
class CCScene;
class CCScheduler;
class CCTouchDispatcher;

enum ccDirectorProjection {
  kCCDirectorProjection2D,
  kCCDirectorProjection3D,
  kCCDirectorProjectionCustom,
  kCCDirectorProjectionDefault = kCCDirectorProjection3D,
};

class CCDirector : public CCObject {
public:
  static CCDirector* sharedDirector();
  // Ends the running scenes, drains the pools and deletes the director; the next
  // `sharedDirector` makes a fresh one. For shut-down and tests.
  static void purgeSharedDirector();

  // --- set-up
  void setOpenGLView(CCEGLView* view);
  CCEGLView* getOpenGLView() const { return m_pobOpenGLView; }
  void setProjection(ccDirectorProjection projection) { m_eProjection = projection; }
  ccDirectorProjection getProjection() const { return m_eProjection; }
  void setDisplayStats(bool display) { m_bDisplayStats = display; }
  bool isDisplayStats() const { return m_bDisplayStats; }
  // Seconds per frame of the run loop (1/60 by default).
  void setAnimationInterval(double interval);
  double getAnimationInterval() const { return m_dAnimationInterval; }

  // Size of the drawing area in points: the design resolution when set, else the frame.
  CCSize getWinSize() const;
  CCSize getWinSizeInPixels() const { return getWinSize(); }
  CCSize getVisibleSize() const;
  CCPoint getVisibleOrigin() const;
  float getContentScaleFactor() const { return 1.f; }

  // --- scenes
  // The first scene; later calls act as `replaceScene`.
  void runWithScene(CCScene* scene);
  // Takes effect at the start of the next frame step: the old scene exits (and is
  // released) before the new one enters.
  void replaceScene(CCScene* scene);
  void pushScene(CCScene* scene);
  void popScene();
  void popToRootScene();
  CCScene* getRunningScene() const { return m_pRunningScene; }
  CCScene* getNextScene() const { return m_pNextScene; }
  unsigned int getSceneCount() const { return static_cast<unsigned int>(m_scenes.size()); }
  // A scene visited below the running scene every frame and never replaced by the scene
  // stack (the program's window background). Retained; entered at once.
  void setBackGroundScene(CCScene* scene);
  CCScene* getBackGroundScene() const { return m_pBackGroundScene; }

  // --- the frame
  // One frame of `dt` seconds: the scheduler (unless paused), the pending scene swap, the
  // walk of the background and running scenes, the per-second statistics callback, then the
  // autorelease pool is drained. Does nothing while the animation is stopped; a requested
  // end is carried out instead of a frame.
  void mainLoop(float dt);
  // Engine time in seconds: the sum of the steps taken.
  double getEngineTime() const { return m_dEngineTime; }
  float getDeltaTime() const { return m_fDeltaTime; }
  unsigned int getTotalFrames() const { return m_uTotalFrames; }
  float getSecondsPerFrame() const { return static_cast<float>(m_dAnimationInterval); }

  void pause();
  void resume();
  bool isPaused() const { return m_bPaused; }
  void stopAnimation() { m_bInvalid = true; }
  void startAnimation() { m_bInvalid = false; }
  bool isAnimationStopped() const { return m_bInvalid; }
  // Ends the director at the next frame step (scenes exit, the run loop stops).
  void end() { m_bPurgeDirectorInNextLoop = true; }
  bool isEnded() const { return m_bEnded; }

  // --- additions of this engine build
  // Whether the operations overlay is drawn over the scene.
  void setDrawCassia(bool draw) { m_bDrawCassia = draw; }
  bool isDrawCassia() const { return m_bDrawCassia; }
  // The player number attached to crash reports.
  void setUinForBugreport(uint64_t uin) { m_uUinForBugreport = uin; }
  uint64_t getUinForBugreport() const { return m_uUinForBugreport; }
  // Receives the frame rate measured over each second of engine time.
  void setFloatCallback(std::function<void(float)> callback) { m_floatCallback = std::move(callback); }

  CCScheduler* getScheduler() const { return m_pScheduler; }
  void setScheduler(CCScheduler* scheduler);
  CCTouchDispatcher* getTouchDispatcher() const { return m_pTouchDispatcher; }
  // The back and menu keys' dispatcher (the one the view reports to).
  CCKeypadDispatcher* getKeypadDispatcher() const;
  CCAccelerometer* getAccelerometer() const { return m_pAccelerometer; }
  // Stepped by the scheduler before every other update slot.
  CCActionManager* getActionManager() const { return m_pActionManager; }
  void setActionManager(CCActionManager* actionManager);

private:
  CCDirector();
  ~CCDirector() override;

  void setNextScene();
  void tearDown();

  CCEGLView* m_pobOpenGLView = nullptr;
  ccDirectorProjection m_eProjection = kCCDirectorProjectionDefault;
  bool m_bDisplayStats = false;
  double m_dAnimationInterval = 1.0 / 60;

  CCScheduler* m_pScheduler = nullptr;
  CCTouchDispatcher* m_pTouchDispatcher = nullptr;
  CCAccelerometer* m_pAccelerometer = nullptr;  // owned
  CCActionManager* m_pActionManager = nullptr;

  std::vector<CCScene*> m_scenes;      // retained
  CCScene* m_pRunningScene = nullptr;  // retained
  CCScene* m_pNextScene = nullptr;     // retained
  bool m_bSendCleanupToScene = false;
  CCScene* m_pBackGroundScene = nullptr;

  double m_dEngineTime = 0;
  float m_fDeltaTime = 0;
  unsigned int m_uTotalFrames = 0;
  bool m_bPaused = false;
  bool m_bInvalid = false;
  bool m_bPurgeDirectorInNextLoop = false;
  bool m_bEnded = false;

  bool m_bDrawCassia = false;
  uint64_t m_uUinForBugreport = 0;
  std::function<void(float)> m_floatCallback;
  double m_dStatsTime = 0;
  unsigned int m_uStatsFrames = 0;
};

}  // namespace cocos2d
