// The checks of the personal-information forms.
#include "Display/CommonRecipient/PersonalInfo/PersonalFieldChecks.h"

#include "Data/Sub/IdCardCheck.h"

namespace personalfields {

namespace {

// Tests form texts without changing them: a form turns its tag into a meaning with MeaningOfTag,
// and CheckField picks the test for it, mostly a range of bytes joined with a test for digits. A
// tag missing from the table becomes None, which CheckField refuses.
bool FieldLengthWithin(const std::string& text, size_t most) { return !text.empty() && text.size() <= most; }

// Empty text passes, so callers must check the length as well.
bool FieldAllDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

FieldMeaning MeaningOfTag(const TagMeaning* table, size_t count, int nTag) {
  // If a tag stands in two rows, the first one counts.
  for (size_t i = 0; i < count; ++i)
    if (table[i].nTag == nTag) return table[i].meaning;
  return FieldMeaning::None;
}

std::string removeSpaces(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

bool isPhoneNumber(const std::string& text) { return text.size() == 11 && FieldAllDigits(text); }

std::string formatPhoneNumber(const std::string& text) {
  if (!isPhoneNumber(text)) return text;
  // "01234567890" becomes "012 3456 7890".
  return text.substr(0, 3) + " " + text.substr(3, 4) + " " + text.substr(7, 4);
}

bool checkNameText(const std::string& text) {
  return FieldLengthWithin(text, 64) && text.find('\n') == std::string::npos && text.find('\r') == std::string::npos;
}

bool checkPingoNumber(const std::string& text) { return FieldLengthWithin(text, 10) && FieldAllDigits(text); }

bool checkPostalCode(const std::string& text) { return FieldLengthWithin(text, 32) && FieldAllDigits(text); }

bool checkAddressText(const std::string& text) { return FieldLengthWithin(text, 128); }

bool CheckField(FieldMeaning meaning, const std::string& text) {
  switch (meaning) {
    case FieldMeaning::Name: return FieldLengthWithin(text, 64);
    case FieldMeaning::NameSingleLine: return checkNameText(text);
    case FieldMeaning::Identity: return checkIdCard(text);
    // The age is looked at only after the number itself has passed, and only the result 1 counts
    // as adult.
    case FieldMeaning::AdultIdentity: return checkIdCard(text) && checkIsAdult(text) == 1;
    // Accepts the form formatPhoneNumber produces, as its blanks are removed first.
    case FieldMeaning::Phone: return isPhoneNumber(removeSpaces(text));
    case FieldMeaning::Email: return true;
    case FieldMeaning::AccountNumber: return checkPingoNumber(text);
    case FieldMeaning::PostalCode: return checkPostalCode(text);
    case FieldMeaning::Address: return checkAddressText(text);
    case FieldMeaning::None: break;
  }
  return false;
}

}  // namespace personalfields
