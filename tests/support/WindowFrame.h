// A frame the window tests' real window drew, read back once and looked at in design units: the
// colour at a design point as the view maps it, at a fraction of a node, whether a widget is drawn
// over the empty table cloth, how many pixels of a box are near a colour, and how sharp the
// picture around a box is. The frame is kept as a picture for a person to look at when
// LM_WINDOW_SHOTS names a folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCNode.h"
#include "engine/core/window/SdlWindow.h"

namespace windowtest {

class Frame {
public:
  // The window's last frame; saved as `shot` (a file name with its extension) in
  // $LM_WINDOW_SHOTS when that is set and a name is given.
  explicit Frame(cocos2d::CSdlWindow* window, const std::string& shot = std::string()) {
    m_pixels = window->readFrame(&m_width, &m_height);
    const char* dir = std::getenv("LM_WINDOW_SHOTS");
    if (!shot.empty() && dir && *dir) {
      EXPECT_TRUE(window->saveLastFrame(std::string(dir) + "/" + shot)) << shot;
    }
  }

  int width() const { return m_width; }
  int height() const { return m_height; }

  // The window pixel of a design point (y up), through the view's port and scale.
  bool pixelOf(const cocos2d::CCPoint& at, int* x, int* y) const {
    const cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    const cocos2d::CCRect& port = view->getViewPortRect();
    *x = static_cast<int>(port.origin.x + at.x * view->getScaleX());
    *y = m_height - 1 - static_cast<int>(port.origin.y + at.y * view->getScaleY());
    return *x >= 0 && *y >= 0 && *x < m_width && *y < m_height;
  }
  // The colour drawn at a design point as 0xRRGGBB; -1 outside the window.
  int colourAt(const cocos2d::CCPoint& at) const {
    int x = 0, y = 0;
    return pixelOf(at, &x, &y) ? colourOfPixel(x, y) : -1;
  }
  // The colour at a fraction of a node's content box (0.5, 0.5: its middle).
  int colourAt(cocos2d::CCNode* node, float fx, float fy) const {
    const cocos2d::CCSize size = node->getContentSize();
    return colourAt(node->convertToWorldSpace(cocos2d::CCPoint(size.width * fx, size.height * fy)));
  }
  // The empty table cloth, at a point no table widget covers.
  int cloth() const { return colourAt(cocos2d::CCPoint(20, 330)); }
  // True when the node's middle lies in the window and is drawn in another colour than the cloth.
  ::testing::AssertionResult drawnOverCloth(cocos2d::CCNode* node) const {
    if (!node) return ::testing::AssertionFailure() << "no node";
    const int colour = colourAt(node, 0.5f, 0.5f);
    if (colour < 0) return ::testing::AssertionFailure() << "its middle is outside the window";
    if (colour == cloth()) return ::testing::AssertionFailure() << "only the cloth is drawn at its middle";
    return ::testing::AssertionSuccess();
  }
  // Pixels of the node's content box (grown by `margin` design units on every side) whose red,
  // green and blue are each within `tolerance` of `rgb`.
  // With `unlessIn`, a frame of the same window: only pixels that are not near the colour there
  // (what came in between the two frames, not what both show).
  int countNear(cocos2d::CCNode* node, int rgb, int tolerance = 24, float margin = 0.f,
                const Frame* unlessIn = nullptr) const {
    const cocos2d::CCSize size = node->getContentSize();
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    pixelOf(node->convertToWorldSpace(cocos2d::CCPoint(-margin, -margin)), &x0, &y0);
    pixelOf(node->convertToWorldSpace(cocos2d::CCPoint(size.width + margin, size.height + margin)), &x1, &y1);
    int count = 0;
    for (int y = std::max(0, std::min(y0, y1)); y <= std::min(m_height - 1, std::max(y0, y1)); ++y)
      for (int x = std::max(0, std::min(x0, x1)); x <= std::min(m_width - 1, std::max(x0, x1)); ++x)
        if (near(colourOfPixel(x, y), rgb, tolerance) &&
            !(unlessIn && unlessIn->m_width == m_width && unlessIn->m_height == m_height &&
              near(unlessIn->colourOfPixel(x, y), rgb, tolerance)))
          ++count;
    return count;
  }

