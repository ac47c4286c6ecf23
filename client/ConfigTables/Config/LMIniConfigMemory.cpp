// INI text of a memory cache.
#include "ConfigTables/Config/LMIniConfigMemory.h"

#include "ConfigTables/Config/LMIniConfigFile.h"

LMIniConfigMemory::LMIniConfigMemory(const std::string& path) : LMConfigMemoryCacheBase(path) {}

// Section "a" with key "k" set to "1" becomes "[a]", CR LF, "k=1", CR LF. A section without keys
// still gets its header line.
std::string LMIniConfigMemory::toIniText(const std::map<std::string, KeyMap>& sections) {
  std::string text;
  for (const auto& [name, keys] : sections) {
    text += "[" + name + "]\r\n";
    for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
  }
  return text;
}

void LMIniConfigMemory::save() {
  if (file()) file()->write(toIniText(sections()));
}

std::unique_ptr<LMConfigFileBase> LMIniConfigMemory::createFile() {
  // The cache passes itself as the callback, so the entries that parse reports come back to this
  // object.
  return std::make_unique<LMIniConfigFile>(path(), this);
}
