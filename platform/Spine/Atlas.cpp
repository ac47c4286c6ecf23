/*
 * Turns atlas text into pages and regions with a line-by-line state machine. Two pointers, page
 * and region, hold the state: a bare name opens a page when none is open and otherwise a region of
 * it, a line with a colon sets a property of whichever was opened last, and a blank line closes
 * both. A refusal logs the line number and empties the output, so a caller gets either the
 * complete list or nothing.
 */
#include "platform/Spine/Atlas.h"

#include <cstdlib>

#include "platform/InputLimits.h"
#include "platform/StandInLog.h"

namespace spine {
namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

// "a, b" into two non-negative integers below 1<<20.
bool ReadPair(const std::string& value, int& a, int& b) {
  const size_t comma = value.find(',');
  if (comma == std::string::npos) return false;
  const std::string first = Trim(value.substr(0, comma)), second = Trim(value.substr(comma + 1));
  // At most seven digits are accepted, so atoi cannot overflow an int. A sign or a second comma
  // fails the digit check below, and a and b are written only on success.
  if (first.empty() || second.empty() || first.size() > 7 || second.size() > 7) return false;
  for (char c : first + second)
    if (c < '0' || c > '9') return false;
  a = std::atoi(first.c_str());
  b = std::atoi(second.c_str());
  return true;
}

}  // namespace

bool ReadAtlas(const std::string& text, const std::string& sourceName, std::vector<AtlasPage>& pages) {
  pages.clear();
  size_t regionCount = 0;
  AtlasPage* page = nullptr;
  AtlasRegion* region = nullptr;
  size_t lineNo = 0;
  auto refuse = [&](const char* why) {
    lm::StandInLog("Spine: atlas %s refused at line %zu: %s", sourceName.c_str(), lineNo, why);
    pages.clear();
    return false;
  };
  size_t pos = 0;
  // The test is <= so that the text after the last newline is still handled as a line; pos then
  // becomes size + 1 and ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    const std::string line = Trim(raw);
    if (line.empty()) {
      page = nullptr;  // a blank line ends a page; the next name starts another
      region = nullptr;
      continue;
    }
    // Taken from the untrimmed line, because Trim removes the indentation that marks a region's
    // property.
    const bool indented = raw[0] == ' ' || raw[0] == '\t';
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
      const std::string key = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
      if (region && indented) {
        if (key == "xy" && !ReadPair(value, region->x, region->y)) return refuse("bad xy");
        if (key == "size" && !ReadPair(value, region->width, region->height)) return refuse("bad size");
        if (key == "rotate") {
          if (value != "true" && value != "false" && value != "90" && value != "0") return refuse("bad rotate");
          region->rotated = value == "true" || value == "90";
        }
      } else if (page && !region) {
        if (key == "size" && !ReadPair(value, page->width, page->height)) return refuse("bad page size");
      } else {
        return refuse("property outside a page");
      }
      continue;
    }
    if (indented) return refuse("indented line without a property");
    if (!page) {
      if (pages.size() >= kMaxAtlasPages) return refuse("too many pages");
      pages.push_back(AtlasPage{});
      // This pointer into pages stays valid because the vector grows only while page is null.
      page = &pages.back();
      page->name = line;
      if (!lm::PlainRelativePath(line)) return refuse("a page picture outside the atlas's folder");
      region = nullptr;
      continue;
    }
    // Counted across the pages together, not per page.
    if (++regionCount > kMaxAtlasRegions) return refuse("too many regions");
    page->regions.push_back(AtlasRegion{});
    region = &page->regions.back();
    region->name = line;
  }
  if (pages.empty()) return refuse("no page");
  return true;
}

}  // namespace spine
