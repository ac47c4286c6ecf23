// Fuzz target: text-table bytes as the item, exchange-offer, shop and avatar-exchange tables.
// Every goods copy sits under type 0 or a shop type of 1 to 14 it names, background pictures
// stay inside the resource folder, and no parser keeps more entries than the table has rows.
#include <string>

#include "ConfigTables/Config/Config2D.h"
#include "Data/Sub/AvatarExchangeConfig.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/SceneUIData.h"
#include "Data/Sub/ShopData.h"
#include "ConfigScratch.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"

LM_FUZZ_TARGET(goods_text_tables) {
  if (size > 65536) return 0;
  const std::string& folder = lmfuzz::ConfigScratchFolder();
  for (const char* table : {"Items", "ExchangeConfigSvr.260", "Shop", "AvatarExchangeConfigSvr"}) {
    lmfuzz::WriteInput(folder + table, data, size);
  }
  Config2D rows;
  rows.load(folder + "Items");
  const size_t rowCount = rows.rowCount();

  // A table that fails to load or has no row leaves the goods of the one before, so every
  // input starts from none: each is judged, and replayed, alone.
  LMItemInfoConfig::getInstance()->clear();
  LMExchangeDataManager::getInstancePtr()->m_vecExchangeItem.clear();
  ShopDataManager::getInstancePtr()->clearGoods();
  LMAvatarExchangeConfig::getInstance()->getList().clear();
  NLogic::CBehaviorConfigFile unit;
  unit.parseItemInfo(0);
  unit.parseExchangeData(0);
  unit.parseShopData(0);
  unit.parseAvatarExchangeConfigSvr(0);

  if (LMItemInfoConfig::getInstance()->size() > rowCount) __builtin_trap();
  for (const SceneUIData& scene : SceneUIDataManager::getInstancePtr()->getSceneUIData()) {
    for (const std::string* path : {&scene.sPicUrl, &scene.sIconUrl, &scene.sAnimUrl}) {
      if (path->find("..") != std::string::npos) __builtin_trap();
      if (!path->empty() && path->rfind(lmfuzz::ScratchDir(), 0) != 0) __builtin_trap();
    }
  }
  if (LMExchangeDataManager::getInstancePtr()->m_vecExchangeItem.size() > rowCount) __builtin_trap();
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  size_t copies = 0;
  for (const auto& [type, goods] : shop->m_mapGoodData) {
    if (type < 0 || type > 14) __builtin_trap();
    for (const GoodData& entry : goods) {
      if (type != 0 && entry.m_curCfgShopType != type) __builtin_trap();
      if (type == 0 && entry.m_curCfgShopType != -1 && entry.m_curCfgShopType != entry.m_vecOriginalShopType.front())
        __builtin_trap();
    }
    if (type != 0) copies += goods.size();
  }
  size_t named = 0;
  for (const GoodData& entry : shop->getGoodDataByType(0)) named += entry.m_vecOriginalShopType.size();
  if (copies != named || shop->getGoodDataByType(0).size() > rowCount) __builtin_trap();
  if (LMAvatarExchangeConfig::getInstance()->getList().size() > rowCount) __builtin_trap();
  return 0;
}
