// Retention figures, the newbie gift bag, the sign-in reward groups and the one-word settings.
#include "Data/Sub/RetentionData.h"

#include <gtest/gtest.h>

#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "support/LogCapture.h"

namespace retention_data_test {

TEST(LMRetentionData, FreshFigures) {
  LMRetentionData data;
  EXPECT_EQ(data.m_nLeftSubsidyTimes, 2);
  EXPECT_EQ(data.m_nPresentCountPerDay, 2);
  EXPECT_EQ(data.m_nTriggerPresentPoint, 2000);
  EXPECT_EQ(data.m_nPresentBeanAmount, 3000);
  EXPECT_EQ(data.m_nNeedGamesForNextDayGift, 5);
  EXPECT_EQ(data.m_nNextDayGiftID, 31000003);
  EXPECT_EQ(data.m_enumLastShowType, 0);
  EXPECT_FALSE(data.m_bIsSelfReallyBroken);
  EXPECT_FALSE(data.m_bHasTotalDailyNextDay);
  EXPECT_EQ(LMRetentionData::GetInstancePtr(), LMRetentionData::GetInstancePtr());

  // With the last argument true, the one present already given counts against today's three: 3 - 1
  // = 2 left.
  data.setPresentFigures(3, 1500, 2500, 1, true);
  EXPECT_EQ(data.m_nPresentCountPerDay, 3);
  EXPECT_EQ(data.m_nTriggerPresentPoint, 1500);
  EXPECT_EQ(data.m_nPresentBeanAmount, 2500);
  EXPECT_EQ(data.m_nLeftSubsidyTimes, 2);
  // With the last argument false, the given count is not subtracted, so the full daily three are
  // left again.
  data.setPresentFigures(3, 1500, 2500, 1, false);  // the last present was given another day
  EXPECT_EQ(data.m_nLeftSubsidyTimes, 3);
}

// Returned as a unique_ptr because the bag's day list owns its items.
std::unique_ptr<NewbieGiftDayItem> Day(int32_t day, int32_t got) {
  auto item = std::make_unique<NewbieGiftDayItem>();
  item->nDay = day;
  item->bGot = got;
  return item;
}

TEST(NewbieGiftBagData, FirstUngotDayAndClearing) {
  NewbieGiftBagData gift;
  // An empty list and a list with every day taken both give null, so callers must check before
  // using the result.
  EXPECT_EQ(gift.getFirstUngotDay(), nullptr);
  gift.vecDayItem.push_back(Day(1, 1));
  gift.vecDayItem.push_back(Day(2, 1));
  EXPECT_EQ(gift.getFirstUngotDay(), nullptr);  // every day taken
  gift.vecDayItem.push_back(Day(3, 0));
  gift.vecDayItem.push_back(Day(4, 0));
  // Days 3 and 4 are both open; the earlier one in the list is returned. The assertion keeps the
  // next line from reading through null.
  ASSERT_NE(gift.getFirstUngotDay(), nullptr);
  EXPECT_EQ(gift.getFirstUngotDay()->nDay, 3);

  gift.vecPool.push_back(std::make_unique<NewbieGiftPoolItem>());
  gift.vecLuckyStakes.push_back(std::make_unique<NewbieGiftStake>(NewbieGiftStake{3, {0, 1}}));
  gift.vecValue = {5};
  gift.vecText = {"text"};
  gift.nActiveTime = 7;
  gift.nAwardTime = 6;
  gift.tGiftState.bActive = true;
  gift.tGiftState.bCanGet = true;
  gift.tGiftState.nLoginDay = 3;
  gift.tGiftState.nPrize1 = 4;
  gift.tGiftState.nValue2 = 9;
  // This flag is true after clearing, unlike the others, so it is set to false here to make the
  // change visible.
  gift.tGiftState.bFlag = false;

  // Drops the three lists of owned items but leaves the plain values; those go only with clear()
  // below.
  gift.clearItems();
  EXPECT_TRUE(gift.vecDayItem.empty());
  EXPECT_TRUE(gift.vecPool.empty());
  EXPECT_TRUE(gift.vecLuckyStakes.empty());
  EXPECT_EQ(gift.vecValue.size(), 1u);

  // Runs on item lists that are already empty, which is allowed. The login day and both prizes
  // return to -1, not 0, so 0 stays distinct from unset.
  gift.clear();
  EXPECT_TRUE(gift.vecValue.empty());
  EXPECT_TRUE(gift.vecText.empty());
  EXPECT_EQ(gift.nActiveTime, 7);  // the configured times stay
  EXPECT_EQ(gift.nAwardTime, 6);
  EXPECT_FALSE(gift.tGiftState.bActive);
  EXPECT_FALSE(gift.tGiftState.bCanGet);
  EXPECT_FALSE(gift.tGiftState.bCanGetIcon);
  EXPECT_EQ(gift.tGiftState.nValue1, 0);
  EXPECT_EQ(gift.tGiftState.nLoginDay, -1);
  EXPECT_EQ(gift.tGiftState.nPrize1, -1);
  EXPECT_EQ(gift.tGiftState.nPrize2, -1);
  EXPECT_EQ(gift.tGiftState.nValue2, 0);
  EXPECT_EQ(gift.tGiftState.nValue3, 0);
  EXPECT_TRUE(gift.tGiftState.bFlag);
}

// Builds a group of one item whose nValue1 carries the marker, so a test can tell which group it
// was handed.
std::unique_ptr<CDailyRewardGroup> Group(int32_t marker) {
  auto group = std::make_unique<CDailyRewardGroup>();
  group->push_back(std::make_unique<CDailyRewardItem>());
  group->back()->nValue1 = marker;
  return group;
}

TEST(CDailyRewardData, CurrentDayGroup) {
  CDailyRewardData data;
  // The function returns a reference and so needs something to refer to when no group fits: the
  // default group. Comparing addresses proves it is that very object and not an equal one.
  EXPECT_EQ(&data.getCurDayReward(), &data.m_defaultGroup);  // no groups at all
  // Each marker equals the group's position, 0 to 6.
  for (int32_t day = 0; day < 7; ++day) data.m_vecDailyRewards.push_back(Group(day));
  struct Case {
    uint8_t counter1, counter2;
    int32_t marker;  // -1: the default group
  };
  // The position is the sum of both counters: 3 + 3 = 6 picks the last group, 4 + 3 = 7 is one
  // past the end, and 255 + 255 = 510 is far outside.
  const Case kCases[] = {{3, 3, 6}, {6, 0, 6}, {0, 0, 0}, {4, 3, -1}, {255, 255, -1}};
  for (const auto& c : kCases) {
    data.m_ucDayCount1 = c.counter1;
    data.m_ucDayCount2 = c.counter2;
    const CDailyRewardGroup& group = data.getCurDayReward();
    if (c.marker < 0) {
      // The counters are widened to int because a stream would print a uint8_t as a character.
      EXPECT_EQ(&group, &data.m_defaultGroup) << int{c.counter1} << "+" << int{c.counter2};
    } else {
      // Asserted first, since front() on an empty group is undefined.
      ASSERT_EQ(group.size(), 1u);
      EXPECT_EQ(group.front()->nValue1, c.marker) << int{c.counter1} << "+" << int{c.counter2};
    }
  }
}

TEST(CDailyRewardData, PromptAndClearing) {
  CDailyRewardData data;
  lmtest::LogCapture log;
  data.setPrompDesc("sign in");
  data.setPrompDesc("sign in");
  EXPECT_EQ(data.getPrompDesc(), "sign in");
  // The old value is empty in the first message, which leaves two spaces before "to". Setting the
  // same text again is still logged.
  EXPECT_EQ(log.count("[setPrompDesc]: change value  to sign in"), 1u);
  EXPECT_EQ(log.count("[setPrompDesc]: change value sign in to sign in"), 1u);

  data.m_vecDailyRewards.push_back(Group(1));
  data.m_vecMonthlyRewards.push_back(Group(2));
  data.m_vecMonthlyRewards.push_back(Group(3));
  // The daily and monthly lists are cleared separately; each call must leave the other list alone.
  data.clearDailyRewards();
  EXPECT_TRUE(data.m_vecDailyRewards.empty());
  EXPECT_EQ(data.m_vecMonthlyRewards.size(), 2u);
  data.clearMonthlyRewards();
  EXPECT_TRUE(data.m_vecMonthlyRewards.empty());
  EXPECT_EQ(CDailyRewardData::getInstance(), CDailyRewardData::getInstance());
}

TEST(LMOneWordSetting, TwoFlagsOfOneWord) {
  // The setting is one shared instance, so its flags are saved here and put back at the end. The
  // checks in between use EXPECT, which carries on after a failure; an ASSERT would return early
  // and skip the restoring.
  LMOneWordSetting* setting = LMOneWordSetting::getInstance();
  const bool savedCheck = setting->getCheckCard();
  const bool savedGive = setting->getGiveFlag();
  // The two flags always get opposite values, then swap, so a setter that overwrote its neighbour
  // would show.
  setting->setCheckCard(true);
  setting->setGiveFlag(false);
  EXPECT_TRUE(setting->getCheckCard());
  EXPECT_FALSE(setting->getGiveFlag());
  setting->setGiveFlag(true);
  setting->setCheckCard(false);
  EXPECT_TRUE(setting->getGiveFlag());
  EXPECT_FALSE(setting->getCheckCard());
  setting->setCheckCard(savedCheck);
  setting->setGiveFlag(savedGive);
}

}  // namespace retention_data_test
