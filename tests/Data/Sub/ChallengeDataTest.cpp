// The challenge match's data: the query interval and what the two resets clear.
#include "Data/Sub/ChallengeData.h"

#include <gtest/gtest.h>

#include "Data/Sub/DataManager.h"

namespace challenge_data_test {

TEST(LMChallengeData, QueryInterval) {
  struct Case {
    int given;
    int stored;
  };
  // Some values are replaced by shorter ones: 20000 and 30000 become 6000, 40000 and 60000 become
  // 10000, 70000 becomes 20000. Other positive values, such as 15000, are stored as given. Zero
  // and negative values leave the interval alone, which shows as the 4321 set beforehand.
  const Case kCases[] = {{5000, 5000},   {20000, 6000},  {30000, 6000},  {40000, 10000}, {60000, 10000},
                         {70000, 20000}, {15000, 15000}, {10000, 10000}, {0, 4321},      {-1, 4321}};
  for (const auto& c : kCases) {
    LMChallengeData data;
    data.m_iQueryMatchSessionInterval = 4321;
    data.setQueryMatchInfoInterval(c.given);
    EXPECT_EQ(data.m_iQueryMatchSessionInterval, c.stored) << c.given;
  }
}

TEST(LMChallengeData, Resets) {
  LMChallengeData data;
  // These slots rest at 65535, not 0, so a reset that merely zeroes the record fails the same
  // check further down.
  for (int32_t value : data.m_matchIntro.aiResultValue) EXPECT_EQ(value, 65535);
  EXPECT_EQ(data.m_iQueryMatchSessionInterval, 1000);

  // Gives the checked fields values that differ from their start values, so that cleared and kept
  // fields can be told apart. It runs before each reset, so both begin from the same state.
  auto fill = [](LMChallengeData& d) {
    d.m_matchIntro.stIntro.nIntroLineNum = 2;
    d.m_matchIntro.aaiSeatEntry[2][20] = 9;
    d.m_matchIntro.aiResultValue[5] = 1;
    d.m_signUpInfo.iSignUpNum = 30;
    d.m_matchInfo.iRank = 4;
    d.m_matchInfo.stRoundInfoExt.iRemainTime = 60;
    d.m_nItemCount = 2;
    d.m_arrRewardItemID[3] = 7;
    d.m_arrRewardItemNum[3] = "x2";
    d.m_arrRewardItemDesc[0] = "beans";
    d.m_strRewardDesc = {"first prize"};
    d.m_iPreMatchScore = 100;
    d.m_iFinalScore = 200;
    d.m_iStartPoint = 50;
    d.m_bIsEntering = true;
    d.m_bInWinList = true;
    d.m_strMatchName = "weekly";
    d.m_iQueryMatchSessionInterval = 3000;
  };

  fill(data);
  // The introduction record is cleared only in part: seat entries and result values go back to
  // their start values, while stIntro is kept.
  data.Reset(false);
  EXPECT_EQ(data.m_matchIntro.aaiSeatEntry[2][20], 0);
  for (int32_t value : data.m_matchIntro.aiResultValue) EXPECT_EQ(value, 65535);
  EXPECT_EQ(data.m_signUpInfo.iSignUpNum, 0);
  EXPECT_EQ(data.m_matchInfo.iRank, 0);
  EXPECT_EQ(data.m_matchInfo.stRoundInfoExt.iRemainTime, 0);
  EXPECT_EQ(data.m_arrRewardItemID[3], 0);
  EXPECT_EQ(data.m_arrRewardItemNum[3], "");
  EXPECT_EQ(data.m_arrRewardItemDesc[0], "");
  EXPECT_EQ(data.m_iPreMatchScore, 0);
  EXPECT_EQ(data.m_iFinalScore, 0);
  // Kept by the partial reset.
  EXPECT_EQ(data.m_matchIntro.stIntro.nIntroLineNum, 2);
  EXPECT_EQ(data.m_strRewardDesc, std::vector<std::string>{"first prize"});
  EXPECT_EQ(data.m_strMatchName, "weekly");
  EXPECT_EQ(data.m_iQueryMatchSessionInterval, 3000);
  // Kept by both resets.
  EXPECT_EQ(data.m_nItemCount, 2);
  EXPECT_EQ(data.m_iStartPoint, 50);
  EXPECT_TRUE(data.m_bIsEntering);
  EXPECT_TRUE(data.m_bInWinList);

  fill(data);
  // The full reset also drops the introduction, the reward text and the match name, and returns
  // the interval to the 1000 of a fresh object.
  data.Reset(true);
  EXPECT_EQ(data.m_matchIntro.stIntro.nIntroLineNum, 0);
  EXPECT_TRUE(data.m_strRewardDesc.empty());
  EXPECT_EQ(data.m_strMatchName, "");
  EXPECT_EQ(data.m_iQueryMatchSessionInterval, 1000);
  EXPECT_EQ(data.m_nItemCount, 2);
  EXPECT_TRUE(data.m_bInWinList);
  // Both accessors must lead to the same object, or callers would work on separate states.
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getChallengeDataPtr(),
            LMDataManager::GetInstancePtr()->getChallengeData());
}

}  // namespace challenge_data_test
