// A frame that draws what the window shows already is not drawn again: after a change the next
// frame draws, with no change no draw call is issued (the timers still run), and the window
// system's expose redraws. Compiled on its own: Xlib's macros stay out of the other files.
#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/nodes/CCClippingNode.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/window/GLRenderer.h"
#include "engine/window/WindowFixture.h"

using namespace cocos2d;

namespace enginetest {
namespace {

const Rgba kSkipBlue{0, 0, 255, 255};
const Rgba kSkipRed{255, 0, 0, 255};
const Rgba kSkipGreen{0, 255, 0, 255};

// Counts the frames its update runs in, and changes nothing drawn.
class Ticker : public CCNode {
public:
  void update(float) override { ++ticks; }
  int ticks = 0;
};

class FrameSkipWindowTest : public WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (HasFatalFailure()) return;
    writePng("red.png", 20, 20, [](int, int) { return kSkipRed; });
    m_scene = runEmptyScene();
    m_layer = CCLayerColor::create(ccc4(0, 0, 255, 255), kWidth, kHeight);
    m_scene->addChild(m_layer, -10);
    m_sprite = CCSprite::create("red.png");
    m_sprite->setPosition(ccp(50, 50));
    m_scene->addChild(m_sprite);
    m_label = CCLabelFreeType::createWithTTF("Skip", "", 20);
    m_label->setPosition(ccp(200, 200));
    m_scene->addChild(m_label);
    m_ticker = new Ticker();
    m_ticker->autorelease();
    m_scene->addChild(m_ticker);
    m_ticker->scheduleUpdate();
    drawFrame();
    // The window's own start-up events (shown, exposed) are taken before the cases begin.
    for (int i = 0; i < 3; ++i) {
      usleep(2000);
      pollAndStep();
    }
  }
  CGLRenderer* renderer() { return m_window->renderer(); }
  // A frame of the run loop: the window's events, then the frame step.
  void pollAndStep() {
    m_window->pollEvents();
    step();
  }

  // Steps frames with nothing changed: none is drawn, no draw call issued, the timers run.
  void expectUnchangedFramesSkip(const char* after) {
    const unsigned int drawn = renderer()->framesDrawn();
    const unsigned long long calls = renderer()->totalDrawCalls();
    const int ticks = m_ticker->ticks;
    for (int i = 0; i < 3; ++i) pollAndStep();
    EXPECT_EQ(renderer()->framesDrawn(), drawn) << after;
    EXPECT_EQ(renderer()->totalDrawCalls(), calls) << after;
    EXPECT_EQ(m_ticker->ticks, ticks + 3) << after;
  }

  CCScene* m_scene = nullptr;
  CCLayerColor* m_layer = nullptr;
  CCSprite* m_sprite = nullptr;
  CCLabelFreeType* m_label = nullptr;
  Ticker* m_ticker = nullptr;
};

TEST_F(FrameSkipWindowTest, EachKindOfChangeDrawsTheNextFrameAndNothingElseDoes) {
  struct Case {
    const char* what;
    std::function<void()> change;
    CCPoint at;  // a pixel the change shows at
    Rgba want;
  } cases[] = {
      {"a node moved", [this] { m_sprite->setPosition(ccp(100, 50)); }, ccp(100, 50), kSkipRed},
      {"a layer's colour", [this] { m_layer->setColor(ccc3(0, 255, 0)); }, ccp(10, 10), kSkipGreen},
      {"a node hidden", [this] { m_sprite->setVisible(false); }, ccp(100, 50), kSkipGreen},
      {"a node shown again", [this] { m_sprite->setVisible(true); }, ccp(100, 50), kSkipRed},
      {"a label's text", [this] { m_label->setString("Skipped no more"); }, ccp(10, 10), kSkipGreen},
      {"a child added",
       [this] {
         CCSprite* more = CCSprite::create("red.png");
         more->setPosition(ccp(150, 100));
         m_scene->addChild(more);
       },
       ccp(150, 100), kSkipRed},
      // The pixels of a texture in use change in place, as a glyph atlas or a download does:
      // the triangles stay the same.
      {"a texture's pixels",
       [this] {
         unsigned char* p = m_sprite->getTexture()->editPixels();
         for (size_t i = 0; i < m_sprite->getTexture()->getPixelDataLen(); i += 4) {
           p[i] = 0;
           p[i + 1] = 255;
           p[i + 2] = 0;
         }
       },
       ccp(100, 50), kSkipGreen},
  };
  expectUnchangedFramesSkip("the first frame");
  for (const Case& c : cases) {
    const unsigned int drawn = renderer()->framesDrawn();
    c.change();
    drawFrame();
    EXPECT_EQ(renderer()->framesDrawn(), drawn + 1) << c.what;
    EXPECT_GT(renderer()->lastFrameDrawCalls(), 0u) << c.what;
    EXPECT_TRUE(colourNear(pixelAt(c.at.x, c.at.y), c.want)) << c.what;
    expectUnchangedFramesSkip(c.what);
  }
  // What the window shows is still the last frame drawn.
  m_frame = m_window->readFrame(&m_frameWidth, &m_frameHeight);
  EXPECT_TRUE(colourNear(pixelAt(100, 50), kSkipGreen));
  EXPECT_TRUE(colourNear(pixelAt(150, 100), kSkipGreen));
}

