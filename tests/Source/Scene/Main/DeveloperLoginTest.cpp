// The tester's login line: what is taken as uin and password, and what is refused, including
// lines, numbers and words beyond their bounds.
#include <gtest/gtest.h>

#include <string>

#include "Source/Scene/Main/DeveloperLogin.h"
#include "support/TempDir.h"

namespace {

using DeveloperLogin::Refusal;

// Checks parseLine against a table of lines and readFile against files in a temporary folder. Each
// result is judged by its refusal code and by the account, whose uin and password stay empty when
// a line is refused. The uin is compared as text in its normal form, without plus sign or leading
// zeros.
TEST(DeveloperLoginTest, LinesAreTakenOrRefusedAsAScanfReaderWouldWithinBounds) {
  const std::string longest(DeveloperLogin::kMaxPassword, 'p');
  struct Case {
    std::string line;
    Refusal refusal;
    const char* uin;
    std::string password;
  };
  // Bounds are tried on both sides: 9223372036854775807, the largest signed 64-bit number, is
  // taken and one more is out of range; kMaxPassword letters are taken and one more is refused.
  const Case kCases[] = {
      {"uin=007, pw=abc", Refusal::kOk, "7", "abc"},
      {"uin=12345,pw=secret tail\nuin=1, pw=second", Refusal::kOk, "12345", "secret"},
      {"uin= +42 ,  pw=  x\r\n", Refusal::kMalformed, "", ""},  // no blank before the comma
      {"uin= +42,  pw=  x\r\n", Refusal::kOk, "42", "x"},
      {"uin=0, pw=0", Refusal::kOk, "0", "0"},
      {"uin=9223372036854775807, pw=a", Refusal::kOk, "9223372036854775807", "a"},
      {"uin=9223372036854775808, pw=a", Refusal::kUinOutOfRange, "", ""},
      {"uin=-5, pw=a", Refusal::kMalformed, "", ""},
      {"uin=, pw=a", Refusal::kMalformed, "", ""},
      {"uin=5, pw=", Refusal::kMalformed, "", ""},
      {"uin=5 pw=a", Refusal::kMalformed, "", ""},
      {"UIN=5, pw=a", Refusal::kMalformed, "", ""},
      {"", Refusal::kMalformed, "", ""},
      {"uin=5, pw=" + longest, Refusal::kOk, "5", longest},
      {"uin=5, pw=" + longest + "p", Refusal::kPasswordTooLong, "", ""},
      {"uin=5, pw=a" + std::string(DeveloperLogin::kMaxLine, ' '), Refusal::kLineTooLong, "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line.substr(0, 60));
    // A new account for each case, so a refused line can't pass or fail on what an earlier one
    // left.
    DeveloperLogin::Account account;
    EXPECT_EQ(DeveloperLogin::parseLine(c.line, &account), c.refusal);
    EXPECT_EQ(account.uin, c.uin);
    EXPECT_EQ(account.password, c.password);
  }
}

TEST(DeveloperLoginTest, TheFileIsReadUpToItsFirstLineAndAnOverlongLineIsRefused) {
  lmtest::TempDir dir;
  DeveloperLogin::Account account;
  dir.write("ok.txt", "uin=5150, pw=word\nmore lines that are never read");
  EXPECT_EQ(DeveloperLogin::readFile(dir.file("ok.txt"), &account), Refusal::kOk);
  EXPECT_EQ(account.uin, "5150");
  EXPECT_EQ(account.password, "word");
  dir.write("long.txt", "uin=5, pw=" + std::string(100000, 'x'));
  // The line bound wins over the password bound here, and a refusal is returned even with no
  // account to fill. A missing file gives the same refusal as an empty line.
  EXPECT_EQ(DeveloperLogin::readFile(dir.file("long.txt"), nullptr), Refusal::kLineTooLong);
  EXPECT_EQ(DeveloperLogin::readFile(dir.file("missing.txt"), nullptr), Refusal::kMalformed);
}

}  // namespace
