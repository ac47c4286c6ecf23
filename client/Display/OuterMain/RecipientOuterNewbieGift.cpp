// The newbie-gift popup: entry icon, the once-a-day popup, the window's build and release, and
// the claim's answer.
#include "Display/OuterMain/RecipientOuterNewbieGift.h"

#include <string>

#include "Data/Sub/DataManager.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/NewbieGiftViews.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace {

// Drives the lobby's gift from three sources: the gift unit's answers, the icon's click and the
// state kept in the local record unit. The refresh answer sets the entry icon and may ask for the
// window, while the claim answer updates the open window or closes it with a message. requestShow
// only asks for a turn; the window is built by initPanel when onInit or onShow runs. Hiding passes
// the root and both views to m_leftovers and clears the view pointers, so handlers test these
// pointers before use.
const std::string kNewbieGiftIconCommand = "llcustom@" + FAKE_URL_OP_NEWBIEGIFT_UI;

// Gives null when the record unit cannot be fetched, so callers test the result before reading the
// gift state.
NLogic::CBehaviorLocalRecord* NewbieGiftRecords() {
  NLogic::CBehaviorLocalRecord* records = nullptr;
  return fetchLogicBehavior(&records) ? records : nullptr;
}

// A missing parameter, or one of another type, gives -1 with *pHasParam false. The flag lets a
// caller tell that case from an answer that really carries -1.
int NewbieGiftResult(LMFramework::LMEventParam* pParam, bool* pHasParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  *pHasParam = param != nullptr;
  return param ? param->m_nResultID : -1;
}

}  // namespace

CRecipientOuterNewbieGift::CRecipientOuterNewbieGift() : LMPopupPanelBase(kPriority) {}

CRecipientOuterNewbieGift::~CRecipientOuterNewbieGift() {
  // releasePanel only hands the views and the root to m_leftovers, so releaseAll has to come
  // second to cover them too.
  releasePanel();
  m_leftovers.releaseAll();
}

// The icon starts switched off; onEnter or the refresh answer turns it on once the gift state is
// known.
void CRecipientOuterNewbieGift::setProvider(NDisplay::IProvider* pProvider) {
  CRecipient::init(pProvider);
  if (m_pProvider) updateEntryIcon(false);
}

void CRecipientOuterNewbieGift::registerEvents() {
  // These two UI events come by subscription. The gift unit's answers and the icon's click go
  // through onEvent instead.
  subscribeEvent(LM_EV_UI_NEWBIE_GIFT_CALENDAR_CCB_END, this, &CRecipientOuterNewbieGift::onCalendarEffectEnd);
  subscribeEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, this, &CRecipientOuterNewbieGift::onForceCloseDialog);
}

void CRecipientOuterNewbieGift::updateEntryIcon(bool bShow) {
  LMFramework::LMEventParamBase param;
  // The ban check applies only to showing: a punished player gets 0 even with bShow true, and
  // bShow false gives 0 for everyone.
  param.nParam1 = bShow && !LMDataManager::GetInstancePtr()->isSelfSeverelyPunished() ? 1 : 0;
  param.strParam1 = kNewbieGiftIconCommand;
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON, &param);
}

// Until a refresh has succeeded, an entry asks the gift unit and leaves the icon to its answer.
// Later entries set the icon straight from the stored state.
void CRecipientOuterNewbieGift::onEnter() {
  CRecipient::onEnter();
  NLogic::CBehaviorLocalRecord* records = NewbieGiftRecords();
  if (!m_pProvider || !records) return;
  const int state = records->getLocalRecordInt(kStateSection, kStateKey, 0, false);
  // A stored "over" needs no request. With no record the default 0 counts as not over, so the
  // first entry sends the request and returns here.
  if (state != kStateOver && !m_bRefreshed) {
    m_pProvider->sendEvent(LM_EV_UIE_NEWBIE_GIFT_INFO, nullptr);
    return;
  }
  // A state other than 1 or 2 leaves the icon as it is, unlike the refresh handler, which shows
  // the icon for every state but "over".
  if (state == kStateOver)
    updateEntryIcon(false);
  else if (state == kStateRunning)
    updateEntryIcon(true);
}

void CRecipientOuterNewbieGift::onExit() {
  hidePanel();
  CRecipient::onExit();
}

