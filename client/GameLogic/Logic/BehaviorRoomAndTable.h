// Follows the SDK's room events at the table (game start and end, leaving, logout, reconnect)
// and keeps the table's base settings and timers in the data store.
#pragma once

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorRoomAndTable : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorRoomAndTable";
  // SDK room events.
  static constexpr int kSdkGameStart = 40014;
  static constexpr int kSdkGameEnd = 40015;
  static constexpr int kSdkReconnectInfo = 40018;
  static constexpr int kSdkLogout = 40021;
  // Table messages.
  static constexpr int kMsgTrust = 8;
  static constexpr int kMsgBaseInfo = 13;
  static constexpr int kMsgGameStart = 101;
  static constexpr int kMsgSectionStart = 1001;
  // Local events.
  static constexpr int kEvLeaveRoomReq = 100006;
  static constexpr int kEvReconnectOk = 100279;
  static constexpr int kEvHallNotifyLeaveRoom = 100419;
  static constexpr int kEvHallNotifyEnterRoom = 100417;
  static constexpr int kEvOtherMsgGameStart = 100062;
  static constexpr int kEvShowReconnectTip = 100055;
  static constexpr int kEvPlayerLeaveRoom = 100343;
  static constexpr int kEvShowTipsDialog = 100528;
  static constexpr int kEvTotalTimerBaseInfo = 100670;
  static constexpr int kEvTotalTimerGameStart = 100671;
  static constexpr int kEnterRoomDirectTime = 16000;

  void registerEvents() override;
  // Game start, reconnect information and base information; the last is passed on.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  int onGameStartMsg(LMFramework::LMEventParam* pParam);
  int onReconnectInfo(LMFramework::LMEventParam* pParam);
  int onBaseInfo(LMFramework::LMEventParam* pParam);

  void onNotifyGameStart(int nEventID, LMFramework::LMEventParam* pParam);
  void onGameEnd(int nEventID, LMFramework::LMEventParam* pParam);
  void onLeaveRoomReq(int nEventID, LMFramework::LMEventParam* pParam);
  void onReconnectOk(int nEventID, LMFramework::LMEventParam* pParam);
  void onSDKGLeaveRoomResponse(int nEventID, LMFramework::LMEventParam* pParam);
  void onLogoutRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onHallNotifyEnterRoom(int nEventID, LMFramework::LMEventParam* pParam);
  void onSectionStart(int nEventID, LMFramework::LMEventParam* pParam);
};

}  // namespace NLogic
