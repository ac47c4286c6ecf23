// Time-range strategy: records strictly inside the period go to the backup file, which is sent
// when it reaches the ordered size or at every interval.
#include "sdk/Log/TimeRangeUpStrategy.h"

#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LogRecord.h"

namespace NOVA {
namespace {

constexpr const char* kTimeRangeUpStrategyTag = "NOVA::\"UpStrategy\"";
constexpr int32_t kDefaultInterval = 300;

}  // namespace

TimeRangeUpStrategy::TimeRangeUpStrategy(LMLoggerService* logger) : BaseUploadStrategy(logger) {
  InitKind(kTimeRange, "TimeRangeLog.dat");
}

TimeRangeUpStrategy::TimeRangeUpStrategy(LMLoggerService* logger, const UploadStrategyRecord& record)
    : BaseUploadStrategy(logger, record) {
  // A zero or negative span would fire the timer every frame.
  m_nInterval = record.nTimeMaxSpan > 0 ? record.nTimeMaxSpan : kDefaultInterval;
  InitKind(kTimeRange, "TimeRangeLog.dat");
}

TimeRangeUpStrategy::~TimeRangeUpStrategy() { RemoveTimer(); }

bool TimeRangeUpStrategy::Filter(LogRecord& record) {
  if (GetState() != kWorking) return false;
  if (m_llStartTime < record.m_llTime && record.m_llTime < m_llEndTime) {
    record.m_nFlags |= kFlagTimeRange;
    return true;
  }
  return false;
}

void TimeRangeUpStrategy::Write(LogRecord& record) {
  const int state = GetState();
  if (state != kWorking && state != kDraining) return;
  if (record.m_nFlags & kFlagTimeRange) WriteRecord(record);
  DoUpload();
}

void TimeRangeUpStrategy::OnTimer(uint32_t timerId, int64_t) {
  if (timerId == 0 || timerId != m_uTimerId) return;
  m_bUploadRequested = true;
}

void TimeRangeUpStrategy::StartWork() {
  ApplyLogLevel();
  RemoveTimer();
  m_uTimerId = LMRunLoop::GetInstance()->AddTimer(static_cast<uint32_t>(m_nInterval) * 1000u, true, this);
  NOVA_LOG(LOG_DEBUG, kTimeRangeUpStrategyTag, "StartWork with FileMaxSize:%u;\tEndTimeStamp:%ld;\tTimeInterval:%u",
           m_uMaxFileSize, static_cast<long>(m_llEndTime), static_cast<unsigned>(m_nInterval));
}

void TimeRangeUpStrategy::StopWork() {
  NOVA_LOG(LOG_DEBUG, kTimeRangeUpStrategyTag, "StopWork with FileMaxSize:%u;\tEndTimeStamp:%ld;\tTimeInterval:%u",
           m_uMaxFileSize, static_cast<long>(m_llEndTime), static_cast<unsigned>(m_nInterval));
  if (m_pLogger) m_pLogger->RefreshLevels();
  RemoveTimer();
  CloseBackup();
}

void TimeRangeUpStrategy::RemoveTimer() { LMRunLoop::DropTimer(m_uTimerId); }

}  // namespace NOVA
