// Common part of the log-upload strategies: the settings a strategy was ordered with, its
// backup file of collected record lines, its saved state block and the packing of an upload.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "sdk/Log/LMFileDataStream.h"
#include "sdk/Log/LogConfigInfo.h"

namespace NOVA {

class LMLoggerService;
struct LogRecord;

class BaseUploadStrategy {
public:
  enum State : int { kWorking = 1, kDraining = 2, kFinished = 3 };
  enum Type : int { kHistory = 1, kTimeRange = 2, kKeyString = 3 };
  // Record flag bits owned by the strategies.
  enum Flag : int32_t { kFlagTimeRange = 2, kFlagKeyHit = 4, kFlagKeyContext = 8 };
  static constexpr uint32_t kDefaultMaxFileSize = 1024000;
  static constexpr uint32_t kBaseBlockSize = 37;

  // Default values, for a strategy about to be loaded from its state file.
  explicit BaseUploadStrategy(LMLoggerService* logger);
  // The values of an upload-strategy record (state working, for the current account).
  BaseUploadStrategy(LMLoggerService* logger, const UploadStrategyRecord& record);
  virtual ~BaseUploadStrategy();
  BaseUploadStrategy(const BaseUploadStrategy&) = delete;
  BaseUploadStrategy& operator=(const BaseUploadStrategy&) = delete;

  // Logging thread, under the manager's match lock: marks the record's flags; true when selected.
  virtual bool Filter(LogRecord& record) = 0;
  // Writer thread, under the manager's write lock.
  virtual void Write(LogRecord& record) = 0;
  // The state block written after the manager's type word (integers little-endian).
  virtual void Save(LMDataStream& stream);
  // False when the stream ended before the block was complete.
  virtual bool Load(LMDataStream& stream);
  virtual void StartWork() = 0;
  virtual void StopWork() = 0;
  std::string GetBackupFilePath() const;

  int GetType() const { return m_nType; }
  int GetSource() const { return m_nSource; }
  int GetLogLevel() const { return m_nLogLevel; }
  uint32_t GetUin() const { return m_uUin; }
  void SetUin(uint32_t uin) { m_uUin = uin; }
  int GetState() const { return m_nState.load(); }
  void SetState(int state) { m_nState.store(state); }
  int64_t GetStartTime() const { return m_llStartTime; }
  int64_t GetEndTime() const { return m_llEndTime; }
  uint32_t GetMaxFileSize() const { return m_uMaxFileSize; }
  bool IsOnlyWifi() const { return m_bOnlyWifi != 0; }
  int32_t GetCollectedBytes() const { return m_nCollectedBytes; }
  // Whether a saved strategy has nothing left to do (it is then dropped with its state file).
  virtual bool IsCompleted() const { return false; }

  // Sets both thresholds of the logger to the strategy's level unless that is 5 (keep them).
  void ApplyLogLevel();

protected:
  // The subclass's part of construction: its type and backup file, then the open backup file.
  void InitKind(int type, const char* backupName);
  void ResetBackupLogFileStream();
  void CloseBackup() { m_backup.Close(); }
  void WriteRecord(const LogRecord& record);
  // Packs and queues the backup file when enough was collected or an upload was asked for.
  bool DoUpload();
  // Hands an archive to the logger's upload, naming this strategy for the save afterwards.
  void QueueUpload(const std::string& archivePath);
  // The backup file packed into an archive beside it; "" when that failed.
  std::string PackBackup();
  static constexpr int kMaxPendingArchives = 100;
  bool OnWifi() const;
  std::string StrategyDir() const;

  LMLoggerService* m_pLogger;  // not owned; the logger owns the manager that owns this
  uint32_t m_uUin = 0;
  int32_t m_nType = 0;
  int32_t m_nSource = 0;
  int32_t m_nLogLevel = 5;
  uint8_t m_bOnlyWifi = 0;
  int64_t m_llStartTime = 0;
  int64_t m_llEndTime = 0;
  uint32_t m_uMaxFileSize = kDefaultMaxFileSize;
  std::atomic<int> m_nState{kWorking};  // set by the manager and, for key strings, by Write
  std::string m_strBackupName = "BaseUpStrategy.dat";
  LMFileDataStream m_backup;
  int32_t m_nCollectedBytes = 0;
  std::atomic<bool> m_bUploadRequested{false};  // set by main-thread timers, read by Write
};

}  // namespace NOVA
