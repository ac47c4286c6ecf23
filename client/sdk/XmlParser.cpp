// Cursor walking of the SDK's XML navigator.
#include "sdk/XmlParser.h"

#include <cstring>
#include <string>
#include <utility>
#include <tinyxml.h>

#include "sdk/InputLimits.h"
#include "sdk/OutsideXml.h"
#include "sdk/Log/LMLog.h"

namespace NOVA {
namespace {

// Reads an XML document through a cursor of three pointers: parent, current element and the child
// found last. Loading clears the cursor and parses the text under the SDK's input limits. The
// searches then move forward among siblings, and IntoElement() and OutOfElement() shift the three
// pointers by one level. GetAttribute() and GetText() read at the current element, so a successful
// search has to come first.
const char kTag[] = "NOVA::XMLPARSER_LOG";

// Case-insensitive for ASCII letters; bytes of multibyte characters compare exactly, so a
// trail byte is never folded.
bool SameTag(const char* tag, const char* name) {
  if (!name || !*name) return true;
  if (!tag) return false;
  for (;; ++tag, ++name) {
    unsigned char a = static_cast<unsigned char>(*tag);
    unsigned char b = static_cast<unsigned char>(*name);
    if (a < 0x80 && b < 0x80) {
      if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a - 'A' + 'a');
      if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
    }
    if (a != b) return false;
    if (a == 0) return true;
  }
}

// First element at or after `node` whose tag matches.
TiXmlElement* MatchFrom(TiXmlNode* node, const char* name) {
  for (; node; node = node->NextSibling()) {
    TiXmlElement* e = node->ToElement();
    if (e && SameTag(e->Value(), name)) return e;
  }
  return nullptr;
}

// The size must be at least 1, because size - 1 would wrap round at 0; GetAttribute() checks this
// before calling. The whole buffer is cleared first, so the copy is terminated even when cut.
void CopyCut(char* buffer, size_t size, const char* value) {
  std::memset(buffer, 0, size);
  size_t n = std::strlen(value);
  if (n > size - 1) n = size - 1;
  std::memcpy(buffer, value, n);
}

}  // namespace

CXmlParser::CXmlParser() = default;
CXmlParser::~CXmlParser() = default;

bool CXmlParser::LoadFile(const char* path) {
  std::string text;
  if (!ReadCappedFile(path, kMaxConfigFileBytes, text, kTag)) {
    Reset();
    return false;
  }
  // As TinyXML's own file loading does: every CR LF and lone CR becomes LF.
  size_t out = 0;
  // Compacts in place: the write index never passes the read index. The four bytes "a", CR, LF,
  // "b" become three, and the resize below drops the left-over tail.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      text[out++] = '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      text[out++] = text[i];
    }
  }
  text.resize(out);
  return ParseChecked(text.c_str(), text.size(), path);
}

bool CXmlParser::LoadText(const char* text) {
  if (!text) {
    Reset();
    return false;
  }
  return ParseChecked(text, std::strlen(text), "text");
}

void CXmlParser::Reset() {
  // The cursor points at nodes the document owns, so it is cleared together with the document and
  // never outlives it.
  m_pParent = m_pCurrent = m_pChild = nullptr;
  m_pDocument.reset();
}

bool CXmlParser::ParseChecked(const char* text, size_t size, const char* what) {
  Reset();
  auto document = std::make_unique<TiXmlDocument>();
  if (!ParseOutsideXml(text, size, *document, what, kTag)) return false;
  m_pDocument = std::move(document);
  return true;
}

TiXmlNode* CXmlParser::FirstElementOfLevel() const {
  if (m_pParent) return m_pParent->FirstChild();
  return m_pDocument ? m_pDocument->FirstChild() : nullptr;
}

bool CXmlParser::FindElement(const char* name) {
  // Without a current element the search starts at the first node of the level, which is also the
  // case after stepping into an element with no child found. A failed search leaves the cursor
  // where it was.
  TiXmlNode* start = m_pCurrent ? m_pCurrent->NextSibling() : FirstElementOfLevel();
  TiXmlElement* found = MatchFrom(start, name);
  if (!found) return false;
  m_pCurrent = found;
  TiXmlNode* parent = found->Parent();
  // At top level the parent is the document itself, which is no element, so m_pParent becomes null
  // and FirstElementOfLevel() falls back to the document.
  m_pParent = parent ? parent->ToElement() : nullptr;
  m_pChild = nullptr;
  return true;
}

bool CXmlParser::FindChildElement(const char* name) {
  // With no current element, the first element of the level becomes current, and it stays so even
  // if the child search then fails.
  if (!m_pCurrent && !FindElement(nullptr)) return false;
  TiXmlNode* start = m_pChild ? m_pChild->NextSibling() : m_pCurrent->FirstChild();
  TiXmlElement* found = MatchFrom(start, name);
  if (!found) return false;
  m_pChild = found;
  return true;
}

bool CXmlParser::IntoElement() {
  if (!m_pCurrent) return false;
  m_pParent = m_pCurrent;
  // May be null when no child was found; the next FindElement() then searches the new parent's
  // children from the first one.
  m_pCurrent = m_pChild;
  m_pChild = nullptr;
  return true;
}

bool CXmlParser::OutOfElement() {
  if (!m_pParent) return false;
  // Remembering the element just left lets the next FindChildElement() go on after it. If it was
  // null, that search starts again at the first child.
  m_pChild = m_pCurrent;
  m_pCurrent = m_pParent;
  TiXmlNode* up = m_pParent->Parent();
  m_pParent = up ? up->ToElement() : nullptr;
  return true;
}

bool CXmlParser::GetAttribute(const char* name, char* buffer, size_t size) const {
  if (!m_pCurrent || !name) return false;
  const char* value = m_pCurrent->Attribute(name);
  if (!value) return false;
  if (!buffer || size == 0) return false;
  CopyCut(buffer, size, value);
  return true;
}

bool CXmlParser::GetText(char* buffer) const {
  if (!buffer) return false;
  std::memset(buffer, 0, kTextSize);
  const TiXmlNode* node = m_pCurrent;
  if (!node) return true;
  const TiXmlNode* first = node->FirstChild();
  // Looks at the first child node alone, so text that follows a comment or a nested element gives
  // "".
  if (first && first->Type() == TiXmlNode::TINYXML_TEXT) CopyCut(buffer, kTextSize, first->Value());
  return true;
}

}  // namespace NOVA
