// The bean checks before entering a scene, starting a game and joining a match.
#include <gtest/gtest.h>

#include "Data/Sub/DataStoreScopes.h"
#include "Data/Sub/EconomicSys/WealthCheckBase.h"
#include "Data/Sub/EconomicSys/WealthCheckManager.h"
#include "Data/Sub/RetentionData.h"
#include "support/LogCapture.h"

namespace wealth_check_test {

// Two different ids let a test tell whether a check used the scene it was given or the current
// one.
constexpr uint32_t kScene = 41;
constexpr uint32_t kCurrent = 42;

// Gives each test its own player, scenes and text table. The retention data is a process-wide
// instance, so it is saved, replaced by a fresh record and put back afterwards.
class WealthCheckTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The copy must be taken before the next line overwrites the instance, or TearDown would
    // restore the blank record.
    m_savedRetention = *LMRetentionData::GetInstancePtr();
    *LMRetentionData::GetInstancePtr() = LMRetentionData();
    scope.setCurrentScene(kCurrent);
  }
  void TearDown() override { *LMRetentionData::GetInstancePtr() = m_savedRetention; }

  // Adds a scene with separate limits for entering (low, up) and for starting a game (startLow,
  // startUp). It appends without replacing, so a test that reuses an id must clear the list first.
  void scene(uint32_t id, int64_t low, int64_t up, int64_t startLow, int64_t startUp) {
    LMOneSceneData s;
    s.unSceneID = id;
    s.n64BeanLow = low;
    s.u64BeanUp = up;
    s.n64BeanStartLow = startLow;
    s.n64BeanStartUp = startUp;
    scope.scenes().push_back(s);
  }

  lmtest::ScopedSelfAndScenes scope;
  lmtest::ScopedOuterStrings strings{{{eStrBeanLess, "need %lld (%lld)"},
                                      {eStrBeanMore, "too rich"},
                                      {eStrBeanMore3, "over %lld"},
                                      {eStrSceneIDErr, "no scene"}}};
  LMWealthCheckBase check;

private:
  LMRetentionData m_savedRetention;
};

TEST_F(WealthCheckTest, EntryAndStartRanges) {
  struct Case {
    const char* what;
    int64_t beans, low, up;
    int leftPresents;
    int32_t enter, start;
    const char* enterText;
    const char* startText;
  };
  // Result 0 passes, 1 means too many beans and 4 too few. Both limits are inclusive, and a
  // negative upper limit means none. Relief helps only with entering: 1500 beans and 2 presents
  // enter at a lower limit of 4000, yet starting still gives 4. A negative lower limit never
  // blocks entering, while starting compares it as it stands, so -5 is below -1.
  const Case kCases[] = {
      {"equal to the lower limit", 4000, 4000, 9000, 0, 0, 0, "", ""},
      {"equal to the upper limit", 9000, 4000, 9000, 0, 0, 0, "", ""},
      {"above the upper limit", 9001, 4000, 9000, 0, 1, 1, "too rich", "over 9000"},
      {"no upper limit", 1LL << 40, 4000, -1, 0, 0, 0, "", ""},
      {"any negative upper limit", 1LL << 40, 4000, -7, 0, 0, 0, "", ""},
      {"negative lower limit", -5, -1, 9000, 0, 0, 4, "", "need -1 (-1)"},
      {"relief passes", 1500, 4000, 9000, 2, 0, 4, "", "need 4000 (4000)"},
      {"relief too small", 1500, 5000, 9000, 2, 4, 4, "need 5000 (5000)", "need 5000 (5000)"},
      {"no presents left", 1500, 4000, 9000, 0, 4, 4, "need 4000 (4000)", "need 4000 (4000)"},
      {"trigger reached, no relief", 2000, 4000, 9000, 2, 4, 4, "need 4000 (4000)", "need 4000 (4000)"},
      {"relief ignores the upper test", 1500, -1, 1000, 2, 1, 1, "too rich", "over 1000"},
  };
  for (const auto& c : kCases) {
    // Leaves one scene per id for each row, since scene() only appends.
    scope.scenes().clear();
    scene(kScene, c.low, c.up, c.low, c.up);
    scene(kCurrent, c.low, c.up, c.low, c.up);
    scope.self().m_n64Bean = c.beans;
    LMRetentionData::GetInstancePtr()->m_nLeftSubsidyTimes = c.leftPresents;
    // The old text shows that a passing check empties the string and does not leave an earlier
    // message in it.
    std::string enterText = "stale";
    std::string startText = "stale";
    // Starting from true proves that the check writes the flag on every outcome. It ends true only
    // for result 1, too many beans, and not for result 4.
    bool flag = true;
    EXPECT_EQ(check.checkCanEnterScene(kScene, enterText), c.enter) << c.what;
    EXPECT_EQ(enterText, c.enterText) << c.what;
    EXPECT_EQ(check.checkCanStartGame(startText, flag), c.start) << c.what;
    EXPECT_EQ(startText, c.startText) << c.what;
    EXPECT_EQ(flag, c.start == 1) << c.what;
    // Joining a match is held to the start limits, not the entry limits, so it shares the expected
    // result and text of starting a game.
    EXPECT_EQ(check.checkCanJoinMatch(kScene, startText), c.start) << c.what;
    EXPECT_EQ(startText, c.startText) << c.what;
  }
}

