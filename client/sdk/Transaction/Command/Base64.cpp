// The SDK's bounded Base64 coder, over the platform's.
#include "sdk/Transaction/Command/Base64.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/Base64.h"

namespace NOVA {

void Base64Encode(const unsigned char* data, int dataLen, char* out, int* outLen) {
  if (outLen == nullptr) return;
  const int capacity = *outLen;
  *outLen = 0;
  if (out == nullptr || capacity <= 0) return;
  // Nothing to code still gives a terminated, empty text.
  out[0] = '\0';
  if (data == nullptr || dataLen <= 0) return;

  // Only the groups that fit are coded: three bytes give four characters.
  const size_t limit = static_cast<size_t>(capacity) - 1;
  const size_t needed = std::min(static_cast<size_t>(dataLen), (limit + 3) / 4 * 3);
  const std::string text = lm::EncodeBase64(data, needed);
  const size_t written = std::min(limit, text.size());
  std::memcpy(out, text.data(), written);
  out[written] = '\0';
  *outLen = static_cast<int>(written);
}

void Base64Decode(const char* text, int textLen, unsigned char* out, int* outLen) {
  if (outLen == nullptr) return;
  const int capacity = *outLen;
  *outLen = 0;
  if (text == nullptr || textLen <= 0 || out == nullptr || capacity <= 0) return;

  const std::string bytes =
      lm::DecodeBase64Prefix(text, static_cast<size_t>(textLen), static_cast<size_t>(capacity) - 1);
  std::memcpy(out, bytes.data(), bytes.size());
  *outLen = static_cast<int>(bytes.size());
}

}  // namespace NOVA
