// Rich elements and the readers of their markup attributes.
#include "Source/GUI/RichElement.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdlib>

#include "engine/core/base/CCCreate.h"
#include "engine/core/tree/CCNode.h"

namespace cocos2d {
namespace ui {

// Both the text and the link constructor start with this font. Markup can replace it for text
// through "face"; links read no such attribute.
const char* const kRichTextDefaultFont = "fonts/FZCuYuan-M03S.font";

namespace {

// One colour component from two characters: hexadecimal up to the first other character.
GLubyte hexComponent(const std::string& value, size_t at) {
  // "80" gives 8 * 16 + 0 = 128, "8G" stops after the 8 and gives 8, and "G8" gives 0. The end of
  // the string stops the reading too.
  unsigned int number = 0;
  for (size_t i = at; i < at + 2 && i < value.size(); ++i) {
    const char c = value[i];
    unsigned int digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned int>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<unsigned int>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<unsigned int>(c - 'A' + 10);
    else
      break;
    number = number * 16 + digit;
  }
  // Two digits give at most 255, so the mask never cuts anything off.
  return static_cast<GLubyte>(number & 0xFF);
}

// RRGGBB (alpha 255) or AARRGGBB from `at`.
ccColor4B hexColor(const std::string& value, size_t at, bool withAlpha) {
  // Alpha stands first in the text but last in ccc4: "80FF0000" becomes red 255, green 0, blue 0,
  // alpha 128.
  if (withAlpha)
    return ccc4(hexComponent(value, at + 2), hexComponent(value, at + 4), hexComponent(value, at + 6),
                hexComponent(value, at));
  return ccc4(hexComponent(value, at), hexComponent(value, at + 2), hexComponent(value, at + 4), 255);
}

// Null means the attribute is absent, which lets callers keep the field's present value; an
// attribute that is there but empty is still applied. The pointer leads into the map and is good
// only as long as the map is.
const std::string* find(const RichAttributeMap& attributes, const char* name) {
  auto it = attributes.find(name);
  return it == attributes.end() ? nullptr : &it->second;
}

}  // namespace

// The length picks the form: 7 or 9 characters with a leading '#' are read after it, 6 or 8 from
// the first character. "#FFF" fits none of them and gives white.
ccColor4B richColorFromString(const std::string& value) {
  const ccColor4B white = ccc4(255, 255, 255, 255);
  if (value.empty()) return white;
  if (value[0] == '#' && value.size() == 7) return hexColor(value, 1, false);
  if (value[0] == '#' && value.size() == 9) return hexColor(value, 1, true);
  if (value.size() == 6) return hexColor(value, 0, false);
  if (value.size() == 8) return hexColor(value, 0, true);
  return white;
}

// Marks out the number by hand and hands only that part to strtod: " -1.5e3x" gives -1500, ".5"
// and "5." are accepted, and a lone "." gives 0.
float richFloatFromString(const std::string& value) {
  // The longest decimal number at the start, after blanks (no hexadecimal, no inf or nan).
  size_t i = 0;
  while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i]))) ++i;
  const size_t begin = i;
  // Returns the index after the last digit, or `at` itself when there is no digit there; the
  // callers compare the two to learn whether any were found.
  auto digits = [&value](size_t at) {
    size_t end = at;
    while (end < value.size() && value[end] >= '0' && value[end] <= '9') ++end;
    return end;
  };
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
  const size_t whole = digits(i);
  size_t end = whole;
  bool any = whole > i;
  if (end < value.size() && value[end] == '.') {
    const size_t fraction = digits(end + 1);
    any = any || fraction > end + 1;
    end = fraction;
  }
  if (!any) return 0.f;
  // An exponent counts only when digits follow it: "2em" stays 2, while "2e3" is 2000.
  if (end < value.size() && (value[end] == 'e' || value[end] == 'E')) {
    size_t e = end + 1;
    if (e < value.size() && (value[e] == '+' || value[e] == '-')) ++e;
    const size_t exponent = digits(e);
    if (exponent > e) end = exponent;
  }
  // Cutting the text first keeps strtod from reading on: "0x10" arrives as "0", not as hexadecimal
  // 16.
  const double number = std::strtod(value.substr(begin, end - begin).c_str(), nullptr);
  // "1e999" comes back from strtod as infinity and is brought down to FLT_MAX; converting a double
  // beyond the float range would be undefined.
  return static_cast<float>(std::max(-static_cast<double>(FLT_MAX), std::min(number, static_cast<double>(FLT_MAX))));
}

