// Log-upload strategy that collects the records written during a period and sends them when
// enough was collected or its interval passed.
#pragma once

#include <cstdint>

#include "sdk/Log/BaseUploadStrategy.h"
#include "sdk/RunLoopObserver.h"

namespace NOVA {

class TimeRangeUpStrategy : public BaseUploadStrategy, public IRunLoopObserver {
public:
  explicit TimeRangeUpStrategy(LMLoggerService* logger);
  TimeRangeUpStrategy(LMLoggerService* logger, const UploadStrategyRecord& record);
  ~TimeRangeUpStrategy() override;

  bool Filter(LogRecord& record) override;
  void Write(LogRecord& record) override;
  void StartWork() override;
  void StopWork() override;

  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  int32_t GetInterval() const { return m_nInterval; }
  uint32_t GetTimerId() const { return m_uTimerId; }

private:
  void RemoveTimer();

  int32_t m_nInterval = 300;  // seconds between forced uploads
  uint32_t m_uTimerId = 0;
};

}  // namespace NOVA
