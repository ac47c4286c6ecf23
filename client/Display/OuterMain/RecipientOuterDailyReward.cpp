// The daily-reward popup: the delayed state request, the once-a-day popup kept in the player's
// settings file, the window's build and release, and the events of its views.
#include "Display/OuterMain/RecipientOuterDailyReward.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorOuterDailyReward.h"
#include "GameLogic/Logic/LocalDataFile.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

// Asks for the daily-reward state shortly after the lobby is entered and opens the reward window
// on the first refresh of a day or on a button press. Events come in through onEvent and the
// subscriptions; they either request the popup or redraw the views that exist. onShow builds the
// window and its two views, and onHide retires them again. The day of the last opening lies in the
// player's settings file and decides whether a refresh opens the window. The view makers defined
// here start as null and have to be set before the first showing, as a view without a maker is
// left out.
cocos2d::CCObject* (*DailyRewardViewMakers::makeCalendar)(CDailyRewardData*) = nullptr;
cocos2d::CCObject* (*DailyRewardViewMakers::makeGetReward)(CDailyRewardData*) = nullptr;

namespace {

// Tells the receiver of the show-or-hide event which operating icon is meant.
const std::string kDailyRewardIconCommand = "llcustom@" + FAKE_URL_OP_DAILYREWARD_UI;

cocos2d::CCScheduler* DailyRewardScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// The player's own settings file, with the daily-reward unit; null without either. Its folder is
// made first: on a fresh installation it is missing, and the day would be kept nowhere.
LMConfigDataBase* DailyRewardUserFile() {
  NLogic::CBehaviorOuterDailyReward* unit = nullptr;
  if (!fetchLogicBehavior(&unit)) return nullptr;
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  // Without a player of our own the path is asked for with id 0.
  const std::string path = NLogic::LocalDataFilePath(self ? self->GetPlayerUin() : 0);
  std::error_code error;
  // The error_code form keeps a folder that cannot be made from throwing; the settings object is
  // handed back either way.
  if (!path.empty()) std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  return unit->getLocalConfigData();
}

}  // namespace

CRecipientOuterDailyReward::CRecipientOuterDailyReward() : LMPopupPanelBase(kPriority) {}

CRecipientOuterDailyReward::~CRecipientOuterDailyReward() {
  DailyRewardScheduler()->unscheduleAllForTarget(this);
  // releasePanel merely retires the views for the next frame, which this object will not see, so
  // releaseAll has to follow it.
  releasePanel();
  m_leftovers.releaseAll();
}

// Packs the server's date into one number: year 2000, month 3, day 7 gives 20000000 + 300 + 7 =
// 20000307. Month and day stay below 100, so a later date is always the larger number and two days
// can be compared with >=. Changing the player's own clock has no direct effect on it.
int CRecipientOuterDailyReward::todayKey() {
  const DateTime today = DateTime::fromSeconds(LMServersTime::getInstance()->calcCurServersTime());
  return today.m_nYear * 10000 + today.m_nMonth * 100 + today.m_nDay;
}

void CRecipientOuterDailyReward::registerEvents() {
  subscribeEvent(LM_EV_UTE_HIDE_DAILY_REWARD, this, &CRecipientOuterDailyReward::onHideDailyReward);
  subscribeEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, this, &CRecipientOuterDailyReward::onHideDailyReward);
  subscribeEvent(LM_EV_UTE_LOGIC_2_UI_DAILYREWARD_CONFIG_CHANGED, this,
                 &CRecipientOuterDailyReward::onDailyRewardConfigChanged);
  subscribeEvent(LM_EV_LGE_SHOW_ERROR, this, &CRecipientOuterDailyReward::onShowError);
}

// The request is put off by kRequestDelay instead of being sent during the entry itself.
void CRecipientOuterDailyReward::onEnter() {
  CRecipient::onEnter();
  DailyRewardScheduler()->scheduleSelector(schedule_selector(CRecipientOuterDailyReward::onRequestInfoTimer), this,
                                           kRequestDelay, false);
}

void CRecipientOuterDailyReward::onRequestInfoTimer(float) {
  // The scheduler repeats its timers, so the first tick takes itself off.
  DailyRewardScheduler()->unscheduleSelector(schedule_selector(CRecipientOuterDailyReward::onRequestInfoTimer), this);
  // The flag keeps a later onEnter from asking a second time. Without a provider it stays false,
  // so the next entry tries again.
  if (!m_pProvider || m_bInfoRequested) return;
  m_bInfoRequested = true;
  m_pProvider->sendEvent(LM_EV_UIE_DAILY_REWARD_INFO, nullptr);
}

