// Text buffer of the codec dumps: bounded appends that keep the text NUL-terminated.
// A failing append returns -1 and leaves the text as it was.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "sdk/NewMsgPara/OwnedBlock.h"

class VisualTextBuf : public OwnedBlock {
public:
  VisualTextBuf() = default;
  // The text starts empty (a NUL is stored when the buffer has room for one).
  VisualTextBuf(char* buf, uint32_t cap);

  uint32_t length() const { return used; }
  const char* text() const { return buffer; }

  int printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int putChar(char c);
  int indent(int levels);
  // Indentation, "name: ", the formatted value, then the separator.
  int printField(int levels, char separator, const char* name, const char* format, ...)
      __attribute__((format(printf, 5, 6)));
  // Indentation, then "name[0 : count-1]:".
  int printArrayHeader(int levels, const char* name, int64_t count);
  // "name: text" and a line feed, without indentation.
  int printText(const char* name, const char* text);

private:
  int vappend(const char* format, va_list args);
};
