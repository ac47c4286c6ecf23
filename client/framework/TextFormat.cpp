// The printf engine: a bounded printf subset and the placeholder filler for outside texts.
#include "framework/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Receives formatted output; a bounded sink drops what does not fit.
class Sink {
public:
  virtual ~Sink() = default;
  virtual void put(char c) = 0;
  virtual bool full() const = 0;
  // Stops at the first character that does not fit. Overriding put(char) hides this overload in
  // the derived classes, so the writers take a Sink& and not a concrete sink.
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

// One byte of the buffer stays reserved for the terminating zero: size 8 holds 7 characters, so
// length() is at most 7 and a valid index for the zero. Size 0 gives a capacity of 0 instead of
// wrapping around.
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

// Never full, so nothing here limits the output; the bound has to come from the widths and
// precisions that parsePlaceholder accepts.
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
  // Example: width 6 with "0", sign "-" and body "42" gives len 3 and fill 3, hence "-00042". "-"
  // is tested first and so wins over "0". Texts, characters, nan and inf pass zeroAllowed as false
  // and get spaces.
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
  // Filled from the end, because division yields the lowest digit first. The longest case is a
  // 64-bit value in octal with 22 digits, so 24 places are enough.
  char digits[24];
  size_t n = 0;
  // The body runs at least once, so a magnitude of 0 still prints "0".
  do {
    digits[sizeof digits - 1 - n] = digitsOf[magnitude % base];
    magnitude /= base;
    ++n;
  } while (magnitude != 0);
  std::string body;
  // Precision is the minimum number of digits, apart from the width: 42 with precision 5 has n = 2
  // and gets three zeros, "00042".
  if (spec.precision > 0 && static_cast<size_t>(spec.precision) > n)
    body.assign(static_cast<size_t>(spec.precision) - n, '0');
  body.append(digits + sizeof digits - n, n);

  std::string_view sign;
  // Only d and i show "+" or a space for values that are not negative, and "+" wins when both
  // flags are set.
  const bool isSigned = conv == 'd' || conv == 'i';
  if (negative)
    sign = "-";
  else if (isSigned && spec.plus)
    sign = "+";
  else if (isSigned && spec.space)
    sign = " ";
  pad(out, spec, sign, body, true);
}

void writeSignedInteger(Sink& out, const Spec& spec, int64_t v, char conv) {
  const bool negative = v < 0;
  // Negated as unsigned, because the lowest int64_t has no positive counterpart; this way it gives
  // 9223372036854775808 without signed overflow.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  writeInteger(out, spec, negative, magnitude, conv);
}

// Fixed-point text: precision 6 by default and at most 9, fraction rounded half up.
void writeFixed(Sink& out, const Spec& spec, double v) {
  const int precision = spec.precision < 0 ? 6 : (spec.precision > 9 ? 9 : spec.precision);
  // Negative zero prints without a sign. A small negative value keeps its sign even when its
  // digits round to zero: -0.001 with precision 2 gives "-0.00".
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
  // Whole part and fraction are rounded apart, so the fraction can reach the scale and must carry.
  // 1.996 with precision 2 gives floor(99.6 + 0.5) = 100, which becomes fraction 0 and whole 2,
  // "2.00". With precision 0 the scale is 1, and 2.5 carries to "3".
  uint64_t fraction = static_cast<uint64_t>(std::floor((magnitude - whole) * static_cast<double>(scale) + 0.5));
  if (fraction >= scale) {
    fraction -= scale;
    whole += 1.0;
  }
  std::string body;
  // The bound is 2^64; converting a larger double to uint64_t would be undefined. Such values go
  // through snprintf instead, where the largest double has 309 digits and fits the 400 bytes.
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
    // Restores the zeros to_string leaves out: a fraction of 5 with precision 2 becomes "05".
    // After the carry the fraction is below the scale, so frac is never longer than the precision
    // and the subtraction cannot wrap.
    body.append(static_cast<size_t>(precision) - frac.size(), '0');
    body += frac;
  }
  pad(out, spec, sign, body, true);
}

