// The reward popup of the mission centre and the welfare missions: up to four reward items, or a
// single welfare reward with its picture, name and tips line; a use-now button for the items'
// common in-app command, two effects, the tips timeline the mission panel follows with its light,
// and the reward sound. Closing tells the asker (finish event with its source id).
#pragma once

#include "Display/CommonRecipient/RewardPopup.h"

namespace NDisplay {

class CRecipientMissionReward : public CRewardPopup {
public:
  static constexpr const char* kScenePanel = "Pnl_MissionRewardTips";
  static constexpr const char* kLayout = "image/UI/RewardDialog/RewardDialog_Mission.json";
  static constexpr const char* kLayoutFile = "RewardDialog_Mission.json";
  static constexpr const char* kWelfarePanel = "Panel_Welfare_Reward";
  static constexpr const char* kTipsAction = "Panel_Tips";
  static constexpr int kStatUseNow = 27022;
  static constexpr int kStatWelfareUseNow = 26019;
  static constexpr int kEffectBackTag = 1001022;
  static constexpr int kEffectLightTag = 1001024;
  static constexpr int kRefreshFlags = 287;

  CRecipientMissionReward();

  const char* getName() const override { return "class NDisplay::CRecipientMissionReward"; }
  const char* getDialogName() const override { return "class NDisplay::CRecipientMissionReward"; }
  void registerEvents() override;
  // (8, 100545) shows the dialog and is consumed; everything else passes on.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  void onShowEffect(LMFramework::LMEventParam* pParam);
  void closeDialog() override;

private:
  int onMissionRewardEffect(int nEventID, LMFramework::LMEventParam* pParam);
  void refreshPlayerInfo() override;
  void showWelfare(const LMFramework::LMEventParamGetReward& reward);
  void showItems(const LMFramework::LMEventParamGetReward& reward);
};

}  // namespace NDisplay