TEST_F(FrameSkipWindowTest, ARunningActionDrawsEveryFrameUntilItEnds) {
  m_sprite->runAction(CCMoveBy::create(0.1f, ccp(60, 0)));
  // Every frame that moves the sprite is drawn; 0.1 s is six frames of 1/60 s.
  int moved = 0;
  for (int i = 0; i < 8 && m_sprite->numberOfRunningActions() > 0; ++i) {
    const CCPoint before = m_sprite->getPosition();
    const unsigned int drawn = renderer()->framesDrawn();
    step();
    if (m_sprite->getPosition().equals(before)) continue;
    ++moved;
    EXPECT_EQ(renderer()->framesDrawn(), drawn + 1) << "frame " << i;
  }
  EXPECT_GE(moved, 5);
  EXPECT_EQ(m_sprite->numberOfRunningActions(), 0u);
  m_frame = m_window->readFrame(&m_frameWidth, &m_frameHeight);
  EXPECT_TRUE(colourNear(pixelAt(110, 50), kSkipRed));
  EXPECT_TRUE(colourNear(pixelAt(45, 50), kSkipBlue));
  expectUnchangedFramesSkip("the action's end");
}

TEST_F(FrameSkipWindowTest, AnExposeOrAResizeRedrawsTheUnchangedFrame) {
  expectUnchangedFramesSkip("the first frame");
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const unsigned long window = m_window->getX11Window();
  ASSERT_NE(window, 0u);
  // The X server asks the window to draw itself again, as when a window above it goes away.
  XClearArea(display, window, 0, 0, 0, 0, True);
  XFlush(display);
  const unsigned int drawn = renderer()->framesDrawn();
  for (int i = 0; i < 400 && renderer()->framesDrawn() == drawn; ++i) {
    usleep(5000);
    pollAndStep();
  }
  EXPECT_EQ(renderer()->framesDrawn(), drawn + 1);
  XCloseDisplay(display);
  expectUnchangedFramesSkip("the expose");

  // A window made larger draws its frame at the new size.
  m_window->setFrame(CCPointZero, CCSize(kWidth + 40, kHeight));
  const unsigned int before = renderer()->framesDrawn();
  for (int i = 0; i < 400 && renderer()->framesDrawn() == before; ++i) {
    usleep(5000);
    pollAndStep();
  }
  EXPECT_GT(renderer()->framesDrawn(), before);
}

