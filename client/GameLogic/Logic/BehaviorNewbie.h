// NLogic::CBehaviorNewbie talks to the server about the newbie guide: the newbie check right
// after login, the starting avatar the guide gives, and the guide's end with its reward. The
// avatar reply changes the current avatar and goes to the guide as 100439, the end's reply
// ends the player's newbie state and goes to the guide as 100440.
#pragma once

#include <cstdint>

#include "GameLogic/Control/LobbyUnitSeams.h"
#include "framework/Event/Param/LMEventParam.h"
#include "framework/Logic/Behavior.h"

namespace NLogic {

// The parameter of 100440: the finish reply's result (also in the value slot) and its rewards,
// at most eight; slots past the count are cleared. Sent at once; an event parameter so that a
// subscriber can tell it from others.
struct TNewbieGuideFinishResult : public LMFramework::LMEventParam {
  static constexpr int kMaxRewards = 8;
  struct Reward {
    int32_t iItemID = 0;
    int32_t iAddCount = 0;
    int64_t llCurCount = 0;
  };
  int32_t iResult = 0;
  int32_t iRewardCount = 0;
  Reward astRewards[kMaxRewards];
};

class CBehaviorNewbie : public LMFramework::CBehavior, public INewbieRequests {
public:
  static constexpr const char* kUnitName = INewbieRequests::kUnitName;
  static constexpr int kInitAvatarMsgId = 17005;
  static constexpr int kGuideFinishMsgId = 17006;
  static constexpr int kNewbieCheckMsgId = 16028;
  static constexpr uint8_t kNewbieService = 160;
  static constexpr int kTimeoutMs = 8000;

  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  // The newbie check of the logged-in account (after every successful login).
  void RequestNewbieCheck();
  // The starting avatar of that index (2 male, 1 another sex, 0 no local player).
  void onReqChooseAvatar(int nAvatarIndex) override;
  // The guide's end: whether the player cancelled, the avatar selected, the stage it was
  // cancelled at and whether the reward is wanted.
  void reqGuideFinish(uint8_t chUserCancel, uint8_t chSelAvatarIdx, int32_t iCancelStage, uint8_t chReward);
  // The guide controller's form of the same: (user cancel, selected avatar, cancel stage, and
  // a reward flag byte when pData is given, else no reward).
  void onReqGuideFinish(int nStep, uint8_t cGuideValue, int nValue, const void* pData) override;

private:
  void onRspInitAvatar(const char* body, int16_t length);
  void onRspGuideFinish(const char* body, int16_t length);
};

}  // namespace NLogic
