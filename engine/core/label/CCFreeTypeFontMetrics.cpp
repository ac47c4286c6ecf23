// FreeType font metrics.
#include "engine/core/label/CCFreeTypeFontMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <memory>

#include "engine/core/base/CCLog.h"

namespace cocos2d {

namespace {
// Glyphs are measured once at this pixel size and scaled.
const int kUnitSize = 64;
}  // namespace

// Measures glyphs with one FreeType face that open sets up, caching each advance as a fraction of
// the font size. Until open succeeds, advances are 0 and the line height equals the size.
CCFreeTypeFontMetrics::CCFreeTypeFontMetrics() = default;

CCFreeTypeFontMetrics::~CCFreeTypeFontMetrics() {
  // The face goes first, since FT_Done_FreeType also destroys the faces that belong to its
  // library.
  if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
  if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

bool CCFreeTypeFontMetrics::open(const std::string& fontFile) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, kUnitSize) != 0) {
    // The face exists here when only setting the size failed.
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return false;
  }
  m_library = library;
  m_face = face;
  return true;
}

float CCFreeTypeFontMetrics::advance(uint32_t codePoint, const std::string&, float size) {
  if (codePoint == '\n' || !m_face) return 0.f;
  auto it = m_advanceAtUnit.find(codePoint);
  if (it == m_advanceAtUnit.end()) {
    FT_Face face = static_cast<FT_Face>(m_face);
    float unit = 0.f;
    // FreeType gives the advance in 1/64 pixel: 2048 is 32 pixels, or 0.5 of the 64-pixel unit, so
    // size 20 yields 10. A failed load is cached as 0 and not tried again.
    if (FT_Load_Char(face, codePoint, FT_LOAD_DEFAULT) == 0)
      unit = static_cast<float>(face->glyph->advance.x) / 64.f / static_cast<float>(kUnitSize);
    it = m_advanceAtUnit.emplace(codePoint, unit).first;
  }
  return it->second * size;
}

float CCFreeTypeFontMetrics::lineHeight(const std::string&, float size) {
  if (!m_face) return size;
  FT_Face face = static_cast<FT_Face>(m_face);
  // Avoids dividing by zero for a face without scalable units. Otherwise a height of 1200 on a
  // 1000-unit em gives 24 at size 20.
  if (face->units_per_EM == 0) return size;
  return static_cast<float>(face->height) / static_cast<float>(face->units_per_EM) * size;
}

bool installFontMetricsFromSetting() {
  const char* file = std::getenv("LM_FONT_FILE");
  if (!file || !*file) return false;
  std::unique_ptr<CCFreeTypeFontMetrics> metrics(new CCFreeTypeFontMetrics());
  if (!metrics->open(file)) {
    CCLog("Font metrics: %s is not a readable font; the fixed metrics stay", file);
    return false;
  }
  setFontMetrics(std::move(metrics));
  return true;
}

}  // namespace cocos2d