// A change to a small part of the frame draws that part again, in the window's kept picture, and
// the window shows what drawing the whole frame shows; a change over most of it draws it whole,
// and one hidden under an opaque panel draws nothing.
TEST_F(FrameSkipWindowTest, ASmallChangeRedrawsItsPartAndShowsWhatAWholeFrameShows) {
  // Clipped content, a second sprite far from the first so that parts stand apart, and an opaque
  // panel over a third.
  CCSprite* far = CCSprite::create("red.png");
  far->setPosition(ccp(280, 200));
  m_scene->addChild(far);
  CCLayerColor* mark = CCLayerColor::create(ccc4(255, 255, 255, 255), 40, 40);
  mark->setPosition(ccp(200, 20));
  CCClippingNode* clip = CCClippingNode::create(mark);
  CCSprite* clipped = CCSprite::create("red.png");
  clipped->setPosition(ccp(205, 25));
  clip->addChild(clipped);
  m_scene->addChild(clip);
  CCSprite* hidden = CCSprite::create("red.png");
  hidden->setPosition(ccp(120, 150));
  m_scene->addChild(hidden);
  CCLayerColor* panel = CCLayerColor::create(ccc4(200, 200, 200, 255), 80, 60);
  panel->setPosition(ccp(90, 120));
  m_scene->addChild(panel);
  drawFrame();
  const unsigned long long whole = static_cast<unsigned long long>(kWidth) * kHeight;
  enum Drawn { kPartly, kWhole, kNot };
  struct Case {
    const char* what;
    std::function<void(int)> change;  // the change's n-th step
    Drawn drawn;
    unsigned long long most;  // pixels drawn again at most, when drawn partly
  } cases[] = {
      // A 20 x 20 sprite's old and new places, with margins.
      {"a sprite moved a little", [this](int n) { m_sprite->setPosition(ccp(50.f + 3 * n, 50)); }, kPartly, 800},
      {"two sprites far apart",
       [this, far](int n) {
         m_sprite->setOpacity(static_cast<GLubyte>(255 - 40 * n));
         far->setPosition(ccp(280, 200.f - 2 * n));
       },
       kPartly, 1400},
      // Half of it leaves the clipping: the stencil is marked again inside the part.
      {"a clipped sprite crossing its clipping's edge",
       [clipped](int n) { clipped->setPosition(ccp(205.f + 8 * n, 25)); }, kPartly, 1000},
      {"a label's text", [this](int n) { m_label->setString(n % 2 ? "Parts" : "Part"); }, kPartly, whole / 10},
      {"a sprite moving under the panel", [hidden](int n) { hidden->setPosition(ccp(120.f + 4 * n, 150)); }, kNot, 0},
      // Only the part that sticks out from under the panel's right edge (x 170) is drawn again.
      {"a sprite moving out from under the panel", [hidden](int n) { hidden->setPosition(ccp(160.f + 4 * n, 150)); },
       kPartly, 24 * 20},
      {"the backdrop's colour", [this](int n) { m_layer->setColor(ccc3(0, static_cast<GLubyte>(40 * n), 255)); },
       kWhole, 0},
  };
  for (const Case& c : cases) {
    // The first step after a frame drawn whole draws the kept picture whole, and a label's first
    // step brings new letters to its atlas (a texture's pixels changed: drawn whole).
    for (int n = 1; n <= 2; ++n) {
      c.change(n);
      drawFrame();
    }
    c.change(3);
    const unsigned int partly = renderer()->framesDrawnPartly(), drawn = renderer()->framesDrawn();
    drawFrame();
    EXPECT_EQ(renderer()->framesDrawn(), drawn + (c.drawn == kNot ? 0 : 1)) << c.what;
    EXPECT_EQ(renderer()->framesDrawnPartly(), partly + (c.drawn == kPartly ? 1 : 0)) << c.what;
    if (c.drawn == kPartly) {
      EXPECT_GT(renderer()->lastFrameRedrawnPixels(), 0u) << c.what;
      EXPECT_LE(renderer()->lastFrameRedrawnPixels(), c.most) << c.what;
    } else if (c.drawn == kWhole) {
      EXPECT_EQ(renderer()->lastFrameRedrawnPixels(), whole) << c.what;
    }
    const std::vector<unsigned char> shown = m_frame;
    // The same frame drawn whole.
    renderer()->invalidateFrame();
    drawFrame();
    EXPECT_EQ(renderer()->lastFrameRedrawnPixels(), whole) << c.what;
    EXPECT_TRUE(shown == m_frame) << c.what;
    expectUnchangedFramesSkip(c.what);
  }
}

// With skipping off every frame is drawn, as before.
TEST_F(FrameSkipWindowTest, WithSkippingOffEveryFrameDraws) {
  m_window->skipUnchangedFrames(false);
  const unsigned int drawn = renderer()->framesDrawn(), skipped = renderer()->framesSkipped();
  step(3);
  EXPECT_EQ(renderer()->framesDrawn(), drawn + 3);
  EXPECT_EQ(renderer()->framesSkipped(), skipped);
}

}  // namespace
}  // namespace enginetest
