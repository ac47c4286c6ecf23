// The table scene and its four mode classes.
#include "Source/Scene/Main/GameScene.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <set>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Source/CardManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Display/Controller/TitleBarController.h"
#include "Display/CommonRecipient/PersonalInfo/PlayerInfoPanelController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/SingClockGroup.h"
#include "Display/Logic/IRecipient.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/Audio/GameSound.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Card/CardDispatchController.h"
#include "Source/Card/CardPanel.h"
#include "Source/GUI/LMButton.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/ResManager/AnimationManager.h"
#include "Source/Scene/LMWebGeneralController.h"
#include "Source/Scene/Main/SceneControllers.h"
#include "Source/Scene/Main/SceneWidgets.h"
#include "Source/Scene/Main/TableRecipientLists.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCString.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "gen/lm_version.h"
#include "platform/ComponentManager.h"
#include "platform/JsonRead.h"
#include "sdk/DirUtil.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

// Builds, runs and takes down the table's scene. createScene turns the current scene's play mode
// into one of four modes, and the mode decides both the scene class and the recipients that init
// adds. The widget tree is shared: it is loaded into a retained global, put on each table's UI
// layer on entering and detached on leaving, so what one table changes on it stays for the next
// unless onExit resets it. Entering also gives widgets of the tree to process-wide managers, which
// purgeGameLayout clears before the tree goes. Updates, events and animation notices reach the
// recipients through the scene.
ILMBagController* GameSceneServices::bagController = nullptr;
IActivityEntries* GameSceneServices::activityEntries = nullptr;

void GameSceneServices::addTablePanels(NDisplay::CProvider* pProvider, GameSceneMode mode) {
  tablerecipients::addModeRecipients(pProvider, mode);
}

// Indexed by the mode's number, so the order here must match the enumeration, the play mode sets
// in modeOfPlayMode and the makers in createScene.
GameSceneServices::RecipientList GameSceneServices::recipientLists[4] = {
    [](NDisplay::CProvider* p) { tablerecipients::addModeRecipients(p, GameSceneMode::Bankrupt); },
    [](NDisplay::CProvider* p) { tablerecipients::addModeRecipients(p, GameSceneMode::Normal); },
    [](NDisplay::CProvider* p) { tablerecipients::addModeRecipients(p, GameSceneMode::Challenge); },
    [](NDisplay::CProvider* p) { tablerecipients::addModeRecipients(p, GameSceneMode::Competitive); },
};

namespace {

constexpr int kStatisticShop = 8000;
constexpr int kStatisticShopAddBeans = 8002;
constexpr int kStatisticCommon = 10000;  // LM_WREN_COMMON
constexpr int kStatisticNoDesktopLink = 10009;
constexpr int kStatisticDesktopLink = 10017;
constexpr int kMarqueeNormal = 10002;
constexpr int kMarqueeCompetitive = 10003;
constexpr int kMarqueeChallenge = 10004;
// The welfare centre's mission bubble over the table's mission icon: its reminder item, the
// day record the lobby keeps for it and its text.
constexpr const char* kMissionBubbleKey = "llcustom@mission_ui_Bubble_ForYunyingPlaying";
constexpr const char* kMissionBubbleRecord = "ShowFuliMissionTipsBubbleInGame";
constexpr int kMissionBubbleStringId = 365;

cocos2d::ui::Widget* g_pGameLayout = nullptr;  // retained while loaded
// A table's exit releases the layout's UI actions while the tree stays loaded; the next table
// registers them again on that tree (the speech bubbles and the other timelines play there).
bool g_bLayoutActionsReleased = false;

// Registers the layout's timelines again without rebuilding the tree: the layout file is read once
// more and only its "animation" part is applied to the loaded widgets. Does nothing unless a
// table's exit has released them, so init and onEnter can both call it.
void RestoreLayoutActions() {
  if (!g_pGameLayout || !g_bLayoutActionsReleased) return;
  // Cleared before the read, so a file that fails is logged once and not tried again until the
  // next release.
  g_bLayoutActionsReleased = false;
  const std::string text = cocos2d::CCFileUtils::sharedFileUtils()->getStringFromFile(LMGameScene::kLayoutFile);
  rapidjson::Document doc;
  const lm::JsonRead read = lm::ReadJson(&doc, text.data(), text.size(), lm::kMaxLayoutDepth);
  if (read != lm::JsonRead::kParsed || !doc.IsObject()) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[RestoreLayoutActions]: %s does not read (it %s)", LMGameScene::kLayoutFile,
           read == lm::JsonRead::kParsed ? "is no object" : lm::JsonReadText(read));
    return;
  }
  auto animation = doc.FindMember("animation");
  if (animation != doc.MemberEnd())
    cocos2d::extension::ActionManager::shareManager()->initWithDictionary(LMGameScene::kLayoutFile, animation->value,
                                                                          g_pGameLayout);
}

