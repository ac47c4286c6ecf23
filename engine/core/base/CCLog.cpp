// Engine log lines, written to the installed sink or to standard error.
#include "engine/core/base/CCLog.h"

#include <cstdarg>
#include <cstdio>

namespace cocos2d {

namespace {
CCLogSink g_sink = nullptr;
}

void CCLog(const char* format, ...) {
  char line[4096];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  if (g_sink) {
    g_sink(line);
    return;
  }
  fprintf(stderr, "cocos2d: %s\n", line);
}

CCLogSink CCSetLogSink(CCLogSink sink) {
  CCLogSink previous = g_sink;
  g_sink = sink;
  return previous;
}

}  // namespace cocos2d
