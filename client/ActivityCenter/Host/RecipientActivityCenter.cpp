// The activity centre's entry panel: the popup that hosts the main UI, the hand-over of server
// replies to the activity-centre bus and the game services the activity centre asks for.
#include "ActivityCenter/Host/RecipientActivityCenter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/Common/ActivityCommon.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Host/SingActivityCenter.h"
#include "ActivityCenter/MainUI/LMActivityCenterMainUI.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "Data/Sub/ActivityCenterOpenCounter.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RemindWareData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorPictureNotice.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/SceneBase.h"
#include "engine-changes/MiniDownloader.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ProgramDir.h"
#include "sdk/DirUtil.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"

namespace {

// Stands between two event systems: the game's own events come in through the handlers set in
// registerEvents, and the activity centre's requests come in over its bus through those set in
// registerActivityEvents. Replies are checked, cut to their limits and sent on over the bus,
// mostly as records that live only for that send; requests are turned into game services. The
// provider supplies the root widget first, entering subscribes and starts the data collection, and
// the main UI exists only between onInit and onHide. The wanted activity and sub ids are kept from
// the open request until onInit selects the tab. Exit closes over the bus before it unsubscribes,
// so that order has to stay.
constexpr char kAcPanelTag[] = "GAME";

using cocos2d::ui::Widget;

ActivityCenterEventManager* Bus() { return ActivityCenterEventManager::getInstance(); }

// Passes the pointer on without taking ownership. Callers here hand over locals and temporaries,
// so a receiver that needs the data after its handler returns has to copy it.
void SendBus(int nEventId, void* pParam) { Bus()->sendEvent(nEventId, pParam); }

// The host interface as the game's implementation; one is made when none exists.
CSingActivityCenter* GameHost() {
  ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr();
  if (host == nullptr) return new CSingActivityCenter();
  // Null when the registered host is another implementation of the interface, so callers test the
  // result before using it.
  return dynamic_cast<CSingActivityCenter*>(host);
}

cocos2d::CCScheduler* EngineScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

}  // namespace

CRecipientActivityCenter::CRecipientActivityCenter() : LMPopupPanelBase(kPriority) {}

// Repeats the unscheduling and unsubscribing of onExit, so that a panel destroyed without leaving
// its scene leaves no callback to itself behind. The host is looked up directly and not through
// GameHost(), which would create one during teardown.
CRecipientActivityCenter::~CRecipientActivityCenter() {
  // Pending pictures were let go on exit: the downloader holds its callers, so a panel with
  // pending pictures would not be here.
  EngineScheduler()->unscheduleSelector(schedule_selector(CRecipientActivityCenter::delayClose), this);
  if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(this);
  // A host interface that still points here would call a destroyed panel.
  if (auto* host = dynamic_cast<CSingActivityCenter*>(ActivityCenterInterface::GetInstancePtr()))
    if (host->getPanel() == this) host->clearPanel();
  // Balances the retain taken in setProvider.
  if (m_pActivityCenterRoot != nullptr) m_pActivityCenterRoot->release();
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "CRecipientActivityCenter::~CRecipientActivityCenter()!");
}

// ---- Entering and leaving -------------------------------------------------------------------

void CRecipientActivityCenter::setProvider(NDisplay::IProvider* pProvider) {
  // The base is initialised first, also with a null provider. In that case no body is found, the
  // null member is logged and an earlier root stays as it was.
  NDisplay::CRecipient::init(pProvider);
  cocos2d::ui::Layout* body = pProvider != nullptr ? pProvider->getBody(kBody) : nullptr;
  Widget* root = body != nullptr ? NDisplay::FindNamedWidget(body, "Panel_ActivityMain") : nullptr;
  // The scene's own layout may already hold the panel. Only when it does not is the root built
  // from its layout file and attached to the body, so entering a body that has it adds no second
  // copy.
  if (root == nullptr && body != nullptr) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    root = cache != nullptr ? cache->createWidgetFromJsonFile(kRootLayout) : nullptr;
    if (root != nullptr) body->addChild(root);
  }
  if (root == nullptr) {
    NDisplay::LogNullMember("m_pActivityCenterRoot");
    return;
  }
  addFullScreenWidget(root);
  // Held while the panel lives: the scene's body may let it go first (the exit closes the panel
  // after the body went).
  if (root != m_pActivityCenterRoot) {
    // The new root is retained before the old one is released. The surrounding test skips both
    // when the same widget is found again, so the panel holds exactly one reference however often
    // the provider is set.
    root->retain();
    if (m_pActivityCenterRoot != nullptr) m_pActivityCenterRoot->release();
  }
  m_pActivityCenterRoot = root;
  // Stays hidden until onInit has a main UI to show in it.
  m_pActivityCenterRoot->setVisible(false);
}

