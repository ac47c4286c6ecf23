// The season rewards of every tier group, opened from the ranked panel's tier badge (100621): one
// row per group (icon, name, the items it pays) in the order of the reward table, and the season
// line with its date. The panel is built in body 2 on first use, refilled on every opening,
// hidden by its close button and let go when the lobby exits.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Layout;
class ListView;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientFightDuanReward : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kEventShow = 100621;  // LM_EV_UT_SHOW_FIGHT_DUAN_REWARD_DETAIL
  static constexpr int kBody = 2;
  static constexpr int kSeasonTextId = 429;
  static constexpr const char* kLayout = "image/UI/Tips_1/Tips_DuanRewardDetail.json";
  static constexpr const char* kRootName = "Pnl_DuanRewardDetail";

  const char* getName() const override { return "class NDisplay::CRecipientFightDuanReward"; }
  void registerEvents() override;
  // The recipient's exit, then the panel let go.
  void onExit() override;

  // Finds the panel in body 2 or builds it there; empties the list and hides the row template.
  virtual void loadPanel();
  virtual void releasePanel();
  // Loads, shows and fills the panel.
  virtual void showRewardDetail();

  void onCloseClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  int onShowEvent(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Layout* getPanel() const { return m_pDuanReawrdRoot; }

private:
  cocos2d::ui::Layout* m_pDuanReawrdRoot = nullptr;
  cocos2d::ui::ListView* m_pListView = nullptr;
  cocos2d::ui::Layout* m_pPnlTemplate = nullptr;
};

}  // namespace NDisplay
