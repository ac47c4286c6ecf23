// The rolling number on a bitmap-font label, at a steady 60 frames per second.
#include <gtest/gtest.h>

#include "Source/ResManager/AnimationNumberActive.h"
#include "engine/ui/LabelBMFont.h"
#include "support/EngineFixture.h"

namespace {

// Steps a rolling number frame by frame and compares the label's text, the number of completion
// calls and isRolling() with worked values. The counter here is the callback target: a roll is
// started with it and a selector, and must call it once, whether it runs out or is stopped. The
// fixture owns label and counter, and both outlive the rolls that use them.
class Done : public cocos2d::CCObject {
public:
  void finished() { ++count; }
  int count = 0;
};

class AnimationNumberActiveTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    runEmptyScene();
    m_label = cocos2d::ui::LabelBMFont::create();
    // create() returns an autoreleased label and no parent holds it, so without this reference it
    // would be freed once frames run.
    m_label->retain();
    m_done = new Done();
  }
  void TearDown() override {
    m_label->release();
    m_done->release();
    EngineFixture::TearDown();
  }
  cocos2d::ui::LabelBMFont* m_label = nullptr;
  Done* m_done = nullptr;
};

TEST_F(AnimationNumberActiveTest, RollsInBurstsAndCompletesOnce) {
  struct Case {
    float from;
    float to;
    int durationMs;
    std::vector<std::pair<int, const char*>> shown;  // after frame n, the label reads
    int completesOn;                                 // frame of the completion
  };
  // Frame 1 adds a sixtieth of 1000, 16.67, and the fraction is cut off. Bursts then run ahead of
  // the clock: frame 5 shows 250, fifteen sixtieths, so the end comes on frame 29 and not 60.
  // Falling works alike: 500 - 400 * 15 / 60 = 400. A completion frame of 0 means it is not
  // checked.
  const Case kCases[] = {
      {0, 1000, 1000, {{1, "16"}, {5, "250"}, {6, "250"}, {11, "416"}, {28, "966"}, {29, "1000"}}, 29},
      {0, 1000, 0, {{6, "250"}, {29, "1000"}}, 29},  // 0 ms counts as 1000
      {500, 100, 1000, {{6, "400"}, {16, "266"}}, 0},
      {300, 300, 1000, {{1, "300"}}, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    LMAnimationNumberActive roll;
    m_done->count = 0;
    m_label->setText("start");
    roll.startBMFontNumberAnim(m_label, c.from, c.to, c.durationMs, m_done, callfunc_selector(Done::finished));
    std::string last = "start";
    int completed = 0;
    bool falling = c.to < c.from;
    float previous = c.from;
    // Going on to frame 60, well past the end, would show a second completion.
    for (int frame = 1; frame <= 60; ++frame) {
      step(1);
      for (const auto& expected : c.shown) {
        if (expected.first != frame) continue;
        EXPECT_EQ(expected.second, m_label->getStringValue()) << "frame " << frame;
      }
      if (falling && roll.isRolling()) {
        // Equal values are allowed, since the number rests between bursts.
        EXPECT_LE(roll.getCurrent(), previous);
        previous = roll.getCurrent();
      }
      if (m_done->count == 1 && completed == 0) completed = frame;
    }
    if (c.completesOn) {
      EXPECT_EQ(c.completesOn, completed);
    }
    EXPECT_EQ(1, m_done->count);
    EXPECT_EQ(std::to_string(static_cast<int>(c.to)), m_label->getStringValue());
    EXPECT_FALSE(roll.isRolling());
  }
}

TEST_F(AnimationNumberActiveTest, StoppingEarlyShowsTheEndAndCallsOnce) {
  for (bool all : {false, true}) {
    LMAnimationNumberActive roll;
    m_done->count = 0;
    roll.startBMFontNumberAnim(m_label, 0, 800, 1000, m_done, callfunc_selector(Done::finished));
    step(3);
    if (all)
      roll.stopAllNumberAnim();
    else
      roll.stopBMFontNumberAnim();
    EXPECT_EQ("800", m_label->getStringValue());
    // The stop itself makes the call, before another frame runs; the ten frames below must not add
    // a second.
    EXPECT_EQ(1, m_done->count);
    step(10);
    EXPECT_EQ(1, m_done->count);
  }
  // A roll whose owner goes never ticks again.
  {
    LMAnimationNumberActive roll;
    roll.startBMFontNumberAnim(m_label, 0, 800, 1000, nullptr, nullptr);
    step(2);
  }
  // A tick still alive would overwrite this text within the next frames.
  m_label->setText("kept");
  step(5);
  EXPECT_EQ("kept", m_label->getStringValue());
  // Nor does one started without a label (the tick then never ends by itself): the frames
  // after its owner has gone reach nothing freed.
  {
    auto* unlabelled = new LMAnimationNumberActive();
    unlabelled->startBMFontNumberAnim(nullptr, 0, 800, 1000, nullptr, nullptr);
    step(2);
    unlabelled->release();
  }
  step(5);
}

}  // namespace
