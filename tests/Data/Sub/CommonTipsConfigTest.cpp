// Explanation blocks and the bag panel's tabs.
#include "Data/Sub/CommonTipsConfig.h"

#include <gtest/gtest.h>

#include "Data/Sub/BagUIDataManager.h"

namespace common_tips_config_test {

TEST(LMCommonTipsConfig, AppendLines) {
  struct Case {
    const char* before;
    const char* source;
    const char* after;
  };
  // Each $ separates two lines, and empty pieces add nothing, so "one$$two" holds a single line
  // break and "$" alone leaves the text empty. The first piece joins the existing text directly,
  // as in "head:a", with no break before it. A tab turns into a space.
  const Case kCases[] = {
      {"", "one$two$three", "one\ntwo\nthree"},
      {"", "one$$two", "one\ntwo"},
      {"kept", "", "kept"},
      {"", "$", ""},
      {"head:", "a$b", "head:a\nb"},
      {"", "tab\there", "tab here"},
  };
  for (const auto& c : kCases) {
    std::string destination = c.before;
    LMCommonTipsConfig::appendLines(destination, c.source);
    EXPECT_EQ(destination, c.after) << c.source;
  }
}

TEST(LMCommonTipsConfig, BlocksById) {
  constexpr int32_t kAbsent = 987654;
  // The table is shared, so the id is removed first to make sure that the look-up starts without
  // an entry.
  LMCommonTipsConfig::getInstance().erase(kAbsent);
  // Looking up an absent id yields a block whose id is -1, so callers tell a missing block by its
  // id and not by a null result.
  ExplanationBlock& first = LMCommonTipsConfig::find(kAbsent);
  EXPECT_EQ(first.m_nBlockID, -1);
  EXPECT_EQ(&LMCommonTipsConfig::find(kAbsent), &first);  // the same entry the second time
  LMCommonTipsConfig::getInstance().erase(kAbsent);

  ExplanationBlock block;
  EXPECT_EQ(block.m_nParam, 0);
  EXPECT_FALSE(block.m_bFlag2);
  block.m_nBlockID = 4;
  block.m_nParam = 8;
  block.m_strTitle = "rules";
  block.m_strText2 = "x";
  block.m_bFlag3 = true;
  block.m_vecParagraph.push_back({"t", "c"});
  ExplanationBlock copy = block;
  EXPECT_EQ(copy.m_vecParagraph.at(0).m_strContent, "c");
  // The reset is partial: id, paragraphs, second text and flag return to their start values, while
  // the title stays.
  block.reset();
  EXPECT_EQ(block.m_nBlockID, -1);
  EXPECT_TRUE(block.m_vecParagraph.empty());
  EXPECT_TRUE(block.m_strText2.empty());
  EXPECT_FALSE(block.m_bFlag3);
  EXPECT_EQ(block.m_strTitle, "rules");

  // A text of "0" stands for no paragraphs, just like an empty one. Empty pieces between commas
  // are skipped.
  EXPECT_TRUE(LMCommonTipsConfig::paragraphIds("0").empty());
  EXPECT_TRUE(LMCommonTipsConfig::paragraphIds("").empty());
  EXPECT_EQ(LMCommonTipsConfig::paragraphIds("3,10,,4"), (std::vector<int32_t>{3, 10, 4}));
}

TEST(BagUIDataManager, TabsAndTheirDefault) {
  BagUIDataManager bag;
  EXPECT_TRUE(bag.getColumnData().empty());
  EXPECT_EQ(bag.getDefaultIndex(), 0);
  EXPECT_EQ(bag.getDataByID(0).m_BagType, E_INVALID_BAG);
  BagUIColumnData tab;
  tab.m_strName = "tickets";
  tab.m_BagType = E_TICKET_BAG;
  bag.m_vecColumnData = {tab, tab};
  // The argument is a position in the column list, counted from 0, so 1 is the second tab.
  EXPECT_EQ(bag.getDataByID(1).m_strName, "tickets");
  // As an unsigned index -1 is the largest 32-bit value, and 2 equals the number of tabs, the
  // first position past the end. Both must give the invalid tab instead of reading outside the
  // vector.
  const uint32_t kPastEnd[] = {static_cast<uint32_t>(-1), 2};
  for (uint32_t index : kPastEnd) {
    EXPECT_EQ(bag.getDataByID(index).m_BagType, E_INVALID_BAG) << index;
    EXPECT_EQ(bag.getDataByID(index).m_GotoType, E_NULL_GOTO) << index;
  }
  EXPECT_EQ(BagUIDataManager::getInstancePtr(), BagUIDataManager::getInstancePtr());
}

}  // namespace common_tips_config_test