// Type and ID must both match. False marks the event as consumed here, true lets it travel on.
bool CRecipientOuterNewbieGift::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_NEWBIE_GIFT_REFRESH) {
    onLogicRefreshNewbieGift(pParam);
    return false;
  }
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_NEWBIE_GIFT_GET) {
    onLogicGetNewbieGift(pParam);
    return false;
  }
  if (nType == LM_EV_TP_UI_EVENT && nEventID == LM_EV_UIE_BTN_PRESS_NEWBIE_GIFT) {
    onPressNewbieGift();
    return false;
  }
  return true;
}

// After a release m_pCalendar is null, which counts as not showing.
bool CRecipientOuterNewbieGift::calendarShowing() const {
  return m_pCalendar && m_pCalendar->getPanel() && m_pCalendar->getPanel()->isVisible();
}

void CRecipientOuterNewbieGift::onLogicRefreshNewbieGift(LMFramework::LMEventParam* pParam) {
  bool hasParam = false;
  // A failed answer changes nothing and leaves m_bRefreshed false, so the next onEnter asks again
  // unless the stored state is already "over".
  if (NewbieGiftResult(pParam, &hasParam) != 0 || !hasParam) return;
  m_bRefreshed = true;
  NLogic::CBehaviorLocalRecord* records = NewbieGiftRecords();
  if (!records) return;
  const int state = records->getLocalRecordInt(kStateSection, kStateKey, 0, false);
  if (state == kStateOver) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOuterNewbieGift::onLogicRefreshNewbieGift:hideButton");
    updateEntryIcon(false);
    if (calendarShowing()) hidePanel();
  } else {
    LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOuterNewbieGift::onLogicRefreshNewbieGift:showButton");
    updateEntryIcon(true);
    // The day's first successful refresh may pop the window up; later ones only redraw a calendar
    // that exists. For example, the answer to the request sent by an icon click normally lands in
    // the second branch.
    if (!records->isRecordedToday(kPoppedToday, false)) {
      if (!calendarShowing()) {
        NLogic::IClientStatistic* statistic = nullptr;
        if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(kStatistic, kStatisticAutoPopup);
        requestShow();
      }
    } else if (m_pCalendar) {
      m_pCalendar->refresh();
    }
  }
  // Must stay below the isRecordedToday test: recorded earlier, the day would already count as
  // used and the automatic popup would not come. The day is recorded even when the gift is over.
  records->recordToday(kPoppedToday);
}

// The window is requested without waiting for the fresh data; the refresh answer redraws the
// calendar when it arrives.
void CRecipientOuterNewbieGift::onPressNewbieGift() {
  if (!m_pProvider) return;
  m_pProvider->sendEvent(LM_EV_UIE_NEWBIE_GIFT_INFO, nullptr);
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(kStatistic, kStatisticIconClick);
  requestShow();
}

void CRecipientOuterNewbieGift::onShow() {
  // onInit may have built the window already. Then this call only brings it to the front.
  initPanel();
  onResize();
  if (m_pCalendar) m_pCalendar->show();
}

void CRecipientOuterNewbieGift::initPanel() {
  if (m_pProvider && !m_pRoot) {
    cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
    CWidgetCache* cache = CWidgetCache::getInstance();
    m_pRoot = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
    if (m_pRoot && body) {
      addFullScreenWidget(m_pRoot);
      onResize();
      body->addChild(m_pRoot);
      m_pRoot->setVisible(true);
      // releasePanel clears both pointers, so a window built after a hide gets new views. Each
      // view receives this object as its way to close the popup, reach the other view and play
      // timelines.
      if (!m_pCalendar) m_pCalendar = new CNewbieGiftCalendar();
      if (!m_pGetReward) m_pGetReward = new CNewbieGiftGetReward();
      m_pCalendar->init(NDisplay::FindNamedWidget(m_pRoot, kCalendarPanel), m_pProvider, this);
      m_pGetReward->init(NDisplay::FindNamedWidget(m_pRoot, kRewardPanel), m_pProvider, this);
    } else {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[init]: root invalid! wgt=%d, body=%d", m_pRoot ? 1 : 0, body ? 1 : 0);
      // A root without a body to hold it is not kept.
      m_pRoot = nullptr;
    }
  }
  // Runs on every call, so a window that is already built also moves to the top.
  if (m_pRoot) bringToFront(m_pRoot);
}

