// The display framework: one window resize with 150 registered panels, each laying one
// full-screen widget over the body, and the start-up read of a 5,000-line layout list (the
// text alone, and with its files and file-check table in a program folder).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Display/Logic/Resizable.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/Logic/WidgetCacheFiles.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/Layout.h"
#include "framework/Event/LMEventManager.h"
#include "support/TempDir.h"

namespace {

// The screen a scene lays out: a root with the title strip and five body panels.
cocos2d::ui::Layout* Screen() {
  cocos2d::ui::Layout* root = cocos2d::ui::Layout::create();
  root->retain();
  cocos2d::ui::Layout* title = cocos2d::ui::Layout::create();
  title->setName("Panel_title");
  root->addChild(title);
  for (int i = 1; i <= 5; ++i) {
    cocos2d::ui::Layout* body = cocos2d::ui::Layout::create();
    body->setName(("Panel_body_" + std::to_string(i)).c_str());
    body->addChild(cocos2d::ui::Layout::create());
    root->addChild(body);
  }
  return root;
}

void BM_ResizeWith150Resizables(benchmark::State& state) {
  cocos2d::CCDirector::sharedDirector()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
  LMFramework::LMEventManager events;
  NDisplay::CResizeManager* manager = NDisplay::CResizeManager::getInstance();
  cocos2d::ui::Layout* root = Screen();
  manager->setRootWidget(root);
  std::vector<std::unique_ptr<NDisplay::CResizable>> panels;
  std::vector<cocos2d::ui::Layout*> widgets;
  for (int i = 0; i < 150; ++i) {
    panels.push_back(std::make_unique<NDisplay::CResizable>());
    cocos2d::ui::Layout* widget = cocos2d::ui::Layout::create();
    widget->retain();
    widgets.push_back(widget);
    panels.back()->addFullScreenWidget(widget);
  }
  bool wide = false;
  for (auto _ : state) {
    // Every round a real change: 1920 x 1080 and 1280 x 1024 in turn.
    wide = !wide;
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(wide ? 1920 : 1280, wide ? 1080 : 1024);
    benchmark::DoNotOptimize(manager->doClientResize(nullptr));
  }
  manager->setRootWidget(nullptr);
  panels.clear();
  for (cocos2d::ui::Layout* widget : widgets) widget->release();
  root->release();
  cocos2d::CCDirector::purgeSharedDirector();
}
BENCHMARK(BM_ResizeWith150Resizables);

// 5,000 lines as the shipped list has them: layouts of 250 folders, pictures between them.
std::string KeyFileList() {
  std::string text;
  for (int i = 0; i < 5000; ++i) {
    const std::string folder = "image\\UI\\panel_" + std::to_string(i % 250);
    text += i % 4 == 3 ? folder + "\\bg_" + std::to_string(i) + ".png\r\n"
                       : folder + "\\Layout_" + std::to_string(i) + ".json\r\n";
  }
  return text;
}

void BM_KeyFileList5000Lines(benchmark::State& state) {
  const std::string text = KeyFileList();
  for (auto _ : state) benchmark::DoNotOptimize(NDisplay::KeyFileLayouts(text).size());
}
BENCHMARK(BM_KeyFileList5000Lines);

void BM_LoadKeyFiles5000Lines(benchmark::State& state) {
  lmtest::TempDir dir;
  dir.write("KeyFilesAll.ctt", KeyFileList());
  std::string table;
  for (int f = 0; f < 250; ++f) {
    table += "[image/ui/panel_" + std::to_string(f) + "]\ncount=4\n";
    for (int i = 1; i <= 4; ++i) table += "file_" + std::to_string(i) + "=part_" + std::to_string(i) + ".png\n";
  }
  dir.write("GameFileCheck.ini", table);
  for (auto _ : state) {
    CWidgetCache cache;
    cache.loadKeyFilesFrom(dir.path() + "/");
    benchmark::DoNotOptimize(cache.getFolderFiles().size());
  }
}
BENCHMARK(BM_LoadKeyFiles5000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
