// A renderer for tests: keeps every batch of triangles a frame hands over (texture and
// corners), so a case can check what a node drew and where, without a window.
#pragma once

#include <vector>

#include "engine/core/render/CCRenderer.h"

namespace enginetest {

class RecordingRenderer : public cocos2d::CCRenderer {
public:
  struct Batch {
    cocos2d::CCTexture2D* texture;
    std::vector<cocos2d::ccVertex> vertices;
  };
  void drawTriangles(cocos2d::CCTexture2D* texture, const cocos2d::ccBlendFunc&, const cocos2d::ccVertex* vertices,
                     size_t count) override {
    batches.push_back(Batch{texture, std::vector<cocos2d::ccVertex>(vertices, vertices + count)});
  }
  void beginStencil(float, bool) override {}
  void useStencil() override {}
  void endStencil() override {}
  void beginTarget(int, int, const std::vector<unsigned char>&) override {}
  void clearTarget(const cocos2d::ccColor4F&) override {}
  void endTarget(std::vector<unsigned char>*) override {}
  std::vector<Batch> batches;
};

}  // namespace enginetest
