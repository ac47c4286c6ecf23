// Bounded, always NUL-terminated appends of the codec dump text.
#include "sdk/NewMsgPara/VisualTextBuf.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "sdk/NewMsgPara/CodecResult.h"

namespace {
constexpr uint32_t kIndentWidth = 4;
}

VisualTextBuf::VisualTextBuf(char* buf, uint32_t cap) : OwnedBlock(buf, cap) {
  if (buffer && capacity > 0) buffer[0] = '\0';
}

int VisualTextBuf::vappend(const char* format, va_list args) {
  if (!buffer || !format || used >= capacity) return NRX_NO_ROOM;
  const uint32_t room = capacity - used;
  const int n = std::vsnprintf(buffer + used, room, format, args);
  if (n < 0 || static_cast<uint32_t>(n) >= room) {
    buffer[used] = '\0';  // drop the cut-off piece
    return NRX_NO_ROOM;
  }
  used += static_cast<uint32_t>(n);
  return NRX_OK;
}

int VisualTextBuf::printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int rc = vappend(format, args);
  va_end(args);
  return rc;
}

int VisualTextBuf::putChar(char c) {
  if (!buffer || used >= capacity || capacity - used < 2) return NRX_NO_ROOM;
  buffer[used++] = c;
  buffer[used] = '\0';
  return NRX_OK;
}

int VisualTextBuf::indent(int levels) {
  for (int i = 0; i < levels; ++i) {
    // Four spaces and the terminating NUL, so the text stays terminated.
    if (!buffer || used >= capacity || capacity - used < kIndentWidth + 1) return NRX_NO_ROOM;
    for (uint32_t k = 0; k < kIndentWidth; ++k) buffer[used++] = ' ';
    buffer[used] = '\0';
  }
  return NRX_OK;
}

int VisualTextBuf::printField(int levels, char separator, const char* name, const char* format, ...) {
  int rc = indent(levels);
  if (rc != NRX_OK) return rc;
  rc = printf("%s: ", name ? name : "");
  if (rc != NRX_OK) return rc;
  va_list args;
  va_start(args, format);
  rc = vappend(format, args);
  va_end(args);
  if (rc != NRX_OK) return rc;
  return putChar(separator);
}

int VisualTextBuf::printArrayHeader(int levels, const char* name, int64_t count) {
  int rc = indent(levels);
  if (rc != NRX_OK) return rc;
  return printf("%s[0 : %" PRId64 "]:", name ? name : "", count - 1);
}

int VisualTextBuf::printText(const char* name, const char* text) {
  int rc = printf("%s: ", name ? name : "");
  if (rc != NRX_OK) return rc;
  rc = printf("%s", text ? text : "");
  if (rc != NRX_OK) return rc;
  return putChar('\n');
}
