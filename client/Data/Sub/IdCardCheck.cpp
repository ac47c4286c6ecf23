// Identity-card number checks. The diagnostic lines (debug level of the log) name each step but
// never show the number, the birth date or any part of them: they are personal data.
#include "Data/Sub/IdCardCheck.h"

#include <cctype>

#include "framework/DateTime.h"
#include "sdk/Log/LMLog.h"

namespace {

const char kHidden[] = "[hidden]";
const char kIdCardTag[] = "GAME";

void Say(const char* label, const char* value = "") { LM_LOG(NOVA::LOG_DEBUG, kIdCardTag, "%s%s", label, value); }

bool AllDigits(const std::string& text, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// Decimal value of `count` digit characters (checked by the caller).
int32_t Number(const std::string& text, size_t from, size_t count) {
  int32_t value = 0;
  for (size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

struct BirthDate {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
};

BirthDate BirthOf(const std::string& number) {
  if (number.size() == 18) return {Number(number, 6, 4), Number(number, 10, 2), Number(number, 12, 2)};
  return {1900 + Number(number, 6, 2), Number(number, 8, 2), Number(number, 10, 2)};
}

// Year before this one, month 1 to 12, day 1 to 31; the first failure decides.
bool DateAccepted(const BirthDate& birth) {
  Say(" birthDay = ", kHidden);
  Say(" year = ", kHidden);
  Say(" month=", kHidden);
  Say(" day = ", kHidden);
  const int32_t nowYear = DateTime::now().m_nYear;
  LM_LOG(NOVA::LOG_DEBUG, kIdCardTag, " nowYear = %d", nowYear);
  if (birth.year >= nowYear) {
    Say(" invalid year = ", kHidden);
    return false;
  }
  if (birth.month < 1 || birth.month > 12) {
    Say(" invalid month = ", kHidden);
    return false;
  }
  if (birth.day < 1 || birth.day > 31) {
    Say(" invalid day = ", kHidden);
    return false;
  }
  return true;
}

}  // namespace

bool checkIdCard(const std::string& number) {
  Say(" ----- checking idCard------");
  Say(" idNum = ", kHidden);
  const size_t n = number.size();
  LM_LOG(NOVA::LOG_DEBUG, kIdCardTag, " size = %zu", n);
  if (n != 15 && n != 18) return false;
  if (n == 15) return AllDigits(number, 0, 15) && checkIdCard15(number);
  const char last = number[17];
  if (!AllDigits(number, 0, 17)) return false;
  if (!std::isdigit(static_cast<unsigned char>(last)) && last != 'x' && last != 'X') return false;
  return checkIdCard18(number);
}

bool checkIdCard18(const std::string& number) {
  if (number.size() != 18 || !AllDigits(number, 0, 17)) return false;
  if (!DateAccepted(BirthOf(number))) return false;
  static const int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static const char kCodes[] = "10X98765432";
  int sum = 0;
  for (size_t i = 0; i < 17; ++i) sum += (number[i] - '0') * kWeights[i];
  const char expected = kCodes[sum % 11];
  Say(" veryCode = ", kHidden);
  Say(" userVeryCode = ", kHidden);
  const char last = number[17];
  if (expected == 'X' && (last == 'x' || last == 'X')) return true;
  if (last == expected) return true;
  Say(" invalid idCard! verifyCode failed!");
  return false;
}

bool checkIdCard15(const std::string& number) {
  if (number.size() != 15 || !AllDigits(number, 0, 15)) return false;
  return DateAccepted(BirthOf(number));
}

int32_t checkIsAdult(const std::string& number) {
  Say(" ----- checking checkIsAdult------");
  if (!checkIdCard(number)) return -1;
  if (number.size() != 15 && number.size() != 18) return -1;
  const BirthDate birth = BirthOf(number);
  return isAdultByBirth(birth.year, birth.month, birth.day);
}

int32_t isAdultByBirth(int32_t year, int32_t month, int32_t day) {
  const DateTime today = DateTime::now();
  const int64_t years = int64_t{today.m_nYear} - year;
  if (years < 18) return 0;
  if (years == 18 && (today.m_nMonth < month || (today.m_nMonth == month && today.m_nDay < day))) return 0;
  return 1;
}
