// Fuzz target: the resource configuration as the service sends it and as it lies on disk. The
// body check answers without fault; reading the file lists only plain file names, each once,
// each to be saved in the download folder with the failure limit of its list, and the outcome
// names the first list that holds packages.
#include <filesystem>
#include <set>
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "ResMgr/DynamicResourceMgr.h"
#include "platform/ProgramDir.h"

LM_FUZZ_TARGET(resource_config_xml) {
  if (size > (1u << 18)) return 0;
  const std::string program = lmfuzz::ScratchDir() + "/resource_config_xml/";
  std::filesystem::create_directories(program + "DyResource/Config");
  lm::SetProgramDir(program);
  CDynamicResourceMgr* manager = CDynamicResourceMgr::getInstance();
  manager->onProcessHttpResp(kResourceConfigDownloadId, reinterpret_cast<const char*>(data), static_cast<int>(size));
  lmfuzz::WriteInput(CDynamicResourceMgr::getConfigPath(), data, size);
  manager->checkResourceUpdate();

  if (manager->m_eFlow != E_RES_FLOW_IDLE) __builtin_trap();
  std::set<std::string> names;
  for (const auto& list : manager->m_mapResourceLists) {
    if (list.first < E_RES_LIST_SILENT || list.first > E_RES_LIST_SPECIFY) __builtin_trap();
    for (const ResourceItem& item : list.second) {
      const std::string& name = item.fileName;
      if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        __builtin_trap();
      if (!names.insert(name).second) __builtin_trap();
      if (item.localPath != CDynamicResourceMgr::getDownloadPath()) __builtin_trap();
      if (item.failureLimit != (list.first == E_RES_LIST_REQUIRED ? 2 : 1)) __builtin_trap();
      if (item.state != E_RES_ITEM_PENDING || item.failures != 0) __builtin_trap();
    }
  }
  const auto holds = [manager](int list) {
    auto found = manager->m_mapResourceLists.find(list);
    return found != manager->m_mapResourceLists.end() && !found->second.empty();
  };
  int expected = E_RES_UPDATE_NONE;
  if (holds(E_RES_LIST_REQUIRED))
    expected = E_RES_UPDATE_FORCE;
  else if (holds(E_RES_LIST_NOTICE))
    expected = E_RES_UPDATE_NOTICE;
  else if (holds(E_RES_LIST_SILENT))
    expected = E_RES_UPDATE_SILENT;
  if (manager->m_eUpdateType != expected) __builtin_trap();
  manager->release();
  lm::SetProgramDir("");
  return 0;
}
