// Loading bars animated under stepped engine time: values past 100 wrap with cycle callbacks,
// the end shows, a minimum percent holds, and every animation ends whatever it is given.
#include <vector>

#include "Display/Functional/AnimationLoadingBar.h"
#include "FunctionalFixture.h"
#include "engine/ui/LoadingBar.h"
#include "support/LogCapture.h"

namespace functionaltest {
namespace {

using cocos2d::ui::LoadingBar;

class AnimationLoadingBarTest : public FunctionalFixture {
protected:
  void SetUp() override {
    FunctionalFixture::SetUp();
    m_bar = LoadingBar::create();
    m_group->addWidget(m_bar);
    m_anim = new LMAnimationLoadingBar();
    m_calls = new Callbacks();
  }
  void TearDown() override {
    if (m_anim) m_anim->release();
    m_calls->release();
    FunctionalFixture::TearDown();
  }
  void start(int from, int to, int minPercent, int speed, int mode) {
    m_anim->startAnim(m_bar, from, to, minPercent, speed, mode, m_calls, callfunc_selector(Callbacks::onCycle),
                      callfunc_selector(Callbacks::onFinish));
  }
  // Steps until the finish callback (at most `limit` frames); the bar's percent per frame.
  std::vector<int> run(int limit = 1000) {
    std::vector<int> shown;
    for (int i = 0; i < limit && m_calls->finishes == 0; ++i) {
      step();
      shown.push_back(m_bar->getPercent());
    }
    return shown;
  }

  LoadingBar* m_bar = nullptr;
  LMAnimationLoadingBar* m_anim = nullptr;
  Callbacks* m_calls = nullptr;
};

TEST_F(AnimationLoadingBarTest, EqualEndsFinishOnTheFirstTick) {
  start(40, 40, 0, 3, 0);
  EXPECT_TRUE(m_anim->isAnimating());
  EXPECT_EQ(run(), std::vector<int>{40});
  EXPECT_EQ(m_calls->finishes, 1);
  EXPECT_FALSE(m_anim->isAnimating());
  step(5);
  EXPECT_EQ(m_calls->finishes, 1) << "nothing runs after the end";
}

TEST_F(AnimationLoadingBarTest, FastModeRisesEightAFrameAndWrapsOncePerHundred) {
  start(50, 250, 0, 3, 1);
  const std::vector<int> shown = run();
  ASSERT_EQ(shown.size(), 25u) << "24 steps on the way and the one that reaches 250";
  EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 7), (std::vector<int>{58, 66, 74, 82, 90, 98, 6}));
  EXPECT_EQ(shown[23], 42);
  EXPECT_EQ(shown.back(), 100) << "an end of 100 or more shows a full bar, not the end modulo 100";
  EXPECT_EQ(m_calls->cycles, 2);
  EXPECT_EQ(m_calls->finishes, 1);
}

TEST_F(AnimationLoadingBarTest, PacedModeLastsTwentyFiveFramesPerSpeedLevel) {
  struct Case {
    int from, to, speed, mode;
    size_t frames;
    int end;
  };
  const Case kCases[] = {
      {0, 100, 1, 0, 25, 100},   // 4 a frame
      {100, 0, 1, 0, 25, 0},     // counting down stops once no longer above the end
      {0, 4, 1, 1, 25, 4},       // mode 1 on a run shorter than 8 paces like mode 0
      {0, 100, -3, 0, 25, 100},  // a negative speed runs as 1: it would step away from the end
      {0, 100, 0, 0, 25, 100},   // speed 0 runs as 1
      {0, 100, 1, 9, 25, 100},   // an unknown mode runs as mode 0: its step would stay 0
      {0, 50, 10, 0, 125, 50},   // speeds above 5 run as 5
      {20, -40, 2, 7, 50, 0},    // down past 0: the bar never shows less than 0
  };
  for (const Case& c : kCases) {
    Callbacks* calls = new Callbacks();
    m_anim->startAnim(m_bar, c.from, c.to, 0, c.speed, c.mode, calls, nullptr, callfunc_selector(Callbacks::onFinish));
    size_t frames = 0;
    while (calls->finishes == 0 && frames < 1000) {
      step();
      ++frames;
    }
    // A float step may land a hair short of the end: one more frame, never more.
    EXPECT_GE(frames, c.frames) << c.from << "->" << c.to << " speed " << c.speed << " mode " << c.mode;
    EXPECT_LE(frames, c.frames + 1) << c.from << "->" << c.to << " speed " << c.speed << " mode " << c.mode;
    EXPECT_EQ(m_bar->getPercent(), c.end) << c.from << "->" << c.to;
    calls->release();
  }
}