// The host learns of the panel and the bus handlers are in place before collectData runs, because
// the collection can lead to requests that come back to this panel over the bus.
void CRecipientActivityCenter::onEnter() {
  NDisplay::CRecipient::onEnter();
  if (CSingActivityCenter* host = GameHost()) host->setPanel(this);
  registerActivityEvents();
  onResize();
  LMDataManager* data = LMDataManager::GetInstancePtr();
  LMOuterGameData* outer = data != nullptr ? data->getOuterGameData() : nullptr;
  // The flag is used up here: the first entry to the lobby after it was set collects as a login,
  // every later one as a return. Without the data manager or the outer data the entry counts as a
  // return.
  if (outer != nullptr && outer->m_bIsFristEnterOuterMain) {
    outer->m_bIsFristEnterOuterMain = false;
    collectData(true);
  } else {
    collectData(false);
  }
}

void CRecipientActivityCenter::onExit() {
  // Sent while the panel is still subscribed, so its own onActivityCenterClose runs and the normal
  // hiding takes place. After the unregisterEvent below, this close would no longer reach the
  // panel.
  SendBus(AC_EV_CLOSE_PANEL, nullptr);
  // The downloader holds the panel while a picture is pending: it goes with its scene.
  MiniDownloader::getInstance()->removeCallbacks(this);
  EngineScheduler()->unscheduleSelector(schedule_selector(CRecipientActivityCenter::delayClose), this);
  // Usually cleared already when the close above went through onHide. This covers the paths on
  // which the main UI is still attached, and the pointer is reset so that nothing uses it after
  // the removal.
  if (m_pMainUI != nullptr) {
    m_pMainUI->removeFromParent();
    m_pMainUI = nullptr;
  }
  // Closing the rules only hides their dialog, so it lives on between openings; this is where it
  // is taken down.
  if (m_pRuleDialog != nullptr) {
    m_pRuleDialog->removeFromParent();
    m_pRuleDialog = nullptr;
  }
  if (CSingActivityCenter* host = GameHost()) host->clearPanel();
  Bus()->unregisterEvent(this);
  NDisplay::CRecipient::onExit();
}

// Subscribes to the game's event system, as opposed to the activity centre's bus. These handlers
// take an event id and a parameter object and return 0 on every path, whether or not they used the
// event.
void CRecipientActivityCenter::registerEvents() {
  subscribeEvent(LM_EV_NTE_HALL_CUSTOM_CONFIG_RSP, this, &CRecipientActivityCenter::OnActivityCenterCfgRsp);
  subscribeEvent(LM_EV_UI_MISSION_STATUS_RSP_ACTIVITYCENTER, this,
                 &CRecipientActivityCenter::OnActivityMissionStatusRsp);
  subscribeEvent(LM_EV_UTE_REQ_ACTIVITY_CENTER, this, &CRecipientActivityCenter::onRequestActivityCenter);
  subscribeEvent(LM_EV_ACTIVITY_CENTER_RESPONSE_CGI, this, &CRecipientActivityCenter::onActivityCgiRsp);
  subscribeEvent(LM_EV_UI_REFRESH_ACTIVITY_CONFIG, this, &CRecipientActivityCenter::onNotifyActivityConfigChange);
  subscribeEvent(LM_EV_UI_ACTIVITY_MISSION_MAY_COMPLETE, this, &CRecipientActivityCenter::onActivityMissionMayComplete);
  subscribeEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, this, &CRecipientActivityCenter::onForceCloseDialog);
  subscribeEvent(LM_EV_UI_FETCH_ACT_EXCHANGE_INFO_RSP, this, &CRecipientActivityCenter::OnActivityFetchActExchangeInfo);
  subscribeEvent(LM_EV_UI_ACT_EXCHANGE, this, &CRecipientActivityCenter::OnActivityActExchange);
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "CRecipientActivityCenter::CRecipientActivityCenter()!");
}

// Subscribes to the activity centre's bus, whose handlers get a bare pointer. Each handler casts
// it to the type agreed for its event, so a sender that passes another type under the same id
// would be misread without any check.
void CRecipientActivityCenter::registerActivityEvents() {
  ActivityCenterEventManager* bus = Bus();
  // Subscribed once: the host may ask again while the panel is already subscribed.
  bus->unregisterEvent(this);
  bus->registerEvent(AC_EV_NOTIFICATION_OUT, this, &CRecipientActivityCenter::OnActivityNotificationOut);
  bus->registerEvent(AC_EV_GOTO_ACTIVITY_CENTER, this, &CRecipientActivityCenter::OnGotoActivityCenterOut);
  bus->registerEvent(AC_EV_CONFIG_DIGESTS_OUT, this, &CRecipientActivityCenter::OnActivityDownloadCfgOut);
  bus->registerEvent(AC_EV_SHOW_REWARD, this, &CRecipientActivityCenter::onActivityRewardShow);
  bus->registerEvent(AC_EV_DOWNLOAD_TEXTURE, this, &CRecipientActivityCenter::OnDownloadTexture);
  bus->registerEvent(AC_EV_PLAY_CLICK_SOUND, this, &CRecipientActivityCenter::onActivitySound);
  bus->registerEvent(AC_EV_CLOSE_PANEL, this, &CRecipientActivityCenter::onActivityCenterClose);
  bus->registerEvent(AC_EV_RED_DOT_COUNT, this, &CRecipientActivityCenter::onActivityRedDot);
  bus->registerEvent(AC_EV_ITEM_HOVER, this, &CRecipientActivityCenter::onActivityItemTips);
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "LMActivityCenterPanel::LMActivityCenterPanel");
}

