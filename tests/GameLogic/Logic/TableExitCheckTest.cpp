// The table exit check: one table of rounds, scenes, match phases and enrolments.
#include <gtest/gtest.h>

#include <string>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/TableExitCheck.h"

namespace {

// Puts the shared LMDataManager singleton into a known state for each test and undoes it
// afterwards. The tests write round, scene, match and enrolment values into it, call
// NLogic::canExitTable and compare both the verdict and the tip. The store outlives a test, so a
// new test that writes another part of it needs that part restored in TearDown too.
class TableExitCheckTest : public ::testing::Test {
protected:
  void SetUp() override {
    LMDataManager* s = LMDataManager::GetInstancePtr();
    auto& strings = s->getOuterGameData()->m_mapStringInfo;
    // The whole table is copied before six entries are overwritten, so TearDown can put back texts
    // loaded by other tests.
    saved = strings;
    strings[58] = "t58";
    strings[59] = "t59";
    // The two %d take iSignUpNum and then iLackNum, so 40 and 7 read "left 40 of 7".
    strings[384] = "left %d of %d";
    strings[385] = "t385";
    strings[386] = "t386";
    strings[460] = "t460";
    s->getRoundData()->setIsPlaying(false);  // earlier tests may leave a game running
    auto& scenes = s->getOuterGameData()->m_vecSceneData;
    scenes.clear();
    // Each scene id is 500 plus its mode, so setting scene 522 selects mode 22.
    for (int mode : {0, 1, 2, 3, 22, 29, 6, 7, 23, 30, 4}) {
      LMOneSceneData scene;
      scene.unSceneID = static_cast<uint32_t>(500 + mode);
      scene.nPlayMode = mode;
      scenes.push_back(scene);
    }
  }
  void TearDown() override {
    LMDataManager* s = LMDataManager::GetInstancePtr();
    s->getOuterGameData()->m_mapStringInfo = saved;
    s->getOuterGameData()->m_vecSceneData.clear();
    s->getRoundData()->setIsPlaying(false);
    s->getChallengeData()->Reset(true);
    s->getInGameUserData()->Reset();
  }
  std::map<uint32_t, std::string> saved;
};

// A running game decides first, and then the flag alone picks t58 or t59. Otherwise phases 5 and 7
// release a player with enrolment 2 or 3, while enrolment 1 in mode 2 is still held in phase 5.
TEST_F(TableExitCheckTest, AnswersAndTexts) {
  struct Case {
    const char* name;
    bool playing;
    bool flag;
    int mode;  // -1: a scene not in the list
    int32_t phase;
    int32_t enrolment;
    // Counts in the global rows only: with enrolment 1, mode 23 holds the player at 3 and lets go
    // at 1, while mode 0 ignores a 3.
    int32_t timeType;
    bool allowed;
    const char* tip;
  };
  const Case kCases[] = {
      {"playing, flag", true, true, 0, 0, 0, 0, false, "t58"},
      {"playing, no flag", true, false, 0, 0, 0, 0, false, "t59"},
      {"playing in a match", true, false, 2, 5, 0, 0, false, "t59"},
      {"playing in a global match", true, true, 6, 5, 0, 3, false, "t58"},
      {"ordinary table", false, false, 0, 0, 2, 3, true, ""},
      {"unknown scene", false, false, -1, 0, 2, 3, true, ""},
      {"other mode", false, false, 4, 0, 3, 3, true, ""},
      {"match taking part", false, false, 2, 1, 2, 0, false, "left 40 of 7"},
      {"match taking part 3", false, false, 29, 0, 3, 0, false, "left 40 of 7"},
      {"match phase 5 lets go", false, false, 3, 5, 2, 0, true, ""},
      {"match phase 7 lets go", false, false, 22, 7, 3, 0, true, ""},
      {"match enrolled", false, false, 2, 1, 1, 0, false, "t385"},
      {"match enrolled in phase 5", false, false, 2, 5, 1, 0, false, "t385"},
      {"match not enrolled", false, false, 2, 1, 0, 0, true, ""},
      {"global taking part", false, false, 6, 1, 2, 0, false, "t386"},
      {"global phase 7", false, false, 7, 7, 3, 1, true, ""},
      {"global enrolled timed", false, false, 23, 0, 1, 3, false, "t460"},
      {"global none timed", false, false, 30, 0, 0, 3, false, "t460"},
      {"global enrolled untimed", false, false, 23, 0, 1, 1, true, ""},
      {"global phase 5 taking part timed", false, false, 6, 5, 2, 3, true, ""},
  };
  LMDataManager* s = LMDataManager::GetInstancePtr();
  for (const Case& c : kCases) {
    s->getRoundData()->setIsPlaying(c.playing);
    // No scene has id 999, so the lookup finds nothing and leaving is allowed.
    s->getInGameUserData()->setSceneID(c.mode < 0 ? 999 : 500 + c.mode);
    s->getInGameUserData()->m_nTimeType = c.timeType;
    s->getChallengeData()->m_matchInfo.nStatus = c.phase;
    s->getChallengeData()->m_matchInfo.nPlayerStatus = c.enrolment;
    s->getChallengeData()->m_signUpInfo.iSignUpNum = 40;
    s->getChallengeData()->m_signUpInfo.iLackNum = 7;
    // The marker proves that an allowed exit leaves the caller's string untouched, not merely
    // empty.
    std::string tip = "unchanged";
    EXPECT_EQ(NLogic::canExitTable(&tip, c.flag), c.allowed) << c.name;
    EXPECT_EQ(tip, c.allowed ? "unchanged" : c.tip) << c.name;
    // A null tip asks for the verdict alone, also in rows that would otherwise write a text.
    EXPECT_EQ(NLogic::canExitTable(nullptr, c.flag), c.allowed) << c.name;
  }
}

TEST_F(TableExitCheckTest, DownloadedMatchTextIsNeverAFormatForMemory) {
  LMDataManager* s = LMDataManager::GetInstancePtr();
  s->getOuterGameData()->m_mapStringInfo[384] = "%s %n %p %d %d %d " + std::string(400, 'x');
  s->getInGameUserData()->setSceneID(502);
  s->getChallengeData()->m_matchInfo.nStatus = 0;
  s->getChallengeData()->m_matchInfo.nPlayerStatus = 2;
  s->getChallengeData()->m_signUpInfo.iSignUpNum = 1;
  s->getChallengeData()->m_signUpInfo.iLackNum = 2;
  std::string tip;
  EXPECT_FALSE(NLogic::canExitTable(&tip, false));
  EXPECT_EQ(tip.rfind("%s %n %p 1 2 %d ", 0), 0u) << tip;
  // The filled start is 16 characters long, so with 400 x the text would have 416; it is cut after
  // 243 of them.
  EXPECT_EQ(tip.size(), 259u);
}

}  // namespace
