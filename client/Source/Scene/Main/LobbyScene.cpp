// The lobby scene.
#include "Source/Scene/Main/LobbyScene.h"

#include <cinttypes>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/PersonalInfo/PlayerInfoPanelController.h"
#include "Display/Controller/TitleBarController.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/VerUpdate/RecipientVerUpdateIllustration.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/GUI/NewbieGuideController.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/Scene/LMWebGeneralController.h"
#include "Source/Scene/LoadingSprite.h"
#include "Source/Scene/Main/GameSceneSeams.h"
#include "Source/Scene/Main/LobbyRecipients.h"
#include "Source/Scene/Main/SceneControllers.h"
#include "Source/Scene/Main/SceneWidgets.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/Label.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "gen/lm_version.h"
#include "sdk/DirUtil.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace {

// First argument of both reports in reportDesktopLink; the three values after it tell the reports
// apart.
constexpr int kLobbyStatisticCommon = 10000;
constexpr int kLobbyStatisticNoDesktopLink = 10008;
constexpr int kLobbyStatisticDesktopLink = 10016;
constexpr int kStatisticChannel = 10027;
const std::vector<int32_t> kCustomizedConfigs = {60004, 60002, 60003, 60006, 60007};

// The once-per-process duties.
bool g_bAppInfoChecked = false;
// These flags live outside the scene because a new lobby scene is built while the process runs on;
// as members they would start afresh with each scene.
bool g_bMissionsRequested = false;
bool g_bLaunchLocalRun = false;

// Callers use the result without a null test, so the data manager must exist before the lobby is
// entered.
LMDataManager* Store() { return LMDataManager::GetInstancePtr(); }

// The part of the launcher's hand-over before its first comma, "0" when empty.
std::string LaunchUserId() {
  // The id is returned as the service gives it, and is empty without a service; the "0" for an
  // empty id is put in by checkAppInfo when it saves.
  NovaGameService* service = NovaGameService::GetInstancePtr();
  return service ? service->getOpenId() : std::string();
}

// Sends an event without a parameter. The target is looked up by name on each call, so no handler
// pointer is kept; without an event manager the event is dropped.
void SendToHandler(int nType, int nEventID, const std::string& handler, const LMFramework::LMEventHandle& sender) {
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  if (!events) return;
  events->SendEventToHandler(nType, nEventID, nullptr, events->GetHandlerByName(handler), sender);
}

// No separator is put between directory and name, so one of them must bring it. Callers test the
// result for null.
LMConfigDataBase* AppFile(const char* name, bool bReload) {
  return ConfigManager::GetInstance()->GetConfigData(DirUtil::getWritableDir() + name, CONFIG_FILE_INI, bReload);
}

}  // namespace

// Follows the cocos2d convention: a failed init releases the one reference from new, a good one is
// autoreleased, so the caller must retain or run the scene.
cocos2d::CCScene* LMOuterMainScene::create() {
  auto* scene = new LMOuterMainScene();
  if (!scene->init()) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

void LMOuterMainScene::resetOnceDuties() {
  g_bAppInfoChecked = g_bMissionsRequested = g_bLaunchLocalRun = false;
  NDisplay::CRecipientVerUpdateIllustration::resetProcessFlag();
}

// Runs while this object and its bases are still whole, since the recipients were initialised with
// this scene as their provider.
LMOuterMainScene::~LMOuterMainScene() { clearRecipientList(); }

// The layer and root widget come first because the recipients are initialised against this scene.
// A layout that fails to load does not fail init: m_pRootWidget is then null and is passed on as
// such.
bool LMOuterMainScene::init() {
  if (!cocos2d::CCScene::init()) return false;
  m_pUILayer = LMUILayerBase::create();
  addChild(m_pUILayer);
  const std::string path = std::string(kLayoutFolder) + kLayoutName;
  if (CWidgetCache* cache = CWidgetCache::getInstance()) m_pRootWidget = cache->createWidgetFromJsonFile(path.c_str());
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "Vexel Test | m_pWidget=0x%" PRIxPTR ", path=%s",
         reinterpret_cast<uintptr_t>(m_pRootWidget), path.c_str());
  if (m_pRootWidget) m_pUILayer->addRootWidget(m_pRootWidget);

  LobbyRecipients::createStep(this, LobbyRecipients::Step::kInit);
  LobbyRecipients::createStep(this, LobbyRecipients::Step::kWelfare);
  if (ILMBagController* bag = GameSceneServices::bagController) bag->setRootWidget(m_pRootWidget, 1, m_pUILayer);
  showControl(findWidgetByName(m_pRootWidget, "Panel_title"), "Btn_normal", false);
  // Called once both steps are done, so the 70 recipients of kInit and kWelfare are already in the
  // list.
  onProviderInit();
  return true;
}

