// Key-string strategy: a record holding the key is a hit; the records of the front window
// before it (kept in a bounded buffer) and of the tail window after it are written with it.
#include "sdk/Log/KeyStringUpStrategy.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "sdk/LittleEndian.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LogRecord.h"

namespace NOVA {
namespace {

constexpr const char* kKeyStringUpStrategyTag = "NOVA::\"UpStrategy\"";

bool LineContains(const LogRecord& record, const std::string& key) {
  if (!record.m_pLine || record.m_nLength <= 0) return false;
  const char* line = record.m_pLine.get();
  const size_t len = ::strnlen(line, static_cast<size_t>(record.m_nLength));
  return std::search(line, line + len, key.begin(), key.end()) != line + len;
}

}  // namespace

KeyStringUpStrategy::KeyStringUpStrategy(LMLoggerService* logger)
    : BaseUploadStrategy(logger), m_pMutex(std::make_unique<LMMutex>()) {
  InitKind(kKeyString, "KeyStringLog.dat");
}

KeyStringUpStrategy::KeyStringUpStrategy(LMLoggerService* logger, const UploadStrategyRecord& record)
    : BaseUploadStrategy(logger, record),
      m_pMutex(std::make_unique<LMMutex>()),
      m_llFrontSeconds(record.nFrontSeconds),
      m_llTailSeconds(record.nTailSeconds),
      m_nUploadTimes(record.nUploadTimes) {
  // An empty key would be found in every record.
  if (!record.strKeyString.empty()) m_strKey = record.strKeyString;
  InitKind(kKeyString, "KeyStringLog.dat");
}

KeyStringUpStrategy::~KeyStringUpStrategy() = default;

bool KeyStringUpStrategy::Filter(LogRecord& record) {
  if (GetState() != kWorking) return false;
  if (!(m_llStartTime < record.m_llTime && record.m_llTime < m_llEndTime)) return false;
  if (LineContains(record, m_strKey)) {
    record.m_nFlags |= kFlagKeyHit;
    m_nHitState = kAfterHit;
    m_llLastHitTime = record.m_llTime;
    return true;
  }
  if (m_nHitState == kAfterHit) {
    if (record.m_llTime > m_llLastHitTime + m_llTailSeconds)
      m_nHitState = kIdle;
    else
      record.m_nFlags |= kFlagKeyContext;
    return false;
  }
  auto copy = std::make_unique<LogRecord>();
  copy->CopyFrom(record);
  m_buffer.Push(std::move(copy));
  TrimBuffered();
  return false;
}

void KeyStringUpStrategy::TrimBuffered() {
  const int32_t capacity = CurrentLogConfig()->m_nCacheCapacity;
  const int32_t bytes = m_buffer.Bytes();
  if (capacity <= 0 || bytes < capacity) return;
  m_buffer.Drop(bytes - capacity / 2);
}

void KeyStringUpStrategy::FlushBuffered(int64_t hitTime, bool discard) {
  LMAutoLock lock(m_pMutex.get());
  std::vector<std::unique_ptr<LogRecord>> taken;
  m_buffer.SwapAndDrain(
      [&](std::unique_ptr<LogRecord> r) {
        if (r) taken.push_back(std::move(r));
      },
      true);
  // Records from several logging threads may interleave; the context goes out in time order.
  std::stable_sort(taken.begin(), taken.end(),
                   [](const std::unique_ptr<LogRecord>& a, const std::unique_ptr<LogRecord>& b) {
                     return a->m_llTime < b->m_llTime;
                   });
  for (auto& r : taken) {
    if (r->m_llTime >= hitTime - m_llFrontSeconds && r->m_llTime <= hitTime) {
      WriteRecord(*r);
    } else if (!discard && r->m_llTime > hitTime) {
      // Buffered after the hit by another thread: it may be the front of the next hit.
      m_buffer.Push(std::move(r));
    }
    // Older records are outside every later window too: dropped.
  }
}

void KeyStringUpStrategy::Write(LogRecord& record) {
  const int state = GetState();
  if (state != kWorking && state != kDraining) return;
  if (record.m_nFlags & kFlagKeyHit) {
    FlushBuffered(record.m_llTime, false);
    m_bWritingContext = true;
    WriteRecord(record);
  } else if (record.m_nFlags & kFlagKeyContext) {
    m_bWritingContext = true;
    WriteRecord(record);
  } else if (m_bWritingContext) {
    // The tail after a hit is complete.
    m_bWritingContext = false;
    m_bUploadRequested = true;
  }
  if (m_nUploadTimes > 0) {
    if (DoUpload()) --m_nUploadTimes;
    if (m_nUploadTimes > 0) return;
  }
  SetState(kDraining);
}

void KeyStringUpStrategy::Save(LMDataStream& stream) {
  std::string block(m_strKey);
  block.push_back('\0');
  PutLe(block, static_cast<uint64_t>(m_llFrontSeconds), 8);
  PutLe(block, static_cast<uint64_t>(m_llTailSeconds), 8);
  PutLe(block, static_cast<uint32_t>(m_nUploadTimes), 4);
  stream.Write(block.data(), static_cast<uint32_t>(block.size()));
  BaseUploadStrategy::Save(stream);
}

bool KeyStringUpStrategy::Load(LMDataStream& stream) {
  // The key text up to its zero byte, bounded so a damaged file cannot grow it without end.
  constexpr size_t kMaxKey = 4096;
  std::string key;
  for (;;) {
    char c = 0;
    if (stream.Read(&c, 1) != 1) return false;
    if (c == '\0') break;
    if (key.size() >= kMaxKey) return false;
    key.push_back(c);
  }
  uint64_t front, tail, times;
  if (!ReadLe(stream, front, 8) || !ReadLe(stream, tail, 8) || !ReadLe(stream, times, 4)) return false;
  m_strKey = key.empty() ? std::string("None") : key;
  m_llFrontSeconds = static_cast<int64_t>(front);
  m_llTailSeconds = static_cast<int64_t>(tail);
  m_nUploadTimes = static_cast<int32_t>(static_cast<uint32_t>(times));
  return BaseUploadStrategy::Load(stream);
}

void KeyStringUpStrategy::StartWork() {
  ApplyLogLevel();
  NOVA_LOG(LOG_DEBUG, kKeyStringUpStrategyTag, "StartWork with FileMaxSize:%u;\tEndTimeStamp:%ld;\tKey:%s",
           m_uMaxFileSize, static_cast<long>(m_llEndTime), m_strKey.c_str());
}

void KeyStringUpStrategy::StopWork() {
  NOVA_LOG(LOG_DEBUG, kKeyStringUpStrategyTag, "StopWork with FileMaxSize:%u;\tEndTimeStamp:%ld;\tKey:%s",
           m_uMaxFileSize, static_cast<long>(m_llEndTime), m_strKey.c_str());
  FlushBuffered(m_llLastHitTime, true);
  if (m_pLogger) m_pLogger->RefreshLevels();
  CloseBackup();
}

}  // namespace NOVA
