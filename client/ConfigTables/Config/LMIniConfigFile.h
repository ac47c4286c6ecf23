// An INI file in the game's loose dialect (also stored scrambled): parsed byte by byte into
// section, key and value entries reported to the cache.
#pragma once

#include <string>

#include "ConfigTables/Config/LMConfigFileBase.h"

class LMIniConfigFile : public LMConfigFileBase {
public:
  LMIniConfigFile(const std::string& path, LMConfigFileEventCallback* callback);

  // Reads the whole file (descrambling it when its trailer matches its name) and parses it.
  bool load() override;

  // Parses INI text and reports every entry to `callback` (also used on text not from a file).
  static void parse(const std::string& text, LMConfigFileEventCallback& callback);
};
