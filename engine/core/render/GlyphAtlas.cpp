// The glyph atlas.
#include "engine/core/render/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/base/CCLog.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCTexture2D.h"

namespace cocos2d {

namespace {
// Rasterises characters on demand and packs them left to right in rows on one square page. A
// lookup in glyph() goes to the map first; on a miss FreeType renders into its own slot, place()
// finds room, and the coverage is copied into the texture's pixels. When a page has no room left,
// reset() wipes map, pen and pixels together, since entries and pixels describe the same page. The
// open() call must succeed before glyphs can be had, and openShared() installs an atlas here only
// after that.
std::unique_ptr<CCGlyphAtlas> g_atlas;
// One blank pixel around each glyph, so sampling never bleeds into a neighbour.
const int kPadding = 1;
// Sizes outside this range are drawn at its ends.
const int kMinPixelSize = 4;
const int kMaxPixelSize = 256;

// The glyph key, the FreeType size and the ascender all go through this, so a request for 300 and
// one for 256 share the same glyphs.
int clampSize(int size) { return size < kMinPixelSize ? kMinPixelSize : size > kMaxPixelSize ? kMaxPixelSize : size; }
}  // namespace

CCGlyphAtlas* CCGlyphAtlas::shared() { return g_atlas.get(); }

// The new atlas is fully opened before it replaces the old one, so a failure leaves the current
// atlas in place. A success destroys the old one, and with it pointers and glyphs taken from it.
bool CCGlyphAtlas::openShared(const std::string& fontFile, int sidePixels) {
  std::unique_ptr<CCGlyphAtlas> atlas(new CCGlyphAtlas());
  if (!atlas->open(fontFile, sidePixels)) return false;
  g_atlas = std::move(atlas);
  return true;
}

void CCGlyphAtlas::closeShared() { g_atlas.reset(); }

CCGlyphAtlas::CCGlyphAtlas() = default;

// The face goes before its library: closing the library also frees its faces, and releasing the
// face afterwards would touch freed memory.
CCGlyphAtlas::~CCGlyphAtlas() {
  if (m_pTexture) m_pTexture->release();
  if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
  if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

bool CCGlyphAtlas::open(const std::string& fontFile, int sidePixels) {
  // An atlas opens one font in its life, since a second call would overwrite handles that are
  // still held.
  if (m_face || sidePixels < 64 || sidePixels > 4096) return false;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
    CCLog("Glyph atlas: %s is not a readable font", fontFile.c_str());
    FT_Done_FreeType(library);
    return false;
  }
  // From here the members own both handles, so a later texture failure needs no clean-up in this
  // method; the destructor does it.
  m_library = library;
  m_face = face;
  m_side = sidePixels;
  std::vector<unsigned char> blank(static_cast<size_t>(sidePixels) * sidePixels * 4, 0);
  CCImage* image = new CCImage();
  const bool made = image->initWithRawData(blank.data(), blank.size(), sidePixels, sidePixels, true);
  m_pTexture = new CCTexture2D();
  // The blank page goes to the texture as it is: the image is dropped right after.
  const bool ok = made && m_pTexture->initWithImageTakingData(image);
  image->release();
  return ok;
}

float CCGlyphAtlas::ascender(int pixelSize) {
  FT_Face face = static_cast<FT_Face>(m_face);
  if (!face || face->units_per_EM == 0) return static_cast<float>(pixelSize);
  // Font units scaled to pixels: an ascender of 1900 in an em of 2048 at size 32 gives 29.69.
  return static_cast<float>(face->ascender) / static_cast<float>(face->units_per_EM) *
         static_cast<float>(clampSize(pixelSize));
}

void CCGlyphAtlas::reset() {
  // This destroys the entries that earlier glyph() calls returned pointers to; the raised
  // generation is the sign to look them up again.
  m_glyphs.clear();
  m_penX = m_penY = m_rowHeight = 0;
  ++m_uGeneration;
  if (unsigned char* pixels = m_pTexture->editPixels()) std::memset(pixels, 0, m_pTexture->getPixelDataLen());
}

// A 10 x 12 glyph takes a 12 x 14 cell: on an empty page it lands at (1, 1) and the pen moves to
// 12. A row is as tall as its tallest cell.
bool CCGlyphAtlas::place(int width, int height, int* x, int* y) {
  const int w = width + 2 * kPadding, h = height + 2 * kPadding;
  if (w > m_side || h > m_side) return false;
  if (m_penX + w > m_side) {
    m_penX = 0;
    m_penY += m_rowHeight;
    m_rowHeight = 0;
  }
  if (m_penY + h > m_side) return false;
  *x = m_penX + kPadding;
  *y = m_penY + kPadding;
  m_penX += w;
  if (h > m_rowHeight) m_rowHeight = h;
  return true;
}

const CCGlyphAtlas::Glyph* CCGlyphAtlas::glyph(uint32_t codePoint, int pixelSize) {
  FT_Face face = static_cast<FT_Face>(m_face);
  if (!face || !m_pTexture) return nullptr;
  pixelSize = clampSize(pixelSize);
  // Size in the upper 32 bits, character in the lower, so the same letter at two sizes has two
  // entries.
  const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codePoint;
  auto found = m_glyphs.find(key);
  if (found != m_glyphs.end()) return &found->second;

  if (m_currentSize != pixelSize) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
    m_currentSize = pixelSize;
  }
  if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0) return nullptr;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  Glyph glyph;
  glyph.left = static_cast<float>(face->glyph->bitmap_left);
  glyph.top = static_cast<float>(face->glyph->bitmap_top);
  const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
  // A space has no bitmap: it takes no room on the page but is still cached, with an empty rect.
  if (width > 0 && height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    int x = 0, y = 0;
    if (!place(width, height, &x, &y)) {
      // Full: start again. The glyphs handed out before stay valid until the caller sees the
      // generation change.
      reset();
      if (!place(width, height, &x, &y)) return nullptr;
    }
    unsigned char* pixels = m_pTexture->editPixels();
    for (int row = 0; row < height; ++row) {
      // Rows are stepped by pitch, not width, because FreeType may pad them.
      const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
      unsigned char* dst = pixels + (static_cast<size_t>(y + row) * m_side + x) * 4;
      for (int col = 0; col < width; ++col, dst += 4) {
        dst[0] = dst[1] = dst[2] = 255;
        dst[3] = src[col];
      }
    }
    glyph.rect =
        CCRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
  }
  glyph.generation = m_uGeneration;
  return &m_glyphs.emplace(key, glyph).first->second;
}

}  // namespace cocos2d
