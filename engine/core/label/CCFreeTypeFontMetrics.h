// Font metrics measured by FreeType from a font file, for real windows. The labels use the
// fixed metrics unless the setting names a font: the environment variable LM_FONT_FILE
// (a TrueType or OpenType file, such as a CJK font from a Debian font package).
#pragma once

#include <map>
#include <string>

#include "engine/core/label/TextLayout.h"

namespace cocos2d {

class CCFreeTypeFontMetrics : public CCFontMetrics {
public:
  CCFreeTypeFontMetrics();
  ~CCFreeTypeFontMetrics() override;
  CCFreeTypeFontMetrics(const CCFreeTypeFontMetrics&) = delete;
  CCFreeTypeFontMetrics& operator=(const CCFreeTypeFontMetrics&) = delete;

  // False when the file cannot be opened as a font.
  bool open(const std::string& fontFile);

  // Every label font name is measured with the opened face.
  float advance(uint32_t codePoint, const std::string& font, float size) override;
  float lineHeight(const std::string& font, float size) override;

private:
  void* m_library = nullptr;                  // FT_Library
  void* m_face = nullptr;                     // FT_Face
  std::map<uint32_t, float> m_advanceAtUnit;  // advance per point of size, by code point
};

// Installs FreeType metrics when LM_FONT_FILE names a readable font; true when it did.
bool installFontMetricsFromSetting();

}  // namespace cocos2d
