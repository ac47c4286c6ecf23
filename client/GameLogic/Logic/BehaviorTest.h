// NLogic::CBehaviorTest: the developer test panel's commands to the table server: play against
// the server's automatic players or not, preset the order, multiples and scores of the current
// table, and set the first-play switch. It only sends; nothing comes back to it.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Logic/Behavior.h"

namespace NLogic {

class CBehaviorTest : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorTest";
  static constexpr int kDebugWithAIMsgId = 15872;
  static constexpr uint8_t kGameService = 2;
  static constexpr int kTimeoutMs = 8000;
  static constexpr int kMsgTestValues = 58;
  static constexpr int kMsgFirstGive = 46;

  // Each returns the game service's send result (-1 without one).
  int reqDebugWithAI(bool bWithAI);
  // The order chair with up to three multiples and three scores, by server chair; missing
  // values stay 0 and values past the third are not sent.
  int sendDebugScores(uint8_t cOrder, const std::vector<int32_t>& multiples, const std::vector<int32_t>& scores);
  int sendFirstGive(uint8_t cValue);
};

}  // namespace NLogic
