// One frame of the table: the table scene entered through the scene manager on the shipped
// in-game layout, a dealt hand of 17 cards in the own hand panel, the three desk avatars seated
// and a straight's effect running (started again whenever it has ended). Each timed call is one
// engine frame of 1/60 s; median and p99 of the frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchTable.h"
#include "Data/LatencyCounters.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/Avatar/AvatarBase.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Card/CardPanel.h"
#include "Source/ResManager/AnimationManager.h"
#include "Source/ResManager/AnimationParam.h"
#include "Source/Scene/Main/GameScene.h"
#include "engine/core/director/CCDirector.h"

namespace {

constexpr int kSceneId = 501;
constexpr int kNormalPlayMode = 0;
constexpr int kEffectFrames = 60;  // the straight's effect lasts 0.8 s: 48 frames

// The table as a player sees it in the middle of a hand.
class Table {
public:
  Table() : m_engine(kSceneId, kNormalPlayMode) {
    stAvatarConfigItem avatar;
    avatar.nAvatarID = LMAvatarBase::kDefaultAvatarId;
    avatar.strFileName = "Moren";
    for (std::string& action : avatar.nConfigActionName) action = "daiji";
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[avatar.nAvatarID] = avatar;

    m_engine.enterTable();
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
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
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
  benchtable::TableEngine m_engine;
  cocos2d::CCDirector* m_director = m_engine.director();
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
