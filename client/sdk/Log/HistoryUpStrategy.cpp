// History strategy: packs the log files or the log text of an ordered period and queues them.
#include "sdk/Log/HistoryUpStrategy.h"

#include <memory>
#include <algorithm>
#include <new>
#include <vector>

#include "platform/DirAdapter.h"
#include "sdk/DirUtil.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LogRecord.h"
#include "sdk/Transaction/Command/FileOperationCommand.h"

namespace NOVA {
namespace {

constexpr const char* kHistoryUpStrategyTag = "NOVA::\"UpStrategy\"";

struct LogFileInfo {
  std::string strPath;
  uint32_t uTime;
  uint32_t uSize;
};

// The "*.log" files of a folder in the order the system lists them.
std::vector<LogFileInfo> ListLogFolder(const std::string& folder) {
  std::vector<LogFileInfo> files;
  auto dir = LMAdapterFactory::GetInstance()->CreateDirAdapter();
  if (!dir || !dir->Open(folder + "*.log")) return files;
  do {
    if (dir->IsDotEntry() || dir->IsDirectory()) continue;
    files.push_back({folder + dir->GetName(), dir->GetModifyTime(), dir->GetSize()});
  } while (dir->Next());
  dir->Close();
  return files;
}

// Year, month and day of a local date as one comparable number.
int64_t LocalDay(int64_t seconds) {
  const LocalTimeParts t = ToLocalTime(seconds * 1000);
  return static_cast<int64_t>(t.year) * 10000 + t.month * 100 + t.day;
}

}  // namespace

HistoryUpStrategy::HistoryUpStrategy(LMLoggerService* logger) : BaseUploadStrategy(logger) {
  InitKind(kHistory, "HistoryLog.dat");
}

HistoryUpStrategy::HistoryUpStrategy(LMLoggerService* logger, const UploadStrategyRecord& record)
    : BaseUploadStrategy(logger, record) {
  InitKind(kHistory, "HistoryLog.dat");
}

HistoryUpStrategy::~HistoryUpStrategy() { RemoveTimer(); }

bool HistoryUpStrategy::Filter(LogRecord&) { return false; }

void HistoryUpStrategy::Write(LogRecord&) {}

void HistoryUpStrategy::Save(LMDataStream& stream) {
  const uint8_t done = m_bDone.load() ? 1 : 0;
  stream.Write(&done, 1);
  BaseUploadStrategy::Save(stream);
}

bool HistoryUpStrategy::Load(LMDataStream& stream) {
  uint8_t done = 0;
  if (stream.Read(&done, 1) != 1) return false;
  m_bDone = done != 0;
  return BaseUploadStrategy::Load(stream);
}

void HistoryUpStrategy::StartWork() {
  if (m_bDone.load()) return;
  if (m_uMaxFileSize == kDefaultMaxFileSize)
    PackAllLogFiles();
  else
    PackLogText();
}

void HistoryUpStrategy::PackAllLogFiles() {
  if (!m_pLogger) return;
  const int64_t firstDay = LocalDay(m_llStartTime);
  const int64_t lastDay = LocalDay(m_llEndTime);
  std::vector<LogFileInfo> files;
  for (const LogFileInfo& f : ListLogFolder(m_pLogger->GetFileSystem().GetLogDir())) {
    const int64_t day = LocalDay(f.uTime);
    if (day >= firstDay && day <= lastDay) files.push_back(f);
  }
  if (files.empty()) {
    m_bDone = true;
    StopWork();
    return;
  }
  // Done before the first archive is queued: the save after each upload must record it.
  m_bDone = true;
  const std::string folder = StrategyDir() + DirUtil::getPathSeparator();
  int batchNumber = 0;
  std::vector<std::string> batch;
  uint64_t sum = 0;
  auto packBatch = [&] {
    ++batchNumber;
    const std::string archive =
        CFileOperationCommand::PackageFiles(std::string(), folder + std::to_string(batchNumber), batch, true);
    if (!archive.empty()) QueueUpload(archive);
    batch.clear();
    sum = 0;
  };
  for (const LogFileInfo& f : files) {
    batch.push_back(f.strPath);
    sum += f.uSize;
    if (sum > kBatchBytes) packBatch();
  }
  if (!batch.empty()) packBatch();
  StopWork();
}

void HistoryUpStrategy::PackLogText() {
  if (!m_pLogger) return;
  LoggerFileSystem& files = m_pLogger->GetFileSystem();
  // The order's size is the server's word: the buffer holds no more than the period's log.
  const uint64_t held = files.LogBytesBetween(m_llStartTime, m_llEndTime);
  const uint32_t room = static_cast<uint32_t>(std::min<uint64_t>(m_uMaxFileSize, held));
  if (held < m_uMaxFileSize)
    NOVA_LOG(LOG_EVENT, kHistoryUpStrategyTag,
             "PackLogText order of %u bytes, the period holds %u: only those are read.", m_uMaxFileSize, room);
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[room ? room : 1]);
  if (!buffer) {
    NOVA_LOG(LOG_EVENT, kHistoryUpStrategyTag, "PackLogText no memory for %u bytes.", room);
    return;
  }
  const uint32_t n = files.ReadLogFile(m_llStartTime, m_llEndTime, buffer.get(), room);
  if (n == 0) {
    m_bDone = true;
    return;
  }
  m_bUploadRequested = true;
  const std::string name = files.GetZipName(m_llStartTime, m_llEndTime);
  const std::string entry = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
  const std::string archive = StrategyDir() + DirUtil::getPathSeparator() + "1";
  // The archive that is later uploaded is the one just packed.
  if (!CFileOperationCommand::PackageZip(archive, entry, buffer.get(), n)) {
    NOVA_LOG(LOG_EVENT, kHistoryUpStrategyTag, "DoUpload PackageZip %s error.", archive.c_str());
    m_bUploadRequested = false;
    return;
  }
  m_strArchivePath = archive;
  RemoveTimer();
  const int32_t seconds = m_nRetryInterval > 0 ? m_nRetryInterval : 60;
  m_uTimerId = LMRunLoop::GetInstance()->AddTimer(static_cast<uint32_t>(seconds) * 1000u, true, this);
}

void HistoryUpStrategy::OnTimer(uint32_t timerId, int64_t) {
  if (timerId == 0 || timerId != m_uTimerId) return;
  if (!m_bUploadRequested.load()) return;
  // Off Wi-Fi a Wi-Fi-only upload waits for a later tick.
  if (m_bOnlyWifi && !OnWifi()) return;
  m_bUploadRequested = false;
  m_bDone = true;
  QueueUpload(m_strArchivePath);
  StopWork();
}

void HistoryUpStrategy::RemoveTimer() { LMRunLoop::DropTimer(m_uTimerId); }

void HistoryUpStrategy::StopWork() {
  RemoveTimer();
  CloseBackup();
}

}  // namespace NOVA
