// The printf formatting of log texts, fast for the conversions log calls use.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace NOVA {

// vsnprintf's result, byte for byte: the text in `out` (cut to size - 1 bytes and ended by a
// zero when size > 0) and the length the whole text has. Formats of plain conversions (%d %i %u
// %x %X %c %s %%, with l, ll or z) are put together here; any other format goes to vsnprintf.
int FormatLogText(char* out, size_t size, const char* fmt, va_list args);

}  // namespace NOVA
