// The scratch folder as the program's resource folder, for targets that feed configuration
// tables: the tables go into its "Config" folder, made once per process.
#pragma once

#include <sys/stat.h>

#include <string>

#include "FuzzScratch.h"
#include "platform/ProgramDir.h"

namespace lmfuzz {

// The "Config" folder under the resource folder, with its trailing "/". The resource folder is
// set on every call (other targets of a replay set their own); a process that cannot make the
// folder is stopped, since its tables would land somewhere unknown.
inline const std::string& ConfigScratchFolder() {
  static const std::string folder = [] {
    std::string path = ScratchDir() + "/Config";
    if (mkdir(path.c_str(), 0700) != 0) __builtin_trap();
    return path + "/";
  }();
  lm::SetProgramDir(ScratchDir());
  return folder;
}

}  // namespace lmfuzz
