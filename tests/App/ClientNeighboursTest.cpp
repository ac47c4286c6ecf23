// The running client's neighbours of the application object: the display context lives with
// the application object, the resize manager answers the window's resize through the UI event
// centre, the key files are read from the program folder, the music parameter and the widget
// script bindings are the real ones.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <memory>

#include "App/AppDelegate.h"
#include "App/AppFrameNeighbours.h"
#include "App/Neighbours/ClientNeighbours.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/UIScale.h"
#include "Display/Logic/WidgetCache.h"
#include "ResMgr/DynamicResourceMgr.h"
#include "Source/Audio/FMODEngine.h"
#include "Source/Audio/GameSound.h"
#include "Source/GUI/ToolkitServices.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/lua/CCLuaStack.h"
#include "engine/ui/ImageView.h"
#include "engine-changes/HttpClient.h"
#include "engine-changes/MiniDownloader.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "platform/ComponentManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/EngineFixture.h"
#include "support/OggFile.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorStatistic.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/RecordingService.h"

namespace {

class ClientNeighboursTest : public enginetest::EngineFixture {
protected:
  // The application starts the SDK, whose report service connects at once.
  void SetUp() override {
    EngineFixture::SetUp();
    dir.writeLoopbackServerList();
  }
  void TearDown() override {
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    // A start-up's resource check may still be running: the next start begins with none.
    if (CDynamicResourceMgr* resources = CDynamicResourceMgr::GetInstancePtr()) resources->release();
    // The web client answers on the scheduler it was made with: each test's engine has its own.
    cocos2d::extension::CCHttpClient::destroyInstance();
    EngineFixture::TearDown();
  }
  lmtest::TempProgramDir dir;
  CClientNeighbours neighbours;
};

TEST_F(ClientNeighboursTest, TheResizeManagerLivesWithTheApplicationAndAnswersTheResize) {
  cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(2560, 1080);
  {
    AppDelegate app(&neighbours, nullptr);
    NDisplay::CResizeManager* manager = NDisplay::CResizeManager::peekInstance();
    ASSERT_NE(manager, nullptr) << "made when the application object starts its display context";
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    EXPECT_EQ(events->GetHandlerByName("lm_ResizableManger"), manager->getHandle());
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1920, 1080);
    app.applicationDidResize();  // its result is the dialog manager's, and there is none
    EXPECT_FLOAT_EQ(manager->getClientSize().width, 1680.f);
    EXPECT_FLOAT_EQ(LMUIScale::scale, 1920.f / 1680.f);
  }
  EXPECT_EQ(NDisplay::CResizeManager::peekInstance(), nullptr) << "stopped with the application object";
}

TEST_F(ClientNeighboursTest, SettingsAndTheFrameRateReachTheGameLogicsUnits) {
  EXPECT_EQ(neighbours.getLocalRecordInt("MusicVolume", "Volume", 50), 50) << "no record unit yet";
  novatest::RecordingService sdk;
  NovaGameService facade(&sdk);
  facade.setOpenId("OPEN-APP");
  NLogic::CBehaviorLocalRecord records;
  NLogic::CBehaviorStatistic statistic;
  novatest::ScopedUnitComponent units;
  units.add(NLogic::CBehaviorLocalRecord::kUnitName, &records);
  units.add(NLogic::CBehaviorStatistic::kUnitName, &statistic);
  records.setLocalRecordValue("MusicVolume", "Volume", 30, 1);
  records.setLocalRecordInt("MusicEnable", "enable", false);
  EXPECT_EQ(neighbours.getLocalRecordInt("MusicVolume", "Volume", 50), 30);
  EXPECT_FALSE(neighbours.getLocalRecordBool("MusicEnable", "enable", true));
  EXPECT_TRUE(neighbours.getLocalRecordBool("SoundEffectEnable", "enable", true));

  NLogic::CBehaviorStatistic::resetFrameRateState();
  LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundData();
  const bool savedFirst = round->m_bFirstGame;
  const std::function<void(float)> hook = neighbours.getStatisticsHook();
  ASSERT_TRUE(hook);
  round->m_bFirstGame = true;
  round->setIsPlaying(true);
  hook(42.0f);
  round->m_bFirstGame = false;
  hook(60.0f);
  hook(60.0f);
  EXPECT_EQ(sdk.log.StartingWith("SendTransparentMsg(14799,").size(), 1u) << "one report of the first game";
  round->m_bFirstGame = savedFirst;
  round->setIsPlaying(false);
  NLogic::CBehaviorStatistic::resetFrameRateState();
}

