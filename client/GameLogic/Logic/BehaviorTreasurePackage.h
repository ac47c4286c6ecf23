// NLogic::CBehaviorTreasurePackage handles mission rewards: items dropped or a treasure box
// granted (shown by the main UI), and the opening of a box from the bag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameLogic/Logic/ItemQuery.h"
#include "framework/Logic/Behavior.h"

namespace MRMissionTreasureRewardPara {
struct CNtfMRGetMissionRewardPara;
struct CReqMROpenTreasureBoxPara;
struct CRspMROpenTreasureBoxPara;
}  // namespace MRMissionTreasureRewardPara

struct TreasureReward {
  int32_t iItemID = 0;
  int32_t iItemCount = 0;
};

// What the treasure-package panel shows; it travels in an event's pParam and lives only while
// the event is sent, so receivers copy what they keep.
struct TreasurePackage {
  std::string strDescribe;
  std::vector<TreasureReward> vecPackage;
};

namespace NLogic {

class CBehaviorTreasurePackage : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorTreasurePackage";
  static constexpr int kNotifyRewardMsgId = 17017;
  static constexpr int kOpenBoxMsgId = 17018;
  static constexpr uint8_t kService = 160;
  static constexpr int kTimeoutMs = 8000;
  static constexpr int kUiEventType = 9;
  static constexpr int kLogicEventType = 10;
  static constexpr size_t kMaxDescribe = 256;

  void registerEvents() override;
  // 100320 (type 9): asks to open the box; consumed (false) with or without a parameter.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  void reqOpenTreasurePackage(LMFramework::LMEventParam* pParam);
  void onNotifyGetTreasureBox(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  void onRspOpenTreasurePackage(int nResult, const NOVA::CUnknowMsgPara* pMsg);

  // The request of item id and sequence, with the account strings that fit their bounds.
  static void fillOpenRequest(int itemId, int itemSeq, MRMissionTreasureRewardPara::CReqMROpenTreasureBoxPara& req);
  // The description cut at 256 bytes and at its first zero byte.
  static std::string describeText(const char* text, int16_t length);
};

}  // namespace NLogic
