// Bitmap-font labels.
#include "engine/core/label/CCLabelBMFont.h"

#include "engine/core/base/ccUTF8.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/core/base/CCLog.h"
#include "engine/core/label/TextLayout.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/textures/CCTextureCache.h"

namespace cocos2d {

namespace {
// Reads text-format bitmap fonts and sizes labels from their metrics.
// CCBMFontConfiguration::create parses a file once and keeps the result in this cache under its
// normalized path; a label retains the configuration, takes the page picture as its texture, and
// relayout computes its content size. The cache holds its own reference to each configuration
// until FNTConfigRemoveCache drops it.
std::map<std::string, CCBMFontConfiguration*>& fontCache() {
  static std::map<std::string, CCBMFontConfiguration*> cache;
  return cache;
}

// The value of `key=` in a line of the form `tag key=value key="value"`; empty when absent.
std::string field(const std::string& line, const char* key) {
  // The space and the equals sign force a whole-key match: "x" finds " x=12" but not " xoffset=3".
  const std::string pattern = std::string(" ") + key + "=";
  size_t pos = line.find(pattern);
  if (pos == std::string::npos) return std::string();
  pos += pattern.size();
  if (pos < line.size() && line[pos] == '"') {
    // Quotes let a value contain spaces, as file names may; without a closing quote the rest of
    // the line is taken.
    const size_t close = line.find('"', pos + 1);
    return line.substr(pos + 1, close == std::string::npos ? std::string::npos : close - pos - 1);
  }
  const size_t end = line.find_first_of(" \t\r", pos);
  return line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
}

// An absent key or a value that is not a number reads as 0.
long number(const std::string& line, const char* key) {
  const std::string text = field(line, key);
  long v = strtol(text.c_str(), nullptr, 10);
  // Values beyond what a font can mean are clamped, not trusted.
  return std::max(-100000L, std::min(100000L, v));
}

bool startsWith(const std::string& line, const char* tag) {
  const size_t n = strlen(tag);
  // The character after the tag must end the word, so a "chars count=95" line is not taken for
  // "char", nor "kernings" for "kerning".
  return line.compare(0, n, tag) == 0 && (line.size() == n || line[n] == ' ' || line[n] == '\t');
}
}  // namespace

// Returns a pointer borrowed from the cache, so a caller that keeps it must retain it. A failed
// load is not cached, and the next call reads the file again.
CCBMFontConfiguration* CCBMFontConfiguration::create(const char* fntFile) {
  if (!fntFile) return nullptr;
  const std::string path = CCFileUtils::normalizePath(CCFileUtils::sharedFileUtils()->fullPathForFilename(fntFile));
  auto it = fontCache().find(path);
  if (it != fontCache().end()) return it->second;
  const std::string text = CCFileUtils::sharedFileUtils()->getStringFromFile(path);
  CCBMFontConfiguration* config = new CCBMFontConfiguration();
  if (text.empty() || !config->parse(text)) {
    CCLog("CCBMFontConfiguration: cannot read the font %s", fntFile);
    config->release();
    return nullptr;
  }
  // The page picture lies beside the font file.
  config->m_atlasName =
      CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(config->m_atlasName.c_str(), path.c_str());
  fontCache()[path] = config;
  return config;
}

bool CCBMFontConfiguration::parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  bool common = false;
  while (std::getline(in, line)) {
    // getline leaves the carriage return of Windows line endings in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (startsWith(line, "common")) {
      m_commonHeight = static_cast<int>(number(line, "lineHeight"));
      common = true;
    } else if (startsWith(line, "page")) {
      // Only page 0 supplies the picture; a page line without an id counts as 0.
      if (number(line, "id") == 0) m_atlasName = field(line, "file");
    } else if (startsWith(line, "char")) {
      const long id = number(line, "id");
      // A negative id would wrap to a huge code point in the cast below. For a repeated id the
      // later line wins.
      if (id < 0) continue;
      Glyph g;
      g.rect = CCRect(static_cast<float>(number(line, "x")), static_cast<float>(number(line, "y")),
                      static_cast<float>(number(line, "width")), static_cast<float>(number(line, "height")));
      g.xOffset = static_cast<short>(number(line, "xoffset"));
      g.yOffset = static_cast<short>(number(line, "yoffset"));
      g.xAdvance = static_cast<short>(number(line, "xadvance"));
      m_glyphs[static_cast<uint32_t>(id)] = g;
    } else if (startsWith(line, "kerning")) {
      const long first = number(line, "first");
      const long second = number(line, "second");
      if (first < 0 || second < 0) continue;
      // The first character fills the high 32 bits and the second the low ones, so the pair (65,
      // 86) differs from (86, 65).
      m_kernings[(static_cast<uint64_t>(first) << 32) | static_cast<uint32_t>(second)] =
          static_cast<int>(number(line, "amount"));
    }
  }
  // A font needs a common line, which carries the line height, and at least one glyph.
  return common && !m_glyphs.empty();
}

