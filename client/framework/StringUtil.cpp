// Text functions: number texts, splitting, URL encoding, GBK <-> UTF-8, display texts, formatting.
#include "framework/StringUtil.h"

#include <iconv.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale>
#include <memory>
#include <sstream>
#include <utility>

#include "sdk/TextSplit.h"

namespace {

// ---- GBK tables -------------------------------------------------------------------------------

bool isGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool isGbkTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE); }

// True when the bytes at i and i + 1 form a GBK double-byte character.
bool isGbkPair(const unsigned char* p, size_t n, size_t i) {
  return i + 1 < n && isGbkLead(p[i]) && isGbkTrail(p[i + 1]);
}

// Both directions of code page 936, built once from the C library's converter. Index of
// `toUnicode`: lead << 8 | trail; value 0 = no character. Value of `toGbk`: the code (a
// double-byte code lead << 8 | trail, or one byte above 0x7F), 0 = no code.
struct GbkTables {
  std::array<uint16_t, 65536> toUnicode{};
  std::array<uint16_t, 65536> toGbk{};
};

class Iconv {
public:
  Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(m_cd);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `in`; returns the output length or -1 when any byte failed.
  int run(const char* in, size_t inLen, char* out, size_t outCap) {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* ip = const_cast<char*>(in);
    char* op = out;
    size_t il = inLen, ol = outCap;
    if (iconv(m_cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return -1;
    return static_cast<int>(outCap - ol);
  }

private:
  iconv_t m_cd;
};

uint32_t readBe32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return (uint32_t{u[0]} << 24) | (uint32_t{u[1]} << 16) | (uint32_t{u[2]} << 8) | u[3];
}

// The C library's CP936 holds the 21,791 assigned double-byte codes. The code page gives the
// other 2,149 double-byte codes private-use characters: the three user-defined areas AAA1-AFFE,
// F8A1-FEFE and A140-A7A0 take U+E000 onward in that order, and the remaining unassigned codes
// take U+E766 onward in ascending code order.
void assignPrivateUse(GbkTables& t) {
  uint32_t next = 0xE000;
  auto area = [&](int leadLo, int leadHi, int trailLo, int trailHi) {
    for (int lead = leadLo; lead <= leadHi; ++lead)
      for (int trail = trailLo; trail <= trailHi; ++trail) {
        if (!isGbkTrail(static_cast<unsigned char>(trail))) continue;
        uint16_t& slot = t.toUnicode[(lead << 8) | trail];
        if (slot == 0) slot = static_cast<uint16_t>(next);
        ++next;
      }
  };
  area(0xAA, 0xAF, 0xA1, 0xFE);
  area(0xF8, 0xFE, 0xA1, 0xFE);
  area(0xA1, 0xA7, 0x40, 0xA0);

  std::vector<int> rest;
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail)
      if (isGbkTrail(static_cast<unsigned char>(trail)) && t.toUnicode[(lead << 8) | trail] == 0)
        rest.push_back((lead << 8) | trail);
  // Only a converter with exactly the code page's assigned set leaves 255 codes here; any other
  // count would shift every character after a difference, so those codes stay unmapped.
  if (rest.size() != 0xE864 - 0xE766 + 1) return;
  for (size_t i = 0; i < rest.size(); ++i) t.toUnicode[rest[i]] = static_cast<uint16_t>(0xE766 + i);
}

