// The day-continuous tab: day rows, day state, separators, change flow and the next-day claim.
#include "Source/Panel/Mission/DayContinuousMissionPanel.h"

#include <algorithm>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Controller/HoverCursor.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "Source/Panel/Mission/ChallengeMissionPanels.h"
#include "Source/Panel/Mission/MissionPanel.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

using cocos2d::ui::Widget;

namespace {

constexpr const char* kContinuousTag = "GAME";

// Only the visibility changes.
void ContinuousVisible(Widget* pWidget, bool bOn, const char* szName) {
  // A control absent from the layout is logged by name and skipped, so a missing picture or row
  // does not stop the rest of the repaint.
  if (!pWidget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
    return;
  }
  pWidget->setVisible(bOn);
}

void ContinuousSetText(Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

// Replaces the children of pTo with clones of the children of pFrom; pTo itself stays, along with
// its position and visibility. Pointers to its former children must not be used afterwards. Does
// nothing if either widget is null.
void ContinuousCloneChildren(Widget* pFrom, Widget* pTo) {
  if (!pFrom || !pTo) return;
  // Emptied first so that repeated repaints do not pile clones on top of each other.
  pTo->removeAllChildren();
  cocos2d::CCArray* children = pFrom->getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i)
    if (auto* child = dynamic_cast<Widget*>(children->objectAtIndex(i))) pTo->addChild(child->clone());
}

}  // namespace

LMDayContinuousMissionPanel::LMDayContinuousMissionPanel(LMMissionPanel* pOwner, Widget* pRoot,
                                                         cocos2d::CCObject* pParent, int nValue)
    : LMMissionSubPanel(pOwner, pRoot, pParent, nValue) {
  // Without a root the panel stays unbound: m_pHolder is not looked up here, and the day rows
  // cannot be built.
  if (!pRoot) return;
  m_pHolder = getCtrl(kHolder);
  if (m_pHolder) {
    m_pSeparatorPanel = getCtrl(kSeparatorPanel, m_pHolder);
    m_pFourthPanel = getCtrl(kFourthPanel, m_pHolder);
    m_pEmptyPanel = getCtrl(kEmptyPanel, m_pHolder);
    m_pLabTips01 = getCtrl(kTips01, m_pHolder);
    m_pLabTips02 = getCtrl(kTips02, m_pHolder);
  }
  showContinuousEmptyTips();
  // The content of row 1 serves as the pattern for all three day rows. It is cloned here, before
  // initDayRows or updateMissionItem has changed any text, button or picture in it.
  Widget* first = m_pHolder ? getCtrl((std::string(kRowPrefix) + "1").c_str(), m_pHolder) : nullptr;
  Widget* content = first ? getCtrl(kContent, first) : nullptr;
  if (content) {
    m_pItemTemplate = content->clone();
    // The clone is not added to any parent, so this reference is what keeps it alive between
    // repaints.
    m_pItemTemplate->retain();
  }
}

LMDayContinuousMissionPanel::~LMDayContinuousMissionPanel() {
  // A running change animation holds this panel as its callback target; stopping it here keeps
  // onChangeAnimationEvent from being called on a destroyed object.
  cocos2d::extension::ActionManager::shareManager()->stopActionsReportingTo(this);
}

void LMDayContinuousMissionPanel::setContinuousMissionData(const std::vector<MissionSysItem>& missions) {
  LM_LOG(NOVA::LOG_DEBUG, "Ver86", "LMDayContinuousMissionPanel::setContinuousMissionData");
  // Stores the list without repainting; updateUI has to follow for it to show. Pointers obtained
  // earlier from getCurContinuousMission are invalid after this.
  m_vecMission = missions;
}

// Days count from 1 here while nChainScheduleIndex counts from 0, so callers add 1: index 0 is row
// "Panel_lianxurenwu_1". Returns null when the holder is missing.
Widget* LMDayContinuousMissionPanel::getDayRow(int nDay) const {
  if (!m_pHolder) return nullptr;
  return getCtrl((std::string(kRowPrefix) + std::to_string(nDay)).c_str(), m_pHolder);
}

// Returns an ordered copy and leaves m_vecMission as it is. Missions of the same day keep their
// list order, so the later one is painted last and stays visible, which matches the choice made by
// getCurContinuousMission.
std::vector<MissionSysItem> LMDayContinuousMissionPanel::sortedMissions() const {
  std::vector<MissionSysItem> sorted = m_vecMission;
  std::stable_sort(sorted.begin(), sorted.end(), [](const MissionSysItem& a, const MissionSysItem& b) {
    return a.nChainScheduleIndex < b.nChainScheduleIndex;
  });
  return sorted;
}

