// NOVA::CMonitorTransaction: the SDK's quality monitor. Times the operations other parts start
// and end, samples them per event type, keeps the records in a queue mirrored in a small state
// file, and sends them in zlib-compressed batches (message 23801) to the report server.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "sdk/NOVASingleton.h"
#include "sdk/RunLoopObserver.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/MonitorTransaction.h"

namespace NOVA {

enum EMonitorResult : int {
  MONITOR_ALREADY_RUNNING = 123070031,
  MONITOR_NOT_RUNNING = 123070032,
  MONITOR_STATE_OPEN_FAILED = 123080013,
  MONITOR_OVER_TIME = 123100010,
  MONITOR_STATE_INCONSISTENT = 123100012,
};

class CMonitorTransaction : public NOVASingleton<CMonitorTransaction>,
                            public IMonitorTransaction,
                            public IBaseTransaction,
                            public IRunLoopObserver {
public:
  static constexpr uint16_t kReportMsgId = 23801;
  static constexpr int kBackgroundType = 7000;  // never timed
  static constexpr int kDefaultTimeoutMs = 120000;
  static constexpr int kBatchTextMax = 30720;
  static constexpr int kSendTimeoutMs = 8000;
  static constexpr int kMaxFailuresForResend = 10;
  // Records kept in memory at most; past it new records are dropped (a report server that
  // never answers must not grow the process).
  static constexpr size_t kMaxQueuedRecords = 2000;
  void SetQueueLimit(size_t records) { m_queueLimit = records; }

  // Loads the state file (deleted when inconsistent) and starts the report timer.
  CMonitorTransaction();
  ~CMonitorTransaction() override;

  int StartMonitor(int eventType, int eventId, const std::string& extra, int timeoutMs) override;
  int EndMonitor(int eventType, int eventId, int result, const std::string& text2, const std::string& text3,
                 uint32_t* costOut) override;
  // value is not recorded: the record has no field for it.
  int ReportMonitor(int eventType, int eventId, uint64_t costMs, int value, int result, const std::string& text1,
                    const std::string& text2, const std::string& text3) override;

  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // Sends the front of the queue as one batch; 0 or the send error.
  int SendReport();

  // State, for the SDK and its tests.
  const std::deque<std::string>& Queue() const { return m_queue; }
  bool IsReportInFlight() const { return m_bReportNow; }
  int GetRecordCount() const { return m_nRecordCount; }
  int GetFailureCount() const { return m_nFailureCount; }
  std::string StateFilePath() const;
  uint32_t GetReportTimerId() const { return m_unTimerId; }
  size_t RunningEventCount() const { return m_running.size(); }

private:
  struct Running {
    uint64_t startMs = 0;
    std::string extra;
    int32_t timeoutMs = 0;
  };

  // 0 not recorded, 1 recorded, 2 recorded and sent at once.
  int SampleKind(int eventType, bool success);
  std::string FormatRecord(int eventType, int eventId, uint64_t costMs, int result, const std::string& text1,
                           const std::string& text2, const std::string& text3) const;
  // Appends the records to the state file; true when the file was full.
  bool SaveReportFile(const std::deque<std::string>& records);
  int LoadReportFile(bool atFront);
  void DeleteStateFile();

  std::deque<std::string> m_queue;  // at most m_queueLimit records
  size_t m_queueLimit = kMaxQueuedRecords;
  std::map<std::pair<int, int>, Running> m_running;
  uint32_t m_unTimerId = 0;
  bool m_bReportNow = false;
  std::string m_strFileName;
  int m_nRecordCount = 0;
  int m_nFailureCount = 0;
  bool m_bNetworkTypeTaken = false;
  std::minstd_rand m_random;
};

}  // namespace NOVA
