// Fuzz target: the batch report's state file from any bytes, loaded as at login. Whatever the
// file says, the batch stays within its room and the file is emptied once loaded.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "gen/sdk/AppStatus/AppStatusMsgPara.h"
#include "sdk/Transaction/OtherTransaction/BatchReportSnsTransaction.h"

LM_FUZZ_TARGET(batch_report_state) {
  if (size > (1u << 20)) return 0;
  static const std::string path = lmfuzz::ScratchDir() + "/BatchReportSns.ini";
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) abort();
  std::fclose(out);
  auto batch = std::make_unique<AppStatus::CBatchReportSnsClientInfo>();
  if (NOVA::BatchReportSnsTransaction::LoadSnsFile(path, *batch) != 0) return 0;
  if (batch->nOpenIDLen < 0 || batch->nOpenIDLen > 128) __builtin_trap();
  if (batch->nTSNSFLowSpecInfoNum < 0 || batch->nTSNSFLowSpecInfoNum > 100) __builtin_trap();
  for (int i = 0; i < batch->nTSNSFLowSpecInfoNum; ++i) {
    const AppStatus::TSNSFLowSpecInfo& r = batch->astSNSFLowSpecInfo[i];
    if (r.nSNSFLowReportIntNum < 0 || r.nSNSFLowReportIntNum > 16) __builtin_trap();
    if (r.nSNSFLowReportStrLen < 0 || r.nSNSFLowReportStrLen > 128) __builtin_trap();
  }
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) abort();
  const bool emptied = std::fgetc(in) == EOF;
  std::fclose(in);
  if (!emptied) __builtin_trap();
  return 0;
}