const MissionSysItem* LMDayContinuousMissionPanel::getCurContinuousMission() const {
  // The last of a stable sort by day: the highest day, the last listed among equals.
  const MissionSysItem* current = nullptr;
  // The result points into m_vecMission. It must not be kept across setContinuousMissionData or
  // updateDayState, which replace or reorder the elements; callers that go on to do more work copy
  // the mission first.
  for (const MissionSysItem& m : m_vecMission)
    if (!current || m.nChainScheduleIndex >= current->nChainScheduleIndex) current = &m;
  return current;
}

void LMDayContinuousMissionPanel::showContinuousEmptyTips() {
  ContinuousVisible(m_pSeparatorPanel, false, kSeparatorPanel);
  // Day 4 has no mission row of its own: the name built for it is the same as kFourthPanel, so the
  // loop also hides that panel.
  for (int day = 4; day >= 1; --day) {
    const std::string name = kRowPrefix + std::to_string(day);
    ContinuousVisible(getDayRow(day), false, name.c_str());
  }
  MissionShowWidget(m_pEmptyPanel, true, kEmptyPanel);
  MissionShowWidget(m_pLabTips01, true, kTips01);
  MissionShowWidget(m_pLabTips02, false, kTips02);
}

// Repaints in layers: every day row is first reset to its "not open" look, then the day state is
// computed, then the separators and the rows with a mission are painted from that state. The last
// two steps read m_nDayState, so updateDayState has to run before them.
void LMDayContinuousMissionPanel::updateUI() {
  if (m_vecMission.empty()) {
    showContinuousEmptyTips();
    return;
  }
  ContinuousVisible(m_pSeparatorPanel, true, kSeparatorPanel);
  for (int day = 4; day >= 1; --day) {
    const std::string name = kRowPrefix + std::to_string(day);
    ContinuousVisible(getDayRow(day), true, name.c_str());
  }
  setVisibleAndEnabled(m_pEmptyPanel, false);
  // While the change animation plays, the rows belong to it; rebuilding them would destroy widgets
  // it is moving. The end event clears the flag and calls updateUI again, which catches up with
  // data that arrived meanwhile.
  if (m_bChanging) return;
  if (m_pSeparatorPanel)
    for (int i = 1; i <= 3; ++i) setSeparator(i, 1);
  if (m_pFourthPanel) {
    setVisibleAndEnabled(m_pFourthPanel, true);
    MissionShowWidget(getCtrl(kNormalBg, m_pFourthPanel), false, kNormalBg);
    MissionShowWidget(getCtrl(kBtnGetReward, m_pFourthPanel), false, kBtnGetReward);
  }
  initDayRows();
  updateDayState();
  updateSeparators();
  updateDayRows();
}

void LMDayContinuousMissionPanel::updateDayState() {
  if (m_vecMission.empty()) return;
  // The switch below depends on ascending order: index 0 sets the state afresh and the later days
  // can then raise it. This sorts the member itself, not a copy.
  std::stable_sort(m_vecMission.begin(), m_vecMission.end(), [](const MissionSysItem& a, const MissionSysItem& b) {
    return a.nChainScheduleIndex < b.nChainScheduleIndex;
  });
  for (const MissionSysItem& m : m_vecMission) {
    switch (m.nChainScheduleIndex) {
      // Example: an open day 0 gives 0, an added day 1 raises it to 1, an unfinished day 2 to 2,
      // and a finished day 2 makes it kDayAllComplete. If day 0 is not open yet the state is
      // kDayNothingOpen, and the maximum taken for day 1 keeps it there.
      case 0: m_nDayState = m.nMissionSysState == kSysNotOpen ? kDayNothingOpen : 0; break;
      case 1: m_nDayState = std::max(m_nDayState, 1); break;
      case 2: m_nDayState = m.nMissionState >= kStateNotAward ? kDayAllComplete : std::max(m_nDayState, 2); break;
      default: break;
    }
  }
}

