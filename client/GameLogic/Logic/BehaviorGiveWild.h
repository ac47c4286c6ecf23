// Plays cards at the wild tables: the play unit with the 60-byte play command that also tells
// what each wild card stands for, the play notice that says the same, and the turn clock
// re-based by the wild tables' reconnection replay.
#pragma once

#include <cstdint>

#include "GameLogic/Logic/BehaviorGive.h"

namespace NLogic {

class CBehaviorGiveWild : public CBehaviorGive {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorGiveWild";
  static constexpr int kWildGiveCmdSize = 60;
  static constexpr int kMsgWildGive = 42;
  static constexpr int kMsgWildReplay = 43;

  void registerEvents() override;

  // The own play as the plain unit applies it, shown with each run's wild cards first.
  void updateSelfGive(int nResult) override;
  // Sends the 60-byte command; a pass goes out with no cards, as at the plain tables.
  void doSendNOVAGiveCard(int nResult, int32_t nGiveTimeMs, int32_t nOpTimeMs) override;

  // The 60-byte command of a play: the plain command's count, type, key card and codes, the
  // codes the cards stand for at 29 and the two times at 52 and 56 (little-endian).
  static void formWildGiveCmd(const CardSet& play, int32_t nGiveTimeMs, int32_t nOpTimeMs, char* out);

  void onNotifyGive(int nEventID, LMFramework::LMEventParam* pParam);
  void onNotifyWildReplay(int nEventID, LMFramework::LMEventParam* pParam);
};

}  // namespace NLogic
