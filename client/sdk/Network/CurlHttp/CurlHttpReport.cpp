// The HTTP exchange report every web transaction sends to the monitor.
#include <string>

#include "sdk/Network/CurlHttp/CurlHttpRequest.h"
#include "sdk/Transaction/Interface/MonitorTransaction.h"
#include "sdk/Transaction/TransactionProvider.h"

namespace NOVA {

namespace {

constexpr int kAbnormalEventType = 8000;
constexpr int kExchangeEventId = 80003;
constexpr int kNoResponse = 123070037;

}  // namespace

std::string CurlHttpResponse::ExchangeReportText() const {
  const CurlHttpRequest& r = m_request;
  return "URL=" + r.strUrl + "&IP=" + m_strServerIp + "&Error=" + m_strErrorMsg +
         "&SendTime=" + std::to_string(r.llQueuedTime) + "&HandleTime=" + std::to_string(r.llStartTime) +
         "&RecvTime=" + std::to_string(r.llFinishTime) + "&DeltaT=" + std::to_string(r.llStartTime - r.llQueuedTime);
}

void CurlHttpResponse::ReportToMonitor() const {
  if (IMonitorTransaction* monitor = Transactions().Monitor()) {
    monitor->ReportMonitor(kAbnormalEventType, kExchangeEventId, 0, 0, m_nCurlCode, "", ExchangeReportText(), "");
  }
}

void ReportMissingHttpResponse(const char* text) {
  if (IMonitorTransaction* monitor = Transactions().Monitor()) {
    monitor->ReportMonitor(kAbnormalEventType, kExchangeEventId, 0, 0, kNoResponse, "", text, "");
  }
}

}  // namespace NOVA
