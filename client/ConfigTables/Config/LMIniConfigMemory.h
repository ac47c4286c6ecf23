// The memory cache of an INI file: parses with LMIniConfigFile, saves as INI text.
#pragma once

#include "ConfigTables/Config/LMConfigMemoryCacheBase.h"

class LMIniConfigMemory : public LMConfigMemoryCacheBase {
public:
  explicit LMIniConfigMemory(const std::string& path);

  // The INI text that save writes: every section in byte order as "[name]" CR LF, then one
  // "key=value" CR LF line per key in byte order.
  static std::string toIniText(const std::map<std::string, KeyMap>& sections);

protected:
  void save() override;
  std::unique_ptr<LMConfigFileBase> createFile() override;
};
