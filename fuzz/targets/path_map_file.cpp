// Fuzz target: a dynamic resource folder's stored path map is read back from whatever the disk
// holds. Damaged bytes leave the folder unrecorded; a map that reads is stored again and reads
// back the same.
#include <cstdio>
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "engine/core/platform/CCFileUtilsWin32.h"

namespace {

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

size_t records(const cocos2d::FilePathMap& map) {
  size_t n = 0;
  for (const auto& folder : map) n += folder.second.files.size();
  return n;
}

}  // namespace

LM_FUZZ_TARGET(path_map_file) {
  if (size > (1u << 20)) return 0;
  const std::string folder = lmfuzz::ScratchDir() + "/";
  if (!writeFile(folder + cocos2d::CCFileUtilsWin32::pathMapFileName(), data, size)) return 0;
  cocos2d::CCFileUtilsWin32 utils;
  utils.setDefaultResRootPath(folder);
  utils.setDynamicResourcePathNormal(folder);
  const cocos2d::FilePathMap read = *utils.getFilePathMap(cocos2d::kCCDynamicResourceNormal);
  if (records(read) * 276 > size) __builtin_trap();
  if (!utils.SavePathMapAll()) return 0;
  utils.setDynamicResourcePathNormal(folder);
  const cocos2d::FilePathMap& again = *utils.getFilePathMap(cocos2d::kCCDynamicResourceNormal);
  if (again.size() != read.size() || records(again) != records(read)) __builtin_trap();
  return 0;
}
