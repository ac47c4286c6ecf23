// The scene registry: registration, running, replacing, the cache, the current scene and
// provider, and the script logs, with frames stepped through the real director.
#include <gtest/gtest.h>

#include "Data/Sub/DataManager.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/Provider.h"
#include "Source/GUI/ToolkitServices.h"
#include "SceneFixture.h"
#include "engine/core/transitions/CCTransition.h"
#include "sdk/Log/LMLog.h"
#include "support/LogCapture.h"

namespace scenetest {
namespace {

// Adds nothing to the fixture. No scene is registered beforehand, so each test decides which names
// have a creator and starts with empty build counts.
class SceneManagerTest : public SceneFixture {};

// A scene that is also a provider.
class ProviderScene : public LMSceneBase, public NDisplay::CProvider {
public:
  // The new scene belongs to the autorelease pool, so it lives on only if something retains it
  // before the pool is drained.
  static ProviderScene* create() {
    auto* scene = new ProviderScene();
    scene->init();
    scene->autorelease();
    return scene;
  }
  cocos2d::ui::Widget* getWidget() override { return m_pRootWidget; }
};

TEST_F(SceneManagerTest, RegistryRefusesEmptyNamesAndMissingCreatorsAndKeepsTheFirstCreator) {
  int first = 0, second = 0;
  // Makes a creator tied to a counter. The counter is held by pointer, so every copy of the
  // creator counts into the same variable and the test can tell which of the two was called.
  auto make = [](int* count) {
    return [count]() -> cocos2d::CCScene* {
      ++*count;
      return TestScene::create();
    };
  };
  EXPECT_FALSE(manager()->registerScene("", make(&first)));
  EXPECT_FALSE(manager()->registerScene("LMOuterMainScene", nullptr));
  EXPECT_TRUE(manager()->registerScene("LMOuterMainScene", make(&first)));
  EXPECT_FALSE(manager()->registerScene("LMOuterMainScene", make(&second)));
  manager()->replaceScene("LMOuterMainScene");
  // The second registration was refused without touching the first, so replacing the scene calls
  // the first creator and never the other.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  EXPECT_FALSE(manager()->unregisterScene(""));
  EXPECT_FALSE(manager()->unregisterScene("LMGameScene"));
  EXPECT_TRUE(manager()->unregisterScene("LMOuterMainScene"));
  EXPECT_FALSE(manager()->isSceneRegistered("LMOuterMainScene"));
  // The cache keeps the lobby: it still comes back without a creator.
  EXPECT_TRUE(manager()->isCached("LMOuterMainScene"));
  // Running succeeds although the name has no creator any more, because the cached scene is
  // enough. The failures that follow have neither a cached scene nor a creator that delivers one.
  EXPECT_TRUE(manager()->runScene("LMOuterMainScene"));
  EXPECT_FALSE(manager()->runScene(""));
  EXPECT_FALSE(manager()->runScene("LMGameScene"));
  // A creator may be registered and still return null. The run then has to fail in the same way as
  // for an unknown name.
  manager()->registerScene("LMGameScene", [] { return static_cast<cocos2d::CCScene*>(nullptr); });
  EXPECT_FALSE(manager()->runScene("LMGameScene"));
  manager()->replaceScene("LMGameScene");
  manager()->replaceScene("");
  // The replacements above are checked by their effect: after the failed attempts the name is
  // still that of the last scene that could be run.
  EXPECT_EQ(manager()->getCurrentSceneName(), "LMOuterMainScene");
}

TEST_F(SceneManagerTest, RunSceneStartsTheDirectorAndWritesTheCurrentSceneName) {
  registerTestScene("LMLoginSceneEx");
  EXPECT_EQ(manager()->getCurrentSceneName(), "");
  lmtest::LogCapture logs;
  ASSERT_TRUE(manager()->runScene("LMLoginSceneEx"));
  // The name is already in the data manager when runScene() returns, before any frame. The
  // director's running scene is checked only after the step below.
  EXPECT_EQ(LMDataManager::GetInstancePtr()->m_strCurrentSceneName, "LMLoginSceneEx");
  EXPECT_EQ(manager()->getCurrentSceneName(), "LMLoginSceneEx");
  EXPECT_TRUE(logs.contains("runScene ::LMLoginSceneEx "));
  step();
  ASSERT_NE(running(), nullptr);
  EXPECT_EQ(running()->getSceneName(), "LMLoginSceneEx");
  EXPECT_EQ(manager()->getCurrentScene(), running());
}

TEST_F(SceneManagerTest, TheLobbyIsBuiltOnceAndATableAnewEachTimeThenDestroyed) {
  registerTestScene("LMOuterMainScene");
  registerTestScene("LMGameScene");
  // The lobby is cached and the table is not. The test goes lobby, table, lobby, table, lobby and
  // counts builds and destructions on the way.
  manager()->replaceScene("LMOuterMainScene", LM_TRANSITION_DEFAULT, 1.0f);
  step();
  TestScene* lobby = running();
  manager()->replaceScene("LMGameScene", LM_TRANSITION_FADE, 1.0f);
  step();
  TestScene* firstTable = running();
  manager()->replaceScene("LMOuterMainScene", LM_TRANSITION_DEFAULT, 1.0f);
  step();
  EXPECT_EQ(running(), lobby);
  // The first table went with the frame and the pool's drain.
  EXPECT_EQ(TestScene::destroyed, 1);
  manager()->replaceScene("LMGameScene", LM_TRANSITION_FADE, 1.0f);
  step();
  // Comparing with the first table would prove nothing: it has been destroyed, and its address may
  // be used again. The build count below shows that the second table is new.
  EXPECT_NE(running(), lobby);
  (void)firstTable;
  manager()->replaceScene("LMOuterMainScene", LM_TRANSITION_DEFAULT, 1.0f);
  step();
  EXPECT_EQ(m_built["LMOuterMainScene"], 1);
  EXPECT_EQ(m_built["LMGameScene"], 2);
  // Both tables are gone and the lobby is not among the destroyed, which agrees with its single
  // build.
  EXPECT_EQ(TestScene::destroyed, 2);
  EXPECT_EQ(running(), lobby);
}

TEST_F(SceneManagerTest, AFadeOfOneSecondShowsTheSceneOnTheNextFrameAsWithoutTransition) {
  registerTestScene("LMOuterMainScene");
  registerTestScene("LMGameScene");
  manager()->replaceScene("LMOuterMainScene", LM_TRANSITION_NONE, 0.f);
  step();
  // The same expectations hold with a fade and with no transition: the requested second must not
  // delay the new scene.
  for (int kind : {LM_TRANSITION_FADE, LM_TRANSITION_NONE}) {
    manager()->replaceScene("LMGameScene", kind, 1.0f);
    // The name flips at once; the director's running scene with the frame.
    EXPECT_EQ(manager()->getCurrentSceneName(), "LMGameScene");
    // isCurrentScene() still answers for the scene on screen here, while getCurrentSceneName()
    // already gives the requested one. The two agree again after the frame.
    EXPECT_TRUE(manager()->isCurrentScene("LMOuterMainScene"));
    step();
    EXPECT_TRUE(manager()->isCurrentScene("LMGameScene")) << kind;
    // The running scene is the manager's own scene and not a transition wrapped around it.
    EXPECT_EQ(director()->getRunningScene(), manager()->getCurrentScene()) << kind;
    manager()->replaceScene("LMOuterMainScene", kind, 1.0f);
    step();
  }
  // For this kind the factory returns the scene it was given, which differs from the null it
  // returns for an unknown kind.
  EXPECT_EQ(LMSceneManager::createTransition(running(), LM_TRANSITION_NONE, 1.f), running());
}

// The transition factory: each kind the engine's transition of its kind into the scene, which
// plays for its duration and then leaves the scene running; other kinds make none.
TEST_F(SceneManagerTest, EachTransitionKindRunsToItsEndAndReplacesTheScene) {
  using namespace cocos2d;
  // A transition needs a scene to leave, so one is made to run before the first case.
  registerTestScene("LMOuterMainScene");
  manager()->replaceScene("LMOuterMainScene", LM_TRANSITION_NONE, 0.f);
  step();
  struct Case {
    int kind;
    // Checks the concrete type of the transition. The lambdas capture nothing and therefore
    // convert to a plain function pointer.
    bool (*made)(CCScene*);
  } cases[] = {
      {LM_TRANSITION_DEFAULT, [](CCScene* t) { return dynamic_cast<CCTransitionFade*>(t) != nullptr; }},
      {LM_TRANSITION_CROSS_FADE, [](CCScene* t) { return dynamic_cast<CCTransitionCrossFade*>(t) != nullptr; }},
      {LM_TRANSITION_FADE, [](CCScene* t) { return dynamic_cast<CCTransitionFade*>(t) != nullptr; }},
      {LM_TRANSITION_FADE_TR, [](CCScene* t) { return dynamic_cast<CCTransitionFadeTR*>(t) != nullptr; }},
      {LM_TRANSITION_JUMP_ZOOM, [](CCScene* t) { return dynamic_cast<CCTransitionJumpZoom*>(t) != nullptr; }},
      {LM_TRANSITION_MOVE_IN_L, [](CCScene* t) { return dynamic_cast<CCTransitionMoveInL*>(t) != nullptr; }},
      {LM_TRANSITION_PAGE_TURN_UP,
       [](CCScene* t) {
         // Turning up and turning down share one class, so the type alone cannot tell them apart;
         // the backwards flag does.
         auto* turn = dynamic_cast<CCTransitionPageTurn*>(t);
         return turn && !turn->isBackwards();
       }},
      {LM_TRANSITION_PAGE_TURN_DOWN,
       [](CCScene* t) {
         auto* turn = dynamic_cast<CCTransitionPageTurn*>(t);
         return turn && turn->isBackwards();
       }},
      {LM_TRANSITION_PROGRESS, [](CCScene* t) { return dynamic_cast<CCTransitionProgress*>(t) != nullptr; }},
      {LM_TRANSITION_ROTO_ZOOM, [](CCScene* t) { return dynamic_cast<CCTransitionRotoZoom*>(t) != nullptr; }},
      {LM_TRANSITION_SCENE_ORIENTED,
       [](CCScene* t) {
         auto* oriented = dynamic_cast<CCTransitionSceneOriented*>(t);
         return oriented && oriented->getOrientation() == 0;
       }},
      {LM_TRANSITION_SHRINK_GROW, [](CCScene* t) { return dynamic_cast<CCTransitionShrinkGrow*>(t) != nullptr; }},
      {LM_TRANSITION_SLIDE_IN_L, [](CCScene* t) { return dynamic_cast<CCTransitionSlideInL*>(t) != nullptr; }},
      {LM_TRANSITION_SLIDE_IN_R, [](CCScene* t) { return dynamic_cast<CCTransitionSlideInR*>(t) != nullptr; }},
      {LM_TRANSITION_SPLIT_COLS, [](CCScene* t) { return dynamic_cast<CCTransitionSplitCols*>(t) != nullptr; }},
      {LM_TRANSITION_TURN_OFF_TILES, [](CCScene* t) { return dynamic_cast<CCTransitionTurnOffTiles*>(t) != nullptr; }},
  };
  for (const Case& c : cases) {
    // Read before the transition is made, because a transition takes the director's running scene
    // as its outgoing scene when it is created. In later cases this is the previous case's target.
    CCScene* leaving = director()->getRunningScene();
    CCScene* next = CCScene::create();
    CCScene* made = LMSceneManager::createTransition(next, c.kind, 0.25f);
    ASSERT_NE(made, nullptr) << c.kind;
    EXPECT_TRUE(c.made(made)) << c.kind;
    auto* transition = dynamic_cast<CCTransitionScene*>(made);
    ASSERT_NE(transition, nullptr) << c.kind;
    EXPECT_FLOAT_EQ(transition->getDuration(), 0.25f) << c.kind;
    EXPECT_EQ(transition->getInScene(), next) << c.kind;
    EXPECT_EQ(transition->getOutScene(), leaving) << c.kind;
    // Goes straight to the director, past the manager, so that the transition itself is seen
    // running and the manager's cache plays no part.
    director()->replaceScene(made);
    step();
    EXPECT_EQ(director()->getRunningScene(), made) << c.kind;
    // A quarter of a second is 15 frames of 1/60 s; the scene runs from the frame after.
    int frames = 1;
    // The limit of 60 frames makes a transition that never ends fail the checks below instead of
    // hanging the test.
    while (director()->getRunningScene() != next && frames < 60) {
      step();
      ++frames;
    }
    EXPECT_EQ(director()->getRunningScene(), next) << c.kind;
    // The count starts at 1 for the frame that brought the transition in. With 0.25 x 60 = 15
    // frames of play, the upper limit of 17 leaves room for the hand-over.
    EXPECT_GE(frames, 15) << c.kind;
    EXPECT_LE(frames, 17) << c.kind;
    EXPECT_TRUE(next->isRunning()) << c.kind;
  }
  // Numbers that belong to no kind give null, so a caller has to check the result before handing
  // it to the director.
  for (int kind : {-1, 17, 100}) EXPECT_EQ(LMSceneManager::createTransition(running(), kind, 1.f), nullptr) << kind;
}

TEST_F(SceneManagerTest, TheProviderIsTheRunningSceneAfterTheFrame) {
  manager()->registerScene("LMOuterMainScene", [] { return static_cast<cocos2d::CCScene*>(ProviderScene::create()); });
  registerTestScene("LMGameScene");
  manager()->replaceScene("LMGameScene");
  step();
  // The running table is a TestScene, which is not a provider, so there is none to give.
  EXPECT_EQ(manager()->getCurrentProvider(), nullptr);
  manager()->replaceScene("LMOuterMainScene");
  // The manager's current scene is the lobby as soon as the replacement is asked for, although the
  // table is still the one running.
  auto* lobby = dynamic_cast<ProviderScene*>(manager()->getCurrentScene());
  ASSERT_NE(lobby, nullptr);
  // CProvider is the scene's second base, so the cast may shift the address; comparing the
  // provider pointers takes that into account.
  EXPECT_EQ(manager()->getRememberedProvider(), static_cast<NDisplay::CProvider*>(lobby));
  EXPECT_EQ(manager()->getCurrentProvider(), nullptr);  // the table still runs
  step();
  EXPECT_EQ(manager()->getCurrentProvider(), static_cast<NDisplay::CProvider*>(lobby));
  // Answered to the layers below as well.
  ASSERT_NE(NDisplay::DisplayServices::currentScene, nullptr);
  EXPECT_EQ(NDisplay::DisplayServices::currentScene->getCurrentProvider(), static_cast<NDisplay::CProvider*>(lobby));
  EXPECT_FALSE(NDisplay::DisplayServices::currentScene->isRunningSceneGameScene());
  manager()->replaceScene("LMGameScene");
  step();
  EXPECT_TRUE(NDisplay::DisplayServices::currentScene->isRunningSceneGameScene());
  EXPECT_EQ(ToolkitServices::runningSceneName(), "LMGameScene");
  EXPECT_EQ(ToolkitServices::currentSceneName(), "LMGameScene");
}

TEST_F(SceneManagerTest, PreloadBuildsIntoTheCacheAndAnUnknownNameOnlyReleasesTheCachedScene) {
  registerTestScene("LMLoginSceneEx");
  manager()->preloadScene("LMLoginSceneEx");
  EXPECT_TRUE(manager()->isCached("LMLoginSceneEx"));
  ASSERT_TRUE(manager()->runScene("LMLoginSceneEx"));
  step();
  // Still one build: running the scene took the preloaded one from the cache without calling the
  // creator again.
  EXPECT_EQ(m_built["LMLoginSceneEx"], 1);
  // A preload of a cached name replaces the cached scene.
  manager()->preloadScene("LMLoginSceneEx");
  EXPECT_EQ(m_built["LMLoginSceneEx"], 2);
  step();
  EXPECT_EQ(TestScene::destroyed, 0);  // the first still runs
  manager()->unregisterScene("LMLoginSceneEx");
  // Without a creator the preload cannot build a replacement, yet it still drops what the cache
  // held under the name.
  manager()->preloadScene("LMLoginSceneEx");
  EXPECT_FALSE(manager()->isCached("LMLoginSceneEx"));
  step();
  EXPECT_EQ(TestScene::destroyed, 1);  // the second, cached only, is gone
  manager()->preloadScene("LMNothing");
  EXPECT_FALSE(manager()->isCached("LMNothing"));
}

TEST_F(SceneManagerTest, ScriptLogsNeverTakeTheTextAsAFormat) {
  lmtest::LogCapture logs;
  // Taken as a format, this text would look for arguments that were not passed, and %n would even
  // write through one. It has to reach the log unchanged.
  LMSceneManager::LuaLog("onClick", 42, "%s%n");
  LMSceneManager::LuaLog(nullptr, 7, "plain");
  LMSceneManager::LuaLogNoFunName("%d%%");
  const auto records = logs.records();
  // Stops the test if a record is missing, since the checks below index all three.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].text, "%s%n");
  EXPECT_EQ(records[0].file, "onClick");
  EXPECT_EQ(records[0].line, 42);
  EXPECT_EQ(records[0].tag, "LUA");
  EXPECT_EQ(records[0].level, NOVA::LOG_INFO);
  // A null function name is replaced by this fixed word, so the log never receives a null file
  // name.
  EXPECT_EQ(records[1].file, "funcname");
  EXPECT_EQ(records[2].text, "%d%%");
  EXPECT_EQ(records[2].file, "**");
  EXPECT_EQ(records[2].line, 0);
}

}  // namespace
}  // namespace scenetest
