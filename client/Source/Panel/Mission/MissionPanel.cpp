// The mission centre: tabs, per-tab lists, red points and the reward and change answers.
#include "Source/Panel/Mission/MissionPanel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/Panel/Mission/ChallengeMissionPanels.h"
#include "Source/Panel/Mission/DayContinuousMissionPanel.h"
#include "Source/Panel/Mission/MissionListPanels.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

using cocos2d::ui::Widget;

namespace {

constexpr const char* kMissionPanelTag = "GAME";
// The index is the tab type: initMissionTabPanels stores template i in slot i, and
// updateMissionTabs later reads the slot by type. The order must therefore match the panel enum;
// swapping two names would give a tab the look of another.
constexpr const char* kMissionTabTemplates[LMMissionPanel::E_MISSION_PANEL_COUNT] = {
    "Panel_Tab_NewBie_renwu",   "Panel_Tab_Daily_renwu",   "Panel_Tab_Champion_renwu",
    "Panel_Tab_Continue_renwu", "Panel_Tab_Welfare_renwu", "Panel_Tab_Weekly_renwu"};
// "(已完成1/3天)" and "(已完成2/3天)" in the GBK code page.
constexpr const char* kMissionContinueDay1Gbk = "\x28\xD2\xD1\xCD\xEA\xB3\xC9\x31\x2F\x33\xCC\xEC\x29";
constexpr const char* kMissionContinueDay2Gbk = "\x28\xD2\xD1\xCD\xEA\xB3\xC9\x32\x2F\x33\xCC\xEC\x29";
// The reward sounds, copied into a buffer of this size as the music request takes them.
constexpr size_t kMissionSoundPathSize = 250;

// Logic units may be unavailable, so a failed fetch becomes null here. Callers test the pointer
// and then go on without the unit, for example with all red points off.
template <typename T>
T* MissionCentreUnit() {
  T* unit = nullptr;
  return fetchLogicBehavior(&unit) ? unit : nullptr;
}

// Three mission kinds, 16 to 18, share the one new-bie tab, so wherever the other tabs compare a
// single kind this range check stands in.
bool IsNewBieKind(int nKind) { return nKind >= 16 && nKind <= 18; }

// One claimable mission of the three kinds is enough. A null unit counts as nothing to claim.
bool NewBieClaimable(NLogic::CBehaviorMission* missions) {
  return missions && (missions->hasMissionTypeCompleteCanReward(16) || missions->hasMissionTypeCompleteCanReward(17) ||
                      missions->hasMissionTypeCompleteCanReward(18));
}

// Without the outer game data the text is empty, so callers get a string in either case and need
// no check of their own.
std::string MissionString(int nId) {
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  return outer ? outer->getStringByID(static_cast<uint32_t>(nId)) : std::string();
}

}  // namespace

