// The bench of the panel-opening commands: the engine over a temporary resource root, a fresh
// data store, the real window/server event manager with a recording "lm_mainUI", a recorder on
// the real local event bus and on the activity centre's bus, display and toolkit contexts, the
// scene manager with recording scenes under the lobby's and the table's names, and the command
// component the callers hand their texts to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "Data/DataContext.h"
#include "Data/Sub/DataManager.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/UIScale.h"
#include "FakeUrlHandler/LMFakeUrlHandler.h"
#include "FakeUrlHandler/LMFakeUrlMgr.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/Scene/Bag/BagController.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/ccMacros.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/reader/ActionManager.h"
#include "engine/ui/reader/GUIReader.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "support/EngineFixture.h"
#include "support/LayoutBuilder.h"
#include "support/LogCapture.h"

namespace panelops_test {

// What an event carried: " -" without a parameter, else its general fields.
inline std::string PanelOpsParamText(LMFramework::LMEventParam* pParam) {
  auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (base == nullptr) return pParam == nullptr ? " -" : " ?";
  return " n1=" + std::to_string(base->nParam1) + " n2=" + std::to_string(base->nParam2) +
         " b1=" + std::to_string(base->bParam1 ? 1 : 0) + " s1=" + base->strParam1;
}

// The lobby's main UI as the window/server event manager knows it: every event it is sent.
class MainUIRecorder : public LMFramework::LMEventHandler {
public:
  MainUIRecorder() {
    setName("lm_mainUI");
    reRegister();
  }
  ~MainUIRecorder() override { unRegister(); }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    heard.push_back("mainUI " + std::to_string(nType) + "," + std::to_string(nEventID) + PanelOpsParamText(pParam));
    return true;
  }
  std::vector<std::string> heard;
};

// The local bus: "local <id>" and what the event carried, in order.
class LocalRecorder : public IEventHandler {
public:
  explicit LocalRecorder(std::vector<std::string>* pOut) : m_pOut(pOut) {}
  void listen(const std::vector<int>& ids) {
    for (int id : ids) subscribeEvent(id, this, &LocalRecorder::onEvent);
  }
  int onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
    m_pOut->push_back("local " + std::to_string(nEventID) + PanelOpsParamText(pParam));
    return 0;
  }

private:
  std::vector<std::string>* m_pOut;
};

// The activity-centre panel's side of the activity centre's bus: the centre being asked to open.
class ActivityPanelRecorder : public cocos2d::CCObject {
public:
  explicit ActivityPanelRecorder(std::vector<std::string>* pOut) : m_pOut(pOut) {
    ActivityCenterEventManager::getInstance()->registerEvent(AC_EV_GOTO_ACTIVITY_CENTER, this,
                                                             &ActivityPanelRecorder::onGoto);
  }
  ~ActivityPanelRecorder() override {
    if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(this);
  }
  bool onGoto(void* pParam) {
    m_pOut->push_back("activity 13" + PanelOpsParamText(static_cast<LMFramework::LMEventParamBase*>(pParam)));
    return true;
  }

private:
  std::vector<std::string>* m_pOut;
};

// A scene as the scene manager builds it under a name: a provider whose root holds the panel
// the bag goes into.
class PanelOpsScene : public LMSceneBase, public NDisplay::CProvider {
public:
  CREATE_FUNC(PanelOpsScene)
  bool init() override {
    if (!LMSceneBase::init()) return false;
    m_pRootWidget = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    if (m_pRootWidget == nullptr) return false;
    addChild(m_pRootWidget);
    return true;
  }
  cocos2d::ui::Widget* getWidget() override { return m_pRootWidget; }

  static constexpr const char* kLayout = "ui/scene.json";
};

// Every local event the panel commands and the deferral raise, and the weekly report's popup.
inline const std::vector<int> kPanelOpsLocalIds = {
    100006, 100111, 100187, 100188, 100189, 100190, 100191, 100192, 100193, 100199, 100212, 100216, 100336,
    100462, 100468, 100478, 100518, 100551, 100553, 100577, 100595, 100600, 100602, 100618, 100667,
};

class PanelOperationsFixture : public enginetest::ResourceFixture {
protected:
  static constexpr const char* kLobby = "LMOuterMainScene";
  static constexpr const char* kTable = "LMGameScene";
  static constexpr const char* kLogin = "LMLoginSceneEx";

  void SetUp() override {
    ResourceFixture::SetUp();
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(800, 600);
    LMUIScale::scaleX = LMUIScale::scaleY = LMUIScale::scale = LMUIScale::aspect = 1.f;
    ASSERT_TRUE(m_data.Start());
    if (LMFramework::LMEventManager::GetInstancePtr() == nullptr)
      m_events = std::make_unique<LMFramework::LMEventManager>();
    m_display = std::make_unique<CDisplayContext>();
    ASSERT_TRUE(m_display->Start());
    m_toolkit = std::make_unique<CToolkitContext>();
    ASSERT_TRUE(m_toolkit->Start());
    writeSceneLayout();
    m_scenes = std::make_unique<LMSceneManager>();
    for (const char* name : {kLobby, kTable, kLogin})
      m_scenes->registerScene(name, [] { return PanelOpsScene::create(); });
    m_mainUI = std::make_unique<MainUIRecorder>();
    m_local = std::make_unique<LocalRecorder>(&heard);
    m_local->listen(kPanelOpsLocalIds);
    m_activity = std::make_unique<ActivityPanelRecorder>(&heard);
  }
  void TearDown() override {
    LMBagController::getInstance()->closeBag();
    m_activity.reset();
    m_local.reset();
    m_mainUI.reset();
    // The deferral keeps its list for the process; each case starts with none.
    delete LMFakeUrlMgr::GetInstancePtr();
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    m_scenes.reset();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    m_toolkit.reset();
    m_display.reset();
    m_events.reset();
    cocos2d::extension::ActionManager::purge();
    m_data.Stop();
    ResourceFixture::TearDown();
  }

  // The scenes' root: "Panel_root" with "Panel_body_2".
  void writeSceneLayout() {
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "Panel_root").size(800, 600);
    root.child("Layout", "Panel_body_2").size(800, 600);
    m_dir.write(PanelOpsScene::kLayout, layout.json());
  }
  // Makes the named scene the running one.
  PanelOpsScene* enter(const char* name) {
    m_scenes->replaceScene(name);
    step();
    return dynamic_cast<PanelOpsScene*>(m_scenes->getCurrentScene());
  }

  LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  // What the local bus, the activity centre's bus and the main UI heard since the last take.
  std::vector<std::string> take() {
    std::vector<std::string> out = std::move(heard);
    heard.clear();
    for (std::string& line : m_mainUI->heard) out.push_back(std::move(line));
    m_mainUI->heard.clear();
    return out;
  }
  // A command as its callers hand it over.
  int go(const std::string& text, bool bExecute) { return m_urls.go(text, bExecute ? 1 : 0); }

  std::vector<std::string> heard;
  CDataContext m_data;
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  std::unique_ptr<CDisplayContext> m_display;
  std::unique_ptr<CToolkitContext> m_toolkit;
  std::unique_ptr<LMSceneManager> m_scenes;
  std::unique_ptr<MainUIRecorder> m_mainUI;
  std::unique_ptr<LocalRecorder> m_local;
  std::unique_ptr<ActivityPanelRecorder> m_activity;
  LMFakeUrlHandler m_urls;
};

}  // namespace panelops_test
