// Doubling: CBehaviorMultiUp takes the server's offer, sends the local player's choice and
// records every player's choice; CBehaviorMulti keeps each seat's multiple in step with the
// server and tells the table UI how much the local multiple grew.
#pragma once

#include <cstdint>

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorMultiUp : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorMultiUp";
  static constexpr int kMsgCanMulti = 10;
  static constexpr int kMsgMultiUp = 11;
  static constexpr int kEvCanMulti = 100071;
  static constexpr int kEvMultiUp = 100072;
  static constexpr int32_t kDoublingSection = 5;
  static constexpr int kEntrySize = 8;

  // The player's choices.
  enum EChoice { kDouble = 0, kDontDouble = 1, kSuperDouble = 2 };

  void registerEvents() override;

  void onCanMultiUpNotify(int nEventID, LMFramework::LMEventParam* pParam);
  void doMultiUpResultNotifyLogic(int nEventID, LMFramework::LMEventParam* pParam);
  // Sends table message 11 with the entry of the choice (any unknown choice: all zero).
  void doMultiUpReqLogic(int nChoice);

  void onPressMultiUp(int, LMFramework::LMEventParam*) { doMultiUpReqLogic(kDouble); }
  void onPressDontMultiUp(int, LMFramework::LMEventParam*) { doMultiUpReqLogic(kDontDouble); }
  void onPressSuperMultiUp(int, LMFramework::LMEventParam*) { doMultiUpReqLogic(kSuperDouble); }
  // The trust button refuses the doubling, but only while doubling is going on.
  void onPressTrust(int nEventID, LMFramework::LMEventParam* pParam);
};

class CBehaviorMulti : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorMulti";
  static constexpr int kMsgMultiSync = 12;
  static constexpr int kEvMultiChange = 100073;
  static constexpr int kEvMultiChangeBottomBar = 100496;

  // Takes (1, 12); false (consumed) once a sync with a body was applied.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  // 0 when applied, 1 when there was nothing to apply.
  int onMultiUpChangeNotify(LMFramework::LMEventParam* pParam);
};

}  // namespace NLogic
