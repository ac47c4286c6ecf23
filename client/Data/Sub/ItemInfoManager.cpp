// The player's item package. Every entry it ever made stays owned in m_owned, so an entry taken
// off the list is freed only with the package and no pointer a panel holds can dangle.
#include "Data/Sub/ItemInfoManager.h"

#include <algorithm>
#include <cstdint>

#include "Data/DataContext.h"
#include "Data/Sub/ItemInfoConfig.h"

namespace {

bool Matches(const ItemInfo* item, uint32_t id, int32_t seq) {
  return item->m_nID == id && (seq == ItemInfoManager::kAnySeq || item->m_nItemSeq == seq);
}

}  // namespace

ItemInfoManager* ItemInfoManager::getInstance() { return DataSlot<ItemInfoManager>::Get(); }

ItemInfoManager::ItemInfoManager() = default;
ItemInfoManager::~ItemInfoManager() = default;

ItemInfo* ItemInfoManager::getItemInfoById(uint32_t id, int32_t seq) const {
  for (ItemInfo* item : m_vecUserItemPackage) {
    if (Matches(item, id, seq)) return item;
  }
  return nullptr;
}

std::vector<ItemInfo*> ItemInfoManager::getFukaItems() const {
  std::vector<ItemInfo*> cards;
  for (ItemInfo* item : m_vecUserItemPackage) {
    if (item->m_nID == kFukaItemID) cards.push_back(item);
  }
  return cards;
}

void ItemInfoManager::deltItemInfoByID(uint32_t id, int32_t seq) {
  for (auto it = m_vecUserItemPackage.begin(); it != m_vecUserItemPackage.end();) {
    if (!Matches(*it, id, seq)) {
      ++it;
      continue;
    }
    it = m_vecUserItemPackage.erase(it);
    if (seq != kAnySeq) return;
  }
}

ItemInfo* ItemInfoManager::appendFromConfig(uint32_t id, int32_t seq) {
  const ItemInfo* config = LMItemInfoConfig::getInstance()->find(id);
  if (!config) return nullptr;
  m_owned.emplace_back(config->Clone());
  ItemInfo* item = m_owned.back().get();
  item->m_nItemSeq = seq;
  m_vecUserItemPackage.push_back(item);
  return item;
}

void ItemInfoManager::addItemCount(uint32_t id, int32_t count) {
  if (ItemInfo* stock = getItemInfoById(id, 0)) {
    // The count comes from the server: a sum past the int range stops at its end.
    const int64_t sum = static_cast<int64_t>(stock->m_nCount) + count;
    stock->m_nCount = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    return;
  }
  if (ItemInfo* item = appendFromConfig(id, 0)) item->m_nCount = count;
}

void ItemInfoManager::updateItem(const ItemInfo& update) {
  ItemInfo* item = getItemInfoById(update.m_nID, update.m_nItemSeq);
  if (!item) item = appendFromConfig(update.m_nID, update.m_nItemSeq);
  if (!item) return;
  item->m_nCount = update.m_nCount;
  item->m_nBuyTime = update.m_nBuyTime;
  item->m_nStartTime = update.m_nStartTime;
  item->m_nValidTime = update.m_nValidTime;
}

void ItemInfoManager::setItemCount(uint32_t id, int32_t count) {
  if (ItemInfo* stock = getItemInfoById(id, 0)) stock->m_nCount = count;
}

int32_t ItemInfoManager::getItemCount(uint32_t id, int32_t seq) const {
  if (seq != kAnySeq) {
    const ItemInfo* item = getItemInfoById(id, seq);
    return item ? item->m_nCount : 0;
  }
  int64_t sum = 0;
  for (const ItemInfo* item : m_vecUserItemPackage) {
    if (item->m_nID == id) sum += item->m_nCount;
  }
  return static_cast<int32_t>(sum);
}
