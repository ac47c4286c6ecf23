// The reminder tree and its registry.
#include "Data/Sub/RemindWareData.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace remind_ware_data_test {

TEST(CRemindWareData, ChangedItemsAndNames) {
  CRemindWareData data;
  TRemindWareItem a;
  TRemindWareItem b;
  // Despite its name, the call records an item in the changed list: a second call with the same
  // item adds nothing, null is ignored, and first-call order is kept.
  data.indexOf(&a);
  data.indexOf(&a);
  data.indexOf(nullptr);
  data.indexOf(&b);
  EXPECT_EQ(data.m_vecChangedItems, (std::vector<TRemindWareItem*>{&a, &b}));

  EXPECT_EQ(data.countByKey("bag"), 0);
  // A lookup takes two steps, name to index and then index to item, so both maps must be filled.
  data.m_mapNameToIndex["bag"] = 3;
  data.m_mapIndexToItem[3] = &a;
  EXPECT_EQ(data.countByKey("bag"), 1);
  EXPECT_EQ(data.indexByName("bag"), 3);
  EXPECT_EQ(data.itemByIndex(3), &a);
  // The result 0 does not prove that the name was known, and asking creates it. Call countByKey
  // first to tell the two apart.
  EXPECT_EQ(data.indexByName("shop"), 0);  // inserted as a map subscript does
  EXPECT_EQ(data.countByKey("shop"), 1);
  EXPECT_EQ(CRemindWareData::getInstance(), CRemindWareData::getInstance());
}

TEST(TRemindWareItem, MarksLightTheWayUp) {
  TRemindWareItem grandparent, parent, child, other;
  EXPECT_TRUE(grandparent.addChild(&parent));
  EXPECT_TRUE(parent.addChild(&child));
  EXPECT_TRUE(parent.addChild(&child));  // already there: still one child
  EXPECT_EQ(parent.m_setChildren.size(), 1u);
  EXPECT_FALSE(grandparent.addChild(nullptr));
  EXPECT_FALSE(grandparent.hasRemind());

  // Only the child is marked, yet the grandparent reports it through the parent. hasRemind also
  // counts the item's own two flags, while hasRemindInChildren looks only below it, hence false
  // for the child.
  child.bOperateShow = true;
  EXPECT_TRUE(grandparent.hasRemind());
  EXPECT_TRUE(grandparent.hasRemindInChildren());
  EXPECT_TRUE(child.hasRemind());
  EXPECT_FALSE(child.hasRemindInChildren());
  child.bOperateShow = false;
  child.bScheduleShow = true;
  EXPECT_TRUE(parent.hasRemindInChildren());
  child.bScheduleShow = false;
  other.bScheduleShow = true;
  EXPECT_TRUE(other.hasRemind());
  EXPECT_FALSE(grandparent.hasRemind());
}

TEST(TRemindWareItem, CyclicLinksAreRefused) {
  TRemindWareItem a, b, c;
  a.strName = "a";
  c.strName = "c";
  ASSERT_TRUE(a.addChild(&b));
  ASSERT_TRUE(b.addChild(&c));
  lmtest::LogCapture log;
  // With a above b above c, this link would close a ring, and a walk down the children would never
  // end. The refused link must leave c without children.
  EXPECT_FALSE(c.addChild(&a));  // a would end up below itself
  EXPECT_FALSE(a.addChild(&a));
  EXPECT_TRUE(log.contains("remind item a refused as a child of c"));
  EXPECT_TRUE(c.m_setChildren.empty());
  // The walk ends, with and without a mark.
  EXPECT_FALSE(a.hasRemind());
  // The mark sits at the bottom of the chain, so the walk has to pass through b to find it.
  c.bOperateShow = true;
  EXPECT_TRUE(a.hasRemind());
}

}  // namespace remind_ware_data_test
