// NLogic::CBehaviorOnlineNum keeps the lobby's online counts fresh: while the lobby is current it
// asks the directory for the scenes' online numbers every minute (the first request goes at the
// game-server login's end, which restarts the cycle), stores each answer per scene, sums them
// into the sessions and modes of the lobby's selection and tells the lobby views.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "GameLogic/NOVA/BehaviorSeams.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "framework/Logic/Behavior.h"
#include "sdk/RunLoopObserver.h"

namespace NLogic {

class CBehaviorOnlineNum : public LMFramework::CBehavior,
                           public IOnlineNumTimer,
                           public IOnlineNumRecompute,
                           public IOnlineNumEvents,
                           public NOVA::IRunLoopObserver {
public:
  static constexpr const char* kUnitName = IOnlineNumEvents::kUnitName;
  static constexpr uint32_t kRefreshIntervalMs = 60000;
  static constexpr int kRequestTimeoutMs = 8000;

  CBehaviorOnlineNum() = default;
  // The refresh timer goes with the behaviour.
  ~CBehaviorOnlineNum() override;

  // Entering the lobby replaces the timer, so two entries never leave two timers.
  void onEnter() override;
  // At a table nothing is asked: the timer goes.
  void onExit() override;

  // Replaces the timer: the cycle counts from now.
  void restartTimer();
  void startRefreshTimer() override { restartTimer(); }
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // One answer: the pairs (scene id, online number) in the order received.
  static void onSceneOnlineRsp(const std::vector<std::pair<uint32_t, uint32_t>>& scenes);
  void OnSceneOnlineRsp(const std::vector<std::pair<uint32_t, uint32_t>>& scenes) override { onSceneOnlineRsp(scenes); }
  // Every session sums its rooms' scenes and its match; every mode its sessions.
  static void updateSessionOnlineNum();
  void recomputeOnlineNum() override { updateSessionOnlineNum(); }

  uint32_t getRefreshTimerId() const override { return m_uTimerId; }
  void setRefreshTimerId(uint32_t timerId) override { m_uTimerId = timerId; }

private:
  uint32_t m_uTimerId = 0;
};

}  // namespace NLogic
