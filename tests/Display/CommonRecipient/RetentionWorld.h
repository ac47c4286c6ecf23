// The test world of the quit flow and the red-dot reminders: program scenes run by the real
// scene manager (the lobby and the table: each its own provider, with the title strip, body
// layers and whatever widgets a test adds), the real window/server event manager and UI event
// centre (which hands module events to a recorder standing for the main UI), the real dialog
// manager, title bar, retention and mission behaviours, a recording statistics unit, the real
// script engine with the program's binding packages, the shipped layouts and scripts (a test may
// put its own script in the resource root), and clicks placed on widgets through the GL view.
#pragma once

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Controller/TitleBarController.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/ResizeManager.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorRetention.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "Source/GUI/DialogBase.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "bindings/DataBindings.h"
#include "bindings/FrameworkBindings.h"
#include "engine/core/base/CCString.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/script/CCScriptSupport.h"
#include "engine/core/window/SdlWindow.h"
#include "engine/lua/CCLuaEngine.h"
#include "engine/lua/CCLuaStack.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "platform/ComponentManager.h"
#include "support/BodyPanelScene.h"
#include "support/EngineFixture.h"
#include "support/GameLogicStart.h"
#include "support/RecordingFrameNeighbours.h"
#include "support/RecordingUrls.h"
#include "support/SceneWorld.h"
#include "support/TempProgramDir.h"
#include "support/ViewInput.h"
#include "support/ResizeNotice.h"

namespace retentiontest {

using Lines = std::vector<std::string>;

// Every statistics report, as "type,subtype:values".
class RetentionStatistics : public LMFramework::CLogicUnit,
                            public NLogic::IClientStatistic,
                            public NLogic::IClientStatisticValues,
                            public NLogic::IClientStatisticInts {
public:
  void oWrenClientStatistic(int nType, int nSubType) override {
    reports.push_back(std::to_string(nType) + "," + std::to_string(nSubType));
  }
  void oWrenClientStatistic_int_int(int nType, int nSubType, int nValue1, int nValue2) override {
    reports.push_back(std::to_string(nType) + "," + std::to_string(nSubType) + ":" + std::to_string(nValue1) + "," +
                      std::to_string(nValue2));
  }
  bool oWrenClientStatistic_VecVal(int nType, int nSubType, const std::vector<uint32_t>& values) override {
    std::string line = std::to_string(nType) + "," + std::to_string(nSubType) + ":";
    for (size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + std::to_string(values[i]);
    reports.push_back(line);
    return true;
  }
  static inline Lines reports;
};

class RetentionUnits : public LMFramework::CLogicUnitManagerBase {
public:
  void createUnits() override {
    addUnit(new RetentionStatistics(), NLogic::IClientStatistic::kUnitName);
    addUnit(new NLogic::CBehaviorMission(), NLogic::CBehaviorMission::kUnitName);
    addUnit(new NLogic::CBehaviorRetention(), NLogic::CBehaviorRetention::kUnitName);
  }
};

// A program scene as the lobby and the table are: the provider of its recipients, handing them
// the window/server events offered to it and noting the timelines they ask for.
class RetentionScene : public sceneworld::RecipientsScene {
public:
  using Builder = std::function<void(cocos2d::ui::Layout* root)>;

  static RetentionScene* create(const Builder& extra) { return Made(new RetentionScene(extra)); }
  // The title with its close button, then the body panel "Panel_body_1" under the title (not the
  // root's size) and whatever the test adds.
  bool init() override {
    if (!RecipientsScene::init()) return false;
    auto* root = static_cast<cocos2d::ui::Layout*>(m_pRootWidget);
    auto* title = panel(root, "Panel_title", 0, 560, 800, 40);
    button(panel(title, "Panel_setting", 600, 0, 200, 40), "Btn_close", 150, 5);
    panel(root, "Panel_body_1", 0, 0, 800, 560);
    if (m_extra) m_extra(root);
    return true;
  }
  void onEnterTransitionDidFinish() override {
    LMSceneBase::onEnterTransitionDidFinish();
    onProviderEnterFinish();
  }
  // The timelines are noted, not played.
  void playAnimation(cocos2d::ui::Layout*, cocos2d::CCObject* pAction) override {
    if (auto* name = dynamic_cast<cocos2d::CCString*>(pAction)) played.push_back(name->getCString());
  }
  void sendGlobalEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam, const std::string& target) override {
    sendToNamedHandler(nType, nEventID, pParam, target);
  }

protected:
  explicit RetentionScene(const Builder& extra)
      : RecipientsScene("class RetentionScene", 800, 600, nullptr), m_extra(extra) {}

private:
  Builder m_extra;
};

// The main UI's end: the module events the UI event centre offers to the running scene, noted
// "type,id,nParam1".
class RetentionNeighbours : public lmtest::RecordingFrameNeighbours {
public:
  bool offerOn(int nType, int nEventID, LMFramework::LMEventParam* pParam, const LMFramework::LMEventHandle&) override {
    if (nType != LM_EV_TP_MODULE_LOCAL) return false;
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    modules.push_back(std::to_string(nType) + "," + std::to_string(nEventID) + "," +
                      std::to_string(base ? base->nParam1 : -1));
    return true;
  }
  Lines modules;
};

// Hears local events by id.
class RetentionLocalProbe : public IEventHandler {
public:
  void listen(int nEventID) { subscribeEvent(nEventID, this, &RetentionLocalProbe::onEvent); }
  int onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    heard.push_back(std::to_string(nEventID) +
                    (base ? "," + base->strParam1 + "," + std::to_string(base->bParam1 ? 1 : 0) + "," +
                                std::to_string(base->nParam1)
                          : std::string()));
    return 0;
  }
  Lines heard;
};

