// Open hand: sends the player's choice to play with the hand shown, and when the server
// announces an opened hand records it and fills that player's visible cards.
#pragma once

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorShare : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorShare";
  static constexpr int kMsgShare = 9;
  static constexpr int kEvPressShare = 100258;
  static constexpr int kEvSomeoneShare = 100341;
  static constexpr int kSdkReadyResult = 40004;
  // The hand opened before the start.
  static constexpr int kShareAtStart = 5;

  void registerEvents() override;
  // (1, 9) the announcement, its result; (2, 40004) a ready result, never consumed.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  // nParam1 of the parameter is the share type the UI chose.
  void onPressShare(int nEventID, LMFramework::LMEventParam* pParam);
  void onReadyShare();
  // 0 when the announcement was taken, 1 when it is left to the other units.
  int onNotifyShare(LMFramework::LMEventParam* pParam);
};

}  // namespace NLogic
