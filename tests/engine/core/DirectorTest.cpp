// Scene swaps, the background scene and the frame step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/director/CCTouchDispatcher.h"

using namespace cocos2d;

namespace {

// Drives the director through scene swaps, a background scene, pausing, ending and a scene stack,
// and checks the outcome one frame at a time. Scenes append their enter, exit and visit events to
// a log owned by the test, so the order of events can be compared as a list of strings. Scene
// changes are requested first and observed after step(), which runs the frame that carries them
// out.
class LoggingScene : public CCScene {
public:
  // The callbacks use m_log unchecked, so a scene must get its log here before it can enter. The
  // result is autoreleased: a test that needs the pointer beyond the director's own hold on it
  // must retain it.
  static LoggingScene* make(std::vector<std::string>* log, const std::string& name) {
    LoggingScene* scene = new LoggingScene();
    scene->init();
    scene->m_log = log;
    scene->m_name = name;
    scene->autorelease();
    return scene;
  }
  void onEnter() override {
    CCScene::onEnter();
    m_log->push_back(m_name + ".enter");
  }
  void onExit() override {
    // Logged before the base class runs, so the entry precedes whatever the base exit does;
    // onEnter logs after its base call instead.
    m_log->push_back(m_name + ".exit");
    CCScene::onExit();
  }
  void visit() override {
    ++visits;
    m_log->push_back(m_name + ".visit");
    CCScene::visit();
  }
  int visits = 0;

private:
  std::vector<std::string>* m_log = nullptr;
  std::string m_name;
};

class DirectorTest : public enginetest::EngineFixture {
protected:
  // Outlives the scenes, which log their exit when the fixture ends the director.
  std::vector<std::string> log;
};

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheNextStepExitBeforeEnter) {
  LoggingScene* a = LoggingScene::make(&log, "A");
  director()->runWithScene(a);
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  step();
  EXPECT_EQ(director()->getRunningScene(), a);
  LoggingScene* b = LoggingScene::make(&log, "B");
  // The test's own reference keeps b valid for the later comparisons; the release at the end
  // balances it.
  b->retain();
  // Drops A's enter and visit from the first step, leaving just the swap to compare.
  log.clear();
  director()->replaceScene(b);
  EXPECT_EQ(director()->getRunningScene(), a);
  step();
  EXPECT_EQ(director()->getRunningScene(), b);
  const std::vector<std::string> expected = {"A.exit", "B.enter", "B.visit"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(director()->getSceneCount(), 1u);
  b->release();
}

TEST_F(DirectorTest, BackgroundSceneIsVisitedBelowEveryStepAndNotReplaced) {
  LoggingScene* back = LoggingScene::make(&log, "bg");
  director()->setBackGroundScene(back);
  // Unlike runWithScene, this takes effect without a step.
  EXPECT_TRUE(back->isRunning());
  director()->runWithScene(LoggingScene::make(&log, "A"));
  step();
  director()->replaceScene(LoggingScene::make(&log, "B"));
  // One frame with A and two with B make the three background visits expected below.
  step(2);
  EXPECT_EQ(back->visits, 3);
  EXPECT_EQ(director()->getBackGroundScene(), back);
  EXPECT_TRUE(back->isRunning());
  // Below the running scene in each frame.
  std::vector<std::string> visits;
  for (const auto& entry : log)
    if (entry.find(".visit") != std::string::npos) visits.push_back(entry);
  const std::vector<std::string> expected = {"bg.visit", "A.visit", "bg.visit", "B.visit", "bg.visit", "B.visit"};
  EXPECT_EQ(visits, expected);
}

TEST_F(DirectorTest, FrameStepAdvancesEngineTimeByExactlyDt) {
  const float kSteps[] = {1.f / 60, 0.5f, 0.f, 0.033f, 2.25f};
  for (float dt : kSteps) {
    double before = director()->getEngineTime();
    unsigned int frames = director()->getTotalFrames();
    director()->mainLoop(dt);
    // Exact equality holds because dt is widened to double before the addition; a total kept in
    // float would drift from it. The 0 step leaves the time alone but still counts as a frame.
    EXPECT_EQ(director()->getEngineTime(), before + static_cast<double>(dt));
    EXPECT_EQ(director()->getDeltaTime(), dt);
    EXPECT_EQ(director()->getTotalFrames(), frames + 1);
  }
}

TEST_F(DirectorTest, StoppedAnimationAndEndSkipFrames) {
  LoggingScene* a = LoggingScene::make(&log, "A");
  director()->runWithScene(a);
  step();
  director()->stopAnimation();
  double t = director()->getEngineTime();
  step(3);
  EXPECT_EQ(director()->getEngineTime(), t);
  EXPECT_EQ(a->visits, 1);
  director()->startAnimation();
  step();
  EXPECT_EQ(a->visits, 2);
  director()->end();
  // From here a is not touched again, since ending may have released it; the exit is read from the
  // log.
  step();
  EXPECT_TRUE(director()->isEnded());
  EXPECT_EQ(log.back(), "A.exit");
}

TEST_F(DirectorTest, PushAndPopScenes) {
  LoggingScene* a = LoggingScene::make(&log, "A");
  director()->runWithScene(a);
  step();
  LoggingScene* b = LoggingScene::make(&log, "B");
  director()->pushScene(b);
  step();
  EXPECT_EQ(director()->getRunningScene(), b);
  EXPECT_EQ(director()->getSceneCount(), 2u);
  director()->popScene();
  step();
  // A stayed on the stack under B, so the same object comes back.
  EXPECT_EQ(director()->getRunningScene(), a);
  EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(DirectorTest, FloatCallbackGetsTheFrameRateOncePerSecond) {
  std::vector<float> values;
  director()->setFloatCallback([&values](float v) { values.push_back(v); });
  // At 60 frames a second, 150 steps last 2.5 seconds: two whole seconds report, the remaining
  // half does not.
  step(150);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_NEAR(values[0], 60.f, 0.1f);
}

TEST_F(DirectorTest, AdditionsAreKept) {
  director()->setDrawCassia(true);
  // Larger than 32 bits can hold, so a narrowing setter or getter would fail the check.
  director()->setUinForBugreport(123456789012ull);
  EXPECT_TRUE(director()->isDrawCassia());
  EXPECT_EQ(director()->getUinForBugreport(), 123456789012ull);
  ASSERT_NE(director()->getTouchDispatcher(), nullptr);
  EXPECT_FALSE(director()->getTouchDispatcher()->isMouseCassia());
  director()->getTouchDispatcher()->setMouseCassia(true);
  EXPECT_TRUE(director()->getTouchDispatcher()->isMouseCassia());
  director()->setAnimationInterval(1.0 / 30);
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
  director()->setAnimationInterval(0);  // refused
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
}

}  // namespace
