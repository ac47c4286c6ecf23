// Batched platform reports.
#pragma once

namespace AppStatus {
class CBatchReportSnsClientInfo;
}

namespace NOVA {

class IBatchReportSnsTransaction {
public:
  virtual int BatchReportSns(const AppStatus::CBatchReportSnsClientInfo& record) = 0;
  // Sends the held records when batching is on, at least one is held and the report address
  // is known.
  virtual void Flush() = 0;

protected:
  ~IBatchReportSnsTransaction() = default;
};

}  // namespace NOVA
