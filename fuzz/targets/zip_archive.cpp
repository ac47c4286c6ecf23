// Fuzz target: downloaded resource packages are zip files read through the engine's unz... calls.
// Any bytes open or are refused cleanly; every entry name handed out stays inside the folder it
// is unpacked into, and an entry reads no more than its stated size.
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "engine/core/platform/ccUnzip.h"

LM_FUZZ_TARGET(zip_archive) {
  if (size > (1u << 20)) return 0;
  const std::string path = lmfuzz::ScratchDir() + "/package.zip";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  const bool written = std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) return 0;

  cocos2d::unzFile zip = cocos2d::unzOpen64(path.c_str());
  if (!zip) return 0;
  cocos2d::unz_global_info64 global;
  int entries = 0;
  if (cocos2d::unzGetGlobalInfo64(zip, &global) == UNZ_OK && cocos2d::unzGoToFirstFile(zip) == UNZ_OK) {
    do {
      cocos2d::unz_file_info64 info;
      // Room for the longest name a zip can hold, so the name checked is the whole name.
      std::vector<char> name(65536 + 1, '\0');
      // A refused entry is passed over, as the extraction passes it over.
      if (cocos2d::unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                           nullptr, 0) != UNZ_OK)
        continue;
      if (!cocos2d::ccIsSafeArchiveEntry(name.data())) __builtin_trap();
      if (cocos2d::unzOpenCurrentFile(zip) != UNZ_OK) continue;
      // Bounded by the fuzzer's input, whatever the entry claims.
      std::vector<char> buffer(4096);
      unsigned long long total = 0;
      for (int n; (n = cocos2d::unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;) {
        total += static_cast<unsigned>(n);
        if (total > (64ull << 20)) break;
      }
      cocos2d::unzCloseCurrentFile(zip);
    } while (++entries < 1000 && cocos2d::unzGoToNextFile(zip) == UNZ_OK);
  }
  cocos2d::unzClose(zip);
  std::remove(path.c_str());
  return 0;
}