// Adds the last 5 recipients, which init leaves out. There is no guard against a repeat here, so a
// second call on the same scene would add them twice.
bool LMOuterMainScene::onFirstEnter() {
  LobbyRecipients::createStep(this, LobbyRecipients::Step::kFirstEnter);
  NLogic::ILobbyPlayerInfo* info = nullptr;
  if (fetchLogicBehavior(&info)) info->requestReliefFunds();
  return true;
}

// The base and provider enter first, then events are registered and the once-only duties run; the
// shared controllers are then pointed at this scene's root widget. The scene is announced as
// entered last, when all of that is done.
void LMOuterMainScene::onEnter() {
  LMSceneBase::onEnter();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onEnter]: [[UIEntra]] OuterGame entrance in! version=%s", LM_BUILD_VERSION_TEXT);
  onProviderEnter();
  reRegisterEvents(kSceneName);
  checkAppInfo();
  requestAllMissions();

  NLogic::ILobbyRetention* retention = nullptr;
  if (fetchLogicBehavior(&retention)) {
    retention->requestEcSysInfo();
    retention->checkRetentionTips(true);
  }
  Store()->m_bIsLogicInGame = false;
  // The cast gives null both for a missing widget and for one that is not a Label, so either case
  // just skips the version text.
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(findWidgetByName(m_pRootWidget, "Label_version"))) {
    // Anchor (0, 0) is the lower left corner, so the text grows right and up from the label's
    // position whatever its length.
    label->setAnchorPoint(cocos2d::CCPoint(0, 0));
    label->setText(Store()->getOuterGameData()->getStringByID(kVersionStringId) + " " + LM_BUILD_VERSION_TEXT);
  }
  if (NDisplay::CResizeManager* resize = NDisplay::CResizeManager::getInstance()) resize->setRootWidget(m_pRootWidget);
  NLogic::ILobbyPlayerInfo* info = nullptr;
  if (fetchLogicBehavior(&info)) info->clearCachedRecordFlags();
  if (LMPlayerInfoPanelController* panel = LMPlayerInfoPanelController::getInstance())
    panel->attachToLayout(m_pRootWidget, m_pUILayer, false);
  if (LMTitleBarController* title = LMTitleBarController::getInstance()) title->initTitleBar(m_pRootWidget);
  if (LMWebGeneralController* web = LMWebGeneralController::getInstance()) {
    web->setRootWidget(m_pRootWidget, 0, m_pUILayer);
    web->showWebView(false, "");
  }
  attachBagAndMatchReminds(m_pRootWidget, m_pUILayer);
  reportDesktopLink();
  NLogic::ICustomizedConfigRequest* config = nullptr;
  if (fetchLogicBehavior(&config)) config->requestCustomizedConfig(kCustomizedConfigs);

  if (Store()->m_avatarCnt == 0) LMNewbieGuideController::requestAvatar_EX();
  LMNewbieGuideController* guide = LMNewbieGuideController::getInstance();
  // A newbie gets the guide and the popups are not resumed, so the two do not compete. Without a
  // guide controller the else branch is taken, and even a newbie gets the popups.
  if (Store()->m_bIsNewbie && guide) {
    guide->setRootWidget(m_pRootWidget);
    guide->StartGuide();
  } else if (LMPopupPanelManager* popups = LMPopupPanelManager::getInstance()) {
    popups->resume();
  }
  // The entry is announced on both event systems, first to the main UI handler and then through
  // CEventManager, as listeners of one do not hear the other.
  SendToHandler(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_SCENE_ENTER_OUTERMAIN, LM_ID_MAIN_UI, getHandle());
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_SCENE_ENTER_OUTERMAIN, nullptr);
}