// Connects the three buttons of one info panel to this object and writes the change fee next to
// the refresh button. It has to run again after each rebuild, because the template was cloned
// before any button was bound.
void LMDayContinuousMissionPanel::bindInfoButtons(Widget* pInfo) {
  if (!pInfo) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return;
  }
  NDisplay::BindTouch(this, getCtrl(kBtnGetReward, pInfo),
                      toucheventselector(LMDayContinuousMissionPanel::onTouchBtnGetReward));
  NDisplay::BindTouch(this, getCtrl(kBtnGoto, pInfo), toucheventselector(LMDayContinuousMissionPanel::onTouchBtnGoto));
  NDisplay::BindTouch(this, getCtrl(kBtnRefresh, pInfo),
                      toucheventselector(LMDayContinuousMissionPanel::onTouchBtnRefresh));
  ContinuousSetText(getCtrl(kLabFee, pInfo), std::to_string(DataMission::GetInstancePtr()->ChangeThreeDayMissionFee) +
                                                 MissionStringOf(kStrFeeWord));
}

// Takes a snapshot of the info panel for the change animation. Later changes to the info panel do
// not reach the copy, so this belongs after the last change to a row.
void LMDayContinuousMissionPanel::copyInfo(Widget* pRow) {
  Widget* info = getCtrl(kInfo, pRow);
  Widget* copy = getCtrl(kInfoCopy, pRow);
  ContinuousCloneChildren(info, copy);
}

void LMDayContinuousMissionPanel::initDayRows() {
  for (int day = 1; day <= 3; ++day) {
    Widget* row = getDayRow(day);
    if (!row) continue;
    Widget* content = getCtrl(kContent, row);
    // Fresh clones drop whatever the previous repaint left in the row, including effects attached
    // to its buttons. The lookups below must come after this, since earlier pointers into the
    // content are gone.
    if (m_pItemTemplate && content) ContinuousCloneChildren(m_pItemTemplate, content);
    if (!m_bChanging) {
      ContinuousVisible(getCtrl(kPic1, row), false, kPic1);
      ContinuousVisible(getCtrl(kPic2, row), false, kPic2);
    }
    setVisibleAndEnabled(row, true);
    MissionShowWidget(getCtrl(kNormalBg, row), false, kNormalBg);
    Widget* info = getCtrl(kInfo, row);
    if (info) {
      for (const char* name : {kBtnGetReward, kBtnGoto, kBtnRefresh})
        MissionShowWidget(getCtrl(name, info), false, name);
      bindInfoButtons(info);
      MissionShowWidget(getCtrl(kLabDesc, info), false, kLabDesc);
      MissionShowWidget(getCtrl(kProgressPanel, info), false, kProgressPanel);
      // This is the look of a day without a mission. With a list holding just index 0, rows 2 and
      // 3 keep this text and the later clock, while updateMissionItem paints over row 1.
      MissionShowWidget(getCtrl(kLabNotOpen, info), true, kLabNotOpen);
    }
    MissionShowWidget(getCtrl(kClockReached, row), false, kClockReached);
    MissionShowWidget(getCtrl(kClockLater, row), true, kClockLater);
    MissionShowWidget(getCtrl(kImgRewarded, row), false, kImgRewarded);
    copyInfo(row);
  }
}

// Mode 1 shows the first picture of a separator, mode 2 the second, and any other value hides
// both. Index 2 with mode 1 shows "Img_fengexian_2_1_renwu".
void LMDayContinuousMissionPanel::setSeparator(int nIndex, int nMode) {
  if (!m_pSeparatorPanel) return;
  const std::string base = "Img_fengexian_" + std::to_string(nIndex);
  const std::string first = base + "_1_renwu";
  const std::string second = base + "_2_renwu";
  MissionShowWidget(getCtrl(first.c_str(), m_pSeparatorPanel), nMode == 1, first.c_str());
  MissionShowWidget(getCtrl(second.c_str(), m_pSeparatorPanel), nMode == 2, second.c_str());
}

void LMDayContinuousMissionPanel::updateSeparators() {
  if (!m_pSeparatorPanel) return;
  // One line per day state, one column per separator. State 2 reads {2, 0, 0}: the first separator
  // shows its second picture and the other two are hidden.
  static const int modes[5][3] = {{0, 1, 1}, {0, 0, 1}, {2, 0, 0}, {2, 2, 0}, {1, 1, 1}};
  // Keeps the table index in range; for another value the separators stay in mode 1, as updateUI
  // set them.
  if (m_nDayState < 0 || m_nDayState > 4) return;
  for (int i = 0; i < 3; ++i) setSeparator(i + 1, modes[m_nDayState][i]);
}

void LMDayContinuousMissionPanel::updateDayRows() {
  // Runs over the sorted copy, so the loop does not depend on m_vecMission staying unchanged while
  // updateMissionItem sends a claim request.
  for (const MissionSysItem& m : sortedMissions()) {
    Widget* row = getDayRow(m.nChainScheduleIndex + 1);
    if (row) updateMissionItem(row, m);
  }
}

