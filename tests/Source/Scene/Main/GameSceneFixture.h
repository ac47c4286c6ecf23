// The table scene's bench: the engine over an 800 x 600 window, a program folder holding a
// small table layout with the controls the scene looks up (its package recorded as downloaded),
// the real window/server event manager, display and toolkit contexts and scene manager with the
// table's creator, the game logic with recording statistics and marquee units, and recording
// stand-ins for the bag, the activity entries and the mode lists. Everything
// the scene tells its neighbours lands in one log.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/Recipient.h"
#include "Display/Logic/UIScale.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/Scene/Main/GameScene.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/window/SdlWindow.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "framework/Logic/LogicUnit.h"
#include "support/DecodedPictureMemo.h"
#include "support/GameLogicStart.h"
#include "support/KeyFilesMemo.h"
#include "support/EngineFixture.h"
#include "support/LayoutBuilder.h"
#include "support/OneSceneStore.h"
#include "support/ParsedLayoutMemo.h"
#include "support/ParsedSheetMemo.h"
#include "support/ResizeNotice.h"
#include "support/TempProgramDir.h"
#include "support/ViewInput.h"

namespace gamescenetest {

using Log = std::vector<std::string>;

inline Log* g_log = nullptr;
inline void Note(const std::string& line) {
  if (g_log) g_log->push_back(line);
}

class StatisticUnit : public LMFramework::CLogicUnit,
                      public NLogic::IClientStatistic,
                      public NLogic::IClientStatisticValues {
public:
  void oWrenClientStatistic(int nModule, int nAction) override {
    Note("statistic " + std::to_string(nModule) + " " + std::to_string(nAction));
  }
  bool oWrenClientStatistic_VecVal(int nType, int nSubType, const std::vector<uint32_t>& values) override {
    std::string line = "statistic " + std::to_string(nType) + " " + std::to_string(nSubType);
    for (uint32_t value : values) line += " [" + std::to_string(value) + "]";
    Note(line);
    return true;
  }
};

class MarqueeUnit : public LMFramework::CLogicUnit, public IMarqueeBehavior {
public:
  void startSceneMarquee(int nSceneType) override { Note("marquee " + std::to_string(nSceneType)); }
};

class StandInUnits;
// Further units a bench adds to every unit manager it starts.
inline std::function<void(StandInUnits&)> g_moreUnits;

class StandInUnits : public LMFramework::CLogicUnitManagerBase {
public:
  using CLogicUnitManagerBase::addUnit;
  void createUnits() override {
    addUnit(new StatisticUnit(), NLogic::IClientStatistic::kUnitName);
    addUnit(new MarqueeUnit(), IMarqueeBehavior::kUnitName);
    if (g_moreUnits) g_moreUnits(*this);
  }
};

class Bag : public ILMBagController {
public:
  bool setRootWidget(cocos2d::ui::Widget* pRoot, int, LMUILayerBase* pLayer) override {
    root = pRoot;
    layer = pLayer;
    Note("bag root");
    return true;
  }
  void refreshBagDialog() override { Note("bag refresh"); }
  void closeBag() override { Note("bag close"); }
  cocos2d::ui::Widget* root = nullptr;
  LMUILayerBase* layer = nullptr;
};

class Activities : public IActivityEntries {
public:
  void announceEntries() override { Note("activities"); }
};

// A recipient of a mode list: notes its life and the animation names it is told.
class ListRecipient : public NDisplay::CRecipient {
public:
  explicit ListRecipient(std::string name) : m_name(std::move(name)) {}
  void onEnter() override {
    CRecipient::onEnter();
    Note("enter " + m_name);
  }
  void update(double) override { ++updates; }
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override {
    auto* name = dynamic_cast<cocos2d::CCString*>(pSender);
    auto* action = dynamic_cast<cocos2d::CCString*>(pData);
    Note("finish " + std::string(name ? name->getCString() : "?") + "|" + (action ? action->getCString() : "?"));
  }
  const char* getName() const override { return m_name.c_str(); }
  int updates = 0;

private:
  std::string m_name;
};

// A window/server event handler registered under a name; notes (type, id) and music paths. As
// "lm_mainUI" it hands the resize notice a scene sends on its entry to the resize manager, as the
// program's UI event centre does: the scene is fitted to the window.
class NamedHandler : public LMFramework::LMEventHandler {
public:
  explicit NamedHandler(const std::string& name) {
    setName(name);
    reRegister();
  }
  ~NamedHandler() override { unRegister(); }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    std::string line = getName() + " " + std::to_string(nType) + "," + std::to_string(nEventID);
    if (auto* music = dynamic_cast<LMMusicParam*>(pParam))
      line += " " + std::to_string(music->m_enmOperation) + " " + music->m_strResPath;
    Note(line);
    if (getName() == "lm_mainUI" && nType == LM_EV_TP_CLIENT_INNER && nEventID == LM_EV_LOCAL_UI_RESIZE) {
      EXPECT_TRUE(lmtest::SendResizeNotice());
    }
    return true;
  }
};

