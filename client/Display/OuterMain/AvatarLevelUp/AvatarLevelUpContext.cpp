// The level-up window's shared state and its level and item helpers.
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpContext.h"

#include <algorithm>

#include "Data/Sub/ItemInfoManager.h"

namespace {

// The plain stock of an item.
constexpr int32_t kLevelUpItemSeq = 0;

// Answers the window's questions about one avatar by looking its id up afresh in the shop data,
// the avatar tables and the item package. The context itself stores just the id, the version, the
// chosen items and two experience values, so a change of id is enough to change the answers.
// Lookups that find nothing mostly turn into default records, level 1 or 0 experience, which
// spares callers a null check. The free functions below hold the level arithmetic and the item
// lists that the context's methods build on.
ShopDataManager* levelUpShop() { return ShopDataManager::getInstancePtr(); }

// The index of the avatar in the role shop's goods; -1 when absent.
int levelUpGoodsIndex(const std::vector<GoodData>& goods, int nAvatarID) {
  for (size_t i = 0; i < goods.size(); ++i) {
    if (goods[i].m_nGoodID == static_cast<uint32_t>(nAvatarID)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void AvatarLevelUpContext::reset() {
  m_nUpgradeValue1 = 0;
  m_nUpgradeValue2 = 0;
  m_nAvatarID = 0;
  m_nAvatarType = 0;
  m_vecSelectedItems.clear();
}

RoleSvrData* AvatarLevelUpContext::getAvatarSvrData() const {
  if (m_nAvatarType == kExpCardKind) return levelUpShop()->getRoleSvrDataAnyType(m_nAvatarID);
  return levelUpShop()->getRoleSvrDataByType(m_nAvatarID, E_AVATAR_TYPE_PERMANENT);
}

int AvatarLevelUpContext::getCurrentLevel() const {
  const RoleSvrData* data = getAvatarSvrData();
  // Without server data the avatar counts as level 1, and getCurrentExp gives 0 to match.
  return data ? data->m_nCurrentLevel : 1;
}

int AvatarLevelUpContext::getCurrentExp() const {
  const RoleSvrData* data = getAvatarSvrData();
  return data ? data->m_nExperience : 0;
}

GoodData AvatarLevelUpContext::getGoodData() const {
  const std::vector<GoodData>& goods = levelUpShop()->getGoodDataByType(E_ROLE_SHOP);
  const int index = levelUpGoodsIndex(goods, m_nAvatarID);
  return index >= 0 ? goods[static_cast<size_t>(index)] : GoodData();
}

int AvatarLevelUpContext::getMaxLevel() const { return getAvatarMaxLevel(m_nAvatarID); }

int AvatarLevelUpContext::getMaxLevelExp() const { return getLevelConfig(m_nAvatarID, getMaxLevel()).nExp; }

// Experience already past the top threshold gives 0 rather than a negative remainder.
int AvatarLevelUpContext::getExpToMaxLevel() const { return std::max(0, getMaxLevelExp() - getCurrentExp()); }

void AvatarLevelUpContext::selectNextAvatar() {
  const std::vector<GoodData>& goods = levelUpShop()->getGoodDataByType(E_ROLE_SHOP);
  const int n = static_cast<int>(goods.size());
  const int i = levelUpGoodsIndex(goods, m_nAvatarID);
  // The test for an empty list also guards the modulo below against a division by zero.
  if (n == 0 || i < 0) return;
  m_nAvatarID = static_cast<int>(goods[static_cast<size_t>((i + 1) % n)].m_nGoodID);
}

void AvatarLevelUpContext::selectPrevAvatar() {
  const std::vector<GoodData>& goods = levelUpShop()->getGoodDataByType(E_ROLE_SHOP);
  const int n = static_cast<int>(goods.size());
  const int i = levelUpGoodsIndex(goods, m_nAvatarID);
  if (n == 0 || i < 0) return;
  // Adding n first keeps the index from going negative: with 4 goods, index 0 gives (0 + 4 - 1) %
  // 4 = 3, while -1 % 4 is -1 in C++.
  m_nAvatarID = static_cast<int>(goods[static_cast<size_t>((i + n - 1) % n)].m_nGoodID);
}

bool AvatarLevelUpContext::isItemSelected(int nItemID) const {
  return std::any_of(m_vecSelectedItems.begin(), m_vecSelectedItems.end(),
                     [nItemID](const std::pair<int, int>& item) { return item.first == nItemID; });
}

int AvatarLevelUpContext::getSelectedCount(int nItemID) const {
  int count = 0;
  for (const auto& item : m_vecSelectedItems) {
    // selectItem adds an id at most once, so running on to the end of the list finds the same
    // count as stopping at the first match.
    if (item.first == nItemID) count = item.second;
  }
  return count;
}

void AvatarLevelUpContext::selectItem(int nItemID, bool bOn) {
  if (bOn) {
    // The whole owned stock is chosen, and its size is frozen here: the pair keeps this count if
    // the stock changes later, until the item is dropped and chosen again.
    if (!isItemSelected(nItemID)) m_vecSelectedItems.emplace_back(nItemID, getOwnedItemCount(nItemID));
    return;
  }
  auto found = std::find_if(m_vecSelectedItems.begin(), m_vecSelectedItems.end(),
                            [nItemID](const std::pair<int, int>& item) { return item.first == nItemID; });
  if (found != m_vecSelectedItems.end()) m_vecSelectedItems.erase(found);
}

void AvatarLevelUpContext::selectGroup(int nGrade, bool bOn) {
  // Goes through selectItem one by one, so items of the grade that are already chosen keep their
  // place and count.
  for (const ItemInfo& item : getExpItemListOfGrade(nGrade, 0)) selectItem(static_cast<int>(item.m_nID), bOn);
}

std::vector<std::pair<int, int>> AvatarLevelUpContext::getSelectedItemsOfGrade(int nGrade) const {
  std::vector<std::pair<int, int>> chosen;
  for (const auto& item : m_vecSelectedItems) {
    if (getExpItemInfo(item.first).m_nItemOrder == nGrade) chosen.push_back(item);
  }
  return chosen;
}

stAvatarConfigItem getAvatarConfig(int nAvatarID) {
  const stAvatarConfigItem* item = LMAvatarBaseData::GetInstancePtr()->findAvatarConfig(nAvatarID);
  return item ? *item : stAvatarConfigItem();
}

int getAvatarMaxLevel(int nAvatarID) { return getAvatarConfig(nAvatarID).nAvatarMaxlevel; }

stAvatarLevelConfig getLevelConfig(int nAvatarID, int nLevel) {
  const stAvatarLevelConfig* row = getAvatarLevelConfig(nAvatarID, nLevel);
  return row ? *row : stAvatarLevelConfig();
}

int getLevelByExp(int nAvatarID, int nExp) { return calcLevelByExp(nAvatarID, static_cast<uint32_t>(nExp), 0); }

int getLevelProgressPercent(int nAvatarID, int nExp) {
  const int max = getAvatarMaxLevel(nAvatarID);
  const int level = getLevelByExp(nAvatarID, nExp);
  if (level >= max) return 100;
  // A row's nExp is the total experience at which its level ends, so a level starts where the row
  // before it ends, and level 1 starts at 0.
  const int64_t low = level == 1 ? 0 : getLevelConfig(nAvatarID, level - 1).nExp;
  const int64_t high = getLevelConfig(nAvatarID, level).nExp;
  // A level without a span of experience (a missing or repeated threshold) has no progress.
  if (high <= low) return 0;
  // If level 1 ends at 100 and level 2 at 300, 150 experience is in level 2 and gives (150 - 100)
  // * 100 / (300 - 100) = 25. The 64-bit product keeps the multiplication by 100 from overflowing
  // an int.
  return static_cast<int>((int64_t{nExp} - low) * 100 / (high - low));
}

ItemInfo getExpItemInfo(int nItemID) {
  const ItemInfo* item =
      ItemInfoManager::getInstance()->getItemInfoById(static_cast<uint32_t>(nItemID), kLevelUpItemSeq);
  return item ? *item : ItemInfo();
}

int getOwnedItemCount(int nItemID) {
  return ItemInfoManager::getInstance()->getItemCount(static_cast<uint32_t>(nItemID), kLevelUpItemSeq);
}

std::vector<ItemInfo> getExpItemList(int nSortMode) {
  std::vector<ItemInfo> items;
  for (const ItemInfo* item : ItemInfoManager::getInstance()->m_vecUserItemPackage) {
    // Copies the records, so sorting and filtering the result leave the player's package as it is.
    if (item && item->m_nType == E_ITEM_EXP) items.push_back(*item);
  }
  if (nSortMode == 1) {
    std::stable_sort(items.begin(), items.end(),
                     [](const ItemInfo& a, const ItemInfo& b) { return a.m_nItemOrder < b.m_nItemOrder; });
  } else if (nSortMode == 2) {
    std::stable_sort(items.begin(), items.end(),
                     [](const ItemInfo& a, const ItemInfo& b) { return a.m_nItemOrder > b.m_nItemOrder; });
  }
  return items;
}

std::vector<ItemInfo> getExpItemListOfGrade(int nGrade, int nSortMode) {
  std::vector<ItemInfo> items = getExpItemList(nSortMode);
  // remove_if keeps the order of what stays, so the sort done by getExpItemList still holds.
  items.erase(std::remove_if(items.begin(), items.end(),
                             [nGrade](const ItemInfo& item) { return item.m_nItemOrder != nGrade; }),
              items.end());
  return items;
}

int getItemsExp(const std::vector<std::pair<int, int>>& items) {
  int64_t sum = 0;
  // Each pair adds the item's value times its count: 3 items worth 100 and 2 worth 500 make 1300.
  for (const auto& [id, count] : items) sum += int64_t{getExpItemInfo(id).m_nValue} * count;
  return static_cast<int>(sum);
}
