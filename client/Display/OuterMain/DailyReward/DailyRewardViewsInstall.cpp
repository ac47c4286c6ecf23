// Hands the daily-reward window the makers of its two views when the program starts.
#include "Display/OuterMain/DailyReward/DailyRewardCalendar.h"
#include "Display/OuterMain/DailyReward/DailyRewardGetReward.h"

namespace {

cocos2d::CCObject* MakeDailyRewardCalendar(CDailyRewardData* pData) { return new CDailyRewardCalendar(pData); }

cocos2d::CCObject* MakeDailyRewardGetReward(CDailyRewardData* pData) { return new CDailyRewardGetReward(pData); }

const bool kDailyRewardViewsInstalled = [] {
  DailyRewardViewMakers::makeCalendar = &MakeDailyRewardCalendar;
  DailyRewardViewMakers::makeGetReward = &MakeDailyRewardGetReward;
  return true;
}();

}  // namespace