// ---- Data collection ------------------------------------------------------------------------

bool CRecipientActivityCenter::isRecordedWithin(const std::string& key, int64_t seconds) {
  // The default of 0 stands for a key that was never recorded and gives false. With a last time of
  // 1000, a present time of 1050 and a window of 60, the difference of 50 is below 60 and the
  // result is true; at 1060 it is false.
  const int64_t last = NLogic::getLocalRecordInt64(key, NLogic::CBehaviorLocalRecord::kLastTimeKey, 0, false);
  return last != 0 && DateTime::nowSeconds() - last < seconds;
}

void CRecipientActivityCenter::collectData(bool bFromLogin) {
  bool requestCfg = bFromLogin;
  // Later entries exchange the configuration again only when none was asked for in the last
  // seconds and no answer came within the hour; else only the red dots are asked for.
  if (!bFromLogin)
    requestCfg =
        !isRecordedWithin(kRecordReq, kRequestWindowSeconds) && !isRecordedWithin(kRecordRsp, kAnswerWindowSeconds);
  // The refresh runs in either case; requestCfg only tells the manager whether the configuration
  // is to be exchanged as well.
  if (ActivityCenterManager* manager = ActivityCenterManager::getInstance()) manager->refresh(bFromLogin, requestCfg);
  NLogic::CBehaviorLocalRecord* records = nullptr;
  // The time of asking is stored even if no answer ever comes. That is what holds back a second
  // request on a quick re-entry, while the time of the answer is stored separately in
  // OnActivityCenterCfgRsp.
  if (requestCfg && fetchLogicBehavior(&records)) records->saveLastTime(kRecordReq, false);
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "LMActivityCenterDataChecker::collectData fromLogin:%s requestCfg:%s",
         bFromLogin ? "true" : "false", requestCfg ? "true" : "false");
}

// ---- Opening and closing --------------------------------------------------------------------

bool CRecipientActivityCenter::inGameScene() const {
  auto* provider = dynamic_cast<NDisplay::CProvider*>(m_pProvider);
  return provider != nullptr && std::strcmp(provider->getName(), "class LMGameScene") == 0;
}

// A null parameter leaves the ids of the previous request in place, and onInit then selects that
// tab again.
void CRecipientActivityCenter::storeOpenIds(const LMFramework::LMEventParamBase* param) {
  if (param == nullptr) return;
  m_nActivityID = param->nParam1;
  m_nSubID = param->nParam2;
}

// In the game scene the panel is shown directly. Elsewhere only the ids are stored here, and they
// wait for the next onInit.
int CRecipientActivityCenter::onRequestActivityCenter(int, LMFramework::LMEventParam* pParam) {
  storeOpenIds(dynamic_cast<LMFramework::LMEventParamBase*>(pParam));
  if (inGameScene()) onShow();
  return 0;
}

// During a game nothing is shown: the ids are kept and the manager is marked as coming from login.
// Otherwise the panel asks to be shown, which goes through the usual display path and not straight
// to onShow.
bool CRecipientActivityCenter::OnGotoActivityCenterOut(void* pParam) {
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "CRecipientActivityCenter::OnGotoActivityCenterOut");
  // The bus carries the open request's parameter by its own type.
  storeOpenIds(static_cast<const LMFramework::LMEventParamBase*>(pParam));
  LMDataManager* data = LMDataManager::GetInstancePtr();
  if (data != nullptr && data->m_bIsLogicInGame) {
    // Opened once the player is back in the lobby.
    if (ActivityCenterManager* manager = ActivityCenterManager::getInstance()) manager->setFromLogin(true);
  } else {
    requestShow();
  }
  return true;
}

void CRecipientActivityCenter::onShow() {
  onInit();
  // Clears the mark that OnGotoActivityCenterOut sets during a game, now that the opening has
  // happened.
  if (ActivityCenterManager* manager = ActivityCenterManager::getInstance()) manager->setFromLogin(false);
  LMActivityCenterOpenCounter& counter = LMActivityCenterOpenCounter::instance();
  // Only the opening that takes the counter from 0 to 1 is reported. The increment comes before
  // the test, so later openings are still counted but return here.
  if (++counter.nOpenCount != 1) return;
  LMDataManager* data = LMDataManager::GetInstancePtr();
  // The reported value is 2 when the first-open flag is set, whatever the game state; without it,
  // 1 while a game is running and 0 otherwise.
  const uint32_t value = counter.cFirstOpenFlag != 0 ? 2 : (data != nullptr && data->m_bIsLogicInGame ? 1 : 0);
  NLogic::IClientStatisticValues* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic_VecVal(kWrenOpen, kWrenOpenFirst, {value});
}

void CRecipientActivityCenter::playAnimation(const char* szAnimation) {
  // Only a provider that is a scene can play the layout's animations; with any other the call does
  // nothing.
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider)) scene->playUIAction(kRootLayoutFile, szAnimation);
}

