// The tabs of the mission centre that list missions as rows (newbie, daily, welfare, weekly),
// and the row mechanics every mission tab shares: description, reward icon and text with its
// hover tips, progress bar, and the state decorations (claim button, go-to button, stamps).
// A tab shows its holder, a list of rows cloned from its template, an empty-state text and a
// loading spinner while a reward request is out.
#pragma once

#include <string>
#include <vector>

#include "Data/Sub/DataMission.h"
#include "Source/GUI/UIController.h"
#include "engine/ui/Widget.h"

namespace cocos2d::ui {
class CustomListView;
class Label;
}  // namespace cocos2d::ui

class LMMissionPanel;
namespace NLogic {
class CBehaviorMission;
}  // namespace NLogic
class RegionLoadingSprite;

// A configured text printed with one integer: its first "%d" (or "%i") takes the value, "%%"
// gives "%", any other conversion is kept as it stands; at most 49 bytes, as the panel's
// buffers hold.
std::string MissionFormatInt(const std::string& format, int nValue);
// Shows or hides a widget (visible and enabled), logging a missing one by its name.
void MissionShowWidget(cocos2d::ui::Widget* pWidget, bool bOn, const char* szName);
// The game logic's mission behaviour; null when the logic has none.
NLogic::CBehaviorMission* MissionBehavior();
// A 2-second timer tips dialog ("image/UI/Tips_1/Tips_3.json") with the text, over the widget.
void MissionShowTimerTips(cocos2d::ui::Widget* pOver, const std::string& text);

// What every sub-panel of the mission centre offers it.
class LMMissionSubPanel : public LMUIController {
public:
  static constexpr const char* kEmptyPanel = "Panel_jiazaizhuangtai_renwu";
  static constexpr const char* kTips01 = "Lab_tishi01_renwu";
  static constexpr const char* kTips02 = "Lab_tishi02_renwu";
  static constexpr const char* kScrollThumb = "image/Icon/Utility/dialog_scrollbar_1.png";
  static constexpr const char* kScrollChannel = "image/Icon/Utility/dialog_scrollbar_2.png";
  static constexpr float kLoadingScale = 0.6f;
  // Row widgets.
  static constexpr const char* kBtnGetReward = "Btn_lingjiang_renwu";
  static constexpr const char* kBtnGoto = "Btn_quwancheng_renwu";
  static constexpr const char* kImgRewarded = "Img_yilingjiang_renwu";
  static constexpr const char* kImgClaimable = "Img_kelingjiang_bg";
  static constexpr const char* kImgRewardIcon = "Img_jiangping_zuan";
  static constexpr const char* kLabDesc = "Lab_renwushuoming";
  static constexpr const char* kLabReward = "Lab_jiangping";
  static constexpr const char* kProgressPanel = "Panel_renwujindu_renwu";
  static constexpr const char* kProgressBar = "LoadingBar_jindu_renwu";
  static constexpr const char* kProgressLabel = "Lab_jindushu_renwu";
  static constexpr const char* kBtnDuobao = "Button_quduobao_renwu";
  static constexpr const char* kImgFinished = "Img_yiwancheng_renwu";
  static constexpr const char* kImgTag = "Img_tag";
  static constexpr const char* kTagPrefix = "image/Icon/Mission/tag_renwu_";
  // Statistics of the go-to button: common module, clicked go-to.
  static constexpr int kWrenCommon = 10000;
  static constexpr int kWrenClickedMissionGoto = 10013;
  // Mission states.
  static constexpr int kStateNotAward = 3;
  static constexpr int kStateAward = 4;
  static constexpr int kSysStateOver = 5;

  LMMissionSubPanel(LMMissionPanel* pOwner, cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pParent, int nValue);
  ~LMMissionSubPanel() override;

  bool isValid() override { return m_pRoot != nullptr; }
  bool stopAllSchedules() override {
    stopLoading();
    return true;
  }
  // False without a root; otherwise shows and enables the holder (when there is one).
  virtual bool show();
  // Hides and disables the holder; true.
  virtual bool hide();
  virtual void updateUI() = 0;
  // Stops loading, then refreshes; the result is not looked at.
  virtual void onRewardRsp(int nResult);
  void stopLoading();

  // Fills one row with the mission; null row: nothing.
  virtual void updateMissionItem(cocos2d::ui::Widget* pRow, const MissionSysItem& mission);
  static bool isMissionShow(const MissionSysItem& mission) { return mission.nMissionState < 5; }
  // Visible and enabled together; nothing for null.
  static void setVisibleAndEnabled(cocos2d::ui::Widget* pWidget, bool bOn);
  void showItemTips(bool bShow, int nItemID);

  cocos2d::ui::Widget* getHolder() const { return m_pHolder; }
  cocos2d::ui::CustomListView* getListView() const { return m_pListView; }
  const std::vector<MissionSysItem>& getMissions() const { return m_vecMission; }
  RegionLoadingSprite* getLoadingSprite() const { return m_pLoadingSprite; }

protected:
  // The class name in the log lines.
  virtual const char* className() const = 0;
  // The go-to statistic's panel value.
  virtual int gotoStatisticValue() const = 0;
  // Welfare and newbie rows: a tag picture and the finished state.
  virtual bool hasTagAndFinished() const { return false; }
  virtual bool isWelfare() const { return false; }
  // Whether the go-to handler logs its steps (welfare and newbie).
  virtual bool logsGoto() const { return false; }

