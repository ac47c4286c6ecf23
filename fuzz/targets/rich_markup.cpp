// The markup parser behind rich text takes any bytes (the texts come from the server): a
// text it accepts opens and closes its elements in pairs, with attributes in name/value
// pairs and every text readable to its length.
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "engine/core/platform/CCSAXParser.h"

namespace {
class Checker : public cocos2d::CCSAXDelegator {
public:
  void startElement(void*, const char* name, const char** atts) override {
    if (!name) __builtin_trap();
    for (int i = 0; atts && atts[i]; i += 2)
      if (!atts[i + 1]) __builtin_trap();
    m_open.push_back(name);
  }
  void endElement(void*, const char* name) override {
    if (m_open.empty() || !name || m_open.back() != name) __builtin_trap();
    m_open.pop_back();
  }
  void textHandler(void*, const char* s, int len) override {
    if (!s || len < 0) __builtin_trap();
    std::string copy(s, static_cast<size_t>(len));  // every byte readable
    (void)copy;
  }
  bool balanced() const { return m_open.empty(); }

private:
  std::vector<std::string> m_open;
};
}  // namespace

LM_FUZZ_TARGET(rich_markup) {
  Checker checker;
  cocos2d::CCSAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(&checker);
  if (parser.parse(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size)) && !checker.balanced())
    __builtin_trap();
  return 0;
}
