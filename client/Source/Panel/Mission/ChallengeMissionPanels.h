// The challenge tab of the mission centre: the stages of the player's challenge chain, one row
// per stage, the current stage counted down in whole minutes; the player may change the current
// stage's mission for beans (with a change animation on its row). While the player assists a
// friend's challenge the help variant is shown instead: the same rows without the change
// button, with the friend's head picture and a link to the friend-mission page.
#pragma once

#include <cstdint>
#include <vector>

#include "Source/GUI/DialogBase.h"
#include "Source/Panel/Mission/MissionListPanels.h"
#include "sdk/RunLoopObserver.h"

namespace cocos2d::extension {
class ActionObject;
}
namespace cocos2d::ui {
class LMDialogBase;
}

// What the two challenge panels share: list, timer, rows, claim.
class LMChallengeMissionPanelBase : public LMMissionSubPanel, public NOVA::IRunLoopObserver {
public:
  static constexpr int kTimerMs = 60000;
  static constexpr int kSecondsPerTick = 60;
  static constexpr int kSysAccepted = 1;
  static constexpr int kSysNotOpen = 3;
  static constexpr int kSysShareFriend = 9;
  static constexpr const char* kImgStage = "Img_tiaozhan";
  static constexpr const char* kImgStageCopy = "Img_tiaozhan_Copy";
  static constexpr const char* kOverlay1 = "Img_tiaozhan_renwu01";
  static constexpr const char* kOverlay2 = "Img_tiaozhan_renwu02";
  static constexpr const char* kPanelNotOpen = "Panel_jiangping_weikaiqi";
  static constexpr const char* kLabNotOpen1 = "Lab_jiangping_weikaiqi";
  static constexpr const char* kLabNotOpen2 = "Lab_jiangping_weikaiqi_2";
  static constexpr const char* kLabNotOpen3 = "Lab_jiangping_weikaiqi_3";
  static constexpr const char* kImgOpenSoon = "Img_jijiangkaiqi_renwu";
  static constexpr const char* kImgOpenTomorrow = "Img_mingrikaiqi_renwu";
  static constexpr const char* kBtnRefresh = "Btn_shuaxin_renwu";
  static constexpr const char* kLabFee = "Lab_changeTaskFee";
  static constexpr const char* kMedalPrefix = "Img_jiangpai_";
  static constexpr int kStrFeeWord = 426;

  LMChallengeMissionPanelBase(bool bHelp, LMMissionPanel* pOwner, cocos2d::ui::Widget* pRoot,
                              cocos2d::CCObject* pParent, int nValue);
  ~LMChallengeMissionPanelBase() override;

  void setChallengeMissionData(const std::vector<MissionSysItem>& missions);
  void updateUI() override;
  void OnTimer(uint32_t timerId, int64_t elapsed) override;
  void stopTimer();
  void updateLeftTimeUI();
  void updateMissionItem(cocos2d::ui::Widget* pRow, const MissionSysItem& mission) override;
  // The current stage's mission, or null.
  const MissionSysItem* getCurChallengeMission() const;

  uint32_t getTimerId() const { return m_nTimerId; }
  int getSecondsLeft() const { return m_nSecondsLeft; }
  bool isChanging() const { return m_bChanging; }

protected:
  void updateMissionList();
  void onTouchBtnGetReward(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) override;
  virtual void afterUpdate() {}
  void showNotice(int nStringId);

  bool m_bHelp;
  uint32_t m_nTimerId = 0;
  int m_nSecondsLeft = 0;
  bool m_bOpensTomorrow = false;
  bool m_bChanging = false;
};

class LMChallengeMissionPanel : public LMChallengeMissionPanelBase {
public:
  static constexpr const char* kHolder = "Panel_tiaozhan_renwu";
  static constexpr const char* kStarPanel = "Panel_xingguang_donghua";
  static constexpr const char* kChangeLayout = "image/UI/Tips_1/Tips_Mission_Change.json";
  static constexpr const char* kChangeAnimation = "Panel_tiaozhan";
  static constexpr int kChangeDialogId = 22;
  static constexpr int64_t kChangeBeans = 300;
  static constexpr int kStrCompletedNoNeedChange = 87;
  static constexpr int kStrBeanNotEnough = 89;
  static constexpr int kStrOpenNextDayCanNotChange = 100;
  static constexpr int kStrChangeDialog1 = 264;
  static constexpr int kStrChangeDialog2 = 265;
  static constexpr int kStrHelpRefusesChange = 329;

  LMChallengeMissionPanel(LMMissionPanel* pOwner, cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pParent, int nValue);
  ~LMChallengeMissionPanel() override;

  void playChangeMissionAnimation();
  int getNodeCounter() const { return m_nNodeCounter; }

protected:
  const char* className() const override { return "LMChallengeMissionPanel"; }
  int gotoStatisticValue() const override { return 2; }
  void onTouchBtnRefresh(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnChange(int nValue, cocos2d::ui::LMDialogBase* pSender);
  void onChangeAnimationEvent(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bNodeDone);
  // The list row of the current stage, or null.
  cocos2d::ui::Widget* currentRow() const;

private:
  friend class LMChallengeMissionPanelBase;
  cocos2d::ui::Widget* m_pStarPanel = nullptr;
  int m_nNodeCounter = 0;
};

class LMChallengeMissionHelpPanel : public LMChallengeMissionPanelBase {
public:
  static constexpr const char* kHolder = "Panel_haoyou_renwu";
  static constexpr const char* kFriendIcon = "Img_haoyou_icon_renwu";
  static constexpr const char* kFriendHead = "Img_haoyou_img_renwu";
  static constexpr const char* kHeadMask = "image/touxiang_zhezhao_playing.png";
  static constexpr int kWebSource = 3;

  LMChallengeMissionHelpPanel(LMMissionPanel* pOwner, cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pParent,
                              int nValue);

protected:
  const char* className() const override { return "LMChallengeMissionHelpPanel"; }
  int gotoStatisticValue() const override { return 4; }
  void afterUpdate() override;
  void onTouchFriendIcon(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
};

// Binds a layout timeline to a copy of the widgets it was read for: each track takes the
// widget of its action tag under the row (tracks without one keep their node).
void MissionBindActionToRow(cocos2d::extension::ActionObject* pAction, cocos2d::ui::Widget* pRow);
// The text of a lobby string id.
std::string MissionStringOf(int nId);
// The question asked before a mission is changed for beans (strings 264 and 265), over the
// widget; its OK answers the target's callback with the change dialog's id.
void MissionShowChangeDialog(cocos2d::ui::Widget* pOver, cocos2d::CCObject* pTarget,
                             cocos2d::ui::SEL_DialogCallback callback);
