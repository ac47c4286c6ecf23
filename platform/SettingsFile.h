// The settings files of the program's own libraries (the login and operations libraries' "*.ini"
// beside them): lines of "[Section]" and "Key=Value", blanks around names and values ignored,
// lines starting with ';' or '#' comments. A file is a few lines; a larger one is not read.
#pragma once

#include <cstddef>
#include <string>

namespace lm {

constexpr size_t kMaxSettingsFileBytes = 64 * 1024;

// The file's whole text; false when it is missing, no regular file, unreadable or over
// kMaxSettingsFileBytes.
bool ReadSettingsFile(const std::string& path, std::string* text);

// The value of `key` in the section "[section]" (the last one when given more than once); ""
// when there is none.
std::string SettingsValue(const std::string& text, const std::string& section, const std::string& key);

// A path a settings file names: as written when absolute (or empty), else under `folder` (which
// ends in '/').
std::string SettingsPath(const std::string& value, const std::string& folder);

}  // namespace lm