std::unique_ptr<GbkTables> buildGbkTables() {
  auto t = std::make_unique<GbkTables>();
  Iconv decode("UTF-32BE", "CP936");
  Iconv encode("CP936", "UTF-32BE");
  if (decode.ok()) {
    for (int lead = 0x81; lead <= 0xFE; ++lead)
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (!isGbkTrail(static_cast<unsigned char>(trail))) continue;
        const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char out[8];
        if (decode.run(in, 2, out, sizeof out) != 4) continue;
        const uint32_t cp = readBe32(out);
        if (cp >= 0x80 && cp <= 0xFFFF) t->toUnicode[(lead << 8) | trail] = static_cast<uint16_t>(cp);
      }
  }
  assignPrivateUse(*t);

  if (encode.ok()) {
    for (uint32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      const char in[4] = {0, 0, static_cast<char>(cp >> 8), static_cast<char>(cp & 0xFF)};
      char out[8];
      const int n = encode.run(in, 4, out, sizeof out);
      const auto* o = reinterpret_cast<const unsigned char*>(out);
      if (n == 2 && isGbkLead(o[0]) && isGbkTrail(o[1]))
        t->toGbk[cp] = static_cast<uint16_t>((o[0] << 8) | o[1]);
      else if (n == 1 && o[0] >= 0x80)
        t->toGbk[cp] = o[0];
    }
  }
  // The private-use characters and anything else the encoder lacks come from the decode table.
  for (int code = 0; code < 65536; ++code) {
    const uint16_t cp = t->toUnicode[code];
    if (cp != 0 && t->toGbk[cp] == 0) t->toGbk[cp] = static_cast<uint16_t>(code);
  }
  return t;
}

