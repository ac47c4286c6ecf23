// Fuzz target: the widget cache's two start-up files from any bytes: the layout list before the
// first NUL byte, the file-check table after it, both written to a scratch program folder and
// read as the client reads them at start. The folders listed are lower case, their files never
// empty, and the resource checks of every layout answer without fault.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>

#include "Display/Logic/WidgetCache.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(file_check_table) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string keyFiles = input.substr(0, split);
  const std::string table = split == std::string::npos ? std::string() : input.substr(split + 1);
  const std::string folder = lmfuzz::ScratchDir() + "/";
  std::ofstream(folder + CWidgetCache::kKeyFilesName, std::ios::binary | std::ios::trunc) << keyFiles;
  std::ofstream(folder + CWidgetCache::kFileCheckName, std::ios::binary | std::ios::trunc) << table;

  CWidgetCache cache;
  cache.loadKeyFilesFrom(folder);
  for (const auto& [section, files] : cache.getFolderFiles()) {
    if (std::any_of(section.begin(), section.end(), [](unsigned char c) { return std::isupper(c); })) __builtin_trap();
    for (const std::string& file : files)
      if (file.empty()) __builtin_trap();
  }
  for (const auto& entry : cache.getRegisteredLayouts()) (void)cache.checkRelativeResource(entry.first);
  (void)cache.checkRelativeResource(CWidgetCache::kTableLayout);
  return 0;
}
