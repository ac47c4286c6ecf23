// The notice of granted items, for the lobby and the table: up to four items with icons, names
// and amounts, a title variant, a use-now button that runs the items' common in-app command, the
// congratulation effects and sound, and an optional self-closing time. Closing tells the asker
// (finish event with its source id) so that it can go on.
#pragma once

#include "Display/CommonRecipient/RewardPopup.h"

namespace NDisplay {

class CRecipientGetReward : public CRewardPopup {
public:
  static constexpr const char* kScenePanel = "Pnl_GetRewardTips";
  static constexpr const char* kLayout = "image/UI/RewardDialog/RewardDialog.json";
  static constexpr const char* kLayoutFile = "RewardDialog.json";
  static constexpr int kStatUseNow = 27021;
  static constexpr int kStatWelfareUseNow = 26018;
  static constexpr int kEffectPanelTag = 1001020;
  static constexpr int kEffectGlowTag = 1001022;
  static constexpr int kRefreshFlags = 283;
  // Texts of the membership bonus title: the game platform's and the social platform's.
  static constexpr int kStrBonus = 294;
  static constexpr int kStrBonusSocial = 313;
  static constexpr int kMaxBonusText = 260;

  CRecipientGetReward();
  ~CRecipientGetReward() override;

  const char* getName() const override { return "class NDisplay::CRecipientGetReward"; }
  const char* getDialogName() const override { return "class NDisplay::CRecipientGetReward"; }
  // (8, 100539) shows the dialog and is consumed; everything else passes on.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void onExit() override;

  void onShowEffect(LMFramework::LMEventParam* pParam);
  void closeDialog() override;
  // The item's configured icon in the image widget (unknown items and null widgets: nothing).
  static void setItemIconTexture(cocos2d::ui::Widget* pImage, int nItemId);
  // The amount shown for an item: beans grow by the membership bonus.
  static int shownAmount(int nItemId, int nAmount, int nBonusPercent);

private:
  void refreshPlayerInfo() override;
  void fillItems(const LMFramework::LMEventParamGetReward& reward);
  void applyTitle(const LMFramework::LMEventParamGetReward& reward);
  std::string bonusText(int nBonusPercent) const;
  void onAutoClose(float dt);
  void unscheduleAutoClose();
};

}  // namespace NDisplay
