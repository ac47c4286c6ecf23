// The mission list tabs and the rows they share.
#include "Source/Panel/Mission/MissionListPanels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/ItemIconTexture.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/Panel/Mission/MissionPanel.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

using cocos2d::ui::Widget;

namespace {

constexpr const char* kMissionListTag = "GAME";
constexpr int kMissionTextBuffer = 50;

// Names of one list tab.
struct MissionListNames {
  // The holder is looked up from the root and the row template inside the holder. Both must be
  // found for the tab to have rows to clone.
  const char* holder;
  const char* rowTemplate;
  const char* listView;
  const char* className;
  // Sent as the last argument of the go-to click statistic, through gotoStatisticValue().
  int gotoValue;
};

// The kind is used directly as the index, so the rows must stand in the order of the Kind enum:
// daily, weekly, welfare, newbie. A new kind needs its row at the same position, because there is
// no range check.
const MissionListNames& MissionListNamesOf(LMMissionListPanel::Kind kind) {
  static const MissionListNames names[] = {
      {"Panel_meiribizuo_renwu", "Panel_meiribizuorenwu", "ListView_meiribizuo_renwu", "LMDailyMissionPanel", 1},
      {"Panel_weekly_renwu", "Panel_weekyzuorenwu", "ListView_weekly_renwu", "LMWeeklyMissionPanel", 1},
      {"Panel_welfare_renwu", "Panel_welfarerenwu", "ListView_welfare_renwu", "LMWelfareMissionPanel", 5},
      {"Panel_xinshou_renwu", "Panel_xinshourenwu", "ListView_xinshou_renwu", "LMNewBieMissionPanel", 0},
  };
  return names[kind];
}

// The description: a "%d" in it takes the target count when there is one.
std::string MissionDescText(const MissionSysItem& mission) {
  const std::string& desc = mission.strDesc;
  if (desc.find("%d") == std::string::npos || mission.nCount <= 0) return desc;
  return MissionFormatInt(desc, mission.nCount);
}

template <typename T>
T* MissionUnit() {
  // Stays null when the fetch fails, so callers test the result at the point of use instead of
  // keeping the pointer.
  T* unit = nullptr;
  return fetchLogicBehavior(&unit) ? unit : nullptr;
}

}  // namespace

void MissionShowWidget(Widget* pWidget, bool bOn, const char* szName) {
  if (!pWidget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
    return;
  }
  LMMissionSubPanel::setVisibleAndEnabled(pWidget, bOn);
}

NLogic::CBehaviorMission* MissionBehavior() { return MissionUnit<NLogic::CBehaviorMission>(); }

// For example "Win %d of %d, 50%%" with 3 gives "Win 3 of %d, 50%": the first conversion takes the
// value, the second stays as text, and the doubled percent sign becomes one.
std::string MissionFormatInt(const std::string& format, int nValue) {
  // The text comes from the configuration: only one integer conversion may take the value, and
  // any other conversion is printed as it stands, so no argument is read that was not given.
  std::string out;
  bool used = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    if (!used && i + 1 < format.size() && (format[i + 1] == 'd' || format[i + 1] == 'i')) {
      out += std::to_string(nValue);
      used = true;
      ++i;
      continue;
    }
    // Reached by a percent sign that ends the text, or one before a conversion that is not
    // replaced. Just the sign is added here; the character after it is copied by the next pass.
    out += c;
  }
  // The panel's text buffers hold 49 bytes.
  if (out.size() > kMissionTextBuffer - 1) out.resize(kMissionTextBuffer - 1);
  return out;
}

void MissionShowTimerTips(Widget* pOver, const std::string& text) {
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  if (!dialogs || !pOver) return;
  cocos2d::ui::LMTimerTipsDialog* dialog = dialogs->createTimerTipsDialog(pOver, "image/UI/Tips_1/Tips_3.json");
  if (!dialog) return;
  dialog->setTextLabelName("Label_wenzi_tips");
  dialog->setTipsText(text, false);
  dialog->setShowSeconds(2);
  dialog->show();
}

// ---- the shared sub-panel

LMMissionSubPanel::LMMissionSubPanel(LMMissionPanel* pOwner, Widget* pRoot, cocos2d::CCObject* pParent, int nValue)
    : LMUIController(pRoot, pParent, nValue), m_pOwner(pOwner), m_pRoot(pRoot) {}

