// The scratch folder as the program's resource folder, for targets that feed configuration
// tables: the tables go into its "Config" folder, made once per process.
#pragma once

#include <sys/stat.h>

#include <cerrno>

#include <initializer_list>
#include <string>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"  // the manager's tables are deleted here
#include "ConfigTables/ConfigTablesContext.h"
#include "FuzzScratch.h"
#include "platform/ProgramDir.h"
#ifdef LM_LIBFUZZER
#include "sdk/Log/LMLoggerService.h"
#endif

namespace lmfuzz {

// Under libFuzzer the logger is turned off. It keeps the process's latest lines, some 10 KiB by
// bytes, so a run that logs ends with more or fewer allocations than it began with; libFuzzer
// follows every such run with its leak pass (the input again, then a scan of the whole heap),
// where two thirds of a table target's time went. The tables' log lines are not what these
// targets check, and the corpus replay test still runs them with the logger on.
inline void QuietLoggerUnderLibFuzzer() {
#ifdef LM_LIBFUZZER
  NOVA::LMLoggerService::GetInstance()->SetLevels(0, 0);
#endif
}

// The "Config" folder under the resource folder, with its trailing "/". The resource folder is
// set on every call (other targets of a replay set their own); a process that cannot make the
// folder is stopped, since its tables would land somewhere unknown.
inline const std::string& ConfigScratchFolder() {
  static const std::string folder = [] {
    QuietLoggerUnderLibFuzzer();
    std::string path = ScratchDir() + "/Config";
    if (mkdir(path.c_str(), 0700) != 0) ScratchFailed("mkdir", path);
    return path + "/";
  }();
  lm::SetProgramDir(ScratchDir());
  return folder;
}

// Writes the input as each named table ("<name>.ini") of the configuration folder. Under
// libFuzzer, where one process runs one target, the first table's file holds the bytes and
// the others are links to it, made on the first call: one write an input, whatever the number
// of tables. A corpus replay runs many targets that write these names their own way, so there
// every table is written.
inline void WriteTables(std::initializer_list<const char*> tables, const uint8_t* data, size_t size) {
  const std::string& folder = ConfigScratchFolder();
  const std::string first = folder + *tables.begin() + ".ini";
  WriteInput(first, data, size);
#ifdef LM_LIBFUZZER
  static const bool linked = [&] {
    for (auto table = tables.begin() + 1; table != tables.end(); ++table) {
      const std::string path = folder + *table + ".ini";
      if (unlink(path.c_str()) != 0 && errno != ENOENT) ScratchFailed("unlink", path);
      if (link(first.c_str(), path.c_str()) != 0) ScratchFailed("link", path);
    }
    return true;
  }();
  (void)linked;
#else
  for (auto table = tables.begin() + 1; table != tables.end(); ++table)
    WriteInput(folder + *table + ".ini", data, size);
#endif
}

// Drops every table read so far; the next request makes the manager again and reads its file.
// A run that ends with its tables and the stores it filled gone leaves the heap as it found
// it, and libFuzzer, which runs an input a second time to look for a leak whenever the run
// ended with more allocations than it began with, runs it once.
inline void ForgetConfigTables() { ConfigTablesSlot<ConfigManager>::Destroy(); }

// The "bincfg" folder of binary record tables under the resource folder, with its trailing
// "/"; made once per process (any target of a replay may make it first).
inline const std::string& RecordTableScratchFolder() {
  static const std::string folder = [] {
    std::string path = ScratchDir() + "/bincfg";
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) ScratchFailed("mkdir", path);
    return path + "/";
  }();
  (void)ConfigScratchFolder();  // sets the resource folder
  return folder;
}

}  // namespace lmfuzz
