// The first panel of the lobby's selection chain: the play-mode buttons with their player
// counts, hover and idle effects and the ranked mode's lock. A click on the ranked mode asks
// for the ranked panel at once; any other mode plays the list's disappear timeline and, at its
// marker, asks for the mode's sessions or rooms. It also writes the panel number whenever a
// room list is asked for, and offers the ranked guide when the list has come in.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Layout;
}
}  // namespace cocos2d

namespace NDisplay {

class LMSelectPlayMode : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kModeButtons = 4;
  static constexpr int kRankedModeIndex = 1;
  static constexpr int kUnlockFirstClickKey = 50002;
  static constexpr int kUnlockGuideShownKey = 50004;
  static constexpr int kNewbieFingerShownKey = 10005;
  static constexpr int kLockTextId = 320;
  static constexpr int kFingerTag = 1001084;
  static constexpr int kGuideStatisticType = 29100;
  static constexpr int kGuideStatisticSubType = 29114;
  static constexpr const char* kAppear = "Img_xuanzewanfa_PC_chuxian";
  static constexpr const char* kDisappear = "Img_xuanzewanfa_PC_xiaoshi";
  static constexpr const char* kDisappearMarker = "Panel_donghuaguadian01";
  static constexpr const char* kHookAppear = "Panel_HookPanel_chuxian";
  static constexpr const char* kHookDisappear = "Panel_HookPanel_xiaoshi";
  static constexpr float kPressScale = 0.95f;
  static constexpr float kHoverScale = 0.98f;

  LMSelectPlayMode() = default;

  const char* getName() const override { return "class NDisplay::LMSelectPlayMode"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;

  void doClickPlayModeBtn(int nIndex);
  void selectPlayMode();
  void initPlayModeButtons();
  int refreshOnlineNumbers(int nEventID = 0, LMFramework::LMEventParam* pParam = nullptr);
  int refreshCompetitiveLock(int nEventID = 0, LMFramework::LMEventParam* pParam = nullptr);
  void checkCompetitiveGuide();

  bool isSwitching() const { return m_bSwitching; }
  bool isAppearing() const { return m_bAppearing; }
  cocos2d::ui::Layout* getSelectPlay() const { return m_pSelectPlay; }

private:
  void handleAnimationEnd(const std::string& first, const std::string& second);
  int onSwitchToSelectPlayMode(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlaySession(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlayRoom(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlayCompetitive(int nEventID, LMFramework::LMEventParam* pParam);
  int onPlayerConfigChange(int nEventID, LMFramework::LMEventParam* pParam);
  int onOutMainModuleDisplay(int nEventID, LMFramework::LMEventParam* pParam);
  void onTouchMode(int nButton, cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchMode01(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchMode02(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchMode03(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchMode04(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  // Mode button n (1 to 4) of the list, null when missing.
  cocos2d::ui::Widget* modeButton(int n) const;
  cocos2d::ui::Widget* fingerHolder() const;
  void hideList(const char* where);
  void releasePopupHold();
  // The guide's common test (steps 1 and 3): false when it must not be shown.
  bool guideAllowed(bool bForced) const;

  cocos2d::ui::Layout* m_pHookSelectPlay = nullptr;
  cocos2d::ui::Layout* m_pSelectPlay = nullptr;
  int m_nSelectIndex = 0;
  bool m_bSwitching = false;
  bool m_bAppearing = false;
  // The popup hold taken on entering, released once at the appear's end or on leaving.
  bool m_bHoldingPopups = false;
};

}  // namespace NDisplay
