// Linear nesting scans run before a recursive parser sees outside input.
#include "platform/InputLimits.h"

#include <cstring>

namespace lm {
namespace {

// Index just past the first occurrence of `end` at or after `from`, or `size` when absent.
size_t SkipPast(const char* text, size_t size, size_t from, const char* end) {
  const size_t n = std::strlen(end);
  for (size_t i = from; i + n <= size; ++i) {
    if (std::memcmp(text + i, end, n) == 0) return i + n;
  }
  return size;
}

bool StartsAt(const char* text, size_t size, size_t at, const char* prefix) {
  const size_t n = std::strlen(prefix);
  return at + n <= size && std::memcmp(text + at, prefix, n) == 0;
}

}  // namespace

bool XmlShapeWithin(const char* text, size_t size, int depthLimit, int attributeLimit) {
  if (!text) return true;
  int depth = 0;
  size_t i = 0;
  while (i < size) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    // The parser's own order: a declaration or processing instruction, a comment, CDATA, any
    // other "<!" (doctype), then a tag. The first three run to their own end mark, a doctype
    // to its first '>' (nothing inside it is read as a tag).
    if (StartsAt(text, size, i, "<?")) {
      i = SkipPast(text, size, i + 2, "?>");
    } else if (StartsAt(text, size, i, "<!--")) {
      i = SkipPast(text, size, i + 4, "-->");
    } else if (StartsAt(text, size, i, "<![CDATA[")) {
      i = SkipPast(text, size, i + 9, "]]>");
    } else if (StartsAt(text, size, i, "<!")) {
      i = SkipPast(text, size, i + 2, ">");
    } else {
      // A start or end tag: runs to the first '>' outside quoted values, so a '>' inside a value
      // ends nothing; "/>" closes a start tag at once. Every '=' outside quotes may begin an
      // attribute.
      const bool endTag = StartsAt(text, size, i, "</");
      char quote = 0;
      int attributes = 0;
      size_t j = i + 1;
      for (; j < size; ++j) {
        const char c = text[j];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        } else if (c == '=' && ++attributes > attributeLimit) {
          return false;
        }
      }
      if (endTag) {
        if (depth > 0) --depth;
      } else {
        // An empty element is still one level below its parent.
        if (depth + 1 > depthLimit) return false;
        if (!(j < size && text[j - 1] == '/')) ++depth;
      }
      i = j < size ? j + 1 : size;
    }
  }
  return true;
}

bool JsonDepthWithin(const char* text, size_t size, int limit) {
  if (!text) return true;
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

bool PlainRelativePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  if (path.size() >= 2 && path[1] == ':') return false;
  size_t start = 0;
  for (;;) {
    const size_t end = path.find_first_of("/\\", start);
    const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "..") return false;
    if (end == std::string::npos) return !part.empty();
    start = end + 1;
  }
}

}  // namespace lm
