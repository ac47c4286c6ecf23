// The challenge tab and its help variant: stage rows, minute timer, change flow and animation.
#include "Source/Panel/Mission/ChallengeMissionPanels.h"

#include <algorithm>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/ItemIconTexture.h"
#include "Display/Controller/CursorController.h"
#include "Display/Controller/HoverCursor.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Panel/Mission/MissionPanel.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

using cocos2d::ui::Widget;

namespace {

// Builds the list of challenge stages and runs the claim and change requests for them. New mission
// data is stored and starts a countdown; the UI update then sorts it and clones one row per shown
// stage, or shows the empty state. One selection function decides which mission is current for the
// countdown, the buttons and the animated row, so these agree. After a change the new mission is
// revealed by an animation bound to the current row, and while it runs a flag holds back the
// rebuilding of the list, since that would remove the widgets being animated. The help variant
// shares all this but has no change button and adds a friend's head picture and web page.
constexpr const char* kChallengeTag = "GAME";
// "（完成" and "阶" in the GBK code page.
constexpr const char* kChallengeCompleteGbk = "\xA3\xA8\xCD\xEA\xB3\xC9";
constexpr const char* kChallengeStageGbk = "\xBD\xD7";
constexpr const char* kChallengeStarEffect = "image/CCB/CCBEffect/xingguang_RenWu.ccbi";
constexpr const char* kChallengeSweepEffect = "image/CCB/CCBEffect/saoguang_RenWu.ccbi";

void ChallengeSetText(Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

// Searches depth first and returns the first match below the parent. The parent itself is not
// tested, which is why MissionBindActionToRow compares the row separately. Children that are not
// widgets are skipped together with what lies under them.
Widget* WidgetByActionTag(Widget* pParent, int nTag) {
  if (!pParent) return nullptr;
  cocos2d::CCArray* children = pParent->getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i) {
    auto* child = dynamic_cast<Widget*>(children->objectAtIndex(i));
    if (!child) continue;
    if (child->getActionTag() == nTag) return child;
    if (Widget* found = WidgetByActionTag(child, nTag)) return found;
  }
  return nullptr;
}

}  // namespace

void MissionBindActionToRow(cocos2d::extension::ActionObject* pAction, Widget* pRow) {
  if (!pAction || !pRow) return;
  // The rows are clones, so the nodes of the layout's action have to be pointed at the widgets of
  // one particular row before it plays. They are matched by action tag, and a node without a match
  // keeps the object it had. The binding stays in the shared action, so it must be renewed before
  // each play.
  for (cocos2d::extension::ActionNode* node : pAction->getActionNodes()) {
    if (pRow->getActionTag() == node->getActionTag()) {
      node->setObject(pRow);
      continue;
    }
    if (Widget* widget = WidgetByActionTag(pRow, node->getActionTag())) node->setObject(widget);
  }
}

std::string MissionStringOf(int nId) {
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  // Without the outer game data the text is empty, so callers show a blank and need no check of
  // their own.
  return outer ? outer->getStringByID(static_cast<uint32_t>(nId)) : std::string();
}

void MissionShowChangeDialog(cocos2d::ui::Widget* pOver, cocos2d::CCObject* pTarget,
                             cocos2d::ui::SEL_DialogCallback callback) {
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog =
      dialogs ? dialogs->createTipsDialog(pOver, 1, LMChallengeMissionPanel::kChangeLayout) : nullptr;
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsTextEx(MissionStringOf(LMChallengeMissionPanel::kStrChangeDialog1),
                        MissionStringOf(LMChallengeMissionPanel::kStrChangeDialog2), false);
  // onTouchBtnChange acts only on this id, so the dialog and the handler have to use the same
  // constant.
  dialog->setDialogId(LMChallengeMissionPanel::kChangeDialogId);
  // Only one callback is given; the other slot stays null, so declining leads to no call into the
  // panel.
  dialog->setButtonCallbacks(pTarget, callback, nullptr);
  dialog->show();
}

// ---- shared

