// Takes the bottom cards and the landlord: the lord's seat, the bottom multiple and its text,
// the first turn, the bottom set, and the lord's hand when the table may see it.
#pragma once

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorBeneath : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorBeneath";
  static constexpr int kMsgBeneath = 7;
  static constexpr int kEvGiveBottomCard = 100068;
  // The bottom cards and the bottom-multiple text have the room of their message fields.
  static constexpr int kMaxBottomCards = 4;
  static constexpr int kMaxBottomTextBytes = 64;

  void registerEvents() override;
  void onGiveBeneathCardRsp(int nEventID, LMFramework::LMEventParam* pParam);
};

}  // namespace NLogic