  void startLoading();
  void showEmptyTips();
  void hideEmptyTips();

  virtual void onTouchBtnGetReward(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnGoto(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchItemIcon(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  virtual void onTouchBtnDuobao(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  LMMissionPanel* m_pOwner;
  cocos2d::ui::Widget* m_pRoot;
  cocos2d::ui::Widget* m_pHolder = nullptr;
  cocos2d::ui::CustomListView* m_pListView = nullptr;
  cocos2d::ui::Widget* m_pItemTemplate = nullptr;
  cocos2d::ui::Widget* m_pEmptyPanel = nullptr;
  cocos2d::ui::Widget* m_pLabTips01 = nullptr;
  cocos2d::ui::Widget* m_pLabTips02 = nullptr;
  std::vector<MissionSysItem> m_vecMission;
  RegionLoadingSprite* m_pLoadingSprite = nullptr;
};

// The newbie, daily, welfare and weekly tabs: one design, differing as their kind says.
class LMMissionListPanel : public LMMissionSubPanel {
public:
  enum Kind { kDaily, kWeekly, kWelfare, kNewBie };

  LMMissionListPanel(Kind eKind, LMMissionPanel* pOwner, cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pParent,
                     int nValue);

  void updateUI() override;
  // The list fades out over its outer two percent at both ends.
  void setListEdgeFade();
  Kind getKind() const { return m_eKind; }

  // Stable by id, then claimable, in progress, rewarded; each group in the configured id order
  // first, then the others by ascending id.
  static void sortMissionList(std::vector<MissionSysItem>& missions, const std::vector<int32_t>& order);
  static void sortByConfigOrder(std::vector<MissionSysItem>& out, std::vector<MissionSysItem> group,
                                const std::vector<int32_t>& order);

protected:
  void setMissionData(const std::vector<MissionSysItem>& missions, const char* szLog);
  const char* className() const override;
  int gotoStatisticValue() const override;
  bool hasTagAndFinished() const override { return m_eKind == kWelfare || m_eKind == kNewBie; }
  bool isWelfare() const override { return m_eKind == kWelfare; }
  bool logsGoto() const override { return hasTagAndFinished(); }
  virtual void onEmptyStateChanged() {}
  virtual void afterMissionList() {}

private:
  void updateMissionList();

  Kind m_eKind;
};

class LMDailyMissionPanel : public LMMissionListPanel {
public:
  static constexpr const char* kHolder = "Panel_meiribizuo_renwu";
  LMDailyMissionPanel(LMMissionPanel* pOwner, cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pParent, int nValue)
      : LMMissionListPanel(kDaily, pOwner, pRoot, pParent, nValue) {}
  void setDailyMissionData(const std::vector<MissionSysItem>& missions) {
    setMissionData(missions, "LMDailyMissionPanel::setDailyMissionData");
  }
};

class LMWeeklyMissionPanel : public LMMissionListPanel {
public:
  static constexpr const char* kHolder = "Panel_weekly_renwu";
  LMWeeklyMissionPanel(LMMissionPanel* pOwner, cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pParent, int nValue)
      : LMMissionListPanel(kWeekly, pOwner, pRoot, pParent, nValue) {}
  void setWeeklyMissionData(const std::vector<MissionSysItem>& missions) {
    setMissionData(missions, "LMWeeklyMissionPanel::setWeeklyMissionData");
  }
};

class LMWelfareMissionPanel : public LMMissionListPanel {
public:
  static constexpr const char* kHolder = "Panel_welfare_renwu";
  static constexpr const char* kBtnToWelfare = "Btn_ToWelfare";
  // Statistics: mission module; welfare tab shown, to-welfare and to-draw clicks.
  static constexpr int kWrenMission = 15800;
  static constexpr int kWrenWelfarePanelShow = 15802;
  static constexpr int kWrenClickToWelfare = 15803;
  static constexpr int kWrenClickToDuobao = 15804;
  static constexpr int kWrenWelfare = 26000;
  static constexpr int kWrenEnterFromTitleBtn = 26016;
  static constexpr int kWrenEnterToDuobao = 26017;

  LMWelfareMissionPanel(LMMissionPanel* pOwner, cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pParent, int nValue);
  void setWelfareMissionData(const std::vector<MissionSysItem>& missions) {
    setMissionData(missions, "LMWelfareMissionPanel::setWelfareMissionData");
  }
  bool show() override;

protected:
  void onTouchBtnDuobao(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) override;
  void onTouchBtnToWelfare(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void gotoWelfare(int nSubType);
};

class LMNewBieMissionPanel : public LMMissionListPanel {
public:
  static constexpr const char* kHolder = "Panel_xinshou_renwu";
  static constexpr const char* kLabValidTime = "Lab_youxiaoqi_renwu";
  static constexpr int kStrValidTime = 352;

  LMNewBieMissionPanel(LMMissionPanel* pOwner, cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pParent, int nValue);
  void setNewBieMissionData(const std::vector<MissionSysItem>& missions) {
    setMissionData(missions, "LMNewBieMissionPanel::setNewBieMissionData");
  }
  // The validity label: registration date to the end of the newbie period.
  void updateValidTime();
  cocos2d::ui::Widget* getValidTimeLabel() const { return m_pLabelValidTime; }

protected:
  void onEmptyStateChanged() override;
  void afterMissionList() override { updateValidTime(); }

private:
  cocos2d::ui::Widget* m_pLabelValidTime = nullptr;
};
