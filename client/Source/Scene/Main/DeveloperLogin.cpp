// The tester's login file, read with bounds.
#include "Source/Scene/Main/DeveloperLogin.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace DeveloperLogin {

namespace {

// Parses the tester's login line strictly from left to right. The helpers share one position into
// the line, which moves only past text that was accepted and never beyond its end. readFile only
// supplies the bytes; parseLine makes each decision about their form and fills the account only
// when everything fits.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

void skipBlanks(std::string_view text, size_t* at) {
  while (*at < text.size() && isBlank(text[*at])) ++*at;
}

bool literal(std::string_view text, size_t* at, std::string_view word) {
  if (text.substr(*at, word.size()) != word) return false;
  *at += word.size();
  return true;
}

}  // namespace

Refusal parseLine(std::string_view text, Account* out) {
  const size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  if (line.size() > kMaxLine) return Refusal::kLineTooLong;
  size_t at = 0;
  if (!literal(line, &at, "uin=")) return Refusal::kMalformed;
  skipBlanks(line, &at);
  // One plus sign is accepted, so "+7" reads as 7, while "-7" leaves no digits and is refused.
  if (at < line.size() && line[at] == '+') ++at;
  const size_t digitsStart = at;
  uint64_t value = 0;
  bool overflow = false;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
    const auto digit = static_cast<uint64_t>(line[at] - '0');
    // Tests before multiplying, so value never wraps. After 922337203685477580 a 7 still fits and
    // gives the largest signed 64-bit number; an 8 does not.
    if (value > (static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) - digit) / 10) overflow = true;
    if (!overflow) value = value * 10 + digit;
    ++at;
  }
  if (at == digitsStart) return Refusal::kMalformed;  // no digits, or a negative number
  if (overflow) return Refusal::kUinOutOfRange;
  // The comma must follow the last digit directly: "uin=7 ,pw=x" is malformed.
  if (!literal(line, &at, ",")) return Refusal::kMalformed;
  skipBlanks(line, &at);
  if (!literal(line, &at, "pw=")) return Refusal::kMalformed;
  skipBlanks(line, &at);
  const size_t wordStart = at;
  while (at < line.size() && !isBlank(line[at])) ++at;
  if (at == wordStart) return Refusal::kMalformed;
  if (at - wordStart > kMaxPassword) return Refusal::kPasswordTooLong;
  // Reached only on success, so a refusal leaves the account untouched; null just checks the line.
  if (out) {
    out->uin = std::to_string(value);
    out->password = std::string(line.substr(wordStart, at - wordStart));
  }
  return Refusal::kOk;
}

Refusal readFile(const std::string& path, Account* out) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return Refusal::kMalformed;
  // One byte more than a line may hold, so that an over-long line is seen as such.
  std::string buffer(kMaxLine + 2, '\0');
  // An empty file gives an empty line, refused as malformed.
  const size_t n = std::fread(&buffer[0], 1, buffer.size(), file);
  std::fclose(file);
  buffer.resize(n);
  return parseLine(buffer, out);
}

const char* describe(Refusal refusal) {
  switch (refusal) {
    case Refusal::kOk: return "taken";
    case Refusal::kMalformed: return "not of the form uin=<number>, pw=<word>";
    case Refusal::kUinOutOfRange: return "the uin does not fit in 64 bits";
    case Refusal::kPasswordTooLong: return "the password is longer than allowed";
    case Refusal::kLineTooLong: return "the line is longer than allowed";
  }
  return "refused";
}

}  // namespace DeveloperLogin
