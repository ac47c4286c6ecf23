// NOVA::BatchReportSnsTransaction: collects the game's statistics records and sends them to
// the directory server in batches (message 14798) — when a batch is full, on the flush timer,
// on an interruption, when new server lists arrive, and at the next login for what the last
// logout kept in the state file. Only accounts whose number modulo the configured modulus
// equals the configured remainder report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sdk/NOVASingleton.h"
#include "sdk/RunLoopObserver.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/BatchReportSnsTransaction.h"

namespace AppStatus {
struct TSNSFLowSpecInfo;
}

namespace NOVA {

class BatchReportSnsTransaction : public IBatchReportSnsTransaction,
                                  public IBaseTransaction,
                                  public IRunLoopObserver,
                                  public NOVASingleton<BatchReportSnsTransaction> {
public:
  static constexpr uint16_t kMsgId = 14798;
  static constexpr int kMaxRecords = 100;
  static constexpr const char* kStateFile = "BatchReportSns.ini";

  BatchReportSnsTransaction();
  ~BatchReportSnsTransaction() override;

  // Adds one record; a full batch is sent. 0, or the send's result when the batch was sent.
  // A batch whose send failed keeps its records; a record that finds it still full after
  // another failed send is refused with that send's code.
  int BatchReportSns(const AppStatus::TSNSFLowSpecInfo& record);
  // Adds every record the message carries (at most 100) in order; stops at the first refusal.
  int BatchReportSns(const AppStatus::CBatchReportSnsClientInfo& records) override;
  void Flush() override;
  void AfterLogin() override;
  void AfterLogOut() override;
  void RefreshConfig() override;
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  static bool IsNeedReport(uint32_t uin);
  // The state file at path, replaced whole; 123080013 when it cannot be written.
  static int SaveSnsFile(const std::string& path, const AppStatus::CBatchReportSnsClientInfo& batch);
  // Reads the state file at path into batch and empties the file; 123080013 when it cannot
  // be read. Counts and lengths beyond the batch's room are cut to it.
  static int LoadSnsFile(const std::string& path, AppStatus::CBatchReportSnsClientInfo& batch);
  // The same reading of a state file's bytes held in memory (nothing is emptied); 123080013
  // when there are none.
  static int LoadSnsText(const char* data, size_t size, AppStatus::CBatchReportSnsClientInfo& batch);
  // Sends without waiting for an answer.
  static int SendSnsToSvr(AppStatus::CBatchReportSnsClientInfo& batch);

  bool NeedReport() const { return m_bNeedReport; }
  int MaxCatch() const { return m_nMaxCatch; }
  const AppStatus::CBatchReportSnsClientInfo& Batch() const { return *m_pBatch; }
  const std::string& StatePath() const { return m_strStatePath; }
  uint32_t FlushTimerId() const { return m_unFlushTimerId; }

private:
  void Init();
  void RefreshTimer();
  void StopTimer();
  // Sends the current batch when it has records and the state path is set; the records go
  // only when the send succeeded.
  int SendHeld();

  std::unique_ptr<AppStatus::CBatchReportSnsClientInfo> m_pBatch;
  std::string m_strStatePath;
  bool m_bNeedReport = false;
  int m_nMaxCatch = kMaxRecords;
  uint32_t m_unFlushTimerId = 0;
};

}  // namespace NOVA