// Reads up to the first character that is no digit, so "1.9" is 1. "3000000000" is held at
// 2147483647. Where long has 32 bits, strtol already stops at the same limits.
int richIntFromString(const std::string& value) {
  const long number = std::strtol(value.c_str(), nullptr, 10);
  if (number > 0x7FFFFFFFL) return 0x7FFFFFFF;
  // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
  // applied.
  if (number < -0x7FFFFFFFL - 1) return -0x7FFFFFFF - 1;
  return static_cast<int>(number);
}

// --- RichElement

RichElement::RichElement() : m_type(RICH_TEXT) {}

RichElement::RichElement(RichElementType type) : m_type(type) {}

// Breaks and custom nodes do not override this, so their markup attributes are accepted and
// ignored.
bool RichElement::initWithAttributeMap(const RichAttributeMap& attributes) {
  (void)attributes;
  return true;
}

// A null array gives an empty map, and a last name without a value is dropped. The map then goes
// to the virtual reader of the concrete element.
bool RichElement::initWithAttributes(const char** attributes) {
  RichAttributeMap map;
  for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2)
    map.emplace(attributes[i], attributes[i + 1]);  // a repeated name keeps its first value
  return initWithAttributeMap(map);
}

// --- RichElementText

RichElementText* RichElementText::create() {
  // The init step does nothing but succeed: the element has its defaults until init or
  // initWithAttributeMap fills it.
  return ccCreateAutoreleased<RichElementText>([](RichElementText*) { return true; });
}

RichElementText::RichElementText() : RichElement(RICH_TEXT), m_fontName(kRichTextDefaultFont) {}

// The base is built afresh from the type alone, so the copy gets a reference count of its own. A
// field added to the class must be added here as well, or copies will lose it.
RichElementText::RichElementText(const RichElementText& other)
    : RichElement(other.m_type),
      m_fontName(other.m_fontName),
      m_fontSize(other.m_fontSize),
      m_textColor(other.m_textColor),
      m_outlineSize(other.m_outlineSize),
      m_outlineColor(other.m_outlineColor),
      m_flagged(other.m_flagged),
      m_underlineColor(other.m_underlineColor),
      m_underlineSize(other.m_underlineSize) {
  // Members of the base cannot stand in the initialiser list of a derived class, so they are
  // assigned here.
  m_text = other.m_text;
  m_color = other.m_color;
  m_opacity = other.m_opacity;
}

bool RichElementText::init(const std::string& text, const std::string& fontName, float fontSize) {
  m_text = text;
  m_fontName = fontName;
  m_fontSize = fontSize;
  return true;
}

// Each absent attribute leaves its field as it was, so this can run over values set before. The
// text, the flag and the underline are not read from markup.
bool RichElementText::initWithAttributeMap(const RichAttributeMap& attributes) {
  if (const std::string* v = find(attributes, "face")) m_fontName = *v;
  if (const std::string* v = find(attributes, "color")) m_textColor = richColorFromString(*v);
  if (const std::string* v = find(attributes, "size")) m_fontSize = richFloatFromString(*v);
  if (const std::string* v = find(attributes, "outline")) m_outlineSize = richIntFromString(*v);
  if (const std::string* v = find(attributes, "outlinecolor")) m_outlineColor = richColorFromString(*v);
  return true;
}

// --- RichElementImage

RichElementImage* RichElementImage::create() {
  return ccCreateAutoreleased<RichElementImage>([](RichElementImage*) { return true; });
}