// The new object is only half ready: setWidgetRoot must bind the widgets, createMissionData must
// fill the lists, and onShow then builds the sub panels and tabs. The result is autoreleased, so
// the caller has to retain it or add it to a parent to keep it.
LMMissionPanel* LMMissionPanel::create() {
  auto* panel = new LMMissionPanel();
  if (!panel->cocos2d::ui::TouchGroup::init()) {
    // The object still holds the single reference from new and was not put into the autorelease
    // pool, so this release destroys it.
    panel->release();
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

LMMissionPanel::LMMissionPanel() : LMPopupPanelBase(0), LMFramework::LMEventHandler(true) {}

LMMissionPanel::~LMMissionPanel() {
  if (LMDialogManager* dialogs = LMDialogManager::peekInstance()) {
    dialogs->closeDialogsOfOwner(this);
    // The tips of the centre and its tabs are shown over its widget root.
    if (m_pWidgetRoot) dialogs->closeDialogsOfOwner(m_pWidgetRoot);
  }
  // onShow plays an action that calls back into this object. The action manager is shared and
  // would otherwise still hold that callback after the panel is gone.
  cocos2d::extension::ActionManager::shareManager()->stopActionsReportingTo(this);
  releaseSubPanels();
}

// Each sub panel is made with new in onShow and its reference is held here, so one release gives
// it up. Setting the pointer to null matters as much: onShow builds a sub panel only where it
// finds null.
void LMMissionPanel::releaseSubPanels() {
  auto release = [](auto*& panel) {
    if (panel) panel->release();
    panel = nullptr;
  };
  release(m_pNewBieMissionPanel);
  release(m_pDailyMissionPanel);
  release(m_pChallengeMissionPanel);
  release(m_pChallengeMissionHelpPanel);
  release(m_pDayContinuousMissionPanel);
  release(m_pWelfareMissionPanel);
  release(m_pWeeklyMissionPanel);
}

// The index here is not a tab type. There are seven sub panels for six tabs, because the challenge
// tab has a normal page (2) and a help page (3), which moves the day-continuous panel to 4. Use it
// for walking over all sub panels, as hideAllPanel does.
LMMissionSubPanel* LMMissionPanel::getSubPanel(int nIndex) const {
  switch (nIndex) {
    case 0: return m_pNewBieMissionPanel;
    case 1: return m_pDailyMissionPanel;
    case 2: return m_pChallengeMissionPanel;
    case 3: return m_pChallengeMissionHelpPanel;
    case 4: return m_pDayContinuousMissionPanel;
    case 5: return m_pWelfareMissionPanel;
    case 6: return m_pWeeklyMissionPanel;
    default: return nullptr;
  }
}

// Returns a reference to the member list, so its content changes with the next createMissionData.
// Any type without its own case gets the challenge help list, not an empty one.
const std::vector<MissionSysItem>& LMMissionPanel::getMissionList(int nType) const {
  switch (nType) {
    case E_MISSION_PANEL_NEWBIE: return m_vecNewBieMission;
    case E_MISSION_PANEL_DAILY: return m_vecDailyMission;
    case E_MISSION_PANEL_CHALLENGE: return m_vecChallengeMission;
    case E_MISSION_PANEL_CONTINUOUS: return m_vecDayContinuousMission;
    case E_MISSION_PANEL_WELFARE: return m_vecWelfareMission;
    case E_MISSION_PANEL_WEEKLY: return m_vecWeeklyMission;
    default: return m_vecChallengeHelpMission;
  }
}

bool LMMissionPanel::isShown() const { return m_pPanelRenwu && m_pPanelRenwu->isVisible(); }

// ---- binding

void LMMissionPanel::setWidgetRoot(Widget* pRoot) {
  m_pWidgetRoot = pRoot;
  if (!pRoot) return;
  // The parts must be looked up before the calls below: initTabListView works on the list view
  // found here, and initMissionTabPanels does nothing without the main panel.
  m_pPanelRenwu = NDisplay::FindNamedWidget(pRoot, kPanelRenwu);
  m_pPanelMianban = NDisplay::FindNamedWidget(pRoot, kPanelMianban);
  m_pTabListView = dynamic_cast<cocos2d::ui::CustomListView*>(NDisplay::FindNamedWidget(pRoot, kTabList));
  initTabListView();
  initMissionTabPanels();
  NDisplay::BindChild(this, m_pPanelMianban, kBtnClose, toucheventselector(LMMissionPanel::onTouchBtnClose));
  // Starting hidden is what lets the first onShow see a change from hidden to visible and send its
  // show notice.
  LMMissionSubPanel::setVisibleAndEnabled(m_pPanelRenwu, false);
  // Sub panels were built with the widget root passed in by onShow. With a new root they are
  // dropped, and the next onShow builds them again on it.
  releaseSubPanels();
  if (m_pPanelRenwu) addFullScreenWidget(m_pPanelRenwu);
}

void LMMissionPanel::initTabListView() {
  // The items go, so the tabs they stood for must be built again.
  m_vecShownPanelTypes.clear();
  if (!m_pTabListView) return;
  m_pTabListView->removeAllItems();
  m_pTabListView->setThumbAndChannelSprite(cocos2d::CCSprite::create(LMMissionSubPanel::kScrollThumb),
                                           cocos2d::CCSprite::create(LMMissionSubPanel::kScrollChannel), 0, 0, 1.0f);
  // Only the width is forced; the height stays as the layout gave it.
  m_pTabListView->setSize(cocos2d::CCSize(kTabListWidth, m_pTabListView->getSize().height));
}

void LMMissionPanel::initMissionTabPanels() {
  if (!m_pPanelRenwu) return;
  for (int i = 0; i < E_MISSION_PANEL_COUNT; ++i) {
    // A template that is not found leaves null in its slot, which updateMissionTabs checks before
    // cloning.
    m_pArrMissionTabPanels[i] = NDisplay::FindNamedWidget(m_pWidgetRoot, kMissionTabTemplates[i]);
    if (!m_pArrMissionTabPanels[i]) {
      NDisplay::LogNullMember("m_pArrMissionTabPanels[i]");
      continue;
    }
    // Templates are never shown themselves. They stay hidden and disabled, and updateMissionTabs
    // enables the clones it makes from them.
    LMMissionSubPanel::setVisibleAndEnabled(m_pArrMissionTabPanels[i], false);
    MissionShowWidget(NDisplay::FindNamedWidget(m_pArrMissionTabPanels[i], kTabBg2), false, kTabBg2);
  }
}

// The flag is kept as well as passed on, because the day-continuous panel may not exist yet;
// onShow hands it over when it builds that panel.
void LMMissionPanel::setAutoReqNextDayMission(bool bAuto) {
  m_bAutoReqNextDayMission = bAuto;
  if (m_pDayContinuousMissionPanel) m_pDayContinuousMissionPanel->setAutoReqNextDayMission(bAuto);
}

// ---- data

void LMMissionPanel::createMissionData() {
  // Works on a copy of the stored missions and refills all lists from nothing, so calling it again
  // adds no duplicates. It touches no widget: the sub panels see the new lists only when one of
  // the update or answer methods hands them over.
  const std::vector<MissionSysItem> missions = DataMission::GetInstancePtr()->m_rspMissionAllInfo.m_stMissionUIInfo;
  m_vecNewBieMission.clear();
  m_vecDailyMission.clear();
  m_vecChallengeMission.clear();
  m_vecChallengeHelpMission.clear();
  m_vecDayContinuousMission.clear();
  m_vecWelfareMission.clear();
  m_vecWeeklyMission.clear();
  std::vector<MissionSysItem> newbie16, newbie17, newbie18;
  for (const MissionSysItem& m : missions) {
    switch (m.nMissionType) {
      case 11: m_vecDailyMission.push_back(m); break;
      case 12:
        // Kind 12 goes into two lists, since the normal and the help page of the challenge tab
        // each get their own.
        m_vecChallengeMission.push_back(m);
        m_vecChallengeHelpMission.push_back(m);
        break;
      case 13: m_vecDayContinuousMission.push_back(m); break;
      case 16: newbie16.push_back(m); break;
      case 17: newbie17.push_back(m); break;
      case 18: newbie18.push_back(m); break;
      case 20: m_vecWelfareMission.push_back(m); break;
      case 36: m_vecWeeklyMission.push_back(m); break;
      // Missions of other kinds have no tab here and are left out.
      default: break;
    }
  }
  // New-bie missions are grouped by kind whatever order they arrive in. Arrivals of kinds 18, 16,
  // 17, 16 end up as 16, 16, 17, 18, with the arrival order kept inside each kind.
  m_vecNewBieMission = newbie16;
  m_vecNewBieMission.insert(m_vecNewBieMission.end(), newbie17.begin(), newbie17.end());
  m_vecNewBieMission.insert(m_vecNewBieMission.end(), newbie18.begin(), newbie18.end());
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::createMissionData");
}

void LMMissionPanel::updateUI() {
  // While the centre is hidden nothing is refreshed; onShow brings tabs and red points up to date
  // when it opens.
  if (!isShown()) return;
  updateMissionTabs();
  updateTabRedPoint();
  switchToPanel(m_enCurrentShownPanel);
}

// ---- tabs

void LMMissionPanel::updateMissionTabs() {
  // The wanted tabs are worked out first and compared with the shown ones. New-bie comes first if
  // it has missions, then the kinds in the order of the mission system info, and welfare last.
  // Kinds 12, 11 with new-bie missions present give new-bie, challenge, daily.
  std::vector<int> wanted;
  if (!m_vecNewBieMission.empty()) wanted.push_back(E_MISSION_PANEL_NEWBIE);
  for (const MissionTypeInfo& tab : DataMission::GetInstancePtr()->m_stMissionSysInfo.vecMissionType) {
    switch (tab.nType) {
      case 11: wanted.push_back(E_MISSION_PANEL_DAILY); break;
      case 12: wanted.push_back(E_MISSION_PANEL_CHALLENGE); break;
      case 13: wanted.push_back(E_MISSION_PANEL_CONTINUOUS); break;
      case 36: wanted.push_back(E_MISSION_PANEL_WEEKLY); break;
      default: break;
    }
  }
  // Welfare does not follow the type list, where kind 20 is ignored; both of these switches must
  // be on.
  if (LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem && DataMission::GetInstancePtr()->bFuliMissionPCShow)
    wanted.push_back(E_MISSION_PANEL_WELFARE);
  // An unchanged set, in the same order, keeps its items, so a plain refresh neither rebuilds the
  // list nor loses the selected look.
  if (wanted == m_vecShownPanelTypes) return;
  if (m_pTabListView) m_pTabListView->removeAllItems();
  m_vecShownPanelTypes = wanted;
  for (int type : wanted) {
    Widget* model = m_pArrMissionTabPanels[type];
    if (!model || !m_pTabListView) continue;
    Widget* item = model->clone();
    // Shown: the template is disabled, and a disabled tab would take no click.
    LMMissionSubPanel::setVisibleAndEnabled(item, true);
    // The type is written on the item and on both its buttons. The red point and selection code
    // reads it from the item, while onTouchPanelTab only receives the button that was touched.
    item->setUserDataInt(static_cast<unsigned int>(type));
    // Both buttons need the listener, because updateContinueTabState swaps which of them is
    // visible on the day-continuous tab.
    for (const char* name : {kTabButton, kTabButton2}) {
      Widget* button = NDisplay::FindNamedWidget(item, name);
      if (!button) continue;
      button->setUserDataInt(static_cast<unsigned int>(type));
      button->addTouchEventListener(this, toucheventselector(LMMissionPanel::onTouchPanelTab));
    }
    m_pTabListView->pushBackCustomItem(item);
  }
  // The new items wear the unselected look; the tab still shown keeps its selected one.
  setTabSelected(tabItemOfType(m_enCurrentShownPanel), true);
}

// Relies on list items standing in the same order as m_vecShownPanelTypes: the position of the
// type there is the item index. Gives null for a type that has no tab, which setTabSelected
// accepts.
Widget* LMMissionPanel::tabItemOfType(int nType) const {
  auto it = std::find(m_vecShownPanelTypes.begin(), m_vecShownPanelTypes.end(), nType);
  if (it == m_vecShownPanelTypes.end() || !m_pTabListView) return nullptr;
  const auto index = static_cast<unsigned int>(it - m_vecShownPanelTypes.begin());
  cocos2d::CCArray* items = m_pTabListView->getItems();
  // The bound is checked against the real item count before getItem is called, in case the list
  // view holds fewer items than there are types.
  if (!items || index >= items->count()) return nullptr;
  return m_pTabListView->getItem(index);
}

bool LMMissionPanel::hasPanelType(int nType) const {
  return std::find(m_vecShownPanelTypes.begin(), m_vecShownPanelTypes.end(), nType) != m_vecShownPanelTypes.end();
}

// Decides between the plain tab button and the one with the day count. Chain index 1 shows the
// count in any case, index 2 only while no kind 13 reward is waiting, and other values never. So
// index 2 with a claimable reward falls back to the plain button.
bool LMMissionPanel::continueTabShowsDays() const {
  const int days = DataMission::GetInstancePtr()->getContinuousChainIndex();
  auto* missions = MissionCentreUnit<NLogic::CBehaviorMission>();
  const bool claimable = missions && missions->hasMissionTypeCompleteCanReward(13);
  return days == 1 || (days == 2 && !claimable);
}

void LMMissionPanel::updateTabRedPoint() {
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::updateTabRedPoint");
  auto* missions = MissionCentreUnit<NLogic::CBehaviorMission>();
  cocos2d::CCArray* items = m_pTabListView ? m_pTabListView->getItems() : nullptr;
  const unsigned int count = items ? items->count() : 0;
  for (unsigned int i = 0; i < count; ++i) {
    Widget* item = m_pTabListView->getItem(i);
    if (!item) continue;
    // Indexed by tab type, so type 4 looks up kind 20 and type 5 kind 36. Slot 0 is a filler: the
    // new-bie tab covers three kinds and is handled by the branch before.
    static const int kinds[] = {0, 11, 12, 13, 20, 36};
    const int type = static_cast<int>(item->getUserDataInt());
    bool red = false;
    if (missions && type == E_MISSION_PANEL_NEWBIE)
      red = NewBieClaimable(missions);
    else if (missions && type > 0 && type < E_MISSION_PANEL_COUNT)
      red = missions->hasMissionTypeCompleteCanReward(kinds[type]);
    if (Widget* point = NDisplay::FindNamedWidget(item, kTabRedPoint)) point->setVisible(red);
  }
  // Whether kind 13 has a reward to claim also decides the look of the day-continuous tab, so it
  // is refreshed together with the points.
  updateContinueTabState();
}

// Finds the day-continuous tab by the type stored on its item and switches it between its two
// buttons. Without such a tab there is nothing to do.
void LMMissionPanel::updateContinueTabState() {
  Widget* item = nullptr;
  cocos2d::CCArray* items = m_pTabListView ? m_pTabListView->getItems() : nullptr;
  for (unsigned int i = 0; items && i < items->count(); ++i) {
    Widget* candidate = m_pTabListView->getItem(i);
    if (candidate && candidate->getUserDataInt() == E_MISSION_PANEL_CONTINUOUS) {
      item = candidate;
      break;
    }
  }
  if (!item) return;
  Widget* button = NDisplay::FindNamedWidget(item, kTabButton);
  Widget* button2 = NDisplay::FindNamedWidget(item, kTabButton2);
  Widget* blue = NDisplay::FindNamedWidget(item, kContinueBlue);
  Widget* red = NDisplay::FindNamedWidget(item, kContinueRed);
  if (continueTabShowsDays()) {
    MissionShowWidget(button, false, kTabButton);
    MissionShowWidget(button2, true, kTabButton2);
    const int days = DataMission::GetInstancePtr()->getContinuousChainIndex();
    // The source text is GBK while the engine's labels take UTF-8, so it is converted first. Only
    // 1 and 2 can get here, as continueTabShowsDays lets no other index through.
    const std::string text = StringUtil::gbkToUtf8(days == 1 ? kMissionContinueDay1Gbk : kMissionContinueDay2Gbk);
    // Both labels get the same text, because only one of them is visible at a time: setTabSelected
    // shows blue on an unselected tab and red on the selected one.
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(blue)) label->setText(text);
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(red)) label->setText(text);
  } else {
    MissionShowWidget(button, true, kTabButton);
    MissionShowWidget(button2, false, kTabButton2);
    MissionShowWidget(blue, false, kContinueBlue);
    MissionShowWidget(red, false, kContinueRed);
  }
}

