// Keeps the three seats in step with the game server's view of the table: who sits where,
// with which identity, beans, avatar, VIP marks and rank, and in which state; and takes the
// server's call-player notices.
#pragma once

#include <cstdint>

#include "framework/Logic/Behavior.h"

class LMPlayerData;

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorUsers : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorUsers";
  static constexpr int kCallPlayerMsgId = 15818;
  static constexpr int32_t kDefaultAvatarID = 10000000;

  // The SDK's user events.
  enum {
    kSdkUserEnter = 40001,
    kSdkUserList = 40002,
    kSdkUserExit = 40003,
    kSdkUserReady = 40004,
    kSdkBeanChange = 40005,
    kSdkViewSeat = 40006,
    kSdkCancelViewSeat = 40010,
    kSdkUserKick = 40016,
    kSdkNoPresentBean = 40020,
    kSdkUserLoginList = 40169,
    kReqReady = 100046,
    kReqViewSeat = 100058,
  };
  // Events raised.
  enum {
    kEvRefreshUserList = 100340,
    kEvUserEnter = 100345,
    kEvUserExit = 100346,
    kEvPlayerReady = 100342,
    kEvCancelView = 100061,
    kEvRefreshPlayerBean = 100352,
    kEvViewSeat = 100058,
    kEvUserKick = 100347,
    kEvRefreshFightDuan = 100628,
    kEvCallPlayer = 100054,
  };

  // The call-player notice's registration.
  void registerEvents() override;
  // The SDK's user events (type 2); everything else is not handled.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  // The seat of that view chair takes one user record of the SDK (1760 bytes).
  void onUserLogin(const unsigned char* record, int viewChair);
  // The view chair of a chair seen from the local chair; -1 when either is not a chair.
  static int ViewChairOf(int chair, int localChair);
  // SDK user status to seat state: 5 ready (3), 3 playing (4), 0 empty, others seated (2).
  static int32_t MapStatus(int status);

  int onUserEnterRsp(LMFramework::LMEventParam* pParam);
  int onUserListRsp(LMFramework::LMEventParam* pParam);
  int onUserExitRsp(LMFramework::LMEventParam* pParam);
  int onUserReadyRsp(LMFramework::LMEventParam* pParam);
  int onChangeAllPlayerBeanRsp(LMFramework::LMEventParam* pParam);
  int onViewSeat(LMFramework::LMEventParam* pParam);
  int onCancelViewSeat(LMFramework::LMEventParam* pParam);
  int onUserKickRsp(LMFramework::LMEventParam* pParam);
  int onNoPresentBean(LMFramework::LMEventParam* pParam);
  int onUserLoginList(LMFramework::LMEventParam* pParam);

private:
  // Both raise the event to the table UI first, then on the local bus.
  void raiseTwice(int eventId, LMFramework::LMEventParam* pParam);
  void readTransInfo(const unsigned char* record, LMPlayerData& seat, int viewChair);
};

}  // namespace NLogic
