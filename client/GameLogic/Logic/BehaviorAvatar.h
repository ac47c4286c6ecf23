// NLogic::CBehaviorAvatar: the player's avatars in the lobby. It turns the avatar list of the
// database-assistance server into the shop's avatar records and the role shop's entries, asks
// the server to change the worn avatar, starts the purchase of an avatar in the role shop and
// puts a bought avatar on at once.
#pragma once

#include <cstdint>

#include "GameLogic/Logic/PlayerInfoNeighbourSeams.h"
#include "framework/Logic/Behavior.h"

namespace NLogic {

class CBehaviorAvatar : public LMFramework::CBehavior, public IAvatarListSink {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorAvatar";
  static constexpr int kMsgGetAvatarInfo = 15904;
  static constexpr int kMsgChangeAvatar = 15906;
  static constexpr uint8_t kDbAssistService = 159;
  static constexpr int kTimeoutMs = 8000;
  // Change answers with their own handling: the avatar expired; the change is refused.
  static constexpr int32_t kChangeExpired = 159003;
  static constexpr int32_t kChangeRefused = 159022;
  static constexpr int kRefusedStringId = 253;
  // A purchase from the role shop: its game source.
  static constexpr int32_t kRoleShopSource = 2;

  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;
  // The list of a bit-flag reply (or its failure code).
  void onRspAvatarList(int nResult, const DBAssistSvr::CRspGetAvatarInfo& rsp) override;
  void onAvatarListResponse(const DBAssistSvr::CRspGetAvatarInfo& rsp);

private:
  int onReqChangeAvatar(int nEventID, LMFramework::LMEventParam* pParam);
  int onReqBuyAvatar(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspBuyAvatar(int nEventID, LMFramework::LMEventParam* pParam);
  void onRspChangeAvatar(int nResult, const NOVA::CUnknowMsgPara* pMsg);
};

}  // namespace NLogic
