// The display order of a play with wild cards: every run of one effective number starts with
// its wild cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/CardTestSupport.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardWildEx.h"

using namespace cardtest;

namespace {

// "number:shape" per card; a substituted wild card adds "->" and the number it plays as.
std::string Faces(const CardSet& set) {
  std::string out;
  for (int16_t i = 0; i < set.GetCount(); ++i) {
    const CCard* card = set.GetCard(i);
    if (!out.empty()) out += ' ';
    out += std::to_string(card->getNumber()) + ":" + std::to_string(card->getShape());
    const auto* wild = dynamic_cast<const CCardWild*>(card);
    if (wild != nullptr && wild->realCard() != nullptr) out += "->" + std::to_string(wild->realCard()->getNumber());
  }
  return out;
}

TEST(CardSetWildOrderTest, EveryRunStartsWithItsWildCards) {
  ScopedWild wild(9, 0);
  struct Case {
    const char* name;
    const char* faces;
    std::vector<uint8_t> playsAs;  // per card: the code a wild card stands for, 0 to leave it
    const char* arranged;
  };
  const Case kCases[] = {
      {"7 7 W shows as W 7 7", "7:1 7:2 9:1", {0, 0, 7 + 26}, "9:1->7 7:2 7:1"},
      {"two wild cards lead their run", "7:1 9:1 9:2", {0, 7 + 13, 7 + 26}, "9:1->7 9:2->7 7:1"},
      {"a run already led by its wild card", "9:1 7:1 7:2", {7 + 26, 0, 0}, "9:1->7 7:1 7:2"},
      {"runs keep their order",
       "8:1 8:2 9:1 5:1 9:2 5:2",
       {0, 0, 8 + 39, 0, 5 + 39, 0},
       "9:1->8 8:2 8:1 9:2->5 5:1 5:2"},
      {"a free wild card is a run of its own number", "3:1 9:1 3:2", {0, 0, 0}, "3:1 9:1 3:2"},
      {"a play without wild cards keeps its order", "7:1 7:2 5:1 5:2 3:1", {0, 0, 0, 0, 0}, "7:1 7:2 5:1 5:2 3:1"},
      {"an empty play", "", {}, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CardSet set;
    FillSet(set, c.faces);
    ASSERT_EQ(set.GetCount(), static_cast<int>(c.playsAs.size()));
    for (int16_t i = 0; i < set.GetCount(); ++i) {
      if (c.playsAs[static_cast<size_t>(i)] == 0) continue;
      ASSERT_TRUE(dynamic_cast<CCardWild*>(set.GetCard(i))->changeTo(c.playsAs[static_cast<size_t>(i)]));
    }
    set.type = 5;
    set.max = 7;
    set.ArrangeWildFirst();
    EXPECT_EQ(Faces(set), c.arranged);
    EXPECT_EQ(set.type, 5);
    EXPECT_EQ(set.max, 7);
  }
}

}  // namespace