const GbkTables& gbkTables() {
  static const std::unique_ptr<GbkTables> tables = buildGbkTables();
  return *tables;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Length of the UTF-8 character a lead byte starts (display rules: 5- and 6-byte forms count).
size_t utf8CharLength(unsigned char c) {
  if (c < 0xC0) return 1;
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  if (c < 0xF8) return 4;
  if (c < 0xFC) return 5;
  return 6;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the sequence of `len` bytes at p (lead payload, then six bits per following byte).
uint32_t decodeSequence(const unsigned char* p, size_t len) {
  static const unsigned char kPayloadMask[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
  uint32_t cp = p[0] & kPayloadMask[len];
  for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (p[k] & 0x3F);
  return cp;
}

bool allContinuations(const unsigned char* p, size_t len) {
  for (size_t k = 1; k < len; ++k)
    if (!isContinuation(p[k])) return false;
  return true;
}

std::string convertGbkToUtf8(const unsigned char* p, size_t n) {
  const GbkTables& t = gbkTables();
  std::string out;
  out.reserve(n + n / 2);
  size_t i = 0;
  while (i < n) {
    if (isGbkPair(p, n, i)) {
      const uint16_t cp = t.toUnicode[(p[i] << 8) | p[i + 1]];
      if (cp != 0) {
        appendUtf8(out, cp);
      } else {
        out += static_cast<char>(p[i]);
        out += static_cast<char>(p[i + 1]);
      }
      i += 2;
    } else {
      out += static_cast<char>(p[i]);
      ++i;
    }
  }
  return out;
}

std::string convertUtf8ToGbk(const unsigned char* p, size_t n) {
  const GbkTables& t = gbkTables();
  std::string out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    size_t len = 0;
    if (c >= 0xC0 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) len = 3;
    else if (c >= 0xF0 && c <= 0xF7) len = 4;
    // A lead byte whose followers are not continuation bytes would swallow the ASCII after it;
    // such a byte is copied like any other stray byte.
    if (len == 0 || i + len > n || !allContinuations(p + i, len)) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    const uint32_t cp = decodeSequence(p + i, len);
    // An over-long form of an ASCII character is not that character.
    const uint16_t code = (cp >= 0x80 && cp <= 0xFFFF) ? t.toGbk[cp] : 0;
    if (code == 0) {
      out += '?';
    } else if (code > 0xFF) {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else {
      out += static_cast<char>(code);
    }
    i += len;
  }
  return out;
}

size_t inputLength(const char* text, int length) {
  if (length < 0) return std::strlen(text);
  return static_cast<size_t>(length);
}

// ---- Formatting -------------------------------------------------------------------------------

// Receives formatted output; a bounded sink drops what does not fit.
class Sink {
public:
  virtual ~Sink() = default;
  virtual void put(char c) = 0;
  virtual bool full() const = 0;
  void put(std::string_view s) {
    for (char c : s) {
      if (full()) return;
      put(c);
    }
  }
  void repeat(char c, size_t n) {
    for (size_t k = 0; k < n && !full(); ++k) put(c);
  }
};

class BufferSink : public Sink {
public:
  BufferSink(char* buffer, size_t size) : m_buffer(buffer), m_cap(size ? size - 1 : 0) {}
  void put(char c) override {
    if (m_len < m_cap) m_buffer[m_len++] = c;
  }
  bool full() const override { return m_len >= m_cap; }
  size_t length() const { return m_len; }

private:
  char* m_buffer;
  size_t m_cap;
  size_t m_len = 0;
};

class StringSink : public Sink {
public:
  explicit StringSink(std::string& out) : m_out(out) {}
  void put(char c) override { m_out += c; }
  bool full() const override { return false; }

private:
  std::string& m_out;
};

struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool zero = false;
  size_t width = 0;
  int precision = -1;  // -1: none
};

// Writes sign + body with the spec's width: spaces in front, behind with "-", or zeros after
// the sign with "0".
void pad(Sink& out, const Spec& spec, std::string_view sign, std::string_view body, bool zeroAllowed) {
  const size_t len = sign.size() + body.size();
  const size_t fill = spec.width > len ? spec.width - len : 0;
  if (spec.left) {
    out.put(sign);
    out.put(body);
    out.repeat(' ', fill);
  } else if (spec.zero && zeroAllowed) {
    out.put(sign);
    out.repeat('0', fill);
    out.put(body);
  } else {
    out.repeat(' ', fill);
    out.put(sign);
    out.put(body);
  }
}

void writeInteger(Sink& out, const Spec& spec, bool negative, uint64_t magnitude, char conv) {
  unsigned base = 10;
  const char* digitsOf = "0123456789abcdef";
  if (conv == 'o') base = 8;
  if (conv == 'x' || conv == 'p') base = 16;
  if (conv == 'X') {
    base = 16;
    digitsOf = "0123456789ABCDEF";
  }
  char digits[24];
  size_t n = 0;
  do {
    digits[sizeof digits - 1 - n] = digitsOf[magnitude % base];
    magnitude /= base;
    ++n;
  } while (magnitude != 0);
  std::string body;
  if (spec.precision > 0 && static_cast<size_t>(spec.precision) > n)
    body.assign(static_cast<size_t>(spec.precision) - n, '0');
  body.append(digits + sizeof digits - n, n);

  std::string_view sign;
  const bool isSigned = conv == 'd' || conv == 'i';
  if (negative) sign = "-";
  else if (isSigned && spec.plus) sign = "+";
  else if (isSigned && spec.space) sign = " ";
  pad(out, spec, sign, body, true);
}

void writeSignedInteger(Sink& out, const Spec& spec, int64_t v, char conv) {
  const bool negative = v < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  writeInteger(out, spec, negative, magnitude, conv);
}

// Fixed-point text: precision 6 by default and at most 9, fraction rounded half up.
void writeFixed(Sink& out, const Spec& spec, double v) {
  const int precision = spec.precision < 0 ? 6 : (spec.precision > 9 ? 9 : spec.precision);
  const bool negative = std::signbit(v) && v != 0.0;
  std::string_view sign = negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";
  double magnitude = std::fabs(v);
  if (std::isnan(v)) {
    pad(out, spec, "", "nan", false);
    return;
  }
  if (std::isinf(v)) {
    pad(out, spec, sign, "inf", false);
    return;
  }
  uint64_t scale = 1;
  for (int k = 0; k < precision; ++k) scale *= 10;
  double whole = std::floor(magnitude);
  uint64_t fraction = static_cast<uint64_t>(std::floor((magnitude - whole) * static_cast<double>(scale) + 0.5));
  if (fraction >= scale) {
    fraction -= scale;
    whole += 1.0;
  }
  std::string body;
  if (whole < 18446744073709551616.0) {
    body = std::to_string(static_cast<uint64_t>(whole));
  } else {
    char big[400];
    std::snprintf(big, sizeof big, "%.0f", whole);
    body = big;
  }
  if (precision > 0) {
    std::string frac = std::to_string(fraction);
    body += '.';
    body.append(static_cast<size_t>(precision) - frac.size(), '0');
    body += frac;
  }
  pad(out, spec, sign, body, true);
}

void writeText(Sink& out, const Spec& spec, std::string_view s) {
  if (spec.precision >= 0 && static_cast<size_t>(spec.precision) < s.size()) s = s.substr(0, spec.precision);
  pad(out, spec, "", s, false);
}

void writeChar(Sink& out, const Spec& spec, char c) { pad(out, spec, "", std::string_view(&c, 1), false); }

bool isFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }

void applyFlag(Spec& spec, char c) {
  if (c == '-') spec.left = true;
  else if (c == '+') spec.plus = true;
  else if (c == ' ') spec.space = true;
  else if (c == '0') spec.zero = true;
}

// Length modifiers of the printf subset; the argument is fetched as the compiler expects it.
enum class Length { kNone, kChar, kShort, kLong, kLongLong, kLongDouble, kSize, kMax, kPtrDiff };

// Reads digits into a value that saturates at `cap`.
size_t readDigits(const char*& p, size_t cap) {
  size_t v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + static_cast<size_t>(*p - '0');
    if (v > cap) v = cap;
    ++p;
  }
  return v;
}

