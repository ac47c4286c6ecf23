// Match enrolment at a challenge table, in place of the start buttons: the UI's introduction,
// sign-up and quit requests go to the game server, the replies fill the challenge data, start
// or stop the sibling challenge unit's match refresh and are reported to the table UI.
#pragma once

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorEnroll : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorEnroll";
  static constexpr int kEvReqMatchIntroduce = 100313;
  static constexpr int kEvReqMatchEnroll = 100315;
  static constexpr int kEvReqMatchQuitEnroll = 100316;
  static constexpr int kEvCloseChallengeFinal = 100317;
  static constexpr int kEvHallNotifyEnterRoom = 100417;
  static constexpr int kMatchIntro = 40160;
  static constexpr int kMatchSignUp = 40161;
  static constexpr int kMatchSignQuit = 40162;
  static constexpr int kMatchSignInfo = 40163;
  static constexpr int kEvIntroduction = 100377;
  static constexpr int kEvSignUp = 100379;
  static constexpr int kEvQuit = 100380;
  static constexpr int kEvSignUpInfo = 100381;
  static constexpr int kEvGlobalError = 100384;
  static constexpr int kEvStartTimer = 100523;
  static constexpr int kEvStopTimer = 100524;

  void init() override;
  void registerEvents() override;

  // Every seat reset, kept seated unless the local player has left (state 0 or 5).
  static void resetSeats();

  void onReqMatchIntroduce(int nEventID, LMFramework::LMEventParam* pParam);
  void onEnrollMatchReq(int nEventID, LMFramework::LMEventParam* pParam);
  void onUnEnrollMatchReq(int nEventID, LMFramework::LMEventParam* pParam);
  void onRspMatchIntro(int nEventID, LMFramework::LMEventParam* pParam);
  void onRspMatchSignUp(int nEventID, LMFramework::LMEventParam* pParam);
  void onRspMatchSignQuit(int nEventID, LMFramework::LMEventParam* pParam);
  void onRspMatchSignInfo(int nEventID, LMFramework::LMEventParam* pParam);
  void resetMatchSeats(int nEventID, LMFramework::LMEventParam* pParam);
  void onNotifyEnterRoom(int nEventID, LMFramework::LMEventParam* pParam);

private:
  void sendToUi(int eventId, int result);
};

}  // namespace NLogic
