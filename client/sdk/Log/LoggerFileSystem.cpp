// Hourly log files, crash files, time-range reading and old-file deletion.
#include "sdk/Log/LoggerFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/DirAdapter.h"
#include "platform/LocalTime.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogRecord.h"

namespace NOVA {
namespace {

// Gathers record lines into a batch, appends the batch to one log file per hour, and reads the
// files back by time range or by size. WriteRecord fills the batch and FlushLogFile empties it
// through AppendWhole; a record that cannot be written is counted, and the count later becomes a
// log line of its own. CloseLogFile saves an unwritten count as a file name, which the next
// successful open takes back. Readers open the files anew by name, so they do not see lines still
// in the batch. The batch and its descriptor are used here without a lock; the strategy folder has
// a mutex.
constexpr uint32_t kBlock = 1024;
// Blocks BinarySearch may read after the one at the middle: 11 in all, or 11264 bytes, to get past
// a long text that holds no line start of the hour.
constexpr int kExtraProbes = 10;
// Record lines gathered before one write to the log file.
constexpr size_t kBatchBytes = 64 * 1024;
const char kFileSystemLogTag[] = "NOVA::\"LMLogSDK\"";

// The default behind m_pWrite; SetWriteFunction returns to it when given null.
long SystemWrite(int fd, const void* data, unsigned long size) { return ::write(fd, data, size); }

// One adapter per call: the file system is used by the writer thread and by readers on other
// threads, and an adapter holds the state of its search.
std::unique_ptr<IDirAdapter> NewDirAdapter() { return LMAdapterFactory::GetInstance()->CreateDirAdapter(); }

// Asked of an adapter once, on the first call; the initialization of a local static is
// thread-safe, so readers and the writer may come here together.
char Separator() {
  static const char sep = [] {
    auto dir = NewDirAdapter();
    return dir ? dir->GetPathSeparator() : '/';
  }();
  return sep;
}

// A failure is not reported here; it shows when the file in the folder cannot be opened.
void MakeDir(const std::string& path) {
  auto dir = NewDirAdapter();
  if (dir && !path.empty() && !dir->IsDirectoryPath(path)) dir->MakeDir(path);
}

// The size is compared first, because the subtraction would wrap for a name shorter than the
// suffix.
bool EndsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Files (no folders, no dot entries) of a folder matching "*" + suffix, in the order the
// system lists them, each with its modification time.
struct DirEntry {
  std::string name;
  uint32_t modifyTime;
};

std::vector<DirEntry> ListFiles(const std::string& dir, const char* suffix) {
  std::vector<DirEntry> entries;
  auto adapter = NewDirAdapter();
  if (!adapter || !adapter->Open(dir + "*" + suffix)) return entries;
  do {
    // In a do-while loop `continue` goes to the condition, so Next() still moves on from a skipped
    // entry.
    if (adapter->IsDotEntry() || adapter->IsDirectory()) continue;
    const std::string name = adapter->GetName();
    if (!EndsWith(name, suffix)) continue;
    entries.push_back({name, adapter->GetModifyTime()});
  } while (adapter->Next());
  adapter->Close();
  return entries;
}

// The system's conversion is asked through the zone lock that every tzset caller holds.
struct tm LocalTm(int64_t seconds) {
  const lm::CalendarTime c = lm::LocalFromEpochSeconds(seconds);
  struct tm tmv;
  std::memset(&tmv, 0, sizeof(tmv));
  // struct tm counts years from 1900 and months from 0. Weekday, day of the year and the daylight
  // flag stay zero, so use the result for its date and time fields alone.
  tmv.tm_year = c.year - 1900;
  tmv.tm_mon = c.month - 1;
  tmv.tm_mday = c.day;
  tmv.tm_hour = c.hour;
  tmv.tm_min = c.minute;
  tmv.tm_sec = c.second;
  return tmv;
}

// "YYYY-MM-DD hh:" of a time: every line of that hour's file starts with it.
std::string HourPrefix(int64_t seconds) {
  const struct tm t = LocalTm(seconds);
  char buf[32];
  // For example "2024-03-05 07:", 14 bytes. It ends right before the minute, so the searches read
  // the two digits that follow a hit.
  std::snprintf(buf, sizeof(buf), "%.4d-%.2d-%.2d %.2d:", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour);
  return buf;
}

// The -1 for anything but two digits is below every minute, so the searches treat such a line as
// too early and go on behind it. Both bytes must be readable; callers check that first.
int TwoDigits(const char* p) {
  if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9') return -1;
  return (p[0] - '0') * 10 + (p[1] - '0');
}

const char* FindIn(const char* hay, size_t hayLen, const std::string& needle) {
  if (needle.size() > hayLen) return nullptr;
  const char* end = hay + hayLen;
  const char* it = std::search(hay, end, needle.begin(), needle.end());
  return it == end ? nullptr : it;
}

}  // namespace

LoggerFileSystem::LoggerFileSystem() : m_pWrite(&SystemWrite) {}

LoggerFileSystem::~LoggerFileSystem() { CloseLogFile(); }

// Works on the local calendar fields, since rounding the epoch seconds to 3600 fails in zones with
// a half-hour offset: at UTC+5:30 the local hour 10:00 begins at 04:30 UTC.
int64_t HourStart(int64_t seconds) {
  lm::CalendarTime t = lm::LocalFromEpochSeconds(seconds);
  t.minute = 0;
  t.second = 0;
  return lm::EpochSecondsFromLocalSystemDst(t);
}

std::string LoggerFileSystem::GetBaseDir() const {
  auto dir = NewDirAdapter();
  if (!dir) return std::string();
  // Root kind 0 selects the cache folder; both are the program's folder here.
  return m_nRootKind != 0 ? dir->GetWritableDir() : dir->GetCacheDir();
}

// Folder work is done before the lock, which covers the change of the members. The id is part of
// the log folder and file names, but a file already open stays in use until the hour changes or
// OpenLogFile is called.
void LoggerFileSystem::SetGameId(uint32_t gameId) {
  auto dir = NewDirAdapter();
  const std::string strategyDir = (dir ? dir->GetWritableDir() : std::string()) + "UpStrategy" + std::to_string(gameId);
  if (dir && !dir->IsPathExist(strategyDir)) dir->MakeDir(strategyDir);
  std::lock_guard<std::mutex> lock(m_strategyDirMutex);
  m_strStrategyDir = strategyDir;
  m_uGameId = gameId;
}

// Returns a copy made under the lock, as SetGameId may replace the string at any time.
std::string LoggerFileSystem::GetStrategyDir() const {
  std::lock_guard<std::mutex> lock(m_strategyDirMutex);
  return m_strStrategyDir;
}

// Ends with the separator, so callers append a file name directly: game 7 gives the base folder
// plus "Log7/" where the separator is '/'.
std::string LoggerFileSystem::GetLogDir() const {
  return GetBaseDir() + "Log" + std::to_string(static_cast<int>(m_uGameId.load())) + Separator();
}

// Game 7 at 07:20 on 5 March 2024 gives "7_2024-03-05_07.log". ListLogFiles parses this pattern,
// so both must change together. With an empty folder the result is the bare name, which
// ForEachLogSpan compares with listed names.
std::string LoggerFileSystem::GetLogFileName(int64_t seconds, const std::string& folder) const {
  const struct tm t = LocalTm(seconds);
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%u_%.4d-%.2d-%.2d_%.2d.log", m_uGameId.load(), t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour);
  return folder + buf;
}

// The name also ends in ".log" and begins like the hourly name, so DeleteOldFiles removes crash
// files by age and ListLogFiles counts them among the files of their hour.
std::string LoggerFileSystem::GetCrashFileName(int64_t seconds) const {
  const struct tm t = LocalTm(seconds);
  char buf[80];
  std::snprintf(buf, sizeof(buf), "%u_%.4d-%.2d-%.2d_%.2d_Lastest.log", m_uGameId.load(), t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour);
  return GetLogDir() + buf;
}

// For example "7_2024-03-05_07-2024-03-05_09-12.zip" for hours 07 to 09 and archive number 12. The
// number tells apart archives that cover the same hours.
std::string LoggerFileSystem::GetZipName(int64_t start, int64_t end) const {
  const struct tm s = LocalTm(start);
  const struct tm e = LocalTm(end);
  char first[64];
  std::snprintf(first, sizeof(first), "%u_%.4d-%.2d-%.2d_%.2d", m_uGameId.load(), s.tm_year + 1900, s.tm_mon + 1,
                s.tm_mday, s.tm_hour);
  char buf[160];
  std::snprintf(buf, sizeof(buf), "%s-%.4d-%.2d-%.2d_%.2d-%lld.zip", first, e.tm_year + 1900, e.tm_mon + 1, e.tm_mday,
                e.tm_hour, static_cast<long long>(m_llArchiveNumber));
  return buf;
}

std::string LoggerFileSystem::BaseName(const std::string& path) {
  const size_t slash = path.rfind(Separator());
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A time of 0 means now. The old file is closed first so that its batch still goes into it. After
// a failed open the descriptor stays negative, and WriteRecord tries again with the next record.
bool LoggerFileSystem::OpenLogFile(int64_t seconds) {
  if (seconds == 0) seconds = LogNowSeconds();
  CloseLogFile();
  MakeDir(GetLogDir());
  m_uCurrentHour = static_cast<uint32_t>(seconds / 3600);
  OpenHourFile(seconds);
  return m_nLogFd >= 0;
}

void LoggerFileSystem::CloseLogFile() {
  // The flush needs the open descriptor and may itself add to the dropped count, so it comes
  // before the close, and the count is saved last.
  FlushLogFile();
  if (m_nLogFd >= 0) ::close(m_nLogFd);
  m_nLogFd = -1;
  SaveDroppedCount();
}

// A count not yet written when the file closes (the process may be ending) is carried to the
// next run in the name of an empty file: a full disk still takes a name.
void LoggerFileSystem::SaveDroppedCount() {
  if (m_uDropped == 0) return;
  // "dropped-12-28-4711.count" stands for 12 records lost, last error number 28, process 4711.
  // TakeDroppedCounts reads the same pattern.
  char name[96];
  std::snprintf(name, sizeof(name), "dropped-%u-%d-%d.count", m_uDropped, m_nDropError, static_cast<int>(::getpid()));
  const int fd = ::open((GetLogDir() + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return;
  ::close(fd);
  // Cleared once the file exists; otherwise the count would live both in memory and on disk and be
  // added twice. If the open failed, it stays in memory.
  m_uDropped = 0;
}

void LoggerFileSystem::TakeDroppedCounts() {
  const std::string dir = GetLogDir();
  for (const DirEntry& entry : ListFiles(dir, ".count")) {
    unsigned count = 0;
    int error = 0;
    int pid = 0;
    if (std::sscanf(entry.name.c_str(), "dropped-%u-%d-%d.count", &count, &error, &pid) != 3) continue;
    // Added only when the file is gone, or the same loss would be counted again at every open.
    // Counts of several files add up, and the error of the last one listed is kept.
    if (::unlink((dir + entry.name).c_str()) != 0) continue;
    m_uDropped += count;
    m_nDropError = error;
  }
}

void LoggerFileSystem::OpenHourFile(int64_t seconds) {
  // O_APPEND continues a file that an earlier run left for the same hour.
  m_nLogFd = ::open(GetLogFileName(seconds, GetLogDir()).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (m_nLogFd < 0) {
    m_nDropError = errno;
    return;
  }
  // Done only with a file open: until then the counts remain on disk in their names.
  TakeDroppedCounts();
}

void LoggerFileSystem::SetWriteFunction(WriteFunction write) { m_pWrite = write ? write : &SystemWrite; }

// The result covers what was flushed during this call, so false may concern earlier records, and
// true may mean that this one is still in the batch.
bool LoggerFileSystem::WriteRecord(const LogRecord& record) {
  bool whole = true;
  if (record.m_uHour != m_uCurrentHour || m_nLogFd < 0) {
    // The old batch goes out before the switch, so a batch holds lines of one hour. With no file
    // open, this flush counts the waiting records as dropped, and each new record tries the open
    // again.
    whole = FlushLogFile();
    if (m_nLogFd >= 0) ::close(m_nLogFd);
    MakeDir(GetLogDir());
    m_uCurrentHour = record.m_uHour;
    OpenHourFile(record.m_llTime);
  }
  if (!record.m_pLine || record.m_nLength <= 1) return whole;
  // The length is the line's own (no zero byte inside it): the writer's first look at a line
  // made on another thread need not be a byte-by-byte scan.
  m_strBatch.append(record.m_pLine.get(), static_cast<size_t>(record.m_nLength - 1));
  // Offsets where lines end: lines of 100 and 80 bytes give 100 and 180. FlushLogFile needs them
  // to retry record by record.
  m_batchEnds.push_back(m_strBatch.size());
  // The time for a dropped-count line, which thus falls in the same hour as the batch.
  m_llBatchTime = record.m_llTime;
  // The flush stands left of && so that it runs even when `whole` is already false.
  if (m_strBatch.size() >= kBatchBytes) whole = FlushLogFile() && whole;
  return whole;
}

bool LoggerFileSystem::FlushLogFile() {
  // A waiting dropped count alone causes no write; it goes out with the next batch.
  if (m_batchEnds.empty()) return true;
  bool whole = true;
  if (m_nLogFd < 0) {
    // A file that cannot be opened loses its hour's records, as the count will say.
    m_uDropped += static_cast<uint32_t>(m_batchEnds.size());
    whole = false;
  } else if ((m_uDropped == 0 || WriteDroppedCount(m_llBatchTime)) &&
             AppendWhole(m_strBatch.data(), m_strBatch.size())) {
    whole = true;
  } else {
    // The batch did not fit: record by record, so that every record that still fits is kept.
    size_t begin = 0;
    // AppendWhole has cut off what the failed attempt wrote, so nothing appears twice. If the
    // second of three records fails, the count is 1 and its line must be written before the third
    // record is tried; if that line fails too, the third is not tried and the count becomes 2.
    for (size_t end : m_batchEnds) {
      if ((m_uDropped == 0 || WriteDroppedCount(m_llBatchTime)) &&
          AppendWhole(m_strBatch.data() + begin, end - begin)) {
        begin = end;
        continue;
      }
      ++m_uDropped;
      whole = false;
      begin = end;
    }
  }
  // Cleared whatever the outcome: each record is now written or counted, and a failing disk cannot
  // make the batch grow.
  m_strBatch.clear();
  m_batchEnds.clear();
  return whole;
}

bool LoggerFileSystem::AppendWhole(const char* data, size_t size) {
  // The end before writing is the length to return to if the write fails, which makes the append
  // all or nothing.
  const off_t start = ::lseek(m_nLogFd, 0, SEEK_END);
  if (start < 0) {
    m_nDropError = errno;
    return false;
  }
  size_t done = 0;
  while (done < size) {
    const long n = m_pWrite(m_nLogFd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes written sets no errno and would repeat forever, so it is taken as a full disk.
    // The error is stored before ftruncate can overwrite errno.
    if (n <= 0) {
      m_nDropError = n < 0 ? errno : ENOSPC;
      // A record cut mid-line would run into the next one: the cut part goes.
      while (::ftruncate(m_nLogFd, start) != 0 && errno == EINTR) {
      }
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes an ordinary record line and appends it directly, past the batch, so it stands ahead of the
// records that follow. The count is cleared only after the whole line is in the file.
bool LoggerFileSystem::WriteDroppedCount(int64_t seconds) {
  char text[160];
  std::snprintf(text, sizeof(text), "%u log records were dropped: the log file could not be written (%s).", m_uDropped,
                std::strerror(m_nDropError));
  const std::unique_ptr<LogRecord> record = LogRecord::Create(
      "LoggerFileSystem.cpp", __LINE__, "error", kFileSystemLogTag, text, std::strlen(text), seconds * 1000);
  if (!record || !record->m_pLine || !AppendWhole(record->m_pLine.get(), static_cast<size_t>(record->m_nLength - 1)))
    return false;
  m_uDropped = 0;
  return true;
}

void LoggerFileSystem::DeleteOldFiles(int32_t outOfDateDays, int64_t nowSeconds) {
  const std::string dir = GetLogDir();
  const int64_t limit = static_cast<int64_t>(outOfDateDays) * 86400;
  auto adapter = NewDirAdapter();
  // The list is complete before the first removal, so deleting does not disturb the search. With 7
  // days the limit is 604800 seconds: a file exactly that old goes, and one with a modification
  // time in the future stays.
  for (const DirEntry& entry : ListFiles(dir, ".log")) {
    const int64_t age = nowSeconds - static_cast<int64_t>(entry.modifyTime);
    if (age < limit) continue;
    NOVA_LOG(LOG_DEBUG, "NOVA::\"LMLoggerService\"", "CheckLogFile Remove file : [%s]", entry.name.c_str());
    if (adapter) adapter->RemoveFile(dir + entry.name);
  }
}

// Adds to `names` without clearing it and returns how many it added, in the order the folder lists
// them.
int LoggerFileSystem::ListLogFiles(int64_t start, int64_t end, std::vector<std::string>& names) const {
  if (start > end) return 0;
  int count = 0;
  for (const DirEntry& entry : ListFiles(GetLogDir(), ".log")) {
    const std::string& name = entry.name;
    char id[64], year[16], month[16], day[16], hour[16];
    if (name.size() >= 60) continue;
    // "7_2024-03-05_07.log" splits into 7, 2024, 03, 05 and 07; what follows the hour is not
    // checked.
    if (std::sscanf(name.c_str(), "%63[^_]_%15[^-]-%15[^-]-%15[^_]_%15[0-9]", id, year, month, day, hour) != 5)
      continue;
    lm::CalendarTime t;
    t.year = std::atoi(year);
    t.month = std::atoi(month);
    t.day = std::atoi(day);
    t.hour = std::atoi(hour);
    const int64_t h = lm::EpochSecondsFromLocalSystemDst(t);
    // A file covers h to h + 3599, both included. The 07 file is taken for a start of 07:59:59 but
    // not for 08:00:00.
    if (h <= end && h + 3599 >= start) {
      names.push_back(name);
      ++count;
    }
  }
  return count;
}

// The last step of BinarySearch: scans one block from `begin` for the first line of the hour at or
// after the minute. With lines at minutes 18, 19 and 21, a search for 20 gives the offset of the
// third. `end` means none was found. The block may reach past `end`, so a hit may lie there too.
int64_t LoggerFileSystem::FuzzySearch(LMFileDataStream& file, const std::string& prefix, int minute, uint32_t begin,
                                      uint32_t end) const {
  char buf[kBlock + 1];
  if (!file.Seek(begin)) return end;
  uint32_t n = file.Read(buf, kBlock);
  if (n == kBlock) n = kBlock - 1;
  buf[n] = '\0';
  int64_t result = end;
  const char* p = buf;
  size_t left = n;
  while (const char* hit = FindIn(p, left, prefix)) {
    const size_t after = static_cast<size_t>(hit - buf) + prefix.size();
    if (after + 2 > n) break;
    const int m = TwoDigits(buf + after);
    if (m >= minute) {
      result = static_cast<int64_t>(begin) + (hit - buf);
      break;
    }
    p = hit + 1;
    left = n - static_cast<size_t>(p - buf);
  }
  NOVA_LOG(LOG_DEBUG, "NOVA::\"UPLOAD_DEBUG\"", "FuzzySearch pos:%d", static_cast<int>(result - begin));
  return result;
}

// Relies on the lines being in time order. Returns the offset of the first line at or after the
// minute, or -1 when the probes find no line of the hour.
int64_t LoggerFileSystem::BinarySearch(LMFileDataStream& file, const std::string& prefix, int minute, uint32_t begin,
                                       uint32_t end) const {
  NOVA_LOG(LOG_DEBUG, "NOVA::\"UPLOAD_DEBUG\"", "BinarySearch uBegin:%u\tuEnd:%u", begin, end);
  // Added in 64 bits, since the sum could wrap for offsets near 4 GB. Empty and small ranges end
  // here too, which ends the recursion.
  if (static_cast<uint64_t>(begin) + kBlock >= end) return FuzzySearch(file, prefix, minute, begin, end);
  const uint32_t mid = static_cast<uint32_t>((static_cast<uint64_t>(begin) + end) / 2);
  char buf[kBlock + 1];
  uint32_t pos = mid;
  for (int probe = 0; probe <= kExtraProbes && pos < end; ++probe) {
    if (!file.Seek(pos)) break;
    const uint32_t want = std::min<uint32_t>(kBlock, end - pos);
    const uint32_t n = file.Read(buf, want);
    if (n == 0) break;
    buf[n] = '\0';
    const char* hit = FindIn(buf, n, prefix);
    const size_t after = hit ? static_cast<size_t>(hit - buf) + prefix.size() : 0;
    if (hit && after + 2 <= n) {
      const int m = TwoDigits(buf + after);
      const uint32_t linePos = pos + static_cast<uint32_t>(hit - buf);
      // linePos is at or above mid and so above `begin`: the range shrinks with every call.
      if (m < minute) return BinarySearch(file, prefix, minute, linePos, end);
      // The first line of the sought minute lies at linePos or before mid: look below first,
      // so that reading starts with the minute's first line.
      const int64_t below = BinarySearch(file, prefix, minute, begin, mid);
      // A result at or past mid means the lower half has no match. With begin 0, end 8000 and a
      // hit at 4050, a lower result of 3900 is returned, while 4000, that half's end, leaves 4050
      // as the answer.
      if (below < 0 || below >= mid) {
        if (m == minute) NOVA_LOG(LOG_EVENT, "NOVA::\"LMLogSDK\"", "BinarySearch uSeekPos:%u\tpos:%u", mid, linePos);
        return linePos;
      }
      return below;
    }
    pos += n;
  }
  NOVA_LOG(LOG_EVENT, "NOVA::\"LMLogSDK\"", "BinarySearch can't find Time[%ul] between [%u] and [%u]",
           static_cast<unsigned>(minute), begin, end);
  return -1;
}

// Looks in the file of that one hour; -1 also when it cannot be opened.
int64_t LoggerFileSystem::FindMinuteOffset(int64_t seconds) const {
  LMFileDataStream file;
  if (!file.Open(GetLogFileName(seconds, GetLogDir()).c_str(), LMFileDataStream::kRead)) return -1;
  const int minute = LocalTm(seconds).tm_min;
  return BinarySearch(file, HourPrefix(seconds), minute, 0, file.GetSize());
}

// Calls `visit` for each file of the range with the stream set to the start of its span and the
// span's length in bytes; a false result stops the loop. Returns the number of files listed,
// including those that could not be opened.
template <class Visit>
int LoggerFileSystem::ForEachLogSpan(int64_t start, int64_t end, Visit visit) const {
  const int64_t s = start;
  // A minute more, so that the end's own minute is included: for an end of 07:20:30 the span stops
  // at the first line of minute 21 or later.
  const int64_t e = end + 60;
  int64_t startPos = FindMinuteOffset(s);
  int64_t endPos = FindMinuteOffset(e);
  NOVA_LOG(LOG_DEBUG, "NOVA::\"UPLOAD_DEBUG\"", "ReadLogFile nStartPos:%d\tnEndPos:%d", static_cast<int>(startPos),
           static_cast<int>(endPos));
  std::vector<std::string> names;
  const int count = ListLogFiles(s, e, names);
  // A range of up to 120 seconds before the added minute that touches a single file gets that file
  // whole.
  if (count == 1 && e - s <= 180) {
    startPos = 0;
    endPos = -1;
  }
  const std::string dir = GetLogDir();
  const std::string sName = GetLogFileName(s, std::string());
  const std::string eName = GetLogFileName(e, std::string());
  for (const std::string& name : names) {
    // Offsets apply to the first and last hour; files between are taken whole. An offset of -1
    // widens the span to the file's start or end, so a failed search gives more text instead of
    // none.
    int64_t from = (name == sName) ? startPos : 0;
    int64_t to = (name == eName) ? endPos : -1;
    LMFileDataStream file;
    if (!file.Open((dir + name).c_str(), LMFileDataStream::kRead)) continue;
    if (to < 0) to = file.GetSize();
    if (from < 0) from = 0;
    if (to < from || !file.Seek(static_cast<uint32_t>(from))) continue;
    if (!visit(file, static_cast<uint64_t>(to - from))) break;
  }
  return count;
}

uint32_t LoggerFileSystem::ReadLogFile(int64_t start, int64_t end, char* buffer, uint32_t capacity) const {
  if (!buffer) return 0;
  uint32_t total = 0;
  const int count = ForEachLogSpan(start, end, [&](LMFileDataStream& file, uint64_t length) {
    // Once the buffer is full this is 0 for the remaining files. The text gets no terminating
    // zero; the returned count is its length.
    const uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(capacity - total, length));
    total += file.Read(buffer + total, want);
    return true;
  });
  NOVA_LOG(LOG_EVENT, "NOVA::\"LMLogSDK\"", "ReadLogFile %d files between %u and %u, read:%d.", count,
           static_cast<unsigned>(start), static_cast<unsigned>(end), static_cast<int>(total));
  return total;
}

// Measures the same spans as ReadLogFile without reading their text, in 64 bits as several files
// may exceed 4 GB.
uint64_t LoggerFileSystem::LogBytesBetween(int64_t start, int64_t end) const {
  uint64_t total = 0;
  ForEachLogSpan(start, end, [&](LMFileDataStream&, uint64_t length) {
    total += length;
    return true;
  });
  return total;
}

std::string LoggerFileSystem::GetLogContent(uint32_t maxBytes, bool currentHourOnly, int64_t now) const {
  NOVA_LOG(LOG_INFO, "NOVA::\"LMLogSDK\"", "LMLoggerService::GetLogContent: MaxFileSize:%u.", maxBytes);
  const std::string dir = GetLogDir();
  if (currentHourOnly) {
    LMFileDataStream file;
    if (!file.Open(GetLogFileName(now, dir).c_str(), LMFileDataStream::kRead)) return std::string();
    // This branch takes the file from its beginning, whereas the one below takes the newest bytes.
    std::string out(std::min(maxBytes, file.GetSize()), '\0');
    out.resize(file.Read(&out[0], static_cast<uint32_t>(out.size())));
    return out;
  }
  // Gathered backwards, hour by hour, each file's tail in front of what was gathered.
  std::vector<std::string> pieces;
  uint32_t remaining = maxBytes;
  // The current hour and the 168 before it, a week. An hour without a file is skipped and does not
  // end the search.
  for (int i = 0; i < 169 && remaining > 0; ++i) {
    LMFileDataStream file;
    if (!file.Open(GetLogFileName(now - static_cast<int64_t>(i) * 3600, dir).c_str(), LMFileDataStream::kRead))
      continue;
    const uint32_t size = file.GetSize();
    const uint32_t take = std::min(size, remaining);
    // With 1000 bytes remaining and a file of 3000, reading starts at 2000, so the oldest piece
    // may begin inside a line.
    if (take == 0 || !file.Seek(size - take)) continue;
    std::string piece(take, '\0');
    piece.resize(file.Read(&piece[0], take));
    remaining -= static_cast<uint32_t>(piece.size());
    pieces.push_back(std::move(piece));
  }
  std::string out;
  out.reserve(maxBytes - remaining);
  // The newest piece was gathered first, so going backwards puts the text in time order.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) out += *it;
  return out;
}

// Crash text has a stream of its own, so it does not wait in the record batch. A stream still open
// is closed first, and opening for append keeps earlier crash text of the same hour.
bool LoggerFileSystem::OpenCrashFile(int64_t seconds) {
  MakeDir(GetLogDir());
  m_crashStream.Close();
  return m_crashStream.Open(GetCrashFileName(seconds).c_str(), LMFileDataStream::kAppend | LMFileDataStream::kText);
}

bool LoggerFileSystem::WriteCrash(const std::string& text) {
  const uint32_t n = static_cast<uint32_t>(text.size());
  return m_crashStream.Write(text.data(), n) == n;
}

void LoggerFileSystem::CloseCrashFile() { m_crashStream.Close(); }

}  // namespace NOVA
