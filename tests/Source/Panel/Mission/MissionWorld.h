// The mission centre's test world: a program scene (root with body layer 3 and the reward tips
// holder) run by the real scene manager as the lobby or the table and registered as "lm_mainUI"
// (it hands module-local events to its recipients and notes them), the mission recipient in it,
// the real window/server event manager, popup manager and dialog manager, the real data store,
// the real mission unit over a recording SDK service (its requests are noted as "fetch <type>",
// "accept <id>"), recording statistics, player-info, item and day-record units, a recording
// music controller and URL commands, the shipped layout, and clicks and hovers placed on
// widgets through the GL view.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/ToolkitLogic.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/Panel/Mission/MissionListPanels.h"
#include "Source/Panel/Mission/MissionPanel.h"
#include "Source/Panel/Mission/RecipientMission.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "Source/Scene/SceneBase.h"
#include "GameLogic/Control/GetBehavior.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/DateTime.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "gen/GameLogic/MRMissionWareHouse/MRMissionWareHousePara.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/BodyPanelScene.h"
#include "support/EngineFixture.h"
#include "support/GameLogicStart.h"
#include "support/RecordingFrameNeighbours.h"
#include "support/RecordingUrls.h"
#include "support/SceneWorld.h"
#include "support/ViewInput.h"
#include "framework/Base/LMComponentIds.h"

namespace missiontest {

using Lines = std::vector<std::string>;

inline Lines& Notes() {
  static Lines notes;
  return notes;
}
inline void MissionNote(const std::string& line) { Notes().push_back(line); }

// The lobby or the table as the mission recipient meets it.
class MissionScene : public scenetest::BodyPanelScene {
public:
  static MissionScene* create() { return Made(new MissionScene()); }
  // The lobby's "Panel_body_3" over its body panel, and the holder of the mission effects.
  bool init() override {
    if (!BodyPanelScene::init()) return false;
    auto* layout = cocos2d::ui::Layout::create();
    layout->setName("Panel_body_3");
    layout->setSize(cocos2d::CCSize(960, 640));
    m_pRootWidget->addChild(layout);
    auto* tips = cocos2d::ui::Layout::create();
    tips->setName(CRecipientMission::kEffectHolder);
    m_pRootWidget->addChild(tips);
    auto* background = cocos2d::ui::Layout::create();
    background->setName(CRecipientMission::kEffectBackground);
    tips->addChild(background);
    return true;
  }
  // In place of the base's enter and exit: the scene's own handler is the main UI's while it
  // runs, registered before the recipients enter and taken away after they leave.
  void onEnter() override {
    LMSceneBase::onEnter();
    reRegisterEvents("lm_mainUI");
    onProviderEnter();
  }
  void onEnterTransitionDidFinish() override {
    LMSceneBase::onEnterTransitionDidFinish();
    onProviderEnterFinish();
  }
  void onExit() override {
    onProviderExit();
    unRegisterEvents();
    LMSceneBase::onExit();
  }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override {
    std::string line = "ui " + std::to_string(nType) + "," + std::to_string(nEventID);
    if (auto* reward = dynamic_cast<LMFramework::LMEventParamGetReward*>(pParam)) {
      line += " items " + std::to_string(reward->nItemCount);
      for (int i = 0; i < std::min(reward->nItemCount, 4); ++i)
        line += " " + std::to_string(reward->nItemID[i]) + "x" + std::to_string(reward->nItemNum[i]) + ":" +
                reward->strItemName[i];
    }
    received.push_back(line);
    const bool handled = !dispatchEvent(nType, nEventID, pParam, 0, 0);
    return LMSceneBase::EventProc(nType, nEventID, pParam, sender) || handled;
  }
  void sendGlobalEvent(int nType, int nEventID, LMFramework::LMEventParam*, const std::string& target) override {
    MissionNote("global " + std::to_string(nType) + "," + std::to_string(nEventID) + " to " + target);
  }

