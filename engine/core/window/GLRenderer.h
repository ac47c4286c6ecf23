// The renderer of a real window, over OpenGL ES 2: textures are uploaded from the engine's
// textures on first use (again when their pixels change), triangles are batched while texture
// and blend state stay the same, clipping uses the stencil buffer and render targets are
// framebuffer objects. Every call comes from the thread that made it (the main thread); calls
// from any other are dropped and logged.
#pragma once

#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/render/CCRenderer.h"

namespace cocos2d {

class CGLRenderer : public CCRenderer {
public:
  CGLRenderer();
  ~CGLRenderer() override;
  CGLRenderer(const CGLRenderer&) = delete;
  CGLRenderer& operator=(const CGLRenderer&) = delete;

  // Compiles the shaders; needs a current GL context. False (logged) when it fails.
  bool init();

  // Starts a frame on the window's framebuffer of `frameWidth` x `frameHeight` pixels: clears
  // it, and maps the world rectangle (0, 0, worldSize) onto the viewport (pixels, origin
  // bottom-left).
  void beginFrame(int frameWidth, int frameHeight, const CCRect& viewport, const CCSize& worldSize);
  // Draws what is still batched.
  void endFrame();
  // RGBA pixels of the window's framebuffer, bottom row first.
  std::vector<unsigned char> readFramePixels(int width, int height);
  // What is drawn so far into the current framebuffer (the frame's, or the innermost target's)
  // at pixels (x, y), `width` x `height`: copied into `rgba`, which holds that block already
  // (RGBA, bottom row first); pixels outside the framebuffer are left as they are.
  bool readDrawnPixels(int x, int y, int width, int height, std::vector<unsigned char>* rgba);

  // Draw calls of the current frame so far, and of the last whole frame.
  unsigned int drawCalls() const { return m_uDrawCalls; }
  unsigned int lastFrameDrawCalls() const { return m_uLastFrameDrawCalls; }

  void drawTriangles(CCTexture2D* texture, const ccBlendFunc& blend, const ccVertex* vertices, size_t count) override;
  void drawMaskedTriangles(CCTexture2D* texture, CCTexture2D* mask, float alpha, const ccVertex* vertices,
                           size_t count) override;
  void beginStencil(float alphaThreshold, bool inverted) override;
  void useStencil() override;
  void endStencil() override;
  void beginTarget(int width, int height, const std::vector<unsigned char>& pixels) override;
  void clearTarget(const ccColor4F& color) override;
  void endTarget(std::vector<unsigned char>* pixels) override;

private:
  struct TextureCopy {
    unsigned int name = 0;
    unsigned int version = 0;
    bool failed = false;
  };
  struct Target {
    unsigned int framebuffer = 0, texture = 0, stencil = 0;
    int width = 0, height = 0;
  };
  struct Stencil {
    bool inverted;
  };
  struct View {
    unsigned int framebuffer;
    int viewport[4];
    float projection[4];
    float worldWidth, worldHeight;
    std::vector<Stencil> stencils;
  };

  bool onOwnThread();
  void flush();
  // The GL name of the texture's copy (uploaded now when needed); 0 when it cannot be had.
  unsigned int textureName(CCTexture2D* texture);
  void deleteQueuedTextures();
  void applyView();
  void applyStencilFunc();

  std::thread::id m_owner;
  bool m_bReady = false;
  unsigned int m_program = 0, m_buffer = 0, m_white = 0;
  int m_aPosition = -1, m_aColor = -1, m_aUV = -1;
  int m_uProjection = -1, m_uAlphaTest = -1, m_uTexture = -1;
  int m_uMask = -1, m_uMasked = -1, m_uMaskAlpha = -1;

  std::unordered_map<uint64_t, TextureCopy> m_textures;
  std::vector<ccVertex> m_batch;
  uint64_t m_batchTexture = 0;
  unsigned int m_batchName = 0;
  ccBlendFunc m_batchBlend = kCCBlendFuncDefault;
  float m_alphaTest = -1.f;
  bool m_bMarking = false;  // drawing a stencil mark

  View m_view{};
  std::vector<View> m_savedViews;
  std::vector<Target> m_targets;
  int m_frameWidth = 0, m_frameHeight = 0;
  unsigned int m_uDrawCalls = 0, m_uLastFrameDrawCalls = 0;
};

}  // namespace cocos2d
