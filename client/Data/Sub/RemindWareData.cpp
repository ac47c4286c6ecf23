// The reminder tree and its registry.
#include "Data/Sub/RemindWareData.h"
#include "Data/DataContext.h"

#include <algorithm>

#include "sdk/Log/LMLog.h"

// Depth-first search by pointer that compares the items below this one, not this one itself. It
// ends because addChild keeps the tree free of loops.
bool TRemindWareItem::hasInSubtree(const TRemindWareItem* item) const {
  for (const TRemindWareItem* child : m_setChildren) {
    if (child == item || (child && child->hasInSubtree(item))) return true;
  }
  return false;
}

bool TRemindWareItem::addChild(TRemindWareItem* child) {
  if (!child) return false;
  // With B below A and C below B, C.addChild(A) finds C in A's subtree and is refused.
  if (child == this || child->hasInSubtree(this)) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "remind item %s refused as a child of %s: the tree would loop",
           child->strName.c_str(), strName.c_str());
    return false;
  }
  // Adding a child a second time leaves the set as it is and still returns true.
  m_setChildren.insert(child);
  return true;
}

bool TRemindWareItem::hasRemind() const { return bOperateShow || bScheduleShow || hasRemindInChildren(); }

bool TRemindWareItem::hasRemindInChildren() const {
  for (const TRemindWareItem* child : m_setChildren) {
    if (!child) continue;
    // The recursion leaves out the item's own marks, so the child's two marks are tested here
    // beside it.
    if (child->bOperateShow || child->bScheduleShow || child->hasRemindInChildren()) return true;
  }
  return false;
}

CRemindWareData* CRemindWareData::getInstance() { return DataSlot<CRemindWareData>::Get(); }

TRemindWareItem* CRemindWareData::createItem() {
  // Growing the vector moves the owning pointers, not the items, so the returned pointer stays
  // valid until clear.
  m_vecOwnedItems.push_back(std::make_unique<TRemindWareItem>());
  return m_vecOwnedItems.back().get();
}

// Empties the maps and lists that point to the items before freeing the items. Pointers handed out
// by createItem dangle afterwards.
void CRemindWareData::clear() {
  m_mapIndexToItem.clear();
  m_mapNameToIndex.clear();
  m_vecChangedItems.clear();
  m_vecTopItems.clear();
  m_vecOwnedItems.clear();
}

void CRemindWareData::indexOf(TRemindWareItem* item) {
  if (!item) return;
  if (std::find(m_vecChangedItems.begin(), m_vecChangedItems.end(), item) != m_vecChangedItems.end()) return;
  m_vecChangedItems.push_back(item);
}

int CRemindWareData::countByKey(const std::string& name) const {
  return static_cast<int>(m_mapNameToIndex.count(name));
}
