// The table chat's history: one line added (its markup parsed into a rich text, the line laid
// out, appended and the list refreshed to show its end) to a history of 1,000 lines. The table
// scene is entered on the shipped layout with the normal bottom bar in place; the history is
// kept at 1,000 lines by dropping its oldest line outside the timed part.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Display/InGameMain/RecipientChat.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/Scene/Main/GameScene.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/Layout.h"
#include "framework/Event/LMEventManager.h"
#include "support/OneSceneStore.h"
#include "support/TempProgramDir.h"

namespace {

constexpr int kLines = 1000;

class ChatTable {
public:
  ChatTable() : m_scene(501, 0) {
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    m_director = cocos2d::CCDirector::sharedDirector();
    m_director->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(960, 640);
    m_program.write("Download/IncreDown.ini", std::string("[Ver_") + NLogic::CGameLogicComponent::kVersionText + "]\n" +
                                                  NLogic::CGameLogicComponent::PackageName(2) + "=done\n");
    m_events = std::make_unique<LMFramework::LMEventManager>();
    m_display = std::make_unique<CDisplayContext>();
    m_display->Start();
    m_toolkit = std::make_unique<CToolkitContext>();
    m_toolkit->Start();
    CWidgetCache::getInstance()->loadKeyFilesFrom(std::string(LM_RESOURCE_DIR) + "/");
    LMGameScene::preloadGameLayout(false);
    cocos2d::ui::Widget* root = LMGameScene::getGameLayout();
    auto* body = root ? dynamic_cast<cocos2d::ui::Layout*>(root->getChildByName("Panel_body_1")) : nullptr;
    if (!body) return;
    // The bar the history lives in, where the bottom bar panel puts it.
    if (cocos2d::ui::Widget* bar =
            CWidgetCache::getInstance()->createWidgetFromJsonFile("image/UI/playing_pc/InGame_BottomBar_Normal.json"))
      body->addChild(bar);
    m_director->runWithScene(cocos2d::CCScene::create());
    m_director->mainLoop(1.f / 60);
    m_manager = std::make_unique<LMSceneManager>();
    m_manager->registerScene(LMGameScene::kSceneName, &LMGameScene::createScene);
    m_manager->replaceScene(LMGameScene::kSceneName);
    m_director->mainLoop(1.f / 60);
    auto* table = dynamic_cast<LMGameScene*>(m_director->getRunningScene());
    chat = table ? dynamic_cast<NDisplay::CRecipientChat*>(table->getRecipientByName("CRecipientChat")) : nullptr;
  }
  ~ChatTable() {
    if (m_director) {
      m_director->replaceScene(cocos2d::CCScene::create());
      m_director->mainLoop(1.f / 60);
    }
    m_manager.reset();
    LMGameScene::purgeGameLayout();
    m_toolkit.reset();
    m_display.reset();
    m_events.reset();
    cocos2d::CCDirector::purgeSharedDirector();
    cocos2d::CCEGLView::purgeSharedOpenGLView();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
  }
  unsigned lines() const {
    cocos2d::ui::CustomListView* list = chat ? chat->getHistoryList() : nullptr;
    return list && list->getItems() ? list->getItems()->count() : 0;
  }

  NDisplay::CRecipientChat* chat = nullptr;

private:
  lmtest::TempProgramDir m_program;
  lmtest::OneSceneStore m_scene;
  cocos2d::CCDirector* m_director = nullptr;
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  std::unique_ptr<CDisplayContext> m_display;
  std::unique_ptr<CToolkitContext> m_toolkit;
  std::unique_ptr<LMSceneManager> m_manager;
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
