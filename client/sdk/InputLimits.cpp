// The capped whole-file read used before the SDK's parsers run.
#include "sdk/InputLimits.h"

#include <cstdio>
#include "sdk/Log/LMLog.h"

namespace NOVA {

bool ReadCappedFile(const char* path, size_t maxBytes, std::string& text, const char* tag) {
  text.clear();
  if (!path) return false;
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  // Read in blocks rather than trusting a size from the file system: the file may grow.
  char block[16384];
  bool ok = true;
  for (;;) {
    const size_t got = std::fread(block, 1, sizeof block, file);
    if (got > 0) {
      if (text.size() + got > maxBytes) {
        NOVA_LOG(LOG_ERROR, tag, "%s refused: larger than %zu bytes.", path, maxBytes);
        ok = false;
        break;
      }
      text.append(block, got);
    }
    if (got < sizeof block) {
      ok = ok && !std::ferror(file);
      break;
    }
  }
  std::fclose(file);
  if (!ok) text.clear();
  return ok;
}

}  // namespace NOVA