// Selection is shown through the buttons: the selected tab has its buttons in the not-bright state
// and closed to touch, so it cannot be clicked again. The two backgrounds are hidden in either
// state. A null item is ignored, so callers may pass the result of tabItemOfType directly.
void LMMissionPanel::setTabSelected(Widget* pItem, bool bSelected) {
  if (!pItem) return;
  MissionShowWidget(NDisplay::FindNamedWidget(pItem, kTabBg1), false, kTabBg1);
  MissionShowWidget(NDisplay::FindNamedWidget(pItem, kTabBg2), false, kTabBg2);
  for (const char* name : {kTabButton, kTabButton2}) {
    if (Widget* button = NDisplay::FindNamedWidget(pItem, name)) {
      button->setBright(!bSelected);
      button->setTouchEnabled(!bSelected);
    }
  }
  // Only the day-continuous tab has the two day labels. They follow the same rule as
  // updateContinueTabState, so no label shows beside the plain button.
  if (pItem->getUserDataInt() != E_MISSION_PANEL_CONTINUOUS) return;
  Widget* blue = NDisplay::FindNamedWidget(pItem, kContinueBlue);
  Widget* red = NDisplay::FindNamedWidget(pItem, kContinueRed);
  const bool days = continueTabShowsDays();
  MissionShowWidget(blue, days && !bSelected, kContinueBlue);
  MissionShowWidget(red, days && bSelected, kContinueRed);
}