// Paints one row from its mission and the current m_nDayState. It does not stop for m_bChanging,
// which lets the change animation repaint its row while updateUI is held back. The order matters:
// general choices first, the "not open" override after them, the snapshot last.
void LMDayContinuousMissionPanel::updateMissionItem(Widget* pRow, const MissionSysItem& m) {
  if (!pRow) return;
  const int day = m.nChainScheduleIndex;
  const int state = m_nDayState;
  setVisibleAndEnabled(pRow, true);
  if (!m_bChanging) {
    ContinuousVisible(getCtrl(kPic1, pRow), false, kPic1);
    ContinuousVisible(getCtrl(kPic2, pRow), false, kPic2);
  }
  Widget* info = getCtrl(kInfo, pRow);
  auto inInfo = [&](const char* name) { return info ? getCtrl(name, info) : nullptr; };
  Widget* getReward = inInfo(kBtnGetReward);
  Widget* gotoBtn = inInfo(kBtnGoto);
  Widget* refresh = inInfo(kBtnRefresh);
  Widget* openTomorrow = inInfo(kImgOpenTomorrow);
  MissionShowWidget(inInfo(kLabDesc), true, kLabDesc);
  MissionShowWidget(openTomorrow, false, kImgOpenTomorrow);
  for (Widget* button : {getReward, gotoBtn, refresh})
    if (button) button->setUserDataInt(static_cast<unsigned int>(m.nMissionID));
  bindInfoButtons(info);
  Widget* progress = inInfo(kProgressPanel);
  MissionShowWidget(progress, true, kProgressPanel);
  MissionShowWidget(inInfo(kLabNotOpen), false, kLabNotOpen);

  // State 3 has no row of its own, so the third row stays lit once all days are complete. In state
  // 1, the second row is lit, the first two show the reached clock and the third keeps the later
  // one.
  if (day == state || (state == kDayAllComplete && day == 2))
    MissionShowWidget(getCtrl(kNormalBg, pRow), true, kNormalBg);
  if (day <= state) {
    MissionShowWidget(getCtrl(kClockReached, pRow), true, kClockReached);
    MissionShowWidget(getCtrl(kClockLater, pRow), false, kClockLater);
  }
  Widget* rewarded = getCtrl(kImgRewarded, pRow);
  MissionShowWidget(rewarded, m.nMissionState == kStateAward, kImgRewarded);

  // The claim button belongs to the third day alone. The first two days have no button; when one
  // is complete and automatic advance is on, the claim is sent from here.
  if (day == 2) {
    MissionShowWidget(getReward, state == kDayAllComplete, kBtnGetReward);
  } else {
    MissionShowWidget(getReward, false, kBtnGetReward);
    if (m.nMissionState == kStateNotAward && m_bAutoReqNextDayMission) {
      LM_LOG(NOVA::LOG_DEBUG, kContinuousTag, "AutoReqNextDayMission");
      // The handler ignores touch types other than ENDED and does not use the sender, so it can be
      // called directly with these arguments.
      onTouchBtnNextDayMission(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    }
  }
  const bool inProgress = m.nMissionState != kStateNotAward && m.nMissionState != kStateAward;
  MissionShowWidget(refresh, inProgress, kBtnRefresh);
  MissionShowWidget(gotoBtn, inProgress, kBtnGoto);
  if (ILMFakeUrlHandler* urls = NDisplay::DisplayServices::fakeUrlHandler; urls && gotoBtn) {
    // A result of 0 keeps the button usable, anything else disables and dims it. The bright flag
    // set here also decides whether the sweep effect is shown after a change.
    const bool available = urls->go(m.strPCGoto, 0) == 0;
    gotoBtn->setEnabled(available);
    gotoBtn->setBright(available);
  }

  // The count is filled in when the text has a %d and the count is positive; otherwise the
  // description is shown as it came.
  const std::string desc =
      m.strDesc.find("%d") != std::string::npos && m.nCount > 0 ? MissionFormatInt(m.strDesc, m.nCount) : m.strDesc;
  ContinuousSetText(inInfo(kLabDesc), desc);
  if (progress) {
    // A completed mission shows its full count whatever progress was reported: count 5 with
    // progress 3 reads "5/5" once the reward is due or taken.
    const bool full = m.nMissionState == kStateNotAward || m.nMissionState == kStateAward;
    const int value = full ? m.nCount : m.nMissionCurrProgress;
    ContinuousSetText(getCtrl(kProgressLabel, progress), std::to_string(value) + "/" + std::to_string(m.nCount));
    Widget* bar = getCtrl(kProgressBar, progress);
    if (value < 1) {
      MissionShowWidget(bar, false, kProgressBar);
    } else {
      MissionShowWidget(bar, true, kProgressBar);
      // The fill runs from 11 to 100 percent, so small progress is still visible: 1 of 10 gives
      // 8.9 + 11, cut to 19, and 10 of 10 gives 100. The count check prevents a division by zero.
      if (auto* loading = dynamic_cast<cocos2d::ui::LoadingBar*>(bar); loading && m.nCount > 0)
        loading->setPercent(static_cast<int>(static_cast<float>(value) / static_cast<float>(m.nCount) * 89.f + 11.f));
    }
  }

  // Must follow the choices above, because it overrides them: a mission that is not open yet shows
  // the "opens tomorrow" picture in place of its buttons and reward mark.
  if (m.nMissionSysState == kSysNotOpen) {
    MissionShowWidget(rewarded, false, kImgRewarded);
    MissionShowWidget(getReward, false, kBtnGetReward);
    MissionShowWidget(gotoBtn, false, kBtnGoto);
    MissionShowWidget(refresh, false, kBtnRefresh);
    MissionShowWidget(openTomorrow, true, kImgOpenTomorrow);
  }
  copyInfo(pRow);
  if (!m_bChanging) ContinuousVisible(getCtrl(kInfoCopy, pRow), false, kInfoCopy);
}

// ---- changing

void LMDayContinuousMissionPanel::onTouchBtnRefresh(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (ShowCursorForHover(type)) return;
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const MissionSysItem* current = getCurContinuousMission();
  if (!current) {
    MissionShowTimerTips(m_pRoot, MissionStringOf(kStrNoContinuousMission));
    return;
  }
  if (current->nMissionState >= kStateNotAward) {
    MissionShowTimerTips(m_pRoot, MissionStringOf(kStrCompletedNoNeedChange));
    return;
  }
  // Without progress the question is skipped, and the dialog's callback is called directly with
  // the id its OK would send. With progress of 1 or more the player is asked first.
  if (current->nMissionCurrProgress < 1) {
    onTouchBtnChange(kChangeDialogId, nullptr);
    return;
  }
  MissionShowChangeDialog(m_pRoot, this, dialogcallback(LMDayContinuousMissionPanel::onTouchBtnChange));
}

void LMDayContinuousMissionPanel::onTouchBtnChange(int nValue, cocos2d::ui::LMDialogBase*) {
  if (nValue != kChangeDialogId) return;
  LM_LOG(NOVA::LOG_DEBUG, kContinuousTag, "LMDayContinuousMissionPanel::onTouchBtnChange");
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  // A missing player record counts as zero beans. A balance equal to the fee is enough to go on.
  const int64_t beans = self ? self->m_n64Bean : 0;
  if (beans < static_cast<int64_t>(DataMission::GetInstancePtr()->ChangeThreeDayMissionFee)) {
    LM_LOG(NOVA::LOG_DEBUG, kContinuousTag, "LMDayContinuousMissionPanel::onTouchBtnChange bean not enough");
    MissionShowTimerTips(m_pRoot, MissionStringOf(kStrBeanNotEnough));
    return;
  }
  // The owner and the event must carry the same mission type, so change both together. The loading
  // display started below is ended by playChangeMissionAnimation.
  if (m_pOwner) m_pOwner->m_nChangeMissionType = 13;
  LMFramework::LMEventParamBase param;
  param.nParam1 = 13;
  LM_LOG(NOVA::LOG_DEBUG, kContinuousTag, "continuous mission touchChangeBtn missionType:%d", 13);
  startLoading();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CHANGE_MISSION_REQ, &param);
}

