// Which font file a rich label renders with: the one named, when the resources hold it;
// otherwise, for the rich text's default font, the plain font the system ships.
#pragma once

#include <string>

namespace cocos2d {
namespace ui {

// Where the default font is looked for when the resources lack it.
extern const char* const kRichTextFallbackFont;

std::string richTextFontFile(const std::string& fontName);

}  // namespace ui
}  // namespace cocos2d
