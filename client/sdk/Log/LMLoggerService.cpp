// The logger: pass rule, record lines, caches, the pending queue and the writer thread.
#include "sdk/Log/LMLoggerService.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Clock.h"
#include "platform/DirAdapter.h"
#include "platform/LocalTime.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/SymmetryCrypt.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/LMConsole.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogArchiveUploader.h"
#include "sdk/Log/LogConfigInfo.h"
#include "sdk/Log/LogListener.h"
#include "sdk/Log/LogRecord.h"
#include "sdk/Log/LogTextFormat.h"
#include "sdk/Log/UploadStrategyMgr.h"
#include "sdk/Transaction/Command/FileOperationCommand.h"
#include "sdk/Transaction/LookoutEyeTransaction.h"

namespace NOVA {
namespace {

constexpr size_t kTextBuffer = 3072;  // at most 3071 characters of message text
// Written records kept for reuse: enough for the records a lagging writer gives back at once;
// a record whose line outgrew the usual size is let go instead.
constexpr size_t kSpareRecords = 4096;
constexpr int32_t kSpareLineBytes = 512;

constexpr size_t kCrashRingLines = 20;
const char* const kLogSdkTag = "NOVA::\"LMLogSDK\"";

const char* BaseFileName(const char* path) {
  if (!path) return "";
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

std::atomic<ILogListener*> gProgramListener{nullptr};

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Where the first control character (a zero byte is one) stands in the text, or `len`. Eight
// bytes are asked at once: every record's text is looked through.
size_t FirstControl(const char* text, size_t len) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  size_t i = 0;
  for (; i + 8 <= len; i += 8) {
    uint64_t x;
    std::memcpy(&x, text + i, 8);
    const uint64_t del = x ^ (0x7F * kOnes);
    // Some byte below 0x20, or some byte equal to 0x7F: look at these eight one by one.
    if ((((x - 0x20 * kOnes) & ~x) | ((del - kOnes) & ~del)) & kHigh) break;
  }
  for (; i < len; ++i)
    if (IsControl(static_cast<unsigned char>(text[i]))) return i;
  return len;
}

// A record's text with its control characters written as escapes ("\n", "\r", "\t",
// "\xHH"): a line break taken from a server answer would otherwise start a line that the time
// search and the uploads take for a record of its own.
std::string EscapeControls(const char* text, size_t len) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len + 16);
  for (size_t i = 0; i < len; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!IsControl(c)) {
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace

LMLoggerService::LMLoggerService()
    : m_pPending(std::make_unique<LogRecordList>()),
      m_pQueueLock(std::make_unique<LMMutex>(LMMutex::kRecursive)),
      m_pFlushLock(std::make_unique<LMMutex>(LMMutex::kRecursive)),
      m_pTaskLock(std::make_unique<LMMutex>(LMMutex::kRecursive)),
      m_pCacheLock(std::make_unique<LMMutex>(LMMutex::kRecursive)) {
  auto strategies = std::make_unique<UploadStrategyMgr>(this);
  m_pStrategyMgr = strategies.get();
  m_pUploadStrategies = std::move(strategies);
  m_pOwnUploader = std::make_unique<LogArchiveUploader>(this);
  m_pUploader.store(m_pOwnUploader.get());
}

void LMLoggerService::SetProgramLogListener(ILogListener* listener) {
  gProgramListener.store(listener, std::memory_order_release);
}

LMLoggerService::~LMLoggerService() {
  StopWriter();
  m_fileSystem.CloseLogFile();
  delete m_pNextSpare.exchange(nullptr);
}

void LMLoggerService::StopWriter() {
  RemoveFlushTimer();
  // A flush in progress joins the writer itself: the stop waits for it rather than racing it.
  LMAutoLock flush(m_pFlushLock.get());
  {
    std::lock_guard<std::mutex> control(m_controlMutex);
    m_bWakeAllowed = false;
    m_bWriterRetired = true;
    if (IsRunning()) {
      m_bStopWriter = true;
      Signal();
    }
  }
  Join();
  // Whatever is still queued is written here, on this thread: the writer is gone.
  if (m_bStarted.load()) SubmitPending(false);
  for (;;) {
    std::unique_ptr<LMLoggerTask> task;
    {
      LMAutoLock lock(m_pTaskLock.get());
      if (m_tasks.empty()) break;
      task = std::move(m_tasks.front());
      m_tasks.pop_front();
    }
    if (task->GetType() != LMLoggerTask::kFlush) RunTask(*task);
  }
}

ILoggerService* LMLoggerService::GetLoggerService() {
  LMLoggerService* logger = GetInstance();
  // The program's logger reads its configuration through the report-server transaction, which
  // keeps the configuration files.
  if (!logger->m_fnLoadConfig) CLookoutEyeTransaction::AttachLogger(logger);
  return logger;
}

const char* LMLoggerService::LevelName(int level) {
  static const char* const kNames[] = {"off", "error", "event", "info", "debug"};
  if (level < 0 || level > 4) return "off";
  return kNames[level];
}

int LMLoggerService::LevelFromName(const std::string& name) {
  static const char* const kNames[] = {"off", "error", "event", "info", "debug", "max"};
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int i = 0; i < 6; ++i)
    if (lower == kNames[i]) return i;
  return 0;
}

void LMLoggerService::SetLogRootKind(int kind) { m_fileSystem.SetRootKind(kind); }

bool LMLoggerService::Passes(int level, int threshold, const char* tag) const {
  if (level <= threshold || m_bForceOutput.load(std::memory_order_relaxed)) return true;
  if (!tag) return false;
  return ThreadLogConfig().IsModuleEnabled(tag);
}

bool LMLoggerService::IsLogEnabled(int level, const char* tag) {
  return Passes(level, m_nLevel.load(std::memory_order_relaxed), tag);
}

bool LMLoggerService::IsSdkLogEnabled(int level, const char* tag) {
  return Passes(level, m_nNovaLevel.load(std::memory_order_relaxed), tag);
}

void LMLoggerService::Log(int level, const char* file, int line, const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  VLog(level, file, line, tag, fmt, args);
  va_end(args);
}

void LMLoggerService::LogFormat(int level, const char* file, int line, const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  VLogFormat(level, file, line, tag, fmt, args);
  va_end(args);
}

void LMLoggerService::VLog(int level, const char* file, int line, const char* tag, const char* fmt, va_list args) {
  FormatAndAppend(m_nLevel.load(std::memory_order_relaxed), level, file, line, tag, fmt, args);
}

void LMLoggerService::VLogFormat(int level, const char* file, int line, const char* tag, const char* fmt,
                                 va_list args) {
  FormatAndAppend(m_nNovaLevel.load(std::memory_order_relaxed), level, file, line, tag, fmt, args);
}

void LMLoggerService::FormatAndAppend(int threshold, int level, const char* file, int line, const char* tag,
                                      const char* fmt, va_list args) {
  // A record that fails the pass rule costs no formatting.
  if (!Passes(level, threshold, tag) || !fmt) return;
  char text[kTextBuffer];
  const int n = FormatLogText(text, sizeof(text), fmt, args);
  const size_t len = n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof(text) - 1);
  AppendRecord(level, file, line, tag, text, len);
}