// The spinner is stopped before it is deleted. The release balances the retain taken on the row
// template in the list tab's constructor, so a subclass that sets m_pItemTemplate must hold a
// reference of its own.
LMMissionSubPanel::~LMMissionSubPanel() {
  stopLoading();
  delete m_pLoadingSprite;
  m_pLoadingSprite = nullptr;
  if (m_pItemTemplate) m_pItemTemplate->release();
}

bool LMMissionSubPanel::show() {
  if (!m_pRoot) return false;
  if (m_pHolder) setVisibleAndEnabled(m_pHolder, true);
  return true;
}

bool LMMissionSubPanel::hide() {
  setVisibleAndEnabled(m_pHolder, false);
  return true;
}

// Ends the spinner that onTouchBtnGetReward started. The redraw reads the missions stored in this
// panel, so new states appear only if the stored list was replaced before this call.
void LMMissionSubPanel::onRewardRsp(int) {
  stopLoading();
  updateUI();
}

void LMMissionSubPanel::stopLoading() {
  if (m_pLoadingSprite) m_pLoadingSprite->stopOnWidget();
}

// The spinner is created at the first request and then reused until the destructor deletes it.
// Without a holder there is nothing to cover and it is not started.
void LMMissionSubPanel::startLoading() {
  if (!m_pLoadingSprite) m_pLoadingSprite = RegionLoadingSprite::create();
  if (m_pLoadingSprite && m_pHolder) m_pLoadingSprite->startOnWidget(m_pHolder, false, kLoadingScale);
}

void LMMissionSubPanel::setVisibleAndEnabled(Widget* pWidget, bool bOn) {
  if (!pWidget) return;
  pWidget->setVisible(bOn);
  pWidget->setEnabled(bOn);
}

// The list is hidden even when the layout has no empty-state panel. Of the two tip labels the
// first is shown and the second hidden.
void LMMissionSubPanel::showEmptyTips() {
  if (m_pListView) m_pListView->setVisible(false);
  if (!m_pEmptyPanel) return;
  setVisibleAndEnabled(m_pEmptyPanel, true);
  setVisibleAndEnabled(m_pLabTips01, true);
  setVisibleAndEnabled(m_pLabTips02, false);
}

// Leaves the list hidden too; updateMissionList() makes it visible again just before filling it.
void LMMissionSubPanel::hideEmptyTips() {
  if (m_pListView) m_pListView->setVisible(false);
  setVisibleAndEnabled(m_pEmptyPanel, false);
}

