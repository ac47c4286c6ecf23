// Reading a package's key-file list.
#include "GameLogic/Control/KeyFileList.h"

std::vector<std::string> KeyFileNames(const std::string& text) {
  std::vector<std::string> names;
  size_t lineStart = 0;
  while (lineStart < text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    size_t begin = lineStart;
    size_t end = lineEnd;
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
    if (begin < end) {
      std::string name = text.substr(begin, end - begin);
      for (char& c : name) {
        if (c == '\\') c = '/';
      }
      names.push_back(std::move(name));
    }
    lineStart = lineEnd + 1;
  }
  return names;
}
