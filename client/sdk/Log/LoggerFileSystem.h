// The logger's files: one log file per game id and hour, the crash file of the hour, reading
// log text by time range, deletion of old files and the names of upload archives.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/Log/LMFileDataStream.h"

namespace NOVA {

struct LogRecord;

class LoggerFileSystem {
public:
  LoggerFileSystem();
  ~LoggerFileSystem();
  LoggerFileSystem(const LoggerFileSystem&) = delete;
  LoggerFileSystem& operator=(const LoggerFileSystem&) = delete;

  // Stores the game id and creates the upload-strategy folder. Safe beside the writer thread.
  void SetGameId(uint32_t gameId);
  uint32_t GetGameId() const { return m_uGameId.load(); }
  void SetRootKind(int kind) { m_nRootKind = kind; }
  // The directory adapter's writable folder (root kind non-zero) or cache folder (0).
  std::string GetBaseDir() const;
  // Base folder + "Log" + game id + separator.
  std::string GetLogDir() const;
  std::string GetStrategyDir() const;
  // The log file name of the hour holding `seconds` (local time), folder text in front.
  std::string GetLogFileName(int64_t seconds, const std::string& folder) const;
  std::string GetCrashFileName(int64_t seconds) const;
  // The upload archive name (without folder) for a time range.
  std::string GetZipName(int64_t start, int64_t end) const;
  static std::string BaseName(const std::string& path);

  // Writer thread only: the hourly log file. Records are written whole or not at all: a write
  // the disk refuses (full, or over the process's file-size limit) is cut back to the last
  // whole record, the records lost are counted, and the count is written as a record of its
  // own before the next record that fits, in this run or, when the file closed first, the next.
  bool OpenLogFile(int64_t seconds);
  void CloseLogFile();
  bool IsLogFileOpen() const { return m_nLogFd >= 0; }
  uint32_t GetCurrentHour() const { return m_uCurrentHour; }
  // Queues the record's line for the file of its hour, switching files on the first record of
  // a new hour (and reopening after a close); a full batch is written at once. False when a
  // record was lost.
  bool WriteRecord(const LogRecord& record);
  // Writes the queued lines; false when a record was lost.
  bool FlushLogFile();
  // Records lost since the last count was written.
  uint32_t GetDroppedRecords() const { return m_uDropped; }
  // The system's write for the log file; tests put a failing one in its place.
  using WriteFunction = long (*)(int fd, const void* data, unsigned long size);
  void SetWriteFunction(WriteFunction write);

  // Deletes "*.log" files of the log folder whose age reaches outOfDateDays.
  void DeleteOldFiles(int32_t outOfDateDays, int64_t nowSeconds);

  // Names of the "*.log" files whose hour overlaps [start, end] (seconds), in folder order.
  int ListLogFiles(int64_t start, int64_t end, std::vector<std::string>& names) const;
  // Byte offset of the first line of the minute holding `seconds` in its hour file;
  // -1 when the file is missing or no line prefix is found.
  int64_t FindMinuteOffset(int64_t seconds) const;
  // The log text between two times into buffer; returns the bytes read.
  uint32_t ReadLogFile(int64_t start, int64_t end, char* buffer, uint32_t capacity) const;
  // How many bytes ReadLogFile would read between two times given room for all of them.
  uint64_t LogBytesBetween(int64_t start, int64_t end) const;
  // The last maxBytes of the log of the last 169 hours, oldest first; or with currentHourOnly
  // the first maxBytes of the current hour's file.
  std::string GetLogContent(uint32_t maxBytes, bool currentHourOnly, int64_t nowSeconds) const;

  // Appends text to the crash file of the hour holding `seconds`; false when it cannot open.
  bool OpenCrashFile(int64_t seconds);
  bool WriteCrash(const std::string& text);
  void CloseCrashFile();

private:
  // Calls visit(file, length) for each log file's part of [start, end + 60 s], the file placed
  // at the part's start, while visit returns true; returns the number of files listed.
  template <class Visit>
  int ForEachLogSpan(int64_t start, int64_t end, Visit visit) const;
  int64_t BinarySearch(LMFileDataStream& file, const std::string& prefix, int minute, uint32_t begin,
                       uint32_t end) const;
  int64_t FuzzySearch(LMFileDataStream& file, const std::string& prefix, int minute, uint32_t begin,
                      uint32_t end) const;

  // Opens the log file of the hour holding `seconds` for appending (the folder exists).
  void OpenHourFile(int64_t seconds);
  // Writes bytes whole at the end of the log file, or cuts the file back to where it ended.
  bool AppendWhole(const char* data, size_t size);
  // Writes the count of lost records as a record line of time `seconds`.
  bool WriteDroppedCount(int64_t seconds);
  // Carries an unwritten count over a close ("dropped-<count>-<errno>-<pid>.count", an empty
  // file in the log folder), and takes such counts back when a log file opens.
  void SaveDroppedCount();
  void TakeDroppedCounts();

  uint32_t m_uCurrentHour = 0;
  int m_nLogFd = -1;
  // Whole record lines not yet written, the end of each, and the time of the last one.
  std::string m_strBatch;
  std::vector<size_t> m_batchEnds;
  int64_t m_llBatchTime = 0;
  uint32_t m_uDropped = 0;
  int m_nDropError = 0;  // errno of the write that lost records
  WriteFunction m_pWrite;
  int64_t m_llArchiveNumber = 0;
  // Set by Startup while the writer and readers name files with them.
  std::atomic<uint32_t> m_uGameId{0};
  LMFileDataStream m_crashStream;
  mutable std::mutex m_strategyDirMutex;
  std::string m_strStrategyDir;
  std::atomic<int> m_nRootKind{1};
};

// Local wall-clock seconds of the start (minute 0) of the hour holding `seconds`.
int64_t HourStart(int64_t seconds);

}  // namespace NOVA
