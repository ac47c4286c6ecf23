// Log record creation and copying.
#include "sdk/Log/LogRecord.h"

#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/Clock.h"
#include "platform/LocalTime.h"

namespace NOVA {
namespace {

constexpr size_t kMinLineCapacity = 256;  // most lines fit

// Fields printf would print at their minimum widths: the fast way of Create applies.
bool UsualTime(const LocalTimeParts& t) {
  return t.year >= 0 && t.year <= 9999 && t.month >= 0 && t.month <= 99 && t.day >= 0 && t.day <= 99 && t.hour >= 0 &&
         t.hour <= 99 && t.minute >= 0 && t.minute <= 99 && t.second >= 0 && t.second <= 99 && t.millisecond >= 0 &&
         t.millisecond <= 999;
}

// `value` (0 or more, at most `width` digits) with leading zeros.
char* Digits(char* p, int value, int width) {
  for (int i = width - 1; i >= 0; --i) {
    p[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return p + width;
}

char* Decimal(char* p, int value) {
  char digits[12];
  int n = 0;
  // Negative numbers count down from zero so the smallest int has no positive counterpart.
  const bool negative = value < 0;
  do {
    const int digit = value % 10;
    digits[n++] = static_cast<char>('0' + (negative ? -digit : digit));
    value /= 10;
  } while (value != 0);
  if (negative) *p++ = '-';
  while (n > 0) *p++ = digits[--n];
  return p;
}

char* Append(char* p, const char* text, size_t length) {
  std::memcpy(p, text, length);
  return p + length;
}

// The calling thread's number as the line shows it, made once per thread.
struct ThreadNumber {
  char text[24] = {};
  size_t length = 0;
};

const ThreadNumber& ThreadText() {
  thread_local ThreadNumber number;
  if (number.length == 0) {
    const int n = std::snprintf(number.text, sizeof(number.text), "%lu", static_cast<unsigned long>(pthread_self()));
    number.length = n > 0 ? std::strlen(number.text) : 0;
  }
  return number;
}

// "YYYY-MM-DD hh:mm:ss." of the second the calling thread stamped last: records come
// thousands to the second, and only the milliseconds differ between them.
struct SecondStamp {
  int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
  char text[20] = {};
};

const char* SecondText(const LocalTimeParts& t) {
  thread_local SecondStamp stamp;
  SecondStamp& s = stamp;
  if (t.second != s.second || t.minute != s.minute || t.hour != s.hour || t.day != s.day || t.month != s.month ||
      t.year != s.year) {
    char* p = s.text;
    p = Digits(p, t.year, 4);
    *p++ = '-';
    p = Digits(p, t.month, 2);
    *p++ = '-';
    p = Digits(p, t.day, 2);
    *p++ = ' ';
    p = Digits(p, t.hour, 2);
    *p++ = ':';
    p = Digits(p, t.minute, 2);
    *p++ = ':';
    p = Digits(p, t.second, 2);
    *p = '.';
    s.year = t.year;
    s.month = t.month;
    s.day = t.day;
    s.hour = t.hour;
    s.minute = t.minute;
    s.second = t.second;
  }
  return s.text;
}

}  // namespace

LocalTimeParts ToLocalTime(int64_t wallMs) {
  // The calendar's "now": the zone's standard bias, daylight saving not applied.
  const lm::CalendarTime t = lm::LocalAt(wallMs);
  return LocalTimeParts{t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond};
}

int64_t LogNowSeconds() {
  const int64_t ms = lm::WallMs();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

std::unique_ptr<LogRecord> LogRecord::Create(const char* baseFile, int line, const char* levelName, const char* tag,
                                             const char* text, size_t textLen, int64_t wallMs,
                                             std::unique_ptr<LogRecord> reuse) {
  if (!baseFile) baseFile = "";
  if (!levelName) levelName = "";
  if (!tag) tag = "";
  if (!text) {
    text = "";
    textLen = 0;
  }
  // The text ends at its first zero byte, as "%.*s" ends it.
  textLen = strnlen(text, textLen);
  std::unique_ptr<LogRecord> record = reuse ? std::move(reuse) : std::make_unique<LogRecord>();
  const LocalTimeParts lt = ToLocalTime(wallMs);
  int64_t secs = wallMs / 1000;
  if (wallMs % 1000 < 0) secs -= 1;
  record->m_llTime = secs;
  record->m_uHour = static_cast<uint32_t>(secs / 3600);

  // Beside the variable texts the line needs date and time (23), blank, four bars and a colon,
  // a thread number of up to 20 digits (a 64-bit handle), a line number of up to 11, line feed
  // and terminating zero: under 72 bytes.
  const size_t fileLen = std::strlen(baseFile);
  const size_t tagLen = std::strlen(tag);
  const size_t levelLen = std::strlen(levelName);
  const size_t size = textLen + fileLen + tagLen + levelLen + 72;
  // Every byte up to the terminating zero is written below; the storage is not cleared first.
  if (!record->m_pLine || record->m_nCapacity <= 0 || static_cast<size_t>(record->m_nCapacity) < size) {
    // Room to spare, so that a record given back serves lines a little longer than its last
    // (a growing counter in a text would otherwise cost a new line each time).
    const size_t capacity = size < kMinLineCapacity ? kMinLineCapacity : (size + 63) / 64 * 64;
    record->m_pLine.reset(new char[capacity]);
    record->m_nCapacity = static_cast<int32_t>(capacity);
  }
  char* out = record->m_pLine.get();
  if (!UsualTime(lt)) {
    const int printed =
        std::snprintf(out, size, "%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%.3d %s|%lu|%s:%d|%s|%.*s\n", lt.year, lt.month, lt.day,
                      lt.hour, lt.minute, lt.second, lt.millisecond, levelName,
                      static_cast<unsigned long>(pthread_self()), baseFile, line, tag, static_cast<int>(textLen), text);
    const int written = printed < 0 ? 0 : (static_cast<size_t>(printed) >= size ? static_cast<int>(size) - 1 : printed);
    record->m_nLength = written + 1;
    record->m_nFlags = 0;
    return record;
  }
  // The same line as the format above, put together without the printf machinery: the caller
  // of every log call pays for this.
  char* p = Append(out, SecondText(lt), 20);
  p = Digits(p, lt.millisecond, 3);
  *p++ = ' ';
  p = Append(p, levelName, levelLen);
  *p++ = '|';
  const ThreadNumber& thread = ThreadText();
  p = Append(p, thread.text, thread.length);
  *p++ = '|';
  p = Append(p, baseFile, fileLen);
  *p++ = ':';
  p = Decimal(p, line);
  *p++ = '|';
  p = Append(p, tag, tagLen);
  *p++ = '|';
  p = Append(p, text, textLen);
  *p++ = '\n';
  *p = '\0';
  record->m_nLength = static_cast<int32_t>(p - out) + 1;
  record->m_nFlags = 0;
  return record;
}

void LogRecord::CopyFrom(const LogRecord& other) {
  if (this == &other) return;
  m_uHour = other.m_uHour;
  m_nFlags = other.m_nFlags;
  m_llTime = other.m_llTime;
  m_nLength = other.m_nLength;
  ReleaseLine();
  if (!other.m_pLine || other.m_nLength <= 0) return;
  const size_t len = static_cast<size_t>(other.m_nLength);
  m_pLine = std::make_unique<char[]>(len);
  m_nCapacity = static_cast<int32_t>(len);
  std::strncpy(m_pLine.get(), other.m_pLine.get(), len - 1);
  m_pLine[len - 1] = '\0';
}

void LogRecord::ReleaseLine() {
  m_pLine.reset();
  m_nCapacity = 0;
}

std::string LogRecord::GetText() const {
  if (!m_pLine) return std::string();
  return std::string(m_pLine.get());
}

}  // namespace NOVA
