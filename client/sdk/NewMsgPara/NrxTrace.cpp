// The codec failure trace.
#include "sdk/NewMsgPara/NrxTrace.h"

#include "sdk/Log/LMLog.h"

void NrxTrace(const char* source, int line) {
  NOVA::LogSdk(NOVA::LOG_DEBUG, source, line, "NRX_ERROR", "Halyard_NRX_TRACE... %s:%d\n", source, line);
}