void writeText(Sink& out, const Spec& spec, std::string_view s) {
  // Precision is a maximum counted in bytes, not in characters.
  if (spec.precision >= 0 && static_cast<size_t>(spec.precision) < s.size()) s = s.substr(0, spec.precision);
  pad(out, spec, "", s, false);
}

void writeChar(Sink& out, const Spec& spec, char c) { pad(out, spec, "", std::string_view(&c, 1), false); }

// Flags are read before the width, so the first zero of "%08d" is a flag and the width is 8. "#"
// is accepted but applyFlag records nothing for it.
bool isFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }

void applyFlag(Spec& spec, char c) {
  if (c == '-')
    spec.left = true;
  else if (c == '+')
    spec.plus = true;
  else if (c == ' ')
    spec.space = true;
  else if (c == '0')
    spec.zero = true;
}

// Length modifiers of the printf subset; the argument is fetched as the compiler expects it.
enum class Length { kNone, kChar, kShort, kLong, kLongLong, kLongDouble, kSize, kMax, kPtrDiff };

// Reads digits into a value that saturates at `cap`.
size_t readDigits(const char*& p, size_t cap) {
  // Clamping after each digit keeps the next multiplication small however long the number is.
  // Without digits the result is 0, so "%.f" means precision 0.
  size_t v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + static_cast<size_t>(*p - '0');
    if (v > cap) v = cap;
    ++p;
  }
  return v;
}

// Variadic calls promote char and short to int, so they are fetched as int and then narrowed: 300
// under "hh" gives 44. The list is taken by reference so that the caller goes on at the next
// argument.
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

