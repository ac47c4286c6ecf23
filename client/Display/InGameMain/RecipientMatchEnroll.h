// The enrolment panel of the match table: the match's name and rewards, and by the match's time
// type the sign-up state (enrolled and missing players, enrol, quit and enrol-next buttons) or
// the count-down to a timed match. Enrol and quit go to the enrolment unit as requests; its
// answers show as short confirmations or dialogs.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class LMDialogBase;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientMatchEnroll : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kTimeTypeChallenge = 2;
  static constexpr int kTimeTypeNoButtons = 3;
  static constexpr int kStatusCanEnroll = 0;
  static constexpr int kStatusEnrolled = 1;
  static constexpr int kStatusPlaying = 3;
  static constexpr int kStatusEnrollNext = 4;
  static constexpr int kCodeMatchExpired = 11819;
  static constexpr float kTipsSeconds = 2.0f;
  static constexpr int kRewardListWidth = 380;

  CRecipientMatchEnroll() = default;
  ~CRecipientMatchEnroll() override;

  const char* getName() const override { return "class NDisplay::CRecipientMatchEnroll"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void registerEvents() override;

  void onGetInRoom(int nEventID, LMFramework::LMEventParam* pParam);
  void onMatchInfoNotify(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspMatchIntro(LMFramework::LMEventParam* pParam);
  int onRspMatchEnroll(LMFramework::LMEventParam* pParam);
  int onRspMatchEnrollQuit(LMFramework::LMEventParam* pParam);
  int onRspMatchEnrollInfo(LMFramework::LMEventParam* pParam);

  void onTouchEnroll(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchQuit(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onLeaveToLobby(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);

  // Timers.
  void refreshSignUpNum(float dt);
  void onCountdownTick(float dt);
  void hideTips(float dt);

  cocos2d::ui::Widget* getEnrollRoot() const { return m_pEnrollRoot; }
  int getSignUpNum() const { return m_nSignUpNum; }
  int getTimeLeft() const { return m_nTimeLeft; }

private:
  void showMatchIntroPanel();
  void showEnrollButton();
  void refreshSignUpView(bool bSimulate);
  void showSignUpCounts(int nEnrolled, int nMissing);
  bool canStartGame();
  void startTimeCountdown();
  void showCountdown(int nSeconds);
  void showTips(const std::string& text);
  int status() const;

  cocos2d::ui::Widget* m_pEnrollRoot = nullptr;
  cocos2d::ui::Widget* m_pChallenge = nullptr;
  cocos2d::ui::Widget* m_pTimeInterval = nullptr;
  int m_nSignUpNum = 0;
  int m_nTimeLeft = 0;
};

}  // namespace NDisplay
