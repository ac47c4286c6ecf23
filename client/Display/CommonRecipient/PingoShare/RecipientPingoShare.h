// CRecipientPingoShare: when the server's share offers are shown, and the new-role dialog.
// Offers wait while a game is played; a moment after the result board appears the oldest one
// opens, the next only after the previous share closed. Event offers open the common share card;
// a role offer waits at the front for its role grant, which opens the new-role dialog (share,
// details or OK). A role offer whose grant does not come by the next result board is dropped,
// so later offers are not held for the rest of the run.
#pragma once

#include "Data/Sub/PingoShareData.h"
#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class CRecipientPingoShare : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr const char* kLayout = "image/UI/RewardDialog/RewardDialog_Role.json";
  static constexpr const char* kLayoutFile = "RewardDialog_Role.json";
  static constexpr const char* kPanel = "Pnl_RewardDialog_Role";
  static constexpr const char* kEffectNode = "Img_ccbNode";
  static constexpr const char* kEffectFile = "image/CCB/CCBEffect/getNew_effect.ccbi";
  static constexpr const char* kEffectTimeline = "getNewhold";
  static constexpr int kEffectTag = static_cast<int>(0xaabbccdd);
  static constexpr int kBody = 2;
  // The role whose dialog has its own background.
  static constexpr int kFortuneRole = 10180000;
  // Table messages that start a game.
  static constexpr int kMsgGameStart = 101;
  static constexpr int kMsgWildReplay = 43;
  static constexpr int kMsgReplay = 18;
  static constexpr float kShowDelay = 1.0f;

  CRecipientPingoShare() = default;

  const char* getName() const override { return "class CRecipientPingoShare"; }
  void registerEvents() override;
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;

  int onShareEmission(int nEventID, LMFramework::LMEventParam* pParam);
  int onNextShare(int nEventID, LMFramework::LMEventParam* pParam);
  int onResultShowPanel(int nEventID, LMFramework::LMEventParam* pParam);
  int onTableMessage(int nEventID, LMFramework::LMEventParam* pParam);
  int onRoleShare(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Widget* getRoleDialog() const { return m_pRoleShare; }
  int getShownRole() const { return m_nRoleId; }

private:
  void showNextShare();
  void showRoleShare(int nRoleId, const LMShareInfo& info);
  void onShowTimer(float dt);
  void playNewRoleEffect();
  void removeEffect();

  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchOK(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchShare(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchDetail(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pRoleShare = nullptr;
  LMShareInfo m_roleShare;
  int m_nRoleId = 0;
  bool m_bIsShowExpRole = false;
};
