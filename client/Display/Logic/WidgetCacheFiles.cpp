// Reading the key-file list and the file-check table.
#include "Display/Logic/WidgetCacheFiles.h"

#include <cstdlib>
#include <map>

#include "ConfigTables/Config/LMConfigDataBase.h"
#include "GameLogic/Control/KeyFileList.h"

namespace NDisplay {

// Boils the start-up texts down to plain lists of strings. Layout paths kept from the key-file
// list yield a folder through their last slash, and a folder name is the section under which the
// check table is asked for its files. The functions share no state, and lines or keys that do not
// fit are passed over without an error.
std::vector<std::string> KeyFileLayouts(const std::string& text) {
  std::vector<std::string> layouts;
  for (std::string& name : KeyFileNames(text)) {
    if (name.size() > kMaxKeyFileLine) continue;
    if (name.find(".json") == std::string::npos) continue;
    layouts.push_back(std::move(name));
  }
  return layouts;
}

std::string LayoutFolder(const std::string& layout) {
  const size_t slash = layout.rfind('/');
  return slash == std::string::npos ? std::string() : layout.substr(0, slash);
}

std::vector<std::string> FileCheckList(LMConfigDataBase& table, const std::string& folder, bool* pListed) {
  std::vector<std::string> files;
  const int count = table.getIntValue(folder, "count", false, 0);
  // Set before the early return, so the caller can tell an unlisted folder from a listed one whose
  // values are all empty.
  if (pListed) *pListed = count > 0;
  if (count <= 0) return files;
  // By index, from the keys the section has: "file_" and a decimal number 1 ... count.
  std::map<long, std::string> byIndex;
  for (const auto& [key, value] : table.getSection(folder)) {
    if (key.compare(0, 5, "file_") != 0 || key.size() == 5 || key.size() > 15) continue;
    const std::string digits = key.substr(5);
    // Refusing a leading zero leaves one spelling per index: "file_7" counts, "file_07" does not.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') continue;
    const long index = std::strtol(digits.c_str(), nullptr, 10);
    if (index < 1 || index > count || value.empty()) continue;
    byIndex[index] = value;
  }
  // The map's order is numeric, so file_2 comes before file_10, and gaps in the numbering close
  // up.
  for (auto& entry : byIndex) files.push_back(std::move(entry.second));
  return files;
}

}  // namespace NDisplay