void CRecipientOuterDailyReward::onExit() {
  closePanel();
  CRecipient::onExit();
}

// Also cancels a request still waiting for its delay, which would otherwise go out after the exit.
void CRecipientOuterDailyReward::closePanel() {
  hidePanel();
  DailyRewardScheduler()->unscheduleSelector(schedule_selector(CRecipientOuterDailyReward::onRequestInfoTimer), this);
}

// An id counts only together with its event type. The four events handled here return false, all
// others true.
bool CRecipientOuterDailyReward::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_DAILY_REFRESH) {
    onLogicRefreshDailyReward();
    return false;
  }
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_DAILY_GET) {
    onLogicGetDailyReward(pParam);
    return false;
  }
  if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_DESC) {
    onNotifyQuickDesc(pParam);
    return false;
  }
  if (nType == LM_EV_TP_UI_EVENT && nEventID == LM_EV_UIE_BTN_PRESS_DAILY_REWARD) {
    onPressDailyReward();
    return false;
  }
  return true;
}

// Without a settings file the day is not kept, and the caller goes on.
void CRecipientOuterDailyReward::writeOpenedDay(int nKey) {
  LMConfigDataBase* file = DailyRewardUserFile();
  if (!file) return;
  file->setOption(true);
  file->setIntValue(kSection, kOpenedKey, nKey, true);
}

// Decides whether the popup opens by itself. With 20000307 stored, a refresh on that day just
// redraws an open calendar; on the next day 20000308 is larger, so the window is requested and the
// new day written. A missing entry reads as 0 and therefore counts as not yet shown.
void CRecipientOuterDailyReward::onLogicRefreshDailyReward() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientOuterDailyReward::onLogicRefreshDailyReward");
  // Checked before the day, so a severely punished player gets neither popup nor day entry; the
  // event for the icon goes out with 0 instead.
  if (LMDataManager::GetInstancePtr()->isSelfSeverelyPunished()) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = 0;
    param.strParam1 = kDailyRewardIconCommand;
    sendLocalEvent(LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON, &param);
    LM_LOG(NOVA::LOG_EVENT, "GAME", "[CRecipientOuterDailyReward] DBAssistSvr::UPDATE_PUNISH_TYPE_FSB_MARK_4 ");
    return;
  }
  const int today = todayKey();
  LMConfigDataBase* file = DailyRewardUserFile();
  if (!file) return;
  file->setOption(true);
  // A later date (a clock set back) counts as shown too.
  if (file->getIntValue(kSection, kOpenedKey, false, 0) >= today) {
    if (IDailyRewardCalendar* calendar = getCalendar()) calendar->refresh();
    return;
  }
  requestShow();
  // onShow writes the day as well, but a requested popup may have to wait for its turn. Written
  // now, further refreshes in the meantime do not request it again.
  writeOpenedDay(today);
}

// Opens the window without looking at the stored day, and asks for the state anew whether or not
// the entry request was sent.
void CRecipientOuterDailyReward::onPressDailyReward() {
  if (m_pProvider) m_pProvider->sendEvent(LM_EV_UIE_DAILY_REWARD_INFO, nullptr);
  requestShow();
}

// The calendar is redrawn before the reward view gets the three numbers. With the window closed
// both getters give null and nothing is shown.
void CRecipientOuterDailyReward::onLogicGetDailyReward(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  if (IDailyRewardCalendar* calendar = getCalendar()) calendar->refresh();
  if (IDailyRewardGetReward* reward = getGetReward())
    reward->showReward(param->nParam1, param->nParam2, param->nParam3);
}

void CRecipientOuterDailyReward::onNotifyQuickDesc(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  CDailyRewardData* data = CDailyRewardData::getInstance();
  if (param && data) data->setPrompDesc(param->strParam1);
}

int CRecipientOuterDailyReward::onDailyRewardConfigChanged(int, LMFramework::LMEventParam*) {
  if (IDailyRewardCalendar* calendar = getCalendar()) calendar->refresh();
  return 0;
}

int CRecipientOuterDailyReward::onShowError(int, LMFramework::LMEventParam*) {
  // The calendar took its sign-in for done when it was asked; redrawn from the data it offers
  // the unsigned day again.
  if (IDailyRewardCalendar* calendar = getCalendar()) calendar->refresh();
  return 0;
}

// Serves both the hide request and the forced closing of dialogs.
int CRecipientOuterDailyReward::onHideDailyReward(int, LMFramework::LMEventParam*) {
  hidePanel();
  return 0;
}