// Notes the local events the table raises, in order.
class LocalEvents : public IEventHandler {
public:
  LocalEvents() {
    for (int id : {100114, 100053, 100167, 100188, 100582, 100583, 100673, 100270, 100269, 100169, 100355})
      subscribeEvent(id, this, &LocalEvents::onEvent);
  }
  int onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
    std::string line = "local " + std::to_string(nEventID);
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
      line += " " + std::to_string(base->nReserved);
    Note(line);
    return 0;
  }
};

class GameSceneFixture : public enginetest::EngineFixture {
protected:
  static constexpr int kSceneId = 501;
  static constexpr float kWidth = 800;
  static constexpr float kHeight = 600;

  void SetUp() override {
    EngineFixture::SetUp();
    g_log = &log;
    // The shipped pictures are decoded and the shipped layouts and sprite sheets parsed once for
    // the program, not once per case; every case still builds its own textures, widgets and
    // frames from them.
    if (!m_resources.empty()) {
      m_pictures = std::make_unique<lmtest::DecodedPictureMemo>(m_resources);
      m_layouts = std::make_unique<lmtest::ParsedLayoutMemo>(m_resources);
      m_sheets = std::make_unique<lmtest::ParsedSheetMemo>(m_resources);
    }
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(m_resources.empty() ? m_program.path()
                                                                                       : m_resources);
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    view->setFrameSize(kWidth, kHeight);
    if (m_bWindowed) {
      std::string error;
      m_window = cocos2d::CSdlWindow::create(view, &error);
      ASSERT_TRUE(m_window) << error;
      m_window->keepFramePixels(true);
      // Only the frames a test reads are drawn; the steps between run their logic undrawn.
      m_window->drawOnDemand(true);
      view->showWindow();
    }
    LMUIScale::scaleX = LMUIScale::scaleY = LMUIScale::scale = LMUIScale::aspect = 1.f;
    if (m_resources.empty()) writeLayout();
    writePackageDone();
    m_events = std::make_unique<LMFramework::LMEventManager>();
    m_display = std::make_unique<CDisplayContext>();
    ASSERT_TRUE(m_display->Start());
    m_toolkit = std::make_unique<CToolkitContext>();
    ASSERT_TRUE(m_toolkit->Start());
    if (m_resources.empty())
      CWidgetCache::getInstance()->loadKeyFiles();
    else
      lmtest::KeyFilesMemo::Load(*CWidgetCache::getInstance(), m_resources + "/");
    m_manager = std::make_unique<LMSceneManager>();
    m_manager->registerScene(LMGameScene::kSceneName, &LMGameScene::createScene);
    startLogic();
    GameSceneServices::bagController = &bag;
    GameSceneServices::activityEntries = &activities;
    static const char* const kModes[] = {"bankrupt", "normal", "challenge", "competitive"};
    for (int i = 0; i < 4; ++i) {
      GameSceneServices::recipientLists[i] = [this, mode = std::string(kModes[i])](NDisplay::CProvider* provider) {
        for (const char* n : {"first", "second"}) {
          auto* recipient = new ListRecipient("class NDisplay::" + mode + "_" + n);
          recipients.push_back(recipient);
          provider->addRecipient(recipient);
        }
      };
    }
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo[LMGameScene::kVersionStringId] = "版本";
  }
  void TearDown() override {
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    m_manager.reset();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    LMGameScene::purgeGameLayout();
    GameSceneServices::bagController = nullptr;
    GameSceneServices::activityEntries = nullptr;
    for (auto& list : GameSceneServices::recipientLists) list = nullptr;
    lmtest::StopGameLogic();
    g_moreUnits = nullptr;
    m_toolkit.reset();
    m_display.reset();
    m_events.reset();
    cocos2d::extension::ActionManager::purge();
    LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    outer->m_mapStringInfo.clear();
    outer->m_nFallbackSceneID = 0;
    g_log = nullptr;
    m_window.reset();
    EngineFixture::TearDown();
    m_pictures.reset();
    m_layouts.reset();
    m_sheets.reset();
  }

