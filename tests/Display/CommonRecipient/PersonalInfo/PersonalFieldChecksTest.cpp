// The checks of the personal-information forms by meaning: the telephone with and without its
// group blanks, the lengths counted in bytes, the digits-only fields, identity numbers of both
// forms with their check character, and the adult test on the settable clock's date; the phone
// grouping; the tag tables that map a form's tags to meanings.
#include <gtest/gtest.h>

#include <string>

#include "Display/CommonRecipient/PersonalInfo/PersonalFieldChecks.h"
#include "support/IdentityNumbers.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace {

using personalfields::CheckField;
using personalfields::FieldMeaning;

using lmtest::IdentityNumber;

// One table covers the meanings that need no date. The lengths are tried on both sides of their
// limit: 64 and 65 bytes for a name, 128 and 129 for an address, 10 and 11 digits for an account
// number, 32 and 33 for a postal code.
TEST(PersonalFieldChecksTest, EachMeaningAcceptsAndRefusesItsTexts) {
  lmtest::ScopedClock clock;
  struct Case {
    FieldMeaning meaning;
    std::string text;
    bool valid;
  };
  const std::string id18 = IdentityNumber("19900315");
  std::string wrongCheck = id18;
  // Index 17 is the last of the 18 characters, the check character. A '0' becomes '1' and anything
  // else, an X too, becomes '0', so the result always differs from the right one.
  wrongCheck[17] = wrongCheck[17] == '0' ? '1' : '0';
  const std::string idX = lmtest::IdentityNumberEndingInX();
  // An empty result would turn the X case into a wrong one, and the write to index 17 further down
  // needs all 18 characters.
  ASSERT_FALSE(idX.empty());
  // Phone wants exactly 11 digits once the blanks are gone. Name and NameSingleLine differ in line
  // breaks alone. Email accepts whatever it is given, even nothing, and None refuses everything.
  // The 15-digit identity number has no check character; 14 digits are too few.
  const Case kCases[] = {
      {FieldMeaning::Phone, "13800138000", true},
      {FieldMeaning::Phone, "138 0013 8000", true},
      {FieldMeaning::Phone, " 1 3 8 0 0 1 3 8 0 0 0 ", true},
      {FieldMeaning::Phone, "1380013800", false},
      {FieldMeaning::Phone, "138001380001", false},
      {FieldMeaning::Phone, "1380013800a", false},
      {FieldMeaning::Phone, "", false},
      {FieldMeaning::Name, std::string(64, 'n'), true},
      {FieldMeaning::Name, std::string(65, 'n'), false},
      {FieldMeaning::Name, std::string(62, 'n') + "你", false},  // 65 bytes in 63 characters
      {FieldMeaning::Name, "", false},
      {FieldMeaning::Name, "two\nlines", true},
      {FieldMeaning::NameSingleLine, std::string(64, 'n'), true},
      {FieldMeaning::NameSingleLine, std::string(65, 'n'), false},
      {FieldMeaning::NameSingleLine, "", false},
      {FieldMeaning::NameSingleLine, "two\nlines", false},
      {FieldMeaning::NameSingleLine, "carriage\rreturn", false},
      {FieldMeaning::Address, std::string(128, 'a'), true},
      {FieldMeaning::Address, std::string(129, 'a'), false},
      {FieldMeaning::Address, "", false},
      {FieldMeaning::Email, "", true},
      {FieldMeaning::Email, "not an address", true},
      {FieldMeaning::AccountNumber, "1", true},
      {FieldMeaning::AccountNumber, "1234567890", true},
      {FieldMeaning::AccountNumber, "12345678901", false},
      {FieldMeaning::AccountNumber, "", false},
      {FieldMeaning::AccountNumber, "12a", false},
      {FieldMeaning::PostalCode, std::string(32, '7'), true},
      {FieldMeaning::PostalCode, std::string(33, '7'), false},
      {FieldMeaning::PostalCode, "10008x", false},
      {FieldMeaning::PostalCode, "", false},
      {FieldMeaning::Identity, id18, true},
      {FieldMeaning::Identity, idX, true},
      {FieldMeaning::Identity, wrongCheck, false},
      {FieldMeaning::Identity, "110101800101123", true},
      {FieldMeaning::Identity, "11010180010112", false},
      {FieldMeaning::Identity, "", false},
      {FieldMeaning::None, "anything", false},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(CheckField(c.meaning, c.text), c.valid) << static_cast<int>(c.meaning) << " '" << c.text << "'";
  // The check character X is accepted in lower case as well.
  std::string lowerX = idX;
  lowerX[17] = 'x';
  EXPECT_TRUE(CheckField(FieldMeaning::Identity, lowerX));
}

// The adult test reads today from the clock: a holder who turns 18 tomorrow is refused, on the
// birthday accepted; a number that fails its checks is never an adult's.
TEST(PersonalFieldChecksTest, AnAdultIdentityCountsFromTheEighteenthBirthdayByTheClock) {
  // The adult test works with a calendar date, and in another time zone the same instant may fall
  // on the day before or after.
  lmtest::ScopedTimeZone zone("UTC0");
  lmtest::ScopedClock clock;  // 2026-01-01
  // Born on 2008-01-02, the holder turns 18 on 2026-01-02, one day after the clock's start. The
  // next line shows that the number itself is valid, so the refusal is due to the age.
  EXPECT_FALSE(CheckField(FieldMeaning::AdultIdentity, IdentityNumber("20080102")));
  EXPECT_TRUE(CheckField(FieldMeaning::Identity, IdentityNumber("20080102")));
  EXPECT_TRUE(CheckField(FieldMeaning::AdultIdentity, IdentityNumber("20080101")));
  EXPECT_TRUE(CheckField(FieldMeaning::AdultIdentity, IdentityNumber("19900315")));
  // One day in milliseconds, 86,400,000.
  clock.advance(24LL * 3600 * 1000);
  EXPECT_TRUE(CheckField(FieldMeaning::AdultIdentity, IdentityNumber("20080102"))) << "the next day is the birthday";
  std::string wrong = IdentityNumber("19900315");
  // A birth year of 1990 is old enough, so the changed check character is the reason for the
  // refusal.
  wrong[17] = wrong[17] == '0' ? '1' : '0';
  EXPECT_FALSE(CheckField(FieldMeaning::AdultIdentity, wrong));
}

// Grouping applies to exactly 11 digits. A text that is already grouped comes back unchanged, so
// formatting twice does no harm; ten digits or a letter also leave the text alone.
TEST(PersonalFieldChecksTest, ThePhoneIsGroupedThreeFourFourAndOtherTextsStayAsTheyAre) {
  EXPECT_EQ(personalfields::formatPhoneNumber("13800138000"), "138 0013 8000");
  for (const char* text : {"1380013800", "138 0013 8000", "1380013800a", ""})
    EXPECT_EQ(personalfields::formatPhoneNumber(text), text);
  // Blanks go at the start, in the middle and at the end.
  EXPECT_EQ(personalfields::removeSpaces(" 1 38 "), "138");
}

TEST(PersonalFieldChecksTest, ATagTableMapsOnlyItsOwnTags) {
  const personalfields::TagMeaning kTable[] = {{1, FieldMeaning::Name}, {5, FieldMeaning::Email}};
  EXPECT_EQ(personalfields::MeaningOfTag(kTable, 1), FieldMeaning::Name);
  EXPECT_EQ(personalfields::MeaningOfTag(kTable, 5), FieldMeaning::Email);
  // A tag outside the table becomes None, which CheckField refuses for any text here, so a field
  // that was forgotten in a table fails its check and does not slip through.
  EXPECT_EQ(personalfields::MeaningOfTag(kTable, 2), FieldMeaning::None);
  EXPECT_FALSE(CheckField(personalfields::MeaningOfTag(kTable, 2), "x"));
}

}  // namespace
