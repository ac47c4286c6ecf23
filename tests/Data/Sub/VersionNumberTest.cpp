// Dotted version numbers: which texts give which numbers, and their order.
#include <gtest/gtest.h>

#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/VersionNumber.h"

namespace {

TEST(VersionNumber, ParsesTheFirstThreePieces) {
  struct Case {
    const char* text;
    uint32_t major, minor, patch;
  };
  // The numbers are taken all or none: with fewer than three non-empty pieces, as in "1.2", all
  // three stay 0 instead of giving 1, 2, 0. Blanks before a digit are skipped.
  const Case kCases[] = {
      {"2.17.2", 2, 17, 2},
      {"1.2.3.4", 1, 2, 3},  // further pieces are ignored
      {"1..2.3", 1, 2, 3},   // empty pieces are dropped
      {".1.2.3.", 1, 2, 3},
      {"1.2", 0, 0, 0},  // too few pieces
      {"7", 0, 0, 0},
      {"", 0, 0, 0},
      {"...", 0, 0, 0},
      {"01.002.0003", 1, 2, 3},  // decimal, not octal
      {"1a.2b.3c", 1, 2, 3},     // each piece up to its first non-digit
      {"x.y.z", 0, 0, 0},
      {" 4.\t5.6", 4, 5, 6},
      {"4294967295.0.1", 4294967295u, 0, 1},
      {"99999999999.1.1", 4294967295u, 1, 1},  // too large: the largest number
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const VersionNumber v(c.text);
    // The text is kept exactly as given, even when no numbers can be read from it.
    EXPECT_EQ(v.strVersion, c.text);
    EXPECT_EQ(v.nMajor, c.major);
    EXPECT_EQ(v.nMinor, c.minor);
    EXPECT_EQ(v.nPatch, c.patch);
  }
}

TEST(VersionNumber, ParseRereadsTheStoredText) {
  VersionNumber v("1.2.3");
  v.strVersion = "3.4";
  // With too few pieces, parsing must overwrite the earlier 1, 2, 3 with zeros. Otherwise the
  // numbers would describe a text that is no longer stored.
  v.parse();
  EXPECT_EQ(v.nMajor, 0u);
  EXPECT_EQ(v.nMinor, 0u);
  EXPECT_EQ(v.nPatch, 0u);
  v.strVersion = "5.6.7";
  v.parse();
  EXPECT_EQ(v.nMajor, 5u);
  EXPECT_EQ(v.nMinor, 6u);
  EXPECT_EQ(v.nPatch, 7u);

  const VersionNumber empty;
  EXPECT_TRUE(empty.strVersion.empty());
  EXPECT_EQ(empty.nMajor + empty.nMinor + empty.nPatch, 0u);
}

TEST(VersionNumber, NotNewerComparesPartByPart) {
  struct Case {
    const char* a;
    const char* b;
    bool lessOrEqual;
  };
  // The first part that differs decides, and later parts no longer count: 1.3.0 is newer than
  // 1.2.99 because 3 is above 2. Equal versions count as less or equal. 3000000000 lies above the
  // signed 32-bit range, so a signed comparison would turn it negative and reverse the answer.
  const Case kCases[] = {
      {"1.2.3", "1.2.3", true},   {"1.2.3", "1.2.4", true},
      {"1.2.4", "1.2.3", false},  {"1.10.0", "1.9.9", false},  // numeric, not textual
      {"1.9.9", "1.10.0", true},  {"2.0.0", "1.99.99", false},
      {"1.99.99", "2.0.0", true}, {"1.3.0", "1.2.99", false},
      {"1.2", "0.0.0", true},                                          // unreadable texts count as 0.0.0
      {"0.0.1", "1.2", false},    {"3000000000.0.0", "1.0.0", false},  // large parts stay large
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " <= " + c.b);
    EXPECT_EQ(VersionNumber::versionLessOrEqual(VersionNumber(c.a), VersionNumber(c.b)), c.lessOrEqual);
  }
}

TEST(VersionNumber, IllustrationItemKeepsItsRanges) {
  VerUpdateIllustrationItem item;
  EXPECT_TRUE(item.vecVersionRange.empty());
  // A range is a pair of lowest and highest version. With versionLessOrEqual on both sides the two
  // ends belong to it: 2.17.2 lies inside, while 2.18.0 fails the upper test because 18 is above
  // 17.
  item.vecVersionRange.emplace_back(TVersionNumber("2.17.0"), TVersionNumber("2.17.9"));
  const VersionNumber client("2.17.2");
  const auto& range = item.vecVersionRange.front();
  EXPECT_TRUE(VersionNumber::versionLessOrEqual(range.first, client));
  EXPECT_TRUE(VersionNumber::versionLessOrEqual(client, range.second));
  EXPECT_FALSE(VersionNumber::versionLessOrEqual(VersionNumber("2.18.0"), range.second));
}

}  // namespace