LMChallengeMissionPanelBase::LMChallengeMissionPanelBase(bool bHelp, LMMissionPanel* pOwner, Widget* pRoot,
                                                         cocos2d::CCObject* pParent, int nValue)
    : LMMissionSubPanel(pOwner, pRoot, pParent, nValue), m_bHelp(bHelp) {
  if (!pRoot) return;
  // The two variants run the same code on differently named widgets, and the flag picks the names
  // here.
  m_pHolder = getCtrl(bHelp ? LMChallengeMissionHelpPanel::kHolder : LMChallengeMissionPanel::kHolder);
  m_pItemTemplate = getCtrl(bHelp ? "Panel_haoyourenwu" : "Panel_tiaozhanrenwu");
  if (m_pItemTemplate) {
    // The panel keeps its own reference, because each rebuild of the list clones rows from this
    // template. It is hidden here and the clones are shown one by one.
    m_pItemTemplate->retain();
    setVisibleAndEnabled(m_pItemTemplate, false);
  }
  m_pListView =
      dynamic_cast<cocos2d::ui::CustomListView*>(getCtrl(bHelp ? "ListView_haoyou_renwu" : "ListView_tiaozhan_renwu"));
  if (m_pListView) {
    m_pListView->setThumbAndChannelSprite(cocos2d::CCSprite::create(kScrollThumb), nullptr, 0, 0, 0.98f);
    m_pListView->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
    m_pListView->setGravity(cocos2d::ui::LISTVIEW_GRAVITY_LEFT);
    m_pListView->setZOrder(1);
    m_pListView->setEnableAutoItemVisible(true);
    if (m_pItemTemplate) m_pListView->setItemModel(m_pItemTemplate);
    // Rows that came with the layout are cleared, so the list holds only what updateMissionList
    // puts in.
    m_pListView->removeAllItems();
  }
  // The empty state of this tab lies in its own holder: the other tabs have widgets of the
  // same names, and the first of those in the layout is not this tab's.
  if (m_pHolder) {
    m_pEmptyPanel = getCtrl(kEmptyPanel, m_pHolder);
    m_pLabTips01 = getCtrl(kTips01, m_pHolder);
    m_pLabTips02 = getCtrl(kTips02, m_pHolder);
  }
  // No missions are known yet at this point, so the tab starts in its empty state until updateUI
  // finds some.
  showEmptyTips();
}

LMChallengeMissionPanelBase::~LMChallengeMissionPanelBase() {
  // The run loop was given this object as the timer's receiver, so the timer has to end before the
  // object does.
  stopTimer();
  stopLoading();
}

void LMChallengeMissionPanelBase::setChallengeMissionData(const std::vector<MissionSysItem>& missions) {
  if (!m_bHelp) LM_LOG(NOVA::LOG_DEBUG, "Ver86", "LMChallengeMissionPanel::setChallengeMissionData");
  m_vecMission = missions;
  // Without a mission there is nothing to count down, and m_vecMission has already been replaced
  // at this point. The rows are not touched here; they follow with the next updateUI.
  const MissionSysItem* current = getCurChallengeMission();
  if (!current) return;
  m_nSecondsLeft = current->nLeftTime;
  NOVA::LMRunLoop* loop = NOVA::LMRunLoop::GetInstance();
  if (!loop) return;
  // Data can arrive again while a countdown is running. The old timer is removed first, otherwise
  // two would tick and only the newer id would be remembered.
  if (m_nTimerId != 0) loop->RemoveTimer(m_nTimerId);
  m_nTimerId = loop->AddTimer(kTimerMs, true, this);
}

// The result points into m_vecMission, so it must not be kept across new data or a sort. It is
// null only when there are no missions.
const MissionSysItem* LMChallengeMissionPanelBase::getCurChallengeMission() const {
  const MissionSysItem* current = nullptr;
  for (const MissionSysItem& m : m_vecMission) {
    // There is no break, so the last match wins if several qualify. The normal tab also counts a
    // mission in the kSysShareFriend state, the help variant does not.
    if (m.nMissionSysState == kSysAccepted || (!m_bHelp && m.nMissionSysState == kSysShareFriend)) current = &m;
  }
  if (current) return current;
  // With none running, the furthest stage stands in: of the schedule indexes 0, 1 and 2 the one
  // with 2 is returned. On equal indexes the earlier entry stays.
  for (const MissionSysItem& m : m_vecMission) {
    if (!current || m.nChainScheduleIndex > current->nChainScheduleIndex) current = &m;
  }
  return current;
}

