// Configuration data objects by path, and the choice between downloaded and shipped tables.
#include "ConfigTables/Config/ConfigManager.h"

#include "ConfigTables/Config/LMIniConfigData.h"
#include "ConfigTables/ConfigTablesContext.h"
#include "framework/DirUtil.h"
#include "sdk/Log/LMLog.h"

namespace {

// Extensions by kind, in slots of ten characters as the kinds are numbered.
const char kExtensions[3][10] = {"", ".ini", ".xml"};

}  // namespace

ConfigManager* ConfigManager::GetInstance() { return ConfigTablesSlot<ConfigManager>::Get(); }

ConfigManager::~ConfigManager() {
  // Nothing is written at exit: objects are freed without their final flush.
  for (auto& [path, data] : m_pathMap)
    if (data) data->setOption(false);
}

std::string ConfigManager::ExtensionOf(int kind) {
  if (kind < 0 || kind >= static_cast<int>(sizeof kExtensions / sizeof kExtensions[0])) return std::string();
  return kExtensions[kind];
}

LMConfigDataBase* ConfigManager::GetConfigDataEx(const std::string& name, int kind, bool reload) {
  const std::string ext = ExtensionOf(kind);
  // Both candidates in one string, "<resources>Config/<name>_OL<ext>" and then the same
  // without "_OL", rather than a temporary string for every piece of every path.
  std::string path = DirUtil::getResourceDir();
  path += "Config";
  path += DirUtil::getPathSeparator();
  path.reserve(path.size() + name.size() + 3 + ext.size());
  const size_t folderEnd = path.size();
  path += name;
  path += "_OL";
  path += ext;
  if (DirUtil::isPathExist(path)) return GetConfigData(path, kind, reload);
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[GetConfigDataEx]: no OL cfg for now! name=%s%s%s", name.c_str(), "_OL",
         ext.c_str());
  path.resize(folderEnd);
  path += name;
  path += ext;
  if (DirUtil::isPathExist(path)) return GetConfigData(path, kind, reload);
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "[GetConfigDataEx]: cfg not exist! name=%s%s", name.c_str(), ext.c_str());
  return nullptr;
}

LMConfigDataBase* ConfigManager::GetConfigDataInDir(const std::string& dir, const std::string& name, int kind,
                                                    bool reload) {
  const std::string path = DirUtil::getResourceDir() + dir + DirUtil::getPathSeparator() + name + ExtensionOf(kind);
  if (!DirUtil::isPathExist(path)) return nullptr;
  return GetConfigData(path, kind, reload);
}

LMConfigDataBase* ConfigManager::GetConfigData(const std::string& path, int kind, bool reload) {
  if (path.empty()) return nullptr;
  std::unique_ptr<LMConfigDataBase>& entry = m_pathMap[path];
  if (reload) entry.reset();
  if (!entry) CreateConfigData(path, kind);
  return entry.get();
}

void ConfigManager::CreateConfigData(const std::string& path, int kind) {
  if (kind != CONFIG_FILE_INI) return;
  // The old object, if any, is deleted only after its replacement is in place.
  std::unique_ptr<LMConfigDataBase> fresh = std::make_unique<LMIniConfigData>(path);
  m_pathMap[path].swap(fresh);
}