// Counts the frames and events the frame's neighbours hand it.
class CountingScene : public LMSceneBase {
public:
  static CountingScene* create() {
    auto* scene = new CountingScene();
    scene->init();
    scene->autorelease();
    return scene;
  }
  void update(float) override { ++updates; }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam*, LMFramework::LMEventHandle) override {
    events.push_back(std::to_string(nType) + "," + std::to_string(nEventID));
    return nEventID == 4242;
  }
  int updates = 0;
  std::vector<std::string> events;
};

TEST_F(ClientNeighboursTest, TheSceneManagerLivesWithTheApplicationAndTheFrameReachesItsScene) {
  {
    AppDelegate app(&neighbours, nullptr);
    LMSceneManager* manager = LMSceneManager::GetInstancePtr();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(ToolkitServices::sceneQuery, nullptr);
    // The login, lobby and table scenes are registered by the application, once; the table does
    // not run without its layout.
    EXPECT_TRUE(manager->isSceneRegistered("LMLoginSceneEx"));
    EXPECT_TRUE(manager->isSceneRegistered("LMOuterMainScene"));
    EXPECT_TRUE(manager->isSceneRegistered("LMGameScene"));
    EXPECT_FALSE(neighbours.registerSceneCreator("LMLoginSceneEx")) << "a second creator is refused";
    EXPECT_FALSE(neighbours.registerSceneCreator("LMGameScene"));
    EXPECT_FALSE(neighbours.runScene("LMGameScene"));
    // The test's own scene, under a name of its own: the lobby may be cached already (a start
    // whose resource update ends at once goes from the login to the lobby).
    ASSERT_TRUE(manager->registerScene("CountingScene",
                                       [] { return static_cast<cocos2d::CCScene*>(CountingScene::create()); }));
    ASSERT_TRUE(neighbours.runScene("CountingScene"));
    director()->mainLoop(1.f / 60);
    auto* scene = dynamic_cast<CountingScene*>(manager->getCurrentScene());
    ASSERT_NE(scene, nullptr);
    CAppFrameNeighbours frame;
    frame.updateCurrentScene(1.f / 60);
    EXPECT_EQ(scene->updates, 1);
    EXPECT_TRUE(frame.offerToRunningScene(7, 4242, nullptr, LMFramework::LMEventHandle()));
    EXPECT_FALSE(frame.offerToRunningScene(7, 4243, nullptr, LMFramework::LMEventHandle()));
    EXPECT_EQ(scene->events, (std::vector<std::string>{"7,4242", "7,4243"}));
    director()->replaceScene(cocos2d::CCScene::create());
    director()->mainLoop(1.f / 60);
  }
  EXPECT_EQ(LMSceneManager::GetInstancePtr(), nullptr);
  EXPECT_EQ(ToolkitServices::sceneQuery, nullptr);
}

TEST_F(ClientNeighboursTest, TheLoginSceneAppliesTheSoundSettingsOnEveryEntry) {
  AppDelegate app(&neighbours, nullptr);
  int applied = 0;
  // Another scene running: the settings apply at once, and only then.
  ASSERT_TRUE(LMSceneManager::GetInstancePtr()->unregisterScene("LMOuterMainScene"));
  ASSERT_TRUE(LMSceneManager::GetInstancePtr()->registerScene(
      "LMOuterMainScene", [] { return static_cast<cocos2d::CCScene*>(CountingScene::create()); }));
  ASSERT_TRUE(neighbours.runScene("LMOuterMainScene"));
  director()->mainLoop(1.f / 60);
  EXPECT_FALSE(neighbours.setLoginAudioCallback([&] { ++applied; }));
  EXPECT_EQ(applied, 1);

  applied = 0;
  neighbours.createScene("LMLoginSceneEx");  // kept in the cache, as the application does
  ASSERT_TRUE(neighbours.runScene("LMLoginSceneEx"));
  director()->mainLoop(1.f / 60);
  EXPECT_TRUE(neighbours.setLoginAudioCallback([&] { ++applied; }));
  EXPECT_EQ(applied, 1) << "the scene has entered already";
  LMSceneManager::GetInstancePtr()->replaceScene("LMOuterMainScene");
  director()->mainLoop(1.f / 60);
  LMSceneManager::GetInstancePtr()->replaceScene("LMLoginSceneEx");
  director()->mainLoop(1.f / 60);
  EXPECT_EQ(applied, 2) << "and again on its next entry";
  director()->replaceScene(cocos2d::CCScene::create());
  director()->mainLoop(1.f / 60);
}

