// The ranked season's reward popup of the lobby: when a season has ended and its rewards were
// granted, up to four reward items (icon, name and amount, as the granted-items notice shows
// them) and the tier the player holds for the new season (icon, name, stars). Its one button
// closes it and leads on to the tier inheritance.
#pragma once

#include "Display/Logic/Recipient.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Layout;
}
}  // namespace cocos2d

namespace LMFramework {
class LMEventParam;
class LMEventParamGetReward;
}  // namespace LMFramework

namespace NDisplay {

class CRecipientRewardFightSeason : public cocos2d::CCObject, public CRecipient, public LMPopupPanelNormal {
public:
  static constexpr const char* kScenePanel = "Pnl_GetRewardSeason";
  static constexpr const char* kLayoutFolder = "image/UI/RewardDialog/";
  static constexpr const char* kLayoutFile = "RewardDialog_FightSeason.json";
  static constexpr const char* kBtnNext = "CBtn_Next";
  static constexpr int kBody = 3;
  static constexpr int kModalLevel = 3;
  static constexpr int kMaxItems = 4;
  static constexpr int kPackItem = 31000000;
  static constexpr int kStrPack = 214;
  static constexpr const char* kSound = "Special/Special_Reward_Effect.ogg";

  ~CRecipientRewardFightSeason() override;

  const char* getName() const override { return "class NDisplay::CRecipientRewardFightSeason"; }
  const char* getDialogName() const override { return "class NDisplay::CRecipientRewardFightSeason"; }
  void registerEvents() override;
  // Closes the popup without leading on, then the base's exit.
  void onExit() override;

  // The popup queue's operations: only the show and hide reports matter here.
  void onInit() override {}
  void onShow() override {}
  void onHide() override {}

  int onShowEffect(int nEventID, LMFramework::LMEventParam* pParam);
  cocos2d::ui::Layout* getDialogPanel() const { return m_pDialogPanel; }

private:
  void prepareDialog();
  void hideRewardPanels();
  void releaseDialog();
  // The detail tips of an item of the dialog that the pointer is on.
  void hideItemTips();
  void closeDialog();
  void fillItems(const LMFramework::LMEventParamGetReward& reward, cocos2d::ui::Widget* pVariant, int nCount);
  void fillSeason();
  void onTouchNext(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Layout* m_pDialogPanel = nullptr;
};

}  // namespace NDisplay
