// The printf engine behind StringUtil's two formatters: the bounded printf subset for formats
// written in this program's source, and the placeholder filler for texts from outside. The
// rules of each are described at StringUtil's "Formatting" section.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// One value handed to StringUtil::formatText. The value's own type says which placeholders it
// may fill: integers fill d i u o x X c, floating values fill f, texts fill s.
class FormatArg {
public:
  enum Kind { kInteger, kReal, kText };

  FormatArg(int v) : m_kind(kInteger), m_int(v), m_signed(true), m_bits(32) {}
  FormatArg(unsigned v) : m_kind(kInteger), m_int(v), m_signed(false), m_bits(32) {}
  FormatArg(long v) : m_kind(kInteger), m_int(v), m_signed(true), m_bits(8 * sizeof(long)) {}
  FormatArg(unsigned long v)
      : m_kind(kInteger), m_int(static_cast<int64_t>(v)), m_signed(false), m_bits(8 * sizeof(long)) {}
  FormatArg(long long v) : m_kind(kInteger), m_int(v), m_signed(true), m_bits(64) {}
  FormatArg(unsigned long long v) : m_kind(kInteger), m_int(static_cast<int64_t>(v)), m_signed(false), m_bits(64) {}
  FormatArg(double v) : m_kind(kReal), m_real(v) {}
  // A null pointer is written as "<NULL>", as the printf subset does.
  FormatArg(const char* s) : m_kind(kText), m_text(s ? std::string_view(s) : kNullText) {}
  FormatArg(const std::string& s) : m_kind(kText), m_text(s) {}
  FormatArg(std::string_view s) : m_kind(kText), m_text(s) {}

  Kind kind() const { return m_kind; }
  int64_t intValue() const { return m_int; }
  bool isSigned() const { return m_signed; }
  int bits() const { return m_bits; }
  double realValue() const { return m_real; }
  std::string_view text() const { return m_text; }

  static constexpr std::string_view kNullText = "<NULL>";

private:
  Kind m_kind;
  int64_t m_int = 0;
  bool m_signed = true;
  int m_bits = 32;
  double m_real = 0.0;
  std::string_view m_text;
};

namespace TextFormat {

// The widest width or precision a placeholder of a text from outside may ask for.
constexpr int kMaxTextField = 64;

int vformat(char* buffer, size_t size, const char* fmt, va_list args) __attribute__((format(printf, 3, 0)));
std::string formatText(std::string_view text, std::initializer_list<FormatArg> args);

}  // namespace TextFormat