void LMLoggerService::AppendRecord(int level, const char* file, int line, const char* tag, const char* text,
                                   size_t len) {
  if (len > 0 && text[len - 1] == '\n') --len;
  // The text ends at its first zero byte; only a line from a text holding a control character
  // needs a copy. The listener keeps the caller's text: it gets the parts apart, not a line.
  const size_t control = FirstControl(text, len);
  if (control < len && text[control] == '\0') len = control;
  const char* lineText = text;
  size_t lineLen = len;
  std::string escaped;
  if (control < len) {
    len = strnlen(text, len);
    escaped = EscapeControls(text, len);
    lineText = escaped.c_str();
    lineLen = escaped.size();
  }
  const char* base = BaseFileName(file);
  const char* tagText = tag ? tag : "";
  std::unique_ptr<LogRecord> record =
      LogRecord::Create(base, line, LevelName(level), tagText, lineText, lineLen, lm::WallMs(), TakeSpare());

  ILogListener* listener = m_pListener.load(std::memory_order_acquire);
  if (!listener && PeekInstance() == this) listener = gProgramListener.load(std::memory_order_acquire);
  if (listener) {
    const std::string message(text, len);
    const LogLineParts parts{level, base, line, tagText, message.c_str()};
    listener->OnLogLine(record->GetText(), parts);
  }
  // The console is gone once the SDK has shut down.
  if (LMConsole* console = LMConsole::GetInstance()) {
    console->PrintText(record->m_pLine.get(), static_cast<size_t>(record->m_nLength - 1));
  }
  {
    LMAutoLock lock(m_pCacheLock.get());
    AppendLatest(*record);
  }
  // Offered before queuing: once queued, the writer may write and free it at any moment.
  if (m_pUploadStrategies) m_pUploadStrategies->OnLogRecord(*record);
  if (!m_bStarted.load(std::memory_order_acquire)) return;
  // The capacity is read before the queue is locked, so the lock is held for the push alone.
  const int32_t capacity = ThreadLogConfig().m_nCacheCapacity;
  bool full = false;
  {
    LMAutoLock lock(m_pQueueLock.get());
    m_nPendingBytes += record->m_nLength;
    m_pPending->push_back(std::move(record));
    full = m_nPendingBytes >= capacity;
    SetSpareAsideLocked();
  }
  if (full) SubmitPending(true);
}

