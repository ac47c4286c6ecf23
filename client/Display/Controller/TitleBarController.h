// The window chrome every scene's layout carries ("Panel_title"): drag and double click on the
// strip, and the settings, minimise, maximise, restore and close buttons. Keeps the maximise and
// restore buttons in step with the window, tells the operations overlay the window size, reports
// each click to the client statistics, and decides at the login scene whether the window starts
// maximised.
#pragma once

#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"
#include "framework/Event/LMEventHandler.h"

class LMTitleBarController : public cocos2d::CCObject, public LMFramework::LMEventHandler {
public:
  static constexpr const char* kLoginScene = "LMLoginSceneEx";

  // The one controller, registered with the window/server event manager under its name
  // (again when the manager was made anew).
  static LMTitleBarController* getInstance();

  // Every scene on enter, with its root layout: binds the strip's controls and shows the
  // maximise or restore button by the window's state.
  void initTitleBar(cocos2d::ui::Widget* pRoot);
  // The login scene on enter: maximised or normal by the "FullScreen" setting and the screen.
  void checkAutoFullScreen();

  // The settings panel's close (9, 100288) lets the settings button work again.
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;

  void onTouchTitle(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchSetting(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchWndMax(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchWndMin(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchWndNormal(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  bool isSettingsShown() const { return m_bSettingsShown; }

private:
  LMTitleBarController();
  ~LMTitleBarController() override = default;
  void showButton(const char* name, bool bVisible);
  // The operations overlay's notice: the normal window's size, or "~0,0" when closing.
  void sendWindowState(bool bClosing);

  cocos2d::ui::Widget* m_pRoot = nullptr;  // the running scene's, not retained
  bool m_bSettingsShown = false;
};
