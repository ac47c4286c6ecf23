// The bitmap-font (.fnt) reader takes any bytes: numbers out of range, missing fields and
// broken quotes must fail or clamp, never crash.
#include <string>

#include "FuzzTarget.h"
#include "engine/core/label/CCLabelBMFont.h"

LM_FUZZ_TARGET(bitmap_font) {
  cocos2d::CCBMFontConfiguration* config = new cocos2d::CCBMFontConfiguration();
  if (config->parse(std::string(reinterpret_cast<const char*>(data), size))) {
    if (config->glyphCount() == 0) __builtin_trap();
    config->glyph('0');
    config->kerning('1', '0');
  }
  config->release();
  return 0;
}