// Widgets are found by name inside the row, so each clone gets its own. One that the layout lacks
// stays null and its part of the row is passed over.
void LMMissionSubPanel::updateMissionItem(Widget* pRow, const MissionSysItem& m) {
  if (!pRow) return;
  Widget* icon = getCtrl(kImgRewardIcon, pRow);
  Widget* desc = getCtrl(kLabDesc, pRow);
  Widget* reward = getCtrl(kLabReward, pRow);
  Widget* getReward = getCtrl(kBtnGetReward, pRow);
  Widget* rewarded = getCtrl(kImgRewarded, pRow);
  Widget* gotoBtn = getCtrl(kBtnGoto, pRow);
  Widget* claimable = getCtrl(kImgClaimable, pRow);
  Widget* progress = getCtrl(kProgressPanel, pRow);
  Widget* bar = progress ? getCtrl(kProgressBar, progress) : nullptr;
  Widget* count = progress ? getCtrl(kProgressLabel, progress) : nullptr;
  // The lookups that depend on the tab give null elsewhere, which lets the state code below treat
  // the tabs alike.
  Widget* duobao = isWelfare() ? getCtrl(kBtnDuobao, pRow) : nullptr;
  Widget* finishedImg = hasTagAndFinished() ? getCtrl(kImgFinished, pRow) : nullptr;
  Widget* tag = hasTagAndFinished() ? getCtrl(kImgTag, pRow) : nullptr;

  if (icon) {
    icon->setVisible(true);
    icon->setTouchEnabled(true);
    // The icon carries an item id, while the buttons below carry the mission id. The touch
    // handlers read these back, so the two must not be mixed up.
    icon->setUserDataInt(static_cast<unsigned int>(m.nItemID));
    icon->addTouchEventListener(this, toucheventselector(LMMissionSubPanel::onTouchItemIcon));
  }
  if (getReward) getReward->setUserDataInt(static_cast<unsigned int>(m.nMissionID));
  NDisplay::BindTouch(this, getReward, toucheventselector(LMMissionSubPanel::onTouchBtnGetReward));
  if (gotoBtn) gotoBtn->setUserDataInt(static_cast<unsigned int>(m.nMissionID));
  NDisplay::BindTouch(this, gotoBtn, toucheventselector(LMMissionSubPanel::onTouchBtnGoto));
  if (duobao) {
    duobao->setUserDataInt(static_cast<unsigned int>(m.nMissionID));
    NDisplay::BindTouch(this, duobao, toucheventselector(LMMissionSubPanel::onTouchBtnDuobao));
  }
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(tag))
    image->loadTexture((std::string(kTagPrefix) + std::to_string(m.nMissionType) + ".png").c_str());

  // State decorations: exactly the widgets of the row's state are shown.
  const bool finished = hasTagAndFinished() && m.nMissionSysState == kSysStateOver;
  // The four states exclude each other, with finished tested first. On a newbie row, mission state
  // 4 with system state 5 counts as finished; on a daily row, where finished does not exist, the
  // same values count as rewarded.
  const bool canClaim = !finished && m.nMissionState == kStateNotAward;
  const bool isRewarded = !finished && m.nMissionState == kStateAward;
  const bool inProgress = !finished && !canClaim && !isRewarded;
  setVisibleAndEnabled(claimable, canClaim);
  setVisibleAndEnabled(getReward, canClaim);
  // A rewarded welfare row shows the duobao button in place of the rewarded stamp. In other tabs
  // duobao is null, and the next call does nothing.
  setVisibleAndEnabled(rewarded, isRewarded && !isWelfare());
  setVisibleAndEnabled(duobao, isRewarded);
  setVisibleAndEnabled(gotoBtn, inProgress);
  setVisibleAndEnabled(finishedImg, finished);

  // With 0 as the second argument the handler is asked whether the target is available, and a
  // result of 0 means yes; the click handler passes 1 instead. This has to follow the state
  // decorations, which also write the enabled flag. The bright flag is what onTouchBtnGoto checks
  // later.
  if (ILMFakeUrlHandler* urls = NDisplay::DisplayServices::fakeUrlHandler; urls && gotoBtn) {
    const bool available = urls->go(m.strPCGoto, 0) == 0;
    gotoBtn->setEnabled(available);
    gotoBtn->setBright(available);
  }

  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(desc)) label->setText(MissionDescText(m));
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(reward))
    label->setText(MissionFormatInt(m.strRewardDesc, m.nRewardValue));
  NDisplay::setItemIconTexture(icon, m.nItemID);

  if (progress) {
    setVisibleAndEnabled(progress, true);
    int value = m.nMissionCurrProgress;
    // Claimable, rewarded and finished rows show a full count whatever progress is stored, for
    // example "5/5" even if the current progress reads 0.
    if (m.nMissionState == kStateNotAward || m.nMissionState == kStateAward || finished) value = m.nCount;
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(count))
      label->setText(std::to_string(value) + "/" + std::to_string(m.nCount));
    if (value < 1) {
      setVisibleAndEnabled(bar, false);
    } else {
      setVisibleAndEnabled(bar, true);
      // A count of 0 or below leaves the bar as it is: there is no ratio to show.
      if (auto* loading = dynamic_cast<cocos2d::ui::LoadingBar*>(bar); loading && m.nCount > 0) {
        // The bar starts at 11 percent and the other 89 are shared out by progress. 3 of 10 gives
        // 0.3 * 89 + 11 = 37.7, cut to 37; 10 of 10 gives 100. Zero progress never gets here,
        // because the bar is hidden above.
        const float percent = static_cast<float>(value) / static_cast<float>(m.nCount) * 89.f + 11.f;
        loading->setPercent(static_cast<int>(percent));
      }
    }
  }
}

