// Fuzz target: the resource information file read back from whatever the disk holds. The
// record's count is not trusted: no more versions are read than the bytes hold, and a record
// the manager stores reads back the same.
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "ResMgr/DynamicResourceMgr.h"
#include "platform/ProgramDir.h"

LM_FUZZ_TARGET(resource_info_file) {
  if (size > (1u << 20)) return 0;
  const std::string program = lmfuzz::ScratchDir() + "/resource_info_file/";
  std::filesystem::create_directories(program + "Config");
  lmfuzz::WriteInput(program + "Config/UpgradeRes.info", data, size);
  lm::SetProgramDir(program);
  CDynamicResourceMgr* manager = CDynamicResourceMgr::getInstance();
  // Three integers of head, then four bytes a version.
  if (manager->installedVersions().size() * 4 > (size >= 12 ? size - 12 : 0)) __builtin_trap();
  const int configVersion = manager->m_configVersion;
  const int lastAppVersion = manager->m_lastAppVersion;
  const std::vector<int> installed = manager->installedVersions();
  manager->release();  // stores the record
  manager = CDynamicResourceMgr::getInstance();
  if (manager->m_configVersion != configVersion || manager->m_lastAppVersion != lastAppVersion ||
      manager->installedVersions() != installed)
    __builtin_trap();
  manager->release();
  lm::SetProgramDir("");
  return 0;
}