// Created keeps its default 0 when the file or the value is missing, so that reports 10008; any
// other value, such as 1, reports 10016.
void LMOuterMainScene::reportDesktopLink() {
  int created = 0;
  if (LMConfigDataBase* info = AppFile(kAppInfoFile, false))
    created = info->getIntValue("CreateLink", "Created", false, 0);
  NLogic::IClientStatistic* statistic = nullptr;
  // Leaving here also skips the platform report below. That one sends platform 0 when there is no
  // game service.
  if (!fetchLogicBehavior(&statistic)) return;
  statistic->oWrenClientStatistic(kLobbyStatisticCommon,
                                  created == 0 ? kLobbyStatisticNoDesktopLink : kLobbyStatisticDesktopLink);
  NLogic::IClientStatisticValues* values = nullptr;
  NovaGameService* service = NovaGameService::GetInstancePtr();
  if (fetchLogicBehavior(&values))
    values->oWrenClientStatistic_VecVal(kLobbyStatisticCommon, kStatisticChannel,
                                        {static_cast<uint32_t>(service ? service->getPlatformId() : 0)});
}

void LMOuterMainScene::checkAppInfo() {
  if (g_bAppInfoChecked) return;
  // Set before the file is opened, so a missing file is not tried again until resetOnceDuties or
  // the next process.
  g_bAppInfoChecked = true;
  LMConfigDataBase* info = AppFile(kAppInfoFile, true);
  if (!info) return;
  info->setOption(true);
  const std::string lastVersion = info->getString("GameAppInfo", "LastGameVersion", false);
  const std::string lastUser = info->getString("GameAppInfo", "LastUserId", false);
  const std::string user = LaunchUserId();
  const bool bNewbie = Store()->m_bIsNewbie;
  // A changed version or user starts the gift anew: the request is sent and the mark is set back
  // to 0. With both unchanged, the request goes out only while GotDownloadGift is still 0, so a
  // stored 1 sends nothing. A newbie never triggers the request in either case.
  if (lastVersion != LM_BUILD_VERSION_TEXT || lastUser != user) {
    if (!bNewbie) SendToHandler(LM_EV_TP_UI_EVENT, LM_EV_UIE_REQUEST_DOWNLOAD_GIFT, LM_ID_GAME_LOGIC, getHandle());
    // Reset for newbies too, so a later start that finds the same version and user, and a player
    // no longer new, still sees 0 and asks.
    info->setIntValue("GameAppInfo", "GotDownloadGift", 0, true);
  } else if (info->getIntValue("GameAppInfo", "GotDownloadGift", false, 0) == 0 && !bNewbie) {
    SendToHandler(LM_EV_TP_UI_EVENT, LM_EV_UIE_REQUEST_DOWNLOAD_GIFT, LM_ID_GAME_LOGIC, getHandle());
  }
  // Saved only after the comparison above; written earlier, the new values would hide the change.
  info->setString("GameAppInfo", "LastGameVersion", LM_BUILD_VERSION_TEXT, true, false);
  info->setString("GameAppInfo", "LastUserId", user.empty() ? "0" : user, true, false);
  info->flush();
}

void LMOuterMainScene::requestAllMissions() {
  if (g_bMissionsRequested) return;
  g_bMissionsRequested = true;
  SendToHandler(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_REQUEST_ALL_MISSION, LM_ID_MAIN_UI, getHandle());
}

void LMOuterMainScene::onEnterTransitionDidFinish() {
  LMSceneBase::onEnterTransitionDidFinish();
  onProviderEnterFinish();
  sendGlobalEvent(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr, LM_ID_MAIN_UI);
  IMarqueeBehavior* marquee = nullptr;
  if (fetchLogicBehavior(&marquee)) marquee->startSceneMarquee(kMarqueeSceneType);
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_SHOW_OUTER_MAIN_MARQUEE, nullptr);
  NLogic::IPlayerInfoEvents* info = nullptr;
  // The behaviour is fetched only when the status is not 0, as && stops at the first false part.
  if (Store()->getBankruptCareInfoManager()->getTaoDouStatus() != 0 && fetchLogicBehavior(&info))
    info->QueryInfoBitFlag(kBankruptInfoFlag);
  if (NovaGameService* service = NovaGameService::GetInstancePtr()) service->RequestSyncSvrTime();
  runLaunchLocalCommand();
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_LOGIN_QUERY_PAY_LIMIT, nullptr);
  if (IActivityEntries* activities = GameSceneServices::activityEntries) activities->announceEntries();
}