void LMMissionSubPanel::onTouchBtnGetReward(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* sender = dynamic_cast<Widget*>(pSender);
  if (!sender) return;
  const int id = static_cast<int>(sender->getUserDataInt());
  // The row holds just an id, so the mission is looked up afresh at the click. If it has gone from
  // the store, the click ends here, before the spinner starts.
  MissionSysItem* live = DataMission::GetInstancePtr()->getMissionByID(id);
  if (!live) return;
  // The owner gets the mission's values as they were at the time of the claim.
  if (m_pOwner) m_pOwner->m_curRewardMission = *live;
  // The id is taken out first so that the live pointer is not needed after the calls below.
  const int missionId = live->nMissionID;
  startLoading();
  if (auto* missions = MissionUnit<NLogic::CBehaviorMission>()) missions->reqGetMissionReward(missionId);
}

void LMMissionSubPanel::onTouchBtnGoto(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (logsGoto()) LM_LOG(NOVA::LOG_DEBUG, kMissionListTag, "onTouchBtnGoto");
  auto* sender = dynamic_cast<Widget*>(pSender);
  // A button that is not bright marks a target found unavailable when the row was filled, so the
  // click is dropped before the panel is closed.
  if (!sender || !sender->isBright()) return;
  const int id = static_cast<int>(sender->getUserDataInt());
  // The close event goes out before the target is opened. This object is still used afterwards, by
  // logsGoto() and gotoStatisticValue(), so handlers of the event must not delete it.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CLOSE_MISSION_PANEL, nullptr);
  if (const MissionSysItem* config = DataMission::GetInstancePtr()->getMissionConfig(id)) {
    const std::string command = config->strPCGoto;
    if (logsGoto()) LM_LOG(NOVA::LOG_DEBUG, kMissionListTag, "onTouchBtnGoto strPCGoto:%s", command.c_str());
    if (ILMFakeUrlHandler* urls = NDisplay::DisplayServices::fakeUrlHandler) urls->go(command, 1);
  }
  // The click is counted even when the mission has no configuration or its target did not open.
  if (auto* statistic = MissionUnit<NLogic::IClientStatisticInts>())
    statistic->oWrenClientStatistic_int_int(kWrenCommon, kWrenClickedMissionGoto, id, gotoStatisticValue());
}

// Reacts to hovering, not to clicks: entering the icon shows the tips for its item id, and leaving
// hides them.
void LMMissionSubPanel::onTouchItemIcon(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* sender = dynamic_cast<Widget*>(pSender);
  if (!sender) return;
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    const int item = static_cast<int>(sender->getUserDataInt());
    LM_LOG(NOVA::LOG_INFO, kMissionListTag, "%s itemID = %d", (std::string(className()) + "::onTouchItemIcon").c_str(),
           item);
    showItemTips(true, item);
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    showItemTips(false, 0);
  }
}

// Does nothing here. The button is bound just for welfare rows, and the welfare tab overrides
// this.
void LMMissionSubPanel::onTouchBtnDuobao(cocos2d::CCObject*, cocos2d::ui::TouchEventType) {}

void LMMissionSubPanel::showItemTips(bool bShow, int nItemID) {
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  if (!tips) return;
  if (!bShow) {
    tips->hideTips();
    return;
  }
  const ItemInfo* item = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(nItemID));
  // An unknown item leaves the tips as they are, neither filled nor shown.
  if (!item) return;
  DetailTipsInfo info;
  info.strTitle = item->m_sName;
  info.strDetail = item->m_sDescribe;
  info.fWidth = 200.f;
  tips->setTipsContent(info);
  tips->showTips(0);
}

// ---- the list tabs

