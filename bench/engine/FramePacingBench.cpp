// Frame pacing of the idle client: the real run loop for 600 frames at the default interval
// (1/60 s) over an empty scene, reporting the frames per second it kept and the process CPU
// time per frame. One run takes about ten seconds.
#include <benchmark/benchmark.h>

#include <chrono>

#include "ProcessCpu.h"

#include "engine/core/director/CCApplication.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCScene.h"

using namespace cocos2d;

namespace {

class IdleApp : public CCApplication {
public:
  bool applicationDidFinishLaunching() override {
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(CCEGLView::sharedOpenGLView());
    director->runWithScene(CCScene::create());
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

void BM_IdleFramePacing(benchmark::State& state) {
  constexpr unsigned kFrames = 600;
  double fps = 0;
  double cpuPerFrame = 0;
  for (auto _ : state) {
    IdleApp app;
    app.setFrameLimit(kFrames);
    const double cpuBefore = lmbench::ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    app.run();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    cpuPerFrame = (lmbench::ProcessCpuSeconds() - cpuBefore) / kFrames;
    // The first frame runs at once: 600 frames span 599 intervals.
    fps = (kFrames - 1) / wall.count();
    CCDirector::purgeSharedDirector();
    CCEGLView::purgeSharedOpenGLView();
  }
  state.counters["fps"] = fps;
  state.counters["cpu_us_per_frame"] = cpuPerFrame * 1e6;
}
BENCHMARK(BM_IdleFramePacing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