int64_t fetchSigned(va_list& args, Length len) {
  switch (len) {
    case Length::kChar: return static_cast<signed char>(va_arg(args, int));
    case Length::kShort: return static_cast<short>(va_arg(args, int));
    case Length::kLong: return va_arg(args, long);
    case Length::kLongLong: return va_arg(args, long long);
    case Length::kSize: return static_cast<int64_t>(va_arg(args, size_t));
    case Length::kMax: return va_arg(args, intmax_t);
    case Length::kPtrDiff: return va_arg(args, ptrdiff_t);
    default: return va_arg(args, int);
  }
}

uint64_t fetchUnsigned(va_list& args, Length len) {
  switch (len) {
    case Length::kChar: return static_cast<unsigned char>(va_arg(args, unsigned));
    case Length::kShort: return static_cast<unsigned short>(va_arg(args, unsigned));
    case Length::kLong: return va_arg(args, unsigned long);
    case Length::kLongLong: return va_arg(args, unsigned long long);
    case Length::kSize: return va_arg(args, size_t);
    case Length::kMax: return va_arg(args, uintmax_t);
    case Length::kPtrDiff: return static_cast<uint64_t>(va_arg(args, ptrdiff_t));
    default: return va_arg(args, unsigned);
  }
}

void formatInto(Sink& out, const char* fmt, va_list& args, size_t fieldCap) {
  const char* p = fmt;
  while (*p && !out.full()) {
    if (*p != '%') {
      out.put(*p++);
      continue;
    }
    ++p;
    Spec spec;
    while (isFlag(*p)) applyFlag(spec, *p++);
    if (*p == '*') {
      ++p;
      const int w = va_arg(args, int);
      if (w < 0) spec.left = true;
      const uint64_t mag = w < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(w)) : static_cast<uint64_t>(w);
      spec.width = mag > fieldCap ? fieldCap : static_cast<size_t>(mag);
    } else {
      spec.width = readDigits(p, fieldCap);
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        ++p;
        const int pr = va_arg(args, int);
        spec.precision = pr < 0 ? -1 : static_cast<int>(static_cast<size_t>(pr) > fieldCap ? fieldCap : static_cast<size_t>(pr));
      } else {
        spec.precision = static_cast<int>(readDigits(p, fieldCap));
      }
    }
    Length len = Length::kNone;
    if (*p == 'h') {
      ++p;
      len = Length::kShort;
      if (*p == 'h') {
        ++p;
        len = Length::kChar;
      }
    } else if (*p == 'l') {
      ++p;
      len = Length::kLong;
      if (*p == 'l') {
        ++p;
        len = Length::kLongLong;
      }
    } else if (*p == 'L' || *p == 'q') {
      len = *p == 'L' ? Length::kLongDouble : Length::kLongLong;
      ++p;
    } else if (*p == 'z') {
      ++p;
      len = Length::kSize;
    } else if (*p == 'j') {
      ++p;
      len = Length::kMax;
    } else if (*p == 't') {
      ++p;
      len = Length::kPtrDiff;
    }
    const char conv = *p;
    if (conv == '\0') break;
    ++p;
    switch (conv) {
      case 'd':
      case 'i':
        writeSignedInteger(out, spec, fetchSigned(args, len), conv);
        break;
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        writeInteger(out, spec, false, fetchUnsigned(args, len), conv);
        break;
      case 'p':
        writeInteger(out, spec, false, reinterpret_cast<uintptr_t>(va_arg(args, void*)), 'p');
        break;
      case 'c':
        writeChar(out, spec, static_cast<char>(va_arg(args, int)));
        break;
      case 's': {
        const char* s = va_arg(args, const char*);
        writeText(out, spec, s ? std::string_view(s) : FormatArg::kNullText);
        break;
      }
      case 'f':
      case 'F':
        writeFixed(out, spec, len == Length::kLongDouble ? static_cast<double>(va_arg(args, long double))
                                                          : va_arg(args, double));
        break;
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (len == Length::kLongDouble) (void)va_arg(args, long double);
        else (void)va_arg(args, double);
        break;
      case 'n':
        // Storing through an argument pointer is never done; the pointer is only skipped.
        (void)va_arg(args, void*);
        break;
      case '%':
        out.put('%');
        break;
      default:
        break;  // unknown letter: ends the conversion, writes nothing
    }
  }
}