// The count is dropped silently when no statistic behaviour is available.
void Statistic(int nModule, int nAction) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(nModule, nAction);
}

void SendLocal(int nEventID, LMFramework::LMEventParam* pParam = nullptr) {
  CEventManager::GetInstancePtr()->SendEvent(nEventID, pParam);
}

// Null when there is no data store or no record for the id; callers have to check.
LMOneSceneData* SceneRecord(int32_t sceneId) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store ? store->getOuterGameData()->getSceneDataBySceneID(sceneId) : nullptr;
}

// The mission bubble's reminder item takes the day record's answer and its text and is handed
// to the reminders' check, when the welfare system and its in-game bubble are both switched on.
void ShowWelfareMissionBubble() {
  LMCommonInfoManager* info = LMCommonInfoManager::getInstance();
  if (!info->m_bEnableWelfareSystem || !info->m_bShowInGameMissionBubbleTips) return;
  NLogic::ILocalDayRecord* record = nullptr;
  if (!fetchLogicBehavior(&record)) return;
  CRemindWareData* reminders = CRemindWareData::getInstance();
  // Checked first, so that the index lookup below is made only for a key that exists.
  if (reminders->countByKey(kMissionBubbleKey) == 0) return;
  TRemindWareItem* item = reminders->itemByIndex(reminders->indexByName(kMissionBubbleKey));
  if (item == nullptr) return;
  item->bOperateShow = record->isRecordedToday(kMissionBubbleRecord);
  item->strText = LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(kMissionBubbleStringId);
  reminders->indexOf(item);
  SendLocal(LM_EV_LGE_TIMEOUT_REMIND_CHECK);
}

int32_t CurrentSceneId() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store ? store->getInGameUserData()->getSceneID() : 0;
}

// Gives the four scene classes one common function type, so that createScene can pick a
// constructor from a table. The caller owns the new scene's single reference.
template <class T>
LMGameScene* Construct() {
  return new T();
}

}  // namespace

// The index of the set that holds the play mode is the mode: 28 is in set 0 and gives Bankrupt, 26
// in set 1 gives Normal, 22 in set 2 gives Challenge and 5 in set 3 gives Competitive. A play mode
// in no set, such as 8, returns false and leaves *pMode as it was. The sets must stay disjoint, or
// the earlier one wins.
bool LMGameScene::modeOfPlayMode(int nPlayMode, GameSceneMode* pMode) {
  static const std::set<int> kSets[4] = {
      {28},
      {0, 1, 21, 26},
      {2, 3, 6, 7, 22, 23, 29, 30},
      {4, 5, 24, 27},
  };
  for (int i = 0; i < 4; ++i) {
    if (kSets[i].count(nPlayMode) == 0) continue;
    if (pMode) *pMode = static_cast<GameSceneMode>(i);
    return true;
  }
  return false;
}

