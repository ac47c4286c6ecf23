// The start-up check behind the generated codecs' byte shuffles, and their byte-at-a-time form.
#include "sdk/NewMsgPara/WireShuffle.h"

namespace nrxwire {

bool ShufflesAvailable() {
#if defined(__SSE2__) && defined(__GNUC__)
  // The feature bits may not be read yet while static objects are being built.
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3") != 0;
#else
  return false;
#endif
}

bool gShuffles = ShufflesAvailable();

bool UseShuffles(bool on) {
  gShuffles = on && ShufflesAvailable();
  return gShuffles;
}

void ShufflePlain(char* to, const char* from, const uint8_t* mask) {
  char out[16];
  for (int i = 0; i < 16; ++i) out[i] = (mask[i] & 0x80) != 0 ? '\0' : from[mask[i] & 0x0F];
  for (int i = 0; i < 16; ++i) to[i] = out[i];
}

}  // namespace nrxwire
