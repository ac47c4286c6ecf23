// The mission centre: a popup window with up to six tabs down its left side (newbie, daily,
// challenge, day-continuous, welfare, weekly) and the selected tab's missions beside them. It
// splits the store's missions into one list per tab, decides which tabs exist, which opens
// first and which carry a red point, and handles the answers to reward and change requests
// (sound, tips, reward effect, refresh). Its host recipient feeds it the mission replies.
#pragma once

#include <vector>

#include "Data/Sub/DataMission.h"
#include "Display/Logic/Resizable.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"
#include "framework/Event/LMEventHandler.h"

namespace cocos2d::ui {
// Only pointers to these types appear below, so forward declarations are enough and including this
// header does not pull in the list view, the action library or the sub-panels.
class CustomListView;
}
namespace cocos2d::extension {
class ActionObject;
}
namespace LMFramework {
class LMEventParam;
}

class LMNewBieMissionPanel;
class LMDailyMissionPanel;
class LMChallengeMissionPanel;
class LMChallengeMissionHelpPanel;
class LMDayContinuousMissionPanel;
class LMWelfareMissionPanel;
class LMWeeklyMissionPanel;
class LMMissionSubPanel;

// The host holds one of these from the first show until the scene exits and drives it in a fixed
// order: create, setWidgetRoot once the layout hangs in the scene, then createMissionData and
// openPanel for a show. An info or status reply repeats createMissionData and follows it with
// updateUI, so the missions are taken over before the widgets are filled.
class LMMissionPanel : public cocos2d::ui::TouchGroup,
                       public NDisplay::CResizable,
                       public LMPopupPanelBase,
                       public LMFramework::LMEventHandler {
public:
  // The values 0 to 5 number the tabs and E_MISSION_PANEL_COUNT sizes m_pArrMissionTabPanels, so a
  // new tab goes before the count and the numbers stay without gaps. E_MISSION_PANEL_NONE is no
  // index: code that reads m_enCurrentShownPanel has to rule out -1 first. The challenge help
  // panel has a list and a pointer of its own but no type here.
  enum PanelType {
    E_MISSION_PANEL_NONE = -1,
    E_MISSION_PANEL_NEWBIE = 0,
    E_MISSION_PANEL_DAILY = 1,
    E_MISSION_PANEL_CHALLENGE = 2,
    E_MISSION_PANEL_CONTINUOUS = 3,
    E_MISSION_PANEL_WELFARE = 4,
    E_MISSION_PANEL_WEEKLY = 5,
    E_MISSION_PANEL_COUNT = 6,
  };

  static constexpr const char* kLayoutFile = "RenWu_1.json";
  static constexpr const char* kPanelRenwu = "Panel_renwu";
  static constexpr const char* kPanelMianban = "Panel_mianban_renwu";
  static constexpr const char* kTabList = "CstListView_Tab";
  static constexpr const char* kBtnClose = "Btn_guanbi_renwu";
  static constexpr const char* kTabButton = "Btn_Tab_BG_renwu";
  static constexpr const char* kTabButton2 = "Btn_Tab_BG_renwu_2";
  static constexpr const char* kTabBg1 = "Img_BG_1_renwu";
  static constexpr const char* kTabBg2 = "Img_BG_2_renwu";
  static constexpr const char* kTabRedPoint = "Img_Tab_hongdian_renwu";
  static constexpr const char* kContinueBlue = "Label_Continue_Tab_blue_renwu";
  static constexpr const char* kContinueRed = "Label_Continue_Tab_red_renwu";
  static constexpr const char* kTipsLayout = "image/UI/Tips_1/Tips_3.json";
  static constexpr const char* kTipsLabel = "Label_wenzi_tips";
  static constexpr float kTabListWidth = 210.f;
  static constexpr int kTipsSeconds = 2;
  // Reward items with a sound of their own.
  static constexpr int kItemStamina = 30000000;
  static constexpr int kItemBeans = 40000001;
  static constexpr int kItemDiamonds = 40000010;
  // Lobby strings.
  static constexpr int kStrAcptMissionError = 103;
  static constexpr int kStrRewardLimited = 295;
  static constexpr int kStrFriendMissionNoReward = 326;
  static constexpr int kStrChangeBeanLowerRoomLimit = 158;
  static constexpr int kStrChangeMissionError = 159;
  // Statistics.
  static constexpr int kWrenOpenSpecialDialog = 25000;
  static constexpr int kWrenOpenMissionDialog = 25003;
  static constexpr int kWrenMission = 15800;
  static constexpr int kWrenMissionTouchPanel0 = 15805;

  // The host retains the result right away and releases it when it leaves the scene or is
  // destroyed.
  static LMMissionPanel* create();
  LMMissionPanel();
  ~LMMissionPanel() override;

  const char* getName() const override { return "class LMMissionPanel"; }
  const char* getDialogName() const override { return "class LMMissionPanel"; }

  // Takes the layout the host has loaded and already added to its body. The host also takes that
  // layout out of the scene again, after closing and releasing this panel.
  void setWidgetRoot(cocos2d::ui::Widget* pRoot);
  // The host passes false just before a show and true once an info or status reply with result 0
  // has come in.
  void setAutoReqNextDayMission(bool bAuto);
  void createMissionData();
  void updateUI();
  void switchToPanel(int nType);
  // Needs no type from the caller. The host uses it after an info reply, when createMissionData
  // and updateUI have run; a status reply stops after updateUI and asks for no switch.
  void switchToPanel();
  void updateTabRedPoint();
  void updateMissionTabs();
  void updateContinueTabState();
  void hidePanelByPanelType(int nType);
  void hideAllPanel();
  void updateNewBieMissionUI();
  void updateDailyMissionUI();
  void updateChallengeMissionUI();
  void updateChallengeMissionHelpUI();
  void updateDayContinuousMissionUI();
  void updateWelfareMissionUI();
  void updateWeeklyMissionUI();
  // Receives failures as well as successes, since the host hands the reply over before it looks at
  // m_nResultID.
  void onGetMissionRewardRsp(LMFramework::LMEventParam* pParam);
  void onChangeMissionRsp(int nResult);
  void openPanel();
  // Has to cope with a window that is already closed: a forced close, a close event and the
  // scene's exit all end here, and the host does not ask isShown first.
  void closePanel();
  int getPanelTypeByMissionID(int nMissionID) const;
  bool hasPanelType(int nType) const;

  void onInit() override {}
  void onShow() override;
  void onHide() override;

  // Shown state: the window is visible.
  bool isShown() const;
  int getCurrentShownPanel() const { return m_enCurrentShownPanel; }
  // Refers to the member itself, so a caller that keeps the reference sees later changes and must
  // not hold it past the panel's life.
  const std::vector<int>& getShownPanelTypes() const { return m_vecShownPanelTypes; }
  bool getAutoReqNextDayMission() const { return m_bAutoReqNextDayMission; }
  cocos2d::ui::CustomListView* getTabListView() const { return m_pTabListView; }
  cocos2d::ui::Widget* getWidgetRoot() const { return m_pWidgetRoot; }
  LMMissionSubPanel* getSubPanel(int nIndex) const;
  LMDayContinuousMissionPanel* getDayContinuousPanel() const { return m_pDayContinuousMissionPanel; }
  LMChallengeMissionPanel* getChallengePanel() const { return m_pChallengeMissionPanel; }
  LMChallengeMissionHelpPanel* getChallengeHelpPanel() const { return m_pChallengeMissionHelpPanel; }
  const std::vector<MissionSysItem>& getMissionList(int nType) const;

  // Written by the sub-panels' reward and change requests.
  MissionSysItem m_curRewardMission;
  int m_nChangeMissionType = 0;
  // Set by the host between createMissionData and openPanel, so that the opening can read it. A
  // show request without a parameter, or with -1, arrives here as 0.
  int m_nJumpMissionID = 0;

private:
  void initTabListView();
  void initMissionTabPanels();
  void onTouchBtnClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchPanelTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onShowActionFinished(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bNodeDone);
  void acptedMissionRewardHandle(int nResult);
  void showTimerTips(const std::string& text);
  void playRewardSound(int nItemID);
  void showSubPanelOfType(int nType);
  void releaseSubPanels();
  // The tab item of the type, or null.
  cocos2d::ui::Widget* tabItemOfType(int nType) const;
  void setTabSelected(cocos2d::ui::Widget* pItem, bool bSelected);
  // Day-continuous progress 1, or 2 without a claimable day-3 mission.
  bool continueTabShowsDays() const;
  void stopLoadingOfKind(int nKind);

  cocos2d::ui::Widget* m_pWidgetRoot = nullptr;
  cocos2d::ui::Widget* m_pPanelRenwu = nullptr;
  cocos2d::ui::Widget* m_pPanelMianban = nullptr;
  int m_enCurrentShownPanel = E_MISSION_PANEL_NONE;
  std::vector<MissionSysItem> m_vecNewBieMission;
  std::vector<MissionSysItem> m_vecDailyMission;
  std::vector<MissionSysItem> m_vecChallengeMission;
  // Kept apart from m_vecChallengeMission, which makes seven lists for six tabs.
  std::vector<MissionSysItem> m_vecChallengeHelpMission;
  std::vector<MissionSysItem> m_vecDayContinuousMission;
  std::vector<MissionSysItem> m_vecWelfareMission;
  std::vector<MissionSysItem> m_vecWeeklyMission;
  LMNewBieMissionPanel* m_pNewBieMissionPanel = nullptr;
  LMDailyMissionPanel* m_pDailyMissionPanel = nullptr;
  LMChallengeMissionPanel* m_pChallengeMissionPanel = nullptr;
  LMChallengeMissionHelpPanel* m_pChallengeMissionHelpPanel = nullptr;
  LMDayContinuousMissionPanel* m_pDayContinuousMissionPanel = nullptr;
  LMWelfareMissionPanel* m_pWelfareMissionPanel = nullptr;
  LMWeeklyMissionPanel* m_pWeeklyMissionPanel = nullptr;
  // One slot per PanelType, typed as plain widgets so that the tabs can be handled alike; the
  // typed pointers above serve calls meant for one certain panel. The slots start as null.
  cocos2d::ui::Widget* m_pArrMissionTabPanels[E_MISSION_PANEL_COUNT] = {};
  cocos2d::ui::CustomListView* m_pTabListView = nullptr;
  bool m_bAutoReqNextDayMission = false;
  std::vector<int> m_vecShownPanelTypes;
};