  // How much neighbouring design points differ (their mean squared difference in red, green and
  // blue) over the window outside `keepOut`'s content box grown by `margin` units, relative to
  // how much the colours there differ at all (twice their variance): high for a sharp picture,
  // low for a blurred one, and the same for the picture dimmed or lightened as a whole.
  double roughness(cocos2d::CCNode* keepOut, float margin = 8.f) const {
    const cocos2d::CCSize size = keepOut->getContentSize();
    const cocos2d::CCPoint low = keepOut->convertToWorldSpace(cocos2d::CCPoint(-margin, -margin));
    const cocos2d::CCPoint high =
        keepOut->convertToWorldSpace(cocos2d::CCPoint(size.width + margin, size.height + margin));
    return roughnessWhere([&](float x, float y) { return x < low.x || x > high.x || y < low.y || y > high.y; });
  }
  // The same over a rectangle of design points.
  double roughnessIn(const cocos2d::CCRect& area) const {
    return roughnessWhere([&](float x, float y) { return area.containsPoint(cocos2d::CCPoint(x, y)); });
  }

private:
  template <class Counts>
  double roughnessWhere(Counts counts) const {
    const cocos2d::CCSize visible = cocos2d::CCEGLView::sharedOpenGLView()->getDesignResolutionSize();
    double neighbours = 0, sum[3] = {0, 0, 0}, squares = 0;
    int pairs = 0, points = 0;
    for (float y = 2; y + 3 < visible.height; y += 1)
      for (float x = 2; x + 3 < visible.width; x += 1) {
        if (!counts(x, y) || !counts(x + 1, y) || !counts(x, y + 1)) continue;
        const int here = colourAt(cocos2d::CCPoint(x, y));
        if (here < 0) continue;
        for (int c = 0; c < 3; ++c) {
          const double v = (here >> (16 - 8 * c)) & 0xff;
          sum[c] += v;
          squares += v * v;
        }
        ++points;
        for (const int next : {colourAt(cocos2d::CCPoint(x + 1, y)), colourAt(cocos2d::CCPoint(x, y + 1))}) {
          if (next < 0) continue;
          for (int shift : {16, 8, 0}) {
            const int d = ((here >> shift) & 0xff) - ((next >> shift) & 0xff);
            neighbours += d * d;
          }
          ++pairs;
        }
      }
    if (!points || !pairs) return 0;
    double variance = squares / points;
    for (double s : sum) variance -= (s / points) * (s / points);
    return variance > 0 ? (neighbours / pairs) / (2 * variance) : 0;
  }

  int colourOfPixel(int x, int y) const {
    const unsigned char* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return p[0] * 65536 + p[1] * 256 + p[2];
  }
  static bool near(int a, int b, int tolerance) {
    for (int shift : {16, 8, 0}) {
      const int d = ((a >> shift) & 0xff) - ((b >> shift) & 0xff);
      if (d > tolerance || d < -tolerance) return false;
    }
    return true;
  }

  std::vector<unsigned char> m_pixels;
  int m_width = 0, m_height = 0;
};

// The fixture Base drawn in a real window on the display the run has (skipped without one): the
// window, Base's `m_window`, is made after Base's set-up and keeps its frames for Frame; Base's
// tear-down runs only when the window was made.
template <class Base>
class OnDisplay : public Base {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) {
      GTEST_SKIP() << "no display";
    }
    Base::SetUp();
    beforeWindow();
    std::string error;
    this->m_window = cocos2d::CSdlWindow::create(cocos2d::CCEGLView::sharedOpenGLView(), &error);
    ASSERT_TRUE(this->m_window) << error;
    this->m_window->keepFramePixels(true);
    cocos2d::CCEGLView::sharedOpenGLView()->showWindow();
  }
  void TearDown() override {
    if (this->m_window) Base::TearDown();
  }
  // What the view needs before the window is made (a frame size of its own).
  virtual void beforeWindow() {}
};

}  // namespace windowtest
