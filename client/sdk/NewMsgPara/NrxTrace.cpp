// The codec failure trace and the cut-version rule.
#include "sdk/NewMsgPara/NrxTrace.h"

#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/CodecResult.h"

void NrxTrace(const char* source, int line) {
  NOVA::LogSdk(NOVA::LOG_DEBUG, source, line, "NRX_ERROR", "Halyard_NRX_TRACE... %s:%d\n", source,
               line);
}

int NrxCutVersion(uint32_t* version, uint32_t current, uint32_t base) {
  if (*version == 0 || *version > current) *version = current;
  return *version < base ? NRX_OLD_VERSION : NRX_OK;
}
