// Text functions: number texts, splitting, URL encoding, GBK <-> UTF-8, display texts, and the
// formatters' entry points. The GBK tables live in GbkCodec, the printf engine in TextFormat.
#include "framework/StringUtil.h"

#include <climits>
#include <cstring>
#include <locale>
#include <sstream>
#include <utility>

#include "framework/GbkCodec.h"
#include "framework/Utf8Sequence.h"
#include "sdk/TextSplit.h"

namespace {

// A negative length means zero-terminated text and is measured with strlen; zero or more is taken
// as is. Callers test for null first, because strlen needs a valid pointer.
size_t inputLength(const char* text, int length) {
  if (length < 0) return std::strlen(text);
  return static_cast<size_t>(length);
}

}  // namespace

// ---- Numbers ------------------------------------------------------------------------------------

std::string StringUtil::intToString(int value) { return std::to_string(value); }

std::string StringUtil::intToDecimalString(uint32_t value) { return std::to_string(value); }

std::string StringUtil::int64ToString(int64_t value) { return std::to_string(value); }

std::string StringUtil::twoDigitString(int value) {
  if (value < 10) return "0" + intToString(value);
  return intToString(value);
}

// Skips leading white space, takes one optional sign and reads digits up to the first other
// character. Text without digits there gives 0.
uint32_t StringUtil::toUInt(const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint64_t value = 0;
  bool overflow = false;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    // Clamping at each step keeps the next multiplication by ten far inside 64 bits, however many
    // digits follow. The flag keeps a clamped value from being negated below.
    if (value > UINT32_MAX) {
      overflow = true;
      value = UINT32_MAX;
    }
  }
  if (overflow) return UINT32_MAX;
  const auto v = static_cast<uint32_t>(value);
  // Negation wraps modulo 2^32, so "-1" gives 4294967295.
  return negative ? static_cast<uint32_t>(0u - v) : v;
}

// The unit bytes are GBK, so the result is GBK text and needs gbkToUtf8 before it is used as
// UTF-8. The stream's default of six significant digits rounds the quotient: 123456789 gives
// 1.23457 and the first unit.
std::string StringUtil::formatLargeNumber(int64_t value) {
  static const char kYi[] = "\xD2\xDA";    // 亿
  static const char kWan[] = "\xCD\xF2";   // 万
  static const char kQian[] = "\xC7\xA7";  // 千
  std::ostringstream s;
  // The classic locale keeps '.' as the decimal point and adds no digit grouping, whatever the
  // global locale is.
  s.imbue(std::locale::classic());
  if (value >= 100000000) {
    s << static_cast<double>(value) / 100000000.0 << kYi;
  } else if (value >= 10000) {
    s << static_cast<double>(value) / 10000.0 << kWan;
  } else {
    // Whole thousands are shortened and others written out: 3000 gives 3 with the unit, 3500 stays
    // "3500".
    const int64_t q = value / 1000;
    const int64_t r = value - q * 1000;
    if (r <= 0)
      s << q << kQian;
    else
      s << value;
  }
  return s.str();
}

// ---- Splitting and encoding ---------------------------------------------------------------------

void StringUtil::split(std::string text, const std::string& delimiter, std::vector<std::string>& out) {
  // Tabs become spaces before the cut, so a space delimiter also cuts at tabs. The text is a
  // by-value copy, so the caller's string keeps its tabs.
  for (char& c : text)
    if (c == '\t') c = ' ';
  // Cutting at the delimiter leaves no piece equal to it, so the SDK's splitter serves as is.
  NOVA::SplitString(std::move(text), delimiter, out);
}

std::string StringUtil::urlEncode(const std::string& text) { return urlEncode(text, ""); }