const CCBMFontConfiguration::Glyph* CCBMFontConfiguration::glyph(uint32_t id) const {
  auto it = m_glyphs.find(id);
  return it == m_glyphs.end() ? nullptr : &it->second;
}

int CCBMFontConfiguration::kerning(uint32_t first, uint32_t second) const {
  auto it = m_kernings.find((static_cast<uint64_t>(first) << 32) | second);
  return it == m_kernings.end() ? 0 : it->second;
}

void FNTConfigRemoveCache() {
  auto& cache = fontCache();
  while (!cache.empty()) {
    CCBMFontConfiguration* config = cache.begin()->second;
    // The entry leaves the map before the release, so the cache never holds a dead pointer. Labels
    // that retained the configuration go on using it.
    cache.erase(cache.begin());
    config->release();
  }
}

CCLabelBMFont* CCLabelBMFont::create() {
  CCLabelBMFont* label = new CCLabelBMFont();
  // This label has no configuration, so setString stores the text but leaves the content size
  // alone.
  label->CCSprite::init();
  label->autorelease();
  return label;
}

CCLabelBMFont* CCLabelBMFont::create(const char* text, const char* fntFile) {
  CCLabelBMFont* label = new CCLabelBMFont();
  if (!label->initWithString(text, fntFile)) {
    label->release();
    return nullptr;
  }
  label->autorelease();
  return label;
}

CCLabelBMFont::~CCLabelBMFont() { CC_SAFE_RELEASE(m_pConfiguration); }

bool CCLabelBMFont::initWithString(const char* text, const char* fntFile) {
  CCBMFontConfiguration* config = CCBMFontConfiguration::create(fntFile);
  if (!config) return false;
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(config->getAtlasName().c_str());
  if (!texture || !CCSprite::initWithTexture(texture)) return false;
  // Retained before the old one is released, since both may be the same object when a label is
  // initialised again.
  config->retain();
  CC_SAFE_RELEASE(m_pConfiguration);
  m_pConfiguration = config;
  m_string = text ? text : "";
  relayout();
  return true;
}

void CCLabelBMFont::setString(const char* text) {
  m_string = text ? text : "";
  relayout();
}

// The size is the widest line by the line count. With advances A 20 and V 18, kerning -2 for the
// pair and a line height of 30, "AV" is 36 by 30 and "AV\nA" is 36 by 60.
void CCLabelBMFont::relayout() {
  if (!m_pConfiguration) return;
  const std::vector<uint32_t> chars = utf8::decode(m_string);
  float widest = 0;
  float width = 0;
  // Each newline adds a line, so text ending in one has an empty last line that counts towards the
  // height.
  unsigned int lines = chars.empty() ? 0 : 1;
  uint32_t previous = 0;
  for (uint32_t c : chars) {
    if (c == '\n') {
      widest = std::max(widest, width);
      width = 0;
      // Zero means no preceding character, so kerning does not reach across a line break.
      previous = 0;
      ++lines;
      continue;
    }
    const CCBMFontConfiguration::Glyph* g = m_pConfiguration->glyph(c);
    // A character without a glyph adds no width and leaves previous as it was, so its neighbours
    // are kerned as a pair.
    if (!g) continue;
    width += static_cast<float>(g->xAdvance + (previous ? m_pConfiguration->kerning(previous, c) : 0));
    previous = c;
  }
  // The last line has no newline after it to record its width.
  widest = std::max(widest, width);
  setContentSize(CCSize(widest, static_cast<float>(m_pConfiguration->getCommonHeight()) * static_cast<float>(lines)));
}

}  // namespace cocos2d
