// Text metrics and line breaking.
#include "engine/core/label/TextLayout.h"

namespace cocos2d {

namespace {
std::unique_ptr<CCFontMetrics>& metricsSlot() {
  static std::unique_ptr<CCFontMetrics> metrics(new CCFixedFontMetrics());
  return metrics;
}

bool isSpace(uint32_t c) { return c == ' ' || c == '\t'; }
}  // namespace

float CCFixedFontMetrics::advance(uint32_t codePoint, const std::string&, float size) {
  if (codePoint == '\n') return 0.f;
  return codePoint < 0x80 ? size / 2 : size;
}

float CCFixedFontMetrics::lineHeight(const std::string&, float size) { return size; }

CCFontMetrics* currentFontMetrics() { return metricsSlot().get(); }

void setFontMetrics(std::unique_ptr<CCFontMetrics> metrics) {
  metricsSlot() = metrics ? std::move(metrics) : std::unique_ptr<CCFontMetrics>(new CCFixedFontMetrics());
}

namespace textlayout {

std::vector<Line> layout(const std::vector<uint32_t>& chars, const std::vector<float>& advances, float maxWidth,
                         bool breakAnywhere) {
  std::vector<Line> lines;
  size_t begin = 0;
  float width = 0;
  size_t lastBreak = 0;  // characters before it may end the line; 0: none yet
  float widthAtBreak = 0;
  auto close = [&](size_t end, float w, size_t next) {
    // A line wrapped after spaces does not count them.
    while (end > begin && isSpace(chars[end - 1])) w -= advances[--end];
    lines.push_back(Line{begin, end, w});
    begin = next;
    width = 0;
    lastBreak = 0;
    widthAtBreak = 0;
  };
  const size_t n = chars.size();
  size_t i = 0;
  while (i < n) {
    const uint32_t c = chars[i];
    if (c == '\n') {
      close(i, width, i + 1);
      ++i;
      continue;
    }
    // Before this character is a break opportunity when it or its neighbour allows one.
    const bool breakHere = i > begin && (breakAnywhere || c >= 0x80 || chars[i - 1] >= 0x80 || isSpace(chars[i - 1]));
    if (maxWidth > 0 && i > begin && width + advances[i] > maxWidth && !isSpace(c)) {
      if (breakHere) {
        close(i, width, i);
      } else if (lastBreak > begin) {
        // Wrap at the last opportunity and lay the carried characters out again.
        close(lastBreak, widthAtBreak, lastBreak);
        while (begin < n && isSpace(chars[begin])) ++begin;
        i = begin;
      } else {
        close(i, width, i);
      }
      continue;
    }
    if (breakHere) {
      lastBreak = i;
      widthAtBreak = width;
    }
    width += advances[i];
    ++i;
  }
  if (begin < chars.size() || (!chars.empty() && chars.back() == '\n')) close(chars.size(), width, chars.size());
  return lines;
}

}  // namespace textlayout
}  // namespace cocos2d