// Runs when the popup's turn has come. The date is read once and used for both the day number and
// the key, so a midnight between two readings cannot make them differ.
void CRecipientOuterDailyReward::onShow() {
  const DateTime today = DateTime::fromSeconds(LMServersTime::getInstance()->calcCurServersTime());
  // Set before initPanel, because the views are made with this data object and the calendar is
  // shown from it.
  if (CDailyRewardData* data = CDailyRewardData::getInstance()) data->m_cToday = static_cast<uint8_t>(today.m_nDay);
  // A window opened by the button counts as today's showing too, so a later refresh does not open
  // it again.
  writeOpenedDay(today.m_nYear * 10000 + today.m_nMonth * 100 + today.m_nDay);
  initPanel();
  onResize();
  // Still null if the layout or the body could not be had.
  if (m_pRoot) {
    bringToFront(m_pRoot);
    m_pRoot->setVisible(true);
  }
  if (IDailyRewardCalendar* calendar = getCalendar()) calendar->show();
}

// Does nothing while a window exists. The root goes into the body before the views are made, as
// the calendar is initialised with a panel from inside it.
void CRecipientOuterDailyReward::initPanel() {
  if (m_pRoot || !m_pProvider) return;
  cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
  CWidgetCache* cache = CWidgetCache::getInstance();
  cocos2d::ui::Widget* root = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
  if (!root || !body) return;
  m_pRoot = root;
  addFullScreenWidget(m_pRoot);
  body->addChild(m_pRoot);
  m_pRoot->setVisible(true);
  CDailyRewardData* data = CDailyRewardData::getInstance();
  if (!m_pCalendar && DailyRewardViewMakers::makeCalendar) {
    m_pCalendar = DailyRewardViewMakers::makeCalendar(data);
    // The maker returns a plain CCObject; one that does not implement IDailyRewardMember is kept
    // but not initialised.
    if (auto* member = dynamic_cast<IDailyRewardMember*>(m_pCalendar))
      member->init(NDisplay::FindNamedWidget(m_pRoot, kCalendarPanel), m_pProvider, this);
  }
  if (!m_pGetReward && DailyRewardViewMakers::makeGetReward) {
    m_pGetReward = DailyRewardViewMakers::makeGetReward(data);
    // Gets null in place of a panel: no widget of this layout is handed to the reward view.
    if (auto* member = dynamic_cast<IDailyRewardMember*>(m_pGetReward)) member->init(nullptr, m_pProvider, this);
  }
}

// The calendar is hidden while its widgets are still in place, before everything is retired.
void CRecipientOuterDailyReward::onHide() {
  if (auto* member = dynamic_cast<IDailyRewardMember*>(m_pCalendar)) member->hide();
  releasePanel();
}

void CRecipientOuterDailyReward::releasePanel() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  // Let go on the next frame: a button of the window may be calling.
  m_leftovers.retire(m_pCalendar);
  m_leftovers.retire(m_pGetReward);
  // Cleared at once, although the views themselves live on until the next frame. Events arriving
  // in between find no view through the getters, and initPanel makes new ones for the next window.
  m_pCalendar = nullptr;
  m_pGetReward = nullptr;
  m_leftovers.retireRoot(this, m_pRoot);
}

// Null when there is no calendar or the made object lacks this interface; callers have to test it.
IDailyRewardCalendar* CRecipientOuterDailyReward::getCalendar() {
  return dynamic_cast<IDailyRewardCalendar*>(m_pCalendar);
}

IDailyRewardGetReward* CRecipientOuterDailyReward::getGetReward() {
  return dynamic_cast<IDailyRewardGetReward*>(m_pGetReward);
}

// Works just when the provider is itself a scene, and does nothing otherwise. Null names are
// turned into empty strings before they are passed on.
void CRecipientOuterDailyReward::playPanelAnimation(const char* szLayoutFile, const char* szAnimation) {
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider))
    scene->playUIAction(szLayoutFile ? szLayoutFile : "", szAnimation ? szAnimation : "");
}

void CRecipientOuterDailyReward::showRewardEffect(LMFramework::LMEventParamGetReward* pParam) {
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, pParam);
}

// Goes out through the global event manager, whereas showRewardEffect uses the recipient's local
// events.
void CRecipientOuterDailyReward::notifyQuickEnterGame() {
  if (CEventManager* events = CEventManager::GetInstancePtr())
    events->SendEvent(LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_ENTERGAME, nullptr);
}