// ---- switching

void LMMissionPanel::switchToPanel(int nType) {
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::switchToPanel:%d", nType);
  if (nType == m_enCurrentShownPanel && nType != E_MISSION_PANEL_NONE && nType != E_MISSION_PANEL_CHALLENGE) {
    LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::switchToPanel:type == m_enCurrentShownPanel");
    return;
  }
  // A jump target serves for one switch only. onShow has already turned it into a type when it
  // calls this, so clearing it here does not disturb the running switch but keeps a later opening
  // from jumping again.
  m_nJumpMissionID = 0;
  int chosen = nType;
  // NONE asks the method to choose. New-bie is the starting choice if it has missions, a tab with
  // a reward to claim overrides it, and the first shown tab is the last resort.
  if (chosen == E_MISSION_PANEL_NONE) {
    if (!m_vecNewBieMission.empty()) chosen = E_MISSION_PANEL_NEWBIE;
    auto* missions = MissionCentreUnit<NLogic::CBehaviorMission>();
    if (missions && missions->haveMissionCompleteCanRewardInMissionPanel()) {
      // Array order is priority. With daily and welfare both claimable and both tabs shown, daily
      // wins; if the daily tab is not shown, the loop passes on to welfare.
      const struct {
        bool claimable;
        int type;
      } order[] = {{NewBieClaimable(missions), E_MISSION_PANEL_NEWBIE},
                   {missions->hasMissionTypeCompleteCanReward(11), E_MISSION_PANEL_DAILY},
                   {missions->hasMissionTypeCompleteCanReward(12), E_MISSION_PANEL_CHALLENGE},
                   {missions->hasMissionTypeCompleteCanReward(13), E_MISSION_PANEL_CONTINUOUS},
                   {missions->hasMissionTypeCompleteCanReward(20), E_MISSION_PANEL_WELFARE},
                   {missions->hasMissionTypeCompleteCanReward(36), E_MISSION_PANEL_WEEKLY}};
      for (const auto& entry : order) {
        if (entry.claimable && hasPanelType(entry.type)) {
          chosen = entry.type;
          break;
        }
      }
    }
    if (chosen == E_MISSION_PANEL_NONE) {
      // With no tabs at all there is nothing to show, and the current panel is left as it was.
      if (m_vecShownPanelTypes.empty()) return;
      chosen = m_vecShownPanelTypes.front();
    }
  }
  // The automatic choice can land on the panel already shown. Stopping here avoids hiding and
  // showing it again and counting the opening twice.
  if (chosen == m_enCurrentShownPanel && chosen != E_MISSION_PANEL_NONE) return;
  // Must run before the member is overwritten, since it needs the old type to hide the right sub
  // panel and to unselect its tab.
  hidePanelByPanelType(m_enCurrentShownPanel);
  m_enCurrentShownPanel = chosen;
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::switchToPanel:m_enCurrentShownPanel = %d",
         m_enCurrentShownPanel);
  showSubPanelOfType(m_enCurrentShownPanel);
  if (auto* statistic = MissionCentreUnit<NLogic::IClientStatisticInts>())
    statistic->oWrenClientStatistic_int_int(kWrenOpenSpecialDialog, kWrenOpenMissionDialog, m_enCurrentShownPanel, 0);
  setTabSelected(tabItemOfType(m_enCurrentShownPanel), true);
}