RichElementImage::RichElementImage() : RichElement(RICH_IMAGE) {}

bool RichElementImage::init(const std::string& filePath) {
  m_filePath = filePath;
  return true;
}

// An absent "scale" keeps 1, but one that starts with no number sets 0.
bool RichElementImage::initWithAttributeMap(const RichAttributeMap& attributes) {
  if (const std::string* v = find(attributes, "src")) m_filePath = *v;
  if (const std::string* v = find(attributes, "scale")) m_scale = richFloatFromString(*v);
  return true;
}

// --- RichElementLink

RichElementLink* RichElementLink::create() {
  return ccCreateAutoreleased<RichElementLink>([](RichElementLink*) { return true; });
}

RichElementLink::RichElementLink() : RichElement(RICH_LINK), m_fontName(kRichTextDefaultFont) {}

// The callback is copied along with the rest, so both links then hold one with the same effect. As
// with text, each new field has to be listed here.
RichElementLink::RichElementLink(const RichElementLink& other)
    : RichElement(other.m_type),
      m_touchCallBack(other.m_touchCallBack),
      m_fontName(other.m_fontName),
      m_fontSize(other.m_fontSize),
      m_textColor(other.m_textColor),
      m_outlineSize(other.m_outlineSize),
      m_outlineColor(other.m_outlineColor),
      m_flagged(other.m_flagged),
      m_linkUrl(other.m_linkUrl),
      m_underlineColor(other.m_underlineColor),
      m_underlineSize(other.m_underlineSize) {
  m_text = other.m_text;
  m_color = other.m_color;
  m_opacity = other.m_opacity;
}

bool RichElementLink::init(const std::string& text, const std::string& fontName, float fontSize) {
  m_text = text;
  m_fontName = fontName;
  m_fontSize = fontSize;
  return true;
}

void RichElementLink::setTouchCallBack(const TouchCallBack& callback, const std::string& unused) {
  (void)unused;
  m_touchCallBack = callback;
}

// A callback of the caller's own must be set after the URL, or it is replaced here. The empty
// handler still leaves getTouchCallBack with something that can be called.
void RichElementLink::setLinkUrl(const std::string& url) {
  m_linkUrl = url;
  // The link's own handler: it ignores the URL it is given and does nothing of its own.
  m_touchCallBack = [](std::string) {};
}

// Writes the URL directly rather than through setLinkUrl, so the callback stays as it was. Font
// and size are not read: a link from markup keeps the default font at 14.
bool RichElementLink::initWithAttributeMap(const RichAttributeMap& attributes) {
  if (const std::string* v = find(attributes, "href")) m_linkUrl = *v;
  if (const std::string* v = find(attributes, "color")) m_textColor = richColorFromString(*v);
  return true;
}

// --- RichElementBreak

RichElementBreak* RichElementBreak::create() {
  return ccCreateAutoreleased<RichElementBreak>([](RichElementBreak*) { return true; });
}

RichElementBreak::RichElementBreak() : RichElement(RICH_BREAK) {}

bool RichElementBreak::init(float value) {
  m_value = value;
  return true;
}

// --- RichElementCustomNode

RichElementCustomNode* RichElementCustomNode::create(CCNode* node) {
  return ccCreateAutoreleased<RichElementCustomNode>([node](RichElementCustomNode* e) { return e->init(node); });
}

RichElementCustomNode::RichElementCustomNode() : RichElement(RICH_CUSTOM) {}

RichElementCustomNode::~RichElementCustomNode() { CC_SAFE_RELEASE(m_node); }

// The new node is retained before the old one is released, since the old one may be what keeps the
// new one alive, for example as its parent. Null drops the held node.
bool RichElementCustomNode::init(CCNode* node) {
  if (node == m_node) return true;
  CC_SAFE_RETAIN(node);
  CC_SAFE_RELEASE(m_node);
  m_node = node;
  return true;
}

}  // namespace ui
}  // namespace cocos2d
