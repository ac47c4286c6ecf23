// Trusteeship (automatic play): switched on by the player, by too many clock time-outs on his
// own turn, or by the server; each seat's bits live in the data store and the table UI hears
// of every change.
#pragma once

#include <cstdint>

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorTrust : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorTrust";
  static constexpr int kMsgTrust = 8;
  static constexpr int kEvPressTrust = 100249;
  static constexpr int kEvPressDontTrust = 100250;
  static constexpr int kEvClockTimeOut = 100102;
  static constexpr int kEvTrust = 100098;
  static constexpr int kEvNotTrust = 100520;
  // The bits the server may set; bit 4 on the local seat ends the total time.
  static constexpr int8_t kServerMask = 0x17;
  static constexpr int8_t kEndTotalTimeBit = 0x10;
  // Time-outs before trusteeship starts in a scene the list does not know.
  static constexpr int32_t kDefaultTimeOutLimit = 2;

  void registerEvents() override;

  void onPressTrust(int nEventID, LMFramework::LMEventParam* pParam);
  void onPressDontTrust(int nEventID, LMFramework::LMEventParam* pParam);
  void onTrustNotify(int nEventID, LMFramework::LMEventParam* pParam);
  // nParam1 of the parameter is the clock kind; kind 1 is the local player's play clock.
  void onClockTimeOut(int nEventID, LMFramework::LMEventParam* pParam);

  // The current scene's time-out count before trusteeship.
  static int32_t timeOutLimit();

private:
  void sendTrust(bool bOn);
  // (7, 100098) to the table UI with the view chair and on/off.
  void tellUI(int8_t cViewChair, bool bOn);
};

}  // namespace NLogic
