// Fuzz target: the game server's wrapper message. Every entry it accepts lies inside the
// input and inside the length the body states; a refused body keeps no entry.
#include <cstring>
#include <memory>

#include "FuzzTarget.h"
#include "sdk/Network/Svr/WrapperMsgPara.h"

LM_FUZZ_TARGET(wrapper_msg) {
  // An exact-size copy, so any read past the end is caught.
  std::unique_ptr<char[]> body(new char[size == 0 ? 1 : size]);
  if (size > 0) std::memcpy(body.get(), data, size);
  const int16_t length = static_cast<int16_t>(size > 32767 ? 32767 : size);
  NOVA::CWrapperMsgPara wrapper;
  const int rc = wrapper.Unpack(body.get(), length);
  if (rc != 0 && !wrapper.Entries().empty()) __builtin_trap();
  const char* end = body.get() + length;
  for (const NOVA::CWrapperMsgPara::Entry& e : wrapper.Entries()) {
    if (e.data < body.get() + 6 || e.data + e.length > end) __builtin_trap();
    volatile char sink = 0;
    for (uint16_t i = 0; i < e.length; ++i) sink ^= e.data[i];
    (void)sink;
  }
  if (rc == 0 && wrapper.Entries().size() != wrapper.GetCount()) __builtin_trap();
  return 0;
}
