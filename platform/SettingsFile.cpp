// Settings files: bounded reading and the [Section] Key=Value lookup.
#include "platform/SettingsFile.h"

#include <sys/stat.h>

#include <fstream>

namespace lm {

namespace {

std::string Trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::string();
  const size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

bool ReadSettingsFile(const std::string& path, std::string* text) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::string bytes(kMaxSettingsFileBytes, '\0');
  file.read(&bytes[0], static_cast<std::streamsize>(kMaxSettingsFileBytes));
  bytes.resize(static_cast<size_t>(file.gcount()));
  if (file.bad() || file.peek() != std::char_traits<char>::eof()) return false;
  *text = std::move(bytes);
  return true;
}

std::string SettingsValue(const std::string& text, const std::string& section, const std::string& key) {
  const std::string header = "[" + section + "]";
  std::string value;
  bool inSection = false;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(text.substr(begin, end - begin));
    begin = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      inSection = line == header;
      continue;
    }
    const size_t equals = line.find('=');
    if (!inSection || equals == std::string::npos) continue;
    if (Trim(line.substr(0, equals)) == key) value = Trim(line.substr(equals + 1));
  }
  return value;
}

std::string SettingsPath(const std::string& value, const std::string& folder) {
  return value.empty() || value[0] == '/' ? value : folder + value;
}

}  // namespace lm
