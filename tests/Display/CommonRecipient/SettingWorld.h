// The settings panel's test world: a scene of the program (root with the title strip, body layer
// 4 and the hand cards) run by the real scene manager under the name a test picks, the real
// window/server event manager, UI event centre (events offered to the running scene, which hands
// them to its recipients), popup-panel manager, title bar, music controller over the game sound,
// the real local record store in a temporary program folder, the shipped layout (a test may put
// its own in the resource root), and clicks placed on widgets through the GL view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/RecipientSetting.h"
#include "Display/Controller/TitleBarController.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/ResizeManager.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "Source/Audio/GameSound.h"
#include "Source/Audio/MusicController.h"
#include "Source/Card/CardPanel.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/ToolkitLogic.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCString.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/window/SdlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Frame/GameServiceFacade.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/BodyPanelScene.h"
#include "support/EngineFixture.h"
#include "support/RunningSceneNeighbours.h"
#include "support/SceneWorld.h"
#include "support/RecordingUrls.h"
#include "support/TempProgramDir.h"
#include "support/ViewInput.h"
#include "support/ResizeNotice.h"

namespace settingtest {

using Lines = std::vector<std::string>;

// A scene of the program as the lobby and the table are: it is its recipients' provider, hands
// the window/server events offered to it to them, and plays the timelines they ask for.
class SettingScene : public sceneworld::RecipientsScene {
public:
  static SettingScene* create(bool withBody) { return Made(new SettingScene(withBody)); }
  // The title with its setting button and the hand's card panel; the body panel, when there is
  // one, comes after them, over the title.
  bool init() override {
    if (!RecipientsScene::init()) return false;
    auto* root = m_pRootWidget;
    auto* title = panel(root, "Panel_title", 0, 560, 800, 40);
    button(panel(title, "Panel_setting", 600, 0, 200, 40), "Btn_setting", 10, 5);
    auto* cards = cocos2d::ui::LMCardPanel::create();
    cards->setName("Panel_selfHand_card");
    root->addChild(cards);
    if (m_bWithBody) panel(root, "Panel_body_4", 0, 0, 800, 600);
    return true;
  }
  void sendGlobalEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam, const std::string& target) override {
    sendToNamedHandler(nType, nEventID, pParam, target);
  }
  cocos2d::ui::LMCardPanel* cards() {
    return dynamic_cast<cocos2d::ui::LMCardPanel*>(m_pRootWidget->getChildByName("Panel_selfHand_card"));
  }

protected:
  explicit SettingScene(bool withBody)
      : RecipientsScene("class SettingScene", 800, 600, nullptr), m_bWithBody(withBody) {}

private:
  bool m_bWithBody = true;
};

// Sits after the settings panel in the scene's list: notes the UI events that get past it.
class UiEventProbe : public NDisplay::CRecipient {
public:
  explicit UiEventProbe(Lines* pLines) : m_pLines(pLines) {}
  const char* getName() const override { return "class UiEventProbe"; }
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    if (nType != LM_EV_TP_UI_EVENT) return true;
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    m_pLines->push_back(std::to_string(nEventID) + (base ? " " + base->strParam1 : std::string()));
    return true;
  }

private:
  Lines* m_pLines;
};

// The frame's neighbours of the running client: UI events go to the running program scene.
using SettingNeighbours = lmtest::RunningSceneNeighbours;

// Hears the local announcements the panel makes.
class LocalEvents : public IEventHandler {
public:
  LocalEvents() { subscribeEvent(LM_EV_LOCAL_UI_REFRESH_GIVE_UI, this, &LocalEvents::onEvent); }
  int onEvent(int nEventID, LMFramework::LMEventParam*) {
    heard.push_back(nEventID);
    return 0;
  }
  std::vector<int> heard;
};

class SettingFixture : public sceneworld::SceneWorldFixture<SettingNeighbours> {
protected:
  static constexpr float kWidth = 800;
  static constexpr float kHeight = 600;

