// Putting outside text (player and league names, server tips) into rich-text markup: the
// escaped text shows as it is and never opens or closes a tag.
#pragma once

#include <string>

namespace cocos2d {
namespace ui {

// "<", ">", "&", '"' and "'" as the markup's references.
std::string richTextEscape(const std::string& text);

}  // namespace ui
}  // namespace cocos2d
