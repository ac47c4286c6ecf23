// Glyphs rasterised by FreeType into one texture that every text label draws from, so labels
// batch together. White pixels whose alpha is the glyph's coverage; the label's colour tints
// them. When the texture is full it starts again empty (the glyphs of the next frames are
// rasterised anew).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/base/CCGeometry.h"

namespace cocos2d {

class CCTexture2D;

class CCGlyphAtlas {
public:
  struct Glyph {
    CCRect rect;       // in the texture, pixels from the top-left; empty for blanks
    float left = 0.f;  // from the pen to the bitmap's left edge
    float top = 0.f;   // from the base line up to the bitmap's top edge
    unsigned int generation = 0;
  };

  // The process's atlas over the window's font, or null when no font was opened.
  static CCGlyphAtlas* shared();
  // Opens the font for the shared atlas (replacing any); false when it cannot be read.
  static bool openShared(const std::string& fontFile, int sidePixels = 1024);
  static void closeShared();

  CCGlyphAtlas();
  ~CCGlyphAtlas();
  CCGlyphAtlas(const CCGlyphAtlas&) = delete;
  CCGlyphAtlas& operator=(const CCGlyphAtlas&) = delete;

  bool open(const std::string& fontFile, int sidePixels);
  // The glyph of a character at a pixel size, rasterised on first use; null when the font has
  // no outline for it or it cannot fit. Look glyphs up again after `generation` changes.
  const Glyph* glyph(uint32_t codePoint, int pixelSize);
  // From the top of a line to its base line, at a pixel size.
  float ascender(int pixelSize);
  CCTexture2D* texture() const { return m_pTexture; }
  // Raised each time the atlas starts again empty.
  unsigned int generation() const { return m_uGeneration; }

private:
  bool place(int width, int height, int* x, int* y);
  void reset();

  void* m_library = nullptr;  // FT_Library
  void* m_face = nullptr;     // FT_Face
  int m_side = 0;
  int m_penX = 0, m_penY = 0, m_rowHeight = 0;
  int m_currentSize = 0;
  unsigned int m_uGeneration = 0;
  CCTexture2D* m_pTexture = nullptr;  // retained
  std::map<uint64_t, Glyph> m_glyphs;
};

}  // namespace cocos2d
