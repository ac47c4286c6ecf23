// The two logging entries behind LM_LOG and NOVA_LOG.
#include "sdk/Log/LMLog.h"

#include <cstdarg>

#include "sdk/Log/LMLoggerService.h"

namespace NOVA {

// A level above the threshold can still pass: with the threshold at 3, a level 4 record gets
// through when output is forced or its tag names an enabled module.
bool GameLogPasses(int level, const char* tag) {
  LMLoggerService* logger = LMLoggerService::GetInstance();
  return logger != nullptr && logger->IsLogEnabled(level, tag);
}

bool SdkLogPasses(int level, const char* tag) {
  LMLoggerService* logger = LMLoggerService::GetInstance();
  return logger != nullptr && logger->IsSdkLogEnabled(level, tag);
}

void LogGame(int level, const char* file, int line, const char* tag, const char* fmt, ...) {
  LMLoggerService* logger = LMLoggerService::GetInstance();
  // Returning before va_start leaves no va_end owed.
  if (!logger) return;
  va_list args;
  va_start(args, fmt);
  logger->VLog(level, file, line, tag, fmt, args);
  va_end(args);
}

void LogSdk(int level, const char* file, int line, const char* tag, const char* fmt, ...) {
  LMLoggerService* logger = LMLoggerService::GetInstance();
  if (!logger) return;
  va_list args;
  va_start(args, fmt);
  // The pass rule is applied again inside, against the SDK threshold, so a direct call that
  // bypasses NOVA_LOG is filtered too.
  logger->VLogFormat(level, file, line, tag, fmt, args);
  va_end(args);
}

}  // namespace NOVA