void LMLoggerService::AppendLatest(const LogRecord& record) {
  const uint32_t n = static_cast<uint32_t>(record.m_nLength);
  if (n > m_uLatestCapacity) return;
  // A line that leaves lends its storage to the new one: no allocation once the buffer is full.
  std::string line;
  while (m_uLatestBytes + n > m_uLatestCapacity && !m_latest.empty()) {
    m_uLatestBytes -= static_cast<uint32_t>(m_latest.front().size() + 1);
    line = std::move(m_latest.front());
    m_latest.pop_front();
  }
  if (record.m_pLine && record.m_nLength > 0) {
    line.assign(record.m_pLine.get(), static_cast<size_t>(record.m_nLength - 1));
  } else {
    line.clear();
  }
  m_latest.push_back(std::move(line));
  m_uLatestBytes += n;
}

void LMLoggerService::SubmitPending(bool onlyIfFull) {
  {
    LMAutoLock lock(m_pQueueLock.get());
    if (onlyIfFull && m_nPendingBytes < ThreadLogConfig().m_nCacheCapacity) return;
    const size_t batch = m_pPending->size();
    auto task = std::make_unique<LMLoggerTaskWriteFile>(std::move(m_pPending));
    m_pPending = std::make_unique<LogRecordList>();
    m_pPending->reserve(batch);
    m_nPendingBytes = 0;
    LMAutoLock taskLock(m_pTaskLock.get());
    m_tasks.push_back(std::move(task));
  }
  Wake();
}

std::unique_ptr<LogRecord> LMLoggerService::TakeSpare() {
  // The record set aside at the last push: one exchange on the way in, no lock.
  if (m_pNextSpare.load(std::memory_order_relaxed) == nullptr) return nullptr;
  return std::unique_ptr<LogRecord>(m_pNextSpare.exchange(nullptr, std::memory_order_acquire));
}

void LMLoggerService::SetSpareAsideLocked() {
  if (m_pNextSpare.load(std::memory_order_relaxed) != nullptr) return;
  // The writer's list is taken whole when the claimed one ran dry: its lock once per batch.
  if (m_claimed.empty() && m_bSpare.load(std::memory_order_relaxed)) {
    std::lock_guard<std::mutex> lock(m_spareMutex);
    m_claimed.swap(m_spare);
    m_bSpare.store(false, std::memory_order_relaxed);
  }
  if (m_claimed.empty()) return;
  LogRecord* record = m_claimed.back().release();
  m_claimed.pop_back();
  // Another thread may have set one aside meanwhile: the slot holds one, the other is kept.
  LogRecord* expected = nullptr;
  if (!m_pNextSpare.compare_exchange_strong(expected, record, std::memory_order_release)) {
    m_claimed.emplace_back(record);
  }
}

