// The red-dot reminders of the lobby: a tree of items in which a mark lights every item on the
// way to it, and the registry that indexes the items by number and name, remembers the top
// items and collects the items whose mark changed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TRemindWareItem {
public:
  // Adds a child; refuses (logged) the item itself and any item that already has this one
  // below it, so the tree can never loop.
  bool addChild(TRemindWareItem* child);
  // Its own marks, or a mark anywhere below it.
  bool hasRemind() const;
  bool hasRemindInChildren() const;

  std::string strName;
  std::set<TRemindWareItem*> m_setChildren;
  // The mark the item's configuration and time window ask for.
  bool bScheduleShow = false;
  // The mark an operations page asked for.
  bool bOperateShow = false;

  // The reminder table's settings of the item.
  // May light by itself; shown once (until the player saw its version).
  bool bShow = false;
  bool bOnce = false;
  // The window as yyyymmddhhmm numbers in local time; 0 when not configured.
  uint64_t ullStartTime = 0;
  uint64_t ullEndTime = 0;
  // The reminder's version, and the version the player already saw (per-player file).
  int32_t nVersion = 0;
  int32_t nSeenVersion = 0;
  std::string strAnim;
  std::string strText;
  std::vector<std::string> vecParents;
  std::vector<std::string> vecRelatives;
  bool bAutoSize = false;
  // The number the item's dot shows; below 1 a dot without a number.
  int32_t nCount = 0;

private:
  bool hasInSubtree(const TRemindWareItem* item) const;
};

class CRemindWareData {
public:
  static CRemindWareData* getInstance();

  CRemindWareData() = default;
  virtual ~CRemindWareData() = default;
  CRemindWareData(const CRemindWareData&) = delete;
  CRemindWareData& operator=(const CRemindWareData&) = delete;

  // A new item, owned by the registry until clear.
  TRemindWareItem* createItem();
  // Forgets every item, index, name and list (a new player's or a test's start).
  void clear();

  // Notes the item as changed, once; null changes nothing.
  void indexOf(TRemindWareItem* item);
  // 0 or 1: whether the name is registered. Test it before the look-ups below.
  int countByKey(const std::string& name) const;
  // Look-ups that insert a default entry for an absent key, as a map subscript does.
  int16_t indexByName(const std::string& name) { return m_mapNameToIndex[name]; }
  TRemindWareItem*& itemByIndex(int16_t index) { return m_mapIndexToItem[index]; }

  // The items are made by createItem and owned here; the maps and lists point to them.
  std::map<int16_t, TRemindWareItem*> m_mapIndexToItem;
  std::map<std::string, int16_t> m_mapNameToIndex;
  std::vector<TRemindWareItem*> m_vecChangedItems;
  std::vector<TRemindWareItem*> m_vecTopItems;

private:
  std::vector<std::unique_ptr<TRemindWareItem>> m_vecOwnedItems;
};
