// The one owner of configuration data objects: one object per file path, the downloaded "_OL"
// copy of a table preferred over the shipped one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "sdk/ContextSlot.h"

class LMConfigDataBase;

// File kinds; only INI files have an implementation.
enum ConfigFileKind {
  CONFIG_FILE_NONE = 0,
  CONFIG_FILE_INI = 1,
  CONFIG_FILE_XML = 2,
};

class ConfigManager {
public:
  static ConfigManager* GetInstance();

  // The table `name` (no folder, "_OL" or extension) from the resource folder's "Config":
  // name + "_OL" when downloaded, else the shipped name; null (and logged) when neither exists.
  LMConfigDataBase* GetConfigDataEx(const std::string& name, int kind, bool reload);
  // resource folder + dir + separator + name + extension, when that file exists; else null.
  LMConfigDataBase* GetConfigDataInDir(const std::string& dir, const std::string& name, int kind, bool reload);
  // The object for a full path (null for an empty path or a kind without implementation).
  // With `reload`, an existing object is deleted first (a writable one writes its content
  // back) and a new one reads the file again. The pointer stays valid until the next request
  // for the same path with `reload`: use it at once, do not keep it.
  LMConfigDataBase* GetConfigData(const std::string& path, int kind, bool reload);
  // Creates and stores the object for a path (kind 1 only), replacing any earlier one.
  void CreateConfigData(const std::string& path, int kind);

  // The file name extension of a kind ("" for unknown kinds).
  static std::string ExtensionOf(int kind);

  ~ConfigManager();

private:
  friend ConfigManager* NOVA::MakeContextObject<ConfigManager>();  // the layer's context makes it
  ConfigManager() = default;

  std::map<std::string, std::unique_ptr<LMConfigDataBase>> m_pathMap;
};
