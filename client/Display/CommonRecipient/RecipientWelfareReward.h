// The prize of a welfare-centre treasure draw: its picture and name, and by its award type
// either a confirmation or the claim. Claiming asks the prize exchange contact form for the
// player's details, sends the award request and shows the answer as a short tip. Notices
// waiting in the award list are shown one after the other.
#pragma once

#include <string>

#include "Data/Sub/WelfareDuobaoData.h"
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
}

namespace NDisplay {

class CRecipientWelfareReward : public cocos2d::CCObject, public CRecipient, public LMPopupPanelNormal {
public:
  static constexpr const char* kScenePanel = "Pnl_MissionRewardTips";
  static constexpr const char* kLayoutFolder = "image/UI/RewardDialog/";
  static constexpr const char* kLayoutFile = "RewardDialog_Welfare.json";
  static constexpr const char* kSuccessTips = "image/UI/Tips_1/Tips_5.json";
  static constexpr const char* kFailureTips = "image/UI/Tips_1/Tips_3.json";
  static constexpr const char* kTipsLabel = "Label_wenzi_tips";
  static constexpr const char* kSound = "Special/Special_Reward_Effect.ogg";
  static constexpr int kBody = 3;
  static constexpr int kModalLevel = 3;
  static constexpr int kTipsSeconds = 3;
  static constexpr float kWaitSeconds = 10.f;
  static constexpr float kTipsTimeout = 3.f;
  static constexpr int kTagTurn = 1001022;
  static constexpr int kTagLight = 1001024;
  // Texts: already delivered; claimed; the claim failed (a format of the result).
  static constexpr int kStrDelivered = 371;
  static constexpr int kStrClaimed = 279;
  static constexpr int kStrClaimFailed = 280;
  static constexpr size_t kMaxFailureText = 259;

  CRecipientWelfareReward();
  ~CRecipientWelfareReward() override;

  const char* getName() const override { return "class NDisplay::CRecipientWelfareReward"; }
  const char* getDialogName() const override { return "class NDisplay::CRecipientWelfareReward"; }
  void registerEvents() override;
  void onExit() override;

  // The popup queue's operations: the queue's showing builds and presents the dialog.
  void onInit() override {}
  void onShow() override;
  void onHide() override {}

  int onShowPendingNotice(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowGivenNotice(int nEventID, LMFramework::LMEventParam* pParam);
  int onEnsurePersonalInfo(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspAwardStuff(int nEventID, LMFramework::LMEventParam* pParam);
  int onCloseEnsurePnl(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Layout* getPanel() const { return m_pPanel; }
  const LMRewardItemInfo& getAward() const { return m_award; }
  bool isShowNext() const { return m_bShowNext; }

private:
  bool isShown() const;
  void build();
  void fill();
  void present();
  void release();
  void placeEffect(const char* szAnchor, const char* szName, int nTag, bool bLoop);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchAward(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void deleteDeliveredMail();
  void askNextNotice();
  void hideAndGoOn();
  void startWaiting();
  void stopWaiting();
  void reqAward(const std::string& text);
  void showTips(const char* szLayout, const std::string& text);
  void onWaitTimeout(float dt);
  void onSuccessTimeout(float dt);
  void onFailureTimeout(float dt);
  static bool isDelivered(int nAwardType) { return nAwardType == 2 || nAwardType == 4; }

  cocos2d::ui::Layout* m_pPanel = nullptr;
  LMRewardItemInfo m_award;
  bool m_bShowNext = false;
  // An award was asked for and neither its answer nor the wait's end has come yet.
  bool m_bWaitingAnswer = false;
};

}  // namespace NDisplay
