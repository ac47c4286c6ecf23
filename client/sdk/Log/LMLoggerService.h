// The one logger of the program: the pass rule, record lines, the recent-records cache and
// crash trace ring, and the writer thread that appends batches to the hourly log files.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "sdk/Log/LMMutex.h"
#include "sdk/Log/LMThread.h"
#include "sdk/Log/LoggerFileSystem.h"
#include "sdk/Log/LoggerService.h"
#include "sdk/Log/LoggerTask.h"
#include "sdk/Log/LogUploadHooks.h"
#include "sdk/NOVASingleton.h"
#include "sdk/RunLoopObserver.h"

namespace NOVA {

class ILogListener;
class LogArchiveUploader;
class UploadStrategyMgr;

class LMLoggerService : public NOVASingleton<LMLoggerService>,
                        public ILoggerService,
                        public LMThread,
                        public IRunLoopObserver {
public:
  // The program uses the one instance of GetInstance; tests may make their own.
  LMLoggerService();
  // Stops the writer (joined), writes what is queued and closes the log file.
  ~LMLoggerService() override;

  // The program's logger, made on first use, reading its configuration through the report-server
  // transaction.
  static ILoggerService* GetLoggerService();

  // The listener of the program's logger (the one GetInstance makes, now or after a fresh
  // start) while it has none of its own; not owned, null for none.
  static void SetProgramLogListener(ILogListener* listener);

  // "off", "error", "event", "info", "debug" for 0 to 4; "off" for anything else.
  static const char* LevelName(int level);
  // Case-insensitive name to level; an unknown name gives 0 (off).
  static int LevelFromName(const std::string& name);

  // ILoggerService
  void SetLogRootKind(int kind) override;
  bool Startup(int latestCapacity, uint16_t gameId, bool forceOutput) override;
  bool ReloadLevels(int* helloInterval) override;
  void Log(int level, const char* file, int line, const char* tag, const char* fmt, ...) override
      __attribute__((format(printf, 6, 7)));
  bool IsLogEnabled(int level, const char* tag) override;
  void TraceFormat(int level, const char* file, int line, const char* tag, const char* fmt, ...) override
      __attribute__((format(printf, 6, 7)));
  void EnterBackground() override;
  void EnterForeground() override;
  void Stop() override;
  std::string& GetLogContent(std::string& out, unsigned maxBytes, bool currentHourOnly) override;
  std::string& GetLatestLogContent(std::string& out, bool submit) override;
  void DumpCrashLog() override;
  bool UploadCurrFile(const lm::CalendarTime* time) override;
  void SetLogListener(ILogListener* listener) override;
  std::string& ExportLogFiles(std::string& outPath, const std::string& archiveName, unsigned hours,
                              const lm::CalendarTime* end, bool scramble) override;

  // The SDK's entry: as Log, compared with the "NOVALevel" threshold.
  void LogFormat(int level, const char* file, int line, const char* tag, const char* fmt, ...)
      __attribute__((format(printf, 6, 7)));
  void VLog(int level, const char* file, int line, const char* tag, const char* fmt, va_list args);
  void VLogFormat(int level, const char* file, int line, const char* tag, const char* fmt, va_list args);
  bool IsSdkLogEnabled(int level, const char* tag);

  // Returns when every record and task posted before the call is on disk.
  void FlushLog();
  // Ends the writer thread for good (joined) and writes what is queued on the calling thread;
  // later records wait for the destructor. The SDK's shut-down calls it before any object goes.
  void StopWriter();
  void RefreshLevels();
  void ApplyUploadConfig();
  void PostUploadSpecFileTask(std::unique_ptr<LMLoggerTaskUploadSpecFile> task);

  // Upload of the hours up to `wallMs` (0 for now): the current hour, and in its first half
  // also the previous hour. False when no log file exists for the hour.
  bool UploadCurrFileAt(int64_t wallMs);
  // ExportLogFiles with the end as wall-clock milliseconds (0 for now).
  std::string ExportLogFilesAt(const std::string& archiveName, unsigned hours, int64_t endWallMs, bool scramble);

  // IRunLoopObserver: the flush timer.
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // Called by the archive uploader when an upload finished: the archive is deleted.
  void OnArchiveUploaded(const std::string& path);

  // Attachments. The strategies are owned; the uploader is not.
  void SetUploadStrategies(std::unique_ptr<ILogUploadStrategies> strategies);
  void SetArchiveUploader(ILogArchiveUploader* uploader);
  // Loads the report configuration files into the log configuration (run by Startup).
  void SetConfigLoader(std::function<void()> loader);
  // The strategies made with the logger, or null once others were attached.
  UploadStrategyMgr* GetUploadStrategyMgr() { return m_pStrategyMgr; }
  // Where archives are posted; Startup takes the data store's report upload address.
  void SetUploadUrl(const std::string& url);
  std::string GetUploadUrl();

  int GetLevel() const { return m_nLevel.load(std::memory_order_relaxed); }
  int GetNovaLevel() const { return m_nNovaLevel.load(std::memory_order_relaxed); }
  // Thresholds set directly by the upload strategies.
  void SetLevels(int level, int novaLevel);
  bool IsForceOutput() const { return m_bForceOutput.load(std::memory_order_relaxed); }
  LoggerFileSystem& GetFileSystem() { return m_fileSystem; }
  // Bytes of records accepted but not yet handed to the writer.
  int32_t PendingBytes();

protected:
  int Run() override;

private:
  bool Passes(int level, int threshold, const char* tag) const;
  void FormatAndAppend(int threshold, int level, const char* file, int line, const char* tag, const char* fmt,
                       va_list args);
  void AppendRecord(int level, const char* file, int line, const char* tag, const char* text, size_t len);
  void AppendLatest(const LogRecord& record);
  void SubmitPending(bool onlyIfFull);
  void PostTask(std::unique_ptr<LMLoggerTask> task);
  void Wake(bool anyThread = false);
  // Starts the writer, or wakes it when it runs; false when it is retired or cannot start.
  bool StartWriterLocked();
  void RunTask(LMLoggerTask& task);
  // Keeps written records (up to a bound) for the next records to reuse; empties the list.
  void KeepSpare(LogRecordList& written);
  // A kept record for the next line, or null.
  std::unique_ptr<LogRecord> TakeSpare();
  // Sets a kept record aside for the next line; under m_pQueueLock.
  void SetSpareAsideLocked();
  void UploadRange(const LMLoggerTaskUploadFile& task);
  void SendArchive(const std::string& path);
  void FlushInternal(bool closeFile, bool restart);
  void StartFlushTimer();
  void RemoveFlushTimer();
  bool UploadHour(int64_t seconds);
  bool Writing() const { return m_nLevel.load() != 0 || m_bForceOutput.load(); }

  std::unique_ptr<LogRecordList> m_pPending;
  std::mutex m_spareMutex;
  LogRecordList m_spare;                          // written records for reuse, under m_spareMutex
  std::atomic<bool> m_bSpare{false};              // whether m_spare may hold one: read without the lock
  LogRecordList m_claimed;                        // taken from m_spare, under m_pQueueLock
  std::atomic<LogRecord*> m_pNextSpare{nullptr};  // owned: one of them, set aside for the next line
  int32_t m_nPendingBytes = 0;
  std::unique_ptr<LMMutex> m_pQueueLock;
  std::unique_ptr<LMMutex> m_pFlushLock;
  std::atomic<bool> m_bWakeAllowed{true};
  uint32_t m_uFlushTimerId = 0;
  std::unique_ptr<ILogUploadStrategies> m_pUploadStrategies;
  UploadStrategyMgr* m_pStrategyMgr = nullptr;         // m_pUploadStrategies while it is the logger's own
  std::unique_ptr<LogArchiveUploader> m_pOwnUploader;  // the HTTP upload, unless another is attached
  uint32_t m_uLatestBytes = 0;
  uint32_t m_uLatestCapacity = 10240;
  std::atomic<int> m_nNovaLevel{4};
  std::atomic<int> m_nLevel{4};
  std::atomic<bool> m_bForceOutput{false};
  std::atomic<bool> m_bStopWriter{false};
  bool m_bWriterRetired = false;  // set by StopWriter, under m_controlMutex
  bool m_bStartDeferred = false;  // Startup met a flush in progress; under m_controlMutex
  std::unique_ptr<LMMutex> m_pTaskLock;
  std::unique_ptr<LMMutex> m_pCacheLock;
  std::deque<std::unique_ptr<LMLoggerTask>> m_tasks;
  std::deque<std::string> m_crashRing;
  std::deque<std::string> m_latest;
  std::atomic<ILogListener*> m_pListener{nullptr};

  // Records are queued only after Startup: before it they would be discarded anyway, and a
  // program that never starts the logger must not grow a queue nor write files.
  std::atomic<bool> m_bStarted{false};
  // Serialises starting, signalling and joining the writer thread.
  std::mutex m_controlMutex;
  std::atomic<ILogArchiveUploader*> m_pUploader{nullptr};
  std::function<void()> m_fnLoadConfig;
  std::string m_strUploadUrl;
  LoggerFileSystem m_fileSystem;  // used by the writer thread, and by readers opening their own streams
};

}  // namespace NOVA