void CRecipientOuterNewbieGift::onHide() {
  // Comes before the release because releasePanel sets m_pCalendar to null.
  if (m_pCalendar) m_pCalendar->hide();
  releasePanel();
}

void CRecipientOuterNewbieGift::releasePanel() {
  // Actions are addressed by the bare file name, as in playPanelAnimation; the path with folders
  // in kLayout is for loading the widget.
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  // Let go on the next frame: a button of the window may be calling.
  m_leftovers.retire(m_pCalendar);
  m_leftovers.retire(m_pGetReward);
  // Cleared at once although the views live on a little longer, so an event arriving in between
  // finds no view to call.
  m_pCalendar = nullptr;
  m_pGetReward = nullptr;
  m_leftovers.retireRoot(this, m_pRoot);
}

INewbieGiftCalendar* CRecipientOuterNewbieGift::getCalendar() { return m_pCalendar; }

INewbieGiftGetReward* CRecipientOuterNewbieGift::getGetReward() { return m_pGetReward; }

void CRecipientOuterNewbieGift::playPanelAnimation(const char* szName) {
  // Does nothing when the provider is not a scene. A null name is passed on as an empty string.
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider)) scene->playUIAction(kLayoutFile, szName ? szName : "");
}

void CRecipientOuterNewbieGift::showRewardEffect(LMFramework::LMEventParamGetReward* pParam) {
  if (!pParam) return;
  // Writes into the caller's parameter, replacing any source set before.
  pParam->nSourceID = this;
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, pParam);
}

// A successful claim keeps the window open, redraws the calendar and shows the reward. Any other
// answer, including one without a usable parameter, closes the window and reports the code.
void CRecipientOuterNewbieGift::onLogicGetNewbieGift(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOuterNewbieGift::onLogicGetNewbieGift");
  bool hasParam = false;
  const int result = NewbieGiftResult(pParam, &hasParam);
  if (hasParam && result == 0) {
    if (INewbieGiftCalendar* calendar = getCalendar()) calendar->refresh();
    if (INewbieGiftGetReward* reward = getGetReward()) reward->show();
    NLogic::CBehaviorLocalRecord* records = NewbieGiftRecords();
    if (!records) return;
    // The state can be "over" after this claim. Only the icon goes then; the window stays so that
    // the reward can be seen.
    if (records->getLocalRecordInt(kStateSection, kStateKey, 0, false) == kStateOver) {
      LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOuterNewbieGift::onLogicGetNewbieGift:hideButton");
      updateEntryIcon(false);
    }
    return;
  }
  // The calendar is handled before hidePanel, because hiding the popup leads to onHide, which
  // drops the view.
  if (m_pCalendar) {
    m_pCalendar->refresh();
    m_pCalendar->hide();
  }
  hidePanel();
  showClaimFailure(result);
}

// Code 206 gets its own text and the rest show their number: 7 gives "领取失败 (错误码7)", and an answer
// without a parameter shows -1. The dialog goes into body 5 while the gift window sits in body 3,
// so closing the window does not take the dialog along.
void CRecipientOuterNewbieGift::showClaimFailure(int nResult) {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kTipsBody) : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog = body && dialogs ? dialogs->createTipsDialog(body, 0, kTipsLayout) : nullptr;
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  const std::string text = nResult == kResultClaimedToday ? std::string("您今天已经领取过奖励了！")
                                                          : "领取失败 (错误码" + std::to_string(nResult) + ")";
  dialog->setTipsText(text, false);
  dialog->show();
}

int CRecipientOuterNewbieGift::onCalendarEffectEnd(int, LMFramework::LMEventParam*) {
  if (m_bPendingReward && m_pGetReward) m_pGetReward->show();
  return 0;
}

int CRecipientOuterNewbieGift::onForceCloseDialog(int, LMFramework::LMEventParam*) {
  closePanel();
  return 0;
}

void CRecipientOuterNewbieGift::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  auto* widget = dynamic_cast<cocos2d::CCString*>(pSender);
  auto* animation = dynamic_cast<cocos2d::CCString*>(pData);
  // The names arrive as CCString objects and other senders are ignored. An animation that ends
  // after the release finds m_pGetReward null and is dropped.
  if (m_pGetReward && widget && animation)
    m_pGetReward->onTitleAnimationEnd(widget->getCString(), animation->getCString());
}