// Each conversion must consume its argument with exactly the type the caller passed, even when it
// prints nothing, or the arguments after it would be misread. Once the sink is full, the rest of
// the format and its arguments stay unread.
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
      // A negative "*" width means left-aligned with the absolute value: -5 becomes "-" and width
      // 5. Widening before the negation keeps the lowest int from overflowing.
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
        // A negative "*" precision counts as none given, so "f" falls back to its 6 digits.
        const int pr = va_arg(args, int);
        spec.precision =
            pr < 0 ? -1 : static_cast<int>(static_cast<size_t>(pr) > fieldCap ? fieldCap : static_cast<size_t>(pr));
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
    // The format ended inside a conversion. Leaving before p moves on keeps the loop from reading
    // past the terminating zero.
    if (conv == '\0') break;
    ++p;
    switch (conv) {
      case 'd':
      case 'i': writeSignedInteger(out, spec, fetchSigned(args, len), conv); break;
      case 'u':
      case 'o':
      case 'x':
      case 'X': writeInteger(out, spec, false, fetchUnsigned(args, len), conv); break;
      case 'p': writeInteger(out, spec, false, reinterpret_cast<uintptr_t>(va_arg(args, void*)), 'p'); break;
      case 'c': writeChar(out, spec, static_cast<char>(va_arg(args, int))); break;
      case 's': {
        const char* s = va_arg(args, const char*);
        writeText(out, spec, s ? std::string_view(s) : FormatArg::kNullText);
        break;
      }
      case 'f':
      case 'F':
        writeFixed(out, spec,
                   len == Length::kLongDouble ? static_cast<double>(va_arg(args, long double)) : va_arg(args, double));
        break;
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (len == Length::kLongDouble)
          (void)va_arg(args, long double);
        else
          (void)va_arg(args, double);
        break;
      case 'n':
        // Storing through an argument pointer is never done; the pointer is only skipped.
        (void)va_arg(args, void*);
        break;
      case '%': out.put('%'); break;
      default: break;  // unknown letter: ends the conversion, writes nothing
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

// Only checks the syntax; whether the conversion is supported is left to fits(). In "%*d" the "*"
// lands in conv and is refused there.
Placeholder parsePlaceholder(std::string_view text, size_t start) {
  Placeholder ph;
  size_t i = start + 1;
  // A string_view has no terminating zero to stop at, so reads past its end yield '\0'.
  auto at = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
  while (isFlag(at(i))) applyFlag(ph.spec, at(i++));
  auto digits = [&](size_t& value) {
    size_t count = 0;
    value = 0;
    while (at(i) >= '0' && at(i) <= '9') {
      // Growth stops above the limit, at 649 at the latest, while the remaining digits are still
      // skipped. Unlike readDigits this does not saturate: a width of 65 makes the whole
      // placeholder invalid.
      if (value <= static_cast<size_t>(TextFormat::kMaxTextField))
        value = value * 10 + static_cast<size_t>(at(i) - '0');
      ++i;
      ++count;
    }
    return count;
  };
  size_t width = 0;
  digits(width);
  if (width > static_cast<size_t>(TextFormat::kMaxTextField)) return ph;
  ph.spec.width = width;
  if (at(i) == '.') {
    ++i;
    size_t precision = 0;
    digits(precision);
    if (precision > static_cast<size_t>(TextFormat::kMaxTextField)) return ph;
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
  // For "%05d" at start 0, i is 3 at the "d", so the length is 4.
  ph.length = i + 1 - start;
  ph.valid = true;
  return ph;
}

// The gate for outside texts: a letter not listed here never gets a value, so its placeholder
// stays literal.
bool fits(char conv, FormatArg::Kind kind) {
  switch (conv) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
    case 'c': return kind == FormatArg::kInteger;
    case 'f': return kind == FormatArg::kReal;
    case 's': return kind == FormatArg::kText;
    default: return false;
  }
}

void writeArg(Sink& out, const Spec& spec, char conv, const FormatArg& arg) {
  switch (conv) {
    case 'd':
    case 'i': {
      int64_t v = arg.intValue();
      // A uint64_t above the int64_t maximum is stored as a negative number, 18446744073709551615
      // as -1. It is turned back and printed as unsigned.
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
      // A negative 32-bit value was sign-extended when stored; the mask removes the upper half, so
      // -1 under "x" prints "ffffffff" and not sixteen f's.
      if (arg.bits() == 32) v &= 0xFFFFFFFFu;
      writeInteger(out, spec, false, v, conv);
      return;
    }
    case 'c': writeChar(out, spec, static_cast<char>(arg.intValue())); return;
    case 'f': writeFixed(out, spec, arg.realValue()); return;
    case 's': writeText(out, spec, arg.text()); return;
    default: return;
  }
}

}  // namespace

int TextFormat::vformat(char* buffer, size_t size, const char* fmt, va_list args) {
  if (!buffer || size == 0) return 0;
  BufferSink sink(buffer, size);
  if (fmt) {
    // formatInto needs a real va_list object to refer to: where va_list is an array type, the
    // parameter args is only a pointer. The copy also leaves the caller's list where it was.
    va_list copy;
    va_copy(copy, args);
    formatInto(sink, fmt, copy, size);
    va_end(copy);
  }
  buffer[sink.length()] = '\0';
  return static_cast<int>(sink.length());
}

std::string TextFormat::formatText(std::string_view text, std::initializer_list<FormatArg> args) {
  std::string result;
  result.reserve(text.size());
  StringSink out(result);
  // Runs parallel to args, so that each value fills one placeholder at most.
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
    // With "%d %s %d" and the values "Bo" and 7, the first placeholder skips "Bo" and takes 7, the
    // second takes "Bo", and the third finds nothing: "7 Bo %d".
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
    // Only the "%" is passed over, so a placeholder inside the rejected part still counts: "%5%d"
    // with 7 gives "%57".
    if (!value) {
      result += '%';  // copied literally; what follows is copied as ordinary text
      ++i;
      continue;
    }
    // The value goes straight to the result and is not scanned again, so a "%" inside it stays
    // plain text.
    writeArg(out, ph.spec, ph.conv, *value);
    i += ph.length;
  }
  return result;
}