// Builds the main UI if there is none, shows the panel and selects the requested tab. Calling it
// while the panel is open reuses the main UI, fills it again and moves to the tab of the latest
// request.
void CRecipientActivityCenter::onInit() {
  if (m_pMainUI == nullptr) {
    LMActivityCenterMainUI* ui = LMActivityCenterMainUI::create();
    if (ui != nullptr && m_pActivityCenterRoot != nullptr) {
      Widget* holder = NDisplay::FindNamedWidget(m_pActivityCenterRoot, "Img_ActivityMain");
      if (holder != nullptr) {
        holder->setVisible(true);
        holder->addChild(ui);
        ui->setPosition(cocos2d::CCPoint(kMainUiX, kMainUiY));
        // Stored only after it has been attached to its holder, so a non-null pointer means a main
        // UI that is in the widget tree. A missing holder leaves it null and leads to the delayed
        // close below.
        m_pMainUI = ui;
        // Sent once for each main UI made and matched by the notifyHide in onHide, which is
        // likewise tied to the main UI. Moving it out of this branch would unbalance the two when
        // onInit runs twice.
        notifyShow(kModalLevel, nullptr);
      } else {
        NDisplay::LogNullMember("Img_ActivityMain");
      }
    }
  }
  if (m_pMainUI != nullptr && m_pActivityCenterRoot != nullptr) {
    // The rule views are hidden again at each opening because the rule dialog outlives a close and
    // could otherwise still cover the main view.
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pActivityCenterRoot, "Img_ActivityMain"), true,
                         "Img_ActivityMain");
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pActivityCenterRoot, "Img_ActivityRule"), false,
                         "Img_ActivityRule");
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pActivityCenterRoot, "Pnl_Rule_Mask"), false, "Pnl_Rule_Mask");
    m_pActivityCenterRoot->setVisible(true);
    playAnimation(kShowAnimation);
    // Goes out before selectTab below, so the main UI has been asked to fill itself by the time a
    // tab is chosen.
    SendBus(AC_EV_FILL_MAIN_UI, nullptr);
  } else {
    // Without a main UI or a root there is nothing to show. The close is put off to the
    // scheduler's next pass, with no interval, repeat or delay, so that the panel is not hidden
    // from inside its own opening.
    EngineScheduler()->scheduleSelector(schedule_selector(CRecipientActivityCenter::delayClose), this, 0.f, 0, 0.f,
                                        false);
  }
  if (m_pMainUI != nullptr) m_pMainUI->selectTab(m_nActivityID, m_nSubID);
}

void CRecipientActivityCenter::delayClose(float) {
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "LMActivityCenterPanel::delayClose");
  EngineScheduler()->unscheduleSelector(schedule_selector(CRecipientActivityCenter::delayClose), this);
  hidePanel();
}

// Takes the main UI down and hides the root, but keeps the root and the rule dialog for the next
// opening. It may run when nothing is open: the notification is then skipped, while the player
// query at the end is still made.
void CRecipientActivityCenter::onHide() {
  if (m_pMainUI != nullptr) {
    // The close may come from a button of the main UI, still in its touch handler: the main UI
    // lives to the end of the frame.
    m_pMainUI->retain();
    // Together with the retain above this leaves the reference count unchanged and only moves the
    // last release to the autorelease pool. removeFromParent on its own could destroy the object
    // whose handler is still running.
    m_pMainUI->autorelease();
    m_pMainUI->removeFromParent();
    m_pMainUI = nullptr;
    notifyHide(kModalLevel, nullptr);
  }
  if (m_pActivityCenterRoot != nullptr) {
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pActivityCenterRoot, "Img_ActivityMain"), false,
                         "Img_ActivityMain");
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pActivityCenterRoot, "Img_ActivityRule"), false,
                         "Img_ActivityRule");
    m_pActivityCenterRoot->setVisible(false);
  } else {
    NDisplay::LogNullMember("m_pActivityCenterRoot");
  }
  NLogic::IPlayerInfoEvents* player = nullptr;
  if (fetchLogicBehavior(&player)) player->QueryInfoBitFlag(kQueryAfterHide);
}

// Mirrors the opening: in the game scene the panel was shown by a direct onShow and is hidden by a
// direct onHide, elsewhere it goes through hidePanel.
void CRecipientActivityCenter::closeNow() {
  if (inGameScene())
    onHide();
  else
    hidePanel();
}

bool CRecipientActivityCenter::onActivityCenterClose(void*) {
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "LMActivityCenterPanel::onActivityCenterClose");
  closeNow();
  return true;
}

int CRecipientActivityCenter::onForceCloseDialog(int, LMFramework::LMEventParam*) {
  closeNow();
  return 0;
}

// ---- Notifications for the game -------------------------------------------------------------