void LMDayContinuousMissionPanel::playChangeMissionAnimation() {
  // Comes before the early returns, so the loading display ends even if the animation or the row
  // cannot be found. In those cases m_bChanging stays false and updateUI keeps working normally.
  stopLoading();
  cocos2d::extension::ActionObject* action =
      cocos2d::extension::ActionManager::shareManager()->getActionByName(LMMissionPanel::kLayoutFile, kChangeAnimation);
  if (!action) return;
  const MissionSysItem* current = getCurContinuousMission();
  Widget* row = current ? getDayRow(current->nChainScheduleIndex + 1) : nullptr;
  if (!row) return;
  ContinuousVisible(getCtrl(kPic1, row), true, kPic1);
  ContinuousVisible(getCtrl(kPic2, row), true, kPic2);
  ContinuousVisible(getCtrl(kInfoCopy, row), true, kInfoCopy);
  // The action was read for the widgets of the layout, so its tracks have to be pointed at this
  // row before it plays.
  MissionBindActionToRow(action, row);
  action->play(this, actionobjecteventselector(LMDayContinuousMissionPanel::onChangeAnimationEvent));
  m_bChanging = true;
}

// Called with bNodeDone true as animation nodes finish, and with false for the end of the whole
// action. The first finished node switches the row to the new mission, the fourth adds the star
// effect, and the end restores the normal display.
void LMDayContinuousMissionPanel::onChangeAnimationEvent(cocos2d::extension::ActionObject*, cocos2d::CCNode*,
                                                         bool bNodeDone) {
  const MissionSysItem* current = getCurContinuousMission();
  if (!current) return;
  const MissionSysItem mission = *current;
  Widget* row = getDayRow(mission.nChainScheduleIndex + 1);
  if (bNodeDone) {
    ++m_nNodeCounter;
    if (m_nNodeCounter == 1) {
      updateMissionItem(row, mission);
    } else if (m_nNodeCounter == 4 && row) {
      if (CCSpriteCCB* star = CCSpriteCCB::createByCcbi("image/CCB/CCBEffect/xingguang_RenWu.ccbi")) {
        row->addChild(star);
        star->setPosition(cocos2d::CCPoint(235, 45));
        star->runAnimation("xingguang_RenWu", false, false, true);
      }
    }
    return;
  }
  // Has to be cleared before updateUI, which would otherwise return early and leave the rows
  // unpainted. The counter restarts so that the next animation again reacts to its nodes 1 and 4.
  m_bChanging = false;
  m_nNodeCounter = 0;
  if (row) {
    ContinuousVisible(getCtrl(kPic1, row), false, kPic1);
    ContinuousVisible(getCtrl(kPic2, row), false, kPic2);
    ContinuousVisible(getCtrl(kInfoCopy, row), false, kInfoCopy);
  }
  updateUI();
  // Looked up after updateUI, because that call has rebuilt the row content. The row itself is not
  // replaced, so its pointer still holds.
  Widget* info = row ? getCtrl(kInfo, row) : nullptr;
  Widget* gotoBtn = info ? getCtrl(kBtnGoto, info) : nullptr;
  if (gotoBtn && gotoBtn->isBright()) {
    if (CCSpriteCCB* sweep = CCSpriteCCB::createByCcbi("image/CCB/CCBEffect/saoguang_RenWu.ccbi")) {
      gotoBtn->addChild(sweep);
      sweep->setPosition(cocos2d::CCPoint(1, 3));
      sweep->setScaleX(1.1f);
      sweep->setScaleY(1.25f);
      sweep->runAnimation("saoguang_RenWu", false, false, true);
    }
  }
}

