// The wild-number announcement of the wild tables: the number goes into the round data, every
// card of the hands and the bottom re-evaluates whether it is wild, and the table UI hears of it.
#pragma once

#include <cstdint>

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorShowWild : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorShowWild";
  static constexpr int kMsgWildCard = 29;
  static constexpr int kEvShowWild = 100084;

  void registerEvents() override;

  // Stores the announcement in the round data (one wild number: type 0).
  virtual void doNotifyWild(int nType, int32_t nWildNumber);

  void onNotifyWild(int nEventID, LMFramework::LMEventParam* pParam);

protected:
  // Every hand card's wild state, the hands re-sorted, then every bottom card's wild state.
  void refreshWildCards();
};

// The two-wild tables: type 1 starts the deal over with the first number, type 2 the second.
class CBehaviorShowWildEx : public CBehaviorShowWild {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorShowWildEx";
  static constexpr int32_t kPlayingState = 4;

  void doNotifyWild(int nType, int32_t nWildNumber) override;
};

}  // namespace NLogic
