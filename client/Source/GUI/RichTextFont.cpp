// The rich label's font file.
#include "Source/GUI/RichTextFont.h"

#include "Source/GUI/RichElement.h"
#include "engine/core/platform/CCFileUtils.h"

namespace cocos2d {
namespace ui {

const char* const kRichTextFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::string richTextFontFile(const std::string& fontName) {
  // Other names pass through without a lookup. Only the default font is searched for, and the
  // fallback path is returned without a test that the file exists.
  if (fontName != kRichTextDefaultFont) return fontName;
  if (CCFileUtils::sharedFileUtils()->isFileExist(fontName)) return fontName;
  return kRichTextFallbackFont;
}

}  // namespace ui
}  // namespace cocos2d