std::string CRecipientActivityCenter::getUrlCommandName(const std::string& text) {
  static const std::string kPrefix = "llcustom@";
  const size_t at = text.find(kPrefix);
  if (text.empty() || at == std::string::npos) return std::string();
  const size_t from = at + kPrefix.size();
  const size_t end = text.find('~', from);
  return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The tip is attached to the provider's widget and not to the panel's root, so it can be shown
// while the panel is hidden. Without that widget or the dialog manager the text is dropped
// silently.
void CRecipientActivityCenter::showTip(const std::string& text) {
  Widget* root = m_pProvider != nullptr ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  if (root == nullptr || dialogs == nullptr) return;
  cocos2d::ui::LMTimerTipsDialog* dialog = dialogs->createTimerTipsDialog(root, kTipsLayout);
  if (dialog == nullptr) return;
  dialog->setTextLabelName(kTipsLabel);
  dialog->setTipsText(text, false);
  dialog->setShowSeconds(kTipSeconds);
  dialog->show();
}

bool CRecipientActivityCenter::OnActivityNotificationOut(void* pParam) {
  auto* para = static_cast<ActivityEventPara*>(pParam);
  if (para == nullptr) return true;
  // An in-app command may carry session values in its address: they never reach the log.
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag,
         "CRecipientActivityCenter::OnActivityNotificationOut pActivityPara->m_nIntValue:%d "
         "pActivityPara->m_strValue:%s",
         para->m_nIntValue, NOVA::MaskSecretValues(para->m_strValue).c_str());
  switch (para->m_nIntValue) {
    case kNoticeTip: showTip(para->m_strValue); break;
    case kNoticeUrl: {
      // A value of "0" stands for no address: the panel stays open and no command is run.
      if (para->m_strValue == "0") break;
      // Taken before the close: the record belongs to the sender, which the close may let go.
      const std::string command = para->m_strValue;
      // Every command but "urlin" closes the panel before it runs, and so does a text without the
      // prefix, whose name is empty. The close has to come first, since the command may lead the
      // player elsewhere.
      if (getUrlCommandName(command) != "urlin") SendBus(AC_EV_CLOSE_PANEL, nullptr);
      ILMFakeUrlHandler* commands = NDisplay::DisplayServices::fakeUrlHandler;
      if (commands != nullptr)
        commands->go(command, 1);
      else
        LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientActivityCenter::OnActivityNotificationOut no URL handler");
      break;
    }
    case kNoticeRule: {
      // The dialog is built at the first request and reused afterwards; later requests only show
      // it and change its text. A failed build leaves the pointer null, so the next request tries
      // again.
      if (m_pRuleDialog == nullptr && m_pActivityCenterRoot != nullptr) {
        Widget* holder = NDisplay::FindNamedWidget(m_pActivityCenterRoot, "Img_ActivityRule");
        CWidgetCache* cache = CWidgetCache::getInstance();
        Widget* dialog = cache != nullptr && holder != nullptr ? cache->createWidgetFromJsonFile(kRuleLayout) : nullptr;
        if (dialog != nullptr) {
          holder->addChild(dialog);
          m_pRuleDialog = dialog;
          // Needs m_pRuleDialog to be set already, because it looks up the list inside that
          // dialog.
          setupRuleList();
          const cocos2d::CCSize size = dialog->getSize();
          const cocos2d::CCPoint at = dialog->getPosition();
          // Moves the dialog by half its size to the left and down, from its layout position. At
          // (0, 0) with a size of 600 by 400 it ends at (-300, -200), so its middle lies where its
          // lower left corner was.
          dialog->setPosition(cocos2d::CCPoint(at.x - size.width / 2, at.y - size.height / 2));
          NDisplay::BindChild(this, dialog, "Button_Close", toucheventselector(CRecipientActivityCenter::onRuleClose));
        }
      }
      if (m_pActivityCenterRoot != nullptr) {
        NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pActivityCenterRoot, "Img_ActivityRule"), true,
                             "Img_ActivityRule");
        NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pActivityCenterRoot, "Pnl_Rule_Mask"), true, "Pnl_Rule_Mask");
      }
      // Set on each request, since the one dialog serves the rules of different activities.
      setRuleText(para->m_strValue);
      if (m_pRuleDialog != nullptr) playAnimation(kRuleAnimation);
      break;
    }
    default: break;
  }
  return true;
}

// Runs once for each dialog built. Running it again on the same list would widen the list a second
// time.
void CRecipientActivityCenter::setupRuleList() {
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(NDisplay::FindNamedWidget(m_pRuleDialog, "ListView_Content"));
  if (list == nullptr) {
    NDisplay::LogNullMember("ListView_Content");
    return;
  }
  list->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  list->setGravity(cocos2d::ui::LISTVIEW_GRAVITY_LEFT);
  cocos2d::CCSprite* thumb = cocos2d::CCSprite::create(kScrollThumb);
  cocos2d::CCSprite* channel = cocos2d::CCSprite::create(kScrollChannel);
  if (channel != nullptr) {
    const cocos2d::CCSize size = list->getSize();
    // The list grows by the width of the scroll channel to make room for the bar: 500 wide with a
    // channel of 10 becomes 510. If the channel picture fails to load, the width stays.
    list->setSize(cocos2d::CCSize(size.width + channel->getContentSize().width, size.height));
  }
  list->setThumbAndChannelSprite(thumb, channel, 0, 0, 1.0f);
}

