// Text metrics and line breaking shared by the labels. Texts are UTF-8, read by the rule of
// ccUTF8.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

// Glyph metrics of a font at a size, in points.
class CCFontMetrics {
public:
  virtual ~CCFontMetrics() = default;
  virtual float advance(uint32_t codePoint, const std::string& font, float size) = 0;
  virtual float lineHeight(const std::string& font, float size) = 0;
};

// The default, exact for tests and the same on every machine: an ASCII character advances
// half the size, any other character the full size, and a line is `size` high.
class CCFixedFontMetrics : public CCFontMetrics {
public:
  float advance(uint32_t codePoint, const std::string& font, float size) override;
  float lineHeight(const std::string& font, float size) override;
};

// The metrics every FreeType label uses; the fixed ones unless a provider was installed
// (null puts the fixed ones back).
CCFontMetrics* currentFontMetrics();
void setFontMetrics(std::unique_ptr<CCFontMetrics> metrics);

namespace textlayout {

struct Line {
  size_t begin, end;  // characters [begin, end) of the decoded text, without the break
  float width;
};

// Greedy lines no wider than `maxWidth` (0: no limit). A line breaks after a space or next
// to a non-ASCII character, or anywhere when `breakAnywhere`; a word wider than the limit
// is cut where it overflows. "\n" always breaks. Spaces at a wrap point are dropped.
std::vector<Line> layout(const std::vector<uint32_t>& chars, const std::vector<float>& advances, float maxWidth,
                         bool breakAnywhere);

}  // namespace textlayout
}  // namespace cocos2d