TEST_F(AnimationLoadingBarTest, MinimumPercentHoldsAndOutOfRangeOnesAreLoggedAsZero) {
  start(0, 0, 1, 1, 0);
  run();
  EXPECT_EQ(m_bar->getPercent(), 1) << "an empty bar shows the minimum";
  m_calls->finishes = 0;
  start(0, 50, 1, 5, 0);
  step();
  EXPECT_EQ(m_bar->getPercent(), 1) << "0.4 shows as the minimum";
  run();
  for (int bad : {150, -5}) {
    lmtest::LogCapture capture;
    m_calls->finishes = 0;
    start(0, 0, bad, 1, 0);
    run();
    EXPECT_EQ(m_bar->getPercent(), 0) << bad;
    const std::string line = "[startAnim]: invalid start percent val=" + std::to_string(bad);
    ASSERT_EQ(capture.count(line), 1u) << bad;
    for (const lmtest::CapturedRecord& r : capture.records())
      if (r.text.find("invalid start percent") != std::string::npos) {
        EXPECT_EQ(r.level, 1);
        EXPECT_EQ(r.tag, "NOVA");
      }
  }
}

TEST_F(AnimationLoadingBarTest, ASecondStartReplacesTheFirstOnOneSchedule) {
  start(0, 100, 0, 1, 1);
  step();
  EXPECT_EQ(m_bar->getPercent(), 8);
  LoadingBar* other = LoadingBar::create();
  m_group->addWidget(other);
  m_anim->startAnim(other, 0, 40, 0, 1, 1, m_calls, nullptr, callfunc_selector(Callbacks::onFinish));
  step();
  EXPECT_EQ(other->getPercent(), 8) << "one step a frame, not two";
  EXPECT_EQ(m_bar->getPercent(), 8) << "the first bar is let go";
  std::vector<int> shown;
  while (m_calls->finishes == 0 && shown.size() < 100) {
    step();
    shown.push_back(other->getPercent());
  }
  EXPECT_EQ(shown, (std::vector<int>{16, 24, 32, 40}));
}

TEST_F(AnimationLoadingBarTest, StoppingJumpsToTheEndOnlyWhenAsked) {
  start(0, 60, 0, 1, 1);
  step(2);
  m_anim->stopAnim(false);
  EXPECT_EQ(m_bar->getPercent(), 16);
  EXPECT_EQ(m_calls->finishes, 0);
  step(3);
  EXPECT_EQ(m_bar->getPercent(), 16) << "stopped";
  start(0, 160, 0, 1, 1);
  step(2);
  m_anim->stopAnim(true);
  EXPECT_EQ(m_bar->getPercent(), 100);
  EXPECT_EQ(m_calls->finishes, 1);
  start(0, 60, 0, 1, 1);
  m_anim->stopAnim(true);
  EXPECT_EQ(m_bar->getPercent(), 60);
}

// Lets the animation go from its own finish callback.
class Releaser : public cocos2d::CCObject {
public:
  void onFinish() {
    ++finishes;
    if (anim) anim->release();
    anim = nullptr;
  }
  void onWalk(int value) { walks.push_back(value); }
  LMAnimationLoadingBarEx* anim = nullptr;
  int finishes = 0;
  std::vector<int> walks;
};

TEST_F(AnimationLoadingBarTest, TheWalkReportsEveryStepTheLastOneIncluded) {
  auto* anim = new LMAnimationLoadingBarEx();
  anim->startWithWalk(m_bar, 0, 40, 0, 1, m_calls, callfunc_selector(Callbacks::onFinish),
                      loadingbarwalk_selector(Callbacks::onWalk));
  run();
  EXPECT_EQ(m_calls->walks, (std::vector<int>{8, 16, 24, 32, 40}));
  EXPECT_EQ(m_calls->cycles, 0) << "the walking bar has no cycle callback";
  anim->release();
  // An owner that lets the animation go when it finishes: the last walk report still comes,
  // from an animation that is kept until the step ends (ASan checks).
  auto* releaser = new Releaser();
  releaser->anim = new LMAnimationLoadingBarEx();
  releaser->anim->startWithWalk(m_bar, 0, 16, 0, 1, releaser, callfunc_selector(Releaser::onFinish),
                                loadingbarwalk_selector(Releaser::onWalk));
  step(4);
  EXPECT_EQ(releaser->finishes, 1);
  EXPECT_EQ(releaser->walks, (std::vector<int>{8, 16}));
  releaser->release();
}

TEST_F(AnimationLoadingBarTest, ReleasingARunningAnimationStopsItsTick) {
  start(0, 100, 0, 1, 1);
  step();
  m_anim->release();
  m_anim = nullptr;
  step(3);  // a tick on a freed animation would show under ASan
  EXPECT_EQ(m_bar->getPercent(), 8);
  EXPECT_EQ(m_calls->finishes, 0);
}

}  // namespace
}  // namespace functionaltest
