// The daily and monthly sign-in rewards: groups of reward items, the current day's group and
// the calendar's prompt text. The daily-reward behaviour fills it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One reward of a sign-in day.
struct CDailyRewardItem {
  int32_t nValue1 = 0;
  int32_t nValue2 = 0;
  int32_t nValue3 = 0;
};

using CDailyRewardGroup = std::vector<std::unique_ptr<CDailyRewardItem>>;

class CDailyRewardData {
public:
  static CDailyRewardData* getInstance();

  CDailyRewardData() = default;
  virtual ~CDailyRewardData() = default;
  CDailyRewardData(const CDailyRewardData&) = delete;
  CDailyRewardData& operator=(const CDailyRewardData&) = delete;

  // The daily group at the sum of the two day counters; the default group past the list.
  const CDailyRewardGroup& getCurDayReward() const;
  // Logs the change (also to the same text), then stores the text.
  void setPrompDesc(const std::string& text);
  const std::string& getPrompDesc() const { return m_strPrompDesc; }
  void clearDailyRewards();
  void clearMonthlyRewards();

  // Day counters kept by the daily-reward behaviour.
  uint8_t m_ucDayCount1 = 0;
  uint8_t m_ucDayCount2 = 0;
  // Set by the daily-reward behaviour when a sign-in reward still waits for a coming day.
  bool m_bNextDayReward = false;
  CDailyRewardGroup m_defaultGroup;
  std::vector<std::unique_ptr<CDailyRewardGroup>> m_vecDailyRewards;
  std::vector<std::unique_ptr<CDailyRewardGroup>> m_vecMonthlyRewards;

private:
  std::string m_strPrompDesc;
};