// Returns null when the current scene has no record, its play mode belongs to no mode, the layout
// is not loaded or init fails. Otherwise the scene comes back autoreleased, so the caller has to
// retain it or run it soon.
cocos2d::CCScene* LMGameScene::createScene() {
  const int32_t sceneId = CurrentSceneId();
  LMOneSceneData* record = SceneRecord(sceneId);
  GameSceneMode mode = GameSceneMode::Normal;
  if (!record || !modeOfPlayMode(record->nPlayMode, &mode)) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[createScene]: no table for scene %d", sceneId);
    return nullptr;
  }
  // Every step of the table assumes the shared layout: without it there is no table.
  preloadGameLayout(false);
  if (!g_pGameLayout) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[createScene]: the table layout %s is not loaded", kLayoutFile);
    return nullptr;
  }
  // In the order of the mode's numbers, like the recipient lists.
  static LMGameScene* (*const kMakers[4])() = {
      &Construct<CInGameRecipientManagerBankrupt>, &Construct<CInGameRecipientManagerNormal>,
      &Construct<CInGameRecipientManagerChallenge>, &Construct<CInGameRecipientManagerCompetitive>};
  LMGameScene* scene = kMakers[static_cast<int>(mode)]();
  if (!scene->init()) {
    // Drops the reference from new, which destroys the half-made scene.
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

// Leaves everything as it is while the layout package is not ready, even when a reload is asked
// for. A loaded tree is kept unless bReload is set; a reload purges it first, so a load that then
// fails leaves no layout at all.
void LMGameScene::preloadGameLayout(bool bReload) {
  CWidgetCache* cache = CWidgetCache::getInstance();
  if (!cache || !cache->isLayoutPackageReady()) return;
  if (g_pGameLayout) {
    if (!bReload) return;
    purgeGameLayout();
  }
  g_pGameLayout = cache->createWidgetFromJsonFile(kLayoutFile);
  g_bLayoutActionsReleased = false;  // the reader registered the new tree's actions
  if (g_pGameLayout)
    g_pGameLayout->retain();
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[preloadGameLayout]: %s does not load", kLayoutFile);
}

cocos2d::ui::Widget* LMGameScene::getGameLayout() { return g_pGameLayout; }

// Takes the tree out of the managers first and destroys it last. The global is cleared at the
// start, so getGameLayout no longer returns the tree while it is being taken apart.
void LMGameScene::purgeGameLayout() {
  if (!g_pGameLayout) return;
  cocos2d::ui::Widget* layout = g_pGameLayout;
  g_pGameLayout = nullptr;
  // The process-wide managers keep the table's widgets unretained: none may outlive the tree.
  LMAnimationManager* animations = LMAnimationManager::getInstance();
  // onEnter gives the animation manager a body panel inside the tree, not the root, so the parents
  // are walked up to see whether its widget belongs to this layout. This needs the parent links
  // and must run before the tree is removed.
  for (cocos2d::CCNode* node = animations->getRootWidget(); node; node = node->getParent()) {
    if (node != layout) continue;
    animations->setRootWidget(nullptr);
    break;
  }
  NDisplay::CResizeManager* resize = NDisplay::CResizeManager::getInstance();
  // This manager was given the root itself, so a direct comparison is enough.
  if (resize && resize->getRootWidget() == layout) resize->setRootWidget(nullptr);
  CSingClockGroup::getInstance()->forgetWidgets();
  layout->removeFromParentAndCleanup(true);
  // Balances the retain in preloadGameLayout.
  layout->release();
}

// Empties the card panels and hides their extras on the shared tree, which would otherwise show
// this table's bottom cards at the next one. A bar that is missing is skipped; a panel that is
// missing or of another type is logged.
void LMGameScene::clearBottomCards() {
  static const char* const kBars[] = {"Panel_dipai_playing", "Panel_dipaiLZ_playing", "Panel_dipaiSLZ_playing"};
  static const char* const kPanels[] = {"Panel_Bottom_card", "Panel_LZBottom_card", "Panel_TLZBottom_card"};
  static const char* const kHidden[] = {"Img_bottomBg", "Panel_dipaifanbei_playing", "Panel_dipaifanbeiLZ_playing",
                                        "Panel_dipaifanbeiLZ2_playing"};
  for (const char* barName : kBars) {
    cocos2d::ui::Widget* bar = findWidgetByName(g_pGameLayout, barName);
    if (!bar) continue;
    for (const char* panelName : kPanels) {
      auto* panel = dynamic_cast<cocos2d::ui::LMCardPanel*>(findWidgetByName(bar, panelName));
      if (panel)
        panel->clear();
      else
        LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", panelName);
    }
    for (const char* name : kHidden) showControl(bar, name, false);
  }
}

LMGameScene::~LMGameScene() {
  // The controller is told while the recipients still exist; they are cleared at the end.
  if (ILMInGameController* controller = inGameController()) controller->onGameSceneDestroyed(this);
  if (LMDataManager* store = LMDataManager::GetInstancePtr()) store->GetPlayerDataByViewChair(0)->m_nPlayerState = 0;
  // The recipients go with the provider, before the scene base.
  clearRecipientList();
}

// Looked up anew at each use, not stored. Gives null when the component is missing or of another
// type, which is why the callers test it.
ILMInGameController* LMGameScene::inGameController() {
  return dynamic_cast<ILMInGameController*>(
      lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_GAME_LOGIC));
}