void LMLoggerService::KeepSpare(LogRecordList& written) {
  // Written records go back to the logging threads for their next records: memory is neither
  // allocated there nor freed here, on another thread, for every record. The spares have a
  // lock of their own, held for a swap when the list ran dry: a logging thread waiting for the
  // queue behind the writer cost more than the records saved.
  written.erase(
      std::remove_if(written.begin(), written.end(),
                     [](const std::unique_ptr<LogRecord>& r) { return !r || r->m_nCapacity > kSpareLineBytes; }),
      written.end());
  if (written.size() > kSpareRecords) written.resize(kSpareRecords);
  {
    std::lock_guard<std::mutex> lock(m_spareMutex);
    if (m_spare.empty()) {
      m_spare.swap(written);
    } else {
      for (auto& record : written) {
        if (m_spare.size() >= kSpareRecords) break;
        m_spare.push_back(std::move(record));
      }
    }
    m_bSpare.store(!m_spare.empty(), std::memory_order_relaxed);
  }
  // What was not kept is freed here, outside the lock.
  written.clear();
}

void LMLoggerService::PostTask(std::unique_ptr<LMLoggerTask> task) {
  {
    LMAutoLock lock(m_pTaskLock.get());
    m_tasks.push_back(std::move(task));
  }
  Wake();
}

bool LMLoggerService::StartWriterLocked() {
  if (m_bWriterRetired) return false;
  if (!IsRunning()) {
    // A writer that is not running has been joined: clearing its stop here cannot cancel a
    // flush that another thread waits for.
    m_bStopWriter = false;
    return Start();
  }
  if (IsWaiting()) Signal();
  return true;
}

void LMLoggerService::Wake(bool anyThread) {
  // Only the main thread starts or wakes the writer, so a worker that logs never blocks on it;
  // its records wait for the main thread's next task, flush timer or flush.
  if (!anyThread && !IsMainThread()) return;
  std::lock_guard<std::mutex> control(m_controlMutex);
  if (!m_bWakeAllowed.load()) return;
  StartWriterLocked();
}

int LMLoggerService::Run() {
  for (;;) {
    std::unique_ptr<LMLoggerTask> task;
    {
      LMAutoLock lock(m_pTaskLock.get());
      if (!m_tasks.empty()) {
        task = std::move(m_tasks.front());
        m_tasks.pop_front();
      }
    }
    if (task) RunTask(*task);
    if (m_bStopWriter.load()) break;
    {
      LMAutoLock lock(m_pTaskLock.get());
      if (!m_tasks.empty()) continue;
    }
    WaitForSignal();
  }
  // Never 0: the thread stays joinable and is joined by its owner.
  return -1;
}

void LMLoggerService::RunTask(LMLoggerTask& task) {
  switch (task.GetType()) {
    case LMLoggerTask::kWriteFile: {
      auto& write = static_cast<LMLoggerTaskWriteFile&>(task);
      if (!write.m_pRecords) break;
      for (auto& record : *write.m_pRecords) {
        if (m_pUploadStrategies) m_pUploadStrategies->OnWriteRecord(*record);
        m_fileSystem.WriteRecord(*record);
      }
      m_fileSystem.FlushLogFile();
      KeepSpare(*write.m_pRecords);
      break;
    }
    case LMLoggerTask::kCheckFile:
      m_fileSystem.DeleteOldFiles(CurrentLogConfig()->m_nOutOfDate, LogNowSeconds());
      break;
    case LMLoggerTask::kUploadFile: UploadRange(static_cast<LMLoggerTaskUploadFile&>(task)); break;
    case LMLoggerTask::kUploadSpecFile: {
      auto& spec = static_cast<LMLoggerTaskUploadSpecFile&>(task);
      SendArchive(spec.m_strPath);
      if (spec.m_pStrategy && m_pUploadStrategies) m_pUploadStrategies->SaveStrategy(spec.m_pStrategy);
      break;
    }
    case LMLoggerTask::kFlush: m_bStopWriter = true; break;
    case LMLoggerTask::kOpenFile: m_fileSystem.OpenLogFile(static_cast<LMLoggerTaskOpenFile&>(task).m_llSeconds); break;
    case LMLoggerTask::kCloseFile: m_fileSystem.CloseLogFile(); break;
    default: break;
  }
}

