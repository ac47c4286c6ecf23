// The lobby's selection panels set up on a lobby tree of 3,000 widgets and more: the play-mode,
// room and session panels each find their widgets by name under the provider's root (searched
// depth first, through the rest of the lobby before the selection area) and load their own
// layouts through the widget cache into the hook panel, as on the lobby's first entry.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchTable.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayMode.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayRoomNew.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlaySession.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace {

// The lobby as the panels' provider: its root holds the rest of the lobby, then the shipped
// lobby layout with the selection area.
class LobbyTree : public NDisplay::CProvider {
public:
  explicit LobbyTree(cocos2d::ui::Widget* root) : m_root(root) {}
  cocos2d::ui::Widget* getWidget() override { return m_root; }

private:
  cocos2d::ui::Widget* m_root;
};

// 30 panels of 99 pictures each: 3,000 widgets that no panel looks for.
cocos2d::ui::Layout* RestOfTheLobby() {
  cocos2d::ui::Layout* rest = cocos2d::ui::Layout::create();
  for (int p = 0; p < 30; ++p) {
    cocos2d::ui::Layout* panel = cocos2d::ui::Layout::create();
    panel->setName(("Panel_module_" + std::to_string(p)).c_str());
    for (int i = 0; i < 99; ++i) {
      cocos2d::ui::ImageView* picture = cocos2d::ui::ImageView::create();
      picture->setName(("Img_item_" + std::to_string(p) + "_" + std::to_string(i)).c_str());
      panel->addChild(picture);
    }
    rest->addChild(panel);
  }
  return rest;
}

int CountWidgets(cocos2d::CCNode* node) {
  int count = dynamic_cast<cocos2d::ui::Widget*>(node) ? 1 : 0;
  cocos2d::CCArray* children = node->getChildren();
  for (unsigned i = 0; children && i < children->count(); ++i)
    count += CountWidgets(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
  return count;
}

void BM_SelectPanelsSetUpOnALobbyOf3000Widgets(benchmark::State& state) {
  benchtable::TableEngine engine(501, 1);
  cocos2d::ui::Layout* root = cocos2d::ui::Layout::create();
  root->retain();
  root->addChild(RestOfTheLobby());
  cocos2d::ui::Widget* lobby = CWidgetCache::getInstance()->createWidgetFromJsonFile("image/UI/main/main_1.json");
  if (!lobby) {
    state.SkipWithError("the shipped lobby layout did not load");
    root->release();
    return;
  }
  root->addChild(lobby);
  cocos2d::ui::Widget* hook = root->getOffspringByName("Panel_HookPanel");
  const unsigned hookChildren = hook ? hook->getChildrenCount() : 0;
  LobbyTree provider(root);
  state.counters["widgets"] = CountWidgets(root);
  for (auto _ : state) {
    auto* modes = new NDisplay::LMSelectPlayMode();
    auto* rooms = new NDisplay::LMSelectPlayRoomNew();
    auto* sessions = new NDisplay::LMSelectPlaySession();
    modes->setProvider(&provider);
    rooms->setProvider(&provider);
    sessions->setProvider(&provider);
    benchmark::DoNotOptimize(modes->getSelectPlay());
    benchmark::DoNotOptimize(rooms->getRoomList());
    benchmark::DoNotOptimize(sessions->getSessionList());
    state.PauseTiming();
    if (!modes->getSelectPlay() || !rooms->getRoomList() || !sessions->getSessionList())
      state.SkipWithError("a panel did not find its widgets");
    modes->release();
    rooms->release();
    sessions->release();
    // The panels' layouts leave the hook panel; the next round loads them again.
    while (hook && hook->getChildrenCount() > hookChildren)
      hook->removeChild(static_cast<cocos2d::CCNode*>(hook->getChildren()->lastObject()), true);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    state.ResumeTiming();
  }
  root->release();
}
BENCHMARK(BM_SelectPanelsSetUpOnALobbyOf3000Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