// One placeholder of a text from outside: parsed without side effects so that a mismatch can
// be copied out literally.
struct Placeholder {
  Spec spec;
  char conv = 0;
  size_t length = 0;  // bytes from "%" through the conversion letter
  bool valid = false;
};

Placeholder parsePlaceholder(std::string_view text, size_t start) {
  Placeholder ph;
  size_t i = start + 1;
  auto at = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
  while (isFlag(at(i))) applyFlag(ph.spec, at(i++));
  auto digits = [&](size_t& value) {
    size_t count = 0;
    value = 0;
    while (at(i) >= '0' && at(i) <= '9') {
      if (value <= static_cast<size_t>(StringUtil::kMaxTextField)) value = value * 10 + static_cast<size_t>(at(i) - '0');
      ++i;
      ++count;
    }
    return count;
  };
  size_t width = 0;
  digits(width);
  if (width > static_cast<size_t>(StringUtil::kMaxTextField)) return ph;
  ph.spec.width = width;
  if (at(i) == '.') {
    ++i;
    size_t precision = 0;
    digits(precision);
    if (precision > static_cast<size_t>(StringUtil::kMaxTextField)) return ph;
    ph.spec.precision = static_cast<int>(precision);
  }
  if (at(i) == 'h') {
    ++i;
  } else if (at(i) == 'l') {
    ++i;
    if (at(i) == 'l') ++i;
  } else if (at(i) == 'L') {
    ++i;
  }
  ph.conv = at(i);
  if (ph.conv == '\0') return ph;
  ph.length = i + 1 - start;
  ph.valid = true;
  return ph;
}

bool fits(char conv, FormatArg::Kind kind) {
  switch (conv) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
    case 'c':
      return kind == FormatArg::kInteger;
    case 'f':
      return kind == FormatArg::kReal;
    case 's':
      return kind == FormatArg::kText;
    default:
      return false;
  }
}

