// CRecipientFightShare: the share card of ranked play. The final rank board's share button opens
// it with the player's tier badge, tier name and stars, head, nickname and ranked scene under a
// title for a star gained or a promotion; the card can be saved as a picture like the common
// share card. It is made anew from its layout on every show.
#pragma once

#include "Display/Logic/ModalDialog.h"
#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class CRecipientFightShare : public cocos2d::CCObject, public NDisplay::CRecipient, public CModalDialog {
public:
  static constexpr const char* kLayout = "image/UI/RewardDialog/ShareDialog_Fight.json";
  static constexpr const char* kLayoutFile = "ShareDialog_Fight.json";
  static constexpr const char* kPanel = "Pnl_ShareDialog_Fight";
  static constexpr const char* kStarTitle = "image/UI/Fight/picjjpw_shengxingsucess1.png";
  static constexpr const char* kPromotionTitle = "image/UI/Fight/pic_jjpw_jinjisucess1.png";
  static constexpr int kBody = 3;
  static constexpr int kModalLevel = 3;
  // The board's result type that is a star gained without a promotion.
  static constexpr int kResultStar = 1;

  CRecipientFightShare() = default;

  const char* getName() const override { return "class CRecipientFightShare"; }
  const char* getDialogName() const override { return "class CRecipientFightShare"; }
  void registerEvents() override;
  void onExit() override;

  int onShowFightShare(int nEventID, LMFramework::LMEventParam* pParam);
  void fillCommonContent();

  cocos2d::ui::Widget* getPanel() const { return m_pPanel; }

private:
  void release();
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchSave(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pPanel = nullptr;
};
