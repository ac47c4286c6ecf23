#include "sdk/NewMsgPara/NRX/HeronSvrPara/ServerAccessTlvValue.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "sdk/NewMsgPara/CodecResult.h"

int ServerAccessTlvValue::FromText(const char* bytes, uint32_t length) {
  kind = kUnset;
  size = 0;
  // A 255-byte text would need a size of 256, which neither the size byte nor the entry's
  // length byte can carry: refused like any longer one.
  if (length > kMaxTextLength) return NRX_TEXT_TOO_LONG;
  if (bytes == nullptr && length > 0) return NRX_NULL_COPY;
  char buf[kMaxTextLength + 1];
  if (length > 0) std::memcpy(buf, bytes, length);
  buf[length] = '\0';
  errno = 0;
  char* end = nullptr;
  const long long n = std::strtoll(buf, &end, 10);
  // Out of range, or stopped early (a blank, a letter, an embedded NUL): kept as text.
  if (errno != 0 || end != buf + length) {
    kind = kText;
    size = static_cast<uint8_t>(length + 1);
    value.text.length = static_cast<uint8_t>(length);
    if (length > 0) std::memcpy(value.text.bytes, bytes, length);
    return NRX_OK;
  }
  // The most negative value of each width is left to the next wider kind.
  if (n >= -127 && n <= 127) {
    kind = kInt8;
    size = 1;
    value.i8 = static_cast<int8_t>(n);
  } else if (n >= -2147483647LL && n <= 2147483647LL) {
    kind = kInt32;
    size = 4;
    value.i32 = static_cast<int32_t>(n);
  } else {
    kind = kInt64;
    size = 8;
    value.i64 = static_cast<int64_t>(n);
  }
  return NRX_OK;
}

std::string ServerAccessTlvValue::ToText() const {
  switch (kind) {
    case kInt8: return std::to_string(static_cast<int>(value.i8));
    case kInt32: return std::to_string(value.i32);
    case kInt64: return std::to_string(static_cast<long long>(value.i64));
    case kText: return std::string(value.text.bytes, value.text.length);
    default: return std::string();
  }
}