void writeArg(Sink& out, const Spec& spec, char conv, const FormatArg& arg) {
  switch (conv) {
    case 'd':
    case 'i': {
      int64_t v = arg.intValue();
      if (!arg.isSigned() && arg.bits() == 64 && v < 0) {
        writeInteger(out, spec, false, static_cast<uint64_t>(v), 'u');
        return;
      }
      writeSignedInteger(out, spec, v, conv);
      return;
    }
    case 'u':
    case 'o':
    case 'x':
    case 'X': {
      uint64_t v = static_cast<uint64_t>(arg.intValue());
      if (arg.bits() == 32) v &= 0xFFFFFFFFu;
      writeInteger(out, spec, false, v, conv);
      return;
    }
    case 'c':
      writeChar(out, spec, static_cast<char>(arg.intValue()));
      return;
    case 'f':
      writeFixed(out, spec, arg.realValue());
      return;
    case 's':
      writeText(out, spec, arg.text());
      return;
    default:
      return;
  }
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
    if (value > UINT32_MAX) {
      overflow = true;
      value = UINT32_MAX;
    }
  }
  if (overflow) return UINT32_MAX;
  const auto v = static_cast<uint32_t>(value);
  return negative ? static_cast<uint32_t>(0u - v) : v;
}

std::string StringUtil::formatLargeNumber(int64_t value) {
  static const char kYi[] = "\xD2\xDA";     // 亿
  static const char kWan[] = "\xCD\xF2";    // 万
  static const char kQian[] = "\xC7\xA7";   // 千
  std::ostringstream s;
  s.imbue(std::locale::classic());
  if (value >= 100000000) {
    s << static_cast<double>(value) / 100000000.0 << kYi;
  } else if (value >= 10000) {
    s << static_cast<double>(value) / 10000.0 << kWan;
  } else {
    const int64_t q = value / 1000;
    const int64_t r = value - q * 1000;
    if (r <= 0) s << q << kQian;
    else s << value;
  }
  return s.str();
}

// ---- Splitting and encoding ---------------------------------------------------------------------

void StringUtil::split(std::string text, const std::string& delimiter, std::vector<std::string>& out) {
  for (char& c : text)
    if (c == '\t') c = ' ';
  // Cutting at the delimiter leaves no piece equal to it, so the SDK's splitter serves as is.
  NOVA::SplitString(std::move(text), delimiter, out);
}

std::string StringUtil::urlEncode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '~';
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
  return convertGbkToUtf8(reinterpret_cast<const unsigned char*>(gbk.data()), gbk.size());
}

int StringUtil::gbkToUtf8Chars(std::string& out, const char* gbk, int length) {
  if (!gbk || length == 0) return 0;
  out = convertGbkToUtf8(reinterpret_cast<const unsigned char*>(gbk), inputLength(gbk, length));
  return static_cast<int>(out.size());
}

int StringUtil::gbkToUtf8Buffer(char* out, int outSize, const char* gbk, int length) {
  if (!gbk || length == 0) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(gbk);
  const size_t n = inputLength(gbk, length);
  const std::string utf8 = convertGbkToUtf8(p, n);
  if (!out) return static_cast<int>(utf8.size());
  if (outSize <= 0) return 0;
  // Copy whole characters only: cut before a lead byte whose character does not fit.
  size_t keep = utf8.size() < static_cast<size_t>(outSize) ? utf8.size() : static_cast<size_t>(outSize);
  if (keep < utf8.size()) {
    while (keep > 0 && isContinuation(static_cast<unsigned char>(utf8[keep]))) --keep;
  }
  std::memcpy(out, utf8.data(), keep);
  return static_cast<int>(keep);
}