TEST_F(ClientNeighboursTest, StartUpRunsTheLoginSceneAndItsEventsLeadToTheLobby) {
  // A start the platform lobby handed over.
  LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(E_LOGIN_TYPE_LOBBY);
  AppDelegate app(&neighbours, nullptr);
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  LMSceneManager* manager = LMSceneManager::GetInstancePtr();
  director()->mainLoop(1.f / 60);
  EXPECT_EQ(manager->getCurrentSceneName(), "LMLoginSceneEx");
  // The login waits for the start-up resource check, which fails at once here (no game service
  // names a web address); its answer comes through the frames.
  for (int i = 0; i < 5000 && !manager->isCached("LMOuterMainScene"); ++i) {
    director()->mainLoop(1.f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(manager->isCached("LMOuterMainScene")) << "the login scene preloads the lobby";
  // The login's confirmations, as the login behaviour raises them for a hand-over.
  LMFramework::LMEventParamBase result;
  CEventManager::GetInstancePtr()->SendEvent(4, &result);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_RSP_GET_AVATAR_LIST, nullptr);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG, nullptr);
  LMFramework::LMEventParamBase end;
  end.strParam1 = "LMOuterMainScene";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_LOGIN_END_RSP, &end);
  director()->mainLoop(0.2f);
  director()->mainLoop(1.f / 60);
  EXPECT_EQ(manager->getCurrentSceneName(), "LMOuterMainScene");
  director()->replaceScene(cocos2d::CCScene::create());
  director()->mainLoop(1.f / 60);
  LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(E_LOGIN_TYPE_NONE);
}

TEST_F(ClientNeighboursTest, KeyFilesComeFromTheProgramFolder) {
  dir.write("KeyFilesAll.ctt", "image\\UI\\Shop\\Shop.json\n");
  dir.write("image/UI/Shop/Shop.json", "{}");
  dir.write("GameFileCheck.ini", "[image/ui/shop]\ncount=1\nfile_1=Shop.json\n");
  AppDelegate app(&neighbours, nullptr);
  neighbours.checkKeyFiles();
  CWidgetCache* cache = CWidgetCache::getInstance();
  EXPECT_EQ(cache->getRegisteredLayouts(), (std::map<std::string, bool>{{"image/UI/Shop/Shop.json", true}}));
  EXPECT_TRUE(cache->checkRelativeResource("image/UI/Shop/Shop.json"));
}

TEST_F(ClientNeighboursTest, MusicParameterAndWidgetBindings) {
  std::unique_ptr<LMFramework::LMEventParam> param = neighbours.makeMusicParam(LM_BG_MUSIC_PLAY, "MusicEx/a.m4a");
  auto* music = dynamic_cast<LMMusicParam*>(param.get());
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->m_enmOperation, LM_BG_MUSIC_PLAY);
  EXPECT_EQ(music->m_strResPath, "MusicEx/a.m4a");

  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  neighbours.openWidgetBindings(nullptr);
  neighbours.openWidgetBindings(L);
  // The widget package binds the program's widgets; the rich text is the GUI extension's,
  // which every Lua stack of the engine opens from the neighbours' start on.
  ASSERT_EQ(luaL_dostring(L, "return type(CustomButton.create) == 'function' and RichText == nil"), 0);
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_close(L);
  cocos2d::CCLuaStack* stack = cocos2d::CCLuaStack::create();
  ASSERT_NE(stack, nullptr);
  ASSERT_EQ(
      luaL_dostring(stack->getLuaState(), "return type(RichText) == 'table' and type(RichText.create) == 'function'"),
      0);
  EXPECT_TRUE(lua_toboolean(stack->getLuaState(), -1));
}