// Shows the current panel again with the present lists. Unlike the version with a type it hides
// nothing, leaves the tabs alone and sends no statistic; with no current panel it does nothing.
void LMMissionPanel::switchToPanel() {
  if (m_enCurrentShownPanel == E_MISSION_PANEL_NONE) return;
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::switchToPanel:m_enCurrentShownPanel = %d",
         m_enCurrentShownPanel);
  showSubPanelOfType(m_enCurrentShownPanel);
}

// Each case hands the current list to its sub panel before showing it, so the panel does not
// appear with old missions. A sub panel that has not been built is skipped by the update method
// and by the lambda.
void LMMissionPanel::showSubPanelOfType(int nType) {
  auto showLogged = [](LMMissionSubPanel* panel, const char* field) {
    LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::switchToPanel:%s", field);
    if (panel) panel->show();
  };
  switch (nType) {
    case E_MISSION_PANEL_NEWBIE:
      updateNewBieMissionUI();
      showLogged(m_pNewBieMissionPanel, "m_pNewBieMissionPanel");
      break;
    case E_MISSION_PANEL_DAILY:
      updateDailyMissionUI();
      showLogged(m_pDailyMissionPanel, "m_pDailyMissionPanel");
      break;
    case E_MISSION_PANEL_CHALLENGE: {
      auto* missions = MissionCentreUnit<NLogic::CBehaviorMission>();
      // The challenge tab has two pages: help while the mission unit reports assist info, the
      // normal one otherwise or without a unit. The choice is made again on every call.
      if (missions && missions->getCurAssistInfo()) {
        updateChallengeMissionHelpUI();
        showLogged(m_pChallengeMissionHelpPanel, "m_pChallengeMissionHelpPanel");
      } else {
        updateChallengeMissionUI();
        showLogged(m_pChallengeMissionPanel, "m_pChallengeMissionPanel");
      }
      break;
    }
    case E_MISSION_PANEL_CONTINUOUS:
      updateDayContinuousMissionUI();
      showLogged(m_pDayContinuousMissionPanel, "m_pDayContinuousMissionPanel");
      break;
    case E_MISSION_PANEL_WELFARE:
      updateWelfareMissionUI();
      showLogged(m_pWelfareMissionPanel, "m_pWelfareMissionPanel");
      break;
    case E_MISSION_PANEL_WEEKLY:
      updateWeeklyMissionUI();
      showLogged(m_pWeeklyMissionPanel, "m_pWeeklyMissionPanel");
      break;
    default: break;
  }
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::switchToPanel:end switch(m_enCurrentShownPanel):%d ",
         m_enCurrentShownPanel);
}

void LMMissionPanel::hidePanelByPanelType(int nType) {
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::hidePanelByPanelType");
  // A type outside the tab range names no single panel, so everything is hidden. That also gives a
  // clean start when no valid panel is current.
  if (nType < 0 || nType >= E_MISSION_PANEL_COUNT) {
    hideAllPanel();
    return;
  }
  setTabSelected(tabItemOfType(nType), false);
  switch (nType) {
    case E_MISSION_PANEL_NEWBIE:
      if (m_pNewBieMissionPanel) m_pNewBieMissionPanel->hide();
      break;
    case E_MISSION_PANEL_DAILY:
      if (m_pDailyMissionPanel) m_pDailyMissionPanel->hide();
      break;
    case E_MISSION_PANEL_CHALLENGE:
      // Both pages are hidden, because the assist info that chose between them may have changed
      // since one was shown.
      if (m_pChallengeMissionPanel) m_pChallengeMissionPanel->hide();
      if (m_pChallengeMissionHelpPanel) m_pChallengeMissionHelpPanel->hide();
      break;
    case E_MISSION_PANEL_CONTINUOUS:
      if (m_pDayContinuousMissionPanel) m_pDayContinuousMissionPanel->hide();
      break;
    case E_MISSION_PANEL_WELFARE:
      if (m_pWelfareMissionPanel) m_pWelfareMissionPanel->hide();
      break;
    case E_MISSION_PANEL_WEEKLY:
      if (m_pWeeklyMissionPanel) m_pWeeklyMissionPanel->hide();
      break;
    default: break;
  }
}

void LMMissionPanel::hideAllPanel() {
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::hideAllPanel");
  // Walks the seven indexes of getSubPanel, not the six tab types. m_enCurrentShownPanel is left
  // as it is; a caller that wants another panel sets it itself.
  for (int i = 0; i < 7; ++i)
    if (LMMissionSubPanel* panel = getSubPanel(i)) panel->hide();
  cocos2d::CCArray* items = m_pTabListView ? m_pTabListView->getItems() : nullptr;
  for (unsigned int i = 0; items && i < items->count(); ++i) setTabSelected(m_pTabListView->getItem(i), false);
}

// ---- handing the lists over

void LMMissionPanel::updateNewBieMissionUI() {
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::updateNewBieMissionUI");
  // The pattern of all these update methods: skip if onShow has not built the sub panel yet, hand
  // over the list, then redraw. The data has to come first, or the redraw would use the previous
  // list.
  if (!m_pNewBieMissionPanel) return;
  m_pNewBieMissionPanel->setNewBieMissionData(m_vecNewBieMission);
  m_pNewBieMissionPanel->updateUI();
}