std::string StringUtil::utf8ToGbk(const std::string& utf8) {
  return convertUtf8ToGbk(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
}

int StringUtil::utf8ToGbkChars(std::string& out, const char* utf8, int length) {
  if (!utf8 || length == 0) return 0;
  out = convertUtf8ToGbk(reinterpret_cast<const unsigned char*>(utf8), inputLength(utf8, length));
  return static_cast<int>(out.size());
}

// ---- Display texts ------------------------------------------------------------------------------

void StringUtil::trimAndCutGbk(std::string& text, int limit) {
  if (text.empty() || limit <= 0) return;
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return;
  const size_t last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
  const auto cap = static_cast<size_t>(limit);
  if (cap >= text.size()) return;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t pos = 0;
  size_t prev = 0;
  while (pos < cap) {
    prev = pos;
    pos += isGbkPair(p, text.size(), pos) ? 2 : 1;
  }
  text.resize(pos == cap ? cap : prev);
}

bool StringUtil::isBlank(const char* text) {
  if (!text) return true;
  for (const char* p = text; *p; ++p)
    if (*p != ' ' && *p != '\t') return false;
  return true;
}

void StringUtil::stripTrailingTags(std::string& text) {
  size_t cut = text.size();
  size_t eqPos = std::string::npos;
  size_t ltPos = std::string::npos;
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
      if (ltPos != i + 1 || eqPos != i + 3) break;
      cut = i;
    }
  }
  text.resize(cut);
}

std::string StringUtil::blankOutEmoji(const std::string& text) {
  const size_t n = text.size() < 1024 ? text.size() : 1024;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::string out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c >= 0xC0 && c != 0xFF) {
      const size_t len = utf8CharLength(c);
      if (i + len <= n && allContinuations(p + i, len)) {
        const uint32_t cp = decodeSequence(p + i, len);
        if ((cp >= 0x2000 && cp <= 0x2940) || (cp >= 0xE000 && cp <= 0xE4FF) || (cp >= 0x1F000 && cp <= 0x1F6F0)) {
          out += ' ';
          i += len;
          continue;
        }
      }
    }
    out += static_cast<char>(c);
    ++i;
  }
  return out;
}

std::string StringUtil::displayTextOrDash(const std::string& text) {
  std::string shown = blankOutEmoji(text);
  if (isBlank(shown.c_str())) return "--";
  return shown;
}

void StringUtil::splitUtf8Chars(const std::string& text, std::vector<std::string>& out) {
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    const size_t len = utf8CharLength(static_cast<unsigned char>(text[i]));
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
  if (limit < n) n = (ellipsis && limit > 3) ? limit - 3 : limit;
  for (int k = 0; k < n; ++k) text += chars[static_cast<size_t>(k)];
  if (ellipsis) text += "...";
  return ellipsis;
}

// ---- Formatting ---------------------------------------------------------------------------------

int StringUtil::format(char* buffer, size_t size, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = vformat(buffer, size, fmt, args);
  va_end(args);
  return n;
}

int StringUtil::vformat(char* buffer, size_t size, const char* fmt, va_list args) {
  if (!buffer || size == 0) return 0;
  BufferSink sink(buffer, size);
  if (fmt) {
    va_list copy;
    va_copy(copy, args);
    formatInto(sink, fmt, copy, size);
    va_end(copy);
  }
  buffer[sink.length()] = '\0';
  return static_cast<int>(sink.length());
}

std::string StringUtil::formatText(std::string_view text, std::initializer_list<FormatArg> args) {
  std::string result;
  result.reserve(text.size());
  StringSink out(result);
  std::vector<bool> used(args.size(), false);
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '%') {
      result += c;
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '%') {
      result += '%';
      i += 2;
      continue;
    }
    const Placeholder ph = parsePlaceholder(text, i);
    const FormatArg* value = nullptr;
    if (ph.valid) {
      size_t k = 0;
      for (const FormatArg& arg : args) {
        if (!used[k] && fits(ph.conv, arg.kind())) {
          used[k] = true;
          value = &arg;
          break;
        }
        ++k;
      }
    }
    if (!value) {
      result += '%';  // copied literally; what follows is copied as ordinary text
      ++i;
      continue;
    }
    writeArg(out, ph.spec, ph.conv, *value);
    i += ph.length;
  }
  return result;
}
