// The table chat's history: one line added (its markup parsed into a rich text, the line laid
// out, appended and the list refreshed to show its end) to a history of 1,000 lines. The table
// scene is entered on the shipped layout with the normal bottom bar in place; the history is
// kept at 1,000 lines by dropping its oldest line outside the timed part.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchTable.h"
#include "Display/InGameMain/RecipientChat.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/CustomListView.h"
#include "Source/Scene/Main/GameScene.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/ui/Layout.h"

namespace {

constexpr int kLines = 1000;

class ChatTable {
public:
  ChatTable() : m_engine(501, 0) {
    LMGameScene::preloadGameLayout(false);
    cocos2d::ui::Widget* root = LMGameScene::getGameLayout();
    auto* body = root ? dynamic_cast<cocos2d::ui::Layout*>(root->getChildByName("Panel_body_1")) : nullptr;
    if (!body) return;
    // The bar the history lives in, where the bottom bar panel puts it.
    if (cocos2d::ui::Widget* bar =
            CWidgetCache::getInstance()->createWidgetFromJsonFile("image/UI/playing_pc/InGame_BottomBar_Normal.json"))
      body->addChild(bar);
    m_engine.enterTable();
    auto* table = dynamic_cast<LMGameScene*>(m_director->getRunningScene());
    chat = table ? dynamic_cast<NDisplay::CRecipientChat*>(table->getRecipientByName("CRecipientChat")) : nullptr;
  }
  unsigned lines() const {
    cocos2d::ui::CustomListView* list = chat ? chat->getHistoryList() : nullptr;
    return list && list->getItems() ? list->getItems()->count() : 0;
  }

  NDisplay::CRecipientChat* chat = nullptr;

private:
  benchtable::TableEngine m_engine;
  cocos2d::CCDirector* m_director = m_engine.director();
};

std::string PlayerLine(int i) {
  using NDisplay::CRecipientChat;
  return CRecipientChat::piece("[房间]", "#b3ff68", "#16401e") + CRecipientChat::piece("seat1:", "#ff9454", "#1c2d42") +
         CRecipientChat::piece("line " + std::to_string(i) + ": well played, partner", "#ffffff", "#1b2e44");
}

void BM_ChatHistoryAddLineTo1000(benchmark::State& state) {
  ChatTable table;
  if (!table.chat || !table.chat->getHistoryList()) {
    state.SkipWithError("the table's chat history did not come up");
    return;
  }
  for (int i = 0; table.lines() < kLines; ++i) table.chat->addHistoryLine(PlayerLine(i));
  cocos2d::ui::CustomListView* list = table.chat->getHistoryList();
  int i = 0;
  for (auto _ : state) {
    table.chat->addHistoryLine(PlayerLine(i++));
    state.PauseTiming();
    list->removeItem(0);
    state.ResumeTiming();
  }
  if (table.lines() != kLines) state.SkipWithError("the history did not stay at 1,000 lines");
}
BENCHMARK(BM_ChatHistoryAddLineTo1000)->Unit(benchmark::kMicrosecond);

}  // namespace
