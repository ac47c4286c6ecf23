// Fuzz target: INI bytes as the common competitive settings and as the newbie gift bag. Every
// count stays within its bound, the relive prices match the relive count, the winning scores
// run from 1 and the gift pools carry their own positions.
#include <string>

#include "ConfigScratch.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RetentionData.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/ConfigTableCount.h"

LM_FUZZ_TARGET(ranked_ini_tables) {
  if (size > 16384) return 0;
  lmfuzz::WriteTables({"FightCommonConfig", "NewbieGiftBagClient"}, data, size);
  NLogic::CBehaviorConfigFile unit;
  unit.parseFightCommonConfig(0);
  unit.parseNewbieGiftBag(0);

  const size_t bound = static_cast<size_t>(NLogic::kMaxConfigTableCount);
  const LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  if (ranked->m_vecReliveDiamond.size() != static_cast<size_t>(ranked->m_stFightInfor.iMaxRescueCount) ||
      ranked->m_vecReliveDiamond.size() > bound || ranked->m_mapWinningScore.size() > bound)
    __builtin_trap();
  int32_t expected = 1;
  for (const auto& [index, score] : ranked->m_mapWinningScore) {
    (void)score;
    if (index != expected++) __builtin_trap();
  }
  const NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  if (gift->vecDayItem.size() > bound || gift->vecPool.size() > bound || gift->vecLuckyStakes.size() > bound)
    __builtin_trap();
  for (size_t i = 0; i < gift->vecPool.size(); ++i) {
    if (gift->vecPool[i]->nIndex != static_cast<int32_t>(i)) __builtin_trap();
  }
  return 0;
}
