// Escaping outside text for rich-text markup.
#include "Source/GUI/RichTextMarkup.h"

namespace cocos2d {
namespace ui {

std::string richTextEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Going byte by byte is fine for UTF-8, whose multi-byte sequences contain no ASCII bytes. Text
  // that is already escaped gets escaped again, so call this once.
  for (const char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out.push_back(c); break;
    }
  }
  return out;
}

}  // namespace ui
}  // namespace cocos2d