void LMMissionPanel::updateDailyMissionUI() {
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::updateDailyMissionUI");
  if (!m_pDailyMissionPanel) return;
  m_pDailyMissionPanel->setDailyMissionData(m_vecDailyMission);
  m_pDailyMissionPanel->updateUI();
}

void LMMissionPanel::updateChallengeMissionUI() {
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::updateChallengeMissionUI");
  if (!m_pChallengeMissionPanel) return;
  m_pChallengeMissionPanel->setChallengeMissionData(m_vecChallengeMission);
  m_pChallengeMissionPanel->updateUI();
}

void LMMissionPanel::updateChallengeMissionHelpUI() {
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::updateChallengeMissionHelpUI");
  if (!m_pChallengeMissionHelpPanel) return;
  // This page has its own list, filled with the same kind 12 missions as the normal one.
  m_pChallengeMissionHelpPanel->setChallengeMissionData(m_vecChallengeHelpMission);
  m_pChallengeMissionHelpPanel->updateUI();
}

void LMMissionPanel::updateDayContinuousMissionUI() {
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::updateDayContinuousMissionUI");
  if (!m_pDayContinuousMissionPanel) return;
  m_pDayContinuousMissionPanel->setContinuousMissionData(m_vecDayContinuousMission);
  m_pDayContinuousMissionPanel->updateUI();
}

void LMMissionPanel::updateWelfareMissionUI() {
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::updateWelfareMissionUI");
  if (!m_pWelfareMissionPanel) return;
  m_pWelfareMissionPanel->setWelfareMissionData(m_vecWelfareMission);
  m_pWelfareMissionPanel->updateUI();
}

void LMMissionPanel::updateWeeklyMissionUI() {
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::updateWeeklyMissionUI");
  if (!m_pWeeklyMissionPanel) return;
  m_pWeeklyMissionPanel->setWeeklyMissionData(m_vecWeeklyMission);
  m_pWeeklyMissionPanel->updateUI();
}

// ---- answers

void LMMissionPanel::stopLoadingOfKind(int nKind) {
  // Chosen by mission kind, not by the shown tab, because the player may have changed tabs while
  // the answer was on its way.
  switch (nKind) {
    case 11:
      if (m_pDailyMissionPanel) m_pDailyMissionPanel->stopLoading();
      break;
    case 12:
      // The kind alone does not tell which challenge page sent the request, so both stop loading.
      if (m_pChallengeMissionPanel) m_pChallengeMissionPanel->stopLoading();
      if (m_pChallengeMissionHelpPanel) m_pChallengeMissionHelpPanel->stopLoading();
      break;
    case 13:
      if (m_pDayContinuousMissionPanel) m_pDayContinuousMissionPanel->stopLoading();
      break;
    case 20:
      if (m_pWelfareMissionPanel) m_pWelfareMissionPanel->stopLoading();
      break;
    case 36:
      if (m_pWeeklyMissionPanel) m_pWeeklyMissionPanel->stopLoading();
      break;
    default:
      if (IsNewBieKind(nKind) && m_pNewBieMissionPanel && MissionCentreUnit<NLogic::CBehaviorMission>())
        m_pNewBieMissionPanel->stopLoading();
      break;
  }
}

// Only stamina, beans and diamonds have a sound; for other items the path stays null and no event
// is sent.
void LMMissionPanel::playRewardSound(int nItemID) {
  const char* path = nullptr;
  if (nItemID == kItemStamina) path = "Special/Special_huodetili.ogg";
  if (nItemID == kItemBeans) path = "Special/Special_huodemarlodou.ogg";
  if (nItemID == kItemDiamonds) path = "Special/Special_Huodezuanshi.ogg";
  if (!path) return;
  char buffer[kMissionSoundPathSize] = {};
  // The buffer starts zeroed and at most its size minus one is copied, so the path always ends in
  // a zero byte.
  std::strncpy(buffer, path, sizeof buffer - 1);
  LMMusicParam param;
  param.m_enmOperation = LM_EFFECT_PLAY;
  param.setMusicPath(buffer);
  LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
  if (manager)
    sendEvent(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, &param, manager->GetHandlerByName(LM_ID_MUSIC_CONTROLLER));
}

void LMMissionPanel::onGetMissionRewardRsp(LMFramework::LMEventParam* pParam) {
  // An answer without a parameter counts as -1, that is, as failed.
  const int result = pParam ? pParam->m_nResultID : -1;
  // Has to come before the switch: it records the taken state in the mission store, and
  // createMissionData below copies its lists out of that store. The mission meant is
  // m_curRewardMission, which must have been set when the reward was asked for.
  acptedMissionRewardHandle(result);
  const int kind = m_curRewardMission.nMissionType;
  if (result != 0) {
    // On failure the lists stay as they are; only the waiting state ends, so the sub panel does
    // not keep loading.
    stopLoadingOfKind(kind);
    updateTabRedPoint();
    return;
  }
  playRewardSound(m_curRewardMission.nItemID);
  switch (kind) {
    case 11:
      if (m_pDailyMissionPanel) {
        createMissionData();
        m_pDailyMissionPanel->setDailyMissionData(m_vecDailyMission);
        m_pDailyMissionPanel->onRewardRsp(result);
      }
      break;
    case 12:
      if (m_pChallengeMissionPanel) {
        createMissionData();
        m_pChallengeMissionPanel->setChallengeMissionData(m_vecChallengeMission);
        m_pChallengeMissionPanel->onRewardRsp(result);
      }
      // The fresh list and the answer go to the normal page. The help page only stops loading, and
      // after everything is hidden the normal page is the one shown.
      if (m_pChallengeMissionHelpPanel) m_pChallengeMissionHelpPanel->stopLoading();
      hideAllPanel();
      LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::switchToPanel:m_pChallengeMissionPanel");
      if (m_pChallengeMissionPanel) m_pChallengeMissionPanel->show();
      break;
    case 13:
      if (m_pDayContinuousMissionPanel) {
        createMissionData();
        m_pDayContinuousMissionPanel->setContinuousMissionData(m_vecDayContinuousMission);
        m_pDayContinuousMissionPanel->onRewardRsp(result);
      }
      break;
    case 20:
      if (m_pWelfareMissionPanel) {
        createMissionData();
        m_pWelfareMissionPanel->setWelfareMissionData(m_vecWelfareMission);
        m_pWelfareMissionPanel->onRewardRsp(result);
      }
      break;
    case 36:
      if (m_pWeeklyMissionPanel) {
        createMissionData();
        m_pWeeklyMissionPanel->setWeeklyMissionData(m_vecWeeklyMission);
        m_pWeeklyMissionPanel->onRewardRsp(result);
      }
      break;
    default:
      if (IsNewBieKind(kind) && m_pNewBieMissionPanel && MissionCentreUnit<NLogic::CBehaviorMission>()) {
        createMissionData();
        m_pNewBieMissionPanel->setNewBieMissionData(m_vecNewBieMission);
        m_pNewBieMissionPanel->onRewardRsp(result);
      }
      break;
  }
  // Done last, so that a tab whose final reward was just taken can lose its red point.
  updateTabRedPoint();
}

