// Batched platform reports.
#pragma once

namespace AppStatus {
struct CBatchReportSnsClientInfo;
}

namespace NOVA {

class IBatchReportSnsTransaction {
public:
  virtual int BatchReportSns(const AppStatus::CBatchReportSnsClientInfo& record) = 0;
  // Sends the held records when batching is on, at least one is held and the report address
  // is known.
  virtual void Flush() = 0;
  // The login has ended well: sends the pending report when one is due.
  virtual void AfterLogin() = 0;
  // At logout: keeps the collected records for the next login.
  virtual void AfterLogOut() = 0;
  // A new directory-server list is in use: its batch settings apply from now on.
  virtual void RefreshConfig() = 0;

protected:
  ~IBatchReportSnsTransaction() = default;
};

}  // namespace NOVA