// Prepares the table but does not put the tree on screen; onEnter does that. The UI layer and the
// root widget have to be set before the recipients are made, because createRecipients searches the
// root widget.
bool LMGameScene::init() {
  // Does nothing when createScene has already loaded the layout.
  preloadGameLayout(false);
  RestoreLayoutActions();
  setRecipientsPending(true);
  const bool bInit = cocos2d::CCScene::init();
  if (bInit) {
    m_pUILayer = LMUILayerBase::create();
    addChild(m_pUILayer);
    if (!m_pRootWidget) m_pRootWidget = g_pGameLayout;
    m_pDeskManager = LMAvatarDeskManager::getInstancePtr();
    if (m_pDeskManager) m_pDeskManager->onExit();
    // The flag is lowered before the recipients are made and an earlier list is emptied, so one
    // init leaves one set of recipients.
    if (m_bRecipientsPending) {
      m_bRecipientsPending = false;
      clearRecipientList();
      createRecipients();
      onProviderHook();
    }
    cocos2d::ui::Widget* panel = findWidgetByName(m_pRootWidget, "Panel_dibulan_playing");
    cocos2d::ui::Widget* button = panel ? findWidgetByName(panel, "Btn_add_playing") : nullptr;
    if (!panel) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    } else if (!button) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_COMMON_TOUCHEVENT]: wgt NULL");
    } else {
      // A button with its pressed effect enabled reports through the click listener, any other
      // through the touch listener. Both end in onTouchAddBeans.
      auto* lmButton = dynamic_cast<cocos2d::ui::LMButton*>(button);
      if (lmButton && lmButton->isPressedActionEnabled())
        lmButton->addClickEventListener(this, toucheventselector(LMGameScene::onTouchAddBeans));
      else
        button->addTouchEventListener(this, toucheventselector(LMGameScene::onTouchAddBeans));
    }
  }
  SendLocal(LM_EV_UI_LOCAL_RESET_GAMEMSG);
  onProviderInit();
  return bInit;
}

void LMGameScene::createRecipients() {
  // The side clocks live in the seats' tips panels of the table's container.
  CSingClockGroup::getInstance()->setRootWidget(NDisplay::FindNamedWidget(m_pRootWidget, "Panel_Container"));
  const GameSceneServices::RecipientList& list = GameSceneServices::recipientLists[static_cast<int>(getMode())];
  // A mode whose entry is empty gets no recipients from here.
  if (list) list(this);
}

