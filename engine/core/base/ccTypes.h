// Colours and small value types shared by the engine's nodes.
#pragma once

#include <cstdint>

namespace cocos2d {

// Defines plain colour structs in byte and float form, inline helpers that build and convert them,
// the text alignment enums and a set of named colours. Byte channels run from 0 to 255; the
// conversions map that range to 0 to 1 in float form and back.
typedef unsigned char GLubyte;

struct ccColor3B {
  GLubyte r, g, b;
  bool operator==(const ccColor3B& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const ccColor3B& o) const { return !(*this == o); }
};
struct ccColor4B {
  GLubyte r, g, b, a;
  bool operator==(const ccColor4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const ccColor4B& o) const { return !(*this == o); }
};
struct ccColor4F {
  float r, g, b, a;
  // Exact float comparison: 0.5 converted to a byte and back becomes 128 / 255, about 0.502, and
  // no longer matches.
  bool operator==(const ccColor4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

inline ccColor3B ccc3(GLubyte r, GLubyte g, GLubyte b) { return ccColor3B{r, g, b}; }
inline ccColor4B ccc4(GLubyte r, GLubyte g, GLubyte b, GLubyte a) { return ccColor4B{r, g, b, a}; }
inline ccColor4F ccc4f(float r, float g, float b, float a) { return ccColor4F{r, g, b, a}; }
inline ccColor4F ccc4FFromccc4B(ccColor4B c) { return ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
inline ccColor4B ccc4BFromccc4F(ccColor4F c) {
  // Clamps first, because casting a float beyond the byte range is undefined. Adding 0.5 rounds to
  // nearest: 0.5 gives 127.5 + 0.5, so 128, while 1.2 gives 255.
  auto to8 = [](float v) { return static_cast<GLubyte>(v <= 0.f ? 0 : v >= 1.f ? 255 : v * 255.f + 0.5f); };
  return ccColor4B{to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

enum CCTextAlignment {
  kCCTextAlignmentLeft,
  kCCTextAlignmentCenter,
  kCCTextAlignmentRight,
};

enum CCVerticalTextAlignment {
  kCCVerticalTextAlignmentTop,
  kCCVerticalTextAlignmentCenter,
  kCCVerticalTextAlignmentBottom,
};

// Being static, each source file that includes the header gets its own copy, so there is no
// duplicate symbol at link time.
static const ccColor3B ccWHITE = {255, 255, 255};
static const ccColor3B ccYELLOW = {255, 255, 0};
static const ccColor3B ccBLUE = {0, 0, 255};
static const ccColor3B ccGREEN = {0, 255, 0};
static const ccColor3B ccRED = {255, 0, 0};
static const ccColor3B ccMAGENTA = {255, 0, 255};
static const ccColor3B ccBLACK = {0, 0, 0};
static const ccColor3B ccORANGE = {255, 127, 0};
static const ccColor3B ccGRAY = {166, 166, 166};

}  // namespace cocos2d