LMMissionListPanel::LMMissionListPanel(Kind eKind, LMMissionPanel* pOwner, Widget* pRoot, cocos2d::CCObject* pParent,
                                       int nValue)
    : LMMissionSubPanel(pOwner, pRoot, pParent, nValue), m_eKind(eKind) {
  if (!pRoot) return;
  const MissionListNames& names = MissionListNamesOf(eKind);
  m_pHolder = getCtrl(names.holder);
  setVisibleAndEnabled(m_pHolder, false);
  m_pItemTemplate = m_pHolder ? getCtrl(names.rowTemplate, m_pHolder) : nullptr;
  if (m_pItemTemplate) {
    // Keeps the template alive for as long as the panel clones rows from it, independent of its
    // place in the widget tree. The destructor releases it.
    m_pItemTemplate->retain();
    setVisibleAndEnabled(m_pItemTemplate, false);
  }
  m_pListView = dynamic_cast<cocos2d::ui::CustomListView*>(getCtrl(names.listView));
  if (m_pListView) {
    m_pListView->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
    m_pListView->setGravity(cocos2d::ui::LISTVIEW_GRAVITY_LEFT);
    m_pListView->setThumbAndChannelSprite(cocos2d::CCSprite::create(kScrollThumb),
                                          cocos2d::CCSprite::create(kScrollChannel), 0, 0, 0.98f);
    m_pListView->setZOrder(1);
    m_pListView->setEnableAutoItemVisible(true);
    // pushBackDefaultItem() clones this model, so it must be set before the first row is added.
    if (m_pItemTemplate) m_pListView->setItemModel(m_pItemTemplate);
    m_pListView->removeAllItems();
  }
  if (m_pHolder) {
    m_pEmptyPanel = getCtrl(kEmptyPanel, m_pHolder);
    m_pLabTips01 = getCtrl(kTips01, m_pHolder);
    m_pLabTips02 = getCtrl(kTips02, m_pHolder);
  }
  // The tab starts in its empty state until updateUI() runs with missions.
  showEmptyTips();
}

const char* LMMissionListPanel::className() const { return MissionListNamesOf(m_eKind).className; }

int LMMissionListPanel::gotoStatisticValue() const { return MissionListNamesOf(m_eKind).gotoValue; }

// Takes a copy, which updateMissionList() may reorder without touching the caller's vector.
// Nothing is redrawn until updateUI() is called.
void LMMissionListPanel::setMissionData(const std::vector<MissionSysItem>& missions, const char* szLog) {
  LM_LOG(NOVA::LOG_DEBUG, kMissionListTag, "%s", szLog);
  m_vecMission = missions;
}

// The order of steps matters. onEmptyStateChanged() runs in both branches and lets a tab hide its
// extras, and afterMissionList() runs only after the rows are built. The newbie tab hides its
// validity label in the first and shows it again in the second.
void LMMissionListPanel::updateUI() {
  if (m_eKind == kWelfare || m_eKind == kNewBie) LM_LOG(NOVA::LOG_DEBUG, kMissionListTag, "updateUI");
  if (m_vecMission.empty()) {
    showEmptyTips();
    onEmptyStateChanged();
    return;
  }
  hideEmptyTips();
  onEmptyStateChanged();
  updateMissionList();
  afterMissionList();
}

void LMMissionListPanel::updateMissionList() {
  if (!m_pListView) return;
  m_pListView->setVisible(true);
  DataMission* store = DataMission::GetInstancePtr();
  switch (m_eKind) {
    case kDaily: sortMissionList(m_vecMission, store->vecDailyLoopMissionSort); break;
    case kWeekly: sortMissionList(m_vecMission, store->vecWeeklyMissionSort); break;
    case kWelfare:
      // The sort is a static function, but it runs only when the mission behaviour exists;
      // otherwise the given order stays.
      if (MissionUnit<NLogic::CBehaviorMission>()) NLogic::CBehaviorMission::sortMissionsByState(m_vecMission);
      break;
    // Newbie missions keep the order in which they were handed over.
    case kNewBie: break;
  }
  m_pListView->removeAllItems();
  // Daily and weekly tabs leave out missions whose state is 5 or higher, as isMissionShow()
  // decides. Welfare and newbie tabs list whatever they were given.
  const bool onlyShown = m_eKind == kDaily || m_eKind == kWeekly;
  for (const MissionSysItem& mission : m_vecMission) {
    if (onlyShown && !isMissionShow(mission)) continue;
    if (!m_pItemTemplate) break;
    m_pListView->pushBackDefaultItem();
    cocos2d::CCArray* items = m_pListView->getItems();
    // The new clone is the last item, so it is fetched by count minus one. If there is none the
    // row is null, and both calls below accept that.
    Widget* row = items && items->count() > 0 ? m_pListView->getItem(items->count() - 1) : nullptr;
    updateMissionItem(row, mission);
    // The template was hidden and disabled in the constructor, so the row cloned from it has to be
    // turned on.
    setVisibleAndEnabled(row, true);
    m_pListView->refreshView();
  }
}