void LMGameScene::onTouchAddBeans(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  (void)pSender;
  // A touch reports several phases; acting on the last alone opens the shop and counts the
  // statistic once per tap.
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  SendLocal(LM_EV_UTE_SHOW_SHOP_BEAN);
  Statistic(kStatisticShop, kStatisticShopAddBeans);
}

void LMGameScene::onEnter() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onEnter]: [[UIEntra]] enter game scene! version=%s", LM_BUILD_VERSION_TEXT);
  // A table that follows a table directly was made before the old one left, whose exit released
  // the layout's actions again: they are registered once more here.
  RestoreLayoutActions();
  // The tree can hang under one parent only. If it is still attached elsewhere, the error is
  // logged and it is not added a second time.
  if (m_pRootWidget && m_pRootWidget->getParent())
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onEnter]: add child re-enter!");
  else if (m_pUILayer)
    m_pUILayer->addRootWidget(m_pRootWidget);
  showControl(m_pRootWidget, "Panel_cuohe_playing", false);
  reRegisterEvents(kSceneName);
  LMSceneBase::onEnter();
  // The controller hears of the scene before the recipients enter; onExit keeps the same order.
  if (ILMInGameController* controller = inGameController()) controller->onGameSceneEnter(this);
  onProviderEnter();
  // Sent after the recipients have entered, so those that subscribe on entering can receive it.
  SendLocal(LM_EV_UI_OTHERMSG_ENTER_GAMESCENE);

  if (LMPlayerInfoPanelController* info = LMPlayerInfoPanelController::getInstance())
    info->attachToLayout(m_pRootWidget, m_pUILayer, true);
  if (LMTitleBarController* title = LMTitleBarController::getInstance()) title->initTitleBar(m_pRootWidget);
  attachBagAndMatchReminds(m_pRootWidget, m_pUILayer);
  if (LMWebGeneralController* web = LMWebGeneralController::getInstance()) {
    web->setRootWidget(m_pRootWidget, 0, m_pUILayer);
    web->showWebView(false, "");
  }
  if (NDisplay::CResizeManager* resize = NDisplay::CResizeManager::getInstance()) resize->setRootWidget(m_pRootWidget);

  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  LMOneSceneData* record = SceneRecord(CurrentSceneId());
  // An unknown scene falls back to the configured one; when that has no record either, the version
  // label keeps its text.
  if (!record) record = SceneRecord(outer->m_nFallbackSceneID);
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(findWidgetByName(m_pRootWidget, "Label_version"));
      label && record)
    label->setText(outer->getStringByID(kVersionStringId) + " " + LM_BUILD_VERSION_TEXT + " " + record->strSceneName);
  SendLocal(LM_EV_LOCAL_UI_SCENE_ENTER_GAME);

  // Stays 0 when the file or the entry is missing, which is then counted as having no desktop
  // link.
  int created = 0;
  if (LMConfigDataBase* info = ConfigManager::GetInstance()->GetConfigData(
          DirUtil::getWritableDir() + "GameAppInfo.ini", CONFIG_FILE_INI, false))
    created = info->getIntValue("CreateLink", "Created", false, 0);
  Statistic(kStatisticCommon, created != 0 ? kStatisticDesktopLink : kStatisticNoDesktopLink);

  LMDataManager::GetInstancePtr()->m_bRecommendScene = false;
  // The animations play in body 1, not in the whole tree; purgeGameLayout relies on finding this
  // panel below the layout.
  LMAnimationManager::getInstance()->setRootWidget(getBody(1));
}

