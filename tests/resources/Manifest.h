// The files the resource generator wrote (its manifest), and which of them are layouts.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace restest {

inline std::vector<std::string> manifest() {
  std::vector<std::string> files;
  std::istringstream in(lmtest::ReadFile(std::string(LM_RESOURCE_DIR) + "/resources.manifest"));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) files.push_back(line);
  return files;
}

inline bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The avatars' skeleton data of the first kind is JSON too; the avatar tests load it.
inline bool isLayout(const std::string& name) {
  return (endsWith(name, ".json") || endsWith(name, ".ExportJson")) &&
         name.rfind("image/Animation/SpineAvatar/", 0) != 0;
}

}  // namespace restest
