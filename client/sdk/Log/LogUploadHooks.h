// What the logger needs from the log-upload strategies and from the HTTP upload; both are
// attached from outside, so the logger runs (without uploads) when neither is present.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/Log/LogConfigInfo.h"

namespace NOVA {

class BaseUploadStrategy;
struct LogRecord;

class ILogUploadStrategies {
public:
  virtual ~ILogUploadStrategies() = default;
  virtual void SetGameId(uint16_t gameId) = 0;
  // Logging thread, before the record is queued: strategies mark what they select.
  virtual void OnLogRecord(LogRecord& record) = 0;
  // Writer thread, before the record is written to the hourly file.
  virtual void OnWriteRecord(LogRecord& record) = 0;
  virtual void AddSvrStrategy(const UploadStrategyRecord& record) = 0;
  // After an archive of the strategy was handed to the upload.
  virtual void SaveStrategy(BaseUploadStrategy* strategy) = 0;
};

class ILogArchiveUploader {
public:
  virtual ~ILogArchiveUploader() = default;
  // Starts the upload of an archive to url (writer thread). When it finishes the uploader
  // calls LMLoggerService::OnArchiveUploaded with the path. False when refused: the archive
  // then stays on disk.
  virtual bool UploadArchive(const std::string& archivePath, const std::string& url) = 0;
};

}  // namespace NOVA