// The command runs at most once per process, and the flag is used up even when there is none. A
// missing file leaves "0", which counts as no command, just like an empty value.
void LMOuterMainScene::runLaunchLocalCommand() {
  if (g_bLaunchLocalRun) return;
  g_bLaunchLocalRun = true;
  std::string command = "0";
  if (LMConfigDataBase* local = AppFile(kLaunchLocalFile, false))
    command = local->getString("Public", "FakeUrl", false);
  if (command.empty() || command == "0") return;
  if (ILMFakeUrlHandler* handler = NDisplay::DisplayServices::fakeUrlHandler) handler->go(command, 1);
}

// The provider, bag and web view are dealt with before the base's onExit, while the scene is still
// in the engine's tree.
void LMOuterMainScene::onExit() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onExit]: [[UIEntra]] OuterGame exit!");
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_HIDE_OUTER_MAIN_MARQUEE, nullptr);
  onProviderExit();
  NLogic::ILobbyPlayerInfo* info = nullptr;
  if (fetchLogicBehavior(&info)) info->clearCachedRecordFlags();
  if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
  if (ILMBagController* bag = GameSceneServices::bagController) bag->closeBag();
  SendToHandler(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_SCENE_EXIT_OUTERMAIN, LM_ID_MAIN_UI, getHandle());
  if (LMWebGeneralController* web = LMWebGeneralController::getInstance()) web->showWebView(false, "");
  // The scene base closes the scene's dialogs and leaves the engine's tree.
  LMSceneBase::onExit();
}

// pAction must be a CCString holding the action's name; anything else, null included, plays
// nothing. The layout argument is not used.
void LMOuterMainScene::playAnimation(cocos2d::ui::Layout*, cocos2d::CCObject* pAction) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pAction);
  if (!name) return;
  cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
  std::string file = kLayoutName;
  // The lobby's own layout has priority, so a name found there wins over the same name in another
  // file. Otherwise the file that owns the action is used, and if none does, the lobby's name
  // stays.
  if (!actions->getActionByName(kLayoutName, name->getCString())) {
    const std::string owner = actions->findFileOfAction(name->getCString());
    if (!owner.empty()) file = owner;
  }
  playUIAction(file, name->getCString());
}

void LMOuterMainScene::onAnimationFinish(const std::string& name, const std::string& actionName) {
  // CCString::create returns autoreleased objects, so a receiver that keeps one must retain it.
  notifyAnimationFinish(cocos2d::CCString::create(name), cocos2d::CCString::create(actionName));
}

// The recipients' dispatch comes before the scene base, and the result is false whatever either
// did with the event.
bool LMOuterMainScene::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                                 LMFramework::LMEventHandle sender) {
  dispatchEvent(nType, nEventID, pParam, 0, 0);
  // Server messages still show in a tips dialog over the lobby.
  LMSceneBase::EventProc(nType, nEventID, pParam, sender);
  return false;
}

void LMOuterMainScene::sendEvent(int nEventID, LMFramework::LMEventParam* pParam) {
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  if (!events) return;
  events->SendEventToHandler(LM_EV_TP_UI_EVENT, nEventID, pParam, events->GetHandlerByName(LM_ID_GAME_LOGIC),
                             getHandle());
}

bool LMOuterMainScene::onResourceReady(LMFramework::LMEventParam* pParam) {
  // The qualified name is needed: a plain call would enter this override again without end.
  NDisplay::CProvider::onResourceReady(pParam);
  return true;
}

// Calls EventProc directly, not through the event manager, so handling starts before this returns
// and a local event sent from a handler nests inside the first.
void LMOuterMainScene::sendLocalEvent(int nEventID, LMFramework::LMEventParam* pParam) {
  EventProc(LM_EV_TP_MODULE_LOCAL, nEventID, pParam, getHandle());
}

void LMOuterMainScene::sendGlobalEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                                       const std::string& strTarget) {
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  if (!events) return;
  events->SendEventToHandler(nType, nEventID, pParam, events->GetHandlerByName(strTarget), getHandle());
}
