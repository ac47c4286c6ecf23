// Fuzz target: the client's layout list "KeyFilesAll.ctt" takes any bytes. Every layout read
// names a ".json", is at most 259 bytes long, trimmed, free of '\' and of line breaks, and its
// folder is a proper prefix of it.
#include <string>

#include "Display/Logic/WidgetCacheFiles.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(widget_key_files) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string& layout : NDisplay::KeyFileLayouts(text)) {
    if (layout.empty() || layout.size() > NDisplay::kMaxKeyFileLine) __builtin_trap();
    if (layout.find(".json") == std::string::npos) __builtin_trap();
    if (layout.find('\\') != std::string::npos || layout.find('\n') != std::string::npos) __builtin_trap();
    if (static_cast<unsigned char>(layout.front()) <= 0x20 || static_cast<unsigned char>(layout.back()) <= 0x20)
      __builtin_trap();
    const std::string folder = NDisplay::LayoutFolder(layout);
    if (!folder.empty() && (folder.size() >= layout.size() || layout.compare(0, folder.size(), folder) != 0))
      __builtin_trap();
  }
  return 0;
}
