// Marquee notices: rotation per scene, time windows and the pacing figures.
#include "Data/Sub/Marquee/MarqueeDataManager.h"

#include <gtest/gtest.h>

#include "Data/Sub/ServersTime.h"
#include "support/LogCapture.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace marquee_data_manager_test {

// Server time of the tests: 2026-01-01 12:00:00 UTC.
constexpr int kServerNow = 1767225600 + 12 * 3600;

// The manager judges time windows by the process-wide server time. The fixture sets that to noon
// and puts the whole object back afterwards, so that later tests do not inherit it.
class MarqueeTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_savedClock = *LMServersTime::getInstance();
    LMServersTime::getInstance()->setServersTime(kServerNow);
  }
  void TearDown() override { *LMServersTime::getInstance() = m_savedClock; }

  // Appends a notice whose window runs from midnight to endHour on the test day. With the default
  // arguments the window is empty, which does not matter because the notice is not time-limited.
  // The order of the calls is the order of rotation.
  void add(const std::string& text, std::vector<int32_t> scenes, int timeLimited = 0, int endHour = 0) {
    auto notice = std::make_unique<MarqueeData>();
    notice->strContent = text;
    notice->vecSceneFlag = std::move(scenes);
    notice->nTimeLimited = timeLimited;
    notice->tStartTime = DateTime(2026, 1, 1, 0, 0, 0, 0);
    notice->tEndTime = DateTime(2026, 1, 1, endHour, 0, 0, 0);
    marquee.m_vecMarqueeItem.push_back(std::move(notice));
  }

  lmtest::ScopedTimeZone tz{"UTC"};
  lmtest::ScopedClock clock;
  LMMarqueeDataManager marquee;

private:
  LMServersTime m_savedClock;
};

TEST_F(MarqueeTest, RotationThroughTheScenesNotices) {
  add("N1", {1});
  add("N2", {2});
  add("N3", {1});
  struct Step {
    const char* text;
    int32_t index;
  };
  int32_t index = 0;
  // The index is both input and output: the place to start in the full list, then the place after
  // the notice returned. From 1 the search skips N2, which belongs to another scene, and finds N3
  // at 2; the next place, 3, is past the end and becomes 0.
  const Step kSteps[] = {{"N1", 1}, {"N3", 0}, {"N1", 1}};
  for (const auto& s : kSteps) {
    EXPECT_EQ(marquee.getMarqueeStringByIdx(1, index), s.text);
    EXPECT_EQ(index, s.index);
  }
  index = 7;
  EXPECT_EQ(marquee.getMarqueeStringByIdx(1, index), "N1");  // past the end: from the start
  EXPECT_EQ(index, 1);
  // A negative index also starts from the beginning. N2 stands at place 1, so the index becomes 2.
  index = -4;
  EXPECT_EQ(marquee.getMarqueeStringByIdx(2, index), "N2");
  EXPECT_EQ(index, 2);
  index = 0;
  EXPECT_EQ(marquee.getMarqueeStringByIdx(3, index), "");
  EXPECT_EQ(index, 0);
}

TEST_F(MarqueeTest, WindowsAndSeveralScenes) {
  add("expired", {1}, 1, 11);  // ended at 11:00
  int32_t index = 0;
  EXPECT_EQ(marquee.getMarqueeStringByIdx(1, index), "");
  EXPECT_EQ(index, 0);
  index = 5;
  EXPECT_EQ(marquee.getMarqueeStringByIdx(1, index), "");
  EXPECT_EQ(index, 0);  // after the wrap

  add("running", {1, 4}, 1, 13);
  add("always", {4}, 5, 1);  // not time-limited: the window does not count
  // The expired notice still takes up place 0. The search passes over it, returns the one at 1 and
  // leaves 2.
  index = 0;
  EXPECT_EQ(marquee.getMarqueeStringByIdx(1, index), "running");
  EXPECT_EQ(index, 2);
  index = 0;
  EXPECT_EQ(marquee.getMarqueeStringByIdx(4, index), "running");
  EXPECT_EQ(marquee.getMarqueeStringByIdx(4, index), "always");
  EXPECT_EQ(index, 0);
  // The server time follows the settable clock, so advancing the clock by an hour moves it from
  // 12:00 to 13:00.
  clock.advance(3600 * 1000);  // 13:00: the end is outside the window
  index = 0;
  EXPECT_EQ(marquee.getMarqueeStringByIdx(1, index), "");
}

TEST_F(MarqueeTest, EmptyListAndReset) {
  lmtest::LogCapture log;
  // With no notices at all the method returns before adjusting the index, so 3 stays 3. With a
  // non-empty list, an index past the end is wrapped to 0 even when nothing matches.
  int32_t index = 3;
  EXPECT_EQ(marquee.getMarqueeStringByIdx(1, index), "");
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(log.contains("LMMarqueeDataManager::getMarqueeStringByIdx, vecMarqueeItem.size = 0, nMarqueeIndex = 3"));

  add("N1", {1});
  // These values differ from the defaults, so the checks below show that reset restores the pacing
  // figures as well as emptying the list.
  marquee.m_nMarqueeCount = 4;
  marquee.m_nSpeed = 9;
  marquee.m_fStayTime = 1.0f;
  marquee.m_nReqIntervalTime = 3;
  marquee.reset();
  EXPECT_TRUE(marquee.m_vecMarqueeItem.empty());
  EXPECT_EQ(marquee.m_nMarqueeCount, 0);
  EXPECT_EQ(marquee.m_nSpeed, 50);
  EXPECT_FLOAT_EQ(marquee.m_fStayTime, 5.0f);
  EXPECT_EQ(marquee.m_nReqIntervalTime, 20);
  EXPECT_TRUE(log.contains("LMMarqueeDataManager::reset"));
  EXPECT_EQ(LMMarqueeDataManager::getInstance(), LMMarqueeDataManager::getInstance());
}

}  // namespace marquee_data_manager_test
