// The red-dot reminders of the lobby: a tree of items in which a mark lights every item on the
// way to it, and the registry that indexes the items by number and name, remembers the top
// items and collects the items whose mark changed.
#pragma once

#include <cstdint>
#include <map>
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

  // Notes the item as changed, once; null changes nothing.
  void indexOf(TRemindWareItem* item);
  // 0 or 1: whether the name is registered. Test it before the look-ups below.
  int countByKey(const std::string& name) const;
  // Look-ups that insert a default entry for an absent key, as a map subscript does.
  int16_t indexByName(const std::string& name) { return m_mapNameToIndex[name]; }
  TRemindWareItem*& itemByIndex(int16_t index) { return m_mapIndexToItem[index]; }

  // The items are owned by the reminder behaviour; the registry only points to them.
  std::map<int16_t, TRemindWareItem*> m_mapIndexToItem;
  std::map<std::string, int16_t> m_mapNameToIndex;
  std::vector<TRemindWareItem*> m_vecChangedItems;
  std::vector<TRemindWareItem*> m_vecTopItems;
};