// Works byte by byte, so a three-byte UTF-8 character becomes three escapes: E4 B8 AD gives
// "%E4%B8%AD". `kept` lists further bytes to leave as they are and must not be null.
std::string StringUtil::urlEncode(const std::string& text, const char* kept) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // The unsigned type matters: a negative char would shift to a negative index into kHex.
  for (unsigned char c : text) {
    // strchr also finds the terminator of `kept`, so a zero byte is ruled out first and gets
    // escaped as "%00".
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      (c != '\0' && std::strchr(kept, c) != nullptr);
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

// ---- GBK and UTF-8 ------------------------------------------------------------------------------

std::string StringUtil::gbkToUtf8(const std::string& gbk) {
  return GbkCodec::toUtf8(reinterpret_cast<const unsigned char*>(gbk.data()), gbk.size());
}

// Null or zero-length input returns 0 and leaves `out` with its old content; otherwise `out` is
// replaced and its byte count returned.
int StringUtil::gbkToUtf8Chars(std::string& out, const char* gbk, int length) {
  if (!gbk || length == 0) return 0;
  out = GbkCodec::toUtf8(reinterpret_cast<const unsigned char*>(gbk), inputLength(gbk, length));
  return static_cast<int>(out.size());
}

// With a null `out` this returns the byte count of the whole conversion, for sizing a buffer.
// Neither that count nor the written bytes include a terminator.
int StringUtil::gbkToUtf8Buffer(char* out, int outSize, const char* gbk, int length) {
  if (!gbk || length == 0) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(gbk);
  const size_t n = inputLength(gbk, length);
  const std::string utf8 = GbkCodec::toUtf8(p, n);
  if (!out) return static_cast<int>(utf8.size());
  if (outSize <= 0) return 0;
  // Copy whole characters only: cut before a lead byte whose character does not fit.
  size_t keep = utf8.size() < static_cast<size_t>(outSize) ? utf8.size() : static_cast<size_t>(outSize);
  // For 61 E4 B8 AD and room for 3 bytes, keep steps back from 3 over AD and B8 to 1, so only the
  // "a" is copied.
  if (keep < utf8.size()) {
    while (keep > 0 && Utf8::isContinuation(static_cast<unsigned char>(utf8[keep]))) --keep;
  }
  std::memcpy(out, utf8.data(), keep);
  return static_cast<int>(keep);
}

std::string StringUtil::utf8ToGbk(const std::string& utf8) {
  return GbkCodec::fromUtf8(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
}

int StringUtil::utf8ToGbkChars(std::string& out, const char* utf8, int length) {
  if (!utf8 || length == 0) return 0;
  out = GbkCodec::fromUtf8(reinterpret_cast<const unsigned char*>(utf8), inputLength(utf8, length));
  return static_cast<int>(out.size());
}

// ---- Display texts ------------------------------------------------------------------------------

void StringUtil::trimAndCutGbk(std::string& text, int limit) {
  if (text.empty() || limit <= 0) return;
  const size_t first = text.find_first_not_of(' ');
  // Text made only of spaces is left unchanged, not emptied.
  if (first == std::string::npos) return;
  const size_t last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
  const auto cap = static_cast<size_t>(limit);
  if (cap >= text.size()) return;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t pos = 0;
  size_t prev = 0;
  // The walk starts at the front because a GBK trail byte can look like ASCII or a lead byte; only
  // the pairing from the start tells them apart.
  while (pos < cap) {
    prev = pos;
    pos += GbkCodec::isPair(p, text.size(), pos) ? 2 : 1;
  }
  // A pair across the limit carries pos one past it, and the cut goes back to the pair's start:
  // two pairs with limit 3 leave 2 bytes.
  text.resize(pos == cap ? cap : prev);
}

// Null and empty text count as blank; a line break does not.
bool StringUtil::isBlank(const char* text) {
  if (!text) return true;
  for (const char* p = text; *p; ++p)
    if (*p != ' ' && *p != '\t') return false;
  return true;
}

// Scans backwards and removes closing tags of the form "/<x=...>", one after another:
// "Name/<c=1>/<u=2>" becomes "Name". Spaces after a removed tag go with it.
void StringUtil::stripTrailingTags(std::string& text) {
  size_t cut = text.size();
  size_t eqPos = std::string::npos;
  size_t ltPos = std::string::npos;
  // Starting as if a tag had just been taken off makes the last non-space character have to be
  // '>'; otherwise nothing is cut.
  char prev = '/';
  for (size_t i = text.size(); i-- > 0;) {
    const char c = text[i];
    if (c == ' ') continue;
    if (prev == '/' && c != '>') break;
    prev = c;
    if (c == '=') {
      eqPos = i;
    } else if (c == '<') {
      ltPos = i;
    } else if (c == '/') {
      // The '<' must follow the slash directly and the '=' come two places later. Positions left
      // from a tag further right cannot meet this, so they need no reset.
      if (ltPos != i + 1 || eqPos != i + 3) break;
      cut = i;
    }
  }
  text.resize(cut);
}

std::string StringUtil::blankOutEmoji(const std::string& text) {
  // At most the first 1024 bytes are read, and the rest does not reach the result.
  const size_t n = text.size() < 1024 ? text.size() : 1024;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::string out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c >= 0xC0 && c != 0xFF) {
      const size_t len = Utf8::charLength(c);
      if (i + len <= n && Utf8::allContinuations(p + i, len)) {
        const uint32_t cp = Utf8::decodeSequence(p + i, len);
        // A matched character becomes one space whatever its byte length. The first range also
        // covers ordinary punctuation such as U+2014 and U+2026.
        if ((cp >= 0x2000 && cp <= 0x2940) || (cp >= 0xE000 && cp <= 0xE4FF) || (cp >= 0x1F000 && cp <= 0x1F6F0)) {
          out += ' ';
          i += len;
          continue;
        }
      }
    }
    // Only one byte is copied here; the continuation bytes of a kept character are below 0xC0 and
    // follow in the next passes.
    out += static_cast<char>(c);
    ++i;
  }
  return out;
}