  SettingFixture() : SceneWorldFixture(kWidth, kHeight) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SceneWorldFixture::SetUp());
    startLogic([](toolkittest::ToolkitUnits& units) {
      units.addUnit(new NLogic::CBehaviorLocalRecord(), NLogic::CBehaviorLocalRecord::kUnitName);
    });
    resetSound();
    m_music = std::make_unique<LMMusicController>(getGameSound());
    m_music->init();
    LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    outer->m_mapSoundInfo[NDisplay::CRecipientSetting::kLobbyMusic] = "MusicEx_Welcome.mp3";
    outer->m_mapSoundInfo[NDisplay::CRecipientSetting::kTableMusic] = "MusicEx_Normal.mp3";
    m_scenes = std::make_unique<LMSceneManager>();
    for (const char* name : {LMSceneManager::kOuterMainScene, LMSceneManager::kGameScene}) {
      m_scenes->registerScene(name, [this] {
        SettingScene* scene = SettingScene::create(m_bWithBody);
        m_setting = new NDisplay::CRecipientSetting();  // the scene releases it
        m_setting->init(scene);
        scene->addRecipient(m_setting);
        auto* probe = new UiEventProbe(&m_passed);
        probe->init(scene);
        scene->addRecipient(probe);
        return scene;
      });
    }
  }
  void endWorld() override {
    LMCommonInfoManager::getInstance()->m_strPrivacyURL.clear();
    LMCommonInfoManager::getInstance()->m_strUserAgreeURL.clear();
    m_music.reset();
    resetSound();
  }
  static void resetSound() {
    LMGameMediaEngine::LMGameSound& sound = getGameSound();
    sound.setMusicEnabled(true);
    sound.setEffectsEnabled(true);
    sound.setBackgroundMusicVolume(0.5f);
    sound.setEffectsVolume(0.5f);
  }

  // Runs the scene of that name (the lobby or the table) with a title strip the title bar binds.
  void enter(const char* sceneName = LMSceneManager::kOuterMainScene) {
    m_scenes->replaceScene(sceneName);
    step();
    ASSERT_NE(scene(), nullptr);
    LMTitleBarController::getInstance()->initTitleBar(scene()->getWidget());
    ASSERT_NO_FATAL_FAILURE(fitToWindow(scene()->getWidget()));
    step();
    m_passed.clear();  // the resize manager's finish notice
  }
  SettingScene* scene() { return dynamic_cast<SettingScene*>(director()->getRunningScene()); }
  NDisplay::CRecipientSetting* setting() { return m_setting; }
  // Opens the panel as a person does: the title bar's settings button.
  void open() {
    clickOn(FindIn(scene()->getWidget(), "Btn_setting"));
    frame();
  }
  bool isOpen() {
    LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
    if (!popups || !m_setting) return false;
    for (LMPopupPanelNormal* open : popups->getOpenNormalPanels())
      if (open == m_setting) return true;
    return false;
  }
  void frame() { frames(); }

  cocos2d::ui::Widget* control(const char* name) { return FindIn(m_setting->getPanel(), name); }
  cocos2d::ui::Widget* control(const char* panel, const char* name) { return FindIn(control(panel), name); }
  bool shown(const char* panel, const char* name) {
    cocos2d::ui::Widget* widget = control(panel, name);
    return widget && widget->isVisible();
  }

  void clickOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const cocos2d::CCPoint at = pointIn(widget, 0.5f, 0.5f);
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(at, viewinput::NameOf(widget)));
    // Half a second: the next click is not taken for the second of a double click.
    step(30);
    m_events->DispatchQueuedEvents();
  }
  // Presses the slider's bar at the fraction of its width, drags to the second and lets go.
  void slide(cocos2d::ui::Widget* slider, float from, float to) {
    ASSERT_NE(slider, nullptr);
    const cocos2d::CCPoint a = pointIn(slider, from, 0.5f);
    const cocos2d::CCPoint b = pointIn(slider, to, 0.5f);
    ASSERT_NO_FATAL_FAILURE(viewinput::Press(a, viewinput::NameOf(slider)));
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(b, viewinput::NameOf(slider)));
    ASSERT_NO_FATAL_FAILURE(viewinput::Release(b, viewinput::NameOf(slider)));
    frame();
  }

  // The shared record file's value, read by a store of its own as after a restart.
  static int stored(const char* section, const char* key, int absent = -1) {
    return NLogic::CBehaviorLocalRecord().getLocalRecordInt(section, key, absent, true);
  }
  static void store(const char* section, const char* key, int value) {
    NLogic::CBehaviorLocalRecord().setLocalRecordInt(section, key, value, true);
  }

  std::unique_ptr<LMMusicController> m_music;
  lmtest::RecordingUrls m_urls;
  NDisplay::CRecipientSetting* m_setting = nullptr;
  bool m_bWithBody = true;
  Lines m_passed;
};

}  // namespace settingtest
