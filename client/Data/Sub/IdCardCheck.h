// The form, birth-date and check-character tests of resident identity-card numbers that
// real-name match registration, ticket activation and the personal-information fields run
// before anything is sent, and the adult test of the birth date.
#pragma once

#include <cstdint>
#include <string>

bool checkIdCard(const std::string& number);
// The date and check-character tests of the 18-character form.
bool checkIdCard18(const std::string& number);
// The date test of the 15-character form (birth year 1900 + two digits).
bool checkIdCard15(const std::string& number);
// 1 adult, 0 under 18, -1 for a number that fails the checks.
int32_t checkIsAdult(const std::string& number);
// 1 from the 18th birthday on (by today's local date), else 0.
int32_t isAdultByBirth(int32_t year, int32_t month, int32_t day);
