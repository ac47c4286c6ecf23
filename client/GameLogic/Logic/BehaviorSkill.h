// NLogic::CBehaviorSkill carries the in-game skills of competitive tables between the server
// and the table UI: a skill used by a seat (message 30), every seat's skills after a return
// to the table (message 32), and the player's request to change the wild number (message 48)
// with the server's answer. It keeps nothing itself; the skills go to the competitive data.
#pragma once

#include "framework/Logic/Behavior.h"

namespace NLogic {

class CBehaviorSkill : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorSkill";
  static constexpr int kMsgSkill = 30;
  static constexpr int kMsgReplaySkill = 32;
  static constexpr int kMsgChangeWild = 48;

  // Subscribes the change-wild request (100333) and the answer (local event 48).
  void registerEvents() override;
  // Window/server events of type 1: messages 30 and 32 are consumed, everything else is not.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  int onNotifyUseSkill(LMFramework::LMEventParam* pParam);
  int onNotifySkillReplay(LMFramework::LMEventParam* pParam);
  int reqChangeWild(int nEventID, LMFramework::LMEventParam* pParam);
  int onChangeWildRsp(int nEventID, LMFramework::LMEventParam* pParam);
};

}  // namespace NLogic
