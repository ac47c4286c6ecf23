// tinyxml2 parse of outside XML, copied into a TinyXML document with an explicit stack.
#include "sdk/OutsideXml.h"

#include <tinyxml.h>
#include <tinyxml2.h>

#include <string>
#include <utility>
#include <vector>

#include "sdk/InputLimits.h"
#include "sdk/Log/LMLog.h"

namespace NOVA {
namespace {

// The TinyXML twin of one tinyxml2 node (without its children), or null for a node kind TinyXML
// has no use for here.
TiXmlNode* Twin(const tinyxml2::XMLNode& node) {
  if (const tinyxml2::XMLElement* e = node.ToElement()) {
    auto* out = new TiXmlElement(e->Name());
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
      out->SetAttribute(a->Name(), a->Value());
    return out;
  }
  if (const tinyxml2::XMLText* t = node.ToText()) {
    auto* out = new TiXmlText(t->Value());
    out->SetCDATA(t->CData());
    return out;
  }
  if (const tinyxml2::XMLComment* c = node.ToComment()) {
    auto* out = new TiXmlComment();
    out->SetValue(c->Value());
    return out;
  }
  if (const tinyxml2::XMLDeclaration* d = node.ToDeclaration()) {
    // The declaration's own short text, read by TinyXML's declaration reader (no nesting there).
    auto* out = new TiXmlDeclaration();
    const std::string text = std::string("<?") + d->Value() + ">";
    out->Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    return out;
  }
  if (const tinyxml2::XMLUnknown* u = node.ToUnknown()) {
    auto* out = new TiXmlUnknown();
    out->SetValue(u->Value());
    return out;
  }
  return nullptr;
}

}  // namespace

bool ParseOutsideXml(const char* text, size_t size, TiXmlDocument& doc, const char* what, const char* tag) {
  doc.Clear();
  if (!text) return false;
  if (!XmlShapeWithin(text, size, kMaxXmlDepth, kMaxXmlAttributes)) {
    NOVA_LOG(LOG_ERROR, tag, "%s refused: nested deeper than %d or an element with over %d attributes.", what,
             kMaxXmlDepth, kMaxXmlAttributes);
    return false;
  }
  tinyxml2::XMLDocument source(true, tinyxml2::COLLAPSE_WHITESPACE);
  if (source.Parse(text, size) != tinyxml2::XML_SUCCESS) {
    NOVA_LOG(LOG_ERROR, tag, "%s refused: not well-formed XML (%s at line %d).", what, source.ErrorName(),
             source.ErrorLineNum());
    return false;
  }
  // Depth first, each node's twin linked under its parent's twin before its children are visited.
  std::vector<std::pair<const tinyxml2::XMLNode*, TiXmlNode*>> pending;
  for (const tinyxml2::XMLNode* n = source.LastChild(); n; n = n->PreviousSibling()) pending.emplace_back(n, &doc);
  while (!pending.empty()) {
    const tinyxml2::XMLNode* node = pending.back().first;
    TiXmlNode* parent = pending.back().second;
    pending.pop_back();
    TiXmlNode* twin = Twin(*node);
    if (!twin) continue;
    parent->LinkEndChild(twin);
    for (const tinyxml2::XMLNode* c = node->LastChild(); c; c = c->PreviousSibling()) pending.emplace_back(c, twin);
  }
  return true;
}

}  // namespace NOVA