void CRecipientActivityCenter::setRuleText(const std::string& text) {
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(NDisplay::FindNamedWidget(m_pRuleDialog, "ListView_Content"));
  auto* label = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(m_pRuleDialog, "Label_Rule"));
  if (label == nullptr) {
    NDisplay::LogNullMember("Label_Rule");
    return;
  }
  // A height of 0 leaves the label's height open, so the text wraps at the given width and grows
  // downwards as far as it needs.
  label->setTextAreaSize(cocos2d::CCSize(list != nullptr ? list->getSize().width : label->getSize().width, 0));
  label->setText(text);
  // The label's height has changed with the text, so the list has to lay out its content again for
  // the scroll range to fit.
  if (list != nullptr) list->refreshView();
}

// Only hides the rule view and its mask, and leaves the dialog built for the next request.
void CRecipientActivityCenter::onRuleClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || m_pActivityCenterRoot == nullptr) return;
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pActivityCenterRoot, "Img_ActivityRule"), false, "Img_ActivityRule");
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pActivityCenterRoot, "Pnl_Rule_Mask"), false, "Pnl_Rule_Mask");
}

// ---- Server replies handed on to the activity centre -----------------------------------------

int CRecipientActivityCenter::OnActivityCenterCfgRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const auto* rsp =
      param != nullptr ? static_cast<const CustomizeConfigMsgPara::CRspGroupCustomizedConfig*>(param->pParam) : nullptr;
  // Answers for other configuration groups arrive under the same event and are left to their own
  // receivers.
  if (rsp == nullptr || rsp->iRspGroupID != kConfigGroup) return 0;
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "CRecipientActivityCenter::OnActivityCenterCfgRsp RspGroupConfigNum:%d",
         static_cast<int>(rsp->nRspGroupConfigNum));
  ActivityConfigAnswer answer;
  // The count comes from the server and is held within the record's array before it is used as a
  // loop bound.
  const int count = std::clamp<int>(rsp->nRspGroupConfigNum, 0, kMaxConfigs);
  for (int i = 0; i < count; ++i) {
    const CustomizeConfigMsgPara::GroupRspConfigInfo& config = rsp->astRspGroupConfigInfo[i];
    // A result of 1 gives no entry at all, 0 gives an entry with data, and any other value gives
    // an entry without data. Results of 0, 1 and 2 therefore produce two entries, of which only
    // the first has bHasData set.
    if (config.iRet == 1) continue;
    ActivityConfigAnswerEntry entry;
    entry.nConfigId = config.iID;
    entry.bHasData = config.iRet == 0;
    if (entry.bHasData) {
      // The length is the server's: never beyond the record's buffer.
      entry.nLength = std::clamp<int32_t>(config.iCfgLen, 0, kMaxCfgBytes);
      // Points into the server's record without copying, so the entry is valid only while this
      // event is being handled.
      entry.pData = reinterpret_cast<const char*>(config.szCfg);
    }
    answer.entries.push_back(entry);
  }
  SendBus(AC_EV_CONFIG_LIST_IN, &answer);
  NLogic::CBehaviorLocalRecord* records = nullptr;
  // Recorded whatever the single entries contained. From now on collectData skips the exchange on
  // ordinary entries until the answer window has passed; a login or a change notice ignores the
  // window.
  if (fetchLogicBehavior(&records)) records->saveLastTime(kRecordRsp, false);
  return 0;
}

int CRecipientActivityCenter::onActivityCgiRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param == nullptr) return 0;
  // Bodies longer than the limit are cut, not refused. The local copy also has to outlive the
  // send, because the response points into it.
  const std::string body = param->strParam1.substr(0, kMaxCgiBody);
  ActivityCgiResponse response;
  response.data = body.data();
  response.length = static_cast<int32_t>(body.size());
  response.nErrorCode = param->m_nResultID;
  response.nResponseIndex = param->nParam1;
  response.uRequestId = param->unParam1;
  SendBus(AC_EV_CGI_RESPONSE_IN, &response);
  return 0;
}

int CRecipientActivityCenter::OnActivityMissionStatusRsp(int, LMFramework::LMEventParam* pParam) {
  if (pParam == nullptr || pParam->m_nResultID != 0) return 0;
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "CRecipientActivityCenter::OnActivityMissionStatusRsp");
  // The event itself only says that the status has arrived; the data is read from the mission
  // store, and the bus receives a pointer to that live record, not a copy.
  if (DataMission* missions = DataMission::GetInstancePtr())
    SendBus(AC_EV_MISSION_STATUS_IN, &missions->m_stMissionStatus);
  return 0;
}

int CRecipientActivityCenter::OnActivityFetchActExchangeInfo(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "CRecipientActivityCenter::OnActivityFetchActExchangeInfo");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const auto* rsp = param != nullptr
                        ? static_cast<const ItemExchangeMsgPara::CFetchActivityItemExchangeInfoRsp*>(param->pParam)
                        : nullptr;
  // A missing or failed answer is dropped without a tip and without a word to the activity centre,
  // unlike the exchange answer below.
  if (rsp == nullptr || rsp->nResultID != 0) return 0;
  // The bus takes a writable pointer, so the receivers get a copy of their own and cannot alter
  // the event's record. It is freed when this handler returns.
  auto copy = std::make_unique<ItemExchangeMsgPara::CFetchActivityItemExchangeInfoRsp>(*rsp);
  SendBus(AC_EV_EXCHANGE_INFO, copy.get());
  return 0;
}

