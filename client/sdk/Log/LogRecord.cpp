// Log record creation and copying.
#include "sdk/Log/LogRecord.h"

#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/Clock.h"
#include "platform/LocalTime.h"

namespace NOVA {

LocalTimeParts ToLocalTime(int64_t wallMs) {
  // The calendar's "now": the zone's standard bias, daylight saving not applied.
  const lm::CalendarTime t = lm::LocalAt(wallMs);
  return LocalTimeParts{t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond};
}

int64_t LogNowSeconds() {
  const int64_t ms = lm::WallMs();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

std::unique_ptr<LogRecord> LogRecord::Create(const char* baseFile, int line, const char* levelName,
                                             const char* tag, const char* text, size_t textLen,
                                             int64_t wallMs) {
  if (!baseFile) baseFile = "";
  if (!levelName) levelName = "";
  if (!tag) tag = "";
  if (!text) {
    text = "";
    textLen = 0;
  }
  auto record = std::make_unique<LogRecord>();
  const LocalTimeParts lt = ToLocalTime(wallMs);
  int64_t secs = wallMs / 1000;
  if (wallMs % 1000 < 0) secs -= 1;
  record->m_llTime = secs;
  record->m_uHour = static_cast<uint32_t>(secs / 3600);

  // Beside the variable texts the line needs date and time (23), blank, four bars and a colon,
  // a thread number of up to 20 digits (a 64-bit handle), a line number of up to 11, line feed
  // and terminating zero: under 72 bytes.
  const size_t size = textLen + std::strlen(baseFile) + std::strlen(tag) + std::strlen(levelName) + 72;
  record->m_pLine = std::make_unique<char[]>(size);
  const int printed = std::snprintf(
      record->m_pLine.get(), size, "%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%.3d %s|%lu|%s:%d|%s|%.*s\n",
      lt.year, lt.month, lt.day, lt.hour, lt.minute, lt.second, lt.millisecond, levelName,
      static_cast<unsigned long>(pthread_self()), baseFile, line, tag, static_cast<int>(textLen),
      text);
  const int written = printed < 0 ? 0 : (static_cast<size_t>(printed) >= size ? static_cast<int>(size) - 1 : printed);
  record->m_nLength = written + 1;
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
  std::strncpy(m_pLine.get(), other.m_pLine.get(), len - 1);
  m_pLine[len - 1] = '\0';
}

void LogRecord::ReleaseLine() { m_pLine.reset(); }

std::string LogRecord::GetText() const {
  if (!m_pLine) return std::string();
  return std::string(m_pLine.get());
}

}  // namespace NOVA
