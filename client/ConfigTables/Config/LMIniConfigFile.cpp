// The INI dialect: a byte-driven state machine over the whole text.
#include "ConfigTables/Config/LMIniConfigFile.h"

#include "ConfigTables/Config/ConfigScramble.h"
#include "ConfigTables/Config/LMConfigFileEventCallback.h"

namespace {

// Parser states.
enum State {
  kBeforeSection = 0,  // before the first section header
  kSectionName = 1,
  kAfterSection = 2,  // right after "]"
  kKey = 3,
  kAfterEquals = 4,
  kValue = 5,
  kLineStart = 6,
  kComment = 7,
  kValueComment = 8,  // comment after a value: the entry is reported at the line end
};

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

LMIniConfigFile::LMIniConfigFile(const std::string& path, LMConfigFileEventCallback* callback)
    : LMConfigFileBase(path, callback) {}

bool LMIniConfigFile::load() {
  std::string bytes;
  if (!m_callback || !readWhole(bytes)) return false;
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  if (checkScrambleTrailer(data, bytes.size(), m_path) == kScrambleTrailerSize) {
    bytes.resize(bytes.size() - kScrambleTrailerSize);
    descrambleConfigText(data, bytes.size(), m_path);
  }
  parse(bytes, *m_callback);
  return true;
}

void LMIniConfigFile::parse(const std::string& text, LMConfigFileEventCallback& callback) {
  std::string section, key, value;
  int state = kBeforeSection;
  auto report = [&]() {
    callback.onConfigItem(section, key, value);
    key.clear();
    value.clear();
    state = kLineStart;
  };
  for (char c : text) {
    switch (state) {
      case kBeforeSection:
        if (c == '[')
          state = kSectionName;
        else if (c == '#')
          state = kComment;
        break;
      case kSectionName:
        if (isWhite(c)) break;
        if (c == ']')
          state = kAfterSection;
        else
          section += c;
        break;
      case kAfterSection:
      case kLineStart:
        if (isWhite(c)) break;
        if (c == '#') {
          state = kComment;
        } else if (c == '[') {
          section.clear();
          state = kSectionName;
        } else {
          key += c;
          state = kKey;
        }
        break;
      case kKey:
        if (isWhite(c)) break;
        if (c == '=')
          state = kAfterEquals;
        else
          key += c;
        break;
      case kAfterEquals:
        if (c == ' ' || c == '\t') break;
        if (isLineEnd(c)) {
          report();
        } else {
          value += c;
          state = kValue;
        }
        break;
      case kValue:
        if (isLineEnd(c))
          report();
        else if (c == '#')
          state = kValueComment;
        else
          value += c;
        break;
      case kComment:
        if (isLineEnd(c)) state = kLineStart;
        break;
      case kValueComment:
        if (isLineEnd(c)) report();
        break;
    }
  }
  if (!key.empty() && !value.empty()) callback.onConfigItem(section, key, value);
}