TEST_F(WealthCheckTest, SceneChoiceAndUnknownScenes) {
  scene(kScene, 0, -1, 100, -1);
  scene(kCurrent, 0, -1, 500, -1);
  scope.self().m_n64Bean = 300;
  std::string text;
  // Scene 0 is the current scene: 300 beans start in scene 41, not in the current one.
  EXPECT_EQ(check.checkCanJoinMatch(kScene, text), 0);
  // 300 beans are below the current scene's start limit of 500, though they met the 100 of scene
  // 41.
  EXPECT_EQ(check.checkCanJoinMatch(0, text), 4);
  EXPECT_EQ(text, "need 500 (500)");

  lmtest::LogCapture log;
  // Result 7 stands for a scene that is not in the list.
  EXPECT_EQ(check.checkCanEnterScene(77, text), 7);
  EXPECT_EQ(text, "no scene");
  text.clear();
  EXPECT_EQ(check.checkCanJoinMatch(77, text), 7);
  EXPECT_EQ(text, "no scene");
  EXPECT_TRUE(log.contains("LMWealthCheckBase::checkCanJoinMatch pSceneData is Null. sceneId = 77,"));

  scope.setCurrentScene(78);
  bool flag = true;
  EXPECT_EQ(check.checkCanStartGame(text, flag), 7);
  // An unknown scene also clears the flag, which was true before the call.
  EXPECT_FALSE(flag);
  EXPECT_TRUE(log.contains("LMWealthCheckBase::checkCanStartGame pSceneData is Null. sceneId = 78,"));
  scope.setCurrentScene(kCurrent);
  EXPECT_EQ(check.checkCanStartGame(text, flag), 4);
  EXPECT_TRUE(log.contains(
      "LMWealthCheckBase::checkCanStartGame result = 4,sceneId = 42,m_n64Bean = 300,BeanStartup = -1,StartLow = 500"));
}

TEST_F(WealthCheckTest, StringTableTextsAreCheckedFormats) {
  scene(kScene, 5000, -1, 5000, -1);
  scope.self().m_n64Bean = 0;
  LMRetentionData::GetInstancePtr()->m_nLeftSubsidyTimes = 0;
  std::string text;
  // A text asking for more or other values than the two limits prints the rest literally.
  strings.set(eStrBeanLess, "%s%n%lld %d %lld");
  EXPECT_EQ(check.checkCanEnterScene(kScene, text), 4);
  // "%s" and "%n" are copied as plain text. The first "%lld" and the "%d" each take one of the two
  // limits, both 5000 here, and the last "%lld" finds no value left.
  EXPECT_EQ(text, "%s%n5000 5000 %lld");
  strings.set(eStrBeanLess, std::string(400, 'a') + "%lld");
  EXPECT_EQ(check.checkCanEnterScene(kScene, text), 4);
  // The finished message is cut at 259 characters, so of the 400 letters only the first 259 arrive
  // and the number is never reached.
  EXPECT_EQ(text.size(), 259u);
  strings.set(eStrBeanLess, "");
  // An empty format gives an empty message but still result 4, so the result and not the text
  // tells whether the check passed.
  EXPECT_EQ(check.checkCanEnterScene(kScene, text), 4);
  EXPECT_EQ(text, "");
}

TEST_F(WealthCheckTest, ManagerHoldsOneCheck) {
  scene(kCurrent, 0, 100, 0, 100);
  scope.self().m_n64Bean = 101;
  LMWealthCheckManager* manager = LMWealthCheckManager::getInstance();
  EXPECT_EQ(manager, LMWealthCheckManager::getInstance());
  ASSERT_NE(manager->getCheck(), nullptr);
  std::string text;
  bool flag = false;
  // 101 beans are one above the upper start limit of 100.
  EXPECT_EQ(manager->checkCanStartGame(text, flag), 1);
  EXPECT_TRUE(flag);
  // For entering, too, scene 0 stands for the current scene. The message left by the start check
  // is replaced.
  EXPECT_EQ(manager->checkCanEnterScene(0, text), 1);
  EXPECT_EQ(text, "too rich");
  scope.self().m_n64Bean = 50;
  EXPECT_EQ(manager->checkCanStartGame(text, flag), 0);
  EXPECT_FALSE(flag);
}

}  // namespace wealth_check_test
