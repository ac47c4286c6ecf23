// The application callbacks, the window model and the real run loop.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/director/CCApplication.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/director/CCTouchDispatcher.h"
#include "platform/Clock.h"

using namespace cocos2d;

namespace {

class TestApp : public CCApplication {
public:
  bool applicationDidFinishLaunching() override {
    log.push_back("launch");
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(CCEGLView::sharedOpenGLView());
    director->runWithScene(CCScene::create());
    return launchOk;
  }
  void applicationDidEnterBackground() override { log.push_back("background"); }
  void applicationWillEnterForeground() override { log.push_back("foreground"); }
  void applicationDidMinimize() override { log.push_back("minimize"); }
  void applicationWillRestore() override { log.push_back("restore"); }
  void applicationDidMaximize() override { log.push_back("maximize"); }
  bool applicationDidResize() override {
    log.push_back("resize");
    return true;
  }
  void applicationDidAskToQuit() override { log.push_back("quit"); }
  std::vector<std::string> log;
  bool launchOk = true;
};

class FrameCounter : public CCObject {
public:
  void update(float dt) override {
    ++frames;
    lastDt = dt;
    if (frames == endAt) CCEGLView::sharedOpenGLView()->endApp();
  }
  int frames = 0;
  int endAt = -1;
  float lastDt = 0;
};

class ApplicationTest : public enginetest::EngineFixture {
protected:
  CCEGLView* view() { return CCEGLView::sharedOpenGLView(); }
};

TEST_F(ApplicationTest, WindowOperationsChangeStateAndReportToTheApplication) {
  TestApp app;
  EXPECT_EQ(CCApplication::sharedApplication(), &app);
  view()->setFrameSize(1280, 720);
  view()->setDesktopClientSize(CCSize(1920, 1040));
  EXPECT_FALSE(view()->isWndMax());
  EXPECT_TRUE(view()->wndMax());
  EXPECT_TRUE(view()->isWndMax());
  EXPECT_TRUE(view()->getFrameSize().equals(CCSize(1920, 1040)));
  EXPECT_FALSE(view()->wndMax());  // already maximised
  EXPECT_TRUE(view()->wndNormal());
  EXPECT_TRUE(view()->getFrameSize().equals(CCSize(1280, 720)));
  EXPECT_FALSE(view()->wndNormal());
  view()->wndShift();
  EXPECT_TRUE(view()->isWndMax());
  view()->wndShift();
  EXPECT_FALSE(view()->isWndMax());
  view()->wndMin();
  EXPECT_EQ(view()->getWindowState(), CCEGLView::kWindowMinimized);
  EXPECT_EQ(app.log, (std::vector<std::string>{"maximize", "resize", "restore", "resize", "maximize", "resize",
                                               "restore", "resize", "minimize"}));
}

TEST_F(ApplicationTest, ShowingTheWindowReportsItsSize) {
  TestApp app;
  view()->setFrameSize(1280, 720);
  EXPECT_FALSE(view()->isWindowShown());
  view()->showWindow();
  EXPECT_TRUE(view()->isWindowShown());
  EXPECT_EQ(app.log, std::vector<std::string>{"resize"});
  // The scene that shows it again (the login scene on its entry) is laid out for it too.
  view()->showWindow();
  EXPECT_EQ(app.log, (std::vector<std::string>{"resize", "resize"}));
}

TEST_F(ApplicationTest, NormalResolutionFitsTheDesktop) {
  struct Case {
    CCSize frame;
    CCSize desktop;
    CCSize normal;
    bool low;
  };
  const Case kCases[] = {
      {{1280, 720}, {1920, 1040}, {1280, 720}, false},
      {{1280, 720}, {1280, 360}, {640, 360}, true},
      {{1600, 900}, {1200, 1000}, {1200, 675}, true},
      {{1600, 900}, {1600, 900}, {1600, 900}, false},
  };
  for (const auto& c : kCases) {
    view()->setFrameSize(c.frame.width, c.frame.height);
    view()->setDesktopClientSize(c.desktop);
    EXPECT_TRUE(view()->calNormalResolution().equals(c.normal)) << c.desktop.width;
    EXPECT_EQ(view()->isLowResolution(), c.low) << c.desktop.width;
  }
}

TEST_F(ApplicationTest, ViewKeepsTitleCursorTouchAndScale) {
  view()->setViewName("title");
  EXPECT_EQ(view()->getViewName(), "title");
  EXPECT_NE(view()->getHWnd(), nullptr);
  view()->setResizeScale(0.75f);
  EXPECT_FLOAT_EQ(view()->getResizeScale(), 0.75f);
  view()->switchCursorToSysHand();
  EXPECT_EQ(view()->getCursor(), CCEGLView::kCursorSysHand);
  view()->setLastTouch(CCPoint(10, 10));
  view()->setLastTouch(CCPoint(15, 30));
  EXPECT_TRUE(view()->getLastTouch().equals(CCPoint(15, 30)));
  view()->move();  // right 5, up 20 on screen
  EXPECT_TRUE(view()->getWindowPosition().equals(CCPoint(5, -20)));
  view()->setDesignResolutionSize(640, 360, kResolutionShowAll);
  view()->setFrameSize(1280, 1000);
  EXPECT_TRUE(director()->getWinSize().equals(CCSize(640, 360)));
  EXPECT_FLOAT_EQ(view()->getScaleX(), 2.f);
}

// Records where presses and releases arrive.
struct PressRecorder : CCTouchDelegate {
  bool ccTouchBegan(CCTouch* touch, CCEvent*, int) override {
    points.push_back(touch->getLocation());
    return true;
  }
  void ccTouchEnded(CCTouch* touch, CCEvent*, int) override { points.push_back(touch->getLocation()); }
  std::vector<CCPoint> points;
};

TEST_F(ApplicationTest, InjectedMouseInputArrivesInDesignCoordinates) {
  // 640 x 360 shown whole in 1280 x 1000: scale 2, the picture 140 pixels from the top.
  view()->setDesignResolutionSize(640, 360, kResolutionShowAll);
  view()->setFrameSize(1280, 1000);
  // The program's resize scale changes nothing here: the program scales its root widget by
  // it, so the root's transform already holds it (applied again, a click at the window's
  // centre would land at the design area's top-right quarter).
  struct Case {
    float resize;    // the resize scale the program last set
    CCPoint window;  // where the pointer is, window pixels from the top left
    CCPoint design;  // where the engine sees it, y up
  };
  const Case kCases[] = {
      {1.f, CCPoint(200, 500), CCPoint(100, 180)},
      {1.f, CCPoint(0, 860), CCPoint(0, 0)},
      {0.5f, CCPoint(200, 500), CCPoint(100, 180)},
      {0.5f, CCPoint(1280, 140), CCPoint(640, 360)},
  };
  for (const auto& c : kCases) {
    view()->setResizeScale(c.resize);
    PressRecorder recorder;
    director()->getTouchDispatcher()->addTargetedDelegate(&recorder, -1000, true);
    view()->handleMouseDown(kCCMouseButtonLeft, c.window.x, c.window.y);
    EXPECT_TRUE(view()->getLastTouch().equals(c.design)) << c.window.x << "," << c.window.y << " at " << c.resize;
    view()->handleMouseUp(kCCMouseButtonLeft, c.window.x, c.window.y);
    director()->getTouchDispatcher()->removeDelegate(&recorder);
    ASSERT_EQ(recorder.points.size(), 2u);
    for (const CCPoint& p : recorder.points)
      EXPECT_TRUE(p.equals(c.design)) << c.window.x << "," << c.window.y << " at " << c.resize << ": " << p.x << ","
                                      << p.y;
  }
  view()->setResizeScale(1.f);
}

TEST_F(ApplicationTest, RunLoopStopsAtTheFrameLimitAndRunsTheQuitSequence) {
  TestApp app;
  FrameCounter counter;
  director()->getScheduler()->scheduleUpdateForTarget(&counter, 0, false);
  app.setFrameLimit(3);
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(app.getFramesRun(), 3u);
  EXPECT_EQ(counter.frames, 3);
  EXPECT_GT(counter.lastDt, 0.f);
  EXPECT_EQ(app.log, (std::vector<std::string>{"launch", "quit"}));
  EXPECT_TRUE(director()->isEnded());
}

TEST_F(ApplicationTest, RunLoopStopsWhenTheWindowEndsTheApplication) {
  TestApp app;
  FrameCounter counter;
  counter.endAt = 2;
  director()->getScheduler()->scheduleUpdateForTarget(&counter, 0, false);
  app.setFrameLimit(100);
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(app.getFramesRun(), 2u);
  EXPECT_EQ(app.log.back(), "quit");
}

// A clock whose monotonic tick moves 4 ms each time it is read, so the loop's waiting is seen
// in the clock's own time (each real wait is cut short by the next read).
class TickingClock : public lm::IClock {
public:
  TickingClock() { lm::SetClock(this); }
  ~TickingClock() override { lm::SetClock(nullptr); }
  uint64_t MonotonicMs() const override { return m_ms.fetch_add(4); }
  int64_t WallMs() const override { return 1767225600000LL; }

private:
  mutable std::atomic<uint64_t> m_ms{1000000};
};

class DtSum : public CCObject {
public:
  void update(float dt) override {
    if (++frames > 1) sumMs += static_cast<double>(dt) * 1000.0;
  }
  int frames = 0;
  double sumMs = 0;
};

// Frames keep to a timeline of whole intervals of 1/60 s on a clock of coarse steps: 12
// intervals take 200 ms and a step's lateness, where waiting a whole interval after each
// frame took 12 frames of 20 ms.
TEST_F(ApplicationTest, RunLoopKeepsTheIntervalOnACoarseClock) {
  TickingClock clock;
  TestApp app;
  DtSum frames;
  director()->getScheduler()->scheduleUpdateForTarget(&frames, 0, false);
  app.setFrameLimit(13);
  EXPECT_EQ(app.run(), 0);
  ASSERT_EQ(frames.frames, 13);
  EXPECT_GE(frames.sumMs, 200.0);
  EXPECT_LT(frames.sumMs, 216.0);
}

TEST_F(ApplicationTest, FailedLaunchRunsNoFrames) {
  TestApp app;
  app.launchOk = false;
  EXPECT_EQ(app.run(), 1);
  EXPECT_EQ(app.getFramesRun(), 0u);
}

TEST_F(ApplicationTest, WebFunctionsRunInNumberOrderUntilOneConsumes) {
  TestApp app;
  std::vector<int> calls;
  app.addWebFunction(2, [&calls](void*) {
    calls.push_back(2);
    return true;
  });
  app.addWebFunction(1, [&calls](void*) {
    calls.push_back(1);
    return false;
  });
  app.addWebFunction(3, [&calls](void*) {
    calls.push_back(3);
    return true;
  });
  EXPECT_TRUE(app.dispatchWebMessage(nullptr));
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  app.removeWebFunction(2);
  EXPECT_FALSE(app.hasWebFunction(2));
  calls.clear();
  EXPECT_TRUE(app.dispatchWebMessage(nullptr));
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

}  // namespace