// The group is taken by value because found missions are erased from it. With ids 1, 2, 5, 7 and
// the order 7, 9, 2, the output gains 7, 2, 1, 5: id 9 is not in the group and is skipped, and the
// rest follow in the order they had.
void LMMissionListPanel::sortByConfigOrder(std::vector<MissionSysItem>& out, std::vector<MissionSysItem> group,
                                           const std::vector<int32_t>& order) {
  for (int32_t id : order) {
    auto it = std::find_if(group.begin(), group.end(), [id](const MissionSysItem& m) { return m.nMissionID == id; });
    if (it == group.end()) continue;
    out.push_back(*it);
    // Erasing keeps a mission from being added again by the final insert. With duplicate ids, one
    // entry of the order moves just the first match.
    group.erase(it);
  }
  out.insert(out.end(), group.begin(), group.end());
}

// For example missions 1 (rewarded), 2 (claimable), 3 (in progress) and 4 (claimable) with the
// order 4, 1 become 4, 2, 3, 1. State comes first, and the configured order acts only within a
// group.
void LMMissionListPanel::sortMissionList(std::vector<MissionSysItem>& missions, const std::vector<int32_t>& order) {
  // Sorting by id first is what puts missions absent from the configured order in ascending id
  // order, since the grouping below and sortByConfigOrder() both preserve it.
  std::stable_sort(missions.begin(), missions.end(),
                   [](const MissionSysItem& a, const MissionSysItem& b) { return a.nMissionID < b.nMissionID; });
  std::vector<MissionSysItem> claimable, inProgress, rewarded;
  // Any state other than 3 or 4 lands in the in-progress group, including 5 and above; those are
  // filtered out later, when the rows are built.
  for (const MissionSysItem& m : missions) {
    if (m.nMissionState == kStateNotAward)
      claimable.push_back(m);
    else if (m.nMissionState == kStateAward)
      rewarded.push_back(m);
    else
      inProgress.push_back(m);
  }
  // The groups hold copies by now, so the vector can be emptied and refilled in place.
  missions.clear();
  sortByConfigOrder(missions, claimable, order);
  sortByConfigOrder(missions, inProgress, order);
  sortByConfigOrder(missions, rewarded, order);
}

void LMMissionListPanel::setListEdgeFade() {
  if (!m_pListView) return;
  m_pListView->setUpperTranslucentBorderPercent(0.98f);
  m_pListView->setButtomTranslucentBorderPercent(0.02f);
  m_pListView->setTranslucentBorderEnable(true);
  m_pListView->setTranslucentBorderDirty(true);
}

// ---- welfare

LMWelfareMissionPanel::LMWelfareMissionPanel(LMMissionPanel* pOwner, Widget* pRoot, cocos2d::CCObject* pParent,
                                             int nValue)
    : LMMissionListPanel(kWelfare, pOwner, pRoot, pParent, nValue) {
  // Without a root the base constructor returned early and there is no holder to search.
  if (!pRoot) return;
  NDisplay::BindChild(this, m_pHolder, kBtnToWelfare, toucheventselector(LMWelfareMissionPanel::onTouchBtnToWelfare));
}

// Does what the base version does and also counts the tab as shown, but just when there is a
// holder to show.
bool LMWelfareMissionPanel::show() {
  if (!m_pRoot) return false;
  if (m_pHolder) {
    setVisibleAndEnabled(m_pHolder, true);
    if (auto* statistic = MissionUnit<NLogic::IClientStatistic>())
      statistic->oWrenClientStatistic(kWrenMission, kWrenWelfarePanelShow);
  }
  return true;
}

// The click is counted before the target is tried, so it is recorded even if gotoWelfare() gives
// up.
void LMWelfareMissionPanel::onTouchBtnDuobao(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (auto* statistic = MissionUnit<NLogic::IClientStatistic>())
    statistic->oWrenClientStatistic(kWrenMission, kWrenClickToDuobao);
  gotoWelfare(kWrenEnterToDuobao);
}

void LMWelfareMissionPanel::onTouchBtnToWelfare(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (auto* statistic = MissionUnit<NLogic::IClientStatistic>())
    statistic->oWrenClientStatistic(kWrenMission, kWrenClickToWelfare);
  gotoWelfare(kWrenEnterFromTitleBtn);
}

