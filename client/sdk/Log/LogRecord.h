// One accepted log call, already turned into the line that goes into the log file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace NOVA {

struct LogRecord {
  uint32_t m_uHour = 0;             // m_llTime / 3600: selects the hourly log file
  std::unique_ptr<char[]> m_pLine;  // zero-terminated record line; null in a record without text
  int32_t m_nLength = 0;            // bytes of the line including the terminating zero
  int32_t m_nFlags = 0;             // marks set by the upload strategies
  int64_t m_llTime = 0;             // seconds since 1970-01-01 UTC
  int32_t m_nCapacity = 0;          // bytes m_pLine holds as Create made it; 0 when not known

  // Builds the record line
  //   "YYYY-MM-DD hh:mm:ss.mmm level|thread|file:line|tag|text\n"
  // from the local time of wallMs (one clock reading serves the line and the hour, so a
  // record's text and its file always agree).
  // A record already written may be given as `reuse`: its line storage serves again when it
  // is large enough.
  static std::unique_ptr<LogRecord> Create(const char* baseFile, int line, const char* levelName, const char* tag,
                                           const char* text, size_t textLen, int64_t wallMs,
                                           std::unique_ptr<LogRecord> reuse = nullptr);

  // A copy of another record (line duplicated).
  void CopyFrom(const LogRecord& other);
  void ReleaseLine();
  std::string GetText() const;
};

// Local calendar fields of a wall-clock time in milliseconds.
struct LocalTimeParts {
  int year, month, day, hour, minute, second, millisecond;
};
LocalTimeParts ToLocalTime(int64_t wallMs);
// The wall clock (platform/Clock.h) in whole seconds since the epoch.
int64_t LogNowSeconds();

}  // namespace NOVA
