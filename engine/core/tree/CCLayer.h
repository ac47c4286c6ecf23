// A layer: a full-window node that groups a scene's content and is itself a touch, accelerometer
// and keypad delegate. While it is in a running scene, each kind of input it enables reaches it
// through the director's dispatchers: touches one by one (a targeted delegate that swallows what
// it claims) or all at once (a standard delegate) at its touch priority; the accelerometer's
// readings (it becomes the one delegate); the back and menu keys.
#pragma once

#include "engine/core/director/CCTouchDispatcher.h"
#include "engine/core/input/CCAccelerometer.h"
#include "engine/core/input/CCKeypadDispatcher.h"
#include "engine/core/tree/CCNode.h"

namespace cocos2d {

enum ccTouchesMode {
  kCCTouchesAllAtOnce,
  kCCTouchesOneByOne,
};

class CCLayer : public CCNode, public CCTouchDelegate, public CCAccelerometerDelegate, public CCKeypadDelegate {
public:
  static CCLayer* create();

  CCLayer();
  ~CCLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void onEnterTransitionDidFinish() override;

  // Adds the layer to the director's touch dispatcher as its touch mode says; a subclass that
  // registers otherwise overrides it.
  virtual void registerWithTouchDispatcher();
  virtual bool isTouchEnabled() { return m_bTouchEnabled; }
  virtual void setTouchEnabled(bool enabled);
  virtual void setTouchMode(ccTouchesMode mode);
  virtual int getTouchMode() { return m_eTouchMode; }
  // Lower values are served first (0 by default).
  virtual void setTouchPriority(int priority);
  virtual int getTouchPriority() { return m_nTouchPriority; }

  virtual bool isAccelerometerEnabled() { return m_bAccelerometerEnabled; }
  virtual void setAccelerometerEnabled(bool enabled);
  // Seconds between readings, passed to the accelerometer while enabled.
  virtual void setAccelerometerInterval(double interval);

  virtual bool isKeypadEnabled() { return m_bKeypadEnabled; }
  virtual void setKeypadEnabled(bool enabled);

private:
  void addTouch();
  void removeTouch();

  bool m_bTouchEnabled = false;
  bool m_bTouchRegistered = false;
  bool m_bAccelerometerEnabled = false;
  bool m_bKeypadEnabled = false;
  ccTouchesMode m_eTouchMode = kCCTouchesAllAtOnce;
  int m_nTouchPriority = 0;
};

}  // namespace cocos2d
