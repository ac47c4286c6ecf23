// A fresh engine with a real window of 320 x 240 pixels (design size the same, so a design
// point is a pixel) for each test, and reading back what a frame drew.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/render/CCRenderer.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/window/SdlWindow.h"

namespace enginetest {

struct Rgba {
  int r, g, b, a;
};

class WindowFixture : public ResourceFixture {
protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    ResourceFixture::SetUp();
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    view->setFrameSize(kWidth, kHeight);
    std::string error;
    m_window = cocos2d::CSdlWindow::create(view, &error);
    ASSERT_TRUE(m_window) << error;
    m_window->keepFramePixels(true);
    view->showWindow();
  }
  void TearDown() override {
    m_window.reset();
    ResourceFixture::TearDown();
  }

  // Steps one frame and keeps its pixels (top row first).
  void drawFrame() {
    step();
    m_frame = m_window->readFrame(&m_frameWidth, &m_frameHeight);
    ASSERT_EQ(m_frameWidth, kWidth);
    ASSERT_EQ(m_frameHeight, kHeight);
  }
  // The drawn pixel at a design point (y up).
  Rgba pixelAt(float x, float y) const {
    const int px = static_cast<int>(x), py = m_frameHeight - 1 - static_cast<int>(y);
    if (px < 0 || py < 0 || px >= m_frameWidth || py >= m_frameHeight) return Rgba{-1, -1, -1, -1};
    const unsigned char* p = &m_frame[(static_cast<size_t>(py) * m_frameWidth + px) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
  }
  // A w x h RGBA PNG under the resource root, each pixel from `colour(x, y)` (y from the top).
  template <typename F>
  std::string writePng(const std::string& name, int w, int h, F colour) {
    std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Rgba c = colour(x, y);
        unsigned char* p = &pixels[static_cast<size_t>((y * w + x) * 4)];
        p[0] = static_cast<unsigned char>(c.r);
        p[1] = static_cast<unsigned char>(c.g);
        p[2] = static_cast<unsigned char>(c.b);
        p[3] = static_cast<unsigned char>(c.a);
      }
    const std::string path = m_dir.write(name, "");
    cocos2d::CCImage image;
    EXPECT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), w, h, true) &&
                image.saveToFile(path.c_str(), false));
    return path;
  }

  // Keeps the last frame as `name`.png in $LM_WINDOW_SHOTS when that is set, for a person to
  // look at.
  void keepShot(const std::string& name) const {
    const char* dir = std::getenv("LM_WINDOW_SHOTS");
    if (dir && *dir) {
      EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/" + name + ".png"));
    }
  }

  std::unique_ptr<cocos2d::CSdlWindow> m_window;
  std::vector<unsigned char> m_frame;
  int m_frameWidth = 0, m_frameHeight = 0;
};

// Within `tolerance` on each of red, green and blue.
inline ::testing::AssertionResult colourNear(const Rgba& got, const Rgba& want, int tolerance = 6) {
  auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
  if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r
                                         << ", " << want.g << ", " << want.b << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace enginetest