std::string StringUtil::displayTextOrDash(const std::string& text) {
  std::string shown = blankOutEmoji(text);
  // The test runs after the blanking, so text of nothing but emoji and spaces also shows as the
  // dash.
  if (isBlank(shown.c_str())) return "--";
  return shown;
}

void StringUtil::splitUtf8Chars(const std::string& text, std::vector<std::string>& out) {
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    const size_t len = Utf8::charLength(static_cast<unsigned char>(text[i]));
    // A last character whose bytes are incomplete is dropped. The length comes from the first byte
    // alone; the following bytes are not checked.
    if (i + len > text.size()) break;
    out.push_back(text.substr(i, len));
    i += len;
  }
}

bool StringUtil::truncateWithEllipsis(std::string& text, int limit, bool ellipsis) {
  std::vector<std::string> chars;
  splitUtf8Chars(text, chars);
  text.clear();
  int n = static_cast<int>(chars.size() > INT_MAX ? INT_MAX : chars.size());
  // The limit counts characters, not bytes. Twelve characters with limit 10 and an ellipsis keep
  // 7, leaving room for three dots; a limit of 3 or less is used whole.
  if (limit < n) n = (ellipsis && limit > 3) ? limit - 3 : limit;
  for (int k = 0; k < n; ++k) text += chars[static_cast<size_t>(k)];
  if (ellipsis) text += "...";
  return ellipsis;
}

// The budget is in bytes and does not include the suffix, so a cut text can end up longer than the
// budget.
bool StringUtil::cutUtf8StringWithSuffix(std::string& text, int budget, std::string suffix) {
  if (static_cast<int64_t>(text.size()) <= budget) return true;
  // The start of the last character that begins at or before the budget: what lies before it
  // is whole characters of at most `budget` bytes.
  size_t cut = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // For 61 62 E4 B8 AD and budget 4, characters start at 0, 1 and 2, so the cut falls at 2 and
    // "ab" remains.
    if (static_cast<int64_t>(i) > budget) break;
    cut = i;
  }
  const size_t before = text.size();
  text.resize(cut);
  // Only an empty text with a negative budget gets here without becoming shorter, and it receives
  // no suffix.
  if (text.size() < before) text += suffix;
  return true;
}

// ---- Formatting ---------------------------------------------------------------------------------

int StringUtil::format(char* buffer, size_t size, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = vformat(buffer, size, fmt, args);
  va_end(args);
  return n;
}

// The caller keeps the duty to call va_end and must not read further arguments from `args` after
// this call.
int StringUtil::vformat(char* buffer, size_t size, const char* fmt, va_list args) {
  return TextFormat::vformat(buffer, size, fmt, args);
}

std::string StringUtil::formatText(std::string_view text, std::initializer_list<FormatArg> args) {
  return TextFormat::formatText(text, args);
}
