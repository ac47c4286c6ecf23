// Where the stand-ins of closed libraries report what those libraries would print (refused
// files, missing animations). Standard error unless the program installs a sink; any thread.
#pragma once

#include <functional>
#include <string>

namespace lm {

using StandInLogSink = std::function<void(const std::string& line)>;

// nullptr restores standard error. The sink is called under a lock, one line at a time.
void SetStandInLogSink(StandInLogSink sink);

// printf-style; the line is cut at 1023 bytes.
void StandInLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace lm
