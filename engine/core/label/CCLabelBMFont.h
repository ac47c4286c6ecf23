// Bitmap-font labels over the text form of .fnt files:
//   info face="digits" size=32
//   common lineHeight=36 base=29 scaleW=256 scaleH=256 pages=1
//   page id=0 file="digits.png"
//   chars count=2
//   char id=48 x=0 y=0 width=20 height=30 xoffset=1 yoffset=3 xadvance=22 page=0 chnl=0
//   kernings count=1
//   kerning first=49 second=48 amount=-2
// A line is as wide as the sum of its characters' advances and kernings; the label is as
// high as its lines times the line height. Characters the font lacks are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/sprites/CCSprite.h"

namespace cocos2d {

class CCBMFontConfiguration : public CCObject {
public:
  struct Glyph {
    CCRect rect;
    short xOffset = 0;
    short yOffset = 0;
    short xAdvance = 0;
  };

  // Loaded once per file and cached; null when the file is missing or not a font.
  static CCBMFontConfiguration* create(const char* fntFile);
  // Reads the text; false for text without a common line or any character.
  bool parse(const std::string& text);

  int getCommonHeight() const { return m_commonHeight; }
  const std::string& getAtlasName() const { return m_atlasName; }
  const Glyph* glyph(uint32_t id) const;
  int kerning(uint32_t first, uint32_t second) const;
  size_t glyphCount() const { return m_glyphs.size(); }

private:
  int m_commonHeight = 0;
  std::string m_atlasName;
  std::map<uint32_t, Glyph> m_glyphs;
  std::map<uint64_t, int> m_kernings;
};

// Drops the cached font files.
void FNTConfigRemoveCache();

class CCLabelBMFont : public CCSprite {
public:
  static CCLabelBMFont* create();
  // Null when the font or its page picture cannot be loaded.
  static CCLabelBMFont* create(const char* text, const char* fntFile);
  ~CCLabelBMFont() override;

  bool initWithString(const char* text, const char* fntFile);
  void setString(const char* text);
  const char* getString() const { return m_string.c_str(); }
  CCBMFontConfiguration* getConfiguration() const { return m_pConfiguration; }
  void draw() override;

private:
  void relayout();

  std::string m_string;
  CCBMFontConfiguration* m_pConfiguration = nullptr;  // retained
};

}  // namespace cocos2d
