// Resets the round when a game starts or the table's base information arrives.
#pragma once

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorSit : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorSit";
  static constexpr int kMsgBaseInfo = 13;
  static constexpr int kMsgGameStart = 101;

  void registerEvents() override;

  // The common reset of a new game: section 1, cards and round cleared, playing, nobody lord,
  // and the present-bean check when the local player is short of beans.
  static void resetForNewGame();
  // Section 1, the cards, the round and the seats' skills cleared: the start of every reset.
  static void resetRound();

  void onStartGame(int nEventID, LMFramework::LMEventParam* pParam);
  void onBaseInfo(int nEventID, LMFramework::LMEventParam* pParam);
};

}  // namespace NLogic