// Holds what should wait until the table is fully shown: the music, a resize request to the main
// UI, the marquee and the mission bubble.
void LMGameScene::onEnterTransitionDidFinish() {
  LMSceneBase::onEnterTransitionDidFinish();
  onProviderEnterFinish();
  if (ILMInGameController* controller = inGameController()) controller->onGameSceneShown(this);
  sendMusic(kTableMusic);
  if (LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr())
    events->SendEventToHandler(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr,
                               events->GetHandlerByName(LM_ID_MAIN_UI), getHandle());
  const int32_t sceneId = CurrentSceneId();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "getSceneID:%d", sceneId);

  // Bankrupt and Normal share one marquee. Play mode 28 gives 10002, play mode 5 gives 10003 and
  // play mode 22 gives 10004; without a record or a known mode it stays 0.
  int marquee = 0;
  LMOneSceneData* record = SceneRecord(sceneId);
  GameSceneMode mode = GameSceneMode::Normal;
  if (record && modeOfPlayMode(record->nPlayMode, &mode)) {
    if (mode == GameSceneMode::Bankrupt || mode == GameSceneMode::Normal)
      marquee = kMarqueeNormal;
    else if (mode == GameSceneMode::Competitive)
      marquee = kMarqueeCompetitive;
    else
      marquee = kMarqueeChallenge;
  }
  IMarqueeBehavior* marqueeBehavior = nullptr;
  if (fetchLogicBehavior(&marqueeBehavior)) marqueeBehavior->startSceneMarquee(marquee);
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_SHOW_INNER_MARQUEE, nullptr);
  ShowWelfareMissionBubble();
  if (IActivityEntries* activities = GameSceneServices::activityEntries) activities->announceEntries();
}

// Stops the activity first, then resets the shared tree, and only after that detaches it. The tree
// survives the scene, so clocks, animations, card dealing and bottom cards must not be left
// running or visible on it.
void LMGameScene::onExit() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onExit]: [[UIEntra]] exit game scene!");
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_HIDE_INNER_MARQUEE, nullptr);
  unRegisterEvents();
  if (ILMBagController* bag = GameSceneServices::bagController) bag->closeBag();
  CSingClockGroup::getInstance()->reset();
  SendLocal(LM_EV_LOCAL_UI_CLOCKS_RESET);
  // Comes before the recipients exit, while they are still in place.
  if (ILMInGameController* controller = inGameController()) controller->onGameSceneExit(this);
  onProviderExit();

  LMAnimationManager::getInstance()->stopAll();
  if (m_pDeskManager) m_pDeskManager->onExit();
  if (LMCardDispatchController* dispatch = LMCardDispatchController::getInstance()) dispatch->stopDispatch();
  if (LMDataManager* store = LMDataManager::GetInstancePtr()) store->getCardManager()->Reset();

  SendLocal(LM_EV_UTE_ASK_HIDEWILD);
  LMFramework::LMEventParamBase wild;
  wild.nReserved = 0;
  SendLocal(LM_EV_UTE_ASK_SHOWWILD, &wild);
  clearBottomCards();
  LMSceneBase::onExit();
  sendMusic(kLobbyMusic);

  if (m_pUILayer) {
    // Detaches the tree without destroying it, as the global still holds a reference. The next
    // onEnter then finds it without a parent and can add it.
    if (m_pRootWidget) m_pUILayer->removeWidget(m_pRootWidget);
    m_pRootWidget = nullptr;
    // What else was put on the layer (dialogs, pages) goes with the table.
    std::vector<cocos2d::CCNode*> others;
    // The children are collected first and removed afterwards, because removing one changes the
    // array being walked.
    if (cocos2d::CCArray* children = m_pUILayer->getChildren()) {
      for (unsigned i = 0; i < children->count(); ++i) {
        auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
        if (child != m_pUILayer->getRootWidget()) others.push_back(child);
      }
    }
    for (cocos2d::CCNode* child : others) child->removeFromParentAndCleanup(true);
  }
  SendLocal(LM_EV_LOCAL_UI_SCENE_EXIT_GAME);
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutName);
  // Tells RestoreLayoutActions that the loaded tree has lost its timelines; without this the next
  // table would play none of them.
  g_bLayoutActionsReleased = true;
  if (LMWebGeneralController* web = LMWebGeneralController::getInstance()) web->showWebView(false, "");
}

