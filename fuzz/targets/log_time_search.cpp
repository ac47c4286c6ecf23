// Fuzz target: reading a log file by time takes any file content (a damaged or foreign file in
// the log folder); the minute search ends inside the file and a read never passes its buffer.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "platform/ProgramDir.h"
#include "sdk/Log/LoggerFileSystem.h"

namespace {

// 2024-01-05 09:00:00 in local time, whatever the zone.
int64_t NineOClock() {
  struct tm t = {};
  t.tm_year = 124;
  t.tm_mon = 0;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&t));
}

const std::string& ScratchDir() {
  static const std::string dir = [] {
    const std::string d = lmfuzz::ScratchDir() + "/log";
    ::mkdir(d.c_str(), 0700);
    return d;
  }();
  return dir;
}

}  // namespace

LM_FUZZ_TARGET(log_time_search) {
  if (size > (1u << 20)) return 0;  // hour files of the size the generated tests use
  const std::string previous = lm::ProgramDir();
  lm::SetProgramDir(ScratchDir());
  NOVA::LoggerFileSystem fs;
  fs.SetGameId(7);
  const int64_t nine = NineOClock();
  const std::string logDir = fs.GetLogDir();
  ::mkdir(logDir.c_str(), 0755);
  const std::string path = fs.GetLogFileName(nine, logDir);
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  for (int minute : {0, 7, 30, 59}) {
    const int64_t at = fs.FindMinuteOffset(nine + minute * 60);
    if (at < -1 || at > static_cast<int64_t>(size)) __builtin_trap();
  }
  std::vector<char> buffer(size + 8, '\x5a');
  const uint32_t got = fs.ReadLogFile(nine + 300, nine + 1500, buffer.data(), static_cast<uint32_t>(size));
  if (got > size) __builtin_trap();
  for (size_t i = size; i < buffer.size(); ++i)
    if (buffer[i] != '\x5a') __builtin_trap();
  std::remove(path.c_str());
  lm::SetProgramDir(previous == lm::ExecutableDir() ? std::string() : previous);
  return 0;
}
