// QR code pictures: the largest symbol (version 40, 177 modules) painted at the match view's
// 6 pixels a module with a one-module margin (1,074 x 1,074 pixels), and the small symbol a
// match address gives.
#include <benchmark/benchmark.h>

#include <string>

#include "Display/Functional/QRCodeImage.h"
#include "engine/core/textures/CCImage.h"

namespace {

void PaintOnce(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    cocos2d::CCImage* image = createQRCodeImage(text, 6, 1);
    if (!image) {
      state.SkipWithError("no symbol");
      return;
    }
    benchmark::DoNotOptimize(image->getData());
    image->release();
  }
}

// 2,953 bytes: the most version 40 holds at error-correction level L.
void BM_QRImageVersion40(benchmark::State& state) { PaintOnce(state, std::string(2953, '~')); }
BENCHMARK(BM_QRImageVersion40)->Unit(benchmark::kMillisecond);

void BM_QRImageMatchAddress(benchmark::State& state) {
  PaintOnce(state, "https://match.landlord-game.net/join?series=12045&game=3&from=qr");
}
BENCHMARK(BM_QRImageMatchAddress)->Unit(benchmark::kMicrosecond);

}  // namespace
