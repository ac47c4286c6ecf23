// Strategy list under two locks: selection on the logging threads under the match lock,
// writing on the writer thread under the write lock, changes of the list under both.
#include "sdk/Log/UploadStrategyMgr.h"

#include "sdk/DirUtil.h"
#include "sdk/FileReplace.h"
#include "sdk/LittleEndian.h"
#include "sdk/Log/HistoryUpStrategy.h"
#include "sdk/Log/KeyStringUpStrategy.h"
#include "sdk/Log/LMFileDataStream.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LogRecord.h"
#include "sdk/Log/TimeRangeUpStrategy.h"

namespace NOVA {
namespace {

constexpr const char* kUploadStrategyMgrTag = "NOVA::\"UpStrategy\"";

// Set while this thread is inside the manager. Strategies log while they select, write or
// start; those lines are not offered back to them, which would take the match lock while the
// write lock is held (the reverse of the order used when adding) and deadlock.
thread_local int t_nInside = 0;

struct InsideGuard {
  InsideGuard() { ++t_nInside; }
  ~InsideGuard() { --t_nInside; }
};

// Match lock, then write lock, as every change of the list takes them.
struct BothLocks {
  explicit BothLocks(LMMutex* match, LMMutex* write) : m_match(match), m_write(write) {}
  InsideGuard inside;
  LMAutoLock m_match;
  LMAutoLock m_write;
};

// A strategy's saved state gathered in memory, so the file can be replaced whole.
class StringStream : public LMDataStream {
public:
  uint32_t Read(void*, uint32_t) override { return 0; }
  uint32_t Write(const void* data, uint32_t count) override {
    if (data) m_bytes.append(static_cast<const char*>(data), count);
    return data ? count : 0;
  }
  bool Seek(uint32_t) override { return false; }
  uint32_t Tell() override { return static_cast<uint32_t>(m_bytes.size()); }
  uint32_t GetSize() override { return static_cast<uint32_t>(m_bytes.size()); }
  bool IsEnd() override { return true; }
  const std::string& bytes() const { return m_bytes; }

private:
  std::string m_bytes;
};

}  // namespace

UploadStrategyMgr::UploadStrategyMgr(LMLoggerService* logger)
    : m_pLogger(logger), m_pMatchLock(std::make_unique<LMMutex>()), m_pWriteLock(std::make_unique<LMMutex>()) {}

UploadStrategyMgr::~UploadStrategyMgr() {
  BothLocks locks(m_pMatchLock.get(), m_pWriteLock.get());
  m_strategies.clear();
}

std::unique_ptr<BaseUploadStrategy> UploadStrategyMgr::CreateStrategy(int type) const {
  switch (type) {
    case BaseUploadStrategy::kHistory: return std::make_unique<HistoryUpStrategy>(m_pLogger);
    case BaseUploadStrategy::kTimeRange: return std::make_unique<TimeRangeUpStrategy>(m_pLogger);
    case BaseUploadStrategy::kKeyString: return std::make_unique<KeyStringUpStrategy>(m_pLogger);
    default: return nullptr;
  }
}

std::unique_ptr<BaseUploadStrategy> UploadStrategyMgr::CreateStrategy(const UploadStrategyRecord& record) const {
  switch (record.nType) {
    case BaseUploadStrategy::kHistory: return std::make_unique<HistoryUpStrategy>(m_pLogger, record);
    case BaseUploadStrategy::kTimeRange: return std::make_unique<TimeRangeUpStrategy>(m_pLogger, record);
    case BaseUploadStrategy::kKeyString: return std::make_unique<KeyStringUpStrategy>(m_pLogger, record);
    default: return nullptr;
  }
}

std::string UploadStrategyMgr::GetStrategyFilePath(uint32_t uin) const {
  const std::string dir = m_pLogger ? m_pLogger->GetFileSystem().GetStrategyDir() : std::string();
  return dir + DirUtil::getPathSeparator() + "UpStrategy_" + std::to_string(uin) + ".dat";
}

void UploadStrategyMgr::OnLogRecord(LogRecord& record) {
  // Most runs never add a strategy: their records pass without taking the lock.
  if (t_nInside > 0 || !m_bAnyStrategy.load(std::memory_order_acquire)) return;
  InsideGuard inside;
  LMAutoLock lock(m_pMatchLock.get());
  for (auto& strategy : m_strategies) strategy->Filter(record);
}

void UploadStrategyMgr::OnWriteRecord(LogRecord& record) {
  if (!m_bAnyStrategy.load(std::memory_order_acquire)) return;
  InsideGuard inside;
  LMAutoLock lock(m_pWriteLock.get());
  for (auto& strategy : m_strategies) strategy->Write(record);
}

void UploadStrategyMgr::AddSvrStrategy(const UploadStrategyRecord& record) {
  NOVA_LOG(LOG_DEBUG, kUploadStrategyMgrTag, "Try Add (Svr)TYPE:%d,\tSource:%d.", record.nType, record.nSource);
  std::unique_ptr<BaseUploadStrategy> strategy = CreateStrategy(record);
  if (!strategy) return;
  AddStrategy(std::move(strategy));
}

void UploadStrategyMgr::AddStrategy(std::unique_ptr<BaseUploadStrategy> strategy) {
  if (!strategy) return;
  NOVA_LOG(LOG_DEBUG, kUploadStrategyMgrTag, "Try Add TYPE:%d.", strategy->GetType());
  BothLocks locks(m_pMatchLock.get(), m_pWriteLock.get());
  bool rejected = false;
  for (auto& old : m_strategies) {
    if (old->GetState() != BaseUploadStrategy::kWorking) continue;
    if (old->GetSource() > strategy->GetSource()) {
      rejected = true;
    } else if (old->GetType() == strategy->GetType()) {
      old->SetState(BaseUploadStrategy::kFinished);
      old->StopWork();
    } else {
      old->SetState(BaseUploadStrategy::kDraining);
      NOVA_LOG(LOG_DEBUG, kUploadStrategyMgrTag, "Set Type:%d Clean", old->GetType());
    }
  }
  if (rejected) return;
  for (auto& old : m_strategies) {
    if (old->GetState() == BaseUploadStrategy::kDraining && old->GetType() == strategy->GetType()) {
      old->SetState(BaseUploadStrategy::kFinished);
      old->StopWork();
    }
  }
  BaseUploadStrategy* added = strategy.get();
  m_strategies.push_back(std::move(strategy));
  m_bAnyStrategy.store(true, std::memory_order_release);
  added->StartWork();
  SaveStrategy(added);
}

void UploadStrategyMgr::SaveStrategy(BaseUploadStrategy* strategy) {
  if (!strategy || strategy->GetSource() != kSourceServer) return;
  InsideGuard inside;
  LMAutoLock lock(m_pWriteLock.get());
  StringStream state;
  std::string type;
  PutLe(type, static_cast<uint32_t>(strategy->GetType()), 4);
  state.Write(type.data(), 4);
  strategy->Save(state);
  // Replaced whole, so a crash mid-write leaves the previous state; the file is named by the
  // account and holds its number, so it is the user's alone.
  const std::string path = GetStrategyFilePath(strategy->GetUin());
  if (ReplaceFileContents(path, state.bytes().data(), state.bytes().size(), FileAccess::kOwnerOnly) !=
      FileReplaceResult::kOk)
    NOVA_LOG(LOG_ERROR, kUploadStrategyMgrTag, "SaveStrategy cannot write %s", path.c_str());
}

bool UploadStrategyMgr::LoadStrategy(int, uint32_t uin) {
  NOVA_LOG(LOG_DEBUG, kUploadStrategyMgrTag, "Load Uin:%ul strategy.", uin);
  BothLocks locks(m_pMatchLock.get(), m_pWriteLock.get());
  const std::string path = GetStrategyFilePath(uin);
  LMFileDataStream file;
  if (!file.Open(path.c_str(), LMFileDataStream::kRead)) return false;
  uint64_t type = 0;
  if (!ReadLe(file, type, 4)) return false;
  std::unique_ptr<BaseUploadStrategy> strategy = CreateStrategy(static_cast<int>(static_cast<uint32_t>(type)));
  // An unknown kind is left on disk untouched.
  if (!strategy) return false;
  const bool loaded = strategy->Load(file);
  const int64_t now = LogNowSeconds();
  bool resume = false;
  if (!loaded) {
    NOVA_LOG(LOG_EVENT, kUploadStrategyMgrTag, "Uin:%ul strategy damaged.", uin);
  } else if (strategy->IsCompleted()) {
    NOVA_LOG(LOG_INFO, kUploadStrategyMgrTag, "Uin:%ul strategy completed.", uin);
  } else if (strategy->GetType() != BaseUploadStrategy::kHistory && strategy->GetEndTime() <= now) {
    // A history strategy sends a past period: only its done flag ends it.
    NOVA_LOG(LOG_INFO, kUploadStrategyMgrTag, "Uin:%ul strategy expire.", uin);
  } else {
    resume = true;
  }
  file.Close();
  if (resume) {
    AddStrategy(std::move(strategy));
    return true;
  }
  strategy.reset();
  DirUtil::removeFile(path);
  return false;
}

void UploadStrategyMgr::RefreshStrategy(int value, uint32_t uin) {
  NOVA_LOG(LOG_DEBUG, kUploadStrategyMgrTag, "Refresh Uin:%u strategy.", uin);
  if (uin == 0) return;
  {
    // The writer thread may be writing through these strategies meanwhile.
    BothLocks locks(m_pMatchLock.get(), m_pWriteLock.get());
    BaseUploadStrategy* kept = nullptr;
    for (auto& strategy : m_strategies) {
      const int state = strategy->GetState();
      if (state == BaseUploadStrategy::kFinished) continue;
      if (state == BaseUploadStrategy::kWorking && strategy->GetSource() == kSourceConfig) {
        kept = strategy.get();
      }
    }
    for (auto& strategy : m_strategies) {
      if (strategy->GetState() == BaseUploadStrategy::kFinished || strategy.get() == kept) continue;
      strategy->SetState(BaseUploadStrategy::kFinished);
      strategy->StopWork();
    }
    if (kept) {
      kept->ApplyLogLevel();
      kept->SetUin(uin);
    }
  }
  if (LoadStrategy(value, uin)) return;
  if (m_fnReloadConfig) m_fnReloadConfig();
  if (CurrentLogConfig()->m_bUpload && m_pLogger) m_pLogger->ApplyUploadConfig();
}

size_t UploadStrategyMgr::StrategyCount() const {
  LMAutoLock lock(m_pMatchLock.get());
  return m_strategies.size();
}

BaseUploadStrategy* UploadStrategyMgr::StrategyAt(size_t index) const {
  LMAutoLock lock(m_pMatchLock.get());
  return index < m_strategies.size() ? m_strategies[index].get() : nullptr;
}

}  // namespace NOVA