void LMChallengeMissionPanelBase::OnTimer(uint32_t timerId, int64_t) {
  // Ticks of a timer that has since been replaced are ignored. The test for 0 covers the state
  // without a timer.
  if (timerId != m_nTimerId || m_nTimerId == 0) return;
  // The countdown is lowered by a fixed step per tick and not measured, so kSecondsPerTick has to
  // agree with kTimerMs.
  m_nSecondsLeft -= kSecondsPerTick;
  if (m_nSecondsLeft <= 0) {
    // When the time is up the missions are requested anew. The timer is stopped right after, so
    // the following ticks do not repeat the request; setChallengeMissionData starts the next
    // countdown.
    if (NLogic::CBehaviorMission* missions = MissionBehavior()) missions->requestMissionInfo(-1);
    stopTimer();
  }
  updateLeftTimeUI();
}

void LMChallengeMissionPanelBase::stopTimer() {
  if (!m_bHelp) LM_LOG(NOVA::LOG_DEBUG, kChallengeTag, "LMChallengeMissionPanel::stopTimer");
  NOVA::LMRunLoop::DropTimer(m_nTimerId);
}

void LMChallengeMissionPanelBase::updateLeftTimeUI() {
  if (!m_bHelp) LM_LOG(NOVA::LOG_DEBUG, kChallengeTag, "LMChallengeMissionPanel::updateLeftTimeUI");
}

void LMChallengeMissionPanelBase::updateUI() {
  if (!m_pHolder) return;
  if (m_vecMission.empty()) {
    showEmptyTips();
    return;
  }
  setVisibleAndEnabled(m_pEmptyPanel, false);
  // During the change animation the list is left alone, because updateMissionList would remove the
  // row the action is bound to. onChangeAnimationEvent clears the flag and calls updateUI again to
  // catch up.
  if (!m_bChanging) {
    m_bOpensTomorrow = false;
    updateMissionList();
  }
  afterUpdate();
}

void LMChallengeMissionPanelBase::updateMissionList() {
  if (!m_pListView) return;
  m_pListView->setVisible(true);
  // The order matters beyond looks: currentRow uses the schedule index as the list position, and
  // m_bOpensTomorrow is passed on from an earlier stage to the later ones. A stable sort keeps
  // equal indexes in the order they were received.
  std::stable_sort(m_vecMission.begin(), m_vecMission.end(), [](const MissionSysItem& a, const MissionSysItem& b) {
    return a.nChainScheduleIndex < b.nChainScheduleIndex;
  });
  m_pListView->removeAllItems();
  // The flag is built up while the rows are filled, so it has to start out false for each pass.
  m_bOpensTomorrow = false;
  for (const MissionSysItem& mission : m_vecMission) {
    if (!isMissionShow(mission) || !m_pItemTemplate) continue;
    Widget* row = m_pItemTemplate->clone();
    updateMissionItem(row, mission);
    setVisibleAndEnabled(row, true);
    m_pListView->pushBackCustomItem(row);
    m_pListView->refreshView();
  }
}

