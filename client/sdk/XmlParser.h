// NOVA::CXmlParser: the SDK's forward-searching cursor over a TinyXML document, used by the
// readers of the SDK's XML configuration files. Element names match without regard to case,
// attribute names exactly, and every search runs forward from the cursor, so each reader
// defines a fixed element order for its files unless it restarts a child search.
#pragma once

#include <cstddef>
#include <memory>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

namespace NOVA {

class CXmlParser {
public:
  // Size of the text buffer GetText fills (text is cut to kTextSize - 1 and terminated).
  static constexpr size_t kTextSize = 512;

  CXmlParser();
  ~CXmlParser();
  CXmlParser(const CXmlParser&) = delete;
  CXmlParser& operator=(const CXmlParser&) = delete;

  // Loads and parses a file; resets the cursor. On failure no document is kept. Files over
  // kMaxConfigFileBytes, nested over kMaxXmlDepth, with an element over kMaxXmlAttributes
  // attributes or not well-formed are refused with a log line (see OutsideXml.h).
  bool LoadFile(const char* path);
  // Same, from bytes in memory (configuration that arrives over the network).
  bool LoadText(const char* text);

  // Next element named `name` at the cursor's level (null or "" matches any element).
  bool FindElement(const char* name);
  // Next child named `name` of the current element, after the child found last.
  bool FindChildElement(const char* name);
  // The next child search starts again at the current element's first child, so a reader
  // can look a child up wherever it stands among its siblings.
  void ResetChildPos() { m_pChild = nullptr; }
  // Steps into the current element: the child found last becomes current.
  bool IntoElement();
  // Steps back out: the current element becomes the child found last.
  bool OutOfElement();

  // Copies the value of the current element's attribute `name` (exact case) into buffer,
  // cut to size - 1 characters, zero-filled and always terminated.
  bool GetAttribute(const char* name, char* buffer, size_t size) const;
  // Copies the text of the current node into buffer (kTextSize bytes): a comment, text or
  // declaration's value, or an element's first child text ("" when it has none).
  bool GetText(char* buffer) const;

private:
  TiXmlNode* FirstElementOfLevel() const;
  void Reset();
  // Parses through ParseOutsideXml, which refuses (and logs) a hostile or broken document.
  bool ParseChecked(const char* text, size_t size, const char* what);

  TiXmlElement* m_pParent = nullptr;
  TiXmlElement* m_pCurrent = nullptr;
  TiXmlElement* m_pChild = nullptr;
  std::unique_ptr<TiXmlDocument> m_pDocument;
};

}  // namespace NOVA