class RetentionFixture : public sceneworld::SceneWorldFixture<RetentionNeighbours> {
protected:
  static constexpr float kWidth = 800;
  static constexpr float kHeight = 600;

  RetentionFixture() : SceneWorldFixture(kWidth, kHeight) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SceneWorldFixture::SetUp());
    // The program runs scripts from its own resource root only: the shipped script goes there.
    installScript(LM_RESOURCE_DIR "/image/Script/RetentionFilter.lua");
    RetentionStatistics::reports.clear();
    ASSERT_NE(lmtest::StartGameLogicWith<RetentionUnits>(), nullptr);
    // The script engine as the client installs it, with the program's packages.
    cocos2d::CCLuaEngine* engine = cocos2d::CCLuaEngine::defaultEngine();
    ASSERT_NE(engine, nullptr);
    cocos2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    lua_State* L = engine->getLuaStack()->getLuaState();
    lmbindings::OpenFrameworkBindings(L);
    lmbindings::OpenDataBindings(L);
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo[192] = "确定退出游戏吗？";
    m_scenes = std::make_unique<LMSceneManager>();
    for (const char* name : {LMSceneManager::kOuterMainScene, LMSceneManager::kGameScene}) {
      m_scenes->registerScene(name, [this] {
        RetentionScene* scene = RetentionScene::create(m_extra);
        for (const auto& make : m_recipients) {
          NDisplay::CRecipient* recipient = make();
          recipient->init(scene);
          scene->addRecipient(recipient);
        }
        return scene;
      });
    }
  }
  void endWorld() override { lmtest::StopGameLogic(); }

  // Runs the scene of that name with the title strip bound.
  void enter(const char* sceneName = LMSceneManager::kOuterMainScene) {
    m_scenes->replaceScene(sceneName);
    step(2);
    ASSERT_NE(scene(), nullptr);
    LMTitleBarController::getInstance()->initTitleBar(scene()->getWidget());
    ASSERT_NO_FATAL_FAILURE(fitToWindow(scene()->getWidget()));
    step();
  }
  // A retention script in the resource root: a copy of the file, or the code itself.
  void installScript(const std::string& from) {
    std::ifstream in(from);
    ASSERT_TRUE(in.good()) << from;
    std::stringstream code;
    code << in.rdbuf();
    writeScript(code.str());
  }
  void writeScript(const std::string& code) {
    const std::string folder = m_dir.path() + "/image/Script";
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    std::ofstream(folder + "/RetentionFilter.lua") << code;
  }
  RetentionScene* scene() { return dynamic_cast<RetentionScene*>(director()->getRunningScene()); }
  void frame(int frames = 1) {
    step(frames);
    m_events->DispatchQueuedEvents();
  }

  static cocos2d::ui::Widget* FindIn(cocos2d::ui::Widget* parent, const char* name) {
    return parent ? parent->getOffspringByName(name) : nullptr;
  }
  // A click in the middle of the widget, as the window reports it, half a second after the
  // last one (sooner, it would be the second click of a double click), then one frame.
  void clickOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    step(30);
    const cocos2d::CCPoint at = pointIn(widget, 0.5f, 0.5f);
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(at, viewinput::NameOf(widget)));
    frame();
  }
  // The title bar's close button, as a person closes the window.
  void closeWindow() { clickOn(FindIn(scene()->getWidget(), "Btn_close")); }

  cocos2d::ui::LMDialogBase* current() {
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    return dialogs ? dialogs->getCurrentDialog() : nullptr;
  }
  // The dialog on screen and those waiting behind it.
  size_t queued() {
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    if (!dialogs) return 0;
    size_t count = dialogs->getCurrentDialog() ? 1 : 0;
    for (cocos2d::ui::LMDialogBase* waiting : dialogs->getWaitingQueue())
      if (waiting != dialogs->getCurrentDialog()) ++count;
    return count;
  }
  // A control of the dialog on screen.
  cocos2d::ui::Widget* control(const char* name) {
    cocos2d::ui::LMDialogBase* dialog = current();
    return dialog ? FindIn(dialog->getRootWidget(), name) : nullptr;
  }
  bool shown(const char* name) {
    cocos2d::ui::Widget* widget = control(name);
    return widget && widget->isVisible();
  }
  static bool quitRequested() { return cocos2d::CCEGLView::sharedOpenGLView()->isEndRequested(); }

  lmtest::RecordingUrls m_urls;
  std::vector<std::function<NDisplay::CRecipient*()>> m_recipients;
  RetentionScene::Builder m_extra;
};

}  // namespace retentiontest
