// The event-style XML reader: one pass over the text, reporting as it reads, so that what
// stood before a fault has been reported when the fault stops it.
#include "engine/core/platform/CCSAXParser.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/base/CCLog.h"
#include "engine/core/base/ccUTF8.h"
#include "engine/core/platform/CCFileUtils.h"
#include "platform/InputLimits.h"

namespace cocos2d {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isNameStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameChar(unsigned char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The character of a numeric reference ("#65", "#x41"); false when it names none.
bool numericReference(const std::string& body, uint32_t* out) {
  const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
  const size_t first = hex ? 2 : 1;
  if (body.size() <= first || body.size() > first + 8) return false;
  uint32_t value = 0;
  for (size_t i = first; i < body.size(); ++i) {
    const char c = body[i];
    uint32_t digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<uint32_t>(c - '0');
    else if (hex && c >= 'a' && c <= 'f')
      digit = static_cast<uint32_t>(c - 'a' + 10);
    else if (hex && c >= 'A' && c <= 'F')
      digit = static_cast<uint32_t>(c - 'A' + 10);
    else
      return false;
    value = value * (hex ? 16 : 10) + digit;
    if (value > 0x10FFFF) return false;
  }
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return false;
  *out = value;
  return true;
}

// Replaces the five named references and numeric ones; an "&" that starts none stays as it is.
std::string decodeReferences(const char* begin, const char* end) {
  std::string out;
  out.reserve(static_cast<size_t>(end - begin));
  for (const char* p = begin; p < end; ++p) {
    if (*p != '&') {
      out.push_back(*p);
      continue;
    }
    const void* found = memchr(p + 1, ';', static_cast<size_t>(end - p - 1));
    const char* semicolon = static_cast<const char*>(found);
    if (!semicolon || semicolon - p > 12) {
      out.push_back('&');
      continue;
    }
    const std::string body(p + 1, semicolon);
    uint32_t code = 0;
    if (body == "lt")
      out.push_back('<');
    else if (body == "gt")
      out.push_back('>');
    else if (body == "amp")
      out.push_back('&');
    else if (body == "quot")
      out.push_back('"');
    else if (body == "apos")
      out.push_back('\'');
    else if (!body.empty() && body[0] == '#' && numericReference(body, &code))
      utf8::append(&out, code);
    else {
      out.push_back('&');
      continue;
    }
    p = semicolon;
  }
  return out;
}

class SaxReader {
public:
  SaxReader(CCSAXParser* parser, CCSAXDelegator* delegator, const char* data, size_t length)
      : m_parser(parser), m_delegator(delegator), m_p(data), m_end(data + length) {}

  // True when the whole text was one well-formed element (with comments, declarations and
  // blanks around it).
  bool run() {
    while (m_p < m_end) {
      if (*m_p == '<') {
        if (!markup()) return false;
      } else if (!text()) {
        return false;
      }
    }
    return m_rootSeen && m_open.empty();
  }

  // Bytes read before the reading stopped.
  size_t offset(const char* start) const { return static_cast<size_t>(m_p - start); }

private:
  bool startsWith(const char* prefix) const {
    const size_t n = strlen(prefix);
    return static_cast<size_t>(m_end - m_p) >= n && memcmp(m_p, prefix, n) == 0;
  }
  // Moves past the next `terminator`; false when there is none.
  bool skipPast(const char* terminator) {
    const size_t n = strlen(terminator);
    for (const char* p = m_p; p + n <= m_end; ++p) {
      if (memcmp(p, terminator, n) == 0) {
        m_p = p + n;
        return true;
      }
    }
    return false;
  }
  void skipBlanks() {
    while (m_p < m_end && isBlank(*m_p)) ++m_p;
  }
  bool name(std::string* out) {
    if (m_p >= m_end || !isNameStart(static_cast<unsigned char>(*m_p))) return false;
    const char* begin = m_p;
    while (m_p < m_end && isNameChar(static_cast<unsigned char>(*m_p))) ++m_p;
    out->assign(begin, m_p);
    return true;
  }

  bool markup() {
    if (startsWith("<?")) return skipPast("?>");
    if (startsWith("<!--")) return skipPast("-->");
    if (startsWith("<![CDATA[")) {
      if (m_open.empty()) return false;
      m_p += 9;
      const char* begin = m_p;
      if (!skipPast("]]>")) return false;
      report(std::string(begin, m_p - 3));
      return true;
    }
    if (startsWith("<!")) return !m_rootSeen && skipPast(">");
    if (startsWith("</")) return endTag();
    return startTag();
  }

  bool startTag() {
    if (m_rootSeen && m_open.empty()) return false;  // a second top-level element
    ++m_p;
    std::string tag;
    if (!name(&tag)) return false;
    std::vector<std::string> parts;  // name, value, name, value ...
    bool selfClosing = false;
    for (;;) {
      const char* before = m_p;
      skipBlanks();
      if (m_p >= m_end) return false;
      if (*m_p == '>') {
        ++m_p;
        break;
      }
      if (*m_p == '/') {
        if (m_p + 1 >= m_end || m_p[1] != '>') return false;
        m_p += 2;
        selfClosing = true;
        break;
      }
      if (m_p == before) return false;  // attributes are separated by blanks
      std::string attribute;
      if (!name(&attribute)) return false;
      skipBlanks();
      if (m_p >= m_end || *m_p != '=') return false;
      ++m_p;
      skipBlanks();
      if (m_p >= m_end || (*m_p != '"' && *m_p != '\'')) return false;
      const char quote = *m_p++;
      const char* begin = m_p;
      while (m_p < m_end && *m_p != quote) {
        if (*m_p == '<') return false;
        ++m_p;
      }
      if (m_p >= m_end) return false;
      parts.push_back(attribute);
      parts.push_back(decodeReferences(begin, m_p));
      ++m_p;
    }
    std::vector<const char*> atts;
    atts.reserve(parts.size() + 1);
    for (const std::string& part : parts) atts.push_back(part.c_str());
    atts.push_back(nullptr);
    m_rootSeen = true;
    m_open.push_back(tag);
    m_delegator->startElement(m_parser, tag.c_str(), atts.data());
    if (selfClosing) {
      m_open.pop_back();
      m_delegator->endElement(m_parser, tag.c_str());
    }
    return true;
  }

  bool endTag() {
    m_p += 2;
    std::string tag;
    if (!name(&tag)) return false;
    skipBlanks();
    if (m_p >= m_end || *m_p != '>') return false;
    ++m_p;
    if (m_open.empty() || m_open.back() != tag) return false;
    m_open.pop_back();
    m_delegator->endElement(m_parser, tag.c_str());
    return true;
  }

  // Characters up to the next "<": reported inside the top element; blanks alone outside it.
  bool text() {
    const char* begin = m_p;
    while (m_p < m_end && *m_p != '<') ++m_p;
    if (m_open.empty()) {
      for (const char* p = begin; p < m_p; ++p)
        if (!isBlank(*p)) return false;
      return true;
    }
    report(decodeReferences(begin, m_p));
    return true;
  }

  void report(const std::string& characters) {
    m_delegator->textHandler(m_parser, characters.c_str(), static_cast<int>(characters.size()));
  }

  CCSAXParser* m_parser;
  CCSAXDelegator* m_delegator;
  const char* m_p;
  const char* m_end;
  std::vector<std::string> m_open;
  bool m_rootSeen = false;
};

}  // namespace

bool CCSAXParser::parse(const char* xmlData, unsigned int dataLength) {
  if (!xmlData || !m_pDelegator) return false;
  if (!lm::XmlShapeWithin(xmlData, dataLength, lm::kMaxXmlDepth, lm::kMaxXmlAttributes)) {
    CCLog("CCSAXParser: document refused: nested deeper than %d or an element with over %d attributes",
          lm::kMaxXmlDepth, lm::kMaxXmlAttributes);
    return false;
  }
  SaxReader reader(this, m_pDelegator, xmlData, dataLength);
  if (reader.run()) return true;
  // What came before the fault has been reported; the log says where the reading stopped.
  CCLog("CCSAXParser: document refused: malformed markup at byte %zu of %u", reader.offset(xmlData), dataLength);
  return false;
}

bool CCSAXParser::parse(const char* fileName) {
  if (!fileName) return false;
  const std::string text = CCFileUtils::sharedFileUtils()->getStringFromFile(fileName);
  return !text.empty() && parse(text.data(), static_cast<unsigned int>(text.size()));
}

}  // namespace cocos2d