// Hears the ends of sounds on the local bus.
class SoundEnds : public IEventHandler {
public:
  SoundEnds() { subscribeEvent(LM_EV_SOUND_PLAY_CALL_BACK, this, &SoundEnds::onEnd); }
  int onEnd(int, LMFramework::LMEventParam* pParam) {
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
      heard.push_back(base->strParam1 + (base->bParam1 ? " stopped" : " ran out"));
    return 0;
  }
  std::vector<std::string> heard;
};

// The application's sound requests reach the process's music controller, which plays them
// from "Sound/" through the sound library; the frame's sound step reports the ends.
TEST_F(ClientNeighboursTest, SoundRequestsPlayFromTheSoundFolderAndTheFrameReportsTheirEnds) {
  lmtest::ScopedClock clock;
  ASSERT_TRUE(lmtest::WriteToneOgg(dir.write("Sound/MusicEx/MusicEx_Welcome.ogg", ""), 1000, 0.5f));
  ASSERT_TRUE(lmtest::WriteToneOgg(dir.write("Sound/Special/SpecOk.ogg", ""), 100, 0.5f));
  CAppFrameNeighbours frame;
  AppDelegate app(&neighbours, &frame);
  SoundEnds ends;
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  const LMFramework::LMEventHandle controller = neighbours.getMusicControllerHandle();
  ASSERT_EQ(events->GetHandlerByName("lm_MusicController"), controller);
  auto send = [&](int command, const char* path) {
    std::unique_ptr<LMFramework::LMEventParam> param = neighbours.makeMusicParam(command, path);
    return events->SendEventToHandler(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, param.get(), controller,
                                      LMFramework::LMEventHandle());
  };
  ASSERT_TRUE(send(LM_BG_MUSIC_PLAY, "MusicEx/MusicEx_Welcome.m4a"));
  auto* engine = dynamic_cast<LMGameMediaEngine::LMFMODEngine*>(getGameSound().getEngine());
  ASSERT_NE(engine, nullptr);
  const std::string welcome = dir.file("Sound/MusicEx/MusicEx_Welcome.ogg");
  EXPECT_EQ(engine->getChannelPath(engine->getMusicChannel()), welcome);
  EXPECT_TRUE(neighbours.isBackgroundMusicPlaying());

  ASSERT_TRUE(send(LM_EFFECT_PLAY, "Special/SpecOk.ogg"));
  for (int i = 0; i < 12; ++i) {
    clock.advance(17);
    frame.updateGameSound();
  }
  ASSERT_TRUE(send(LM_BG_MUSIC_STOP, ""));
  EXPECT_EQ(ends.heard,
            (std::vector<std::string>{dir.file("Sound/Special/SpecOk.ogg") + " ran out", welcome + " stopped"}));
  EXPECT_FALSE(neighbours.isBackgroundMusicPlaying());
}

TEST_F(ClientNeighboursTest, WidgetPicturesAreFetchedFromLaunchToQuit) {
  cocos2d::ui::ImageView* early = cocos2d::ui::ImageView::create();
  cocos2d::ui::ImageView* view = cocos2d::ui::ImageView::create();
  cocos2d::ui::ImageView* late = cocos2d::ui::ImageView::create();
  // Before the launch no picture is fetched: the missing one shows a placeholder.
  early->loadTexture("Missing/Early.png");
  EXPECT_EQ(MiniDownloader::getInstance()->waitingUrlCount(), 0u);
  neighbours.startPictureDownloads();
  view->loadTexture("Missing/Pic.png");
  EXPECT_EQ(MiniDownloader::getInstance()->waitingUrlCount(), 1u);
  // The quit request stops the transfers and lets go of the widgets that waited.
  neighbours.stopPictureDownloads();
  late->loadTexture("Missing/Late.png");
  EXPECT_EQ(MiniDownloader::getInstance()->waitingUrlCount(), 0u);
  MiniDownloader::destroyInstance();
}

}  // namespace
