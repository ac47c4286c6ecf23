// The logging entry of the whole program. Every log call passes (level, source file, line,
// module tag, printf format, arguments) to the one logger, NOVA::LMLoggerService, which
// decides whether the record passes and does nothing when it does not.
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

// Game-side entry: the logger's interface `Log`, compared with the "Level" threshold;
// skipped when the logger is gone.
void LogGame(int level, const char* file, int line, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));

// SDK-side entry: `LMLoggerService::LogFormat`, compared with the "NOVALevel" threshold.
void LogSdk(int level, const char* file, int line, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));

}  // namespace NOVA

#define LM_LOG(level, tag, ...) ::NOVA::LogGame((level), __FILE__, __LINE__, (tag), __VA_ARGS__)
#define NOVA_LOG(level, tag, ...) ::NOVA::LogSdk((level), __FILE__, __LINE__, (tag), __VA_ARGS__)
