// NLogic::CBehaviorRetention: keeps the retention facts up to date that the retention tips show
// when a player is about to leave or has run out of beans: the daily bean subsidies left (from
// the database assistance service, reset by a run-loop timer at local midnight), whether the
// player is really broke, whether missions are complete or almost done, whether a next-day gift
// package waits and whether newbie or sign-in rewards remain for tomorrow. A full refresh ends
// with the event on which the retention script picks its tip.
#pragma once

#include <cstdint>

#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorResultSeams.h"
#include "framework/Logic/Behavior.h"
#include "sdk/RunLoopObserver.h"

namespace NLogic {

class CBehaviorRetention : public LMFramework::CBehavior,
                           public NOVA::IRunLoopObserver,
                           public IRetentionCloseRequest,
                           public ILobbyRetention,
                           public IRetentionTips {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorRetention";
  static constexpr int kEcSysInfoMsgId = 15916;
  static constexpr uint8_t kDbAssistService = 159;
  static constexpr int kTimeoutMs = 8000;
  // The waiting next-day gift packages.
  static constexpr int32_t kLimitedPackageType = 36;
  static constexpr uint32_t kNextDayGiftA = 31000003;
  static constexpr uint32_t kNextDayGiftB = 31000004;

  CBehaviorRetention() = default;
  ~CBehaviorRetention() override;

  void registerEvents() override;
  // Cancels the midnight timer.
  void onExit() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;
  // The midnight timer: the day's subsidies are back.
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // The subsidy information, asked only while subsidies are left.
  void reqEcSysInfo();
  // Whether a next-day gift package waits; without one, and asked to, the mission behaviour
  // refreshes the games still needed for it.
  void checkRetentionTips(bool bAskMissions) override;
  void checkRetentionTips(int nKind) override { checkRetentionTips(nKind != 0); }
  void checkSelfReallyBroken();
  void checkNewbieGiftNextDay();
  // Every fact, then the retention script's event.
  void refreshRetentionTips();

  // The lobby's and the title bar's ends.
  void requestEcSysInfo() override { reqEcSysInfo(); }
  void onCloseRequest() override { refreshRetentionTips(); }

  uint32_t getMidnightTimerId() const { return m_unMidnightTimerID; }

private:
  void cancelMidnightTimer();
  void armMidnightTimer();

  uint32_t m_unMidnightTimerID = 0;
};

// Seconds from `now` (local calendar) to the next local midnight, found on the local calendar
// so that a day of 23 or 25 hours counts as it is.
int64_t SecondsToNextLocalMidnight(int64_t now);

}  // namespace NLogic
