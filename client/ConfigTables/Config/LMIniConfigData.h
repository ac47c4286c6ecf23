// Configuration data of an INI file, kept in an LMIniConfigMemory cache.
#pragma once

#include <memory>

#include "ConfigTables/Config/LMConfigDataBase.h"
#include "ConfigTables/Config/LMIniConfigMemory.h"

class LMIniConfigData : public LMConfigDataBase {
public:
  // The file is not read here; the cache reads it on first access.
  explicit LMIniConfigData(const std::string& path);
  // Flushes first, so a writable object writes its content back.
  ~LMIniConfigData() override;

  void reload() override;
  void flush() override;
  std::string getString(const std::string& section, const std::string& key, bool remember) override;
  void setString(const std::string& section, const std::string& key, const std::string& value, bool flush,
                 bool remember) override;
  void getSectionKeys(const std::string& section, KeyMap& out) override;
  const KeyMap& getSection(const std::string& section) override;
  bool removeSection(const std::string& section) override;
  bool removeKey(const std::string& section, const std::string& key, bool flush, bool remember) override;
  void applyOption() override;
  size_t contentBytes() override;

private:
  std::unique_ptr<LMIniConfigMemory> m_cache;
};