  // The table layout with the controls the scene looks up, its folder's file list and its
  // package recorded as done.
  void writeLayout() {
    lmtest::LayoutBuilder layout(kWidth, kHeight);
    auto& root = layout.root("Layout", "Panel_root").size(kWidth, kHeight).anchor(0, 0);
    root.child("Layout", "Panel_body_1").size(kWidth, kHeight);
    root.child("Layout", "Panel_cuohe_playing").size(200, 100).pos(300, 300);
    root.child("Label", "Label_version").pos(700, 590).option("text", "");
    auto& bar = root.child("Layout", "Panel_dipai_playing").size(240, 100).pos(280, 480);
    bar.child("ImageView", "Img_bottomBg").size(240, 100);
    bar.child("LMCardPanel", "Panel_Bottom_card")
        .size(200, 80)
        .custom("{\"CardTemplateType\":3,\"CardAlignType\":1,\"DeltaWidth\":4}");
    bar.child("Layout", "Panel_dipaifanbei_playing").size(80, 30);
    auto& strip = root.child("Layout", "Panel_dibulan_playing").size(kWidth, 60).anchor(0, 0);
    strip.child("Button", "Btn_add_playing").size(40, 40).pos(400, 30).touch();
    // A speech bubble and its timeline.
    root.child("Layout", "Img_selfqipao_playing").size(160, 60).pos(300, 200).actionTag(11);
    layout.action("Img_selfqipao_playing", 0.05).node(11).fade(0, 0).fade(4, 255);
    m_program.write(LMGameScene::kLayoutFile, layout.json());
    m_program.write("KeyFilesAll.ctt", std::string(LMGameScene::kLayoutFile) + "\n");
    m_program.write("GameFileCheck.ini", "[image/ui/playing_pc]\ncount=1\nfile_1=InGame_Playing.json\n");
  }
  // The table's package recorded as downloaded in the writable folder.
  void writePackageDone() {
    m_program.write("Download/IncreDown.ini", std::string("[Ver_") + NLogic::CGameLogicComponent::kVersionText + "]\n" +
                                                  NLogic::CGameLogicComponent::PackageName(2) + "=done\n");
  }
  void startLogic() { ASSERT_NE(lmtest::StartGameLogicWith<StandInUnits>(), nullptr); }
  // Enters the table of the play mode through the manager, one frame on.
  LMGameScene* enterTable(int playMode) {
    m_store.reset();  // its end empties the scene list
    m_store = std::make_unique<lmtest::OneSceneStore>(kSceneId, playMode);
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecSceneData[0].strSceneName = "新手场";
    m_manager->replaceScene(LMGameScene::kSceneName);
    step();
    return dynamic_cast<LMGameScene*>(director()->getRunningScene());
  }
  void leaveTable() {
    director()->replaceScene(cocos2d::CCScene::create());
    step();
  }
  // A click at the middle of the widget, through the window.
  void clickOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const cocos2d::CCSize size = widget->getSize();
    const cocos2d::CCPoint at = widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(cocos2d::CCPoint(at.x, kHeight - at.y), viewinput::NameOf(widget)));
    step();
  }
  // The lines of the log that start with one of the prefixes, in order.
  Log only(std::initializer_list<const char*> prefixes) const {
    Log out;
    for (const std::string& line : log)
      for (const char* prefix : prefixes)
        if (line.rfind(prefix, 0) == 0) {
          out.push_back(line);
          break;
        }
    return out;
  }

  Log log;
  // Set before SetUp: a real window of the bench's size / the program's shipped resources.
  bool m_bWindowed = false;
  std::string m_resources;
  std::unique_ptr<cocos2d::CSdlWindow> m_window;
  std::unique_ptr<lmtest::DecodedPictureMemo> m_pictures;
  std::unique_ptr<lmtest::ParsedLayoutMemo> m_layouts;
  std::unique_ptr<lmtest::ParsedSheetMemo> m_sheets;
  lmtest::TempProgramDir m_program;
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  std::unique_ptr<CDisplayContext> m_display;
  std::unique_ptr<CToolkitContext> m_toolkit;
  std::unique_ptr<LMSceneManager> m_manager;
  std::unique_ptr<lmtest::OneSceneStore> m_store;
  Bag bag;
  Activities activities;
  std::vector<ListRecipient*> recipients;  // owned by their scene
};

}  // namespace gamescenetest
