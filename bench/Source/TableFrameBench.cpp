// One frame of the table: the table scene entered through the scene manager on the shipped
// in-game layout, a dealt hand of 17 cards in the own hand panel, the three desk avatars seated
// and a straight's effect running (started again whenever it has ended). Each timed call is one
// engine frame of 1/60 s; median and p99 of the frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "Data/LatencyCounters.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "Source/Avatar/AvatarBase.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Card/CardPanel.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/ResManager/AnimationManager.h"
#include "Source/ResManager/AnimationParam.h"
#include "Source/Scene/Main/GameScene.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/tree/CCScene.h"
#include "framework/Event/LMEventManager.h"
#include "support/OneSceneStore.h"
#include "support/TempProgramDir.h"

namespace {

constexpr int kSceneId = 501;
constexpr int kNormalPlayMode = 0;
constexpr int kEffectFrames = 60;  // the straight's effect lasts 0.8 s: 48 frames

// The table as a player sees it in the middle of a hand.
class Table {
public:
  Table() : m_scene(kSceneId, kNormalPlayMode) {
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    m_director = cocos2d::CCDirector::sharedDirector();
    m_director->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(960, 640);
    // The table's package recorded as downloaded.
    m_program.write("Download/IncreDown.ini", std::string("[Ver_") + NLogic::CGameLogicComponent::kVersionText + "]\n" +
                                                  NLogic::CGameLogicComponent::PackageName(2) + "=done\n");
    m_events = std::make_unique<LMFramework::LMEventManager>();
    m_display = std::make_unique<CDisplayContext>();
    m_display->Start();
    m_toolkit = std::make_unique<CToolkitContext>();
    m_toolkit->Start();
    CWidgetCache::getInstance()->loadKeyFilesFrom(std::string(LM_RESOURCE_DIR) + "/");
    stAvatarConfigItem avatar;
    avatar.nAvatarID = LMAvatarBase::kDefaultAvatarId;
    avatar.strFileName = "Moren";
    for (std::string& action : avatar.nConfigActionName) action = "daiji";
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[avatar.nAvatarID] = avatar;

    m_director->runWithScene(cocos2d::CCScene::create());
    m_director->mainLoop(1.f / 60);
    m_manager = std::make_unique<LMSceneManager>();
    m_manager->registerScene(LMGameScene::kSceneName, &LMGameScene::createScene);
    m_manager->replaceScene(LMGameScene::kSceneName);
    m_director->mainLoop(1.f / 60);
    cocos2d::ui::Widget* root = LMGameScene::getGameLayout();
    valid = root && dynamic_cast<LMGameScene*>(m_director->getRunningScene());
    if (!valid) return;

    auto* hand = dynamic_cast<cocos2d::ui::LMCardPanel*>(root->getOffspringByName("Panel_selfHand_card"));
    CardSet dealt;
    for (int i = 0; i < 17; ++i) dealt.AddCard(static_cast<uint8_t>(i % 4 + 1), static_cast<uint8_t>(i / 4 + 3));
    if (hand) hand->addCardSet(&dealt, false, true);
    const char* const seats[] = {"Img_SelfAvar", "Img_RightAvar", "Img_LeftAvar"};
    for (int chair = 0; chair < 3; ++chair) {
      LMAvatarDeskManager::getInstancePtr()->avatarDeskEvent(chair, LMAvatarBase::kDefaultAvatarId,
                                                             root->getOffspringByName(seats[chair]), true, true);
    }
    for (int i = 0; i < 3; ++i) m_director->mainLoop(1.f / 60);
    valid = hand && hand->getCardChildrenCount() == 17 &&
            LMAvatarDeskManager::getInstancePtr()->getAvatarDeskItem(2) != nullptr;
  }
  ~Table() {
    LMAnimationManager::getInstance()->stopAll();
    m_director->replaceScene(cocos2d::CCScene::create());
    m_director->mainLoop(1.f / 60);
    m_manager.reset();
    LMGameScene::purgeGameLayout();
    m_toolkit.reset();
    m_display.reset();
    m_events.reset();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
    cocos2d::CCDirector::purgeSharedDirector();
    cocos2d::CCEGLView::purgeSharedOpenGLView();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
  }
  // The straight's effect over the own played cards, started again.
  bool startEffect() {
    LMAnimationManager* effects = LMAnimationManager::getInstance();
    effects->stopAll();
    return effects->playCardTypeAnimation("CCBCardTypeShunzi", 0, new LMAnimationCCBCardTypeInfo(0)) != 0;
  }
  void frame() { m_director->mainLoop(1.f / 60); }

  bool valid = false;

private:
  lmtest::TempProgramDir m_program;
  lmtest::OneSceneStore m_scene;
  cocos2d::CCDirector* m_director = nullptr;
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  std::unique_ptr<CDisplayContext> m_display;
  std::unique_ptr<CToolkitContext> m_toolkit;
  std::unique_ptr<LMSceneManager> m_manager;
};

void BM_TableFrameWithHandAvatarsAndEffect(benchmark::State& state) {
  Table table;
  if (!table.valid) {
    state.SkipWithError("the table did not come up on the shipped layout");
    return;
  }
  std::vector<int64_t> times;
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % kEffectFrames == 0) {
      state.PauseTiming();
      if (!table.startEffect()) {
        state.SkipWithError("the straight's effect did not start");
        break;
      }
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    table.frame();
    times.push_back(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
  }
  cardbench::ReportLatency(state, times);
}
BENCHMARK(BM_TableFrameWithHandAvatarsAndEffect)->Unit(benchmark::kMicrosecond);

}  // namespace
