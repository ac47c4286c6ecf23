// Replaces the local hand with the server's view of it (the answer to a re-synchronisation
// request) and tells the table to redraw the hand.
#pragma once

#include "framework/Logic/Behavior.h"

namespace NLogic {

class CBehaviorRound : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorRound";
  static constexpr int kMsgSyncHandCard = 20;
  static constexpr int kEvResetGive = 100094;
  static constexpr int kMaxHandCards = 20;

  // Consumes the table message SyncHandCard (type 1, id 20); leaves everything else.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void onSyncHandCard(LMFramework::LMEventParam* pParam);
};

}  // namespace NLogic
