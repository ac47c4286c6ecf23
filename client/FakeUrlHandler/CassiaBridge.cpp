// The operations-library message texts and the installed bridge.
#include "FakeUrlHandler/CassiaBridge.h"

#include <cstdio>

namespace {

ILMCassiaBridge*& CassiaBridgeSlot() {
  static ILMCassiaBridge* bridge = nullptr;
  return bridge;
}

bool CassiaIsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The text as the inside of a JSON string. White space is left to the collapsing below, which
// turns it into plain spaces; other control characters could not stand in a JSON string.
void CassiaAppendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 && !CassiaIsWhiteSpace(c)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// Every run of white space becomes one space; none is left at either end.
std::string CassiaCollapseWhiteSpace(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool pendingSpace = false;
  for (char c : text) {
    if (CassiaIsWhiteSpace(c)) {
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out += ' ';
    pendingSpace = false;
    out += c;
  }
  return out;
}

std::string CassiaBuildTyped(const std::string& type, const std::string& content, bool quoted) {
  std::string out = "{\"type\":";
  CassiaAppendQuoted(out, type);
  out += ",\"content\":";
  if (quoted) {
    CassiaAppendQuoted(out, content);
  } else {
    out += content;
  }
  out += '}';
  return out;
}

}  // namespace

ILMCassiaBridge* ILMCassiaBridge::installed() { return CassiaBridgeSlot(); }

void ILMCassiaBridge::install(ILMCassiaBridge* bridge) { CassiaBridgeSlot() = bridge; }

std::string makeCassiaMessage(const std::string& type, const std::string& content, bool quoted) {
  return CassiaCollapseWhiteSpace(CassiaBuildTyped(type, content, quoted));
}

std::string makeCassiaMapMessage(const std::string& type, const std::map<std::string, std::string>& pairs) {
  if (pairs.empty()) return std::string();
  std::string object = "{";
  for (const auto& pair : pairs) {
    if (object.size() > 1) object += ',';
    CassiaAppendQuoted(object, pair.first);
    object += ':';
    CassiaAppendQuoted(object, pair.second);
  }
  object += '}';
  return CassiaCollapseWhiteSpace(CassiaBuildTyped(type, object, false));
}
