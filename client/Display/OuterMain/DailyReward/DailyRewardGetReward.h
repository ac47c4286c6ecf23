// Turns a sign-in answer into the reward popup's request: the signed day's items, then the items
// of the cumulative reward that the answer's total reached.
#pragma once

#include "Display/OuterMain/DailyReward/DailyRewardGroupMember.h"

namespace LMFramework {
class LMEventParamGetReward;
}

class CDailyRewardGetReward : public CDailyRewardGroupMember, public IDailyRewardGetReward {
public:
  explicit CDailyRewardGetReward(CDailyRewardData* pData) : CDailyRewardGroupMember(pData) {}

  void init(cocos2d::ui::Widget* pRoot, NDisplay::IProvider* pProvider, IRecipientOuterDailyReward* pOwner) override;
  // Day 0 is today; nDaysNeeded picks the cumulative reward needing exactly that many days.
  void showReward(int nDay, int nDaysNeeded, int nValue) override;
  // The request showReward hands to the window.
  void buildReward(int nDay, int nDaysNeeded, int nValue, LMFramework::LMEventParamGetReward& param) const;
};
