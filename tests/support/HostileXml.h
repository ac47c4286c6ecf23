// XML documents built to exhaust a recursive parser's stack or take quadratic time, each behind
// one of the constructs a shape check could misread (declarations, processing instructions,
// comments, CDATA, doctypes, quoted '>'). Every reader of outside XML must refuse all of them.
#pragma once

#include <string>
#include <vector>

namespace lmtest {

struct HostileXml {
  std::string what;
  std::string bytes;
};

// `levels` nested elements, never closed.
inline std::string OpenLevels(int levels) {
  std::string out;
  out.reserve(static_cast<size_t>(levels) * 3);
  for (int i = 0; i < levels; ++i) out += "<a>";
  return out;
}

// `levels` nested elements, each closed.
inline std::string ClosedLevels(int levels) {
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += "<a>";
    close += "</a>";
  }
  return open + close;
}

// One element with `count` distinct attributes.
inline std::string WideElement(int count) {
  std::string out = "<w";
  for (int i = 0; i < count; ++i) out += " a" + std::to_string(i) + "=\"1\"";
  return out + "/>";
}

// 100,000 levels and 40,000 attributes behind each construct.
inline std::vector<HostileXml> HostileXmlCases() {
  const struct {
    const char* what;
    const char* prefix;
  } kFronts[] = {
      {"processing instruction ended by '>'", "<?x>"},
      {"declaration", "<?xml version=\"1.0\"?>"},
      {"declaration with a quoted '>'", "<?xml version=\">\"?>"},
      {"unterminated processing instruction", "<?x "},
      {"comment holding '>'", "<!-- > -->"},
      {"comment never closed", "<!-- "},
      {"CDATA holding '>'", "<r><![CDATA[ > ]]>"},
      {"doctype with an internal subset", "<!DOCTYPE r [ <!ELEMENT r ANY> ]>"},
      {"quoted '>' in attribute values", "<r a=\">\" b='>'>"},
      {"quoted '>' in an end tag", "<r></r a='>'>"},
      {"nothing", ""},
  };
  std::vector<HostileXml> cases;
  const std::string deep = OpenLevels(100000);
  const std::string wide = WideElement(40000);
  for (const auto& f : kFronts) {
    cases.push_back({std::string(f.what) + ", 100,000 levels", f.prefix + deep});
    cases.push_back({std::string(f.what) + ", 40,000 attributes", f.prefix + wide});
  }
  return cases;
}

}  // namespace lmtest
