// Fuzz target: INI bytes as the shop and bag layouts and the welfare exchange page. Every count
// stays within its bound, bag captions hold no "~", and no description keeps an empty piece.
#include <string>

#include "Data/Sub/BagUIDataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "ConfigScratch.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/ConfigTableCount.h"

LM_FUZZ_TARGET(goods_ini_tables) {
  if (size > 16384) return 0;
  lmfuzz::WriteTables({"ShopUI", "BagUI", "WelfareExchange_Detail"}, data, size);
  NLogic::CBehaviorConfigFile unit;
  unit.parseShopUI(0);
  unit.parseBagUI(0);
  unit.parseWelfareExchangeDetail(0);

  const size_t bound = static_cast<size_t>(NLogic::kMaxConfigTableCount);
  const std::vector<BagUIColumnData>& columns = BagUIDataManager::getInstancePtr()->getColumnData();
  if (columns.size() > bound) __builtin_trap();
  for (const BagUIColumnData& column : columns) {
    if (column.m_strName.find('~') != std::string::npos) __builtin_trap();
  }
  const LMExchangeDataManager* exchange = LMExchangeDataManager::getInstancePtr();
  if (exchange->m_vecWelfareExchangeCategory.size() > bound || exchange->m_mapWelfareExchangeDetail.size() > bound)
    __builtin_trap();
  for (const auto& [id, detail] : exchange->m_mapWelfareExchangeDetail) {
    if (detail.nId != id) __builtin_trap();
    for (const std::string& piece : detail.vecDesc) {
      if (piece.empty() || piece.find('$') != std::string::npos) __builtin_trap();
    }
  }
  return 0;
}
