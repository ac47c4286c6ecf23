// An event-style XML reader for small markup (the rich-text markup of labels): start tags
// with their attributes, text between tags and end tags, in document order. Blanks around
// "=" in attributes are allowed. Attributes arrive as a null-terminated list of name, value,
// name, value ... pointers, valid during the call. The text between two tags arrives in one
// call, with the references &lt; &gt; &amp; &quot; &apos; and &#...; decoded; an "&" that
// starts none of them stays as it is.
#pragma once

#include <string>

namespace cocos2d {

typedef unsigned char CC_XML_CHAR;

class CCSAXDelegator {
public:
  virtual ~CCSAXDelegator() = default;
  virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
  virtual void endElement(void* ctx, const char* name) = 0;
  virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

class CCSAXParser {
public:
  bool init(const char* encoding) {
    (void)encoding;
    return true;
  }
  void setDelegator(CCSAXDelegator* delegator) { m_pDelegator = delegator; }
  // False for text that is not well-formed XML (the calls made up to the fault stand).
  bool parse(const char* xmlData, unsigned int dataLength);
  bool parse(const std::string& text) { return parse(text.data(), static_cast<unsigned int>(text.size())); }
  // Reads a file through the file utilities.
  bool parse(const char* fileName);

private:
  CCSAXDelegator* m_pDelegator = nullptr;
};

}  // namespace cocos2d
