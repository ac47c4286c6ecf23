// Log-upload strategy that sends the logs of a past period once: whole log files of the
// period's days, or the period's text up to the ordered size.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "sdk/Log/BaseUploadStrategy.h"
#include "sdk/RunLoopObserver.h"

namespace NOVA {

class HistoryUpStrategy : public BaseUploadStrategy, public IRunLoopObserver {
public:
  static constexpr uint64_t kBatchBytes = 20971520;  // whole log files per archive, about 20 MiB

  explicit HistoryUpStrategy(LMLoggerService* logger);
  HistoryUpStrategy(LMLoggerService* logger, const UploadStrategyRecord& record);
  ~HistoryUpStrategy() override;

  bool Filter(LogRecord& record) override;
  void Write(LogRecord& record) override;
  void Save(LMDataStream& stream) override;
  bool Load(LMDataStream& stream) override;
  void StartWork() override;
  void StopWork() override;
  bool IsCompleted() const override { return m_bDone.load(); }

  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  bool IsDone() const { return m_bDone.load(); }
  const std::string& GetArchivePath() const { return m_strArchivePath; }
  uint32_t GetTimerId() const { return m_uTimerId; }

private:
  void PackAllLogFiles();
  void PackLogText();
  void RemoveTimer();

  int32_t m_nRetryInterval = 60;  // seconds between tries of the text archive's upload
  uint32_t m_uTimerId = 0;
  std::atomic<bool> m_bDone{false};  // saved by the writer thread after each upload
  std::string m_strArchivePath;
};

}  // namespace NOVA
