// The event-style XML reader over tinyxml2.
#include "engine/core/platform/CCSAXParser.h"

#include <tinyxml2.h>

#include <cstring>
#include <vector>

#include "engine/core/base/CCLog.h"
#include "engine/core/platform/CCFileUtils.h"
#include "platform/InputLimits.h"

namespace cocos2d {

namespace {
// Walks the document and reports to the delegator.
class Reporter : public tinyxml2::XMLVisitor {
public:
  Reporter(CCSAXParser* parser, CCSAXDelegator* delegator) : m_parser(parser), m_delegator(delegator) {}

  bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* first) override {
    std::vector<const char*> atts;
    for (const tinyxml2::XMLAttribute* a = first; a; a = a->Next()) {
      atts.push_back(a->Name());
      atts.push_back(a->Value());
    }
    atts.push_back(nullptr);
    m_delegator->startElement(m_parser, element.Name(), atts.data());
    return true;
  }
  bool VisitExit(const tinyxml2::XMLElement& element) override {
    m_delegator->endElement(m_parser, element.Name());
    return true;
  }
  bool Visit(const tinyxml2::XMLText& text) override {
    const char* value = text.Value();
    m_delegator->textHandler(m_parser, value, static_cast<int>(strlen(value)));
    return true;
  }

private:
  CCSAXParser* m_parser;
  CCSAXDelegator* m_delegator;
};

// tinyxml2 wants attributes as name="value": blanks around "=" outside quotes go.
std::string tightenAttributes(const char* data, unsigned int length) {
  std::string out;
  out.reserve(length);
  bool inTag = false;
  char quote = 0;
  for (unsigned int i = 0; i < length; ++i) {
    const char c = data[i];
    if (quote) {
      out.push_back(c);
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '<') inTag = true;
    if (c == '>') inTag = false;
    if (inTag && (c == '"' || c == '\'')) quote = c;
    if (inTag && c == '=') {
      while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
      out.push_back(c);
      while (i + 1 < length && (data[i + 1] == ' ' || data[i + 1] == '\t')) ++i;
      continue;
    }
    out.push_back(c);
  }
  return out;
}
}  // namespace

bool CCSAXParser::parse(const char* xmlData, unsigned int dataLength) {
  if (!xmlData || !m_pDelegator) return false;
  const std::string text = tightenAttributes(xmlData, dataLength);
  if (!lm::XmlShapeWithin(text.data(), text.size(), lm::kMaxXmlDepth, lm::kMaxXmlAttributes)) {
    CCLog("CCSAXParser: document refused: nested deeper than %d or an element with over %d attributes",
          lm::kMaxXmlDepth, lm::kMaxXmlAttributes);
    return false;
  }
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
    CCLog("CCSAXParser: document refused: not XML (%s at line %d)", document.ErrorName(), document.ErrorLineNum());
    return false;
  }
  Reporter reporter(this, m_pDelegator);
  return document.Accept(&reporter);
}

bool CCSAXParser::parse(const char* fileName) {
  if (!fileName) return false;
  const std::string text = CCFileUtils::sharedFileUtils()->getStringFromFile(fileName);
  return !text.empty() && parse(text.data(), static_cast<unsigned int>(text.size()));
}

}  // namespace cocos2d
