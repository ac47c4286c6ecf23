// The checks of the personal-information forms, keyed by what a field means (a name, an
// identity number, a telephone ...), so that the forms, whose field tags differ, share one set:
// each form keeps its own table from tag to meaning. Lengths are bytes of the UTF-8 text. The
// checks never log or print the text they are given.
#pragma once

#include <string>

namespace personalfields {

enum class FieldMeaning {
  None,            // no check: never valid
  Name,            // 1 to 64 bytes
  NameSingleLine,  // 1 to 64 bytes, no line feed and no carriage return
  Identity,        // an identity-card number that passes its checks
  AdultIdentity,   // the same, of a holder aged 18 or more today
  Phone,           // 11 digits once the blanks are removed
  Email,           // anything, also nothing
  AccountNumber,   // 1 to 10 digits
  PostalCode,      // 1 to 32 digits
  Address,         // 1 to 128 bytes
};

// One row of a form's table: the field's tag and what it means.
struct TagMeaning {
  int nTag;
  FieldMeaning meaning;
};

// The meaning of the tag in the table of `count` rows; None for a tag it lacks.
FieldMeaning MeaningOfTag(const TagMeaning* table, size_t count, int nTag);
template <size_t N>
FieldMeaning MeaningOfTag(const TagMeaning (&table)[N], int nTag) {
  return MeaningOfTag(table, N, nTag);
}

// Whether the text is valid for the meaning (the telephone is checked without its blanks).
bool CheckField(FieldMeaning meaning, const std::string& text);

// The text without its blanks (spaces).
std::string removeSpaces(const std::string& text);
// Exactly 11 bytes, all digits.
bool isPhoneNumber(const std::string& text);
// The 11 digits as three, four and four, one blank between the groups; any other text as it is.
std::string formatPhoneNumber(const std::string& text);
bool checkNameText(const std::string& text);
bool checkPingoNumber(const std::string& text);
bool checkPostalCode(const std::string& text);
bool checkAddressText(const std::string& text);

}  // namespace personalfields