void LMMissionPanel::acptedMissionRewardHandle(int nResult) {
  DataMission* store = DataMission::GetInstancePtr();
  const MissionLastReward& last = store->m_stLastReward;
  std::string tips;
  bool hasTips = false;
  // Two results are checked, the one passed in and the one stored with the reward; either being
  // non-zero leads to an error text. A stored result of 141 selects the limit text, anything else
  // the general one.
  if (nResult != 0 || last.nResult != 0) {
    tips = MissionString(last.nResult == 141 ? kStrRewardLimited : kStrAcptMissionError);
    hasTips = true;
  } else {
    // The state is set on the local copy and in the store, since the two are separate records of
    // the same mission.
    m_curRewardMission.nMissionState = MissionSysItem::kStateRewardTaken;
    store->setMissionState(m_curRewardMission.nMissionID, MissionSysItem::kStateRewardTaken);
    // The stored answer lists at most its array's entries, whatever its count claims.
    const int entries = std::clamp<int>(last.nRewardNum, 0, MissionLastReward::kMaxRewards);
    bool anyCount = false;
    // True as soon as one entry has a positive count: counts 0 and 5 give true, 0 and 0 give
    // false, and so does an empty list.
    for (int i = 0; i < entries; ++i) anyCount = anyCount || last.anItemCount[i] > 0;
    bool send = false;
    if (m_curRewardMission.nMissionType != 13) {
      // A friend mission whose counts are all zero gets a tip instead of an empty reward popup.
      // Other missions outside kind 13 send the popup event even then.
      if (last.nFriendMissionType != NLogic::CBehaviorMission::kFriendNone && !anyCount) {
        LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag,
               "LMMissionPanel::acptedMissionRewardHandle:info TYPE_FRIEND_MISSION 0");
        tips = MissionString(kStrFriendMissionNoReward);
        hasTips = true;
      } else {
        send = true;
      }
    } else {
      // Day-continuous missions announce a reward only at chain schedule index 2 and with at least
      // one entry. At index 0 or 1 the mission is marked as taken without popup or tip.
      send = m_curRewardMission.nChainScheduleIndex == 2 && entries >= 1;
    }
    if (send) {
      LMFramework::LMEventParamGetReward reward;
      // The popup shows at most four items and reads as many as the count says: a larger count
      // would have it read past its lists.
      const int shown = std::min(entries, LMFramework::LMEventParamGetReward::kMaxItems);
      reward.nItemCount = shown;
      for (int i = 0; i < shown; ++i) {
        reward.nItemNum[i] = last.anItemCount[i];
        reward.nItemID[i] = last.anItemID[i];
        reward.strItemName[i] = LMItemInfoConfig::getInstance()->getName(static_cast<uint32_t>(last.anItemID[i]));
      }
      // The event is addressed to the main UI handler, looked up by name; without an event manager
      // the popup is left out but the taken state stays recorded.
      if (LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr())
        sendEvent(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, &reward,
                  manager->GetHandlerByName(LM_ID_MAIN_UI));
    }
  }
  if (hasTips) showTimerTips(tips);
}

void LMMissionPanel::showTimerTips(const std::string& text) { MissionShowTimerTips(m_pWidgetRoot, text); }

void LMMissionPanel::onChangeMissionRsp(int nResult) {
  // The answer carries no mission kind, so the one remembered in m_nChangeMissionType is used.
  // Only kinds 12 and 13 are handled.
  const int kind = m_nChangeMissionType;
  if (nResult == 0) {
    if (kind == 12 && m_pChallengeMissionPanel) {
      // The sub panel needs the new list before the animation starts, as the exchanged mission
      // comes from the store.
      createMissionData();
      m_pChallengeMissionPanel->setChallengeMissionData(m_vecChallengeMission);
      m_pChallengeMissionPanel->playChangeMissionAnimation();
    } else if (kind == 13 && m_pDayContinuousMissionPanel) {
      createMissionData();
      m_pDayContinuousMissionPanel->setContinuousMissionData(m_vecDayContinuousMission);
      m_pDayContinuousMissionPanel->playChangeMissionAnimation();
    }
    return;
  }
  // Result 200 selects the text about the bean limit of the room; other failures share one general
  // text. After the tip the loading state is ended on the panel that was waiting.
  showTimerTips(MissionString(nResult == 200 ? kStrChangeBeanLowerRoomLimit : kStrChangeMissionError));
  if (kind == 12) {
    if (m_pChallengeMissionPanel) m_pChallengeMissionPanel->stopLoading();
    if (m_pChallengeMissionHelpPanel) m_pChallengeMissionHelpPanel->stopLoading();
  } else if (kind == 13 && m_pDayContinuousMissionPanel) {
    m_pDayContinuousMissionPanel->stopLoading();
  }
}

