// XML property lists.
#include "engine/core/textures/PropertyList.h"

#include <tinyxml2.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "engine/core/base/CCLog.h"
#include "platform/InputLimits.h"

namespace cocos2d {
namespace plist {

namespace {
// Parses an XML property list into a tree of Value nodes and reads typed fields and geometry from
// it. parse() checks the shape, lets tinyxml2 build the document, then readValue and readDict call
// each other down the elements. A malformed element anywhere fails the whole parse, while the
// accessors are lenient and answer a missing or mistyped key with a default. The root is at depth
// 0, so the limit here allows 33 nested levels.
const int kMaxDepth = 32;

bool readValue(const tinyxml2::XMLElement* element, int depth, Value* out);

bool readDict(const tinyxml2::XMLElement* element, int depth, Value* out) {
  out->kind = Value::kDict;
  const tinyxml2::XMLElement* child = element->FirstChildElement();
  // Children are taken in pairs, a key and then its value. A key without a value, or a value where
  // a key belongs, fails the parse.
  while (child) {
    if (strcmp(child->Name(), "key") != 0) return false;
    const char* key = child->GetText();
    const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
    if (!valueElement) return false;
    Value value;
    if (!readValue(valueElement, depth + 1, &value)) return false;
    // A key given twice keeps its last value.
    out->dict.insert_or_assign(std::string(key ? key : ""), std::move(value));
    child = valueElement->NextSiblingElement();
  }
  return true;
}

bool readValue(const tinyxml2::XMLElement* element, int depth, Value* out) {
  if (depth > kMaxDepth) return false;
  const char* name = element->Name();
  const char* text = element->GetText();
  if (strcmp(name, "dict") == 0) return readDict(element, depth, out);
  if (strcmp(name, "array") == 0) {
    out->kind = Value::kArray;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
      out->array.emplace_back();
      // The recursion fills the new element in place and adds nothing to this array, so the
      // pointer to its last element stays valid.
      if (!readValue(child, depth + 1, &out->array.back())) return false;
    }
    return true;
  }
  if (strcmp(name, "true") == 0 || strcmp(name, "false") == 0) {
    out->kind = Value::kBool;
    // The name is "true" or "false" by now, so the first letter decides.
    out->flag = name[0] == 't';
    return true;
  }
  // GetText gives null for an element without leading text, such as an empty string, and
  // std::string cannot be assigned from null.
  out->text = text ? text : "";
  if (strcmp(name, "integer") == 0 || strcmp(name, "real") == 0) {
    out->kind = Value::kNumber;
    // Trailing characters are ignored: "12px" gives 12, and text without a number gives 0.
    out->number = strtod(out->text.c_str(), nullptr);
    return true;
  }
  // Dates and data keep their raw text; data is not decoded.
  if (strcmp(name, "string") == 0 || strcmp(name, "date") == 0 || strcmp(name, "data") == 0) {
    out->kind = Value::kString;
    return true;
  }
  return false;
}

// The first four numbers of a geometry string, braces and commas being separators; the ones
// missing are 0. Sheets hold thousands of these strings: nothing is allocated.
std::array<float, 4> numbers(const std::string& text) {
  // "{{2,2},{60,80}}" gives 2, 2, 60, 80, and "{1,-2}" gives 1, -2, 0, 0.
  std::array<float, 4> values{};
  size_t count = 0;
  const char* p = text.c_str();
  while (*p && count < values.size()) {
    if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
      ++p;
      continue;
    }
    char* end = nullptr;
    float v = strtof(p, &end);
    // No number starts here. Without the break, p would stay in place and the loop would never
    // end.
    if (end == p) break;
    values[count++] = v;
    p = end;
  }
  return values;
}
}  // namespace

// Safe to call on a value of another kind, which answers null. The pointer is into the tree and
// lasts no longer than it.
const Value* Value::find(std::string_view key) const {
  if (kind != kDict) return nullptr;
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &it->second;
}

const std::string& Value::string(std::string_view key) const {
  // Static, so the returned reference is still valid after the call.
  static const std::string kNone;
  const Value* v = find(key);
  return v && v->kind == kString ? v->text : kNone;
}

// The fallback covers a missing key or a kind that is neither number nor string; a string without
// a number gives 0, not the fallback.
double Value::real(std::string_view key, double fallback) const {
  const Value* v = find(key);
  if (!v) return fallback;
  if (v->kind == kNumber) return v->number;
  if (v->kind == kString) return strtod(v->text.c_str(), nullptr);
  return fallback;
}

bool Value::boolean(std::string_view key) const {
  const Value* v = find(key);
  // Only a true element counts; a string "true" or the number 1 reads as false.
  return v && v->kind == kBool && v->flag;
}

bool parse(const char* data, size_t size, Value* out, std::string* error) {
  if (data && !lm::XmlShapeWithin(data, size, lm::kMaxXmlDepth, lm::kMaxXmlAttributes)) {
    // Sheets come with downloaded resources: one too deep or too wide is refused before parsing.
    CCLog("property list refused: nested deeper than %d or an element with over %d attributes", lm::kMaxXmlDepth,
          lm::kMaxXmlAttributes);
    if (error) *error = "too deep or too wide";
    return false;
  }
  tinyxml2::XMLDocument document;
  // Null data skips both the shape check and the parser, and fails without a log line.
  if (!data || document.Parse(data, size) != tinyxml2::XML_SUCCESS) {
    if (data) CCLog("property list refused: not XML (%s at line %d)", document.ErrorName(), document.ErrorLineNum());
    if (error) *error = "not XML";
    return false;
  }
  const tinyxml2::XMLElement* root = document.RootElement();
  // The plist wrapper is optional: a bare dict as the root is read as well. Inside a wrapper only
  // the first element is used.
  if (root && strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
  if (!root) {
    if (error) *error = "no value";
    return false;
  }
  // Read into a local first, so the caller's value is unchanged when the tree turns out malformed.
  Value value;
  if (!readValue(root, 0, &value)) {
    if (error) *error = "malformed property list";
    return false;
  }
  *out = std::move(value);
  return true;
}

CCPoint pointFromString(const std::string& text) {
  // Numbers past the second are ignored, and missing ones are 0, so an empty string gives the
  // point 0, 0.
  const std::array<float, 4> v = numbers(text);
  return CCPoint(v[0], v[1]);
}

CCSize sizeFromString(const std::string& text) {
  const std::array<float, 4> v = numbers(text);
  return CCSize(v[0], v[1]);
}

CCRect rectFromString(const std::string& text) {
  const std::array<float, 4> v = numbers(text);
  // The order is x, y, width, height; the inner braces do not affect the result.
  return CCRect(v[0], v[1], v[2], v[3]);
}

}  // namespace plist
}  // namespace cocos2d
