// The test world of the common tips and the reward popups: a scene of the program (root with
// body layers 2, 3 and 5) run by the real scene manager, holding the three recipients as the
// lobby and the table do; the real local event bus, window/server event manager (events offered
// to the running scene), dialog manager and popup-panel manager; the game-logic component with
// the real local record store and room-entry behaviour, and units that note the player
// information and item refreshes, the client statistics and the finish events that reach the
// logic; the in-app commands noted; the shipped layouts; clicks placed through the GL view.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/RecipientCommonTips.h"
#include "Display/CommonRecipient/RecipientGetReward.h"
#include "Display/CommonRecipient/RecipientMissionReward.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/ResizeManager.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/ToolkitLogic.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCString.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/window/SdlWindow.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/BodyPanelScene.h"
#include "support/EngineFixture.h"
#include "support/RunningSceneNeighbours.h"
#include "support/SceneWorld.h"
#include "support/RecordingUrls.h"
#include "support/TempProgramDir.h"
#include "support/ResizeNotice.h"
#include "support/ViewInput.h"

namespace popuptest {

using Lines = std::vector<std::string>;

inline std::string LabelText(cocos2d::ui::Widget* widget) {
  auto* label = dynamic_cast<cocos2d::ui::Label*>(widget);
  return label ? label->getStringValue() : "<no label>";
}

// A scene of the program as the lobby is: the recipients' provider, handing them the events
// offered to it and the module-local events they raise, and playing the timelines they ask for.
class PopupScene : public sceneworld::RecipientsScene {
public:
  static PopupScene* create() { return Made(new PopupScene()); }
  // The lobby's other body layers, over its "Panel_body_2".
  bool init() override {
    if (!RecipientsScene::init()) return false;
    for (const char* body : {"Panel_body_3", "Panel_body_5"}) {
      auto* layout = cocos2d::ui::Layout::create();
      layout->setName(body);
      layout->setSize(cocos2d::CCSize(800, 600));
      m_pRootWidget->addChild(layout);
    }
    return true;
  }
  void sendLocalEvent(int nEventID, LMFramework::LMEventParam* pParam) override {
    EventProc(LM_EV_TP_MODULE_LOCAL, nEventID, pParam, getHandle());
  }
  void sendGlobalEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam, const std::string& target) override {
    sendToNamedHandler(nType, nEventID, pParam, target);
  }

protected:
  PopupScene() : RecipientsScene("class PopupScene", 800, 600, "Panel_body_2") {}
};

// Window/server events offered to the UI go to the running program scene.
using PopupNeighbours = lmtest::RunningSceneNeighbours;

// What the logic hears of the popups: refreshes, statistics and the finish events, in order.
struct LogicNotes {
  static inline Lines heard;
};

class NotingStatistic : public LMFramework::CLogicUnit,
                        public NLogic::IClientStatistic,
                        public NLogic::IClientStatisticTexts {
public:
  void oWrenClientStatistic(int nModule, int nAction) override {
    LogicNotes::heard.push_back("statistic " + std::to_string(nModule) + "," + std::to_string(nAction));
  }
  bool oWrenClientStatistic_VecStr(int nType, int nSubType, const std::vector<std::string>& texts) override {
    std::string line = "statistic " + std::to_string(nType) + "," + std::to_string(nSubType);
    for (const std::string& text : texts) line += " [" + text + "]";
    LogicNotes::heard.push_back(line);
    return true;
  }
};

class NotingPlayerInfo : public LMFramework::CLogicUnit, public NLogic::IPlayerInfoEvents {
public:
  void QueryInfoBitFlag(int64_t queryFlag) override {
    LogicNotes::heard.push_back("query " + std::to_string(queryFlag));
  }
  void OnFetchSelfInfo(int, const std::string&, int, const std::string&) override {}
  // The finish events sent to the logic as module-local events.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    if (nType != LM_EV_TP_MODULE_LOCAL) return true;
    if (nEventID != LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH && nEventID != LOCAL_EVENT_RECIPIENT_MISSION_REWARD_FINISH)
      return true;
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    LogicNotes::heard.push_back("logic finish " + std::to_string(nEventID) + " " + sourceName(param));
    return true;
  }
  // The askers' names a test hands over as reward sources (NamedSources); any other source, such
  // as a panel's own pointer, is heard as "other".
  static std::set<const void*>& NamedSources() {
    static std::set<const void*> sources;
    return sources;
  }
  static std::string sourceName(LMFramework::LMEventParamBase* param) {
    if (!param) return "no param";
    if (!param->pParam) return "null";
    return NamedSources().count(param->pParam) ? *static_cast<std::string*>(param->pParam) : "other";
  }
};

