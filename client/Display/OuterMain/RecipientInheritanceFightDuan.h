// The season carry-over panel of the lobby: when a new ranked season has begun, last season's
// tier and, after the arrow's animation and a flash, the tier the new season starts with; its
// next button clears the new-season flag and leads on to the ranked room selection. Loaded and
// drawn on the first event, shown on the second, let go on the next button or the lobby's exit.
#pragma once

#include "Display/Logic/Recipient.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

struct FightDuanInfo_Competitive;

namespace NDisplay {

class CRecipientInheritanceFightDuan : public cocos2d::CCObject, public CRecipient, public LMPopupPanelNormal {
public:
  static constexpr int kEventLoad = 100627;     // LM_EV_LTU_FIGHT_SEASON_INHERITANCE
  static constexpr int kEventTrigger = 100645;  // LM_EV_LTU_FIGHT_SEASON_INHERITANCE_TRIGGER
  static constexpr const char* kLayout = "image/UI/Fight/FightInheritanceResult.json";
  static constexpr const char* kLayoutFile = "FightInheritanceResult.json";
  static constexpr const char* kRootName = "Panel_FightInheritance";
  static constexpr const char* kTimeline = "Panel_FightInheritanceAnim";
  static constexpr const char* kAnimNode = "Pnl_Anim";
  static constexpr int kBody = 3;
  static constexpr int kDialogLevel = 3;
  static constexpr int kGlowTag = 1001073;
  static constexpr int kFlashTag = 1001083;
  // Lobby strings: the tier carried over; the first placement.
  static constexpr int kStrCarriedOver = 420;
  static constexpr int kStrPlacement = 432;
  static constexpr const char* kTitleCarriedOver = "image/UI/Fight/Txt_sjjl_dwjc.png";
  static constexpr const char* kTitlePlacement = "image/UI/Fight/txt_duanweidingji.png";
  // Client statistic of a first placement shown.
  static constexpr int kStatModule = 29100;
  static constexpr int kStatPlacement = 29118;
  // Sound of a badge's animated base coming in.
  static constexpr int kBaseSound = 1028;

  const char* getName() const override { return "class NDisplay::CRecipientInheritanceFightDuan"; }
  const char* getDialogName() const override { return "class NDisplay::CRecipientInheritanceFightDuan"; }
  void registerEvents() override;
  // Hides and lets the panel go, then the recipient's exit.
  void onExit() override;
  // The end of the arrow's node shows the new badge and its flash.
  void onAnimationFinish(cocos2d::CCObject* pFirst, cocos2d::CCObject* pSecond) override;

  // The popup part: the panel is loaded by its events, never queued.
  void onInit() override { loadPanel(); }
  void onShow() override;
  void onHide() override;

  int onFightSeasonInheritance(int nEventID, LMFramework::LMEventParam* pParam);
  int onFightSeasonInheritanceTrigger(int nEventID, LMFramework::LMEventParam* pParam);
  void onNextClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  // The entry timeline of a badge's animated base ended: the base loops.
  void onBaseStartFinished(cocos2d::CCNode* pParent, int nTag);

  cocos2d::ui::Widget* getPanel() const { return m_pWidget; }

private:
  void loadPanel();
  void showDisplay(cocos2d::ui::Widget* pBadge, const FightDuanInfo_Competitive& info);
  void closePanel();
  void releasePanel();

  cocos2d::ui::Widget* m_pWidget = nullptr;
};

}  // namespace NDisplay
