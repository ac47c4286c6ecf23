// The local player's total thinking time at the top of the table, in rooms that give one: minutes
// and seconds counted down only during the player's own turns, four colour states (above half,
// above a fifth, the rest, zero) with a short animation and an advisory bubble at each change,
// the bubble also opened and closed by a click on the timer.
#pragma once

#include "Display/Logic/Recipient.h"
#include "Source/GUI/Penetration.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace extension {
class ActionObject;
}  // namespace extension
namespace ui {
class Layout;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientTopTotalTimer : public cocos2d::CCObject, public CRecipient, public ILMPenetrationCallback {
public:
  static constexpr const char* kWidgetName = "Panel_Widget_Top_Timer";
  static constexpr const char* kLayoutFile = "image/UI/playing_pc/InGame_Widget_Timer.json";
  static constexpr const char* kLayoutName = "InGame_Widget_Timer.json";
  static constexpr const char* kStateAnim = "Panel_top_timer_Anim";
  static constexpr const char* kTipsOpenAnim = "qipao_Anim_open";
  static constexpr const char* kTipsCloseAnim = "qipao_Anim_close";
  static constexpr int kTimeUpCode = 10000101;
  static constexpr float kTipsSeconds = 3.0f;
  static constexpr float kMarqueeMargin = 23.f;
  // The bubble's texts of the states 100, 50, 30 and 0.
  static constexpr int kTipsStrings[4] = {462, 463, 464, 465};

  CRecipientTopTotalTimer() = default;
  ~CRecipientTopTotalTimer() override;

  const char* getName() const override { return "class NDisplay::CRecipientTopTotalTimer"; }
  void setProvider(IProvider* pProvider);
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void onEnter() override;
  void onExit() override;
  void registerEvents() override;
  void onPenetration(cocos2d::CCTouch* pTouch) override;

  void updateView(int nSeconds);
  void startTimer(int nSeconds);
  void endTimer(int nCode);

  int getCountDownToken() const { return m_nCountDownToken; }
  int getShownSeconds() const { return m_nShownSeconds; }
  cocos2d::ui::Widget* getTimerWidget() const { return m_pTimerWidget; }

private:
  int onBaseInfoNotified(int nEventID, LMFramework::LMEventParam* pParam);
  int onResultSaved(int nEventID, LMFramework::LMEventParam* pParam);
  int onClockCountDown(int nEventID, LMFramework::LMEventParam* pParam);
  int onClockCountDownTimeUp(int nEventID, LMFramework::LMEventParam* pParam);
  int continueTimerCountDown(int nEventID, LMFramework::LMEventParam* pParam);
  int pauseTimerCountDown(int nEventID, LMFramework::LMEventParam* pParam);
  int onMarqueeShowOrHide(int nEventID, LMFramework::LMEventParam* pParam);
  void onTimerTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onUIActionFinished(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bPerNode);

  void playStateChangeAnim();
  void closeTips(float dt = 0.f);
  void setTipsText(const std::string& text);
  void stopCountDown();
  cocos2d::ui::Widget* part(const char* szName) const;

  cocos2d::ui::Widget* m_pTimerWidget = nullptr;  // not owned
  int m_nCountDownToken = 0;
  int m_nShownSeconds = 0;
  bool m_bTipsClosing = false;
  bool m_bTipsAutoOpen = false;
};

}  // namespace NDisplay