void LMLoggerService::UploadRange(const LMLoggerTaskUploadFile& task) {
  std::unique_ptr<char[]> bytes(new char[task.m_uBytes ? task.m_uBytes : 1]);
  const uint32_t got = m_fileSystem.ReadLogFile(task.m_llStart, task.m_llEnd, bytes.get(), task.m_uBytes);
  const std::string name = m_fileSystem.GetZipName(task.m_llStart, task.m_llEnd);
  const std::string path = m_fileSystem.GetLogDir() + name;
  // The entry is the archive name without ".zip"; an empty range still sends an empty archive.
  if (!CFileOperationCommand::PackageZip(path, name.substr(0, name.size() - 4), bytes.get(), got)) return;
  SendArchive(path);
}

void LMLoggerService::SendArchive(const std::string& path) {
  std::string url;
  {
    LMAutoLock lock(m_pTaskLock.get());
    url = m_strUploadUrl;
  }
  ILogArchiveUploader* uploader = m_pUploader.load();
  // Without an uploader nothing is sent and the archive stays on disk.
  if (uploader) uploader->UploadArchive(path, url);
}

void LMLoggerService::OnArchiveUploaded(const std::string& path) {
  if (path.empty()) return;
  if (auto dir = LMAdapterFactory::GetInstance()->CreateDirAdapter()) dir->RemoveFile(path);
}

void LMLoggerService::FlushInternal(bool closeFile, bool restart) {
  LMAutoLock flush(m_pFlushLock.get());
  LogFormat(LOG_DEBUG, __FILE__, __LINE__, kLogSdkTag, "FlushLog");
  SubmitPending(false);
  {
    // Queueing the flush, starting or waking the writer and barring other starts are one step:
    // a writer seen running here has taken no flush yet, so it takes this one and ends, and
    // the thread joined below is the one that wrote it. The flush must reach the disk
    // whichever thread asks for it.
    std::lock_guard<std::mutex> control(m_controlMutex);
    // Asked before the push: once the flush is queued, a running writer may take it and end.
    const bool running = IsRunning();
    {
      LMAutoLock lock(m_pTaskLock.get());
      if (closeFile) m_tasks.push_back(std::make_unique<LMLoggerTaskCloseFile>());
      m_tasks.push_back(std::make_unique<LMLoggerTaskFlush>());
    }
    if (!running) {
      StartWriterLocked();
    } else if (IsWaiting()) {
      Signal();
    }
    m_bWakeAllowed = false;
  }
  Join();
  {
    std::lock_guard<std::mutex> control(m_controlMutex);
    m_bWakeAllowed = true;
    // A start asked for during the flush is carried out now, whichever thread flushed.
    if (restart && (IsMainThread() || m_bStartDeferred)) StartWriterLocked();
    m_bStartDeferred = false;
  }
}

void LMLoggerService::FlushLog() { FlushInternal(false, true); }

void LMLoggerService::StartFlushTimer() {
  RemoveFlushTimer();
  const int32_t interval = CurrentLogConfig()->m_nFlushInterval;
  m_uFlushTimerId = LMRunLoop::GetInstance()->AddTimer(static_cast<uint32_t>(interval < 0 ? 0 : interval), true, this);
}

void LMLoggerService::RemoveFlushTimer() { LMRunLoop::DropTimer(m_uFlushTimerId); }

