// Identity-card number checks, by a settable clock on 2026-01-04, without personal output.
#include "Data/Sub/IdCardCheck.h"

#include <gtest/gtest.h>

#include "Download/DebugLines.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace id_card_check_test {

class IdCardCheckTest : public ::testing::Test {
protected:
  void SetUp() override { clock.setWallMs(lmtest::SettableClock::kDefaultWallMs + (3 * 86400 + 36000) * 1000LL); }

  lmtest::ScopedTimeZone tz{"UTC"};
  lmtest::ScopedClock clock;
};

TEST_F(IdCardCheckTest, FormsDatesAndCheckCharacters) {
  struct Case {
    const char* number;
    bool valid;
  };
  const Case kCases[] = {
      {"11010519491231002X", true},                                  // check character X
      {"11010519491231002x", true},                                  // given as x
      {"110105194912310021", false},                                 // check character changed
      {"110105194912310023", false}, {"11010519491231012X", false},  // one digit changed
      {"11010519491231002", false},                                  // 17 characters
      {"1101051949123100", false},                                   // 16 characters
      {"11010519491231002Y", false},                                 // a letter other than x last
      {"1101051949A231002X", false},                                 // a non-digit among the first 17
      {"110105202601010019", false},                                 // born this year
      {"110105202501010011", true},                                  // born last year
      {"110105189901010033", true},                                  // before 1900
      {"110105200200310015", false},                                 // month 00
      {"110105200213310015", false},                                 // month 13
      {"110105200202000015", false},                                 // day 00
      {"110105200202320015", false},                                 // day 32
      {"110105200202310015", true},                                  // 31 February passes the date test
      {"110105491231002", true},                                     // 15 characters: no check character
      {"110105491331002", false},    {"11010549123100A", false},    {"", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(checkIdCard(c.number), c.valid) << c.number;
  EXPECT_FALSE(checkIdCard18("110105491231002"));
  EXPECT_FALSE(checkIdCard15("11010519491231002X"));
}

TEST_F(IdCardCheckTest, AdultsFromTheirEighteenthBirthday) {
  EXPECT_EQ(checkIsAdult("110105200801041232"), 1);  // 18 today
  EXPECT_EQ(checkIsAdult("110105200801051238"), 0);  // 18 tomorrow
  EXPECT_EQ(checkIsAdult("11010519491231002X"), 1);
  EXPECT_EQ(checkIsAdult("110105491231002"), 1);
  EXPECT_EQ(checkIsAdult("110105200801041231"), -1);
  EXPECT_EQ(checkIsAdult("1101052008010412"), -1);
  struct Case {
    int year, month, day, adult;
  };
  const Case kCases[] = {{2008, 1, 4, 1}, {2008, 1, 5, 0}, {2008, 2, 1, 0}, {2007, 12, 31, 1}, {2009, 1, 1, 0}};
  for (const auto& c : kCases) EXPECT_EQ(isAdultByBirth(c.year, c.month, c.day), c.adult) << c.year << c.month << c.day;
}

// The check's steps go to the log at debug level, never to the console, and name no part of the
// number.
TEST_F(IdCardCheckTest, OutputHoldsNoPersonalData) {
  const char* kNumbers[] = {"11010519491231002X", "110105194912310021", "110105491231002", "110105202601010019",
                            "110105200213310015"};
  for (const char* number : kNumbers) {
    dltest::DebugLines lines;
    checkIsAdult(number);
    const std::string out = lines.lines();
    EXPECT_NE(out.find(" ----- checking idCard------"), std::string::npos) << out;
    const std::string text = number;
    for (const std::string& secret : {text, text.substr(6, 8), text.substr(6, 6), std::string("1949"),
                                      std::string(" 12\n"), std::string(" 31\n")}) {
      EXPECT_EQ(out.find(secret), std::string::npos) << secret << " in:\n" << out;
    }
  }
  dltest::DebugLines lines;
  checkIdCard("110105194912310021");
  EXPECT_NE(lines.lines().find(" invalid idCard! verifyCode failed!"), std::string::npos);
}

}  // namespace id_card_check_test
