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
  // Runs of bytes that do not change the state are taken whole: up to the first of `stops`
  // from `i` (the text's end when there is none), appended to `to` when given.
  const size_t n = text.size();
  auto runTo = [&](size_t i, const char* stops, std::string* to) {
    size_t end = text.find_first_of(stops, i);
    if (end == std::string::npos) end = n;
    if (to != nullptr) to->append(text, i, end - i);
    return end;
  };
  size_t i = 0;
  while (i < n) {
    switch (state) {
      case kBeforeSection:
        i = runTo(i, "[#", nullptr);
        if (i < n) state = text[i] == '[' ? kSectionName : kComment;
        break;
      case kSectionName:
        i = runTo(i, "] \t\r\n", &section);
        if (i < n && text[i] == ']') state = kAfterSection;
        break;
      case kAfterSection:
      case kLineStart: {
        const char c = text[i];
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
      }
      case kKey:
        i = runTo(i, "= \t\r\n", &key);
        if (i < n && text[i] == '=') state = kAfterEquals;
        break;
      case kAfterEquals: {
        const char c = text[i];
        if (c == ' ' || c == '\t') break;
        if (isLineEnd(c)) {
          report();
        } else {
          value += c;
          state = kValue;
        }
        break;
      }
      case kValue:
        i = runTo(i, "\r\n#", &value);
        if (i < n) {
          if (text[i] == '#')
            state = kValueComment;
          else
            report();
        }
        break;
      case kComment:
      case kValueComment:
        i = runTo(i, "\r\n", nullptr);
        if (i < n) {
          if (state == kComment)
            state = kLineStart;
          else
            report();
        }
        break;
    }
    ++i;  // past the byte that ended the run, or the one looked at
  }
  if (!key.empty() && !value.empty()) callback.onConfigItem(section, key, value);
}
