// The skeleton nodes' test bench: a running scene in a resource folder of the test's own, the
// stand-in log kept, and the frames a case draws recorded, with the bounds of each drawn quad.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/tree/CCScene.h"
#include "platform/StandInLog.h"
#include "support/EngineFixture.h"
#include "support/RecordingRenderer.h"

namespace skeletontest {

using enginetest::RecordingRenderer;

// left, bottom, right, top
using Box = std::array<float, 4>;

// The bounds of each quad (six corners) of a batch, in order.
inline std::vector<Box> boxesOf(const RecordingRenderer::Batch& batch) {
  std::vector<Box> boxes;
  for (size_t i = 0; i + 6 <= batch.vertices.size(); i += 6) {
    Box b = {batch.vertices[i].x, batch.vertices[i].y, batch.vertices[i].x, batch.vertices[i].y};
    for (size_t k = i; k < i + 6; ++k) {
      b[0] = std::min(b[0], batch.vertices[k].x);
      b[1] = std::min(b[1], batch.vertices[k].y);
      b[2] = std::max(b[2], batch.vertices[k].x);
      b[3] = std::max(b[3], batch.vertices[k].y);
    }
    boxes.push_back(b);
  }
  return boxes;
}

// Whether a quad of a batch shows its picture the right way round across: the picture's left
// edge (least u) drawn left of its right edge (most u), as opposed to mirrored.
inline bool readsLeftToRight(const RecordingRenderer::Batch& batch, size_t quad) {
  const auto first = batch.vertices.begin() + static_cast<std::ptrdiff_t>(quad * 6);
  const auto by_u = [](const cocos2d::ccVertex& a, const cocos2d::ccVertex& b) { return a.u < b.u; };
  const auto [least, most] = std::minmax_element(first, first + 6, by_u);
  return least->x < most->x;
}

class SkeletonFixture : public enginetest::ResourceFixture {
protected:
  void SetUp() override {
    ResourceFixture::SetUp();
    lm::SetStandInLogSink([this](const std::string& line) { m_log.push_back(line); });
    m_scene = runEmptyScene();
  }
  void TearDown() override {
    cocos2d::ccSetCurrentRenderer(nullptr);
    lm::SetStandInLogSink(nullptr);
    ResourceFixture::TearDown();
  }
  // What the next frame draws (headless, every other step draws nothing).
  std::vector<RecordingRenderer::Batch> frame() {
    cocos2d::ccSetCurrentRenderer(&m_renderer);
    m_renderer.batches.clear();
    step();
    cocos2d::ccSetCurrentRenderer(nullptr);
    return m_renderer.batches;
  }

  cocos2d::CCScene* m_scene = nullptr;
  std::vector<std::string> m_log;
  RecordingRenderer m_renderer;
};

}  // namespace skeletontest
