// The welfare-card batches among the player's items.
#include "GameLogic/Logic/BehaviorFuka.h"

#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "framework/DateTime.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

constexpr const char* kFukaTag = "GAME";

}  // namespace

int CBehaviorFuka::updateFukaItems(const std::vector<ItemInfo>& items) {
  ItemInfoManager* bag = ItemInfoManager::getInstance();
  // All batches go first, whatever their sequence number; otherwise one that is absent from the
  // new list would live on. An empty list therefore leaves no welfare cards.
  bag->deltItemInfoByID(kFukaItemID, ItemInfoManager::kAnySeq);
  for (const ItemInfo& item : items) {
    bag->updateItem(item);
    LM_LOG(NOVA::LOG_DEBUG, kFukaTag, "%s\tFukaItem: [id: %d, seq: %d, cnt: %d]",
           "NLogic::CBehaviorFuka::updateFukaItems", static_cast<int>(item.m_nID), item.m_nItemSeq, item.m_nCount);
  }
  return static_cast<int>(items.size());
}

void CBehaviorFuka::setFukaCount(int32_t count) {
  ItemInfoManager* bag = ItemInfoManager::getInstance();
  bag->deltItemInfoByID(kFukaItemID, ItemInfoManager::kAnySeq);
  // Without a configuration entry no provisional batch is made, so the list holds no cards until
  // the real ones arrive. The server is still asked.
  if (const ItemInfo* config = LMItemInfoConfig::getInstance()->find(kFukaItemID)) {
    // A copy of the configuration keeps the configured times.
    ItemInfo batch = *config;
    batch.m_nItemSeq = 0;
    batch.m_nCount = count;
    bag->updateItem(batch);
  }
  IPlayerInfoEvents* playerInfo = nullptr;
  if (getBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kFukaQueryFlag);
}

int32_t CBehaviorFuka::getFukaTotalCount() const {
  // Added up in 64 bits so that the running sum can't overflow, and narrowed only on return.
  int64_t sum = 0;
  for (const ItemInfo* item : ItemInfoManager::getInstance()->getFukaItems()) sum += item->m_nCount;
  return static_cast<int32_t>(sum);
}

ItemInfo* CBehaviorFuka::getCurYearFukaItem() const {
  const int32_t year = DateTime::now().m_nYear;
  // With several batches ending this year, the order of getFukaItems decides. The pointer leads
  // into the item list, so don't keep it across updateFukaItems or setFukaCount, which remove the
  // batches.
  for (ItemInfo* item : ItemInfoManager::getInstance()->getFukaItems()) {
    if (DateTime::fromSeconds(static_cast<int64_t>(item->m_nValidTime)).m_nYear == year) return item;
  }
  return nullptr;
}

int32_t CBehaviorFuka::getCurYearFukaCount() const {
  const ItemInfo* item = getCurYearFukaItem();
  return item != nullptr ? item->m_nCount : 0;
}

}  // namespace NLogic
