// The day-continuous tab of the mission centre: one mission for each of three consecutive days
// in three fixed rows joined by separator pictures. The day state decides which row is lit,
// which separators show and when the final reward can be claimed; the current day's mission
// can be changed for the three-day fee, and a completed first or second day can move on to
// the next day by itself.
#pragma once

#include <cstdint>
#include <vector>

#include "Source/Panel/Mission/MissionListPanels.h"

namespace cocos2d::extension {
class ActionObject;
}
namespace cocos2d::ui {
class LMDialogBase;
}

class LMDayContinuousMissionPanel : public LMMissionSubPanel {
public:
  static constexpr const char* kHolder = "Panel_lianxu_renwu";
  static constexpr const char* kSeparatorPanel = "Panel_fengexian_renwu";
  static constexpr const char* kFourthPanel = "Panel_lianxurenwu_4";
  static constexpr const char* kRowPrefix = "Panel_lianxurenwu_";
  static constexpr const char* kContent = "Panel_renwu";
  static constexpr const char* kInfo = "Img_renwuxinxi";
  static constexpr const char* kInfoCopy = "Img_renwuxinxi_Copy";
  static constexpr const char* kNormalBg = "Img_zhengchang_bg";
  static constexpr const char* kClockReached = "Img_naozhong1_bg";
  static constexpr const char* kClockLater = "Img_naozhong2_bg";
  static constexpr const char* kPic1 = "Img_Pic01";
  static constexpr const char* kPic2 = "Img_Pic02";
  static constexpr const char* kLabNotOpen = "Lab_renwuweikaiqi";
  static constexpr const char* kImgOpenTomorrow = "Img_mingrikaiqi_renwu";
  static constexpr const char* kBtnRefresh = "Btn_shuaxin_renwu";
  static constexpr const char* kLabFee = "Lab_changeTaskFee";
  static constexpr const char* kChangeAnimation = "Panel_renwu";
  static constexpr int kChangeDialogId = 22;
  static constexpr int kStrCompletedNoNeedChange = 87;
  static constexpr int kStrBeanNotEnough = 89;
  static constexpr int kStrNoContinuousMission = 100;
  static constexpr int kStrFeeWord = 426;
  static constexpr int kSysNotOpen = 3;
  // Day states: 0 to 2 the current day, all three days complete, nothing open yet.
  static constexpr int kDayAllComplete = 3;
  static constexpr int kDayNothingOpen = 4;

  LMDayContinuousMissionPanel(LMMissionPanel* pOwner, cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pParent,
                              int nValue);
  ~LMDayContinuousMissionPanel() override;

  void setContinuousMissionData(const std::vector<MissionSysItem>& missions);
  void updateUI() override;
  void playChangeMissionAnimation();
  void setAutoReqNextDayMission(bool bAuto) { m_bAutoReqNextDayMission = bAuto; }
  void updateMissionItem(cocos2d::ui::Widget* pRow, const MissionSysItem& mission) override;
  // The highest day's mission, or null.
  const MissionSysItem* getCurContinuousMission() const;

  int getDayState() const { return m_nDayState; }
  bool isChanging() const { return m_bChanging; }
  bool getAutoReqNextDayMission() const { return m_bAutoReqNextDayMission; }
  cocos2d::ui::Widget* getDayRow(int nDay) const;

protected:
  const char* className() const override { return "LMDayContinuousMissionPanel"; }
  int gotoStatisticValue() const override { return 3; }
  void onTouchBtnGetReward(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) override;
  void onTouchBtnRefresh(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnChange(int nValue, cocos2d::ui::LMDialogBase* pSender);
  void onTouchBtnNextDayMission(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onChangeAnimationEvent(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bNodeDone);

private:
  void showContinuousEmptyTips();
  void updateDayState();
  void initDayRows();
  void updateSeparators();
  void updateDayRows();
  void setSeparator(int nIndex, int nMode);
  void bindInfoButtons(cocos2d::ui::Widget* pInfo);
  void copyInfo(cocos2d::ui::Widget* pRow);
  std::vector<MissionSysItem> sortedMissions() const;

  cocos2d::ui::Widget* m_pSeparatorPanel = nullptr;
  cocos2d::ui::Widget* m_pFourthPanel = nullptr;
  int m_nDayState = 0;
  bool m_bChanging = false;
  int m_nNodeCounter = 0;
  bool m_bAutoReqNextDayMission = false;
};