// Turns a jump target into a tab. An unknown mission ID, or a kind without a case here, gives
// NONE, which switchToPanel reads as a request to choose a tab itself.
int LMMissionPanel::getPanelTypeByMissionID(int nMissionID) const {
  const MissionSysItem* mission = DataMission::GetInstancePtr()->getMissionByID(nMissionID);
  if (!mission) return E_MISSION_PANEL_NONE;
  switch (mission->nMissionType) {
    case 11: return E_MISSION_PANEL_DAILY;
    case 12: return E_MISSION_PANEL_CHALLENGE;
    case 13: return E_MISSION_PANEL_CONTINUOUS;
    case 20: return E_MISSION_PANEL_WELFARE;
    default: return E_MISSION_PANEL_NONE;
  }
}

// ---- showing

void LMMissionPanel::openPanel() {
  // In the game scene the panel is shown directly; elsewhere it goes through requestShow.
  // closePanel makes the same distinction, so both must change together.
  LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
  if (scenes && scenes->isCurrentScene(LMSceneManager::kGameScene))
    onShow();
  else
    requestShow();
}

void LMMissionPanel::closePanel() {
  LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
  if (scenes && scenes->isCurrentScene(LMSceneManager::kGameScene))
    onHide();
  else
    hidePanel();
}

void LMMissionPanel::onShow() {
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::onShow");
  // The notice goes out only when the panel really turns from hidden to visible, so calling onShow
  // on an open panel does not announce it twice.
  if (m_pPanelRenwu && !m_pPanelRenwu->isVisible()) {
    notifyShow(3, getDialogName());
    LMMissionSubPanel::setVisibleAndEnabled(m_pPanelRenwu, true);
  }
  LMMissionSubPanel::setVisibleAndEnabled(m_pPanelMianban, true);
  cocos2d::CCObject* parent = this;
  const int value = getHandle().nIndex;
  // Sub panels are built on the first show and kept while the centre is hidden. Later shows reuse
  // them until releaseSubPanels sets the pointers back to null.
  if (!m_pNewBieMissionPanel) m_pNewBieMissionPanel = new LMNewBieMissionPanel(this, m_pWidgetRoot, parent, value);
  if (!m_pDailyMissionPanel) m_pDailyMissionPanel = new LMDailyMissionPanel(this, m_pWidgetRoot, parent, value);
  if (!m_pChallengeMissionPanel)
    m_pChallengeMissionPanel = new LMChallengeMissionPanel(this, m_pWidgetRoot, parent, value);
  if (!m_pChallengeMissionHelpPanel)
    m_pChallengeMissionHelpPanel = new LMChallengeMissionHelpPanel(this, m_pWidgetRoot, parent, value);
  if (!m_pDayContinuousMissionPanel) {
    m_pDayContinuousMissionPanel = new LMDayContinuousMissionPanel(this, m_pWidgetRoot, parent, value);
    // Catches up on a flag that was set before this panel existed.
    m_pDayContinuousMissionPanel->setAutoReqNextDayMission(m_bAutoReqNextDayMission);
  }
  if (!m_pWelfareMissionPanel) m_pWelfareMissionPanel = new LMWelfareMissionPanel(this, m_pWidgetRoot, parent, value);
  if (!m_pWeeklyMissionPanel) m_pWeeklyMissionPanel = new LMWeeklyMissionPanel(this, m_pWidgetRoot, parent, value);
  // The order matters: the tabs must exist before red points can be set on them, and switchToPanel
  // consults the shown types when it chooses a panel and marks its tab. The mission lists are not
  // refilled here, so createMissionData has to run beforehand.
  updateMissionTabs();
  updateTabRedPoint();
  switchToPanel(getPanelTypeByMissionID(m_nJumpMissionID));
  onResize();
  cocos2d::extension::ActionManager::shareManager()->playActionByName(
      kLayoutFile, kPanelMianban, this, actionobjecteventselector(LMMissionPanel::onShowActionFinished));
}

void LMMissionPanel::onShowActionFinished(cocos2d::extension::ActionObject*, cocos2d::CCNode* pNode, bool bNodeDone) {
  // Passes only the report that carries no node and has the flag unset; reports about single nodes
  // are ignored, so the edge fade is not set again for each of them.
  if (bNodeDone || pNode) return;
  if (m_pDailyMissionPanel) m_pDailyMissionPanel->setListEdgeFade();
  if (m_pWelfareMissionPanel) m_pWelfareMissionPanel->setListEdgeFade();
}

void LMMissionPanel::onHide() {
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::onHide");
  // Mirrors onShow: the notice is sent only if the panel was visible. Sub panels, lists and the
  // current type are kept for the next opening.
  if (m_pPanelRenwu && m_pPanelRenwu->isVisible()) {
    LMMissionSubPanel::setVisibleAndEnabled(m_pPanelRenwu, false);
    notifyHide(3, getDialogName());
  }
}

// ---- widget handlers

void LMMissionPanel::onTouchBtnClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::onTouchBtnClose TOUCH_EVENT_ENDED");
  // The button does not hide the panel itself but asks for it by event, leaving the closing to
  // whoever handles that event.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CLOSE_MISSION_PANEL, nullptr);
}

void LMMissionPanel::onTouchPanelTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_DEBUG, kMissionPanelTag, "LMMissionPanel::onTouchPanelTab TOUCH_EVENT_ENDED");
  auto* button = dynamic_cast<cocos2d::ui::Button*>(pSender);
  if (!button) return;
  // Reads the type that updateMissionTabs stored on the button. The selected tab is closed to
  // touch, so normally this is a different panel from the current one.
  switchToPanel(static_cast<int>(button->getUserDataInt()));
  if (LMCursorController* cursor = LMCursorController::getInstance()) cursor->showArrowCursor();
  if (auto* statistic = MissionCentreUnit<NLogic::IClientStatistic>())
    statistic->oWrenClientStatistic(kWrenMission, kWrenMissionTouchPanel0 + m_enCurrentShownPanel);
}
