// The program's calendar time value: a local date and time of seven fields, with the
// current time, conversions from time stamps and the texts the UI and logs show.
#pragma once

#include <cstdint>
#include <string>

class DateTime {
public:
  // All seven fields 0.
  DateTime() = default;
  // Stores the fields unchanged (no normalisation, no check).
  DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second, int32_t millisecond);

  // Milliseconds since the epoch of the local fields (out-of-range fields are carried,
  // daylight saving taken as not in effect).
  int64_t toMilliseconds() const;
  // Time of day: kind 1 "hh:mm:ss", 2 "hh:mm", 3 "hhmmss", any other "hh:mm:ss.mmm".
  std::string formatTime(int kind) const;
  // Date: kind 1 "MM-dd", 2 "yyyy-MM", 3 "yyyyMMdd", any other "yyyy-MM-dd".
  std::string formatDate(int kind) const;

  // Field by field from year to millisecond.
  bool operator<(const DateTime& other) const;
  bool operator<=(const DateTime& other) const;
  bool operator>(const DateTime& other) const;
  bool operator>=(const DateTime& other) const;

  // Whether the date (year, month, day) lies from start to end, both ends included; the
  // time of day is not looked at. Start must not be after end.
  bool isDateBetween(DateTime start, DateTime end) const;

  // The current local time with milliseconds (the time zone's standard bias, no daylight
  // saving).
  static DateTime now();
  static int64_t nowSeconds();
  static int64_t nowMilliseconds();
  // Local time of a time stamp in milliseconds; the milliseconds are the remainder.
  static DateTime fromMilliseconds(int64_t milliseconds);
  // Local time of a time stamp in seconds; millisecond 0.
  static DateTime fromSeconds(int64_t seconds);
  // Monotonic milliseconds since the system started; 0 when no tick adapter can be had.
  static uint64_t tickCountMs();

  int32_t m_nYear = 0;
  int32_t m_nMonth = 0;
  int32_t m_nDay = 0;
  int32_t m_nHour = 0;
  int32_t m_nMinute = 0;
  int32_t m_nSecond = 0;
  int32_t m_nMillisecond = 0;
};
