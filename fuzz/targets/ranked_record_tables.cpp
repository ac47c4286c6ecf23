// Fuzz target: one binary record table file of any bytes as each of the four ranked-play
// tables (tiers, tier rewards, display texts, strategies). Loads and refusals stay inside the
// data; no tier keeps more than five pairs or a pair key below 1, no reward list holds more
// items than its text could name, and no table yields more entries than it has rows.
#include <string>

#include "ConfigScratch.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"

LM_FUZZ_TARGET(ranked_record_tables) {
  if (size > 65536) return 0;
  (void)lmfuzz::ConfigScratchFolder();  // the scratch folder as the resource folder
  const std::string& folder = lmfuzz::RecordTableScratchFolder();
  const int tables[] = {RES_TABLE_FIGHTER_DUAN, RES_TABLE_FIGHTER_DUAN_REWARD, RES_TABLE_FIGHTER_DISPLAY,
                        RES_TABLE_FIGHTER_STRATEGY};
  for (int id : tables) lmfuzz::WriteInput(folder + s_AllResTable[id].fileName, data, size);

  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  ranked->m_vecFightDuan.clear();
  ranked->m_mapFightDuanReward.clear();
  ranked->m_mapFightDisplay.clear();
  ranked->m_vecFightStrategy.clear();
  NLogic::CBehaviorConfigFile unit;
  unit.parseFightDuan(0);
  unit.parseFightDuanReward(0);
  unit.parseFightDisplay(0);
  unit.parseFightStrategy(0);

  // Every row takes at least one byte of the file.
  const size_t rows = size;
  if (ranked->m_vecFightDuan.size() > rows || ranked->m_mapFightDuanReward.size() > rows ||
      ranked->m_mapFightDisplay.size() > rows || ranked->m_vecFightStrategy.size() > rows)
    __builtin_trap();
  for (const FightDuanEntry& tier : ranked->m_vecFightDuan) {
    if (tier.mapPairs.size() > 5) __builtin_trap();
    for (const auto& [key, value] : tier.mapPairs) {
      (void)value;
      if (key < 1) __builtin_trap();
    }
  }
  for (const auto& [key, reward] : ranked->m_mapFightDuanReward) {
    (void)key;
    // Each item needs at least "0,0,0,0" and a separator in a text inside the file.
    if (reward.vecRewards.size() * 8 > size) __builtin_trap();
  }
  return 0;
}
