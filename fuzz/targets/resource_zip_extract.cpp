// Fuzz target: any bytes unpacked as a resource package (the packages come from the network)
// into the dynamic resource folders of a fresh program folder two levels down this target's
// scratch folder. Nothing may appear outside the two dynamic folders, and no link inside them.
#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "ResMgr/DynamicResourceMgr.h"
#include "ResMgr/ZipDepress.h"
#include "engine/core/platform/CCFileUtilsWin32.h"
#include "platform/ProgramDir.h"

namespace {

namespace fs = std::filesystem;

std::string ResourceZipScratch() { return lmfuzz::ScratchDir() + "/resource_zip_extract"; }

// Traps on anything below the run folder but the input and the dynamic folders' trees.
void ResourceZipCheckNothingOutside(const std::string& run) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(run, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string rel = fs::relative(it->path(), run).string();
    const bool inside = rel.compare(0, 26, "program/DyResource/Normal/") == 0 ||
                        rel.compare(0, 30, "program/DyResource/Timeliness/") == 0;
    if (rel != "in.zip" && rel != "program" && rel != "program/DyResource" && rel != "program/DyResource/Normal" &&
        rel != "program/DyResource/Timeliness" && !inside)
      __builtin_trap();
    if (it->is_symlink()) __builtin_trap();
  }
  if (ec) __builtin_trap();
}

}  // namespace

LM_FUZZ_TARGET(resource_zip_extract) {
  if (size > (1u << 20)) return 0;
  const std::string run = ResourceZipScratch() + "/run";
  const std::string program = run + "/program/";
  std::error_code ec;
  fs::remove_all(run, ec);
  if (!fs::create_directories(program + "DyResource/Normal", ec) ||
      !fs::create_directories(program + "DyResource/Timeliness", ec))
    __builtin_trap();
  lmfuzz::WriteInput(run + "/in.zip", data, size);
  lm::SetProgramDir(program);
  // The engine records into the fresh folders' maps and stores them there.
  auto* utils = dynamic_cast<cocos2d::CCFileUtilsWin32*>(cocos2d::CCFileUtils::sharedFileUtils());
  if (!utils) __builtin_trap();
  utils->setDynamicResourcePathNormal(CDynamicResourceMgr::getPatchPath(E_RES_PATCH_NORMAL));
  utils->setDynamicResourcePathTimeliness(CDynamicResourceMgr::getPatchPath(E_RES_PATCH_TIMELINESS));
  ZipDepress(run + "/in.zip", 1, 0, 0);
  lm::SetProgramDir("");
  ResourceZipCheckNothingOutside(run);
  return 0;
}
