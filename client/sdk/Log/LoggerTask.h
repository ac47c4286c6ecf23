// Work items of the logger's writer thread, run first in first out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/Log/LogRecord.h"

namespace NOVA {

class BaseUploadStrategy;

class LMLoggerTask {
public:
  enum Kind : int {
    kWriteFile = 1,
    kCheckFile = 2,
    kUploadFile = 3,
    kUploadSpecFile = 4,
    kFlush = 5,
    // The writer thread owns the log file: the main thread's open and close requests are
    // tasks too, so they never meet a write.
    kOpenFile = 6,
    kCloseFile = 7,
  };
  virtual ~LMLoggerTask() = default;
  virtual int GetType() const = 0;
};

using LogRecordList = std::vector<std::unique_ptr<LogRecord>>;

class LMLoggerTaskWriteFile : public LMLoggerTask {
public:
  explicit LMLoggerTaskWriteFile(std::unique_ptr<LogRecordList> records) : m_pRecords(std::move(records)) {}
  int GetType() const override { return kWriteFile; }
  std::unique_ptr<LogRecordList> m_pRecords;
};

class LMLoggerTaskCheckFile : public LMLoggerTask {
public:
  int GetType() const override { return kCheckFile; }
};

class LMLoggerTaskUploadFile : public LMLoggerTask {
public:
  LMLoggerTaskUploadFile(int64_t start, int64_t end, uint32_t bytes)
      : m_llStart(start), m_llEnd(end), m_uBytes(bytes) {}
  int GetType() const override { return kUploadFile; }
  int64_t m_llStart;  // seconds since the epoch
  int64_t m_llEnd;
  uint32_t m_uBytes;
};

class LMLoggerTaskUploadSpecFile : public LMLoggerTask {
public:
  LMLoggerTaskUploadSpecFile(std::string path, BaseUploadStrategy* strategy)
      : m_strPath(std::move(path)), m_pStrategy(strategy) {}
  int GetType() const override { return kUploadSpecFile; }
  std::string m_strPath;
  BaseUploadStrategy* m_pStrategy;  // not owned; null when no strategy asked
};

class LMLoggerTaskFlush : public LMLoggerTask {
public:
  int GetType() const override { return kFlush; }
};

class LMLoggerTaskOpenFile : public LMLoggerTask {
public:
  explicit LMLoggerTaskOpenFile(int64_t seconds) : m_llSeconds(seconds) {}
  int GetType() const override { return kOpenFile; }
  int64_t m_llSeconds;
};

class LMLoggerTaskCloseFile : public LMLoggerTask {
public:
  int GetType() const override { return kCloseFile; }
};

}  // namespace NOVA
