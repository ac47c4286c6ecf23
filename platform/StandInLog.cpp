/*
 * Formats a message into a fixed buffer and passes it to the installed sink, or to stderr when
 * none is set.
 */
#include "platform/StandInLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace lm {
namespace {

std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

StandInLogSink& Sink() {
  static StandInLogSink sink;
  return sink;
}

}  // namespace

void SetStandInLogSink(StandInLogSink sink) {
  std::lock_guard<std::mutex> lock(SinkMutex());
  Sink() = std::move(sink);
}

void StandInLog(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(SinkMutex());
  if (Sink()) {
    // The mutex is held here and is not recursive, so a sink must not log or replace the sink
    // itself.
    Sink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line);
  }
}

}  // namespace lm
