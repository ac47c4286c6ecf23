// The background shop's file test.
#include "Display/Logic/BackGroundFiles.h"

#include "engine/core/platform/CCFileUtils.h"

namespace NDisplay {

// An empty picture or icon name fails before the disk is asked, while an empty animation name
// passes, since a background may have no animation.
bool backGroundFilesReady(const std::string& picture, const std::string& icon, const std::string& animation) {
  if (picture.empty() || icon.empty()) return false;
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  if (!files->isFileExist(picture) || !files->isFileExist(icon)) return false;
  return animation.empty() || files->isFileExist(animation);
}

}  // namespace NDisplay
