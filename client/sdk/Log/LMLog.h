// The logging entry of the whole program. Every log call passes (level, source file, line,
// module tag, printf format, arguments) to the one logger, NOVA::LMLoggerService. The pass rule
// is asked first: a record that does not pass evaluates none of its arguments and formats
// nothing, so a debug record on a hot path costs one call while debug is off.
//   LM_LOG(NOVA::LOG_ERROR, "GAME", "card code %d refused", code);   // game side: "Level"
//   NOVA_LOG(NOVA::LOG_DEBUG, "NOVA::PACKET_LOG", "head %u", len);   // SDK side: "NOVALevel"
// Never pass a secret (token, key, password, session string) or personal data as an argument.
#pragma once

namespace NOVA {

// Record levels; configuration names "off", "error", "event", "info", "debug", "max".
enum LogLevel : int {
  LOG_OFF = 0,
  LOG_ERROR = 1,
  LOG_EVENT = 2,
  LOG_INFO = 3,
  LOG_DEBUG = 4,
  LOG_MAX = 5,
};

// Whether a record of that level and tag would pass the game side's ("Level") or the SDK side's
// ("NOVALevel") threshold; false when the logger is gone.
bool GameLogPasses(int level, const char* tag);
bool SdkLogPasses(int level, const char* tag);

// Game-side entry: the logger's interface `Log`, compared with the "Level" threshold;
// skipped when the logger is gone.
void LogGame(int level, const char* file, int line, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));

// SDK-side entry: `LMLoggerService::LogFormat`, compared with the "NOVALevel" threshold.
void LogSdk(int level, const char* file, int line, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));

}  // namespace NOVA

// Expressions, so that they stand wherever a call did (`if (x) LM_LOG(...); else ...`).
#define LM_LOG(level, tag, ...) \
  (::NOVA::GameLogPasses((level), (tag)) ? ::NOVA::LogGame((level), __FILE__, __LINE__, (tag), __VA_ARGS__) : (void)0)
#define NOVA_LOG(level, tag, ...) \
  (::NOVA::SdkLogPasses((level), (tag)) ? ::NOVA::LogSdk((level), __FILE__, __LINE__, (tag), __VA_ARGS__) : (void)0)
