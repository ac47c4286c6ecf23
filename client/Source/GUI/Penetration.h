// Tells overlays (a fold-out icon column, a chat box, a detail box) of every touch that begins
// anywhere in the window, before the widgets see it and without taking it from them, so an
// overlay can close when the user touches somewhere else.
#pragma once

#include <vector>

#include "engine/core/director/CCTouchDispatcher.h"
#include "engine/ui/Layout.h"

// A panel that wants to hear of every touch that begins. Its destructor takes it off the
// notifier's list, so a destroyed panel is never called.
class ILMPenetrationCallback {
public:
  // The touch that began; the position is the touch's (or the view's last touch).
  virtual void onPenetration(cocos2d::CCTouch* pTouch) = 0;

protected:
  ILMPenetrationCallback() = default;
  ILMPenetrationCallback(const ILMPenetrationCallback&) = default;
  ILMPenetrationCallback& operator=(const ILMPenetrationCallback&) = default;
  virtual ~ILMPenetrationCallback();
};

// One instance, never added to a scene: a targeted touch delegate ahead of the layers
// (priority -100) that claims no touch.
class LMPenetration : public cocos2d::ui::Layout, public cocos2d::CCTouchDelegate {
public:
  static constexpr int kTouchPriority = -100;

  // Made on first use (the toolkit context's); null once the context stopped. Registers with
  // the current director's touch dispatcher (priority -100, not swallowing) when that is not
  // the one it is registered with.
  static LMPenetration* getInstance();
  // The instance when it exists; never makes one.
  static LMPenetration* peekInstance();
  // How the toolkit context makes the instance (constructed, then init).
  static LMPenetration* makeInstance();

  ~LMPenetration() override;
  bool init() override;

  // A null or already listed callback is not added.
  void addWidget(ILMPenetrationCallback* pCallback);
  // Removes every entry equal to the callback.
  void removeWidget(ILMPenetrationCallback* pCallback);
  bool hasWidget(ILMPenetrationCallback* pCallback) const;
  size_t getWidgetCount() const { return m_vecCallbacks.size(); }

  // Calls every callback in list order, then lets the touch go on (false).
  bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent, int button) override;

private:
  LMPenetration() = default;
  void registerWithDispatcher();

  std::vector<ILMPenetrationCallback*> m_vecCallbacks;  // not owned
  cocos2d::CCTouchDispatcher* m_pDispatcher = nullptr;  // retained while registered
};
