// Lets the table UI hold the table messages while it animates, let them flow again, or drop
// what was held. The channel does the holding; leaving the table never leaves it held.
#pragma once

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorMessageHold : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorMessageHold";
  static constexpr int kEvPause = 100112;
  static constexpr int kEvResume = 100113;
  static constexpr int kEvReset = 100114;

  void registerEvents() override;
  // A hold must not outlive the table that asked for it.
  void onExit() override;

  void onPauseGameMsg(int nEventID, LMFramework::LMEventParam* pParam);
  void onResumeGameMsg(int nEventID, LMFramework::LMEventParam* pParam);
  void onResetGameMsgReq(int nEventID, LMFramework::LMEventParam* pParam);
};

}  // namespace NLogic