class NotingItems : public LMFramework::CLogicUnit, public NLogic::IItemQuery {
public:
  void reqQueryItems() override { LogicNotes::heard.push_back("items"); }
};

// Hears local events on the bus, as "id" or "id text".
class BusListener : public IEventHandler {
public:
  void listen(std::initializer_list<int> ids) {
    for (int id : ids) subscribeEvent(id, this, &BusListener::onEvent);
  }
  int onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
    std::string line = std::to_string(nEventID);
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) {
      if (nEventID == LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH ||
          nEventID == LOCAL_EVENT_RECIPIENT_MISSION_REWARD_FINISH)
        line += " " + NotingPlayerInfo::sourceName(base);
    }
    if (auto* music = dynamic_cast<LMMusicParam*>(pParam))
      line += " " + std::to_string(music->m_enmOperation) + " " + music->m_strResPath;
    heard.push_back(line);
    return 0;
  }
  Lines heard;
};

class PopupFixture : public sceneworld::SceneWorldFixture<PopupNeighbours> {
protected:
  static constexpr float kWidth = 800;
  static constexpr float kHeight = 600;

  PopupFixture() : SceneWorldFixture(kWidth, kHeight) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SceneWorldFixture::SetUp());
    LogicNotes::heard.clear();
    startLogic([](toolkittest::ToolkitUnits& units) {
      units.addUnit(new NLogic::CBehaviorLocalRecord(), NLogic::CBehaviorLocalRecord::kUnitName);
      units.addUnit(new NLogic::CBehaviorOuterRoom(), NLogic::CBehaviorOuterRoom::kUnitName);
      units.addUnit(new NotingStatistic(), NLogic::IClientStatisticTexts::kUnitName);
      units.addUnit(new NotingPlayerInfo(), NLogic::IPlayerInfoEvents::kUnitName);
      units.addUnit(new NotingItems(), NLogic::IItemQuery::kUnitName);
    });
    m_scenes = std::make_unique<LMSceneManager>();
    m_scenes->registerScene(LMSceneManager::kOuterMainScene, [this] {
      PopupScene* scene = PopupScene::create();
      m_tips = new NDisplay::CRecipientCommonTips();
      m_reward = new NDisplay::CRecipientGetReward();
      m_mission = new NDisplay::CRecipientMissionReward();
      for (NDisplay::CRecipient* recipient :
           std::initializer_list<NDisplay::CRecipient*>{m_reward, m_mission, m_tips}) {
        recipient->init(scene);
        scene->addRecipient(recipient);
      }
      return scene;
    });
  }
  void endWorld() override {
    DetailTipsSprite::purgeInstance();
    LMItemInfoConfig::getInstance()->clear();
  }

  void enter() {
    m_scenes->replaceScene(LMSceneManager::kOuterMainScene);
    step();
    ASSERT_NE(scene(), nullptr);
    ASSERT_NO_FATAL_FAILURE(fitToWindow(scene()->getWidget()));
    step();
  }
  PopupScene* scene() { return dynamic_cast<PopupScene*>(director()->getRunningScene()); }
  static LMOuterGameData* outer() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }

  static bool Shown(cocos2d::ui::Widget* widget) {
    for (cocos2d::CCNode* node = widget; node; node = node->getParent())
      if (!node->isVisible()) return false;
    return widget != nullptr;
  }

  // A click at the widget's middle (or at the fraction of its size given), through the window.
  void clickOn(cocos2d::ui::Widget* widget, float fx = 0.5f, float fy = 0.5f) {
    ASSERT_NE(widget, nullptr);
    const cocos2d::CCPoint at = pointIn(widget, fx, fy);
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(at, viewinput::NameOf(widget)));
    // Half a second: the next click is not taken for the second of a double click.
    frames(30);
  }

  lmtest::RecordingUrls m_urls;
  NDisplay::CRecipientCommonTips* m_tips = nullptr;
  NDisplay::CRecipientGetReward* m_reward = nullptr;
  NDisplay::CRecipientMissionReward* m_mission = nullptr;
};

}  // namespace popuptest