void LMChallengeMissionPanelBase::updateMissionItem(Widget* pRow, const MissionSysItem& m) {
  if (!pRow) return;
  Widget* stage = getCtrl(kImgStage, pRow);
  auto inStage = [&](const char* name) { return stage ? getCtrl(name, stage) : nullptr; };
  // While the change animation runs the overlays belong to it. updateMissionItem is also called in
  // the middle of that animation and must not hide them then.
  if (!m_bChanging) {
    MissionShowWidget(getCtrl(kOverlay1, pRow), false, kOverlay1);
    MissionShowWidget(getCtrl(kOverlay2, pRow), false, kOverlay2);
  }
  Widget* icon = getCtrl(kImgRewardIcon, pRow);
  if (icon) {
    icon->setVisible(true);
    icon->setTouchEnabled(true);
    // The item id travels with the widget, so the shared touch handler can tell which icon was
    // meant.
    icon->setUserDataInt(static_cast<unsigned int>(m.nItemID));
    icon->addTouchEventListener(this, toucheventselector(LMChallengeMissionPanelBase::onTouchItemIcon));
  }
  Widget* notOpen = inStage(kPanelNotOpen);
  Widget* notOpen1 = notOpen ? getCtrl(kLabNotOpen1, notOpen) : nullptr;
  Widget* notOpen2 = notOpen ? getCtrl(kLabNotOpen2, notOpen) : nullptr;
  Widget* notOpen3 = notOpen ? getCtrl(kLabNotOpen3, notOpen) : nullptr;
  // The not open widgets are hidden first and brought back further down only for a stage that
  // needs them.
  MissionShowWidget(notOpen, false, kPanelNotOpen);
  Widget* openSoon = inStage(kImgOpenSoon);
  Widget* openTomorrow = inStage(kImgOpenTomorrow);
  MissionShowWidget(openSoon, false, kImgOpenSoon);
  MissionShowWidget(openTomorrow, false, kImgOpenTomorrow);

  Widget* getReward = inStage(kBtnGetReward);
  Widget* gotoBtn = inStage(kBtnGoto);
  Widget* refresh = inStage(kBtnRefresh);
  for (Widget* button : {getReward, gotoBtn, refresh})
    if (button) button->setUserDataInt(static_cast<unsigned int>(m.nMissionID));
  if (!stage) LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
  NDisplay::BindTouch(this, getReward, toucheventselector(LMChallengeMissionPanelBase::onTouchBtnGetReward));
  NDisplay::BindTouch(this, gotoBtn, toucheventselector(LMChallengeMissionPanelBase::onTouchBtnGoto));
  // The refresh handler belongs to LMChallengeMissionPanel and is bound here from the base class.
  // That holds only because an object with m_bHelp false is such a panel; the help variant must
  // never bind it.
  if (m_bHelp)
    MissionShowWidget(refresh, false, kBtnRefresh);
  else
    NDisplay::BindTouch(this, refresh, toucheventselector(LMChallengeMissionPanel::onTouchBtnRefresh));

  ChallengeSetText(inStage(kLabFee),
                   std::to_string(DataMission::GetInstancePtr()->ChangeDailyMissionFee) + MissionStringOf(kStrFeeWord));
  // The schedule index starts at 0 and the medal names at 1, so index 2 shows the medal ending in
  // 3.
  const std::string medal = kMedalPrefix + std::to_string(m.nChainScheduleIndex + 1);
  MissionShowWidget(getCtrl(medal.c_str(), pRow), true, medal.c_str());

  Widget* claimable = getCtrl(kImgClaimable, pRow);
  Widget* rewarded = getCtrl(kImgRewarded, pRow);
  // A mission is claimable, already rewarded or, failing both, in progress. The claim button, the
  // rewarded picture and the goto button follow from this, so no two of them show together.
  const bool canClaim = m.nMissionState == kStateNotAward;
  const bool isRewarded = m.nMissionState == kStateAward;
  MissionShowWidget(claimable, canClaim, kImgClaimable);
  MissionShowWidget(getReward, canClaim, kBtnGetReward);
  MissionShowWidget(rewarded, isRewarded, kImgRewarded);
  const bool inProgress = !canClaim && !isRewarded;
  MissionShowWidget(refresh, inProgress && !m_bHelp, kBtnRefresh);
  MissionShowWidget(gotoBtn, inProgress, kBtnGoto);

  if (ILMFakeUrlHandler* urls = NDisplay::DisplayServices::fakeUrlHandler; urls && gotoBtn) {
    // A result of 0 enables the goto button, anything else disables and dims it.
    // onChangeAnimationEvent later reads the brightness to decide on the sweep effect. Without a
    // handler the button keeps its state.
    const bool available = urls->go(m.strPCGoto, 0) == 0;
    gotoBtn->setEnabled(available);
    gotoBtn->setBright(available);
  }

  // The count is only filled in when the text has a place for it and the count is positive;
  // otherwise the description is shown as received.
  const std::string desc =
      m.strDesc.find("%d") != std::string::npos && m.nCount > 0 ? MissionFormatInt(m.strDesc, m.nCount) : m.strDesc;
  ChallengeSetText(inStage(kLabDesc), desc);
  const std::string rewardText = MissionFormatInt(m.strRewardDesc, m.nRewardValue);
  Widget* rewardLabel = inStage(kLabReward);
  ChallengeSetText(rewardLabel, rewardText);
  NDisplay::setItemIconTexture(icon, m.nItemID);

  Widget* progress = inStage(kProgressPanel);
  if (progress) {
    MissionShowWidget(progress, true, kProgressPanel);
    // A finished mission shows its full count whatever progress was reported, for example 5/5.
    const int value = canClaim || isRewarded ? m.nCount : m.nMissionCurrProgress;
    ChallengeSetText(getCtrl(kProgressLabel, progress), std::to_string(value) + "/" + std::to_string(m.nCount));
    Widget* bar = getCtrl(kProgressBar, progress);
    // The bar is hidden below 1, since the formula underneath would still give 11 percent for a
    // value of 0.
    if (value < 1) {
      MissionShowWidget(bar, false, kProgressBar);
    } else {
      MissionShowWidget(bar, true, kProgressBar);
      // The bar runs from 11 to 100, so even small progress is visible: 3 of 10 gives 0.3 * 89 +
      // 11 = 37.7, cut to 37, and 10 of 10 gives 100. The check on nCount prevents a division by
      // zero.
      if (auto* loading = dynamic_cast<cocos2d::ui::LoadingBar*>(bar); loading && m.nCount > 0)
        loading->setPercent(static_cast<int>(static_cast<float>(value) / static_cast<float>(m.nCount) * 89.f + 11.f));
    }
  } else {
    MissionShowWidget(nullptr, true, kProgressPanel);
  }

  // This block must come after the general part, because it takes back the progress, reward and
  // button widgets that were switched on there.
  if (m.nMissionSysState == kSysNotOpen) {
    MissionShowWidget(progress, false, kProgressPanel);
    MissionShowWidget(rewardLabel, false, kLabReward);
    MissionShowWidget(claimable, false, kImgClaimable);
    MissionShowWidget(rewarded, false, kImgRewarded);
    MissionShowWidget(getReward, false, kBtnGetReward);
    MissionShowWidget(gotoBtn, false, kBtnGoto);
    MissionShowWidget(refresh, false, kBtnRefresh);
    MissionShowWidget(notOpen, true, kPanelNotOpen);
    if (m.nChainScheduleIndex > 0) {
      MissionShowWidget(notOpen1, true, kLabNotOpen1);
      MissionShowWidget(notOpen2, true, kLabNotOpen2);
      MissionShowWidget(notOpen3, true, kLabNotOpen3);
      ChallengeSetText(notOpen1, rewardText + StringUtil::gbkToUtf8(kChallengeCompleteGbk));
      // The index is used without adding 1, so it names the stage before this one: the stage with
      // index 2 carries medal 3 and refers to stage 2.
      ChallengeSetText(notOpen2, std::to_string(m.nChainScheduleIndex) + StringUtil::gbkToUtf8(kChallengeStageGbk));
      MissionShowWidget(m_bOpensTomorrow ? openTomorrow : openSoon, true,
                        m_bOpensTomorrow ? kImgOpenTomorrow : kImgOpenSoon);
    } else {
      ChallengeSetText(notOpen1, rewardText);
      MissionShowWidget(notOpen2, false, kLabNotOpen2);
      MissionShowWidget(notOpen3, false, kLabNotOpen3);
      MissionShowWidget(openTomorrow, true, kImgOpenTomorrow);
      // Only a first stage that is not open sets this. Later stages of the same pass that are not
      // open then show the kImgOpenTomorrow picture; if the first stage is open, they show
      // kImgOpenSoon.
      m_bOpensTomorrow = true;
    }
  }

  if (Widget* copy = getCtrl(kImgStageCopy, pRow); copy && stage) {
    // The copy receives clones of the finished stage widgets, so this has to stay behind all the
    // changes above. Old clones are removed first, as a row can be filled more than once.
    copy->removeAllChildren();
    cocos2d::CCArray* children = stage->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
      if (auto* child = dynamic_cast<Widget*>(children->objectAtIndex(i))) copy->addChild(child->clone());
  }
  if (stage) stage->setVisible(true);
}