void LMLoggerService::OnTimer(uint32_t timerId, int64_t) {
  if (timerId != 0 && timerId == m_uFlushTimerId) SubmitPending(false);
}

bool LMLoggerService::Startup(int latestCapacity, uint16_t gameId, bool forceOutput) {
  {
    LMAutoLock lock(m_pQueueLock.get());
    m_pPending = std::make_unique<LogRecordList>();
    m_nPendingBytes = 0;
    m_bStarted = true;
  }
  m_fileSystem.SetGameId(gameId);
  // Peeked, not made: making the store would publish a new log configuration.
  if (CNovaDataMgr* store = CNovaDataMgr::PeekInstance()) SetUploadUrl(store->m_svrConfig.strReportUploadUrl);
  if (m_pUploadStrategies) m_pUploadStrategies->SetGameId(gameId);
  if (m_fnLoadConfig) m_fnLoadConfig();
  if (CurrentLogConfig()->m_bUpload) ApplyUploadConfig();
  LogFormat(LOG_INFO, __FILE__, __LINE__, kLogSdkTag,
            "LMLoggerService::Startup: LatestCacheSize:%d, GameID:%d, ForceOutPut:%d", latestCapacity,
            static_cast<int>(gameId), forceOutput ? 1 : 0);
  {
    LMAutoLock lock(m_pCacheLock.get());
    m_uLatestCapacity = latestCapacity < 0 ? 0u : static_cast<uint32_t>(latestCapacity);
  }
  m_bForceOutput = forceOutput;
  bool result = true;
  if (Writing()) {
    {
      LMAutoLock lock(m_pTaskLock.get());
      m_tasks.push_back(std::make_unique<LMLoggerTaskOpenFile>(LogNowSeconds()));
    }
    StartFlushTimer();
    std::lock_guard<std::mutex> control(m_controlMutex);
    if (m_bWriterRetired) {
      result = false;
    } else if (!m_bWakeAllowed.load()) {
      // A flush is waiting for the writer to end: a writer started now would be the one it
      // joins, and it would wait for a flush task already taken.
      m_bStartDeferred = true;
    } else {
      result = StartWriterLocked();
    }
  }
  PostTask(std::make_unique<LMLoggerTaskCheckFile>());
  return result;
}

bool LMLoggerService::ReloadLevels(int* helloInterval) {
  RefreshLevels();
  if (helloInterval) *helloInterval = CurrentLogConfig()->m_nHelloInterval;
  return true;
}

void LMLoggerService::RefreshLevels() {
  auto config = CurrentLogConfig();
  m_nLevel = LevelFromName(config->GetLevelName());
  m_nNovaLevel = LevelFromName(config->GetNovaLevelName());
}

void LMLoggerService::SetLevels(int level, int novaLevel) {
  m_nLevel = level;
  m_nNovaLevel = novaLevel;
}

void LMLoggerService::ApplyUploadConfig() {
  auto config = CurrentLogConfig();
  UploadStrategyRecord& record = config->m_upStrategy;
  if (record.nSource == 1) {
    const std::string name = config->GetStrategyName();
    if (name == "FileSize")
      record.nType = 2;
    else if (name == "KeyString")
      record.nType = 3;
    record.nLogLevel = LevelFromName(config->GetStrategyLevelName());
  }
  if (m_pUploadStrategies) m_pUploadStrategies->AddSvrStrategy(record);
}

void LMLoggerService::PostUploadSpecFileTask(std::unique_ptr<LMLoggerTaskUploadSpecFile> task) {
  if (task) PostTask(std::move(task));
}

void LMLoggerService::EnterBackground() {
  LogFormat(LOG_INFO, __FILE__, __LINE__, kLogSdkTag, "LMLoggerService::EnterBackground");
  if (!Writing()) return;
  RemoveFlushTimer();
  FlushInternal(true, true);
}

