// Rich text: a 50-element markup parsed and laid out (every end tag lays out again), and a
// 500-character Chinese text wrapped at width 300.
#include <benchmark/benchmark.h>

#include <string>

#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/director/CCDirector.h"

using namespace cocos2d;

namespace {

// 50 elements as panels write them: coloured and outlined runs, links and breaks.
std::string fiftyElements() {
  // The remainder of i by 5 picks the kind, so the 50 rounds give ten of each; rounds 1, 6, 11 and
  // so on carry their number in the text, as in "Player6 ".
  std::string markup;
  for (int i = 0; i < 50; ++i) {
    switch (i % 5) {
      case 0:
        markup += "<font color=\"#ffcc00\" outline=\"1\" outlinecolor=\"#000000\" size=\"18\">恭喜玩家</font>";
        break;
      case 1: markup += "<font color=\"#ffffff\" size=\"18\">Player" + std::to_string(i) + " </font>"; break;
      case 2: markup += "<a color=\"#00ff00\" href=\"cmd://open?id=" + std::to_string(i) + "\">查看详情</a>"; break;
      case 3: markup += "<font size=\"18\">获得 1200 金豆</font>"; break;
      default: markup += "<br/>"; break;
    }
  }
  return markup;
}

void BM_RichTextMarkup50(benchmark::State& state) {
  const std::string markup = fiftyElements();
  for (auto _ : state) {
    ui::RichText* text = ui::RichText::createWithString(markup, 0, CCSize(400, 0));
    benchmark::DoNotOptimize(text->getContentSize().height);
    // Popping the pool frees the autoreleased text of this round; without it each round would
    // leave its elements behind and memory would grow with the iteration count.
    CCPoolManager::sharedPoolManager()->pop();
  }
  CCDirector::purgeSharedDirector();
}
BENCHMARK(BM_RichTextMarkup50);

void BM_RichTextWrapCjk500(benchmark::State& state) {
  std::string chars;
  const char* const kRun = "今日任务完成恭喜您获得金豆";  // 13 characters
  while (chars.size() < 500 * 3) chars += kRun;
  // Each run is 13 characters of 3 UTF-8 bytes, 39 bytes, so the loop stops after 39 runs at 1521
  // bytes. Cutting to 1500, a multiple of 3, leaves 500 whole characters and no split one.
  chars.resize(500 * 3);
  ui::RichElementText* element = ui::RichElementText::create();
  element->init(chars, ui::kRichTextDefaultFont, 16.f);
  // The element is shared by every round, while the pool is popped in each; this extra reference
  // keeps it alive until the release after the loop.
  element->retain();
  for (auto _ : state) {
    ui::RichText* text = ui::RichText::create();
    text->ignoreContentAdaptWithSize(false);
    text->setSize(CCSize(300, 600));
    text->pushBackElement(element);
    benchmark::DoNotOptimize(text->getRows().size());
    CCPoolManager::sharedPoolManager()->pop();
  }
  element->release();
  CCDirector::purgeSharedDirector();
}
BENCHMARK(BM_RichTextWrapCjk500);

}  // namespace
