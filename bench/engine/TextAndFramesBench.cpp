// Layout of a 200-character mixed label with wrapping, and sprite-frame look-up by name in
// a cache of a few thousand frames.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/core/base/CCPoolManager.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"

using namespace cocos2d;

namespace {

// 200 characters: ASCII words and Chinese runs, as chat and notices mix them.
std::string mixedText() {
  std::string text;
  const char* const kParts[] = {"Player ", "恭喜您获得", " 1200 ", "金豆，", "win the match ", "今日任务完成 "};
  // Cycles through the parts until exactly 200 characters are counted; the inner loop checks the
  // count too, so the last part may be cut short, but only between characters.
  for (size_t count = 0, i = 0; count < 200; ++i) {
    const std::string part = kParts[i % 6];
    for (size_t b = 0; b < part.size() && count < 200;) {
      const unsigned char c = static_cast<unsigned char>(part[b]);
      // The lead byte gives the UTF-8 length: 'P' (0x50) takes 1 byte, 恭 (lead byte 0xE6) takes 3.
      // Stepping by it keeps b on a lead byte.
      const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      text.append(part, b, len);
      b += len;
      ++count;
    }
  }
  return text;
}

void BM_MixedLabelLayout(benchmark::State& state) {
  const std::string text = mixedText();
  CCLabelFreeType* label = CCLabelFreeType::createWithTTF("", "fonts/simhei.ttf", 18, CCSize(395, 0));
  label->retain();
  for (auto _ : state) {
    // Clearing first makes the next call a real change of text on every pass; the measured time
    // covers both calls.
    label->setString("");
    label->setString(text.c_str());
    benchmark::DoNotOptimize(label->getStringNumLines());
  }
  label->release();
  CCPoolManager::sharedPoolManager()->pop();
  CCDirector::purgeSharedDirector();
}
BENCHMARK(BM_MixedLabelLayout);

void BM_SpriteFrameByName(benchmark::State& state) {
  CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
  const int frames = static_cast<int>(state.range(0));
  char name[64];
  for (int i = 0; i < frames; ++i) {
    snprintf(name, sizeof name, "image/Animation/SpriteSheet/effect_%04d.png", i);
    cache->addSpriteFrame(CCSpriteFrame::createWithTexture(nullptr, CCRect(0, 0, 8, 8)), name);
  }
  CCPoolManager::sharedPoolManager()->pop();
  int i = 0;
  for (auto _ : state) {
    // The format must match the one used to fill the cache, and formatting the name is part of the
    // measured time.
    snprintf(name, sizeof name, "image/Animation/SpriteSheet/effect_%04d.png", i);
    benchmark::DoNotOptimize(cache->spriteFrameByName(name));
    // A stride of 7 shares no factor with 4000, so every name is looked up once before any
    // repeats: after 3997 comes 4004 % 4000 = 4.
    i = (i + 7) % frames;
  }
  CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  CCDirector::purgeSharedDirector();
}
BENCHMARK(BM_SpriteFrameByName)->Arg(4000);

}  // namespace