int CRecipientActivityCenter::OnActivityActExchange(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "CRecipientActivityCenter::OnActivityActExchange");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const auto* rsp =
      param != nullptr ? static_cast<const ItemExchangeMsgPara::CActivityItemExchangeRsp*>(param->pParam) : nullptr;
  // On failure the player gets a tip and no exchange result is sent, so the receivers of that
  // event see successful answers only.
  if (rsp == nullptr || rsp->nResultID != 0) {
    ActivityEventPara tip;
    tip.m_nIntValue = kNoticeTip;
    // The length is the server's and is held between 0 and the size of the buffer, since the text
    // is read by length and need not end in a NUL.
    const int descLen = rsp != nullptr ? std::clamp<int>(rsp->nDescLen, 0, sizeof(rsp->szDesc)) : 0;
    std::string message(rsp != nullptr ? reinterpret_cast<const char*>(rsp->szDesc) : "", static_cast<size_t>(descLen));
    // Cuts at the first NUL inside the given length. A length of 6 over "full", a NUL and "x"
    // gives "full"; a text that starts with a NUL becomes empty and falls back to the game's own
    // failure string.
    message = message.substr(0, message.find('\0'));
    if (message.empty()) {
      LMDataManager* data = LMDataManager::GetInstancePtr();
      LMOuterGameData* outer = data != nullptr ? data->getOuterGameData() : nullptr;
      message = outer != nullptr ? outer->getStringByID(kExchangeFailedString) : std::string();
    }
    tip.m_strValue = message;
    // Travels over the bus back to this panel's OnActivityNotificationOut, which shows it as a
    // tip.
    SendBus(AC_EV_NOTIFICATION_OUT, &tip);
    return 0;
  }
  auto result = std::make_unique<ItemExchangeMsgPara::CActivityItemExchangeRsp>(*rsp);
  SendBus(AC_EV_EXCHANGE_RESULT, result.get());
  return 0;
}

int CRecipientActivityCenter::onNotifyActivityConfigChange(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "CRecipientActivityCenter::onNotifyActivityConfigChange");
  // Collects as at login, so the configuration is asked for at once, however recent the last
  // request or answer is.
  collectData(true);
  return 0;
}

int CRecipientActivityCenter::onActivityMissionMayComplete(int, LMFramework::LMEventParam*) {
  if (ActivityCenterManager* manager = ActivityCenterManager::getInstance()) manager->queryActivityReddot();
  return 0;
}

// ---- Services for the activity centre -------------------------------------------------------

bool CRecipientActivityCenter::OnActivityDownloadCfgOut(void* pParam) {
  const auto* digests = static_cast<const ActivityConfigDigestList*>(pParam);
  if (digests == nullptr) return true;
  // Held within 0 and the array's size, which also keeps the conversion to an unsigned vector size
  // from turning a negative count into a huge one.
  const int count = std::clamp(digests->nCount, 0, kActivityMaxConfigs);
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "CRecipientActivityCenter::OnActivityDownloadCfgOut itemCnt:%d", count);
  std::vector<NLogic::GroupConfigEntry> entries(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const ActivityConfigDigest& item = digests->arrItems[i];
    NLogic::GroupConfigEntry& entry = entries[static_cast<size_t>(i)];
    entry.iID = item.nConfigId;
    entry.nMd5Len = static_cast<int16_t>(std::clamp(item.nMd5Len, 0, 16));
    std::memcpy(entry.szMd5, item.arrMd5, sizeof(entry.szMd5));
    char hex[33] = {};
    // Writes two digits and a NUL for each byte, the next byte overwriting that NUL. The bytes
    // 0x0a and 0xff give "0aff"; 16 bytes fill 32 characters, and the 33rd holds the end.
    for (int b = 0; b < entry.nMd5Len; ++b) snprintf(hex + 2 * b, 3, "%02x", item.arrMd5[b]);
    LM_LOG(NOVA::LOG_DEBUG, kAcPanelTag,
           "CRecipientActivityCenter::OnActivityDownloadCfgOut index:%d configID:%d md5:%s", i, item.nConfigId, hex);
  }
  NLogic::CBehaviorConfigFile* configs = nullptr;
  // The entries belong to this call and are gone when it returns. A count of 0 is still sent as a
  // request.
  if (fetchLogicBehavior(&configs)) configs->reqGroupCustomizedConfig(kConfigGroup, count, entries.data());
  return true;
}

