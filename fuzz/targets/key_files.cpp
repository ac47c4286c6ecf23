// Fuzz target: a downloaded package's "KeyFiles.ctt" list takes any bytes. Every name is
// non-empty, trimmed at both ends, free of '\' and of line breaks, and the names together never
// outgrow the text.
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "GameLogic/Control/KeyFileList.h"

LM_FUZZ_TARGET(key_files) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t total = 0;
  for (const std::string& name : KeyFileNames(text)) {
    if (name.empty() || name.find('\\') != std::string::npos || name.find('\n') != std::string::npos) __builtin_trap();
    if (static_cast<unsigned char>(name.front()) <= 0x20 || static_cast<unsigned char>(name.back()) <= 0x20)
      __builtin_trap();
    total += name.size();
  }
  if (total > text.size()) __builtin_trap();
  return 0;
}