  Lines received;

protected:
  MissionScene() : BodyPanelScene("class MissionScene", 960, 640, "Panel_body_2") {}
};

// A window/server handler of a name, noting what reaches it.
class NamedHandler : public LMFramework::LMEventHandler {
public:
  explicit NamedHandler(const std::string& name) : LMEventHandler(false) {
    setName(name);
    reRegister();
  }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    std::string line = std::to_string(nType) + "," + std::to_string(nEventID);
    if (auto* music = dynamic_cast<LMMusicParam*>(pParam)) line += " " + music->m_strResPath;
    heard.push_back(line);
    return true;
  }
  Lines heard;
};

// The SDK service: every server message the mission unit sends.
class MissionService : public novatest::RecordingService {
public:
  int SendTransparentMsg(NOVA::CMsg* msg, int timeout, uint32_t* seq) override {
    if (auto* fetch = dynamic_cast<MRMissionWareHouse::CReqFetMissionFmWHPara*>(msg->GetPara()))
      MissionNote("fetch " + std::to_string(fetch->iM_iMissionType));
    if (auto* accept = dynamic_cast<MRMissionWareHouse::CReqAcptMissionFmWHPara*>(msg->GetPara()))
      MissionNote("accept " + std::to_string(accept->iM_iMissionID));
    return RecordingService::SendTransparentMsg(msg, timeout, seq);
  }
};

// The statistics behaviour: both report forms.
class MissionStatistics : public LMFramework::CLogicUnit,
                          public NLogic::IClientStatistic,
                          public NLogic::IClientStatisticInts {
public:
  void oWrenClientStatistic(int nModule, int nAction) override {
    MissionNote("stat " + std::to_string(nModule) + "," + std::to_string(nAction));
  }
  void oWrenClientStatistic_int_int(int nModule, int nAction, int nValue1, int nValue2) override {
    MissionNote("stat " + std::to_string(nModule) + "," + std::to_string(nAction) + "," + std::to_string(nValue1) +
                "," + std::to_string(nValue2));
  }
};

class MissionPlayerInfo : public LMFramework::CLogicUnit, public NLogic::IPlayerInfoEvents {
public:
  void QueryInfoBitFlag(int64_t flag) override { MissionNote("query info " + std::to_string(flag)); }
  void OnFetchSelfInfo(int, const std::string&, int, const std::string&) override {}
};

class MissionItems : public LMFramework::CLogicUnit, public NLogic::IItemQuery {
public:
  void reqQueryItems() override { MissionNote("query items"); }
};

class MissionPlainUnit : public LMFramework::CLogicUnit {};

class MissionDayRecord : public LMFramework::CLogicUnit, public NLogic::ILocalDayRecord {
public:
  bool isRecordedToday(const std::string&) override { return false; }
  void recordToday(const std::string& key) override { MissionNote("record " + key); }
  bool needReqFuliWeeklyReport() override { return false; }
  void setRecordValue(const std::string&, const std::string&, int) override {}
};

// URL commands: an empty command or one starting "bad" is refused.
class MissionUrls : public lmtest::RecordingUrls {
public:
  int go(const std::string& command, int flag) override {
    RecordingUrls::go(command, flag);
    return command.empty() || command.rfind("bad", 0) == 0 ? 1 : 0;
  }
};

// Hears the local events the panels raise.
class MissionLocalEvents : public IEventHandler {
public:
  MissionLocalEvents() {
    for (int id : {LM_EV_UI_CLOSE_MISSION_PANEL, LM_EV_UI_CHANGE_MISSION_REQ, LM_EV_LGE_TIMEOUT_REMIND_CHECK})
      subscribeEvent(id, this, &MissionLocalEvents::onEvent);
  }
  int onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    MissionNote("local " + std::to_string(nEventID) + (base ? " " + std::to_string(base->nParam1) : std::string()));
    return 0;
  }
};