void LMChallengeMissionPanelBase::onTouchBtnGetReward(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || m_vecMission.empty()) return;
  const MissionSysItem* current = getCurChallengeMission();
  if (!current) return;
  // Taken by value, because the pointer leads into m_vecMission and would not survive the arrival
  // of new missions. The owner gets the same copy before the request goes out.
  const MissionSysItem mission = *current;
  if (m_pOwner) m_pOwner->m_curRewardMission = mission;
  startLoading();
  LM_LOG(NOVA::LOG_DEBUG, kChallengeTag, "challeage mission touchRewardBtn missionID:%d", mission.nMissionID);
  if (NLogic::CBehaviorMission* missions = MissionBehavior()) missions->reqGetMissionReward(mission.nMissionID);
}

void LMChallengeMissionPanelBase::showNotice(int nStringId) {
  MissionShowTimerTips(m_pRoot, MissionStringOf(nStringId));
}

// ---- the normal tab

LMChallengeMissionPanel::LMChallengeMissionPanel(LMMissionPanel* pOwner, Widget* pRoot, cocos2d::CCObject* pParent,
                                                 int nValue)
    : LMChallengeMissionPanelBase(false, pOwner, pRoot, pParent, nValue) {
  if (pRoot) m_pStarPanel = getCtrl(kStarPanel);
}

