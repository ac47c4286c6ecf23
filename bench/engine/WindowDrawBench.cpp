// Drawing a busy frame in the real window on llvmpipe: 2,000 sprites over 8 textures and 200
// labels. Reports the frame time and the draw calls per frame, which the batching bounds by
// texture and state changes rather than by node count. Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/CCPoolManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/window/GLRenderer.h"
#include "engine/core/window/SdlWindow.h"

using namespace cocos2d;

namespace {

CCTexture2D* solidTexture(unsigned char r, unsigned char g, unsigned char b) {
  std::vector<unsigned char> pixels(32 * 32 * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = 255;
  }
  CCImage image;
  CCTexture2D* texture = new CCTexture2D();
  if (!image.initWithRawData(pixels.data(), pixels.size(), 32, 32, true) || !texture->initWithImage(&image)) {
    texture->release();
    return nullptr;
  }
  return texture;
}

void BM_WindowFrame(benchmark::State& state) {
  const bool grouped = state.range(0) != 0;
  CCEGLView* view = CCEGLView::sharedOpenGLView();
  view->setFrameSize(1280, 720);
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(view);
  std::string error;
  std::unique_ptr<CSdlWindow> window = CSdlWindow::create(view, &error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  CCScene* scene = CCScene::create();
  std::vector<CCTexture2D*> textures;
  for (int i = 0; i < 8; ++i)
    textures.push_back(solidTexture(static_cast<unsigned char>(30 * i), 128, static_cast<unsigned char>(255 - 30 * i)));
  // Grouped: each texture's sprites follow one another (z-order by texture); mixed: every
  // neighbour changes texture, the worst case for batching.
  for (int i = 0; i < 2000; ++i) {
    const int t = grouped ? i / 250 : i % 8;
    CCSprite* sprite = CCSprite::createWithTexture(textures[static_cast<size_t>(t)]);
    sprite->setPosition(ccp(static_cast<float>((i * 37) % 1280), static_cast<float>((i * 53) % 720)));
    scene->addChild(sprite, grouped ? t : 0);
  }
  for (int i = 0; i < 200; ++i) {
    CCLabelFreeType* label = CCLabelFreeType::createWithTTF(("Label " + std::to_string(i)).c_str(), "", 16);
    label->setPosition(ccp(static_cast<float>((i * 97) % 1200) + 40, static_cast<float>((i * 31) % 700) + 10));
    scene->addChild(label, 100);
  }
  director->runWithScene(scene);
  director->mainLoop(1.f / 60);
  for (auto _ : state) director->mainLoop(1.f / 60);
  state.counters["draw_calls"] = window->renderer()->lastFrameDrawCalls();
  state.counters["nodes"] = 2200;
  for (CCTexture2D* texture : textures) texture->release();
  CCDirector::purgeSharedDirector();
  window.reset();
  CCEGLView::purgeSharedOpenGLView();
}
BENCHMARK(BM_WindowFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
