// The path of the player's own settings file.
#include "GameLogic/Logic/LocalDataFile.h"

#include "sdk/DirUtil.h"

namespace NLogic {

std::string LocalDataFilePath(uint32_t uin) {
  const std::string folder = DirUtil::getWritableDir();
  if (folder.empty()) return std::string();
  return folder + "SaveData/LocalData" + std::to_string(uin) + ".ini";
}

}  // namespace NLogic