bool CRecipientActivityCenter::onActivityRewardShow(void* pParam) {
  const auto* para = static_cast<const ActivityEventPara*>(pParam);
  const auto* rewards = para != nullptr ? reinterpret_cast<const ActivityRewardList*>(para->m_pData) : nullptr;
  if (rewards == nullptr) return true;
  LMFramework::LMEventParamGetReward reward;
  // Rewards beyond the limit are left out of the display: the count bounds both the list that is
  // read and the parallel arrays that are filled.
  const int count = std::clamp(rewards->nCount, 0, kMaxRewards);
  const LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  for (int i = 0; i < count; ++i) {
    const ActivityGiftInfo& gift = rewards->arrRewards[i];
    reward.nItemID[i] = gift.nItemID;
    reward.nItemNum[i] = gift.nCount;
    reward.strItemName[i] = gift.strName;
    // The name sent with the reward wins. Only an empty one is looked up by item id in the item
    // table, and an id unknown there leaves it empty.
    if (reward.strItemName[i].empty() && items != nullptr)
      if (const ItemInfo* item = items->find(static_cast<uint32_t>(gift.nItemID)))
        reward.strItemName[i] = item->m_sName;
  }
  reward.nItemCount = count;
  NLogic::IPlayerInfoEvents* player = nullptr;
  // The rewards have changed what the player owns, so player info and items are queried again.
  // This is done here, before the effect event, and does not depend on whether the effect is
  // shown.
  if (fetchLogicBehavior(&player)) player->QueryInfoBitFlag(kQueryAfterReward);
  NLogic::IItemQuery* itemQuery = nullptr;
  if (fetchLogicBehavior(&itemQuery)) itemQuery->reqQueryItems();
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, &reward);
  return true;
}

std::string CRecipientActivityCenter::makePictureSavePath(const std::string& url) {
  const std::string folder = lm::WritableDir() + kPictureFolder;
  // makeDir may also report failure for a folder that is already there, so the existence is tested
  // before anything is logged. The path is returned in either case.
  if (!DirUtil::makeDir(folder) && !DirUtil::isPathExist(folder))
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "makePictureSavePath makedir failed! path=%s", folder.c_str());
  // Keeps only what follows the last slash: "a/b.png" is saved as "b.png" in the picture folder.
  // Without a slash the name is empty and the path ends in the folder's slash.
  const size_t slash = url.rfind('/');
  return folder + "/" + (slash == std::string::npos ? std::string() : url.substr(slash + 1));
}

bool CRecipientActivityCenter::OnDownloadTexture(void* pParam) {
  const char* name = static_cast<const char*>(pParam);
  if (name == nullptr) return true;
  const std::string url = makePictureUrl(name);
  const std::string savePath = makePictureSavePath(url);
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "CRecipientActivityCenter::OnDownloadTexture url:%s", url.c_str());
  // The name comes from the server's records: the file is written nowhere but as a plain name in
  // the picture folder.
  if (!NLogic::CBehaviorPictureNotice::isPlainName(savePath.substr(savePath.rfind('/') + 1))) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientActivityCenter::OnDownloadTexture refused name:%s", name);
    return true;
  }
  // The downloader keeps the panel as its callback target until the picture arrives, which is why
  // onExit removes its callbacks.
  MiniDownloader::getInstance()->requestPicture(
      this, static_cast<MiniDownloader::Callback>(&CRecipientActivityCenter::onTextureDownloaded), url, savePath);
  return true;
}

void CRecipientActivityCenter::onTextureDownloaded(const std::string& strSavePath) {
  LM_LOG(NOVA::LOG_INFO, kAcPanelTag, "CRecipientActivityCenter::onTextureDownloaded savePath:%s", strSavePath.c_str());
  // The bus wants a writable pointer and the argument is const, so a local copy is sent. Receivers
  // have to copy the path if they keep it.
  std::string path = strSavePath;  // sent NUL-terminated
  SendBus(AC_EV_TEXTURE_DOWNLOADED, path.data());
}

bool CRecipientActivityCenter::onActivitySound(void*) {
  playSound(kClickSound, -1);
  return true;
}

bool CRecipientActivityCenter::onActivityRedDot(void* pParam) {
  const auto* para = static_cast<const ActivityEventPara*>(pParam);
  if (para == nullptr) return true;
  CRemindWareData* reminders = CRemindWareData::getInstance();
  // The same state is written to the reminder of each key; keys that are not registered or have no
  // item are passed over.
  for (const char* key : kRedDotKeys) {
    if (reminders == nullptr || reminders->countByKey(key) == 0) continue;
    TRemindWareItem* item = reminders->itemByIndex(reminders->indexByName(key));
    if (item == nullptr) continue;
    // The first value switches the dot on when it is not 0, the second is the number to show. A
    // pair of 1 and 3 gives a visible reminder with a count of 3.
    item->bOperateShow = para->m_nIntValue != 0;
    item->nCount = static_cast<int32_t>(para->m_nIntValue2);
    reminders->indexOf(item);
  }
  // Sent even when no reminder was changed, so the display is checked after every red dot report.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_TIMEOUT_REMIND_CHECK, nullptr);
  return true;
}

bool CRecipientActivityCenter::onActivityItemTips(void* pParam) {
  const auto* para = static_cast<const ActivityEventPara*>(pParam);
  // Hover reports of other kinds share this event and are ignored here.
  if (para == nullptr || para->m_nIntValue != kItemTipsKind) return true;
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  // False marks the end of the hover and hides the tip without looking at the item id.
  if (!para->m_bValue) {
    tips->hideTips();
    return true;
  }
  const LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  const ItemInfo* item = items != nullptr ? items->find(para->m_nIntValue2) : nullptr;
  // An unknown item shows nothing new; a tip that is already on screen is left as it is.
  if (item == nullptr) return true;
  tips->setTipsContent({item->m_sName, item->m_sDescribe, 200.f});
  tips->showTips(0);
  return true;
}