LMChallengeMissionPanel::~LMChallengeMissionPanel() {
  LM_LOG(NOVA::LOG_DEBUG, kChallengeTag, "LMChallengeMissionPanel::~LMChallengeMissionPanel");
  // The shared action manager may still be playing the change animation with this panel as its
  // receiver.
  cocos2d::extension::ActionManager::shareManager()->stopActionsReportingTo(this);
}

void LMChallengeMissionPanel::onTouchBtnRefresh(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // Hover events only change the cursor and must not reach the checks below.
  if (ShowCursorForHover(type)) return;
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || m_vecMission.empty()) return;
  const MissionSysItem* current = getCurChallengeMission();
  if (!current) return;
  NLogic::CBehaviorMission* missions = MissionBehavior();
  if (!missions) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMChallengeMissionPanel::onTouchBtnChange CBehaviorMission:null");
    return;
  }
  // Only an accepted mission can be changed. A help request or an assist in progress is named as
  // the reason first, then a stage that is not open; in any other state the tap has no effect.
  if (current->nMissionSysState != kSysAccepted) {
    if (missions->getCurAskHelpInfo() || missions->getCurAssistInfo())
      showNotice(kStrHelpRefusesChange);
    else if (current->nMissionSysState == kSysNotOpen)
      showNotice(kStrOpenNextDayCanNotChange);
    return;
  }
  // The comparison relies on the numbering of the states: kStateNotAward and whatever lies above
  // it count as completed.
  if (current->nMissionState >= kStateNotAward) {
    showNotice(kStrCompletedNoNeedChange);
    return;
  }
  // With no progress made, the question is skipped and the handler is called as if the dialog had
  // been confirmed, which is why it gets the dialog's id. From a progress of 1 the player is asked
  // first.
  if (current->nMissionCurrProgress < 1) {
    onTouchBtnChange(kChangeDialogId, nullptr);
    return;
  }
  MissionShowChangeDialog(m_pRoot, this, dialogcallback(LMChallengeMissionPanel::onTouchBtnChange));
}