// ---- claiming

void LMDayContinuousMissionPanel::onTouchBtnGetReward(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // Claims the mission of the highest day, whichever row was touched. Unlike the next-day claim it
  // needs an owner and starts the loading display.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pOwner) return;
  const MissionSysItem* current = getCurContinuousMission();
  if (!current) return;
  const MissionSysItem mission = *current;
  // Recorded on the owner before the request goes out, so the mission being claimed is already
  // known there when an answer arrives.
  m_pOwner->m_curRewardMission = mission;
  startLoading();
  LM_LOG(NOVA::LOG_DEBUG, kContinuousTag, "continuous mission touchRewardBtn missionID:%d", mission.nMissionID);
  if (NLogic::CBehaviorMission* missions = MissionBehavior()) missions->reqGetMissionReward(mission.nMissionID);
}

// Also runs from within a repaint through updateMissionItem, with no touch behind it. It shows no
// loading display, and without an owner it still sends the request.
void LMDayContinuousMissionPanel::onTouchBtnNextDayMission(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_DEBUG, kContinuousTag, "onTouchBtnNextDayMission");
  const MissionSysItem* current = getCurContinuousMission();
  if (!current) return;
  const MissionSysItem mission = *current;
  if (m_pOwner) m_pOwner->m_curRewardMission = mission;
  if (NLogic::CBehaviorMission* missions = MissionBehavior()) missions->reqGetMissionReward(mission.nMissionID);
}
