// The activity module of mission activities: the missions of one activity as a vertical list of
// mission items, one per single-progress mission and one per group of multi-step missions. A
// few items made at start are reused on every rebuild; more are made only when an activity has
// more missions.
#pragma once

#include <cstdint>
#include <vector>

#include "ActivityCenter/MainUI/LMActivityModuleBase.h"

class LMMissionItemUIBase;
class LMSingleMissionSingleProgress;
class LMSingleMissionMultiProgress;

class LMMissionActivity : public LMActivityModuleBase {
public:
  static constexpr int kKind = 3;
  static constexpr int kPreSingles = 4;
  static constexpr int kPreMultis = 2;

  // Autoreleased, or null when init fails.
  static LMMissionActivity* create(float width);

  LMMissionActivity();
  ~LMMissionActivity() override;

  bool init(float width) override;
  void refreshUIWithData(int nActivityID) override;
  void resetActivityState() override {}

  bool onMissionStatusUpdated(void* pParam);
  bool onMissionRewardTaken(void* pParam);

  // Strict order of the list: parent, then status rank, then display order.
  static bool compareItems(LMMissionItemUIBase* a, LMMissionItemUIBase* b);

  const std::vector<LMMissionItemUIBase*>& shownItems() const { return m_vecShown; }
  LMSingleMissionSingleProgress* preSingle(int i) const { return m_arrSingles[i]; }
  LMSingleMissionMultiProgress* preMulti(int i) const { return m_arrMultis[i]; }

private:
  bool isPreCreated(const LMMissionItemUIBase* item) const;

  LMSingleMissionSingleProgress* m_arrSingles[kPreSingles] = {};
  LMSingleMissionMultiProgress* m_arrMultis[kPreMultis] = {};
  std::vector<LMMissionItemUIBase*> m_vecShown;  // children of the module
};