void LMChallengeMissionPanel::onTouchBtnChange(int nValue, cocos2d::ui::LMDialogBase*) {
  if (nValue != kChangeDialogId) return;
  LM_LOG(NOVA::LOG_DEBUG, kChallengeTag, "LMChallengeMissionPanel::onTouchBtnChange");
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  // Missing player data counts as no beans, so the request is refused and not sent unchecked.
  const int64_t beans = self ? self->m_n64Bean : 0;
  if (beans < kChangeBeans) {
    LM_LOG(NOVA::LOG_DEBUG, kChallengeTag, "LMChallengeMissionPanel::onTouchBtnChange bean not enough");
    showNotice(kStrBeanNotEnough);
    return;
  }
  // The owner remembers the same type that goes out with the event, so the two values have to be
  // changed together.
  if (m_pOwner) m_pOwner->m_nChangeMissionType = 12;
  LMFramework::LMEventParamBase param;
  param.nParam1 = 12;
  // The loading display starts only after the bean check, so a refusal does not leave it running.
  // playChangeMissionAnimation or the destructor ends it.
  startLoading();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CHANGE_MISSION_REQ, &param);
}

Widget* LMChallengeMissionPanel::currentRow() const {
  const MissionSysItem* current = getCurChallengeMission();
  if (!current || !m_pListView || current->nChainScheduleIndex < 0) return nullptr;
  cocos2d::CCArray* items = m_pListView->getItems();
  // The schedule index is taken as the position in the list. This fits as long as the rows are
  // sorted and start at 0 without gaps; an index beyond the list gives null.
  const auto index = static_cast<unsigned int>(current->nChainScheduleIndex);
  if (!items || index >= items->count()) return nullptr;
  return m_pListView->getItem(index);
}

void LMChallengeMissionPanel::playChangeMissionAnimation() {
  // This comes before the early returns, so the loading display also ends when there is no action
  // or row to animate.
  stopLoading();
  cocos2d::extension::ActionObject* action =
      cocos2d::extension::ActionManager::shareManager()->getActionByName(LMMissionPanel::kLayoutFile, kChangeAnimation);
  if (!action) return;
  Widget* row = currentRow();
  if (!row) return;
  // The overlays are needed only during the animation, so they are shown just before it starts and
  // hidden again in its final event.
  MissionShowWidget(getCtrl(kOverlay1, row), true, kOverlay1);
  MissionShowWidget(getCtrl(kOverlay2, row), true, kOverlay2);
  MissionBindActionToRow(action, row);
  action->play(this, actionobjecteventselector(LMChallengeMissionPanel::onChangeAnimationEvent));
  // Reached only once the action is really playing. If it were set on the early returns too, no
  // final event would clear it and the list would never be rebuilt.
  m_bChanging = true;
}

void LMChallengeMissionPanel::onChangeAnimationEvent(cocos2d::extension::ActionObject*, cocos2d::CCNode*,
                                                     bool bNodeDone) {
  // The event arrives once for each finished node, with bNodeDone true, and once more with false
  // for the end of the whole action. The counter turns the node events into fixed moments of the
  // animation.
  if (bNodeDone) {
    ++m_nNodeCounter;
    if (m_nNodeCounter == 1) {
      const MissionSysItem* current = getCurChallengeMission();
      // The first finished node is the moment to exchange the row's content. The new mission must
      // already be in m_vecMission by then, or the old one is drawn again.
      if (current) updateMissionItem(currentRow(), *current);
    } else if (m_nNodeCounter == 4) {
      Widget* row = currentRow();
      if (row && m_pStarPanel && m_pHolder) {
        // The row scrolls inside the list while the star panel is placed in the holder's
        // coordinates, so the row's origin goes through world space to get there.
        const cocos2d::CCPoint world = row->convertToWorldSpace(cocos2d::CCPointZero);
        m_pStarPanel->setPosition(m_pHolder->convertToNodeSpace(world));
        m_pStarPanel->setZOrder(100);
        if (CCSpriteCCB* star = CCSpriteCCB::createByCcbi(kChallengeStarEffect)) {
          m_pStarPanel->addChild(star, 100);
          star->setPosition(cocos2d::CCPoint(225, 50));
          star->runAnimation("xingguang_RenWu", false, false, true);
        }
      }
    }
    return;
  }
  // Both resets must come before updateUI: with the flag still set the list would not be rebuilt,
  // and a counter left over would shift the steps of the next animation.
  m_bChanging = false;
  m_nNodeCounter = 0;
  if (Widget* row = currentRow()) {
    MissionShowWidget(getCtrl(kOverlay1, row), false, kOverlay1);
    MissionShowWidget(getCtrl(kOverlay2, row), false, kOverlay2);
  }
  updateUI();
  // updateUI has replaced the rows, so the row is looked up again; the pointer used above may no
  // longer be valid.
  Widget* row = currentRow();
  Widget* stage = row ? getCtrl(kImgStage, row) : nullptr;
  Widget* gotoBtn = stage ? getCtrl(kBtnGoto, stage) : nullptr;
  // The sweep plays only on a goto button that updateMissionItem left bright, meaning its target
  // is available.
  if (gotoBtn && gotoBtn->isBright()) {
    if (CCSpriteCCB* sweep = CCSpriteCCB::createByCcbi(kChallengeSweepEffect)) {
      gotoBtn->addChild(sweep);
      sweep->setPosition(cocos2d::CCPoint(1, 3));
      sweep->setScaleX(1.1f);
      sweep->setScaleY(1.25f);
      sweep->runAnimation("saoguang_RenWu", false, false, true);
    }
  }
}

