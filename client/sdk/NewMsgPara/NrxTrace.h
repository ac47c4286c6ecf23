// Helpers every generated codec calls: the failure trace and the cut-version rule.
#pragma once

#include <cstdint>

#include "sdk/NewMsgPara/CodecResult.h"

// Logs "Halyard_NRX_TRACE... <source>:<line>" at debug level under the tag "NRX_ERROR",
// naming the codec's source and the failing step's line.
void NrxTrace(const char* source, int line);

// Logs the trace for the current line and yields the code, for `return NRX_TRACE_FAIL(..)`.
#define NRX_TRACE_FAIL(source, code) (NrxTrace((source), __LINE__), (code))

// Version 0 and versions above the current one stand for the current version; a version
// then below the base version gives -9. Inline: every structure's pack and unpack asks it.
inline int NrxCutVersion(uint32_t* version, uint32_t current, uint32_t base) {
  if (*version == 0 || *version > current) *version = current;
  return *version < base ? NRX_OLD_VERSION : NRX_OK;
}
