// Identity-card numbers for the forms' tests: an 18-character number of a holder born on a date,
// with its right check character, and one whose check character is "X".
#pragma once

#include <string>

namespace lmtest {

// The check character of the first 17 digits.
inline char IdentityCheckCharacter(const std::string& body) {
  static const int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  int sum = 0;
  for (size_t i = 0; i < 17 && i < body.size(); ++i) sum += (body[i] - '0') * kWeights[i];
  return "10X98765432"[sum % 11];
}

// Area 110101, the birth date (YYYYMMDD), the sequence (3 digits) and the check character.
inline std::string IdentityNumber(const std::string& birth, const std::string& sequence = "123") {
  const std::string body = "110101" + birth + sequence;
  return body + IdentityCheckCharacter(body);
}

// The first number of a holder born in January 1990 whose check character is "X".
inline std::string IdentityNumberEndingInX() {
  for (int day = 10; day <= 28; ++day)
    for (int sequence = 100; sequence < 1000; ++sequence) {
      const std::string number = IdentityNumber("199001" + std::to_string(day), std::to_string(sequence));
      if (number.back() == 'X') return number;
    }
  return "";
}

}  // namespace lmtest