// ---- the help variant

LMChallengeMissionHelpPanel::LMChallengeMissionHelpPanel(LMMissionPanel* pOwner, Widget* pRoot,
                                                         cocos2d::CCObject* pParent, int nValue)
    : LMChallengeMissionPanelBase(true, pOwner, pRoot, pParent, nValue) {
  if (!pRoot) return;
  // The icon is looked up inside the holder of this tab, so a widget of the same name elsewhere in
  // the layout is not picked up.
  Widget* icon = m_pHolder ? getCtrl(kFriendIcon, m_pHolder) : nullptr;
  if (icon) {
    icon->setTouchEnabled(true);
    icon->addTouchEventListener(this, toucheventselector(LMChallengeMissionHelpPanel::onTouchFriendIcon));
  }
}

void LMChallengeMissionHelpPanel::afterUpdate() {
  NLogic::CBehaviorMission* missions = MissionBehavior();
  const MissionFriendEntry* help = missions ? missions->getCurAssistInfo() : nullptr;
  auto* head = dynamic_cast<cocos2d::ui::ImageView*>(m_pHolder ? getCtrl(kFriendHead, m_pHolder) : nullptr);
  // Without a current assist or a picture widget the head stays as it was.
  if (!help || !head) return;
  // The address comes from a fixed size field that need not end in a zero byte. Bounding the
  // length by the field size keeps the read inside it.
  const std::string url(help->szHeadUrl, strnlen(help->szHeadUrl, MissionFriendEntry::kHeadUrlSize));
  LM_LOG(NOVA::LOG_DEBUG, kChallengeTag, "[LMChallengeMissionHelpPanel]: Header strContent=%s", url.c_str());
  LMPlayerHeaderView::createWithUrl(head, help->dwFriendUin, url, kHeadMask, 0);
}

void LMChallengeMissionHelpPanel::onTouchFriendIcon(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  LMCursorController* cursor = LMCursorController::getInstance();
  // The arrow also returns when the press begins, not only when the pointer leaves the icon, so
  // the hand does not stay behind once the page opens.
  if (type == cocos2d::ui::TOUCH_EVENT_BEGAN || type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    if (cursor) cursor->showArrowCursor();
    return;
  }
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    if (cursor) cursor->showHandCursor();
    return;
  }
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || m_vecMission.empty()) return;
  NLogic::CBehaviorMission* missions = MissionBehavior();
  // Without the mission behavior the address is empty, and the check below then ends the tap
  // without opening anything.
  const std::string url = missions ? missions->getFriendMissionWebUrl(kWebSource) : std::string();
  ILMFakeUrlHandler* urls = NDisplay::DisplayServices::fakeUrlHandler;
  if (url.empty() || !urls) return;
  // The handler takes one string with its parts joined by "~": the operation after "llcustom@",
  // then the page, then the two numbers joined by "*".
  urls->go(std::string("llcustom@") + FAKE_URL_OP_URLIN + "~" + url + "~690*700", 1);
}
