// The level-up window's shared state (which avatar, which version of it, which experience items
// are chosen for the next upgrade) with the questions every view asks of it, and the level and
// item helpers of the window: level records, level by experience, progress within a level, the
// player's experience items and their experience.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ShopData.h"

struct AvatarLevelUpContext {
  // The version of the avatar the window shows: the experience card (kind 1 or 2 data).
  static constexpr int kExpCardKind = 2;

  int m_nUpgradeValue1 = 0;  // experience before the last level upgrade
  int m_nUpgradeValue2 = 0;  // experience after it
  int m_nAvatarID = 0;
  int m_nAvatarType = 0;
  std::vector<std::pair<int, int>> m_vecSelectedItems;  // (item id, count), in the order chosen

  void reset();

  // The shop's server data of the version shown: kind 1, else 2, for the card; else kind 0.
  RoleSvrData* getAvatarSvrData() const;
  int getCurrentLevel() const;
  int getCurrentExp() const;
  // A copy of the role-shop goods of the avatar; a default record when it is not sold.
  GoodData getGoodData() const;
  int getMaxLevel() const;
  int getMaxLevelExp() const;
  int getExpToMaxLevel() const;
  // Cyclic moves through the role-shop list; nothing when the avatar is not in it.
  void selectNextAvatar();
  void selectPrevAvatar();

  bool isItemSelected(int nItemID) const;
  int getSelectedCount(int nItemID) const;
  // On: appends (id, owned count) unless chosen; off: drops the pair.
  void selectItem(int nItemID, bool bOn);
  void selectGroup(int nGrade, bool bOn);
  std::vector<std::pair<int, int>> getSelectedItemsOfGrade(int nGrade) const;
};

stAvatarConfigItem getAvatarConfig(int nAvatarID);
int getAvatarMaxLevel(int nAvatarID);
// Zeroed when the table has no such row.
stAvatarLevelConfig getLevelConfig(int nAvatarID, int nLevel);
int getLevelByExp(int nAvatarID, int nExp);
// Whole percent of the way through the level the experience is in; 100 at the highest level.
int getLevelProgressPercent(int nAvatarID, int nExp);
ItemInfo getExpItemInfo(int nItemID);
int getOwnedItemCount(int nItemID);
// The held experience items; sort 1 by grade ascending, 2 descending (stable), else as held.
std::vector<ItemInfo> getExpItemList(int nSortMode);
std::vector<ItemInfo> getExpItemListOfGrade(int nGrade, int nSortMode);
int getItemsExp(const std::vector<std::pair<int, int>>& items);
