// The tester's login file "uinpw.txt" beside the executable: one line "uin=<number>, pw=<word>".
// Read with bounds: a line, a number or a word longer than allowed is refused, never cut.
#pragma once

#include <string>
#include <string_view>

namespace DeveloperLogin {

// Longest line read (bytes before the line end) and longest password word.
constexpr size_t kMaxLine = 512;
constexpr size_t kMaxPassword = 128;

struct Account {
  std::string uin;       // decimal text without leading zeros ("7" for "007")
  std::string password;  // the word after "pw=", never logged
};

// Why a line was refused; kOk when it was taken.
enum class Refusal { kOk, kMalformed, kUinOutOfRange, kPasswordTooLong, kLineTooLong };

// Parses the first line of the text (up to "\n" or "\r"). White space may precede the number and
// the word, and follow the comma, as a scanf-style "uin=%lld, pw=%s" reads them; the uin must fit
// in a signed 64-bit number and not be negative; the word ends at the first white space.
Refusal parseLine(std::string_view text, Account* out);

// Reads the file's first line (at most kMaxLine bytes) and parses it; kMalformed also when the
// file cannot be read.
Refusal readFile(const std::string& path, Account* out);

const char* describe(Refusal refusal);

}  // namespace DeveloperLogin
