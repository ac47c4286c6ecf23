// Engine log lines. The engine knows no program logger: the application installs a sink;
// without one the lines go to standard error.
#pragma once

namespace cocos2d {

typedef void (*CCLogSink)(const char* line);

// printf-style; the line is cut at 4095 bytes.
void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink; nullptr restores standard error. Returns the previous sink.
CCLogSink CCSetLogSink(CCLogSink sink);

}  // namespace cocos2d

#define CCLOG(...) cocos2d::CCLog(__VA_ARGS__)
#define CCLOGERROR(...) cocos2d::CCLog(__VA_ARGS__)
#define CCLOGWARN(...) cocos2d::CCLog(__VA_ARGS__)
