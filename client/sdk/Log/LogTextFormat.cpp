// Log text formatting without the printf machinery for plain conversions.
#include "sdk/Log/LogTextFormat.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace NOVA {
namespace {

// Writes what fits and counts everything, as vsnprintf does.
class Sink {
public:
  Sink(char* out, size_t size) : m_out(out), m_size(size) {}
  void Put(char c) {
    if (m_used + 1 < m_size) m_out[m_used] = c;
    ++m_used;
  }
  void Append(const char* text, size_t length) {
    if (m_used + 1 < m_size) {
      const size_t room = m_size - 1 - m_used;
      std::memcpy(m_out + m_used, text, length < room ? length : room);
    }
    m_used += length;
  }
  void Unsigned(unsigned long long value, unsigned base, bool upper) {
    if (base == 10) {
      Decimal(value);
      return;
    }
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char buffer[24];
    int n = sizeof(buffer);
    do {
      buffer[--n] = digits[value % base];
      value /= base;
    } while (value != 0);
    Append(buffer + n, sizeof(buffer) - static_cast<size_t>(n));
  }
  // Base 10 apart: a division by a constant is a multiplication, by a variable a divide.
  void Decimal(unsigned long long value) {
    char buffer[24];
    int n = sizeof(buffer);
    do {
      buffer[--n] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    Append(buffer + n, sizeof(buffer) - static_cast<size_t>(n));
  }
  void Signed(long long value) {
    if (value < 0) {
      Put('-');
      // Negated as unsigned, so the smallest value has its digits too.
      Decimal(0ull - static_cast<unsigned long long>(value));
    } else {
      Decimal(static_cast<unsigned long long>(value));
    }
  }
  int Finish() {
    if (m_size > 0) m_out[m_used < m_size ? m_used : m_size - 1] = '\0';
    return m_used > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(m_used);
  }

private:
  char* m_out;
  size_t m_size;
  size_t m_used = 0;
};

enum Length { kInt, kLong, kLongLong, kSize };

// Formats into the sink; false at the first conversion it does not take (flags, width,
// precision, other lengths or conversions, a null string), leaving the rest to vsnprintf.
bool FormatPlain(Sink& sink, const char* fmt, va_list args) {
  for (const char* p = fmt; *p != '\0'; ++p) {
    if (*p != '%') {
      // The literal run up to the next conversion at once.
      const char* end = p + std::strcspn(p, "%");
      sink.Append(p, static_cast<size_t>(end - p));
      p = end - 1;
      continue;
    }
    ++p;
    if (*p == '%') {
      sink.Put('%');
      continue;
    }
    Length length = kInt;
    if (*p == 'l') {
      ++p;
      length = kLong;
      if (*p == 'l') {
        ++p;
        length = kLongLong;
      }
    } else if (*p == 'z') {
      ++p;
      length = kSize;
    }
    switch (*p) {
      case 'd':
      case 'i': {
        long long v = 0;
        if (length == kInt) v = va_arg(args, int);
        if (length == kLong) v = va_arg(args, long);
        if (length == kLongLong) v = va_arg(args, long long);
        if (length == kSize) v = va_arg(args, std::make_signed_t<size_t>);
        sink.Signed(v);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        unsigned long long v = 0;
        if (length == kInt) v = va_arg(args, unsigned);
        if (length == kLong) v = va_arg(args, unsigned long);
        if (length == kLongLong) v = va_arg(args, unsigned long long);
        if (length == kSize) v = va_arg(args, size_t);
        sink.Unsigned(v, *p == 'u' ? 10 : 16, *p == 'X');
        break;
      }
      case 'c':
        if (length != kInt) return false;
        sink.Put(static_cast<char>(static_cast<unsigned char>(va_arg(args, int))));
        break;
      case 's': {
        if (length != kInt) return false;
        const char* text = va_arg(args, const char*);
        if (text == nullptr) return false;
        sink.Append(text, std::strlen(text));
        break;
      }
      default: return false;
    }
  }
  return true;
}

}  // namespace

int FormatLogText(char* out, size_t size, const char* fmt, va_list args) {
  // The arguments are read once here; a format left to vsnprintf reads them from the start.
  va_list again;
  va_copy(again, args);
  Sink sink(out, size);
  int result = 0;
  if (FormatPlain(sink, fmt, args)) {
    result = sink.Finish();
  } else {
    result = std::vsnprintf(out, size, fmt, again);
  }
  va_end(again);
  return result;
}

}  // namespace NOVA
