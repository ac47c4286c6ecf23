// Reading a 300-widget layout from memory: 20 panels of 14 widgets of the common classes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/base/CCPoolManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/ui/Widget.h"
#include "engine/ui/reader/GUIReader.h"
#include "support/LayoutBuilder.h"

using namespace cocos2d;

namespace {

std::string layout300() {
  lmtest::LayoutBuilder layout(960, 640);
  auto& root = layout.root("Layout", "root").size(960, 640);
  int count = 1;
  for (int p = 0; p < 20; ++p) {
    auto& panel =
        root.child("Layout", "Panel_" + std::to_string(p)).size(300, 200).pos(p * 10, p * 5).option("layoutType", 1);
    ++count;
    // The root counts as one and a full panel adds 15, so 19 panels make 286; the last adds itself
    // and stops after 13 children, at exactly 300.
    for (int i = 0; i < 14 && count < 300; ++i, ++count) {
      const char* kinds[] = {"Widget", "Label", "Button", "Layout"};
      auto& w = panel.child(kinds[i % 4], "W_" + std::to_string(count))
                    .size(40, 20)
                    .pos(i * 5, i * 3)
                    .linear(i % 7, 1, 2, 3, 4);
      // Remainder 1 picks "Label" from kinds, the one class here given a text.
      if (i % 4 == 1) w.option("text", "label text");
    }
  }
  return layout.json();
}

void BM_ReadLayout300(benchmark::State& state) {
  // Built once before the loop, so making the text is not timed.
  const std::string json = layout300();
  extension::GUIReader* reader = extension::GUIReader::shareReader();
  for (auto _ : state) {
    ui::Widget* root = reader->widgetFromJsonString(json, "bench/layout.json");
    benchmark::DoNotOptimize(root);
    // Drains the autorelease pool each round, inside the timing, so unretained trees do not pile
    // up and their release counts too.
    CCPoolManager::sharedPoolManager()->pop();
  }
  extension::GUIReader::purge();
  CCDirector::purgeSharedDirector();
}
BENCHMARK(BM_ReadLayout300);

}  // namespace
