// The table's one turn clock: at most one count-down runs, at the own seat (in the button panel
// the owning panel hands in) or at one of the other two seats (in their tips panels). It shows
// the seconds left, warns in the own clock's last five seconds, and at zero calls the panel that
// started it back with the chair. In anonymous matches the other seats show a thinking text.
#pragma once

#include <cstdint>

#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class Label;
class Widget;
}  // namespace ui
}  // namespace cocos2d

class CSingClockGroup : public cocos2d::CCObject {
public:
  // The time-out callback: the chair whose clock ran out.
  typedef void (cocos2d::CCObject::*SEL_ClockTimeout)(int nViewChair);

  static constexpr const char* kAlertSound = "Special/Special_alert.ogg";
  static constexpr const char* kAlarmEffect = "image/CCB/CCBEffect/daojishi.ccbi";
  static constexpr const char* kAlarmStart = "daojishi";
  static constexpr const char* kAlarmRepeat = "daojishi_naozhong";
  static constexpr int kAlarmTag = static_cast<int>(0xAAAABBBBu);
  static constexpr int kAlarmZOrder = 500;
  static constexpr int kAlarmSeconds = 5;

  static CSingClockGroup* getInstance();

  // The table's container layout, in which the side clocks are found.
  void setRootWidget(cocos2d::ui::Widget* pRoot);
  void setContainer(cocos2d::ui::Widget* pRoot) { setRootWidget(pRoot); }
  virtual bool initClockWidgets();
  // The table's widget tree is going: stops the clock and drops every widget it holds.
  void forgetWidgets();
  // The own clock's host from now on; null changes nothing.
  void setSelfClockWidget(cocos2d::ui::Widget* pWidget);
  void setClockHost(cocos2d::ui::Widget* pWidget) { setSelfClockWidget(pWidget); }

  // Starts the own clock in the host (shown); nothing for a null host.
  void showSelfClock(cocos2d::ui::Widget* pHost, int nSecond, cocos2d::CCObject* pTarget, SEL_ClockTimeout pfn,
                     bool bAlarm);
  // Starts chair 1's or chair 2's clock; any other chair is refused.
  void showOtherClock(int8_t cViewChair, int nSecond, cocos2d::CCObject* pTarget, SEL_ClockTimeout pfn);
  // Stops without callback, hides the three clocks and forgets the own host and the callback.
  void reset();

  // The chair of the clock last started; true while it runs.
  bool getClockState(int8_t* pViewChair) const;
  // -1 when no clock runs.
  int8_t getRunningChair() const { return m_bRunning ? m_cCurViewChair : -1; }
  // The seconds the running own clock has counted; 0 otherwise.
  int getSelfElapsed() const;
  // Shows or hides one chair's clock (in anonymous matches, the other chairs' thinking text).
  void setClockVisible(int nViewChair, bool bVisible);
  void showClockWidget(int nViewChair, bool bVisible) { setClockVisible(nViewChair, bVisible); }

  // The scheduler's tick.
  void updateTimer(float dt);

  cocos2d::ui::Widget* getClockWidget(int nViewChair) const;

  ~CSingClockGroup() override;

private:
  CSingClockGroup() = default;
  void startTimer(int nSecond);
  void endTimer(int iResult);
  void updateClockNum(int iIndex);
  void showAlarm(bool bOn);

  cocos2d::ui::Widget* m_pTableRoot = nullptr;
  cocos2d::ui::Widget* m_pClockWidget[3] = {};
  cocos2d::ui::Label* m_pAntiCheatLabel[3] = {};
  cocos2d::CCObject* m_pTimeoutTarget = nullptr;
  SEL_ClockTimeout m_pfnTimeout = nullptr;
  int32_t m_timerIndex = 0;
  int32_t m_nMaxSecond = 0;
  int8_t m_cCurViewChair = -1;
  bool m_bRunning = false;
  bool m_bAlarmEnabled = false;
  bool m_bAlarmPlayed = false;
};