void LMLoggerService::Stop() {
  LogFormat(LOG_INFO, __FILE__, __LINE__, kLogSdkTag, "LMLoggerService::Stop");
  if (!Writing()) return;
  RemoveFlushTimer();
  FlushInternal(true, true);
}

void LMLoggerService::EnterForeground() {
  LogFormat(LOG_INFO, __FILE__, __LINE__, kLogSdkTag, "LMLoggerService::EnterForeground");
  if (!Writing()) return;
  PostTask(std::make_unique<LMLoggerTaskOpenFile>(LogNowSeconds()));
  StartFlushTimer();
}

std::string& LMLoggerService::GetLogContent(std::string& out, unsigned maxBytes, bool currentHourOnly) {
  out = m_fileSystem.GetLogContent(maxBytes, currentHourOnly, LogNowSeconds());
  return out;
}

std::string& LMLoggerService::GetLatestLogContent(std::string& out, bool submit) {
  out.clear();
  {
    LMAutoLock lock(m_pCacheLock.get());
    if (!m_latest.empty()) {
      for (const std::string& text : m_latest) out += text;
      for (const std::string& line : m_crashRing) out += line;
    }
  }
  // Logged after the read, so that the answer does not hold its own line.
  LogFormat(LOG_INFO, __FILE__, __LINE__, kLogSdkTag, "LMLoggerService::GetLogContent: GetLatestLogContent");
  if (submit && m_bStarted.load()) SubmitPending(false);
  return out;
}

void LMLoggerService::TraceFormat(int, const char* file, int line, const char*, const char* fmt, ...) {
  if (!fmt) return;
  char text[kTextBuffer];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof(text), fmt, args);
  va_end(args);
  const LocalTimeParts lt = ToLocalTime(lm::WallMs());
  char when[32];
  std::snprintf(when, sizeof(when), "%.2d:%.2d:%.2d.%.3d ", lt.hour, lt.minute, lt.second, lt.millisecond);
  std::string traced = std::string(when) + " " + BaseFileName(file) + ":" + std::to_string(line) + "|" + text + "\n";
  if (traced.size() > kTextBuffer - 1) traced.resize(kTextBuffer - 1);
  LMAutoLock lock(m_pCacheLock.get());
  m_crashRing.push_back(std::move(traced));
  while (m_crashRing.size() > kCrashRingLines) m_crashRing.pop_front();
}

void LMLoggerService::DumpCrashLog() {
  if (!m_fileSystem.OpenCrashFile(LogNowSeconds())) return;
  Log(LOG_EVENT, __FILE__, __LINE__, "Logger", "******************** Crash Occur *******************\n");
  std::string text;
  {
    LMAutoLock taskLock(m_pTaskLock.get());
    {
      LMAutoLock cacheLock(m_pCacheLock.get());
      if (!m_latest.empty()) {
        for (const std::string& t : m_latest) text += t;
        for (const std::string& l : m_crashRing) text += l;
        m_latest.clear();
        m_crashRing.clear();
        m_uLatestBytes = 0;
      }
    }
    if (!text.empty()) m_fileSystem.WriteCrash(text);
    m_fileSystem.CloseCrashFile();
  }
}

bool LMLoggerService::UploadHour(int64_t seconds) {
  const std::string path = m_fileSystem.GetLogFileName(seconds, m_fileSystem.GetLogDir());
  LMFileDataStream file;
  if (!file.Open(path.c_str(), LMFileDataStream::kRead)) return false;
  const uint32_t size = file.GetSize();
  file.Close();
  PostTask(std::make_unique<LMLoggerTaskUploadFile>(HourStart(seconds), seconds, size));
  return true;
}

bool LMLoggerService::UploadCurrFileAt(int64_t wallMs) {
  FlushLog();
  const int64_t t = wallMs != 0 ? wallMs / 1000 : LogNowSeconds();
  bool result = UploadHour(t);
  const LocalTimeParts lt = ToLocalTime(t * 1000);
  if (lt.minute <= 29) result = UploadHour(t - (lt.minute * 60 + lt.second + 1));
  return result;
}