// Both welfare buttons open the same target, which comes from the mission store and not from a
// row; nSubType only tells the statistic which button was used. Unlike onTouchBtnGoto, the target
// is opened first, and the panel closes and the entry is counted only when that returned 0.
void LMWelfareMissionPanel::gotoWelfare(int nSubType) {
  const std::string command = DataMission::GetInstancePtr()->getPCGoto();
  LM_LOG(NOVA::LOG_DEBUG, kMissionListTag, "onTouchBtnGoto strPCGoto:%s", command.c_str());
  ILMFakeUrlHandler* urls = NDisplay::DisplayServices::fakeUrlHandler;
  if (!urls || urls->go(command, 1) != 0) return;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CLOSE_MISSION_PANEL, nullptr);
  if (auto* statistic = MissionUnit<NLogic::IClientStatistic>())
    statistic->oWrenClientStatistic(kWrenWelfare, nSubType);
}

// ---- newbie

LMNewBieMissionPanel::LMNewBieMissionPanel(LMMissionPanel* pOwner, Widget* pRoot, cocos2d::CCObject* pParent,
                                           int nValue)
    : LMMissionListPanel(kNewBie, pOwner, pRoot, pParent, nValue) {
  if (!pRoot) return;
  m_pLabelValidTime = m_pHolder ? getCtrl(kLabValidTime, m_pHolder) : nullptr;
  // The base constructor does not call this hook, and the label was not known until the line
  // above, so the label is hidden here.
  onEmptyStateChanged();
}

// Hides the label whether or not there are missions. With missions, updateValidTime() decides
// afterwards whether to show it again.
void LMNewBieMissionPanel::onEmptyStateChanged() { setVisibleAndEnabled(m_pLabelValidTime, false); }

void LMNewBieMissionPanel::updateValidTime() {
  LM_LOG(NOVA::LOG_DEBUG, kMissionListTag, "updateValidTime");
  // The cast gives null both for a label that was not found and for a widget of another type.
  auto* label = dynamic_cast<cocos2d::ui::Label*>(m_pLabelValidTime);
  if (!label) {
    LM_LOG(NOVA::LOG_DEBUG, kMissionListTag, "m_pLabelValidTime is null");
    return;
  }
  setVisibleAndEnabled(label, true);
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  const std::string format = outer ? outer->getStringByID(kStrValidTime) : std::string();
  const uint64_t start = outer ? outer->m_un64RegisterTime : 0;
  const int days = DataMission::GetInstancePtr()->nNewBieValidDays;
  LM_LOG(NOVA::LOG_DEBUG, kMissionListTag, "un64StartTime:%llu, NewBieMissionValidDays:%d",
         static_cast<unsigned long long>(start), days);
  // Without a registration time or a positive number of days there is no period to print, so the
  // label that was just shown is hidden again.
  if (start == 0 || days <= 0) {
    setVisibleAndEnabled(label, false);
    return;
  }
  const DateTime from = DateTime::fromSeconds(static_cast<int64_t>(start));
  // The registration day counts as day one, hence the day taken off: 7 days from 1 March end on 7
  // March. The casts make the product 64-bit, since a plain int would overflow above 24855 days.
  int64_t end = static_cast<int64_t>(start) + static_cast<int64_t>(days) * 86400 - 86400;
  const int64_t now = DateTime::nowSeconds();
  // The later of the computed end and the present time is printed, so the second date is never
  // before today.
  if (now > end) end = now;
  const DateTime to = DateTime::fromSeconds(end);
  // The format is configuration: its integer conversions take the four numbers in turn.
  const int values[] = {from.m_nMonth, from.m_nDay, to.m_nMonth, to.m_nDay};
  std::string text;
  size_t next = 0;
  // With 1 March and 7 March, "%d.%d-%d.%d" becomes "3.1-3.7". The letter must directly follow the
  // percent sign, so "%02d" is copied as text and uses up no number.
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      const char c = format[i + 1];
      if (c == '%') {
        text += '%';
        ++i;
        continue;
      }
      // The bound on next protects the four-element array: a fifth conversion is printed as it
      // stands.
      if ((c == 'd' || c == 'i') && next < 4) {
        text += std::to_string(values[next++]);
        ++i;
        continue;
      }
    }
    text += format[i];
  }
  if (text.size() > 255) text.resize(255);
  label->setText(text);
}
