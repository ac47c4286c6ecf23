// Fuzz target: the batch report's state file from any bytes, read as at login. Whatever the
// file says, the batch stays within its room. The bytes are read from memory: the reading of
// the file is the same, and a file written, read and emptied for every input cost most of an
// input's time (that the load empties the file is pinned by the transaction's tests).
#include <cstdlib>
#include <memory>

#include "FuzzTarget.h"
#include "gen/sdk/AppStatus/AppStatusMsgPara.h"
#include "sdk/Transaction/OtherTransaction/BatchReportSnsTransaction.h"

LM_FUZZ_TARGET(batch_report_state) {
  if (size > (1u << 20)) return 0;
  auto batch = std::make_unique<AppStatus::CBatchReportSnsClientInfo>();
  if (NOVA::BatchReportSnsTransaction::LoadSnsText(reinterpret_cast<const char*>(data), size, *batch) != 0) return 0;
  if (batch->nOpenIDLen < 0 || batch->nOpenIDLen > 128) __builtin_trap();
  if (batch->nTSNSFLowSpecInfoNum < 0 || batch->nTSNSFLowSpecInfoNum > 100) __builtin_trap();
  for (int i = 0; i < batch->nTSNSFLowSpecInfoNum; ++i) {
    const AppStatus::TSNSFLowSpecInfo& r = batch->astSNSFLowSpecInfo[i];
    if (r.nSNSFLowReportIntNum < 0 || r.nSNSFLowReportIntNum > 16) __builtin_trap();
    if (r.nSNSFLowReportStrLen < 0 || r.nSNSFLowReportStrLen > 128) __builtin_trap();
  }
  return 0;
}