// Sends nothing while music is switched off, so the track does not change then either.
void LMGameScene::sendMusic(const char* path) {
  if (!getGameSound().isMusicEnabled()) return;
  LMMusicParam music;
  music.m_enmOperation = LM_BG_MUSIC_PLAY;
  music.setMusicPath(path);
  sendGlobalEvent(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, &music, LM_ID_MUSIC_CONTROLLER);
}

void LMGameScene::update(float dt) {
  // Each recipient registered for updates once, in the order of its registration lists.
  std::vector<NDisplay::IRecipient*> seen;
  for (const auto& entry : getUpdateLists()) {
    for (NDisplay::IRecipient* recipient : entry.second) {
      // A recipient in two lists runs at its place in the first and is passed over in the second,
      // so it never gets dt twice in a frame.
      if (std::find(seen.begin(), seen.end(), recipient) != seen.end()) continue;
      seen.push_back(recipient);
      recipient->update(dt);
    }
  }
}

void LMGameScene::onAnimationStart(const std::string& actionName) {
  notifyAnimationStart(cocos2d::CCString::create(actionName));
}

void LMGameScene::onAnimationFinish(const std::string& name, const std::string& actionName) {
  notifyAnimationFinish(cocos2d::CCString::create(name), cocos2d::CCString::create(actionName));
}

// The recipients see the event before the scene base does. The return value is the base's alone;
// what the dispatch yields is not considered.
bool LMGameScene::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                            LMFramework::LMEventHandle sender) {
  dispatchEvent(nType, nEventID, pParam, 0, 0);
  return LMSceneBase::EventProc(nType, nEventID, pParam, sender);
}

void LMGameScene::playAnimation(cocos2d::ui::Layout* pLayout, cocos2d::CCObject* pAction) {
  // The action's name arrives as a string object; anything else is ignored.
  auto* layout = dynamic_cast<cocos2d::CCString*>(pAction);
  (void)pLayout;
  if (!layout) return;
  // The table layout's own timelines first; a panel's layout loaded into the table (the bottom
  // bar's) plays its own.
  cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
  std::string file = kLayoutName;
  if (!actions->getActionByName(kLayoutName, layout->getCString())) {
    // When no file owns the action, the table layout's name is kept and the play request goes
    // there.
    const std::string owner = actions->findFileOfAction(layout->getCString());
    if (!owner.empty()) file = owner;
  }
  playUIAction(file, layout->getCString());
}

void LMGameScene::stopAnimation(cocos2d::ui::Layout* pLayout, cocos2d::CCObject* pAction) {
  auto* layout = dynamic_cast<cocos2d::CCString*>(pAction);
  (void)pLayout;
  if (layout) stopUIAction(kLayoutName, layout->getCString());
}

void LMGameScene::playAvatar(uint8_t cViewChair, int nAvatarEvent, bool bFlag) {
  if (m_pDeskManager) m_pDeskManager->avatarPlayEvent(cViewChair, nAvatarEvent, bFlag);
}

// Goes straight to this scene's own dispatch, unlike SendLocal, which passes through the event
// manager.
void LMGameScene::sendLocalEvent(int nEventID, LMFramework::LMEventParam* pParam) {
  dispatchEvent(LM_EV_TP_MODULE_LOCAL, nEventID, pParam, 0, 0);
}

// Addresses one handler by its name, with this scene as the sender; dropped when there is no event
// manager.
void LMGameScene::sendGlobalEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                                  const std::string& strTarget) {
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  if (!events) return;
  events->SendEventToHandler(nType, nEventID, pParam, events->GetHandlerByName(strTarget), getHandle());
}
