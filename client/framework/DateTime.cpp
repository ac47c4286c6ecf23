// Calendar time value over the platform's local-time conversions.
#include "framework/DateTime.h"

#include <cstdio>
#include <memory>
#include <tuple>

#include "platform/LocalTime.h"
#include "platform/TimeAdapter.h"
#include "platform/Clock.h"
#include "sdk/LMAdapterFactory.h"

namespace {

DateTime FromCalendar(const lm::CalendarTime& t) {
  return DateTime(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
}

auto Fields(const DateTime& d) {
  return std::tie(d.m_nYear, d.m_nMonth, d.m_nDay, d.m_nHour, d.m_nMinute, d.m_nSecond, d.m_nMillisecond);
}

// Every formatted text fits a 128-byte buffer.
constexpr size_t kTextBuffer = 128;

}  // namespace

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond)
    : m_nYear(year),
      m_nMonth(month),
      m_nDay(day),
      m_nHour(hour),
      m_nMinute(minute),
      m_nSecond(second),
      m_nMillisecond(millisecond) {}

int64_t DateTime::toMilliseconds() const {
  lm::CalendarTime t;
  t.year = m_nYear;
  t.month = m_nMonth;
  t.day = m_nDay;
  t.hour = m_nHour;
  t.minute = m_nMinute;
  t.second = m_nSecond;
  int64_t ms = 0;
  // Fields far outside the calendar give -1 rather than an overflowed number.
  if (__builtin_mul_overflow(lm::EpochSecondsFromLocal(t), int64_t{1000}, &ms) ||
      __builtin_add_overflow(ms, int64_t{m_nMillisecond}, &ms)) {
    return -1;
  }
  return ms;
}

std::string DateTime::formatTime(int kind) const {
  char buf[kTextBuffer];
  switch (kind) {
    case 1: std::snprintf(buf, sizeof(buf), "%02d:%02d:%02d", m_nHour, m_nMinute, m_nSecond); break;
    case 2: std::snprintf(buf, sizeof(buf), "%02d:%02d", m_nHour, m_nMinute); break;
    case 3: std::snprintf(buf, sizeof(buf), "%02d%02d%02d", m_nHour, m_nMinute, m_nSecond); break;
    default:
      std::snprintf(buf, sizeof(buf), "%02d:%02d:%02d.%03d", m_nHour, m_nMinute, m_nSecond, m_nMillisecond);
      break;
  }
  return buf;
}

std::string DateTime::formatDate(int kind) const {
  char buf[kTextBuffer];
  switch (kind) {
    case 1: std::snprintf(buf, sizeof(buf), "%02d-%02d", m_nMonth, m_nDay); break;
    case 2: std::snprintf(buf, sizeof(buf), "%d-%02d", m_nYear, m_nMonth); break;
    case 3: std::snprintf(buf, sizeof(buf), "%d%02d%02d", m_nYear, m_nMonth, m_nDay); break;
    default: std::snprintf(buf, sizeof(buf), "%d-%02d-%02d", m_nYear, m_nMonth, m_nDay); break;
  }
  return buf;
}

bool DateTime::operator<(const DateTime& other) const { return Fields(*this) < Fields(other); }
bool DateTime::operator<=(const DateTime& other) const { return Fields(*this) <= Fields(other); }
bool DateTime::operator>(const DateTime& other) const { return Fields(*this) > Fields(other); }
bool DateTime::operator>=(const DateTime& other) const { return Fields(*this) >= Fields(other); }

bool DateTime::isDateBetween(DateTime start, DateTime end) const {
  const bool atStartYear = m_nYear == start.m_nYear;
  const bool atEndYear = m_nYear == end.m_nYear;
  if (atStartYear && atEndYear) {
    if (m_nMonth == start.m_nMonth) {
      if (m_nDay < start.m_nDay) return false;
      return m_nMonth != end.m_nMonth || m_nDay <= end.m_nDay;
    }
    if (m_nMonth == end.m_nMonth) return m_nDay <= end.m_nDay;
    return start.m_nMonth < m_nMonth && m_nMonth < end.m_nMonth;
  }
  if (atStartYear) {
    return m_nMonth > start.m_nMonth || (m_nMonth == start.m_nMonth && m_nDay >= start.m_nDay);
  }
  if (atEndYear) {
    return m_nMonth < end.m_nMonth || (m_nMonth == end.m_nMonth && m_nDay <= end.m_nDay);
  }
  return start.m_nYear < m_nYear && m_nYear < end.m_nYear;
}

DateTime DateTime::now() { return FromCalendar(lm::LocalNow()); }

int64_t DateTime::nowSeconds() {
  int64_t ms = lm::WallMs();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int64_t DateTime::nowMilliseconds() { return lm::WallMs(); }

DateTime DateTime::fromMilliseconds(int64_t milliseconds) {
  uint64_t ms = static_cast<uint64_t>(milliseconds);
  DateTime d = fromSeconds(static_cast<int64_t>(ms / 1000));
  d.m_nMillisecond = static_cast<int32_t>(ms % 1000);
  return d;
}

DateTime DateTime::fromSeconds(int64_t seconds) { return FromCalendar(lm::LocalFromEpochSeconds(seconds)); }

uint64_t DateTime::tickCountMs() {
  // Obtained once and kept for the life of the process.
  static const std::unique_ptr<NOVA::ITimeAdapter> adapter = NOVA::LMAdapterFactory::GetInstance()->CreateTimeAdapter();
  return adapter ? adapter->GetTickCountMs() : 0;
}