int32_t LMLoggerService::PendingBytes() {
  LMAutoLock lock(m_pQueueLock.get());
  return m_nPendingBytes;
}

namespace {

// Wall-clock milliseconds of a local calendar time; 0 (meaning now) for nullptr.
int64_t CalendarToWallMs(const lm::CalendarTime* time) {
  if (!time) return 0;
  const int64_t secs = lm::EpochSecondsFromLocal(*time);
  return secs < 0 ? 0 : secs * 1000 + time->millisecond;
}

}  // namespace

bool LMLoggerService::UploadCurrFile(const lm::CalendarTime* time) { return UploadCurrFileAt(CalendarToWallMs(time)); }

std::string& LMLoggerService::ExportLogFiles(std::string& outPath, const std::string& archiveName, unsigned hours,
                                             const lm::CalendarTime* end, bool scramble) {
  outPath = ExportLogFilesAt(archiveName, hours, CalendarToWallMs(end), scramble);
  return outPath;
}

std::string LMLoggerService::ExportLogFilesAt(const std::string& archiveName, unsigned hours, int64_t endWallMs,
                                              bool scramble) {
  FlushLog();
  const int64_t end = endWallMs != 0 ? endWallMs / 1000 : LogNowSeconds();
  // 64-bit: any number of hours is a valid span.
  const int64_t start = end - static_cast<int64_t>(hours) * 3600;
  std::vector<std::string> files;
  m_fileSystem.ListLogFiles(start, end, files);
  const std::string dir = m_fileSystem.GetLogDir();
  const std::string archive = dir + archiveName;
  std::string out = CFileOperationCommand::PackageFiles(dir, archive, files, false);
  if (!scramble || out.empty()) return out;

  LMFileDataStream plain;
  if (!plain.Open(out.c_str(), LMFileDataStream::kRead)) return out;
  const uint32_t size = plain.GetSize();
  if (size == 0) return out;
  std::vector<unsigned char> bytes(size);
  const uint32_t got = plain.Read(bytes.data(), size);
  plain.Close();
  if (got != size || size > 0x7FFFFFF0u) return out;

  CSymmetryCrypt crypt;
  std::vector<unsigned char> sealed(static_cast<size_t>(crypt.GetEncryptedLength(static_cast<int>(size))));
  int sealedLen = 0;
  const std::string key = CNovaDataMgr::GetInstance()->m_strLogExportKey;
  crypt.Encrypt(bytes.data(), static_cast<int>(size), key.c_str(), sealed.data(), &sealedLen);
  const std::string cry = out + ".cry";
  // The enciphered file is complete before the plain archive goes: a failed write loses nothing.
  if (sealedLen <= 0 || !CFileOperationCommand::SaveFile(sealed.data(), sealedLen, cry)) {
    if (auto adapter = LMAdapterFactory::GetInstance()->CreateDirAdapter()) adapter->RemoveFile(cry);
    return std::string();
  }
  if (auto adapter = LMAdapterFactory::GetInstance()->CreateDirAdapter()) adapter->RemoveFile(out);
  return cry;
}

void LMLoggerService::SetLogListener(ILogListener* listener) { m_pListener.store(listener, std::memory_order_release); }

void LMLoggerService::SetUploadStrategies(std::unique_ptr<ILogUploadStrategies> strategies) {
  m_pStrategyMgr = nullptr;
  m_pUploadStrategies = std::move(strategies);
}

void LMLoggerService::SetUploadUrl(const std::string& url) {
  LMAutoLock lock(m_pTaskLock.get());
  m_strUploadUrl = url;
}

std::string LMLoggerService::GetUploadUrl() {
  LMAutoLock lock(m_pTaskLock.get());
  return m_strUploadUrl;
}

void LMLoggerService::SetArchiveUploader(ILogArchiveUploader* uploader) { m_pUploader.store(uploader); }

void LMLoggerService::SetConfigLoader(std::function<void()> loader) { m_fnLoadConfig = std::move(loader); }

}  // namespace NOVA
