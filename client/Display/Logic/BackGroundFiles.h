// The background shop's file test: whether a background's picture, icon and (when it has one)
// animation are all on disk, so that the background can be shown as it was made.
#pragma once

#include <string>

namespace NDisplay {

// True when the picture and icon names are not empty and both files are found through the
// engine's search paths, and the animation too when it is named.
bool backGroundFilesReady(const std::string& picture, const std::string& icon, const std::string& animation);

}  // namespace NDisplay
