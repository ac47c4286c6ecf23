// The logger's interface as the game side sees it.
#pragma once

#include <cstdint>
#include <string>

namespace lm {
struct CalendarTime;
}

namespace NOVA {

class ILogListener;

class ILoggerService {
public:
  // Which base folder holds the log folder: 1 the writable folder (default), 0 the cache folder.
  virtual void SetLogRootKind(int kind) = 0;
  // Discards records queued so far, reads the configuration and starts writing log files.
  virtual bool Startup(int latestCapacity, uint16_t gameId, bool forceOutput) = 0;
  // Re-reads both thresholds from the configuration; *helloInterval receives the report
  // hello interval. Always true.
  virtual bool ReloadLevels(int* helloInterval) = 0;
  virtual void Log(int level, const char* file, int line, const char* tag, const char* fmt, ...)
      __attribute__((format(printf, 6, 7))) = 0;
  // The pass rule alone (compared with the game-side "Level").
  virtual bool IsLogEnabled(int level, const char* tag) = 0;
  // Adds one line to the crash trace ring (level and tag are ignored).
  virtual void TraceFormat(int level, const char* file, int line, const char* tag, const char* fmt, ...)
      __attribute__((format(printf, 6, 7))) = 0;
  virtual void EnterBackground() = 0;
  virtual void EnterForeground() = 0;
  virtual void Stop() = 0;
  // The last maxBytes of the log (or the first maxBytes of the current hour's file).
  virtual std::string& GetLogContent(std::string& out, unsigned maxBytes, bool currentHourOnly) = 0;
  // The recent-records cache followed by the crash trace ring.
  virtual std::string& GetLatestLogContent(std::string& out, bool submit) = 0;
  virtual void DumpCrashLog() = 0;
  // Queues the upload of the log of the hour of `time` (local calendar time, nullptr for now)
  // up to that time, and in the hour's first half also of the previous hour. False when no
  // log file exists for the hour.
  virtual bool UploadCurrFile(const lm::CalendarTime* time) = 0;
  // Replaces the listener; nullptr removes it.
  virtual void SetLogListener(ILogListener* listener) = 0;
  // Packs the log files of the `hours` hours up to `end` (nullptr for now) into archiveName in
  // the log folder and, with scramble, enciphers it into archiveName + ".cry" (the plain
  // archive is then deleted). outPath and the result: the exported file, "" on failure.
  virtual std::string& ExportLogFiles(std::string& outPath, const std::string& archiveName, unsigned hours,
                                      const lm::CalendarTime* end, bool scramble) = 0;

protected:
  ~ILoggerService() = default;
};

}  // namespace NOVA