class MissionFixture : public sceneworld::SceneWorldFixture<lmtest::RecordingFrameNeighbours> {
protected:
  MissionFixture() : SceneWorldFixture(960, 640) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SceneWorldFixture::SetUp());
    Notes().clear();
    CWidgetCache::getInstance()->loadKeyFilesFrom(std::string(LM_RESOURCE_DIR) + "/");
    // The mission unit's statistics stand in place of the toolkit's.
    startLogic([](toolkittest::ToolkitUnits& units) {
      units.addUnit(new MissionStatistics(), NLogic::IClientStatistic::kUnitName);
      units.addUnit(new MissionPlayerInfo(), NLogic::IPlayerInfoEvents::kUnitName);
      units.addUnit(new MissionItems(), NLogic::IItemQuery::kUnitName);
      units.addUnit(new MissionDayRecord(), NLogic::ILocalDayRecord::kUnitName);
      units.addUnit(new NLogic::CBehaviorMission(), NLogic::CBehaviorMission::kUnitName);
    });
    // After the logic: the facade the mission unit finds is the last one made.
    m_facade = std::make_unique<NovaGameService>(&m_sdk);
    m_music = std::make_unique<NamedHandler>(LM_ID_MUSIC_CONTROLLER);
    m_local = std::make_unique<MissionLocalEvents>();
    m_scenes = std::make_unique<LMSceneManager>();
    for (const char* name : {LMSceneManager::kOuterMainScene, LMSceneManager::kGameScene}) {
      m_scenes->registerScene(name, [this] {
        MissionScene* scene = MissionScene::create();
        m_recipient = new CRecipientMission();  // the scene releases it
        m_recipient->init(scene);
        scene->addRecipient(m_recipient);
        return scene;
      });
    }
    store()->reset();
    store()->m_stMissionSysInfo = MissionSystemInfo();
    store()->vecDailyLoopMissionSort.clear();
    store()->vecWeeklyMissionSort.clear();
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
    outer()->m_un64RegisterTime = 0;
  }
  void endWorld() override {
    m_local.reset();
    m_music.reset();
    m_facade.reset();
    store()->reset();
    store()->m_stMissionSysInfo = MissionSystemInfo();
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
  }

  // Takes the mission unit out of the game logic: a plain unit stands under its name.
  static void withoutMissionUnit() {
    auto* logic = dynamic_cast<NLogic::CGameLogicComponent*>(
        lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_GAME_LOGIC));
    ASSERT_NE(logic, nullptr);
    for (LMFramework::CLogicUnitManagerBase* manager : {logic->getOuterUnitManager(), logic->getInnerUnitManager()})
      if (auto* units = dynamic_cast<toolkittest::ToolkitUnits*>(manager))
        units->addUnit(new MissionPlainUnit(), NLogic::CBehaviorMission::kUnitName);
    NLogic::CBehaviorMission* missions = nullptr;
    ASSERT_FALSE(getBehavior(&missions));
  }
  // Whether the tab's loading spinner turns over its holder.
  static bool loading(LMMissionSubPanel* sub) {
    RegionLoadingSprite* sprite = sub ? sub->getLoadingSprite() : nullptr;
    return sprite && sprite->getPanel() && sprite->getPanel()->getParent() == sub->getHolder();
  }

  static DataMission* store() { return DataMission::GetInstancePtr(); }
  static LMOuterGameData* outer() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }
  static std::vector<MissionSysItem>& missions() { return store()->m_rspMissionAllInfo.m_stMissionUIInfo; }

  // A shown mission of the kind in the store.
  static MissionSysItem& addMission(int id, int kind, int state, int progress = 0, int count = 10) {
    MissionSysItem m;
    m.nMissionID = id;
    m.nMissionType = kind;
    m.nMissionSysState = 1;
    m.nMissionState = state;
    m.nMissionCurrProgress = progress;
    m.nCount = count;
    m.bPCShow = true;
    m.strDesc = "Mission " + std::to_string(id);
    m.strRewardDesc = "%d beans";
    m.nRewardValue = id * 10;
    m.nItemID = 40000001;
    m.strPCGoto = "llcustom@goto~" + std::to_string(id);
    missions().push_back(m);
    return missions().back();
  }
  // The tab configuration: one row per kind.
  static void configureTabs(std::initializer_list<int> kinds) {
    store()->m_stMissionSysInfo.vecMissionType.clear();
    for (int kind : kinds) {
      MissionTypeInfo tab;
      tab.nType = kind;
      store()->m_stMissionSysInfo.vecMissionType.push_back(tab);
    }
  }

  void enter(const char* sceneName = LMSceneManager::kGameScene) {
    m_scenes->replaceScene(sceneName);
    step();
    ASSERT_NE(scene(), nullptr);
    ASSERT_NO_FATAL_FAILURE(fitToWindow(scene()->getWidget()));
    step();
  }
  MissionScene* scene() { return dynamic_cast<MissionScene*>(director()->getRunningScene()); }
  LMMissionPanel* panel() { return m_recipient ? m_recipient->getMissionPanel() : nullptr; }

  // The show request as the lobby's mission button raises it: module-local, to "lm_mainUI".
  void requestShow(int missionId = -1) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = missionId;
    LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
    manager->SendEventToHandler(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_SHOW_MISSION, &param,
                                manager->GetHandlerByName("lm_mainUI"), LMFramework::LMEventHandle::None());
    frame();
  }
  // A mission reply as the mission unit raises it.
  void reply(int eventId, int result) {
    LMFramework::LMEventParamBase param;
    param.m_nResultID = result;
    CEventManager::GetInstancePtr()->SendEvent(eventId, &param);
    frame();
  }
  void frame() { frames(); }

  cocos2d::ui::Widget* root() { return m_recipient ? m_recipient->getMissionWidgetRoot() : nullptr; }
  cocos2d::ui::Widget* find(const char* name) { return FindIn(root(), name); }
  cocos2d::ui::CustomListView* list(const char* name) { return dynamic_cast<cocos2d::ui::CustomListView*>(find(name)); }
  // The rows of a list view.
  std::vector<cocos2d::ui::Widget*> rows(const char* listName) {
    std::vector<cocos2d::ui::Widget*> out;
    cocos2d::ui::CustomListView* view = list(listName);
    cocos2d::CCArray* items = view ? view->getItems() : nullptr;
    for (unsigned int i = 0; items && i < items->count(); ++i) out.push_back(view->getItem(i));
    return out;
  }
  // Visible, and every parent up to the layout root visible too.
  static bool shown(cocos2d::ui::Widget* widget) {
    if (!widget) return false;
    for (cocos2d::CCNode* node = widget; node; node = node->getParent()) {
      if (!node->isVisible()) return false;
      if (dynamic_cast<cocos2d::ui::Layout*>(node) && node->getParent() == nullptr) break;
    }
    return true;
  }
  static bool visible(cocos2d::ui::Widget* w) { return w && w->isVisible(); }
  static std::string text(cocos2d::ui::Widget* widget) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(widget);
    return label ? label->getStringValue() : std::string("<none>");
  }
  // The tab types in list order, read from the tab items.
  std::vector<int> tabTypes() {
    std::vector<int> out;
    for (cocos2d::ui::Widget* item : rows(LMMissionPanel::kTabList))
      out.push_back(static_cast<int>(item->getUserDataInt()));
    return out;
  }
  cocos2d::ui::Widget* tab(int type) {
    for (cocos2d::ui::Widget* item : rows(LMMissionPanel::kTabList))
      if (static_cast<int>(item->getUserDataInt()) == type) return item;
    return nullptr;
  }

  void clickOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const cocos2d::CCPoint at = pointIn(widget, 0.5f, 0.5f);
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(at, viewinput::NameOf(widget)));
    step(30);  // no double click with the next one
    m_events->DispatchQueuedEvents();
  }
  void hover(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    SceneWorldFixture::hover(widget);
  }
  // The notes that start with the prefix.
  static Lines only(const std::string& prefix) {
    Lines out;
    for (const std::string& line : Notes())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  MissionService m_sdk;
  std::unique_ptr<NovaGameService> m_facade;
  std::unique_ptr<NamedHandler> m_music;
  std::unique_ptr<MissionLocalEvents> m_local;
  MissionUrls m_urls;
  CRecipientMission* m_recipient = nullptr;
};

}  // namespace missiontest
